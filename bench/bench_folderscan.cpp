// SPDX-License-Identifier: GPL-3.0-or-later
// Walks a tree of 200,000 files in 2,000 folders with AppendFolderTree and, in the same run, with
// `find -type f` (which takes each entry's type from the listing) and with a plain C walk that does
// one stat and one open(O_PATH) per file; prints the times and the ratios. Also runs quillory-cli
// on the tree with a rule that changes no name (the walk, the plan and the whole program's start
// and end) against find in the same rounds.
// Usage: bench_folderscan [OTHER-quillory-cli]: another build of the tool (an older one) is timed
// in the same rounds too, for a before and after of one run.
#include "filelistmodel.h"
#include "folderscan.h"
#include "host.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace quillory;

namespace {

constexpr int kGroups = 40;
constexpr int kFoldersPerGroup = 49; // 40 groups + 40 * 49 folders = 2,000 folders
constexpr int kFilesPerFolder = 100; // 2,000 * 100 = 200,000 files

// A host whose event turns cost nothing, so that the figures are the walk's own.
class CountingHost : public QuietHost
{
public:
    void reportError(const ErrorReport &) override { ++errors; }
    void processEvents() override { ++turns; }

    long turns = 0;
    long errors = 0;
};

bool makeFile(const char *path)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool buildTree(const QByteArray &root)
{
    const char *stems[] = {"IMG_", "DSC0", "Report final ", "invoice-", "holiday photo ", "Scan "};
    const char *exts[] = {".jpg", ".JPG", ".docx", ".pdf", ".txt", ".png"};
    char path[PATH_MAX];
    for (int g = 0; g < kGroups; ++g) {
        std::snprintf(path, sizeof path, "%s/group %02d", root.constData(), g);
        if (::mkdir(path, 0755) != 0)
            return false;
        for (int f = 0; f < kFoldersPerGroup; ++f) {
            std::snprintf(path, sizeof path, "%s/group %02d/folder %03d", root.constData(), g, f);
            if (::mkdir(path, 0755) != 0)
                return false;
        }
    }
    int serial = 0;
    auto fill = [&](const char *folder) {
        for (int i = 0; i < kFilesPerFolder; ++i, ++serial) {
            std::snprintf(path, sizeof path, "%s/%s%06d%s", folder, stems[serial % 6], serial, exts[serial % 5]);
            if (!makeFile(path))
                return false;
        }
        return true;
    };
    char folder[PATH_MAX];
    for (int g = 0; g < kGroups; ++g) {
        std::snprintf(folder, sizeof folder, "%s/group %02d", root.constData(), g);
        if (!fill(folder))
            return false;
        for (int f = 0; f < kFoldersPerGroup; ++f) {
            std::snprintf(folder, sizeof folder, "%s/group %02d/folder %03d", root.constData(), g, f);
            if (!fill(folder))
                return false;
        }
    }
    return true;
}

// The reference: a plain recursive walk with one stat and one open(O_PATH) per file.
long plainWalk(char *path, size_t length)
{
    DIR *dir = ::opendir(path);
    if (!dir)
        return 0;
    long files = 0;
    while (const dirent *e = ::readdir(dir)) {
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
            continue;
        const size_t n = std::strlen(e->d_name);
        if (length + 1 + n >= PATH_MAX)
            continue;
        path[length] = '/';
        std::memcpy(path + length + 1, e->d_name, n + 1);
        if (e->d_type == DT_DIR) {
            files += plainWalk(path, length + 1 + n);
        } else {
            struct stat st;
            if (::stat(path, &st) == 0 && S_ISREG(st.st_mode)) {
                const int fd = ::open(path, O_PATH | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    ++files;
                }
            }
        }
        path[length] = 0;
    }
    ::closedir(dir);
    return files;
}

// Runs the program with its standard output thrown away; the milliseconds it took, or -1.
double timeProgram(const char *program, std::vector<QByteArray> args)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    QByteArray name = program;
    std::vector<char *> argv{name.data()};
    for (QByteArray &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ) == 0
        && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    posix_spawn_file_actions_destroy(&actions);
    return ran ? ms : -1;
}

// find ROOT -type f.
double timeFind(const QByteArray &root)
{
    return timeProgram("find", {root, "-type", "f"});
}

// quillory-cli --remove "zzz" ROOT: no name holds "zzz", so the plan is empty and nothing is
// printed but the walk and the plan are whole.
double timeCli(const QByteArray &root, const char *cli = QUILLORY_CLI)
{
    return timeProgram(cli, {"--remove", "zzz", root});
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const char *other = argc > 1 ? argv[1] : nullptr;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QByteArray root = dir.path().toUtf8() + "/tree";
    if (::mkdir(root.constData(), 0755) != 0 || !buildTree(root)) {
        std::fprintf(stderr, "could not build the tree\n");
        return 1;
    }

    auto runScan = [&](long &count) {
        CountingHost host;
        FileListModel list;
        QElapsedTimer timer;
        timer.start();
        AppendFolderTree(QString::fromUtf8(root), QStringLiteral("*.*"), list, host, SystemFileSystem());
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        count = list.count();
        return ms;
    };
    auto runPlain = [&](long &count) {
        char path[PATH_MAX];
        std::snprintf(path, sizeof path, "%s", root.constData());
        QElapsedTimer timer;
        timer.start();
        count = plainWalk(path, std::strlen(path));
        return double(timer.nsecsElapsed()) / 1e6;
    };

    long scanned = 0, plain = 0;
    runScan(scanned); // warm the caches for all three
    runPlain(plain);
    if (timeFind(root) < 0) {
        std::fprintf(stderr, "find -type f failed\n");
        return 1;
    }
    if (timeCli(root) < 0) {
        std::fprintf(stderr, "quillory-cli failed\n");
        return 1;
    }
    if (other && timeCli(root, other) < 0) {
        std::fprintf(stderr, "%s failed\n", other);
        return 1;
    }
    std::vector<double> scanTimes, plainTimes, findTimes, cliTimes, otherTimes;
    for (int round = 0; round < 5; ++round) {
        findTimes.push_back(timeFind(root));
        plainTimes.push_back(runPlain(plain));
        scanTimes.push_back(runScan(scanned));
        cliTimes.push_back(timeCli(root));
        if (other)
            otherTimes.push_back(timeCli(root, other));
    }
    if (scanned != plain || scanned != long(kGroups) * (kFoldersPerGroup + 1) * kFilesPerFolder) {
        std::fprintf(stderr, "file counts differ: scan %ld, plain walk %ld\n", scanned, plain);
        return 1;
    }
    const double s = median(scanTimes), p = median(plainTimes), f = median(findTimes), c = median(cliTimes);
    std::printf("tree: %ld files in %d folders (median of 5 alternating rounds, warm cache)\n", scanned,
                kGroups * (kFoldersPerGroup + 1));
    std::printf("find -type f (output to /dev/null):          %8.1f ms  %6.0f ns/file\n", f, f * 1e6 / scanned);
    std::printf("plain C walk (stat + open(O_PATH) per file): %8.1f ms  %6.0f ns/file\n", p, p * 1e6 / plain);
    std::printf("AppendFolderTree:                            %8.1f ms  %6.0f ns/file\n", s, s * 1e6 / scanned);
    std::printf("ratio AppendFolderTree / find -type f:       %8.2f\n", s / f);
    std::printf("ratio AppendFolderTree / plain walk:         %8.2f\n", s / p);
    std::printf("quillory-cli --remove zzz (walk and plan):   %8.1f ms  %6.0f ns/file\n", c, c * 1e6 / scanned);
    std::printf("ratio quillory-cli / find -type f:           %8.2f\n", c / f);
    if (other) {
        const double o = median(otherTimes);
        std::printf("other quillory-cli (%s):\n", other);
        std::printf("                                             %8.1f ms  %6.0f ns/file\n", o, o * 1e6 / scanned);
        std::printf("ratio other quillory-cli / find -type f:     %8.2f\n", o / f);
    }
    return 0;
}
