// SPDX-License-Identifier: GPL-3.0-or-later
#include "listcommands.h"

#include "errorreport.h"
#include "filelistmodel.h"
#include "filesystem.h"
#include "folderscan.h"
#include "host.h"
#include "listfile.h"
#include "namecodec.h"
#include "paths.h"
#include "search.h"
#include "settingkeys.h"

#include <QCoreApplication>

namespace quillory {

namespace {

// The file-type filter both pick dialogs share, built once for the whole file.
const QString kAllFiles = QCoreApplication::translate("FileList", "All Files (*)");

// The joined path of a file picked among several: its folder, the separator, its name.
QString joinedPath(const QString &picked)
{
    // The picked path is split at its last separator and rebuilt from the two parts, then passed
    // through CollapseBackslashes; for "/home/u/x.txt" the cut is 7, giving "/home/u" and "x.txt".
    const qsizetype cut = picked.lastIndexOf(QChar(kSeparator));
    return CollapseBackslashes(picked.left(cut) + QChar(kSeparator) + picked.mid(cut + 1));
}

// Holds one busy time of a walk: the window hears of its start and of its end, on every way out.
class WalkScope
{
public:
    // The destructor also runs when a step's work throws, so every walking(true) is paired with a
    // walking(false); copying is deleted so that one scope stands for exactly one busy time.
    explicit WalkScope(ListCommandWindow &window) : m_window(window) { m_window.walking(true); }
    ~WalkScope() { m_window.walking(false); }
    WalkScope(const WalkScope &) = delete;
    WalkScope &operator=(const WalkScope &) = delete;

private:
    ListCommandWindow &m_window;
};

// The walk's question whether to stop, as the folder scan asks it.
std::function<bool()> stopAsked(const ListCommandContext &c)
{
    // The window is captured by reference, so the function is only valid while the command's
    // context lives; each command uses it within its own call.
    return [&window = c.window] { return window.stopWalk(); };
}

} // namespace

void AddFilesCommand(ListCommandContext &c)
{
    using namespace AddFilesProc;
    Procedure proc(c.host, QString::fromLatin1(kLocation));
    QStringList picked;
    proc.step(PickFiles, [&] {
        picked = c.host.pickFiles(
            QCoreApplication::translate("FileList", "Add File(s) - Use Ctrl & Shift to select multiple files"),
            kAllFiles);
    });
    proc.step(AppendPicked, [&] {
        // Cancel returns no paths and appends nothing, but the Preview step below still runs.
        if (picked.size() == 1) {
            c.list.append(picked.first());
        } else if (picked.size() > 1) {
            QStringList joined;
            joined.reserve(picked.size());
            for (const QString &p : picked)
                joined.append(joinedPath(p));
            c.list.append(joined);
        }
    });
    proc.step(Preview, [&] { c.window.previewRename(); });
}

void AddFilesInFolderCommand(ListCommandContext &c)
{
    using namespace AddFilesInFolderProc;
    Procedure proc(c.host, QString::fromLatin1(kLocation));
    QString answer;
    proc.step(AskExtension, [&] {
        // Translated line by line: the message extractor cuts a text at a carriage return.
        const QString prompt = QCoreApplication::translate("FileList", "Enter file extension to load:")
            + QStringLiteral("\r\r")
            + QCoreApplication::translate("FileList",
                                          "(* for all files, txt for all txt files, doc for all doc files, etc.)");
        answer = c.host.askText(prompt, Setting::kExtension.read(c.host));
    });
    // An empty answer counts as cancel: nothing is saved and no folder is asked for, but the
    // preview is still rebuilt.
    if (answer.isEmpty()) {
        proc.step(PreviewWithoutExtension, [&] { c.window.previewRename(); });
        return;
    }
    proc.step(SaveExtension, [&] { Setting::kExtension.save(c.host, answer); });

    QString folder;
    proc.step(PickFolder, [&] {
        const QString last = Setting::kLastFolder.read(c.host);
        folder = c.host.pickFolder(QCoreApplication::translate("FileList", "Please select folder:"), last);
    });
    if (folder.isEmpty()) {
        proc.step(PreviewWithoutFolder, [&] { c.window.previewRename(); });
        return;
    }
    // The folder is saved before the walk, so it is the starting point next time even if the walk
    // fails or is stopped.
    proc.step(SaveFolder, [&] { Setting::kLastFolder.save(c.host, folder); });
    proc.step(HourglassOn, [&] { c.window.setHourglass(true); });
    proc.step(WalkTree, [&] {
        // The scope sits inside the step, so the window hears the busy time end even when the walk
        // throws out of the step.
        WalkScope walk(c.window);
        // The typed extension is appended as is: "txt" gives "*.txt" and "*" gives "*.*". The
        // returned stop flag is ignored, since the entries appended before a stop stay in the
        // list. Listing failures are reported under this same WalkTree step.
        AppendFolderTree(folder, QStringLiteral("*.") + answer, c.list, c.host, c.fs,
                         ReportListingFailures(proc, WalkTree), stopAsked(c));
    });
    proc.step(HourglassOff, [&] { c.window.setHourglass(false); });
    proc.step(Preview, [&] { c.window.previewRename(); });
}

void LoadListFilesCommand(ListCommandContext &c)
{
    using namespace LoadListFilesProc;
    Procedure proc(c.host, QString::fromLatin1(kLocation));
    proc.step(ShowHint, [&] {
        c.host.showMessage(QCoreApplication::translate("FileList", "File should look like:")
                           + QStringLiteral("\r/test/1.txt\r/test/2.txt\r")
                           + QCoreApplication::translate("FileList", "etc."));
    });
    QStringList picked;
    proc.step(PickFiles, [&] {
        picked = c.host.pickFiles(
            QCoreApplication::translate("FileList", "Add File(s) - Hold Ctrl to select multiple files"), kAllFiles);
    });
    // One pick is used as returned and several go through joinedPath, as in Add Files; each file
    // gets its own LoadFile step, so a failure is reported against that file and the next one is
    // still loaded.
    for (const QString &p : picked) {
        const QString path = picked.size() == 1 ? p : joinedPath(p);
        proc.step(LoadFile, [&] { LoadListFile(c.list, path, c.host, c.fs); });
    }
    proc.step(Preview, [&] { c.window.previewRename(); });
}

void ClearListCommand(ListCommandContext &c)
{
    using namespace ClearListProc;
    Procedure proc(c.host, QString::fromLatin1(kLocation));
    proc.step(Clear, [&] {
        // While the hourglass shows, a long command owns the list and the clear is skipped; the
        // summary is emptied and the preview rebuilt either way.
        if (!c.window.hourglassShown())
            c.list.clear();
    });
    proc.step(EmptySummary, [&] { c.window.emptySummary(); });
    proc.step(Preview, [&] { c.window.previewRename(); });
}

void RemoveFilenamesCommand(ListCommandContext &c, bool containing)
{
    using namespace RemoveFilenamesProc;
    Procedure proc(c.host, QString::fromLatin1(containing ? kContainingLocation : kNotContainingLocation));
    QString answer;
    proc.step(AskText, [&] {
        answer = c.host.askText(containing ? QCoreApplication::translate("FileList", "Remove entries containing: ")
                                           : QCoreApplication::translate("FileList", "Remove entries not containing: "),
                                QString());
    });
    // Unlike the other commands, cancel or an empty answer returns before any preview is built.
    if (answer.isEmpty())
        return;
    proc.step(HourglassOn, [&] { c.window.setHourglass(true); });
    proc.step(Filter, [&] {
        if (containing)
            RemoveEntriesContaining(c.list, answer);
        else
            RemoveEntriesNotContaining(c.list, answer);
    });
    proc.step(HourglassOff, [&] { c.window.setHourglass(false); });
    proc.step(Preview, [&] { c.window.previewRename(); });
}

void DropPaths(ListCommandContext &c, const QStringList &paths)
{
    Procedure proc(c.host, QString::fromLatin1(DropProc::kLocation));
    {
        // One scope spans the whole loop, so a drop of several paths is a single busy time for the
        // window.
        WalkScope walk(c.window);
        for (const QString &p : paths) {
            // Checked before each path: a stop asked during one folder's walk also skips every
            // path dropped after it.
            if (c.window.stopWalk())
                break;
            proc.step(DropProc::AppendPath, [&] {
                // AppendFolderTree wants the folder without a trailing separator, hence the trim;
                // "*.*" is the mask used for dropped folders.
                if (IsFolder(c.fs, p)) {
                    AppendFolderTree(WithoutTrailingSeparators(p), QStringLiteral("*.*"), c.list, c.host, c.fs,
                                     ReportListingFailures(proc, DropProc::AppendPath), stopAsked(c));
                } else {
                    c.list.append(p);
                }
            });
        }
    }
    proc.step(DropProc::Preview, [&] { c.window.previewRename(); });
}

bool IsThisMachinesFile(const QUrl &url)
{
    // QUrl keeps hosts in lower case, so "LOCALHOST" compares equal too.
    return url.isLocalFile() && (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
}

QStringList PathsFromUrls(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls) {
        if (!IsThisMachinesFile(url))
            continue;
        // The fully encoded path is plain ASCII, so toLatin1 keeps it intact; percent-decoding it
        // gives the raw name bytes, which reach DecodeName unchanged instead of through QUrl's own
        // text decoding.
        const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        paths.append(DecodeName(bytes));
    }
    return paths;
}

} // namespace quillory
