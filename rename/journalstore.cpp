// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalstore.h"

#include "errorreport.h"
#include "filesystem.h"
#include "namecodec.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <utility>

#include <unistd.h>

namespace quillory {

namespace {

constexpr char kPrefix[] = "renaming-";
constexpr char kSuffix[] = ".journal";

QByteArray joined(const QByteArray &folder, const char *name)
{
    // Adds a "/" only when the folder lacks one: "/home/a/" and "/home/a" joined with "x" both
    // give "/home/a/x".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The largest number a journal takes: its ten digits. A name with a larger one is no journal's, so
// that no file can stay the newest for ever.
constexpr quint64 kLargestNumber = 9999999999;

// The number of a journal's file name; 0 for any other name.
quint64 journalNumber(const QByteArray &name)
{
    // sizeof counts the closing NUL, hence the minus one: the prefix is 9 bytes and the suffix 8.
    const qsizetype prefix = qsizetype(sizeof kPrefix - 1), suffix = qsizetype(sizeof kSuffix - 1);
    // At least one byte must lie between prefix and suffix, so "renaming-.journal" answers 0.
    if (name.size() <= prefix + suffix || !name.startsWith(kPrefix) || !name.endsWith(kSuffix))
        return 0;
    bool ok = false;
    // The middle must parse whole as an unsigned number; a name numbered 0 is then no journal
    // either, as 0 is the answer for any other name.
    const quint64 number = name.mid(prefix, name.size() - prefix - suffix).toULongLong(&ok);
    return ok && number <= kLargestNumber ? number : 0;
}

QByteArray journalName(quint64 number)
{
    // Zero-padded to ten digits, so that 42 gives "renaming-0000000042.journal" and the names sort
    // as their numbers do.
    return kPrefix + QByteArray::number(number).rightJustified(10, '0') + kSuffix;
}

// The journals of a folder by number, oldest first.
std::vector<std::pair<quint64, QByteArray>> journalsIn(FileSystem &fs, const QByteArray &folder)
{
    FolderListing entries;
    fs.listFolder(folder, entries);
    std::vector<std::pair<quint64, QByteArray>> journals;
    for (const FolderListing::Entry e : entries)
        if (const quint64 number = journalNumber(e.name.toByteArray()))
            journals.emplace_back(number, e.name.toByteArray());
    // Pairs sort by number first, so the last entry is the newest journal, which LatestJournal and
    // CreateJournalFile rely on.
    std::sort(journals.begin(), journals.end());
    return journals;
}

// Makes the folder and the missing folders on its way, each made one flushed into its parent.
int makeFolders(FileSystem &fs, const QByteArray &folder)
{
    struct stat st;
    // An existing path ends the climb: a folder answers 0 and anything else ENOTDIR, with nothing
    // made.
    if (fs.stat(folder, st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    qsizetype end = folder.size();
    // Trailing slashes are skipped so that "/a/b/" finds the slash before "b", not its own last
    // one.
    while (end > 1 && folder[end - 1] == '/')
        --end;
    const qsizetype slash = folder.lastIndexOf('/', end - 1);
    // A slash at 0 means the parent is the root, and -1 a bare relative name; neither parent is
    // made or flushed.
    if (slash > 0) {
        if (const int rc = makeFolders(fs, folder.left(slash)))
            return rc;
    }
    const int rc = fs.makePrivateFolder(folder);
    // EEXIST counts as success: another process may make the same folder between the stat above
    // and here.
    if (rc != 0 && rc != EEXIST)
        return rc;
    // The parent is flushed so that the new folder's entry in it is on disk before the journal is
    // written inside.
    return slash > 0 ? fs.syncFolder(folder.left(slash)) : 0;
}

} // namespace

QByteArray JournalFolder()
{
    QByteArray state = qgetenv("XDG_STATE_HOME");
    // An XDG_STATE_HOME that is empty or relative is passed over as if unset.
    if (!state.startsWith('/')) {
        const QByteArray home = qgetenv("HOME");
        if (home.isEmpty())
            return QByteArray();
        state = joined(home, ".local/state");
    }
    return joined(state, "quillory");
}

QString StateFolderProblem(FileSystem &fs, const QByteArray &folder)
{
    struct stat st;
    // Only a folder that exists is judged; an empty or missing one reports no problem here.
    if (folder.isEmpty() || fs.stat(folder, st) != 0)
        return QString();
    const QString name = DecodeName(folder);
    if (!S_ISDIR(st.st_mode))
        return QCoreApplication::translate("Journal", "The state folder %1 is not a folder.").arg(name);
    // Compared with the effective user id, the one whose rights the renaming uses.
    if (st.st_uid != ::geteuid())
        return QCoreApplication::translate(
                   "Journal",
                   "The state folder %1 belongs to another user: no renaming keeps its journal there and "
                   "no undo is taken from it.")
            .arg(name);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QCoreApplication::translate(
                   "Journal",
                   "Other users can write to the state folder %1: no renaming keeps its journal there and "
                   "no undo is taken from it until only you can (chmod 700 on it).")
            .arg(name);
    return QString();
}

Journal ReadJournal(FileSystem &fs, const QByteArray &path)
{
    QByteArray data;
    // Reading stops at kLargestJournal bytes; the errnos readOwnFile answers for a link, an odd
    // file, a foreign owner or a file too large become readable reasons, any other one its system
    // description.
    switch (const int rc = fs.readOwnFile(path, kLargestJournal, data)) {
    case 0: break;
    case ELOOP: throw Failure(QCoreApplication::translate("Journal", "it is a symbolic link"));
    case ENODEV: throw Failure(QCoreApplication::translate("Journal", "it is not a regular file"));
    case EPERM: throw Failure(QCoreApplication::translate("Journal", "it belongs to another user"));
    case EFBIG: throw Failure(QCoreApplication::translate("Journal", "it is larger than any journal"));
    default: throw Failure(DescribeError(rc));
    }
    return ParseJournal(data);
}

std::vector<QByteArray> JournalsNewestFirst(FileSystem &fs, const QByteArray &folder)
{
    const auto journals = journalsIn(fs, folder);
    std::vector<QByteArray> paths;
    paths.reserve(journals.size());
    // Walking the oldest-first list backwards gives newest first.
    for (auto it = journals.crbegin(); it != journals.crend(); ++it)
        paths.push_back(joined(folder, it->second.constData()));
    return paths;
}

QByteArray LatestJournal(FileSystem &fs, const QByteArray &folder)
{
    const auto journals = journalsIn(fs, folder);
    return journals.empty() ? QByteArray() : joined(folder, journals.back().second.constData());
}

int CreateJournalFile(FileSystem &fs, const QByteArray &folder, QByteArray &path, int &fd, QByteArray &failedAt,
                      QString &problem)
{
    // An empty folder is what JournalFolder answers when HOME is unset, so "$HOME" is reported as
    // where it failed.
    if (folder.isEmpty()) {
        failedAt = QByteArrayLiteral("$HOME");
        return ENOENT;
    }
    if (const int rc = makeFolders(fs, folder)) {
        failedAt = folder;
        return rc;
    }
    // Judged after the folders are made, so that a folder made just now is checked too.
    problem = StateFolderProblem(fs, folder);
    if (!problem.isEmpty()) {
        failedAt = folder;
        return EPERM;
    }
    const auto journals = journalsIn(fs, folder);
    // One past the highest number present, or 1 in a folder without journals.
    quint64 number = journals.empty() ? 1 : journals.back().first + 1;
    // Another renaming may take the same number at the same moment: the next one is tried then.
    for (int attempt = 0;; ++attempt, ++number) {
        path = joined(folder, journalName(number).constData());
        const int rc = fs.createFile(path, fd);
        if (rc == 0)
            return 0;
        // Only EEXIST moves on to the next number, up to 101 tries in all (attempts 0 to 100); any
        // other error ends at once.
        if (rc != EEXIST || attempt == 100) {
            failedAt = path;
            return rc;
        }
    }
}

QByteArray JournalPath(const QByteArray &folder, quint64 number)
{
    return joined(folder, journalName(number).constData());
}

quint64 JournalNumber(const QByteArray &path)
{
    // Only the last path component is judged; with no "/", lastIndexOf answers -1 and the whole
    // path is taken.
    return journalNumber(path.mid(path.lastIndexOf('/') + 1));
}

void RemoveOldJournals(FileSystem &fs, const QByteArray &folder, const QByteArray &newest)
{
    const qsizetype slash = newest.lastIndexOf('/');
    const quint64 number = journalNumber(newest.mid(slash + 1));
    // A newest path that names no journal removes nothing.
    if (number == 0)
        return;
    for (const auto &[old, name] : journalsIn(fs, folder))
        if (old + kJournalsKept <= number)
            fs.unlink(joined(folder, name.constData()));
}

} // namespace quillory
