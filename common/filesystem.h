// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace quillory {

// What a folder listing says of an entry's kind, without asking the entry itself.
enum class EntryType : unsigned char {
    Unknown, // the file system does not say: ask stat
    File,    // a regular file
    Folder,
    Link, // a symbolic link, to anything or nothing
    Other // a fifo, socket or device
};

// A folder's listing: its names as bytes, end to end in one block (each followed by a NUL, so
// that a name can go to the system as it is), each with what the listing says of its kind. Once
// sorted (ListFolderSorted) it also holds the names' decoded texts, end to end in one text. A
// listing of many names costs a few allocations, not one or two a name.
class FolderListing
{
public:
    // One entry, as a view into the listing: valid while the listing is not changed.
    struct Entry
    {
        QByteArrayView name;
        EntryType type = EntryType::Unknown;
    };

    class Iterator
    {
    public:
        Iterator(const FolderListing &listing, std::size_t index) : m_listing(&listing), m_index(index) {}
        Entry operator*() const { return m_listing->at(m_index); }
        Iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator!=(const Iterator &other) const { return m_index != other.m_index; }

    private:
        const FolderListing *m_listing;
        std::size_t m_index;
    };

    void clear();
    void append(QByteArrayView name, EntryType type);
    [[nodiscard]] std::size_t size() const { return m_slots.size(); }
    [[nodiscard]] bool empty() const { return m_slots.empty(); }
    [[nodiscard]] Entry at(std::size_t i) const { return Entry{name(i), type(i)}; }
    [[nodiscard]] QByteArrayView name(std::size_t i) const
    {
        return QByteArrayView(m_bytes.data() + m_slots[i].offset, qsizetype(m_slots[i].size));
    }
    // The name with its NUL after it, for the system's calls.
    [[nodiscard]] const char *nameData(std::size_t i) const { return m_bytes.data() + m_slots[i].offset; }
    [[nodiscard]] EntryType type(std::size_t i) const { return m_slots[i].type; }
    void setType(std::size_t i, EntryType type) { m_slots[i].type = type; }
    // The decoded name (DecodeName): empty until the listing is sorted.
    [[nodiscard]] QStringView text(std::size_t i) const
    {
        return m_texts.isEmpty() ? QStringView() : QStringView(m_texts).mid(m_slots[i].textOffset, m_slots[i].textSize);
    }
    // False when the name has bytes that are not UTF-8: they read as "?" in its text, which then names
    // another file or none. Known once the listing is sorted.
    [[nodiscard]] bool decodedExactly(std::size_t i) const { return m_slots[i].exact; }
    // Decodes every name and puts the entries in the order a folder listing is shown (see
    // ListingKey).
    void sortAsShown();

    [[nodiscard]] Iterator begin() const { return Iterator(*this, 0); }
    [[nodiscard]] Iterator end() const { return Iterator(*this, size()); }

private:
    struct Slot
    {
        quint32 offset = 0; // of the name's first byte in m_bytes
        quint32 size = 0;
        quint32 textOffset = 0; // of the decoded name's first unit in m_texts
        quint32 textSize = 0;
        EntryType type = EntryType::Unknown;
        bool exact = true; // see decodedExactly
    };
    void decode();

    std::vector<char> m_bytes;
    std::vector<Slot> m_slots;
    QString m_texts;
};

class FileSystem;
[[nodiscard]] int RenameWithoutReplacing(FileSystem &fs, const QByteArray &from, const QByteArray &to);

// Every disk access of the program's logic goes through this layer. Each call answers 0 or an
// errno value. The base class calls POSIX; a test puts a subclass in front that fails chosen calls.
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    virtual int lstat(const QByteArray &path, struct stat &st);
    virtual int stat(const QByteArray &path, struct stat &st);
    // Opens the path without asking for any access (O_PATH) and closes it again.
    virtual int openPath(const QByteArray &path);
    // The names of a folder, "." and ".." left out, in the order the file system gives them.
    virtual int listFolder(const QByteArray &path, FolderListing &entries);
    // renameat2(RENAME_NOREPLACE): EEXIST when the target exists, EINVAL where the file system
    // does not know the flag.
    virtual int renameNoReplace(const QByteArray &from, const QByteArray &to);
    virtual int link(const QByteArray &from, const QByteArray &to);
    virtual int unlink(const QByteArray &path);
    // Reads a file from start to end, handing each chunk to sink (which may stop the read by
    // returning false). Answers the errno of a failed open or read.
    virtual int readFile(const QByteArray &path, const std::function<bool(const char *, std::size_t)> &sink);
    // Reads a whole regular file of this user's into data without following a symbolic link or
    // waiting on a fifo or device: ELOOP for a link, ENODEV for anything but a regular file, EPERM
    // for a file of another user, EFBIG for one larger than maxSize.
    virtual int readOwnFile(const QByteArray &path, qint64 maxSize, QByteArray &data);
    // True when the folder lies on a kernel pseudo file system (proc, sysfs, devtmpfs, ...).
    virtual bool onPseudoFileSystem(const QByteArray &path);
    // access(2): 0 when this user may use the path in the given way (R_OK, W_OK, X_OK).
    virtual int access(const QByteArray &path, int mode);
    virtual int makeFolder(const QByteArray &path);
    // A folder only this user may enter, read or write (mode 0700).
    virtual int makePrivateFolder(const QByteArray &path);
    virtual int removeFolder(const QByteArray &path);
    // Copies a file's contents to a new file; never replaces an existing one (EEXIST). A copy
    // that fails half-way is removed again.
    virtual int copyFile(const QByteArray &from, const QByteArray &to);
    // True when the calls may come from several threads at once (the folder walk then reads
    // folders ahead of itself). A layer whose calls must come in the walk's own order says no.
    virtual bool allowsConcurrentCalls() const;

    // The program's own files (the renaming journal), written as they are read back after a crash.
    // Creates a new file for writing, readable and writable by this user only; never opens an
    // existing one (EEXIST). fd receives the descriptor, which closeFile releases.
    virtual int createFile(const QByteArray &path, int &fd);
    // Writes all of data at the file's position, going on after short writes.
    virtual int writeFile(int fd, const char *data, std::size_t size);
    // fdatasync(2): when it answers 0, what was written is on the disk, power cut or not.
    virtual int syncData(int fd);
    // fsync(2) of a folder: the names it holds now survive a power cut (a new file's included).
    virtual int syncFolder(const QByteArray &path);
    // syncfs(2) of the file system that holds the folder: all that was written or renamed on it
    // survives a power cut.
    virtual int syncFileSystem(const QByteArray &folder);
    virtual void closeFile(int fd);

protected:
    // Plain rename(2), which replaces an existing target: reachable only through
    // RenameWithoutReplacing, which checks the target first, and through subclasses that stand in
    // for the disk.
    virtual int rename(const QByteArray &from, const QByteArray &to);
    friend int RenameWithoutReplacing(FileSystem &fs, const QByteArray &from, const QByteArray &to);
};

// The layer that talks to the real disk.
FileSystem &SystemFileSystem();

// Renames from -> to and never replaces an existing file: 0 on success, EEXIST when the target
// is taken (also when another program takes it meanwhile), else the errno of the failure.
// Where the file system refuses RENAME_NOREPLACE it links the new name and unlinks the old one;
// where it has no hard links either, it checks the target with lstat just before a plain rename,
// the only case with a (tiny) window in which a racing file could be replaced.
[[nodiscard]] int RenameWithoutReplacing(FileSystem &fs, const QByteArray &from, const QByteArray &to);

// The attribute values the program reads (the values of a Windows file's attribute set).
enum Attribute : int {
    ReadOnlyAttribute = 1,
    HiddenAttribute = 2,
    SystemAttribute = 4,
    DirectoryAttribute = 16,
    ArchiveAttribute = 32,
    ReparsePointAttribute = 1024,
};

// The attribute set from what stat (links followed) said of a path: read-only when the mode has no
// write bit at all, hidden when the name begins with "." (dotName), system and hidden (and never
// read-only) for a folder on a pseudo file system, directory, archive for every regular file,
// reparse point for a symbolic link (link, from lstat).
[[nodiscard]] int AttributesFromStat(const struct stat &st, bool dotName, bool link, bool pseudoFolder);

// The attribute set of a path (see AttributesFromStat). Empty when stat fails.
[[nodiscard]] std::optional<int> AttributesOf(FileSystem &fs, const QByteArray &path);

// The folder's names sorted as a folder listing is shown (see ListingKey), with their kinds and
// their decoded texts. Answers 0 or the errno of the listing (the names read before it stay).
int ListFolderSorted(FileSystem &fs, const QByteArray &path, FolderListing &entries);

} // namespace quillory
