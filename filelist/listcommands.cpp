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

namespace quillory {

namespace {

const QString kAllFiles = QStringLiteral("All Files (*)");

// The joined path of a file picked among several: its folder, the separator, its name.
QString joinedPath(const QString &picked)
{
    const qsizetype cut = picked.lastIndexOf(QChar(kSeparator));
    return CollapseBackslashes(picked.left(cut) + QChar(kSeparator) + picked.mid(cut + 1));
}

} // namespace

void AddFilesCommand(ListCommandContext &c)
{
    Procedure proc(c.host, QStringLiteral("Form1.PushButton3_Click"));
    QStringList picked;
    proc.step(100, [&] {
        picked = c.host.pickFiles(QStringLiteral("Add File(s) - Use Ctrl & Shift to select multiple files"), kAllFiles);
    });
    proc.step(102, [&] {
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
    proc.step(104, [&] { c.previewRename(); });
}

void AddFilesInFolderCommand(ListCommandContext &c)
{
    Procedure proc(c.host, QStringLiteral("Form1.PushButton4_Click"));
    QString answer;
    proc.step(100, [&] {
        answer = c.host.askText(QStringLiteral("Enter file extension to load:\r\r"
                                               "(* for all files, txt for all txt files, doc for all doc files, etc.)"),
                                c.host.setting(QStringLiteral("Extension"), QStringLiteral("*")));
    });
    if (answer.isEmpty()) {
        proc.step(104, [&] { c.previewRename(); });
        return;
    }
    proc.step(102, [&] { c.host.saveSetting(QStringLiteral("Extension"), answer); });

    QString folder;
    proc.step(106, [&] {
        const QString last = c.host.setting(QStringLiteral("LastFolder"), QString());
        folder = c.host.pickFolder(QStringLiteral("Please select folder:"), last);
    });
    if (folder.isEmpty()) {
        proc.step(110, [&] { c.previewRename(); });
        return;
    }
    proc.step(108, [&] { c.host.saveSetting(QStringLiteral("LastFolder"), folder); });
    proc.step(112, [&] { c.setHourglass(true); });
    proc.step(114, [&] {
        AppendFolderTree(folder, QStringLiteral("*.") + answer, c.list, c.host, c.fs, ReportListingFailures(proc, 114));
    });
    proc.step(116, [&] { c.setHourglass(false); });
    proc.step(118, [&] { c.previewRename(); });
}

void LoadListFilesCommand(ListCommandContext &c)
{
    Procedure proc(c.host, QStringLiteral("Form1.PushButton5_Click"));
    proc.step(100,
              [&] { c.host.showMessage(QStringLiteral("File should look like:\r/test/1.txt\r/test/2.txt\retc.")); });
    QStringList picked;
    proc.step(102, [&] {
        picked = c.host.pickFiles(QStringLiteral("Add File(s) - Hold Ctrl to select multiple files"), kAllFiles);
    });
    for (const QString &p : picked) {
        const QString path = picked.size() == 1 ? p : joinedPath(p);
        proc.step(106, [&] { LoadListFile(c.list, path, c.host, c.fs); });
    }
    proc.step(108, [&] { c.previewRename(); });
}

void ClearListCommand(ListCommandContext &c, const std::function<void()> &emptySummary)
{
    Procedure proc(c.host, QStringLiteral("Form1.PushButton7_Click"));
    proc.step(100, [&] {
        if (!c.hourglassShown())
            c.list.clear();
    });
    proc.step(102, [&] { emptySummary(); });
    proc.step(104, [&] { c.previewRename(); });
}

void RemoveFilenamesCommand(ListCommandContext &c, bool containing)
{
    Procedure proc(c.host,
                   containing ? QStringLiteral("Form1.PushButton9_Click") : QStringLiteral("Form1.PushButton10_Click"));
    QString answer;
    proc.step(100, [&] {
        answer = c.host.askText(containing ? QStringLiteral("Remove entries containing: ")
                                           : QStringLiteral("Remove entries not containing: "),
                                QString());
    });
    if (answer.isEmpty())
        return;
    proc.step(102, [&] { c.setHourglass(true); });
    proc.step(104, [&] {
        if (containing)
            RemoveEntriesContaining(c.list, answer);
        else
            RemoveEntriesNotContaining(c.list, answer);
    });
    proc.step(106, [&] { c.setHourglass(false); });
    proc.step(108, [&] { c.previewRename(); });
}

void DropPaths(ListCommandContext &c, const QStringList &paths)
{
    Procedure proc(c.host, QStringLiteral("Form1.ListView1_OLEDragDrop"));
    for (const QString &p : paths) {
        proc.step(102, [&] {
            if (IsFolder(c.fs, p)) {
                AppendFolderTree(WithoutTrailingSeparators(p), QStringLiteral("*.*"), c.list, c.host, c.fs,
                                 ReportListingFailures(proc, 102));
            } else {
                c.list.append(p);
            }
        });
    }
}

QStringList PathsFromUrls(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        paths.append(DecodeName(bytes));
    }
    return paths;
}

} // namespace quillory
