// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filesystem.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace quillory {

class FileListModel;
class Host;

// The folder walk that "Add Files In Folder" and a dropped folder use to turn a folder tree into
// list entries. Folder collections hold path texts that end in the separator.

// The numbered steps of the walk, as its error report names them (under kFolderScanProjectId).
namespace GetSubDirectories2016Proc {
inline constexpr char kLocation[] = "AddFolder.GetSubDirectories2016";
enum Step {
    ClaimStart = 100, // remember the folders the walk starts from
    Examine = 102,    // test one folder and list its subfolders
    AddLevel = 104,   // add one level of subfolders to the collection
};
} // namespace GetSubDirectories2016Proc

// Expands the collection, in place, into its folders followed by all their subfolders, level by
// level (breadth-first; within a level by parent, then in listing order). Left out with its whole
// subtree: a subfolder that is no longer a folder, one on a kernel pseudo file system (attribute
// value 22 or 1046), one whose name holds a control character or "?", one already reached by
// another path (a link cycle). A folder whose listing is refused or missing is removed together
// with its files. Never stops early: other failures are reported through the host as
// "AddFolder.GetSubDirectories2016" and the walk goes on. Gives the host's events regular turns.
// With recurse false only the first level of subfolders is added.
void GetSubDirectories2016(QStringList &folders, bool recurse, Host &host, FileSystem &fs);

// The names, in listing order, of the files in the folder that match the mask ("*.*", "*.txt")
// and pass IsOpenableFile, hidden ones included, folders excluded. A folder that cannot be listed
// gives no names; nothing is reported.
[[nodiscard]] QStringList ListFilesInFolder(const QString &folder, const QString &mask, FileSystem &fs);

// True when the path names a regular file (links followed) that can be opened without asking for
// any access. Folders, fifos, sockets, devices and unencodable paths never pass.
[[nodiscard]] bool IsOpenableFile(const QString &path, FileSystem &fs);

// True when the name holds a character below 32, a "?" or a character in 127..159 (the names of
// folders the walk does not enter).
[[nodiscard]] bool NameHasUnsupportedChars(QStringView name);

// Appends the files of the folder tree (folder given without a trailing separator) that match the
// mask, folder by folder in walk order, one batch per folder. Left out: names that begin with "~"
// and plain hidden files (attribute value exactly 34). Failures other than the walk's own
// reports (which GetSubDirectories2016 makes) are thrown to the caller. stopRequested, when
// given, is asked after each turn of events and before each folder's files are taken: true ends
// the walk there, the entries appended so far stay. Returns false when it was stopped so.
bool AppendFolderTree(const QString &folder, const QString &mask, FileListModel &list, Host &host, FileSystem &fs,
                      const std::function<bool()> &stopRequested = {});

} // namespace quillory
