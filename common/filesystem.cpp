// SPDX-License-Identifier: GPL-3.0-or-later
#include "filesystem.h"

#include "mask.h"
#include "namecodec.h"

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace quillory {

namespace {

int result(int rc)
{
    return rc == 0 ? 0 : errno;
}

bool isPseudoMagic(unsigned long magic)
{
    switch (magic) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case PSTOREFS_MAGIC:
    case BPF_FS_MAGIC: return true;
    default: return false;
    }
}

// True when the device is a devtmpfs mount, from the mount table; remembered per device.
bool isDevtmpfsDevice(dev_t device)
{
    static std::mutex lock;
    static std::map<dev_t, bool> known;
    std::lock_guard<std::mutex> guard(lock);
    const auto it = known.find(device);
    if (it != known.end())
        return it->second;
    bool devtmpfs = false;
    if (FILE *f = std::fopen("/proc/self/mountinfo", "re")) {
        char line[4096];
        while (std::fgets(line, sizeof line, f)) {
            unsigned major = 0, minor = 0;
            if (std::sscanf(line, "%*d %*d %u:%u", &major, &minor) != 2)
                continue;
            if (makedev(major, minor) != device)
                continue;
            const char *sep = std::strstr(line, " - ");
            devtmpfs = sep && std::strncmp(sep + 3, "devtmpfs ", 9) == 0;
            break;
        }
        std::fclose(f);
    }
    known.emplace(device, devtmpfs);
    return devtmpfs;
}

EntryType entryType(unsigned char type)
{
    switch (type) {
    case DT_REG: return EntryType::File;
    case DT_DIR: return EntryType::Folder;
    case DT_LNK: return EntryType::Link;
    case DT_UNKNOWN: return EntryType::Unknown;
    default: return EntryType::Other;
    }
}

} // namespace

void FolderListing::clear()
{
    m_bytes.clear();
    m_slots.clear();
    m_texts.clear();
}

void FolderListing::append(QByteArrayView name, EntryType type)
{
    Slot slot;
    slot.offset = quint32(m_bytes.size());
    slot.size = quint32(name.size());
    slot.type = type;
    if (m_bytes.capacity() == 0) {
        // Room for the names of a folder of an ordinary size at once, not in a dozen steps.
        m_bytes.reserve(4096);
        m_slots.reserve(128);
    }
    m_bytes.insert(m_bytes.end(), name.begin(), name.end());
    m_bytes.push_back(0);
    m_slots.push_back(slot);
    if (!m_texts.isNull())
        m_texts.clear();
}

void FolderListing::decode()
{
    // Where every byte of the block is ASCII (the usual case), the block's text is the texts of
    // its names, NULs between them: one conversion for all.
    if (QtPrivate::isAscii(QLatin1StringView(m_bytes.data(), qsizetype(m_bytes.size())))) {
        m_texts = QLatin1StringView(m_bytes.data(), qsizetype(m_bytes.size())).toString();
        for (Slot &slot : m_slots) {
            slot.textOffset = slot.offset;
            slot.textSize = slot.size;
            slot.exact = true;
        }
        return;
    }
    m_texts.clear();
    m_texts.reserve(qsizetype(m_bytes.size())); // never more UTF-16 units than bytes
    for (Slot &slot : m_slots) {
        const QByteArrayView bytes(m_bytes.data() + slot.offset, qsizetype(slot.size));
        slot.textOffset = quint32(m_texts.size());
        if (QtPrivate::isAscii(QLatin1StringView(bytes.data(), bytes.size()))) {
            m_texts.append(QLatin1StringView(bytes.data(), bytes.size()));
            slot.exact = true;
        } else {
            const QString text = DecodeName(bytes);
            m_texts.append(text);
            slot.exact = text.count(QLatin1Char('?')) == bytes.count('?');
        }
        slot.textSize = quint32(m_texts.size()) - slot.textOffset;
    }
}

namespace {

// The order of ListingKey over names whose upper-cased texts lie in one buffer of units: unit
// i of name k is upper[start[k] + i], its length length[k]. A buffer of bytes has eight zero
// bytes after its last name. Answers the names' indexes in order.
template <typename Unit, typename Bytes>
std::vector<std::uint32_t> listingOrder(const Unit *upper, const std::vector<quint32> &start,
                                        const std::vector<quint32> &length, const Bytes &bytesOf)
{
    const std::size_t n = start.size();
    // The units at the start that every upper-cased text shares ("DATA FILE " in a folder of
    // "data file 1.txt" ... "data file 100000.txt") settle no comparison: they are passed over.
    std::size_t common = n > 0 ? length[0] : 0;
    for (std::size_t i = 1; i < n && common > 0; ++i) {
        const std::size_t most = std::min<std::size_t>(common, length[i]);
        const Unit *a = upper + start[0];
        const Unit *b = upper + start[i];
        std::size_t k = 0;
        while (k < most && a[k] == b[k])
            ++k;
        common = k;
    }
    // The sort orders keys that hold the next 128 bits of units of each text as two numbers: most
    // comparisons are settled by them without reading the texts. Names hold no NUL, so the zeros
    // that pad a short text sort it first, as a comparison of the texts would.
    constexpr std::size_t kHead = 8 / sizeof(Unit); // units in one number
    auto headAt = [&](std::size_t i, std::size_t from) -> std::uint64_t {
        if (from >= length[i])
            return 0;
        const std::size_t units = std::min(kHead, length[i] - from);
        if constexpr (sizeof(Unit) == 1) {
            std::uint64_t head = 0;
            std::memcpy(&head, upper + start[i] + from, 8);
            head = qFromBigEndian(head);
            return units == 8 ? head : head & ~(~std::uint64_t(0) >> (8 * units));
        } else {
            std::uint64_t head = 0;
            for (std::size_t k = 0; k < kHead; ++k)
                head = head << 16 | (k < units ? std::uint64_t(upper[start[i] + from + k]) : 0);
            return head;
        }
    };
    struct Key
    {
        std::uint64_t head;
        std::uint64_t next;
        std::uint32_t index;
    };
    std::vector<Key> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = Key{headAt(i, common), headAt(i, common + kHead), std::uint32_t(i)};
    auto compareRest = [&](std::uint32_t a, std::uint32_t b) {
        const std::size_t from = common + 2 * kHead;
        const std::size_t la = length[a] > from ? length[a] - from : 0;
        const std::size_t lb = length[b] > from ? length[b] - from : 0;
        const Unit *x = upper + start[a] + from;
        const Unit *y = upper + start[b] + from;
        const std::size_t most = std::min(la, lb);
        if constexpr (sizeof(Unit) == 1) {
            if (most > 0)
                if (const int c = std::memcmp(x, y, most))
                    return c;
        } else {
            for (std::size_t k = 0; k < most; ++k)
                if (x[k] != y[k])
                    return x[k] < y[k] ? -1 : 1;
        }
        return la == lb ? 0 : (la < lb ? -1 : 1);
    };
    std::sort(order.begin(), order.end(), [&](const Key &a, const Key &b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.next != b.next)
            return a.next < b.next;
        const int c = compareRest(a.index, b.index);
        return c != 0 ? c < 0 : bytesOf(a.index) < bytesOf(b.index);
    });
    std::vector<std::uint32_t> indexes(n);
    for (std::size_t i = 0; i < n; ++i)
        indexes[i] = order[i].index;
    return indexes;
}

// ASCII upper-cased, eight bytes at a time: the bytes are all below 128.
void upperAscii(const char *from, unsigned char *to, std::size_t size)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t x = 0;
        std::memcpy(&x, from + i, 8);
        // The high bit of each byte: set where the byte is 'a' or above, and where it is above 'z'.
        const std::uint64_t fromA = x + kOnes * (0x80 - 'a');
        const std::uint64_t pastZ = x + kOnes * (0x80 - 'z' - 1);
        x -= ((fromA & ~pastZ) & (kOnes * 0x80)) >> 2; // 0x80 >> 2 is the 0x20 between the cases
        std::memcpy(to + i, &x, 8);
    }
    for (; i < size; ++i) {
        const auto c = static_cast<unsigned char>(from[i]);
        to[i] = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
    }
}

} // namespace

void FolderListing::sortAsShown()
{
    decode();
    const std::size_t n = m_slots.size();
    std::vector<quint32> start(n), length(n);
    auto bytesOf = [&](std::uint32_t i) { return name(i); };
    std::vector<std::uint32_t> order;
    if (m_texts.size() == qsizetype(m_bytes.size())) {
        // All ASCII: the names' upper-cased bytes are their upper-cased texts' units.
        std::vector<unsigned char> upper(m_bytes.size() + 8, 0);
        upperAscii(m_bytes.data(), upper.data(), m_bytes.size());
        for (std::size_t i = 0; i < n; ++i) {
            start[i] = m_slots[i].offset;
            length[i] = m_slots[i].size;
        }
        order = listingOrder(upper.data(), start, length, bytesOf);
    } else {
        std::vector<char16_t> upper(std::size_t(m_texts.size()));
        for (std::size_t i = 0; i < upper.size(); ++i)
            upper[i] = UpperUnit(m_texts[qsizetype(i)].unicode());
        for (std::size_t i = 0; i < n; ++i) {
            start[i] = m_slots[i].textOffset;
            length[i] = m_slots[i].textSize;
        }
        order = listingOrder(upper.data(), start, length, bytesOf);
    }
    std::vector<Slot> sorted(n);
    for (std::size_t i = 0; i < n; ++i)
        sorted[i] = m_slots[order[i]];
    m_slots = std::move(sorted);
}

int FileSystem::lstat(const QByteArray &path, struct stat &st)
{
    return result(::lstat(path.constData(), &st));
}

int FileSystem::stat(const QByteArray &path, struct stat &st)
{
    return result(::stat(path.constData(), &st));
}

int FileSystem::openPath(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

int FileSystem::listFolder(const QByteArray &path, FolderListing &entries)
{
    entries.clear();
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return errno;
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent *e = ::readdir(dir);
        if (!e) {
            error = errno;
            break;
        }
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        entries.append(QByteArrayView(n, qsizetype(std::strlen(n))), entryType(e->d_type));
    }
    ::closedir(dir);
    return error;
}

int FileSystem::renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    return result(::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE));
}

int FileSystem::link(const QByteArray &from, const QByteArray &to)
{
    return result(::link(from.constData(), to.constData()));
}

int FileSystem::unlink(const QByteArray &path)
{
    return result(::unlink(path.constData()));
}

int FileSystem::rename(const QByteArray &from, const QByteArray &to)
{
    return result(::rename(from.constData(), to.constData()));
}

int FileSystem::readFile(const QByteArray &path, const std::function<bool(const char *, std::size_t)> &sink)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    std::vector<char> buffer(1 << 20);
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0 || !sink(buffer.data(), std::size_t(n)))
            break;
    }
    ::close(fd);
    return error;
}

int FileSystem::readOwnFile(const QByteArray &path, qint64 maxSize, QByteArray &data)
{
    data.clear();
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = ENODEV;
    else if (st.st_uid != ::geteuid())
        error = EPERM;
    else if (st.st_size > maxSize)
        error = EFBIG;
    // The file may grow while it is read: no more than maxSize is taken.
    while (error == 0 && data.size() <= maxSize) {
        const qsizetype used = data.size();
        data.resize(used + qsizetype(std::min<qint64>(1 << 20, maxSize + 1 - used)));
        const ssize_t n = ::read(fd, data.data() + used, std::size_t(data.size() - used));
        data.resize(used + std::max<qsizetype>(n, 0));
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n == 0)
            break;
    }
    if (error == 0 && data.size() > maxSize)
        error = EFBIG;
    ::close(fd);
    return error;
}

bool FileSystem::onPseudoFileSystem(const QByteArray &path)
{
    struct statfs fs;
    if (::statfs(path.constData(), &fs) != 0)
        return false;
    const auto magic = static_cast<unsigned long>(fs.f_type);
    if (magic != TMPFS_MAGIC)
        return isPseudoMagic(magic);
    // devtmpfs reports the tmpfs magic; only the mount table tells it from ordinary tmpfs storage.
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && isDevtmpfsDevice(st.st_dev);
}

int FileSystem::access(const QByteArray &path, int mode)
{
    return result(::access(path.constData(), mode));
}

int FileSystem::makeFolder(const QByteArray &path)
{
    return result(::mkdir(path.constData(), 0777));
}

int FileSystem::makePrivateFolder(const QByteArray &path)
{
    return result(::mkdir(path.constData(), 0700));
}

int FileSystem::removeFolder(const QByteArray &path)
{
    return result(::rmdir(path.constData()));
}

int FileSystem::copyFile(const QByteArray &from, const QByteArray &to)
{
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st;
    if (::fstat(in, &st) != 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    // The copy belongs to this user, who may rename and edit it whatever the original allowed.
    const int out =
        ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, (st.st_mode & 0777) | S_IRUSR | S_IWUSR);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    char buffer[65536];
    while (error == 0) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno != EINTR)
                error = errno;
            continue;
        }
        for (ssize_t done = 0; done < n && error == 0;) {
            const ssize_t written = ::write(out, buffer + done, size_t(n - done));
            if (written >= 0)
                done += written;
            else if (errno != EINTR)
                error = errno;
        }
    }
    if (::close(out) != 0 && error == 0)
        error = errno;
    ::close(in);
    if (error != 0)
        ::unlink(to.constData());
    return error;
}

bool FileSystem::allowsConcurrentCalls() const
{
    return true;
}

int FileSystem::createFile(const QByteArray &path, int &fd)
{
    fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return fd < 0 ? errno : 0;
}

int FileSystem::writeFile(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= std::size_t(written);
    }
    return 0;
}

int FileSystem::syncData(int fd)
{
    return result(::fdatasync(fd));
}

int FileSystem::syncFileSystem(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int rc = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

int FileSystem::syncFolder(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int rc = result(::fsync(fd));
    ::close(fd);
    return rc;
}

void FileSystem::closeFile(int fd)
{
    ::close(fd);
}

FileSystem &SystemFileSystem()
{
    static FileSystem system;
    return system;
}

int RenameWithoutReplacing(FileSystem &fs, const QByteArray &from, const QByteArray &to)
{
    int rc = fs.renameNoReplace(from, to);
    if (rc != EINVAL && rc != ENOSYS && rc != EOPNOTSUPP)
        return rc;

    // No RENAME_NOREPLACE here: link() never replaces an existing name either.
    rc = fs.link(from, to);
    if (rc == 0) {
        const int unlinked = fs.unlink(from);
        if (unlinked != 0) {
            fs.unlink(to); // leave the file under its old name only
            return unlinked;
        }
        return 0;
    }
    if (rc != EPERM && rc != EOPNOTSUPP && rc != ENOSYS && rc != EMLINK)
        return rc;

    // No hard links either (or a folder, which cannot be linked): check, then rename at once.
    struct stat st;
    const int probe = fs.lstat(to, st);
    if (probe == 0)
        return EEXIST;
    if (probe != ENOENT)
        return probe;
    return fs.rename(from, to);
}

int AttributesFromStat(const struct stat &st, bool dotName, bool link, bool pseudoFolder)
{
    int attributes = 0;
    if ((st.st_mode & 0222) == 0)
        attributes |= ReadOnlyAttribute;
    if (dotName)
        attributes |= HiddenAttribute;
    if (S_ISDIR(st.st_mode)) {
        attributes |= DirectoryAttribute;
        // A kernel folder is hidden + system + directory, whatever its mode says, so that folder
        // walks leave it out (/proc and /sys carry no write bit, which would read as read-only).
        if (pseudoFolder)
            attributes = (attributes & ~ReadOnlyAttribute) | SystemAttribute | HiddenAttribute;
    } else if (S_ISREG(st.st_mode)) {
        attributes |= ArchiveAttribute;
    }
    if (link)
        attributes |= ReparsePointAttribute;
    return attributes;
}

std::optional<int> AttributesOf(FileSystem &fs, const QByteArray &path)
{
    struct stat st;
    if (fs.stat(path, st) != 0)
        return std::nullopt;
    qsizetype end = path.size();
    while (end > 1 && path[end - 1] == '/')
        --end;
    const qsizetype slash = path.lastIndexOf('/', end - 1);
    const bool dotName = end > slash + 1 && path[slash + 1] == '.';
    const bool pseudoFolder = S_ISDIR(st.st_mode) && fs.onPseudoFileSystem(path);
    struct stat lst;
    const bool link = fs.lstat(path, lst) == 0 && S_ISLNK(lst.st_mode);
    return AttributesFromStat(st, dotName, link, pseudoFolder);
}

int ListFolderSorted(FileSystem &fs, const QByteArray &path, FolderListing &entries)
{
    const int rc = fs.listFolder(path, entries);
    entries.sortAsShown();
    return rc;
}

} // namespace quillory
