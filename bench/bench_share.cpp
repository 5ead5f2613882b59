// SPDX-License-Identifier: GPL-3.0-or-later
// The folder walk and renaming on a slow network share, played by slowfs (every call waits 1 ms):
//  - walk: 4,000 files in 40 folders, AppendFolderTree and quillory-cli (plan only) against
//    `find -type f` on the same mount; also with every listed entry of unknown type;
//  - rename: 2,000 files of one folder, quillory-cli --apply against a C loop that lists the
//    folder and calls renameat2 for each file.
// Each measurement runs on a fresh mount (nothing cached by the kernel) over a fresh tree.
// Usage: bench_share [PATH-TO-quillory-cli]. Skips with a message where FUSE is missing.
#include "filelistmodel.h"
#include "folderscan.h"
#include "host.h"
#include "slowmount.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawnp is given this process's environment for the child.
extern char **environ;

using namespace quillory;

namespace {

constexpr long kDelayUs = 1000;
constexpr int kWalkFolders = 40;
constexpr int kWalkFilesPerFolder = 100;
constexpr int kRenameFiles = 2000;
// With an odd count, median picks the true middle figure.
constexpr int kWalkRounds = 3;

bool makeFile(const std::string &path)
{
    // O_EXCL makes this fail when the name exists already, and every caller then gives up its
    // benchmark.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string nameOf(int i)
{
    return "data file " + std::to_string(i) + ".txt";
}

// The name nameOf(i) gets once every "a" is removed: "data file 7.txt" becomes "dt file 7.txt".
// allRenamed looks for these names.
std::string renamedOf(int i)
{
    return "dt file " + std::to_string(i) + ".txt";
}

// Runs a program with its standard output thrown away; the milliseconds it took, or -1 when it
// failed (exit status other than 0).
double timeProgram(std::vector<std::string> args)
{
    // The time covers the spawn, the child's whole run and the wait. Only standard output is sent
    // to /dev/null; standard error still reaches the terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    int status = 0;
    // posix_spawnp searches PATH, so "find" needs no full path. A child that a signal ends, or one
    // that exits with a status other than 0, returns -1 even though it ran to the end.
    const bool ran = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0
        && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    posix_spawn_file_actions_destroy(&actions);
    return ran ? ms : -1;
}

// A temporary folder with the source tree, the mount point, and slowfs over it.
struct Share
{
    // dir must stay declared first: source and mountPoint are built from its path, and members are
    // initialised in declaration order.
    QTemporaryDir dir;
    std::string source = dir.path().toStdString() + "/source";
    std::string mountPoint = dir.path().toStdString() + "/share";
    test::SlowMount mount;

    bool prepare()
    {
        return dir.isValid() && ::mkdir(source.c_str(), 0755) == 0 && ::mkdir(mountPoint.c_str(), 0755) == 0;
    }
    // Called before each timed step. unknownTypes asks slowfs to report the type of every listed
    // entry as unknown.
    bool remount(bool unknownTypes)
    {
        test::SlowMount::Options options;
        options.delayUs = kDelayUs;
        options.unknownTypes = unknownTypes;
        std::string error;
        if (!mount.mount(source, mountPoint, options, error)) {
            std::fprintf(stderr, "slowfs: %s\n", error.c_str());
            return false;
        }
        return true;
    }
};

// Sorts its own copy and needs a non-empty vector; with an even count it returns the upper of the
// two middle figures.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The walk figures, with entry types from the listing or every one unknown.
bool benchWalk(const std::string &cli, bool unknownTypes)
{
    Share share;
    if (!share.prepare())
        return false;
    // The tree is made in the source folder, not through the mount, so building it pays none of
    // slowfs's delay.
    for (int f = 0; f < kWalkFolders; ++f) {
        const std::string folder = share.source + "/folder " + std::to_string(f);
        if (::mkdir(folder.c_str(), 0755) != 0)
            return false;
        for (int i = 0; i < kWalkFilesPerFolder; ++i)
            if (!makeFile(folder + "/" + nameOf(f * kWalkFilesPerFolder + i)))
                return false;
    }
    std::vector<double> finds, walks, plans;
    long listed = 0;
    for (int round = 0; round < kWalkRounds; ++round) {
        // find, the walk and the cli each get their own remount, so none of them reuses a listing
        // the one before it fetched.
        if (!share.remount(unknownTypes))
            return false;
        finds.push_back(timeProgram({"find", share.mountPoint, "-type", "f"}));
        if (!share.remount(unknownTypes))
            return false;
        {
            // The block ends the host and list after each round; listed keeps only the last
            // round's count.
            QuietHost host;
            FileListModel list;
            QElapsedTimer timer;
            timer.start();
            AppendFolderTree(QString::fromStdString(share.mountPoint), QStringLiteral("*.*"), list, host,
                             SystemFileSystem());
            walks.push_back(double(timer.nsecsElapsed()) / 1e6);
            listed = list.count();
        }
        if (!cli.empty()) {
            if (!share.remount(unknownTypes))
                return false;
            plans.push_back(timeProgram({cli, "--remove", "a", share.mountPoint}));
        }
    }
    share.mount.unmount();
    // A failed find is recorded as -1, so checking the smallest find time is enough. The walk must
    // list all 4,000 files.
    if (listed != long(kWalkFolders) * kWalkFilesPerFolder || *std::min_element(finds.begin(), finds.end()) < 0) {
        std::fprintf(stderr, "the walk listed %ld files, or find failed\n", listed);
        return false;
    }
    const double f = median(finds), w = median(walks);
    std::printf("walk of %d files in %d folders, %s (median of %d rounds, each on a fresh mount):\n",
                kWalkFolders * kWalkFilesPerFolder, kWalkFolders,
                unknownTypes ? "every entry of unknown type" : "entry types from the listing", kWalkRounds);
    std::printf("  find -type f               %8.1f ms\n", f);
    std::printf("  AppendFolderTree           %8.1f ms   AppendFolderTree / find = %.2f\n", w, w / f);
    if (!plans.empty()) {
        const double p = median(plans);
        std::printf("  quillory-cli (plan only)   %8.1f ms   quillory-cli / find     = %.2f\n", p, p / f);
    }
    return true;
}

// The C reference: lists the folder, then renames each name by the same rule (every "a" removed).
long renameLoop(const std::string &folder)
{
    // The folder's descriptor is the base of every rename, so each renameat2 is given only a bare
    // name.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    std::vector<std::string> names;
    // The listing is read through a copy of fd, since closedir closes the descriptor it was given
    // and fd is still needed for the renames. The whole listing is read before the first rename.
    if (DIR *dir = ::fdopendir(::dup(fd))) {
        while (const dirent *e = ::readdir(dir))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    long renamed = 0;
    for (const std::string &name : names) {
        std::string to = name;
        to.erase(std::remove(to.begin(), to.end(), 'a'), to.end());
        // RENAME_NOREPLACE makes a rename fail instead of overwriting an existing target; only
        // renames that succeed are counted.
        if (::renameat2(fd, name.c_str(), fd, to.c_str(), RENAME_NOREPLACE) == 0)
            ++renamed;
    }
    ::close(fd);
    return renamed;
}

bool allRenamed(const std::string &folder)
{
    // Called on the source folder once the mount is gone, so these checks pay no delay.
    for (int i = 0; i < kRenameFiles; ++i)
        if (::access((folder + "/" + renamedOf(i)).c_str(), F_OK) != 0)
            return false;
    return true;
}

bool benchRename(const std::string &cli)
{
    // Each side gets its own Share, so both start from new files on a new mount. The files are
    // made in the source before the mount comes up.
    auto freshFolder = [](Share &share) {
        const std::string folder = share.source + "/photos";
        if (::mkdir(folder.c_str(), 0755) != 0)
            return false;
        for (int i = 0; i < kRenameFiles; ++i)
            if (!makeFile(folder + "/" + nameOf(i)))
                return false;
        return share.remount(false);
    };
    double loop = 0, ours = 0;
    {
        Share share;
        if (!share.prepare() || !freshFolder(share))
            return false;
        QElapsedTimer timer;
        timer.start();
        // The C loop runs inside this process, while the cli's figure also includes starting and
        // ending a process.
        const long renamed = renameLoop(share.mountPoint + "/photos");
        loop = double(timer.nsecsElapsed()) / 1e6;
        share.mount.unmount();
        if (renamed != kRenameFiles || !allRenamed(share.source + "/photos")) {
            std::fprintf(stderr, "the C loop did not rename every file\n");
            return false;
        }
    }
    {
        Share share;
        if (!share.prepare() || !freshFolder(share))
            return false;
        ours = timeProgram({cli, "--remove", "a", "--apply", share.mountPoint + "/photos"});
        share.mount.unmount();
        if (ours < 0 || !allRenamed(share.source + "/photos")) {
            std::fprintf(stderr, "quillory-cli failed or did not rename every file\n");
            return false;
        }
    }
    std::printf("rename of %d files in one folder (one run each, fresh mount and files):\n", kRenameFiles);
    std::printf("  C loop (list, renameat2)   %8.1f ms\n", loop);
    std::printf("  quillory-cli --apply       %8.1f ms   quillory-cli / loop     = %.2f\n", ours, ours / loop);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // An empty string means slowfs can run. Otherwise the benchmark prints why and still exits
    // with status 0.
    const std::string whyNot = test::SlowMount::unavailable();
    if (!whyNot.empty()) {
        std::printf("bench_share skipped: %s\n", whyNot.c_str());
        return 0;
    }
    // QUILLORY_CLI is set by the build; the first argument overrides it.
    std::string cli = argc > 1 ? argv[1] : QUILLORY_CLI;
    if (::access(cli.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "quillory-cli not found at %s\n", cli.c_str());
        return 2;
    }
    std::printf("slow share: every call waits %ld us (slowfs)\n", kDelayUs);
    // Exit status 1 when any benchmark cannot set up its tree or mount, or finds its result wrong;
    // 2 is used only when the cli is not executable.
    if (!benchWalk(cli, false) || !benchWalk(cli, true) || !benchRename(cli))
        return 1;
    return 0;
}
