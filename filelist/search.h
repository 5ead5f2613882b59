// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace quillory {

class FileListModel;

// True when the lower-cased text occurs anywhere in the lower-cased entry (each UTF-16 unit
// lower-cased on its own; "*" and "?" are ordinary characters). An empty text occurs everywhere.
bool EntryContains(QStringView entry, QStringView lowerText);

// Removes every entry whose whole text (folders and extension included) contains the text,
// ignoring case. One pass over the list. Returns how many were removed.
qsizetype RemoveEntriesContaining(FileListModel &list, const QString &text);

// Removes every entry whose text does not contain the text, ignoring case.
qsizetype RemoveEntriesNotContaining(FileListModel &list, const QString &text);

} // namespace quillory
