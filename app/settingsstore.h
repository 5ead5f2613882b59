// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace quillory {

// The per-user store of the program's named text values (the chosen rule, its inputs, the last
// folder and filter, the sample record), kept by QSettings under the organisation "Vantorel" and
// the application "Quillory Software". Every value is text; nothing is ever deleted.
class SettingsStore
{
public:
    // The user's own store (on Linux, "Vantorel/Quillory Software.conf" in the config folder).
    SettingsStore();
    // A store kept in the given INI file instead (tests, portable set-ups).
    explicit SettingsStore(const QString &filePath);

    // The stored text of the key as it is on disk now (another running copy may have written it),
    // or defaultValue when the key does not exist. Never fails.
    QString GetSetting(const QString &key, const QString &defaultValue) const;
    // Stores the text under the key, replacing any earlier value, and writes it to disk at once,
    // so a value typed just before the process dies is kept; also when it equals the value this
    // store last saw, which another copy may have replaced since. Throws Failure when it cannot be
    // written.
    void SaveSetting(const QString &key, const QString &value);

    // Where the values are kept (a file path, or the registry path on Windows).
    QString location() const { return m_settings->fileName(); }

private:
    std::unique_ptr<QSettings> open() const;

    QString m_filePath; // empty for the user's own store
    std::unique_ptr<QSettings> m_settings;
};

} // namespace quillory
