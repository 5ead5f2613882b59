// SPDX-License-Identifier: GPL-3.0-or-later
// The host of the benchmarks that run the window.
#pragma once

#include "errorreport.h"
#include "host.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>

#include <cstdio>

namespace quillory::bench {

// Settings kept in memory (the first-run snapshot taken, rule 1's text given), errors printed on
// the standard error, and the event loop's turns given; every other question has QuietHost's
// answer.
class WindowHost : public QuietHost
{
public:
    explicit WindowHost(const QString &ruleText = QStringLiteral("data "))
        : settings{{QStringLiteral("Snapshot"), QStringLiteral("x")}, {QStringLiteral("Text1"), ruleText}}
    {}

    void reportError(const ErrorReport &r) override { std::fprintf(stderr, "%s\n", qPrintable(r.text())); }
    void processEvents() override { QCoreApplication::processEvents(); }
    QString setting(const QString &key, const QString &defaultValue) override
    {
        return settings.value(key, defaultValue);
    }
    void saveSetting(const QString &key, const QString &value) override { settings.insert(key, value); }

    QMap<QString, QString> settings;
};

} // namespace quillory::bench
