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
class Procedure;

// The folder walk that "Add Files In Folder" and a dropped folder use to turn a folder tree into
// list entries. Folder collections hold path texts that end in the separator.
//
// The walk asks the file system only what a folder's listing does not already say: a regular file
// or a folder is known from its entry type; links, entries of unknown type and dot-named files are
// asked about. Where the file-system layer allows concurrent calls, a few threads read the next
// folders ahead of the walk; the results and the host's event turns stay on the calling thread,
// in the same order as a walk of one folder at a time.

// Told of a folder whose listing failed with an error other than refused or missing (EIO,
// EBADMSG, EMFILE, ...): the folder stays, but its files (or those after the failure) are not
// in the walk's result. folder ends in the separator.
using ListingFailed = std::function<void(const QString &folder, int error)>;

// The listener a command gives the walk: each failed listing becomes one report of the command's
// procedure at the given step (the step that runs the walk).
ListingFailed ReportListingFailures(Procedure &procedure, int step);

// The description such a report carries: the error and the folder.
QString DescribeListingFailure(const QString &folder, int error);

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
// with its files; one whose listing fails otherwise stays and failed is told. Never stops early:
// other failures are reported through the host as "AddFolder.GetSubDirectories2016" and the walk
// goes on. Gives the host's events regular turns. With recurse false only the first level of
// subfolders is added.
void GetSubDirectories2016(QStringList &folders, bool recurse, Host &host, FileSystem &fs,
                           const ListingFailed &failed = {});

// The names, in listing order, of the files in the folder that match the mask ("*.*", "*.txt")
// and pass the open test (a regular file, links followed; one the listing says is regular passes
// without being asked), hidden ones included, folders excluded. A folder that cannot be listed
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
// and plain hidden files (attribute value exactly 34; the reparse point of a dot-named link does
// not count, so such a link is hidden like a dot-file). A folder whose listing fails with an error
// other than refused or missing is told to failed, and the walk goes on. Failures other than the
// walk's own reports (which GetSubDirectories2016 makes) are thrown to the caller. stopRequested,
// when given, is asked after each turn of events and before each folder's files are taken: true
// ends the walk there, the entries appended so far stay. Returns false when it was stopped so.
bool AppendFolderTree(const QString &folder, const QString &mask, FileListModel &list, Host &host, FileSystem &fs,
                      const ListingFailed &failed = {}, const std::function<bool()> &stopRequested = {});

} // namespace quillory
