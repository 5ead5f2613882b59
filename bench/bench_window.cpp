// SPDX-License-Identifier: GPL-3.0-or-later
// What the window adds to long work (its progress in the caption, the list following the renamed
// files, the busy time of a walk), measured against the same work done by the logic alone, in
// the same run, offscreen. Wall time is mostly the file system's (and varies with it); the
// processor time spent in the program itself says what the window adds:
//   rename - Start Renaming of 100,000 files from the window against StartRenaming of the plan
//   walk   - Add Files In Folder of 100,000 files in 1,000 folders with its preview against
//            AppendFolderTree and BuildRenamePlan
#include "benchhost.h"
#include "errorreport.h"
#include "filelistmodel.h"
#include "folderscan.h"
#include "form1.h"
#include "host.h"
#include "preview.h"
#include "startrenaming.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace quillory;

namespace {

// Answers the window's questions for the benchmark: the extension "*" and the folder it is given.
class BenchHost : public bench::WindowHost
{
public:
    QString askText(const QString &, const QString &) override { return QStringLiteral("*"); }
    QString pickFolder(const QString &, const QString &) override { return folder; }

    QString folder;
};

// Processor time spent in the program itself (not in the kernel), in nanoseconds.
double userNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec) * 1e9 + double(usage.ru_utime.tv_usec) * 1e3;
}

// Wall and user time of the two sides, summed over the rounds.
struct Figures
{
    double wall[2] = {0, 0};
    double user[2] = {0, 0};

    void print(const char *what, const char *window, const char *logic) const
    {
        std::printf("%s:\n  wall: %s %.0f ms, %s %.0f ms, ratio %.2f\n  user: %s %.0f ms, %s %.0f ms, ratio %.2f\n",
                    what, window, wall[0] / 2e6, logic, wall[1] / 2e6, wall[0] / wall[1], window, user[0] / 2e6, logic,
                    user[1] / 2e6, user[0] / user[1]);
    }
};

// Times one side of one round.
class Stopwatch
{
public:
    Stopwatch() : m_user(userNs()) { m_wall.start(); }
    void addTo(Figures &figures, int which) const
    {
        figures.wall[which] += double(m_wall.nsecsElapsed());
        figures.user[which] += userNs() - m_user;
    }

private:
    QElapsedTimer m_wall;
    double m_user;
};

QStringList makeFiles(const QString &dir, int folders, int perFolder)
{
    QStringList paths;
    for (int f = 0; f < folders; ++f) {
        const QString folder = folders == 1 ? dir : dir + QStringLiteral("/f%1").arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < perFolder; ++i) {
            const QString p = folder + QStringLiteral("/data file %1.txt").arg(i);
            const int fd = ::open(p.toUtf8().constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0)
                ::close(fd);
            paths.append(p);
        }
    }
    return paths;
}

RemovalRule removeData()
{
    RemovalRule rule;
    rule.kind = RuleKind::RemoveText;
    rule.piece = QStringLiteral("data ");
    return rule;
}

void benchRename(const QString &emptyFolder)
{
    constexpr int kCount = 100000;
    Figures figures;
    for (int round = 0; round < 2; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2; // each side goes first once
            QTemporaryDir dir;
            const QStringList paths = makeFiles(dir.path(), 1, kCount);
            BenchHost host;
            if (which == 0) {
                Form1 form(host, SystemFileSystem(), emptyFolder, emptyFolder);
                form.show();
                form.fileList().append(paths);
                form.PreviewRename();
                const Stopwatch watch;
                form.PushButton2_Click();
                watch.addTo(figures, which);
            } else {
                const RenamePlan plan = BuildRenamePlan(paths, removeData(), host);
                const Stopwatch watch;
                StartRenaming(plan.rows, host, SystemFileSystem(), QString::fromLatin1(StartRenamingProc::kLocation));
                watch.addTo(figures, which);
            }
        }
    }
    figures.print("Start Renaming of 100,000 files", "window", "StartRenaming alone");
}

void benchWalk(const QString &emptyFolder)
{
    QTemporaryDir dir;
    makeFiles(dir.path(), 1000, 100);
    Figures figures;
    for (int round = 0; round < 2; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2; // each side goes first once
            BenchHost host;
            host.folder = dir.path();
            if (which == 0) {
                Form1 form(host, SystemFileSystem(), emptyFolder, emptyFolder);
                form.show();
                const Stopwatch watch;
                form.PushButton4_Click();
                watch.addTo(figures, which);
                if (form.fileList().count() != 100000)
                    std::fprintf(stderr, "the window found %d files\n", form.fileList().count());
            } else {
                const Stopwatch watch;
                FileListModel list;
                AppendFolderTree(dir.path(), QStringLiteral("*.*"), list, host, SystemFileSystem());
                const RenamePlan plan = BuildRenamePlan(list.entries(), removeData(), host);
                watch.addTo(figures, which);
            }
        }
    }
    figures.print("Add Files In Folder of 100,000 files in 1,000 folders with its preview", "window",
                  "AppendFolderTree and BuildRenamePlan alone");
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir program; // no samples, no skin: the window as a fresh install shows it
    benchRename(program.path());
    benchWalk(program.path());
    return 0;
}
