// SPDX-License-Identifier: GPL-3.0-or-later
#include "clihost.h"

#include "errorreport.h"
#include "progress.h"

namespace quillory {

namespace {

// One or more lines for the terminal, each ended by LF.
QByteArray terminalLines(const QString &message)
{
    QString text = WithLfLineBreaks(message);
    // A line break is added only when the text lacks a final one, so a message that already ends
    // in LF gets no empty line after it.
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return text.toUtf8();
}

} // namespace

void CliHost::showMessage(const QString &text)
{
    ++m_messages;
    say(text);
}

void CliHost::reportError(const ErrorReport &report)
{
    // The count is what the run's finish reads to fail the run.
    ++m_errorReports;
    say(report.where());
}

void CliHost::processEvents()
{
    // Without a progress figure set, a turn of events does nothing.
    if (m_progress)
        m_progress->tick();
}

void CliHost::say(const QString &text)
{
    if (m_progress)
        m_progress->clearLine();
    const QByteArray bytes = terminalLines(text);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_err);
    // Flushed at once, so the line is out before the progress figure is drawn again.
    std::fflush(m_err);
}

} // namespace quillory
