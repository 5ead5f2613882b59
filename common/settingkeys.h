// SPDX-License-Identifier: GPL-3.0-or-later
// The settings the programs store, each declared once with its key and the value a fresh start
// reads. The keys are what users' settings files hold: they never change. The rules' inputs and
// "Ignore File Extension" are declared with their rules, in the rule table (rules/ruletable.h).
#pragma once

#include "host.h"

#include <QString>

namespace quillory {

// One stored text setting: its key and the value read where none is stored.
struct SettingKey
{
    const char *key;
    const char *defaultValue;

    QString name() const { return QString::fromLatin1(key); }
    // The stored text, or the default when there is none; throws what the host's store throws.
    QString read(Host &host) const { return host.setting(name(), QString::fromLatin1(defaultValue)); }
    // Stores the text; throws what the host's store throws.
    void save(Host &host, const QString &value) const { host.saveSetting(name(), value); }
};

namespace Setting {
// The number of the chosen rule (1 for the first of the rule table), as typed text.
inline constexpr SettingKey kChosenRule{"Option", "1"};
// The extension "Add Files In Folder" asked for last.
inline constexpr SettingKey kExtension{"Extension", "*"};
// The folder "Add Files In Folder" walked last.
inline constexpr SettingKey kLastFolder{"LastFolder", ""};
// The sample files' paths, scrambled, taken at the first start.
inline constexpr SettingKey kSampleSnapshot{"Snapshot", ""};
} // namespace Setting

} // namespace quillory
