// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filesystem.h"
#include "folderreadahead.h"
#include "preview.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>

#include <cerrno>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace quillory {

// The renaming's file system for a prediction: reads the real one and keeps every rename in
// memory. It answers the calls that Start Renaming and the wildcard renamer make (lstat, stat,
// listFolder, renameNoReplace) as the kernel would answer them after the renames so far, with the
// kernel's order of checks: path too long, folder not reachable, other mount, read-only file
// system, source missing, name too long, target taken, no permission to change the folder. An
// lstat answers whether the name exists and its type; the other fields are zero. Every call that
// would change the disk fails with EROFS.
class PlannedDisk final : public FileSystem
{
public:
    PlannedDisk(FileSystem &disk, const PlanRows &rows);

    // The renaming is at this row now.
    void atRow(qsizetype row) { m_row = row; }

    int lstat(const QByteArray &path, struct stat &st) override;

    int stat(const QByteArray &path, struct stat &st) override;

    int listFolder(const QByteArray &path, FolderListing &entries) override;

    int renameNoReplace(const QByteArray &from, const QByteArray &to) override;

    int link(const QByteArray &, const QByteArray &) override { return EROFS; }
    int unlink(const QByteArray &) override { return EROFS; }
    int makeFolder(const QByteArray &) override { return EROFS; }
    int makePrivateFolder(const QByteArray &) override { return EROFS; }
    int removeFolder(const QByteArray &) override { return EROFS; }
    int copyFile(const QByteArray &, const QByteArray &) override { return EROFS; }

protected:
    int rename(const QByteArray &, const QByteArray &) override { return EROFS; }

private:
    // What the prediction knows of one name of a folder.
    struct Name
    {
        int error = ENOENT; // 0 when a file has the name; else why looking it up fails
        mode_t mode = 0;    // the file's type bits; 0 when the listing did not say
        uid_t owner = 0;    // its owner, when it was asked for
    };

    // One folder as the renaming will find it.
    struct Folder
    {
        int walkError = 0;            // the error of every path inside: the folder cannot be reached or searched
        bool searchChecked = false;   // whether walkError says if the folder may be searched
        bool readOnly = false;        // on a read-only file system, which refuses before any name is looked at
        int writeError = 0;           // why no name can be added or removed here (EACCES, EPERM); 0 when they can
        bool stickyForOthers = false; // sticky and someone else's: only our own files may be renamed here
        dev_t device = 0;
        qint64 size = 0;
        qsizetype rows = 0; // the plan's rows in the folder, to choose between one listing and an lstat a name
        bool listed = false;
        int listingError = 0;
        QByteArray diskPath; // reaches the folder on disk: empty (the working folder) or ending in "/"
        QHash<QByteArray, Name> names;
        QHash<QByteArray, QByteArray> origins; // a link (or a name of unknown type) renamed here: where it lies on disk
    };

    struct RenamedFolder
    {
        QByteArray from; // both end in "/"
        QByteArray to;
    };

    Folder &folderFor(QByteArrayView text);

    Folder *resolve(const QByteArray &text);

    // How many rows from the current one on lie in its folder, up to the limit. A folder is first
    // asked for by its first row, and rows come folder by folder; the rows counted are the next
    // to be renamed, so reading them now costs little.
    qsizetype rowsAhead(qint64 limit) const;

    // Whether the folder may be searched (X_OK) is asked only where no lstat inside it will tell:
    // before it is listed, and when the answer decides between two errors.
    int searchError(Folder &folder);

    // The error of every path inside the folder, as far as it is known: a listed folder's names
    // are not asked one by one, so its search permission is asked instead.
    int walkErrorOf(Folder &folder) { return folder.listed ? searchError(folder) : folder.walkError; }

    // A folder (or a link, which may lead to one) was renamed: paths through its old name lead
    // nowhere now, and those through the new one lead to what still lies under the old name on
    // disk. The folders that such paths named are looked up again.
    void renamedFolder(const QByteArray &from, const QByteArray &to);

    // The text that reaches the same folder on disk: each rename of a folder it leads through is
    // undone, the latest first; error is ENOENT when it leads through a folder renamed away.
    QByteArray onDisk(const QByteArray &text, int &error) const;

    // The name's entry in the folder, read from the disk at the first question: from the folder's
    // listing where that is worth it, else by one lstat. The reference holds until the next entry
    // is added to the folder.
    Name &nameIn(Folder &folder, QByteArrayView name);

    static bool worthAListing(const Folder &folder);

    int list(Folder &folder);

    FileSystem &m_disk;
    FolderReadAhead m_folderReads;
    const PlanRows &m_rows;
    qsizetype m_row = 0;
    uid_t m_euid;
    std::map<std::pair<dev_t, ino_t>, Folder> m_folders;
    std::vector<std::unique_ptr<Folder>> m_unreachable;
    QHash<QByteArray, Folder *> m_byText;
    QByteArray m_lastText;
    Folder *m_last = nullptr;
    std::vector<RenamedFolder> m_renamedFolders;
    QHash<QByteArray, QList<qsizetype>> m_renamedFrom; // each renamed folder's old path: its renames, in order
    QHash<QByteArray, QList<qsizetype>> m_renamedTo;
};

} // namespace quillory
