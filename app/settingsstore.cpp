// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingsstore.h"

#include "errorreport.h"

#include <QCoreApplication>
#include <QVariant>

namespace quillory {

namespace {

constexpr char kOrganisation[] = "Vantorel";
constexpr char kApplication[] = "Quillory Software";

} // namespace

SettingsStore::SettingsStore() : m_settings(open()) {}

SettingsStore::SettingsStore(const QString &filePath) : m_filePath(filePath), m_settings(open()) {}

std::unique_ptr<QSettings> SettingsStore::open() const
{
    if (!m_filePath.isEmpty())
        return std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
}

QString SettingsStore::GetSetting(const QString &key, const QString &defaultValue) const
{
    // Another running copy may have written since: QSettings answers from what it read last, and
    // sync() reads the file again when its size or time differs (otherwise it costs one stat).
    m_settings->sync();
    const QVariant value = m_settings->value(key);
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::SaveSetting(const QString &key, const QString &value)
{
    // QSettings keeps the first error it met for good; a fresh object tells this write's outcome.
    if (m_settings->status() != QSettings::NoError)
        m_settings = open();
    m_settings->setValue(key, value);
    // At once, not at exit: the program may be closed (or killed) right after a keystroke.
    m_settings->sync();
    if (m_settings->status() == QSettings::AccessError)
        throw Failure(QCoreApplication::translate("ErrorReport",
                                                  "Path/File access error: the settings could not be written to %1")
                          .arg(m_settings->fileName()));
}

} // namespace quillory
