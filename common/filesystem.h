// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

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

// One name of a folder listing, as bytes, with what the listing says of its kind.
struct FolderEntry
{
    QByteArray name;
    EntryType type = EntryType::Unknown;
    QString text; // the decoded name, where the listing was sorted (else empty)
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
    virtual int listFolder(const QByteArray &path, std::vector<FolderEntry> &entries);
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
    // Opens such a file for reading piece by piece (readFileAt), with the same checks and answers
    // as readOwnFile; fd receives the descriptor, which closeFile releases.
    virtual int openOwnFile(const QByteArray &path, qint64 maxSize, int &fd);
    // Reads up to size bytes of an open file from offset, going on after short reads; got says how
    // many were read, fewer than size only at the end of the file.
    virtual int readFileAt(int fd, qint64 offset, char *data, std::size_t size, std::size_t &got);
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
int ListFolderSorted(FileSystem &fs, const QByteArray &path, std::vector<FolderEntry> &entries);

} // namespace quillory
