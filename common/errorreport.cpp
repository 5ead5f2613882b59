// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"

#include "buildconfig.h"
#include "host.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace quillory {

QString Described(const char *description)
{
    // Looks the text up in the ErrorReport context, where the header's QT_TRANSLATE_NOOP markings
    // put it; without a translation the text comes back as given.
    return QCoreApplication::translate("ErrorReport", description);
}

QString ErrorReport::where() const
{
    // The line break is added apart: the message extractor cuts a text at a carriage return.
    return description + QStringLiteral("\r\n")
        + QCoreApplication::translate("ErrorReport", "in %1.%2 at line %3")
              .arg(project, location, QString::number(line));
}

QString ErrorReport::text() const
{
    // Two bare carriage returns set the request apart, so text() always begins with exactly
    // where().
    return where() + QStringLiteral("\r\r")
        + QCoreApplication::translate("ErrorReport", "Please email screenshot of this message to %1")
              .arg(QStringLiteral(QUILLORY_SUPPORT_ADDRESS));
}

bool operator==(const ErrorReport &a, const ErrorReport &b)
{
    // All four fields count: the same description at the same line under another project is a
    // different report.
    return a.description == b.description && a.location == b.location && a.line == b.line && a.project == b.project;
}

QString DescribeError(int errnum)
{
    switch (errnum) {
    // Both mean the target name is taken; renaming onto a folder that has entries gives ENOTEMPTY.
    case EEXIST:
    case ENOTEMPTY: return QCoreApplication::translate("ErrorReport", "File already exists");
    case ENOENT: return QCoreApplication::translate("ErrorReport", "File not found");
    case ENOTDIR: return QCoreApplication::translate("ErrorReport", "Path not found");
    case EACCES:
    case EPERM: return QCoreApplication::translate("ErrorReport", "Permission denied");
    case ENOSPC: return QCoreApplication::translate("ErrorReport", "Disk full");
    case EDQUOT: return QCoreApplication::translate("ErrorReport", "Disk quota exceeded");
    case EROFS:
        return QCoreApplication::translate("ErrorReport", "Path/File access error: the file system is read-only");
    case ENAMETOOLONG:
        return QCoreApplication::translate("ErrorReport", "Bad file name: the name is too long for the file system");
    case EBUSY:
    case ETXTBSY: return QCoreApplication::translate("ErrorReport", "Permission denied: the file is in use");
    case EINVAL: return QCoreApplication::translate("ErrorReport", "Bad file name or number");
    // Any other errno falls back to the C library's message, decoded from the locale's encoding.
    default: return QString::fromLocal8Bit(std::strerror(errnum));
    }
}

void Procedure::report(int line, const QString &description)
{
    // Counted and remembered before the host hears of it, so failures() and lastFailure() already
    // include this failure while reportError runs.
    ++m_failures;
    m_lastFailure = description;
    ErrorReport r;
    r.description = description;
    r.location = m_location;
    r.line = line;
    r.project = m_project;
    m_host.reportError(r);
}

} // namespace quillory
