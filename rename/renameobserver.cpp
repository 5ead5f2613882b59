// SPDX-License-Identifier: GPL-3.0-or-later
#include "renameobserver.h"

#include "namecodec.h"

namespace quillory {

// The defaults answer true, so an observer that overrides none of these never stops a renaming.
bool RenameObserver::beforeRow(qsizetype)
{
    return true;
}

bool RenameObserver::beforeRows(qsizetype, qsizetype)
{
    return true;
}

bool RenameObserver::beforeExtraRename(qsizetype, const QByteArray &, const QByteArray &)
{
    return true;
}

void RenameObserver::wildcardFileRenamed(qsizetype, const QByteArray &, const QByteArray &) {}

void RenameObserver::rowDone(qsizetype, const RowResult &) {}

// For row 3 renaming a then b: a's call returns true and keeps a's path, b's returns false; a
// later row replaces both.
bool WildcardFirstRenamed::note(qsizetype row, const QByteArray &to)
{
    if (row == m_row)
        return false;
    m_row = row;
    m_path = DecodeName(to);
    return true;
}

} // namespace quillory
