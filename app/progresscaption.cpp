// SPDX-License-Identifier: GPL-3.0-or-later
#include "progresscaption.h"

namespace quillory {

QString RenamingCaption(const QString &caption, qsizetype done, qsizetype total, const QLocale &locale)
{
    return QStringLiteral("%1 - renaming %2 of %3")
        .arg(caption, locale.toString(qlonglong(done)), locale.toString(qlonglong(total)));
}

QString WalkCaption(const QString &caption, qsizetype files, const QLocale &locale)
{
    return QStringLiteral("%1 - reading folders: %2 %3")
        .arg(caption, locale.toString(qlonglong(files)), files == 1 ? QStringLiteral("file") : QStringLiteral("files"));
}

} // namespace quillory
