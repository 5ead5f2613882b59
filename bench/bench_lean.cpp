// SPDX-License-Identifier: GPL-3.0-or-later
// The memory of a long list with its plan, against the paths' own size (their UTF-16 bytes), for
// 200,000 and 1,000,000 entries (folders of 1,000 names, from a list file in a temporary folder):
//   quillory-cli  - the peak RSS of planning the list (--remove, plan lines to /dev/null), and of
//                   the same run on an empty list for its own start-up
//   window        - the window's RSS above the empty window after Load List and its plan, with
//                   the plan's checks against the disk finished (each in a process of its own),
//                   and how much of it the heap holds in use
//   renaming      - the window's peak RSS above the empty window while it renames 200,000 files
//                   (real ones, made in the temporary folder) after Load List and its plan, and
//                   while it undoes that renaming; the journal is kept in the temporary folder
// Run without arguments; "window FILE" and "renaming FILE STATE" are the window's sides, run by
// the benchmark itself.
#include "benchhost.h"
#include "benchmemory.h"
#include "errorreport.h"
#include "filelistmodel.h"
#include "filesystem.h"
#include "form1.h"
#include "host.h"
#include "planchecks.h"
#include "preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace quillory;
using quillory::bench::resetPeak;
using quillory::bench::statusKb;

namespace {

// Answers the window's questions: the list file for Load List, rule 1 removing "data ".
class BenchHost : public bench::WindowHost
{
public:
    QStringList pickFiles(const QString &, const QString &) override { return {listFile}; }
    bool askYesNo(const QString &) override { return true; }

    QString listFile;
};

// Writes the list file: folders of 1,000 names under the folder, as a renamer would be given them;
// makes the files too when asked. Returns the paths' UTF-16 bytes.
qint64 writeList(const QString &folder, const QString &file, int entries, bool makeFiles = false)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    qint64 utf16 = 0;
    QByteArray chunk;
    for (int i = 0; i < entries; ++i) {
        const QString path = folder
            + QStringLiteral("/folder %1/data file %2 of the trip.jpg").arg(i / 1000).arg(i, 6, 10, QLatin1Char('0'));
        utf16 += path.size() * 2;
        if (makeFiles) {
            if (i % 1000 == 0)
                ::mkdir(QFile::encodeName(path.left(path.lastIndexOf(QLatin1Char('/')))).constData(), 0755);
            const int fd = ::open(path.toUtf8().constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0)
                ::close(fd);
        }
        chunk += path.toUtf8();
        chunk += '\n';
        if (chunk.size() > (1 << 20)) {
            out.write(chunk);
            chunk.clear();
        }
    }
    out.write(chunk);
    return utf16;
}

// Runs a program with its standard output and error on /dev/null (or inherited) and says its peak
// RSS in kB.
long runPeakKb(const std::vector<std::string> &args, bool quiet)
{
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(rc));
        return -1;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

// The window's side: RSS of the shown empty window, then after Load List with its plan.
int windowSide(const QString &listFile)
{
    QTemporaryDir program; // no samples, no skin: the window as a fresh install shows it
    BenchHost host;
    host.listFile = listFile;
    Form1 form(host, SystemFileSystem(), program.path(), program.path());
    form.show();
    QCoreApplication::processEvents();
    const long empty = statusKb("VmRSS");
    const struct mallinfo2 emptyHeap = mallinfo2();
    QElapsedTimer timer;
    timer.start();
    form.PushButton5_Click();
    const qint64 planned = timer.elapsed();
    while (form.planChecks().isChecking())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    const long full = statusKb("VmRSS");
    const struct mallinfo2 fullHeap = mallinfo2();
    // What the heap holds in use, apart from what it keeps free for later.
    const long inUseKb = long((fullHeap.uordblks + fullHeap.hblkhd) - (emptyHeap.uordblks + emptyHeap.hblkhd)) / 1024;
    std::printf("%ld %ld %lld %lld %lld %ld\n", empty, full, static_cast<long long>(form.fileList().count()),
                static_cast<long long>(form.plan().rows.size()), static_cast<long long>(planned), inUseKb);
    return 0;
}

// The window's side of a renaming and its undo: the peaks above the empty window during each.
int renamingSide(const QString &listFile)
{
    QTemporaryDir program;
    BenchHost host;
    host.listFile = listFile;
    Form1 form(host, SystemFileSystem(), program.path(), program.path());
    form.show();
    QCoreApplication::processEvents();
    const long empty = statusKb("VmRSS");
    form.PushButton5_Click();
    while (form.planChecks().isChecking())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qsizetype rows = form.plan().rows.size();
    resetPeak();
    form.PushButton2_Click();
    const long renaming = statusKb("VmHWM");
    const QString renamed = form.fileList().entry(0);
    resetPeak();
    form.UndoLastRenaming();
    const long undo = statusKb("VmHWM");
    std::printf("%ld %ld %ld %lld\n", empty, renaming, undo, static_cast<long long>(rows));
    if (renamed == form.fileList().entry(0))
        std::fprintf(stderr, "the undo left the first entry as it was: %s\n", qPrintable(renamed));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "renaming") == 0) {
        // The journals of the renaming and the undo stay in the benchmark's temporary folder.
        qputenv("XDG_STATE_HOME", argv[3]);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return renamingSide(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && std::strcmp(argv[1], "window") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return windowSide(QString::fromLocal8Bit(argv[2]));
    }
    const std::string cli = QUILLORY_CLI;
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    writeList(dir.path(), empty, 0);
    const long startKb = runPeakKb({cli, "--remove", "data ", "--list-file", empty.toStdString()}, true);
    std::printf("quillory-cli on an empty list: peak RSS %.1f MB\n", startKb / 1024.0);
    for (const int entries : {200000, 1000000}) {
        const QString list = dir.filePath(QStringLiteral("list-%1.txt").arg(entries));
        const qint64 utf16 = writeList(dir.path(), list, entries);
        std::printf("%d entries in %d folders, %.1f MB as UTF-16:\n", entries, entries / 1000, utf16 / 1e6);

        const long cliKb = runPeakKb({cli, "--remove", "data ", "--list-file", list.toStdString()}, true);
        std::printf("  quillory-cli peak RSS          %8.1f MB  %.2f x the paths\n", cliKb * 1024 / 1e6,
                    cliKb * 1024.0 / double(utf16));

        // The window's figures come from a process of its own, on its standard output.
        const QString figures = dir.filePath(QStringLiteral("window-%1.txt").arg(entries));
        const std::string command =
            "'" + std::string(argv[0]) + "' window '" + list.toStdString() + "' > '" + figures.toStdString() + "'";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "the window's side failed\n");
            continue;
        }
        QFile in(figures);
        long emptyKb = 0, fullKb = 0, inUseKb = 0;
        long long listed = 0, rows = 0, ms = 0;
        if (in.open(QIODevice::ReadOnly)
            && std::sscanf(in.readAll().constData(), "%ld %ld %lld %lld %lld %ld", &emptyKb, &fullKb, &listed, &rows,
                           &ms, &inUseKb)
                == 6) {
            std::printf(
                "  window above the empty window  %8.1f MB  %.2f x the paths"
                "  (empty window %.1f MB; %lld entries, %lld rows, loaded and planned in %lld ms)\n",
                (fullKb - emptyKb) * 1024 / 1e6, (fullKb - emptyKb) * 1024.0 / double(utf16), emptyKb / 1024.0, listed,
                rows, ms);
            std::printf("    of it in use on the heap     %8.1f MB  %.2f x the paths\n", inUseKb * 1024 / 1e6,
                        inUseKb * 1024.0 / double(utf16));
        }
    }

    // A renaming of 200,000 files and its undo, from the window.
    constexpr int kRenamed = 200000;
    const QString files = dir.filePath(QStringLiteral("files"));
    ::mkdir(QFile::encodeName(files).constData(), 0755);
    const QString list = dir.filePath(QStringLiteral("renaming.txt"));
    const qint64 utf16 = writeList(files, list, kRenamed, true);
    const QString state = dir.filePath(QStringLiteral("state"));
    const QString figures = dir.filePath(QStringLiteral("renaming-figures.txt"));
    const std::string command = "'" + std::string(argv[0]) + "' renaming '" + list.toStdString() + "' '"
        + state.toStdString() + "' > '" + figures.toStdString() + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "the window's renaming failed\n");
        return 1;
    }
    QFile in(figures);
    long emptyKb = 0, renamingKb = 0, undoKb = 0;
    long long rows = 0;
    if (in.open(QIODevice::ReadOnly)
        && std::sscanf(in.readAll().constData(), "%ld %ld %ld %lld", &emptyKb, &renamingKb, &undoKb, &rows) == 4) {
        std::printf("%d files renamed and undone from the window (%lld rows), %.1f MB as UTF-16:\n", kRenamed, rows,
                    utf16 / 1e6);
        std::printf("  peak above the empty window, renaming  %8.1f MB  %.2f x the paths\n",
                    (renamingKb - emptyKb) * 1024 / 1e6, (renamingKb - emptyKb) * 1024.0 / double(utf16));
        std::printf("  peak above the empty window, undo      %8.1f MB  %.2f x the paths\n",
                    (undoKb - emptyKb) * 1024 / 1e6, (undoKb - emptyKb) * 1024.0 / double(utf16));
    }
    return 0;
}
