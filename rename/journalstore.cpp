// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalstore.h"

#include "errorreport.h"
#include "filesystem.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace quillory {

namespace {

constexpr char kPrefix[] = "renaming-";
constexpr char kSuffix[] = ".journal";

QByteArray joined(const QByteArray &folder, const char *name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The number of a journal's file name; 0 for any other name.
quint64 journalNumber(const QByteArray &name)
{
    const qsizetype prefix = qsizetype(sizeof kPrefix - 1), suffix = qsizetype(sizeof kSuffix - 1);
    if (name.size() <= prefix + suffix || !name.startsWith(kPrefix) || !name.endsWith(kSuffix))
        return 0;
    bool ok = false;
    const quint64 number = name.mid(prefix, name.size() - prefix - suffix).toULongLong(&ok);
    return ok ? number : 0;
}

QByteArray journalName(quint64 number)
{
    return kPrefix + QByteArray::number(number).rightJustified(10, '0') + kSuffix;
}

// The journals of a folder by number, oldest first.
std::vector<std::pair<quint64, QByteArray>> journalsIn(FileSystem &fs, const QByteArray &folder)
{
    std::vector<FolderEntry> entries;
    fs.listFolder(folder, entries);
    std::vector<std::pair<quint64, QByteArray>> journals;
    for (const FolderEntry &e : entries)
        if (const quint64 number = journalNumber(e.name))
            journals.emplace_back(number, e.name);
    std::sort(journals.begin(), journals.end());
    return journals;
}

// Makes the folder and the missing folders on its way, each made one flushed into its parent.
int makeFolders(FileSystem &fs, const QByteArray &folder)
{
    struct stat st;
    if (fs.stat(folder, st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    qsizetype end = folder.size();
    while (end > 1 && folder[end - 1] == '/')
        --end;
    const qsizetype slash = folder.lastIndexOf('/', end - 1);
    if (slash > 0) {
        if (const int rc = makeFolders(fs, folder.left(slash)))
            return rc;
    }
    const int rc = fs.makeFolder(folder);
    if (rc != 0 && rc != EEXIST)
        return rc;
    return slash > 0 ? fs.syncFolder(folder.left(slash)) : 0;
}

} // namespace

QByteArray JournalFolder()
{
    QByteArray state = qgetenv("XDG_STATE_HOME");
    if (!state.startsWith('/')) {
        const QByteArray home = qgetenv("HOME");
        if (home.isEmpty())
            return QByteArray();
        state = joined(home, ".local/state");
    }
    return joined(state, "quillory");
}

Journal ReadJournal(FileSystem &fs, const QByteArray &path)
{
    QByteArray data;
    const int rc = fs.readFile(path, [&](const char *chunk, std::size_t size) {
        data.append(chunk, qsizetype(size));
        return true;
    });
    if (rc != 0)
        throw Failure(DescribeError(rc));
    return ParseJournal(data);
}

std::vector<QByteArray> JournalsNewestFirst(FileSystem &fs, const QByteArray &folder)
{
    const auto journals = journalsIn(fs, folder);
    std::vector<QByteArray> paths;
    paths.reserve(journals.size());
    for (auto it = journals.crbegin(); it != journals.crend(); ++it)
        paths.push_back(joined(folder, it->second.constData()));
    return paths;
}

QByteArray LatestJournal(FileSystem &fs, const QByteArray &folder)
{
    const auto journals = journalsIn(fs, folder);
    return journals.empty() ? QByteArray() : joined(folder, journals.back().second.constData());
}

int CreateJournalFile(FileSystem &fs, const QByteArray &folder, QByteArray &path, int &fd, QByteArray &failedAt)
{
    if (folder.isEmpty()) {
        failedAt = QByteArrayLiteral("$HOME");
        return ENOENT;
    }
    if (const int rc = makeFolders(fs, folder)) {
        failedAt = folder;
        return rc;
    }
    const auto journals = journalsIn(fs, folder);
    quint64 number = journals.empty() ? 1 : journals.back().first + 1;
    // Another renaming may take the same number at the same moment: the next one is tried then.
    for (int attempt = 0;; ++attempt, ++number) {
        path = joined(folder, journalName(number).constData());
        const int rc = fs.createFile(path, fd);
        if (rc == 0)
            return 0;
        if (rc != EEXIST || attempt == 100) {
            failedAt = path;
            return rc;
        }
    }
}

void RemoveOldJournals(FileSystem &fs, const QByteArray &folder, const QByteArray &newest)
{
    const qsizetype slash = newest.lastIndexOf('/');
    const quint64 number = journalNumber(newest.mid(slash + 1));
    for (const auto &[old, name] : journalsIn(fs, folder))
        if (old + kJournalsKept <= number)
            fs.unlink(joined(folder, name.constData()));
}

} // namespace quillory
