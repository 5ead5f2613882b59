// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorboxgate.h"

#include <QCoreApplication>

namespace quillory {

void ErrorBoxGate::beginCommand(const QString &what)
{
    // Each command starts out showing its errors, with no hidden reports.
    m_commands.append(Command{what});
}

void ErrorBoxGate::endCommand()
{
    if (!m_commands.isEmpty())
        m_commands.removeLast();
}

bool ErrorBoxGate::admit()
{
    // Outside any command, or while the innermost command still shows its errors, every report
    // gets a box.
    if (m_commands.isEmpty() || m_commands.last().showing)
        return true;
    // A hidden report counts only for the innermost command; ending that command drops its count
    // with it.
    ++m_commands.last().hidden;
    return false;
}

QString ErrorBoxGate::offer() const
{
    if (m_commands.isEmpty())
        return QString();
    return QCoreApplication::translate("ErrorBoxGate", "Don't show further errors of this %1")
        .arg(m_commands.last().what);
}

void ErrorBoxGate::stopShowing()
{
    if (!m_commands.isEmpty())
        m_commands.last().showing = false;
}

int ErrorBoxGate::hiddenReports() const
{
    return m_commands.isEmpty() ? 0 : m_commands.last().hidden;
}

} // namespace quillory
