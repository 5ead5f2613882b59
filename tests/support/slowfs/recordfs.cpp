// SPDX-License-Identifier: GPL-3.0-or-later
// recordfs: a FUSE pass-through for tests that writes down every change and every flush that goes
// through it, so that a test can rebuild what a disk would hold after a power cut at any moment.
//
// One process serves one or more mounts (SOURCE MOUNTPOINT pairs), each a file system of its own
// (its own st_dev), and writes one log for all of them, in the order the requests were answered.
// Inode numbers are the sources' own (use_ino), so a file keeps its identity when a test puts it
// back under another name in the source. Nothing is cached by the kernel (names, attributes and
// negative lookups time out at once, no writeback cache), so every change reaches recordfs when it
// is made, and a test may change a source between runs.
//
// Each line of the log is one request that succeeded:
//   MOUNT create PATH INO MODE       a new regular file (also mknod), empty
//   MOUNT mkdir PATH INO MODE
//   MOUNT symlink PATH INO TARGET
//   MOUNT write INO OFFSET HEXBYTES
//   MOUNT truncate INO SIZE          also an open with O_TRUNC
//   MOUNT chmod PATH MODE
//   MOUNT rename FROM TO FLAGS
//   MOUNT link FROM TO
//   MOUNT unlink PATH
//   MOUNT rmdir PATH
//   MOUNT fsync INO DATAONLY         fsync(2) (DATAONLY 0) or fdatasync(2) (1) of a file
//   MOUNT fsyncdir PATH              fsync(2) of a folder
// MOUNT is the mount's index (0 for the first pair); PATH is relative to the mount's root, starting
// with "/", with every byte outside [A-Za-z0-9._/+-] written as %XX. A test truncates the log
// between runs (it is opened with O_APPEND).
//
// Usage: recordfs --log FILE SOURCE MOUNTPOINT [SOURCE MOUNTPOINT ...]
// It stays in the foreground until it gets SIGTERM or SIGINT, then unmounts everything.

#define FUSE_USE_VERSION 312

#include <fuse.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

struct Mount
{
    int index = 0;
    std::string source;
    std::string mountPoint;
    fuse *fs = nullptr;
    std::thread loop;
};

int logFd = -1;
std::mutex logLock;

Mount &mount()
{
    return *static_cast<Mount *>(fuse_get_context()->private_data);
}

std::string real(const char *path)
{
    return mount().source + path;
}

std::string escaped(const char *path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(path); *p; ++p) {
        const unsigned char c = *p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
            || c == '/' || c == '+' || c == '-') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Appends one line for the current mount, in one write so that lines never mix.
void record(const std::string &text)
{
    const std::string line = std::to_string(mount().index) + ' ' + text + '\n';
    const std::lock_guard<std::mutex> hold(logLock);
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(logFd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
}

std::string number(unsigned long long n)
{
    return std::to_string(n);
}

unsigned long long inodeOf(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? (unsigned long long)st.st_ino : 0;
}

unsigned long long inodeAt(const std::string &path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? (unsigned long long)st.st_ino : 0;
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

void *rfInit(fuse_conn_info *conn, fuse_config *cfg)
{
    cfg->use_ino = 1;
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    cfg->hard_remove = 1; // an unlinked open file is not kept as a hidden one: that would be a change of its own
    conn->want &= ~unsigned(FUSE_CAP_WRITEBACK_CACHE);
    return fuse_get_context()->private_data;
}

int rfGetattr(const char *path, struct stat *st, fuse_file_info *fi)
{
    if (fi)
        return answer(fstat(int(fi->fh), st));
    return answer(lstat(real(path).c_str(), st));
}

int rfAccess(const char *path, int mask)
{
    return answer(access(real(path).c_str(), mask));
}

int rfReadlink(const char *path, char *buf, size_t size)
{
    const ssize_t n = readlink(real(path).c_str(), buf, size - 1);
    if (n < 0)
        return -errno;
    buf[n] = 0;
    return 0;
}

int rfOpendir(const char *path, fuse_file_info *fi)
{
    DIR *dir = opendir(real(path).c_str());
    if (!dir)
        return -errno;
    auto *handle = new DirHandle;
    handle->dir = dir;
    fi->fh = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    return 0;
}

int rfReaddir(const char *, void *buf, fuse_fill_dir_t filler, off_t offset, fuse_file_info *fi, fuse_readdir_flags)
{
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
        st.st_mode = DTTOIF(d->pending->d_type);
        const off_t next = telldir(d->dir);
        if (filler(buf, d->pending->d_name, &st, next, fuse_fill_dir_flags(0)) != 0)
            return 0;
        d->pending = nullptr;
        d->offset = next;
    }
}

int rfReleasedir(const char *, fuse_file_info *fi)
{
    DirHandle *d = dirHandle(fi);
    closedir(d->dir);
    delete d;
    return 0;
}

int rfFsyncdir(const char *path, int, fuse_file_info *fi)
{
    if (fsync(dirfd(dirHandle(fi)->dir)) != 0)
        return -errno;
    record("fsyncdir " + escaped(path));
    return 0;
}

int rfMknod(const char *path, mode_t mode, dev_t rdev)
{
    const std::string at = real(path);
    if (mknod(at.c_str(), mode, rdev) != 0)
        return -errno;
    record("create " + escaped(path) + ' ' + number(inodeAt(at)) + ' ' + number(mode & 07777));
    return 0;
}

int rfMkdir(const char *path, mode_t mode)
{
    const std::string at = real(path);
    if (mkdir(at.c_str(), mode) != 0)
        return -errno;
    struct stat st;
    if (lstat(at.c_str(), &st) != 0)
        return -errno;
    record("mkdir " + escaped(path) + ' ' + number(st.st_ino) + ' ' + number(st.st_mode & 07777));
    return 0;
}

int rfUnlink(const char *path)
{
    if (unlink(real(path).c_str()) != 0)
        return -errno;
    record("unlink " + escaped(path));
    return 0;
}

int rfRmdir(const char *path)
{
    if (rmdir(real(path).c_str()) != 0)
        return -errno;
    record("rmdir " + escaped(path));
    return 0;
}

int rfSymlink(const char *target, const char *path)
{
    const std::string at = real(path);
    if (symlink(target, at.c_str()) != 0)
        return -errno;
    record("symlink " + escaped(path) + ' ' + number(inodeAt(at)) + ' ' + escaped(target));
    return 0;
}

int rfRename(const char *from, const char *to, unsigned int flags)
{
    if (renameat2(AT_FDCWD, real(from).c_str(), AT_FDCWD, real(to).c_str(), flags) != 0)
        return -errno;
    record("rename " + escaped(from) + ' ' + escaped(to) + ' ' + number(flags));
    return 0;
}

int rfLink(const char *from, const char *to)
{
    if (link(real(from).c_str(), real(to).c_str()) != 0)
        return -errno;
    record("link " + escaped(from) + ' ' + escaped(to));
    return 0;
}

int rfChmod(const char *path, mode_t mode, fuse_file_info *fi)
{
    const int rc = fi ? fchmod(int(fi->fh), mode) : chmod(real(path).c_str(), mode);
    if (rc != 0)
        return -errno;
    if (path)
        record("chmod " + escaped(path) + ' ' + number(mode & 07777));
    return 0;
}

int rfChown(const char *path, uid_t uid, gid_t gid, fuse_file_info *fi)
{
    if (fi)
        return answer(fchown(int(fi->fh), uid, gid));
    return answer(lchown(real(path).c_str(), uid, gid));
}

int rfTruncate(const char *path, off_t size, fuse_file_info *fi)
{
    int rc;
    unsigned long long inode;
    if (fi) {
        rc = ftruncate(int(fi->fh), size);
        inode = inodeOf(int(fi->fh));
    } else {
        const std::string at = real(path);
        rc = truncate(at.c_str(), size);
        inode = inodeAt(at);
    }
    if (rc != 0)
        return -errno;
    record("truncate " + number(inode) + ' ' + number((unsigned long long)size));
    return 0;
}

int rfUtimens(const char *path, const timespec tv[2], fuse_file_info *fi)
{
    if (fi)
        return answer(futimens(int(fi->fh), tv));
    return answer(utimensat(AT_FDCWD, real(path).c_str(), tv, AT_SYMLINK_NOFOLLOW));
}

int rfCreate(const char *path, mode_t mode, fuse_file_info *fi)
{
    const int fd = open(real(path).c_str(), fi->flags, mode);
    if (fd < 0)
        return -errno;
    fi->fh = std::uint64_t(fd);
    struct stat st;
    fstat(fd, &st);
    record("create " + escaped(path) + ' ' + number(st.st_ino) + ' ' + number(st.st_mode & 07777));
    return 0;
}

int rfOpen(const char *path, fuse_file_info *fi)
{
    const int fd = open(real(path).c_str(), fi->flags);
    if (fd < 0)
        return -errno;
    fi->fh = std::uint64_t(fd);
    if (fi->flags & O_TRUNC)
        record("truncate " + number(inodeOf(fd)) + " 0");
    return 0;
}

int rfRead(const char *, char *buf, size_t size, off_t offset, fuse_file_info *fi)
{
    const ssize_t n = pread(int(fi->fh), buf, size, offset);
    return n < 0 ? -errno : int(n);
}

int rfWrite(const char *, const char *buf, size_t size, off_t offset, fuse_file_info *fi)
{
    const ssize_t n = pwrite(int(fi->fh), buf, size, offset);
    if (n < 0)
        return -errno;
    static const char hex[] = "0123456789abcdef";
    std::string bytes;
    bytes.reserve(std::size_t(n) * 2);
    for (ssize_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(buf[i]);
        bytes += hex[c >> 4];
        bytes += hex[c & 15];
    }
    record("write " + number(inodeOf(int(fi->fh))) + ' ' + number((unsigned long long)offset) + ' '
           + (bytes.empty() ? std::string("-") : bytes));
    return int(n);
}

int rfStatfs(const char *path, struct statvfs *st)
{
    return answer(statvfs(real(path).c_str(), st));
}

int rfFlush(const char *, fuse_file_info *)
{
    return 0;
}

int rfRelease(const char *, fuse_file_info *fi)
{
    close(int(fi->fh));
    return 0;
}

int rfFsync(const char *, int dataOnly, fuse_file_info *fi)
{
    const int fd = int(fi->fh);
    if ((dataOnly ? fdatasync(fd) : fsync(fd)) != 0)
        return -errno;
    record("fsync " + number(inodeOf(fd)) + ' ' + (dataOnly ? "1" : "0"));
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: recordfs --log FILE SOURCE MOUNTPOINT [SOURCE MOUNTPOINT ...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    std::string logPath;
    std::vector<std::string> places;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--log" && i + 1 < argc)
            logPath = argv[++i];
        else if (arg.rfind("--", 0) == 0)
            return usage();
        else
            places.push_back(arg);
    }
    if (logPath.empty() || places.empty() || places.size() % 2 != 0)
        return usage();
    logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (logFd < 0) {
        std::perror("recordfs: log");
        return 1;
    }

    fuse_operations ops;
    std::memset(&ops, 0, sizeof ops);
    ops.init = rfInit;
    ops.getattr = rfGetattr;
    ops.access = rfAccess;
    ops.readlink = rfReadlink;
    ops.opendir = rfOpendir;
    ops.readdir = rfReaddir;
    ops.releasedir = rfReleasedir;
    ops.fsyncdir = rfFsyncdir;
    ops.mknod = rfMknod;
    ops.mkdir = rfMkdir;
    ops.unlink = rfUnlink;
    ops.rmdir = rfRmdir;
    ops.symlink = rfSymlink;
    ops.rename = rfRename;
    ops.link = rfLink;
    ops.chmod = rfChmod;
    ops.chown = rfChown;
    ops.truncate = rfTruncate;
    ops.utimens = rfUtimens;
    ops.create = rfCreate;
    ops.open = rfOpen;
    ops.read = rfRead;
    ops.write = rfWrite;
    ops.statfs = rfStatfs;
    ops.flush = rfFlush;
    ops.release = rfRelease;
    ops.fsync = rfFsync;

    // The loops run on threads of their own; this one waits for the signal to end them all.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    std::vector<std::unique_ptr<Mount>> mounts;
    int status = 0;
    for (std::size_t i = 0; i < places.size(); i += 2) {
        auto m = std::make_unique<Mount>();
        m->index = int(i / 2);
        char *source = realpath(places[i].c_str(), nullptr);
        if (!source) {
            std::perror("recordfs: source");
            status = 1;
            break;
        }
        m->source = source;
        std::free(source);
        if (m->source == "/")
            m->source.clear();
        m->mountPoint = places[i + 1];
        char name[] = "recordfs", option[] = "-o", mountOptions[] = "fsname=recordfs,subtype=recordfs";
        char *fuseArgv[] = {name, option, mountOptions, nullptr};
        fuse_args args = FUSE_ARGS_INIT(3, fuseArgv);
        m->fs = fuse_new(&args, &ops, sizeof ops, m.get());
        fuse_opt_free_args(&args);
        if (!m->fs || fuse_mount(m->fs, m->mountPoint.c_str()) != 0) {
            if (m->fs)
                fuse_destroy(m->fs);
            std::fprintf(stderr, "recordfs: cannot mount %s\n", m->mountPoint.c_str());
            status = 1;
            break;
        }
        // One request at a time per mount: the log's order is the order of the changes.
        fuse *fs = m->fs;
        m->loop = std::thread([fs] { fuse_loop(fs); });
        mounts.push_back(std::move(m));
    }
    if (status == 0) {
        int signal = 0;
        sigwait(&stop, &signal);
    }
    for (auto &m : mounts) {
        fuse_exit(m->fs);
        fuse_unmount(m->fs); // the loop's read of /dev/fuse ends with the mount
    }
    for (auto &m : mounts) {
        m->loop.join();
        fuse_destroy(m->fs);
    }
    ::close(logFd);
    return status;
}
