// SPDX-License-Identifier: GPL-3.0-or-later
// slowfs: a FUSE pass-through for tests and benchmarks that behaves like a share across a network.
// Every request the kernel sends waits a set time before it is answered, as each call to a network
// share waits for its round trip; requests are answered on several threads, so calls in flight at
// the same time overlap. The kernel keeps names and attributes for a second (as network clients
// do), and listings carry no attributes (no READDIRPLUS), so a stat of an entry just listed costs a
// round trip of its own. With --unknown-types every listed entry says DT_UNKNOWN, as some network
// and FUSE file systems do.
//
// Usage: slowfs [--delay-us N] [--unknown-types] [--cache-seconds S] SOURCE MOUNTPOINT
// It stays in the foreground until it is unmounted or gets SIGTERM/SIGINT (then it unmounts).

#define FUSE_USE_VERSION 312

#include <fuse.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

struct Settings
{
    std::string source;
    long delayUs = 1000;
    bool unknownTypes = false;
    double cacheSeconds = 1.0;
};

Settings settings;

// The round trip of one request.
void roundTrip()
{
    if (settings.delayUs <= 0)
        return;
    timespec wait{settings.delayUs / 1000000, (settings.delayUs % 1000000) * 1000};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}

std::string real(const char *path)
{
    return settings.source + path;
}

int answer(int rc)
{
    return rc == 0 ? 0 : -errno;
}

struct DirHandle
{
    DIR *dir = nullptr;
    dirent *pending = nullptr; // read but not yet handed to the kernel (its buffer was full)
    off_t offset = 0;
};

DirHandle *dirHandle(fuse_file_info *fi)
{
    // FUSE keeps an open folder's handle as a number and gives it back as one.
    return reinterpret_cast<DirHandle *>(static_cast<std::uintptr_t>(fi->fh)); // NOLINT(performance-no-int-to-ptr)
}

void *sfInit(fuse_conn_info *conn, fuse_config *cfg)
{
    cfg->use_ino = 1; // real inode numbers: the walk's cycle guard sees the source's folders
    cfg->entry_timeout = settings.cacheSeconds;
    cfg->attr_timeout = settings.cacheSeconds;
    cfg->negative_timeout = 0;
    // Listings without attributes: every stat after a listing is a request of its own.
    conn->want &= ~unsigned(FUSE_CAP_READDIRPLUS | FUSE_CAP_READDIRPLUS_AUTO);
    return nullptr;
}

int sfGetattr(const char *path, struct stat *st, fuse_file_info *fi)
{
    roundTrip();
    if (fi)
        return answer(fstat(int(fi->fh), st));
    return answer(lstat(real(path).c_str(), st));
}

int sfAccess(const char *path, int mask)
{
    roundTrip();
    return answer(access(real(path).c_str(), mask));
}

int sfReadlink(const char *path, char *buf, size_t size)
{
    roundTrip();
    const ssize_t n = readlink(real(path).c_str(), buf, size - 1);
    if (n < 0)
        return -errno;
    buf[n] = 0;
    return 0;
}

int sfOpendir(const char *path, fuse_file_info *fi)
{
    roundTrip();
    DIR *dir = opendir(real(path).c_str());
    if (!dir)
        return -errno;
    auto *handle = new DirHandle;
    handle->dir = dir;
    fi->fh = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    return 0;
}

// Answers one READDIR request from where the kernel stands in the listing (offsets are telldir
// positions), so a long listing costs several requests, as it would on a share.
int sfReaddir(const char *, void *buf, fuse_fill_dir_t filler, off_t offset, fuse_file_info *fi, fuse_readdir_flags)
{
    roundTrip();
    DirHandle *d = dirHandle(fi);
    if (offset != d->offset) {
        seekdir(d->dir, offset);
        d->pending = nullptr;
        d->offset = offset;
    }
    for (;;) {
        if (!d->pending) {
            errno = 0;
            d->pending = readdir(d->dir);
            if (!d->pending)
                return errno ? -errno : 0;
        }
        struct stat st;
        std::memset(&st, 0, sizeof st);
        st.st_ino = d->pending->d_ino;
        st.st_mode = settings.unknownTypes ? 0 : DTTOIF(d->pending->d_type);
        const off_t next = telldir(d->dir);
        if (filler(buf, d->pending->d_name, &st, next, fuse_fill_dir_flags(0)) != 0)
            return 0;
        d->pending = nullptr;
        d->offset = next;
    }
}

int sfReleasedir(const char *, fuse_file_info *fi)
{
    roundTrip();
    DirHandle *d = dirHandle(fi);
    closedir(d->dir);
    delete d;
    return 0;
}

int sfMknod(const char *path, mode_t mode, dev_t rdev)
{
    roundTrip();
    return answer(mknod(real(path).c_str(), mode, rdev));
}

int sfMkdir(const char *path, mode_t mode)
{
    roundTrip();
    return answer(mkdir(real(path).c_str(), mode));
}

int sfUnlink(const char *path)
{
    roundTrip();
    return answer(unlink(real(path).c_str()));
}

int sfRmdir(const char *path)
{
    roundTrip();
    return answer(rmdir(real(path).c_str()));
}

int sfSymlink(const char *target, const char *path)
{
    roundTrip();
    return answer(symlink(target, real(path).c_str()));
}

int sfRename(const char *from, const char *to, unsigned int flags)
{
    roundTrip();
    return answer(renameat2(AT_FDCWD, real(from).c_str(), AT_FDCWD, real(to).c_str(), flags));
}

int sfLink(const char *from, const char *to)
{
    roundTrip();
    return answer(link(real(from).c_str(), real(to).c_str()));
}

int sfChmod(const char *path, mode_t mode, fuse_file_info *fi)
{
    roundTrip();
    if (fi)
        return answer(fchmod(int(fi->fh), mode));
    return answer(chmod(real(path).c_str(), mode));
}

int sfChown(const char *path, uid_t uid, gid_t gid, fuse_file_info *fi)
{
    roundTrip();
    if (fi)
        return answer(fchown(int(fi->fh), uid, gid));
    return answer(lchown(real(path).c_str(), uid, gid));
}

int sfTruncate(const char *path, off_t size, fuse_file_info *fi)
{
    roundTrip();
    if (fi)
        return answer(ftruncate(int(fi->fh), size));
    return answer(truncate(real(path).c_str(), size));
}

int sfUtimens(const char *path, const timespec tv[2], fuse_file_info *fi)
{
    roundTrip();
    if (fi)
        return answer(futimens(int(fi->fh), tv));
    return answer(utimensat(AT_FDCWD, real(path).c_str(), tv, AT_SYMLINK_NOFOLLOW));
}

int sfCreate(const char *path, mode_t mode, fuse_file_info *fi)
{
    roundTrip();
    const int fd = open(real(path).c_str(), fi->flags, mode);
    if (fd < 0)
        return -errno;
    fi->fh = std::uint64_t(fd);
    return 0;
}

int sfOpen(const char *path, fuse_file_info *fi)
{
    roundTrip();
    const int fd = open(real(path).c_str(), fi->flags);
    if (fd < 0)
        return -errno;
    fi->fh = std::uint64_t(fd);
    return 0;
}

int sfRead(const char *, char *buf, size_t size, off_t offset, fuse_file_info *fi)
{
    roundTrip();
    const ssize_t n = pread(int(fi->fh), buf, size, offset);
    return n < 0 ? -errno : int(n);
}

int sfWrite(const char *, const char *buf, size_t size, off_t offset, fuse_file_info *fi)
{
    roundTrip();
    const ssize_t n = pwrite(int(fi->fh), buf, size, offset);
    return n < 0 ? -errno : int(n);
}

int sfStatfs(const char *path, struct statvfs *st)
{
    roundTrip();
    return answer(statvfs(real(path).c_str(), st));
}

int sfFlush(const char *, fuse_file_info *)
{
    roundTrip();
    return 0;
}

int sfRelease(const char *, fuse_file_info *fi)
{
    roundTrip();
    close(int(fi->fh));
    return 0;
}

int sfFsync(const char *, int dataOnly, fuse_file_info *fi)
{
    roundTrip();
    return answer(dataOnly ? fdatasync(int(fi->fh)) : fsync(int(fi->fh)));
}

int usage()
{
    std::fprintf(stderr, "usage: slowfs [--delay-us N] [--unknown-types] [--cache-seconds S] SOURCE MOUNTPOINT\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> places;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--delay-us" && i + 1 < argc)
            settings.delayUs = std::atol(argv[++i]);
        else if (arg == "--cache-seconds" && i + 1 < argc)
            settings.cacheSeconds = std::atof(argv[++i]);
        else if (arg == "--unknown-types")
            settings.unknownTypes = true;
        else if (arg.rfind("--", 0) == 0)
            return usage();
        else
            places.push_back(arg);
    }
    if (places.size() != 2)
        return usage();
    char *source = realpath(places[0].c_str(), nullptr);
    if (!source) {
        std::perror("slowfs: source");
        return 1;
    }
    settings.source = source;
    std::free(source);
    if (settings.source == "/")
        settings.source.clear();

    fuse_operations ops;
    std::memset(&ops, 0, sizeof ops);
    ops.init = sfInit;
    ops.getattr = sfGetattr;
    ops.access = sfAccess;
    ops.readlink = sfReadlink;
    ops.opendir = sfOpendir;
    ops.readdir = sfReaddir;
    ops.releasedir = sfReleasedir;
    ops.mknod = sfMknod;
    ops.mkdir = sfMkdir;
    ops.unlink = sfUnlink;
    ops.rmdir = sfRmdir;
    ops.symlink = sfSymlink;
    ops.rename = sfRename;
    ops.link = sfLink;
    ops.chmod = sfChmod;
    ops.chown = sfChown;
    ops.truncate = sfTruncate;
    ops.utimens = sfUtimens;
    ops.create = sfCreate;
    ops.open = sfOpen;
    ops.read = sfRead;
    ops.write = sfWrite;
    ops.statfs = sfStatfs;
    ops.flush = sfFlush;
    ops.release = sfRelease;
    ops.fsync = sfFsync;

    char name[] = "slowfs", option[] = "-o", mountOptions[] = "fsname=slowfs,subtype=slowfs";
    char *fuseArgv[] = {name, option, mountOptions, nullptr};
    fuse_args args = FUSE_ARGS_INIT(3, fuseArgv);
    fuse *fs = fuse_new(&args, &ops, sizeof ops, nullptr);
    if (!fs)
        return 1;
    int status = 1;
    if (fuse_mount(fs, places[1].c_str()) == 0) {
        fuse_session *session = fuse_get_session(fs);
        if (fuse_set_signal_handlers(session) == 0) {
            fuse_loop_config *loop = fuse_loop_cfg_create();
            fuse_loop_cfg_set_max_threads(loop, 32); // enough for every request a test has in flight
            status = fuse_loop_mt(fs, loop) == 0 ? 0 : 1;
            fuse_loop_cfg_destroy(loop);
            fuse_remove_signal_handlers(session);
        }
        fuse_unmount(fs);
    }
    fuse_destroy(fs);
    fuse_opt_free_args(&args);
    return status;
}
