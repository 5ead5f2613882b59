// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace quillory {

class FileListModel;
class FileSystem;
class Host;

// What the list commands ask of the window that runs them: the preview, the hourglass that long
// commands show and the list's own edits respect, and the busy time of a folder walk.
class ListCommandWindow
{
public:
    virtual ~ListCommandWindow() = default;
    // Rebuilds the plan and the summary from the list.
    virtual void previewRename() = 0;
    // Empties the summary and the plan it shows: a plan nobody can see is not left for Start
    // Renaming to carry out.
    virtual void emptySummary() = 0;
    virtual void setHourglass(bool on) = 0;
    [[nodiscard]] virtual bool hourglassShown() const = 0;
    // A folder walk is a busy time: told when one starts (true) and when it ends (false), also
    // when it fails.
    virtual void walking(bool on) = 0;
    // Asked during a walk; true stops it, keeping the entries found so far.
    [[nodiscard]] virtual bool stopWalk() const = 0;

protected:
    ListCommandWindow() = default;
    ListCommandWindow(const ListCommandWindow &) = default;
    ListCommandWindow &operator=(const ListCommandWindow &) = default;
};

// What one list command works on: the list, the host, the disk and the window.
struct ListCommandContext
{
    FileListModel &list;
    Host &host;
    FileSystem &fs;
    ListCommandWindow &window;
};

// The list commands' numbered steps, as their error reports name them, with the location of the
// window's handler that runs each. The command-line tool reports its list files and folder walks
// under the same locations and steps.
namespace AddFilesProc {
inline constexpr char kLocation[] = "Form1.PushButton3_Click";
enum Step { PickFiles = 100, AppendPicked = 102, Preview = 104 };
} // namespace AddFilesProc

namespace AddFilesInFolderProc {
inline constexpr char kLocation[] = "Form1.PushButton4_Click";
enum Step {
    AskExtension = 100,
    SaveExtension = 102,
    PreviewWithoutExtension = 104,
    PickFolder = 106,
    SaveFolder = 108,
    PreviewWithoutFolder = 110,
    HourglassOn = 112,
    WalkTree = 114,
    HourglassOff = 116,
    Preview = 118,
};
} // namespace AddFilesInFolderProc

namespace LoadListFilesProc {
inline constexpr char kLocation[] = "Form1.PushButton5_Click";
enum Step { ShowHint = 100, PickFiles = 102, LoadFile = 106, Preview = 108 };
} // namespace LoadListFilesProc

namespace ClearListProc {
inline constexpr char kLocation[] = "Form1.PushButton7_Click";
enum Step { Clear = 100, EmptySummary = 102, Preview = 104 };
} // namespace ClearListProc

namespace RemoveFilenamesProc {
inline constexpr char kContainingLocation[] = "Form1.PushButton9_Click";
inline constexpr char kNotContainingLocation[] = "Form1.PushButton10_Click";
enum Step { AskText = 100, HourglassOn = 102, Filter = 104, HourglassOff = 106, Preview = 108 };
} // namespace RemoveFilenamesProc

namespace DropProc {
inline constexpr char kLocation[] = "Form1.ListView1_OLEDragDrop";
enum Step { AppendPath = 102, Preview = 104 };
} // namespace DropProc

// "Add Files": the multi-select open dialog; one path is appended as returned, several as their
// folder joined with each name; cancel adds nothing. The preview is rebuilt in every case.
void AddFilesCommand(ListCommandContext &c);

// "Add Files In Folder": asks for an extension (pre-filled with the setting "Extension", saved when
// not empty) and a folder (starting at "LastFolder", saved when chosen), then walks the tree with
// the mask "*." + extension, as typed, under the hourglass (a busy time, which stopWalk may end
// early). Cancel at either step adds nothing. A folder of the tree whose files cannot be read is
// reported, and the walk goes on. The preview is rebuilt in every case.
void AddFilesInFolderCommand(ListCommandContext &c);

// "Load List Of Files From Text File": shows how a list file looks, lets the user pick list files
// and appends their lines; "File not found" for one that vanished. One preview at the end.
void LoadListFilesCommand(ListCommandContext &c);

// "Clear List": empties the list unless the hourglass shows; the summary (and the plan it shows)
// is emptied and the preview rebuilt in both cases.
void ClearListCommand(ListCommandContext &c);

// "Remove Filenames Containing X" (containing = true) and "Remove Filenames Not Cont. X": asks for
// the text; cancel or an empty answer changes nothing and builds no preview. Otherwise filters
// under the hourglass and rebuilds the preview.
void RemoveFilenamesCommand(ListCommandContext &c, bool containing);

// A drop of files and folders on the list, in the dropped order: a folder is walked for all its
// files, anything else is appended as dropped; the drop is one busy time, and a stopped walk ends
// it. A failure (a folder of the tree whose files cannot be read, too) is reported and the next
// path is taken. The preview is rebuilt at the end, as after every other way of filling the list.
void DropPaths(ListCommandContext &c, const QStringList &paths);

// True when the URL names a file of this machine: the file scheme with no host or "localhost".
// "file://server/share/x" names a file on another machine; its path is no path here.
[[nodiscard]] bool IsThisMachinesFile(const QUrl &url);

// The local paths of dropped URLs, from their percent-decoded bytes through the name decoder (so a
// name that is not UTF-8 reads as "?" as it does in a folder listing). URLs that are not this
// machine's files are left out.
[[nodiscard]] QStringList PathsFromUrls(const QList<QUrl> &urls);

} // namespace quillory
