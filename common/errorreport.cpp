// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"

#include "buildconfig.h"
#include "host.h"

#include <cerrno>
#include <cstring>

namespace quillory {

QString ErrorReport::where() const
{
    return description + QStringLiteral("\r\nin ") + project + QLatin1Char('.') + location + QStringLiteral(" at line ")
        + QString::number(line);
}

QString ErrorReport::text() const
{
    return where() + QStringLiteral("\r\rPlease email screenshot of this message to ")
        + QStringLiteral(QUILLORY_SUPPORT_ADDRESS);
}

bool operator==(const ErrorReport &a, const ErrorReport &b)
{
    return a.description == b.description && a.location == b.location && a.line == b.line && a.project == b.project;
}

QString DescribeError(int errnum)
{
    switch (errnum) {
    case EEXIST:
    case ENOTEMPTY: return QStringLiteral("File already exists");
    case ENOENT: return QStringLiteral("File not found");
    case ENOTDIR: return QStringLiteral("Path not found");
    case EACCES:
    case EPERM: return QStringLiteral("Permission denied");
    case ENOSPC: return QStringLiteral("Disk full");
    case EDQUOT: return QStringLiteral("Disk quota exceeded");
    case EROFS: return QStringLiteral("Path/File access error: the file system is read-only");
    case ENAMETOOLONG: return QStringLiteral("Bad file name: the name is too long for the file system");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Permission denied: the file is in use");
    case EINVAL: return QStringLiteral("Bad file name or number");
    default: return QString::fromLocal8Bit(std::strerror(errnum));
    }
}

void Procedure::report(int line, const QString &description)
{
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
