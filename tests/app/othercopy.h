// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quillory::test {

// Another running copy of the program as far as its settings go: each call runs settings_helper
// in a process of its own, with configHome as the user's config folder (and home).
class OtherCopy
{
public:
    explicit OtherCopy(const QString &configHome) : m_configHome(configHome) {}

    // Stores the value; the empty text when that worked, else what went wrong.
    QString save(const QString &key, const QString &value) const
    {
        return run({QStringLiteral("save"), key, hex(value)});
    }
    // The stored value, or defaultValue when the key does not exist.
    QString get(const QString &key, const QString &defaultValue = QString()) const
    {
        const QString out = run({QStringLiteral("get"), key, hex(defaultValue)});
        return out.startsWith(QLatin1Char('<')) ? out : QString::fromUtf8(QByteArray::fromHex(out.toLatin1()));
    }
    // The helper's output as it printed it (values as hex), or "<helper failed: ...>".
    QString run(const QStringList &arguments) const
    {
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome);
        env.insert(QStringLiteral("HOME"), m_configHome + QStringLiteral("/home"));
        helper.setProcessEnvironment(env);
        helper.start(QStringLiteral(QUILLORY_SETTINGS_HELPER), arguments);
        if (!helper.waitForFinished(30000) || helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
            return QStringLiteral("<helper failed: %1>").arg(QString::fromLocal8Bit(helper.readAllStandardError()));
        return QString::fromUtf8(helper.readAllStandardOutput()).trimmed();
    }

private:
    static QString hex(const QString &value) { return QString::fromLatin1(value.toUtf8().toHex()); }

    QString m_configHome;
};

} // namespace quillory::test
