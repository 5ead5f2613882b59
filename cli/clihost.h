// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host.h"

#include <cstdio>

namespace quillory {

class Progress;

// The host of the command-line tool: every message and error report goes to standard error;
// there are no dialogs, no settings and no event loop. The turns of events that long work gives
// the host draw the progress figure, when there is one; a message first erases its line.
class CliHost : public Host
{
public:
    explicit CliHost(std::FILE *err = stderr) : m_err(err) {}

    void showMessage(const QString &text) override;
    bool askYesNo(const QString &) override { return false; }
    QString askText(const QString &, const QString &) override { return QString(); }
    QStringList pickFiles(const QString &, const QString &) override { return {}; }
    QString pickFolder(const QString &, const QString &) override { return QString(); }
    void openUrl(const QUrl &) override {}
    void reportError(const ErrorReport &report) override;
    void moveFocus(const QString &) override {}
    void processEvents() override;
    int drawRandom(int low, int) override { return low; }
    QString setting(const QString &, const QString &defaultValue) override { return defaultValue; }
    void saveSetting(const QString &, const QString &) override {}

    // A line of the tool's own on standard error.
    void say(const QString &text);
    // The progress figure on the same stream (none: nullptr); the host does not own it.
    void setProgress(Progress *progress) { m_progress = progress; }

    int messages() const { return m_messages; }
    int errorReports() const { return m_errorReports; }

private:
    std::FILE *m_err;
    Progress *m_progress = nullptr;
    int m_messages = 0;
    int m_errorReports = 0;
};

} // namespace quillory
