// SPDX-License-Identifier: GPL-3.0-or-later
#include "clihost.h"

#include "errorreport.h"

namespace quillory {

namespace {

// The window's texts separate lines with CR or CR LF; a terminal wants LF.
QByteArray terminalLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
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
    ++m_errorReports;
    say(report.text());
}

void CliHost::say(const QString &text)
{
    const QByteArray bytes = terminalLines(text);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_err);
    std::fflush(m_err);
}

} // namespace quillory
