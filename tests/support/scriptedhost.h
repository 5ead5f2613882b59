// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "errorreport.h"
#include "host.h"

#include <QList>
#include <QMap>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace quillory::test {

// A host for tests: answers are queued in advance, and every call is recorded in order as
// "kind: detail" lines, so a test can assert the exact sequence of messages, focus moves and reports.
class ScriptedHost : public Host
{
public:
    void showMessage(const QString &text) override { log(QStringLiteral("message: ") + text); }

    bool askYesNo(const QString &text) override
    {
        log(QStringLiteral("question: ") + text);
        return yesNoAnswers.isEmpty() ? false : yesNoAnswers.dequeue();
    }

    QString askText(const QString &prompt, const QString &defaultText) override
    {
        log(QStringLiteral("ask: ") + prompt + QStringLiteral(" [") + defaultText + QLatin1Char(']'));
        return textAnswers.isEmpty() ? QString() : textAnswers.dequeue();
    }

    QStringList pickFiles(const QString &title, const QString &filter) override
    {
        log(QStringLiteral("pick files: ") + title + QStringLiteral(" [") + filter + QLatin1Char(']'));
        return fileAnswers.isEmpty() ? QStringList() : fileAnswers.dequeue();
    }

    QString pickFolder(const QString &prompt, const QString &startFolder) override
    {
        log(QStringLiteral("pick folder: ") + prompt + QStringLiteral(" [") + startFolder + QLatin1Char(']'));
        return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
    }

    void openUrl(const QUrl &url) override { log(QStringLiteral("open: ") + url.toString()); }

    void reportError(const ErrorReport &report) override
    {
        // The user ticks "Don't show further errors" in the box of the command's report number
        // errorBoxesShown: the reports after it get no box, as the window's error box does it.
        if (!openCommands.isEmpty() && errorBoxesShown >= 0 && ++m_commandReports > errorBoxesShown)
            ++m_hidden;
        errors.append(report);
        errorCommands.append(openCommands.isEmpty() ? QString() : openCommands.last());
        log(QStringLiteral("error: ") + report.location + QLatin1Char(' ') + QString::number(report.line)
            + QStringLiteral(": ") + report.description);
    }

    void moveFocus(const QString &controlName) override { log(QStringLiteral("focus: ") + controlName); }

    void processEvents() override
    {
        ++eventTurns;
        if (onEvents)
            onEvents();
    }

    int drawRandom(int low, int high) override
    {
        log(QStringLiteral("draw: %1..%2").arg(low).arg(high));
        return randomAnswers.isEmpty() ? low : randomAnswers.dequeue();
    }

    QString setting(const QString &key, const QString &defaultValue) override
    {
        return settings.value(key, defaultValue);
    }

    void saveSetting(const QString &key, const QString &value) override
    {
        settings.insert(key, value);
        log(QStringLiteral("save: ") + key + QStringLiteral(" = ") + value);
    }

    // Commands are recorded apart from the journal: "begin renaming", "end renaming".
    void beginCommand(const QString &what) override
    {
        openCommands.append(what);
        commands.append(QStringLiteral("begin ") + what);
        m_commandReports = 0;
        m_hidden = 0;
    }
    void endCommand() override { commands.append(QStringLiteral("end ") + openCommands.takeLast()); }
    int hiddenReports() const override { return openCommands.isEmpty() ? 0 : m_hidden; }

    // The recorded calls of one kind ("message", "focus", ...), details only.
    QStringList calls(const QString &kind) const
    {
        QStringList out;
        const QString prefix = kind + QStringLiteral(": ");
        for (const QString &line : journal)
            if (line.startsWith(prefix))
                out.append(line.mid(prefix.size()));
        return out;
    }

    QStringList journal;
    QList<ErrorReport> errors;
    QStringList errorCommands; // for each error, the innermost command it was reported in ("" outside)
    QStringList commands;
    QStringList openCommands;
    QQueue<bool> yesNoAnswers;
    QQueue<QString> textAnswers;
    QQueue<QStringList> fileAnswers;
    QQueue<QString> folderAnswers;
    QQueue<int> randomAnswers;
    QMap<QString, QString> settings;
    int eventTurns = 0;
    std::function<void()> onEvents; // runs inside each turn of events, to simulate the user
    int errorBoxesShown = -1;       // see reportError; -1: every report gets its box

private:
    void log(const QString &line) { journal.append(line); }
    int m_commandReports = 0;
    int m_hidden = 0;
};

} // namespace quillory::test
