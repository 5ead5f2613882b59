// SPDX-License-Identifier: GPL-3.0-or-later
// The list's bulk commands on a million entries, against bare loops in the same run:
//   filters   - each filter against a loop that only tests the same entries
//   listfile  - loading a list file of a million lines against reading it line by line, and the
//               same entries NUL-ended (as find -print0 writes them) against the lines
#include "filelistmodel.h"
#include "filesystem.h"
#include "host.h"
#include "listfile.h"
#include "search.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace quillory;

namespace {

// Says what the commands would show; asks nothing.
class PrintingHost : public QuietHost
{
public:
    // Messages go to standard error, so they stay apart from the figures printed on standard
    // output.
    void showMessage(const QString &t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
};

// Builds count paths spread over 500 project folders; every third ends in "TXT" and the rest in
// "doc". For example, i = 3 gives "Project 3/Report 3 final.TXT", so a case-insensitive ".txt"
// matches 333,334 of a million.
QStringList entries(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(QStringLiteral("/home/user/Documents/Project %1/Report %2 final.%3")
                       .arg(i % 500)
                       .arg(i)
                       .arg(i % 3 == 0 ? QStringLiteral("TXT") : QStringLiteral("doc")));
    return out;
}

void benchFilters()
{
    const int count = 1000000;
    const QStringList all = entries(count);
    const QString text = QStringLiteral(".txt");
    // Each pass fills a new list from the same entries, so the second filter never sees what the
    // first removed.
    for (const bool containing : {true, false}) {
        FileListModel list;
        list.append(all);
        QElapsedTimer timer;
        timer.start();
        const qsizetype removed =
            containing ? RemoveEntriesContaining(list, text) : RemoveEntriesNotContaining(list, text);
        const qint64 ours = timer.nsecsElapsed();

        timer.restart();
        qsizetype matches = 0;
        // Only counts matches, changing no list, so it times the bare test against which the
        // filter's cost is set.
        for (const QString &e : all)
            matches += e.contains(text, Qt::CaseInsensitive) ? 1 : 0;
        const qint64 bare = timer.nsecsElapsed();
        std::printf(
            "filter %-16s over %d entries: %.0f ms (removed %lld), bare test loop %.0f ms (%lld matches), "
            "ratio %.2f\n",
            containing ? "containing" : "not containing", count, ours / 1e6, static_cast<long long>(removed),
            bare / 1e6, static_cast<long long>(matches), double(ours) / double(bare));
    }
}

void benchListFile()
{
    const int count = 1000000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    const QString nulPath = dir.filePath(QStringLiteral("list.nul"));
    // Writes the same entries twice, as CRLF-ended lines and as NUL-ended records. Each file is
    // built in one block and written with one call.
    for (const bool nul : {false, true}) {
        QFile f(nul ? nulPath : path);
        if (!f.open(QIODevice::WriteOnly))
            return;
        QByteArray block;
        for (const QString &e : entries(count)) {
            block += e.toUtf8();
            // The explicit length keeps the NUL byte, which a plain string literal would end
            // before.
            block += nul ? QByteArrayView("\0", 1) : QByteArrayView("\r\n");
        }
        f.write(block);
    }
    PrintingHost host;
    QElapsedTimer timer;
    timer.start();
    FileListModel list;
    // The timed span covers making the empty model as well as loading it.
    LoadListFile(list, path, host, SystemFileSystem());
    const qint64 ours = timer.nsecsElapsed();

    timer.restart();
    QStringList lines;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        while (!f.atEnd()) {
            QByteArray line = f.readLine();
            // readLine keeps the line's end; chopping both '\r' and '\n' strips the CRLF written
            // above.
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            lines.append(QString::fromUtf8(line));
        }
    }
    const qint64 bare = timer.nsecsElapsed();
    std::printf("list file of %d lines: %.0f ms (%d entries), line-by-line read %.0f ms (%lld lines), ratio %.2f\n",
                count, ours / 1e6, list.count(), bare / 1e6, static_cast<long long>(lines.size()),
                double(ours) / double(bare));

    timer.restart();
    FileListModel nulList;
    // This ratio is against the timed line-file load, not against the bare read.
    LoadListFile(nulList, nulPath, host, SystemFileSystem(), ListFileEnds::Nul);
    const qint64 nul = timer.nsecsElapsed();
    std::printf("NUL-ended list of %d entries: %.0f ms (%d entries), ratio to the lines %.2f\n", count, nul / 1e6,
                nulList.count(), double(nul) / double(ours));
}

} // namespace

int main(int argc, char **argv)
{
    // Takes "filters", "listfile" or "all" (the default). Any other word runs nothing and still
    // returns 0.
    const QByteArray what = argc > 1 ? QByteArray(argv[1]) : QByteArray("all");
    if (what == "filters" || what == "all")
        benchFilters();
    if (what == "listfile" || what == "all")
        benchListFile();
    return 0;
}
