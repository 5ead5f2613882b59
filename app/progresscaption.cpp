// SPDX-License-Identifier: GPL-3.0-or-later
#include "progresscaption.h"

#include "counted.h"

#include <QCoreApplication>

namespace quillory {

// Builds the caption from the translated pattern. With done 12 and total 100, "%1 - renaming %2 of
// %3" becomes "<caption> - renaming 12 of 100", with the numbers grouped as the given locale
// writes them.
QString RenamingCaption(const QString &caption, qsizetype done, qsizetype total, const QLocale &locale)
{
    return QCoreApplication::translate("ProgressCaption", "%1 - renaming %2 of %3")
        .arg(caption, locale.toString(qlonglong(done)), locale.toString(qlonglong(total)));
}

// Both the singular and the plural pattern go to CountedText along with the count; %2 is then
// filled with the locale's digits.
QString WalkCaption(const QString &caption, qsizetype files, const QLocale &locale)
{
    // The count is written in the caption's locale.
    return CountedText("ProgressCaption", "%1 - reading folders: %2 file",
                       QT_TRANSLATE_N_NOOP("ProgressCaption", "%1 - reading folders: %2 files"), files)
        .arg(caption, locale.toString(qlonglong(files)));
}

// Same shape as RenamingCaption, but with the undo's words.
QString UndoCaption(const QString &caption, qsizetype done, qsizetype total, const QLocale &locale)
{
    return QCoreApplication::translate("ProgressCaption", "%1 - undoing %2 of %3")
        .arg(caption, locale.toString(qlonglong(done)), locale.toString(qlonglong(total)));
}

QString JournalCaption(const QString &caption, qsizetype checked, qsizetype total, const QLocale &locale)
{
    // A negative checked means the renames are not checked yet, so total is ignored and no counts
    // are shown.
    if (checked < 0)
        return QCoreApplication::translate("ProgressCaption", "%1 - reading the journal").arg(caption);
    return QCoreApplication::translate("ProgressCaption", "%1 - reading the journal: %2 of %3")
        .arg(caption, locale.toString(qlonglong(checked)), locale.toString(qlonglong(total)));
}

} // namespace quillory
