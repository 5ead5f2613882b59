// SPDX-License-Identifier: GPL-3.0-or-later
#include "planneddisk.h"

#include "paths.h"

#include <algorithm>
#include <climits>

#include <unistd.h>

namespace quillory {

namespace {

// The kernel refuses a path of PATH_MAX bytes or more (its NUL counted) and a name longer than
// NAME_MAX bytes.
constexpr qsizetype kPathMax = PATH_MAX;
constexpr qsizetype kNameMax = NAME_MAX;

mode_t modeOf(EntryType type)
{
    switch (type) {
    case EntryType::File: return S_IFREG;
    case EntryType::Folder: return S_IFDIR;
    case EntryType::Link: return S_IFLNK;
    case EntryType::Other: return S_IFIFO;
    case EntryType::Unknown: break;
    }
    return 0;
}

EntryType typeOf(mode_t mode)
{
    switch (mode & S_IFMT) {
    case 0: return EntryType::Unknown;
    case S_IFREG: return EntryType::File;
    case S_IFDIR: return EntryType::Folder;
    case S_IFLNK: return EntryType::Link;
    default: return EntryType::Other;
    }
}

// The folder part of a path (up to and including its last "/", empty for a bare name) and the name.
std::pair<QByteArrayView, QByteArrayView> split(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return {QByteArrayView(path.constData(), slash + 1),
            QByteArrayView(path.constData() + slash + 1, path.size() - slash - 1)};
}

// A key for a lookup that borrows the bytes instead of copying them.
QByteArray borrowed(QByteArrayView bytes)
{
    return QByteArray::fromRawData(bytes.data(), bytes.size());
}

} // namespace

PlannedDisk::PlannedDisk(FileSystem &disk, const PlanRows &rows)
    : m_disk(disk),
      m_folderReads(disk, rows, m_row),
      m_rows(rows),
      m_euid(::geteuid())
{}

int PlannedDisk::lstat(const QByteArray &path, struct stat &st)
{
    st = {};
    if (path.size() >= kPathMax)
        return ENAMETOOLONG;
    if (path.isEmpty())
        return ENOENT;
    const auto [text, name] = split(path);
    if (name.isEmpty()) {
        // A path that ends in "/" names the folder itself.
        const Folder &folder = folderFor(text);
        st.st_mode = S_IFDIR;
        return folder.walkError;
    }
    Folder &folder = folderFor(text);
    if (walkErrorOf(folder) != 0)
        return folder.walkError;
    if (name.size() > kNameMax)
        return ENAMETOOLONG;
    const Name &found = nameIn(folder, name);
    st.st_mode = found.mode;
    st.st_uid = found.owner;
    return found.error;
}

int PlannedDisk::stat(const QByteArray &path, struct stat &st)
{
    const int rc = lstat(path, st);
    if (rc != 0 || (st.st_mode != 0 && !S_ISLNK(st.st_mode)))
        return rc;
    // A link is followed on disk, from where it lies.
    const auto [text, name] = split(path);
    const Folder &folder = folderFor(text);
    return m_disk.stat(folder.origins.value(borrowed(name), folder.diskPath + name.toByteArray()), st);
}

int PlannedDisk::listFolder(const QByteArray &path, FolderListing &entries)
{
    entries.clear();
    QByteArray text = path;
    if (!text.isEmpty() && !text.endsWith('/'))
        text += '/';
    Folder &folder = folderFor(text);
    if (folder.walkError != 0)
        return folder.walkError;
    if (!folder.listed && list(folder) != 0)
        return folder.listingError;
    for (auto it = folder.names.cbegin(); it != folder.names.cend(); ++it)
        if (it->error == 0 && it.key() != "." && it.key() != "..")
            entries.append(it.key(), typeOf(it->mode));
    return 0;
}

int PlannedDisk::renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (from.size() >= kPathMax || to.size() >= kPathMax)
        return ENAMETOOLONG;
    const auto [fromText, fromName] = split(from);
    const auto [toText, toName] = split(to);
    // A path that ends in "/" is never a row's: its file would be the folder itself.
    if (fromName.isEmpty() || toName.isEmpty())
        return EBUSY;
    Folder &source = folderFor(fromText);
    if (walkErrorOf(source) != 0)
        return source.walkError;
    Folder &target = folderFor(toText);
    if (walkErrorOf(target) != 0)
        return target.walkError;
    if (source.device != target.device)
        return EXDEV;
    // The walk to the folder comes first: only a search permission asked for tells it here.
    if (source.readOnly)
        return searchError(source) != 0 ? source.walkError : EROFS;
    if (fromName.size() > kNameMax)
        return ENAMETOOLONG;
    const Name moving = nameIn(source, fromName);
    if (moving.error != 0)
        return moving.error;
    if (toName.size() > kNameMax)
        return ENAMETOOLONG;
    Name &taken = nameIn(target, toName);
    if (taken.error != ENOENT)
        return taken.error == 0 ? EEXIST : taken.error;
    if (source.writeError != 0)
        return source.writeError;
    if (source.stickyForOthers && moving.owner != m_euid)
        return EPERM;
    if (target.writeError != 0)
        return target.writeError;

    // The target's entry stays where it is while the source's is only looked up again.
    taken = moving;
    source.names.find(borrowed(fromName))->error = ENOENT;
    if (taken.mode == 0 || S_ISLNK(taken.mode)) {
        // Where the file lies on disk: a link is followed from there.
        QByteArray origin = source.origins.take(borrowed(fromName));
        if (origin.isEmpty())
            origin = source.diskPath + fromName.toByteArray();
        if (taken.mode == 0) {
            // The listing did not say what it is; whether paths lead through it depends on that.
            struct stat st;
            if (m_disk.lstat(origin, st) == 0)
                taken.mode = st.st_mode & S_IFMT;
        }
        if (S_ISLNK(taken.mode) || taken.mode == 0)
            target.origins.insert(toName.toByteArray(), origin);
    }
    if (S_ISLNK(taken.mode) || S_ISDIR(taken.mode) || taken.mode == 0)
        renamedFolder(fromText.toByteArray() + fromName.toByteArray() + '/',
                      toText.toByteArray() + toName.toByteArray() + '/');
    return 0;
}

PlannedDisk::Folder &PlannedDisk::folderFor(QByteArrayView text)
{
    // Rows come folder by folder: the last folder is asked again far more often than any other.
    if (m_last && text == QByteArrayView(m_lastText))
        return *m_last;
    const auto it = m_byText.constFind(borrowed(text));
    if (it != m_byText.cend()) {
        m_lastText = it.key();
        m_last = it.value();
    } else {
        m_lastText = text.toByteArray();
        m_last = resolve(m_lastText);
    }
    return *m_last;
}

PlannedDisk::Folder *PlannedDisk::resolve(const QByteArray &text)
{
    int error = 0;
    const QByteArray disk = onDisk(text, error);
    Folder *folder = nullptr;
    if (error == 0) {
        const QByteArray statPath = disk.isEmpty() ? QByteArrayLiteral(".") : disk;
        struct stat st;
        error = m_folderReads.stat(statPath, st);
        if (error == 0 && !S_ISDIR(st.st_mode))
            error = ENOTDIR;
        if (error == 0) {
            // One state per folder, however many texts name it.
            const auto [it, fresh] = m_folders.try_emplace({st.st_dev, st.st_ino});
            folder = &it->second;
            if (fresh) {
                folder->device = st.st_dev;
                folder->size = st.st_size;
                folder->diskPath = disk.isEmpty() || disk.endsWith('/') ? disk : disk + '/';
                const int write = m_folderReads.access(statPath, W_OK);
                folder->readOnly = write == EROFS;
                folder->writeError = write == EROFS ? 0 : write;
                folder->stickyForOthers = StickyForOthers(st, m_euid);
                // Enough rows to say whether a listing is worth it, and no more.
                folder->rows = rowsAhead(RowsToDecide(folder->size));
            }
        }
    }
    if (!folder) {
        m_unreachable.push_back(std::make_unique<Folder>());
        folder = m_unreachable.back().get();
        folder->walkError = error;
    }
    m_byText.insert(text, folder);
    return folder;
}

qsizetype PlannedDisk::rowsAhead(qint64 limit) const
{
    if (m_row >= m_rows.size())
        return 0;
    // Rows with the same folder text have the same folder number.
    const quint32 folder = m_rows.beforeFolderNumber(m_row);
    qsizetype n = 0;
    for (qsizetype i = m_row; i < m_rows.size() && n < limit; ++i, ++n) {
        if (m_rows.beforeFolderNumber(i) != folder)
            break;
    }
    return n;
}

int PlannedDisk::searchError(Folder &folder)
{
    if (!folder.searchChecked) {
        folder.searchChecked = true;
        if (folder.walkError == 0)
            folder.walkError =
                m_folderReads.access(folder.diskPath.isEmpty() ? QByteArrayLiteral(".") : folder.diskPath, X_OK);
    }
    return folder.walkError;
}

void PlannedDisk::renamedFolder(const QByteArray &from, const QByteArray &to)
{
    const qsizetype index = qsizetype(m_renamedFolders.size());
    m_renamedFolders.push_back({from, to});
    m_renamedFrom[from].append(index);
    m_renamedTo[to].append(index);
    for (auto it = m_byText.begin(); it != m_byText.end();) {
        if (it.key().startsWith(from) || it.key().startsWith(to))
            it = m_byText.erase(it);
        else
            ++it;
    }
    m_last = nullptr;
}

QByteArray PlannedDisk::onDisk(const QByteArray &text, int &error) const
{
    QByteArray path = text;
    qsizetype before = qsizetype(m_renamedFolders.size());
    while (before > 0) {
        // The latest rename, before the one undone last, of a folder that leads the path.
        qsizetype latest = -1;
        bool intoIt = false;
        for (qsizetype slash = path.indexOf('/'); slash >= 0; slash = path.indexOf('/', slash + 1)) {
            const QByteArray lead = QByteArray::fromRawData(path.constData(), slash + 1);
            for (const bool into : {true, false}) {
                const auto found = (into ? m_renamedTo : m_renamedFrom).constFind(lead);
                if (found == (into ? m_renamedTo : m_renamedFrom).cend())
                    continue;
                const auto at = std::lower_bound(found->cbegin(), found->cend(), before);
                if (at != found->cbegin() && *(at - 1) > latest) {
                    latest = *(at - 1);
                    intoIt = into;
                }
            }
        }
        if (latest < 0)
            break;
        const RenamedFolder &renamed = m_renamedFolders[std::size_t(latest)];
        if (!intoIt) {
            error = ENOENT;
            return QByteArray();
        }
        path = renamed.from + path.mid(renamed.to.size());
        before = latest;
    }
    return path;
}

PlannedDisk::Name &PlannedDisk::nameIn(Folder &folder, QByteArrayView name)
{
    auto it = folder.names.find(borrowed(name));
    if (it != folder.names.end())
        return *it;
    // A listing stands for lstat only where lstat could search the folder.
    if (!folder.listed && folder.listingError == 0 && worthAListing(folder) && searchError(folder) == 0
        && list(folder) == 0) {
        it = folder.names.find(borrowed(name));
        if (it != folder.names.end())
            return *it;
    }
    Name entry;
    // A listing holds neither "." nor "..".
    if (!folder.listed || name == "." || name == "..") {
        struct stat st;
        entry.error = m_disk.lstat(folder.diskPath + name.toByteArray(), st);
        if (entry.error == 0) {
            entry.mode = st.st_mode & S_IFMT;
            entry.owner = st.st_uid;
        }
    }
    return *folder.names.insert(name.toByteArray(), entry);
}

bool PlannedDisk::worthAListing(const Folder &folder)
{
    return WorthAListing(folder.rows, folder.size, folder.stickyForOthers);
}

int PlannedDisk::list(Folder &folder)
{
    FolderListing entries;
    folder.listingError =
        m_folderReads.listFolder(folder.diskPath.isEmpty() ? QByteArrayLiteral(".") : folder.diskPath, entries);
    if (folder.listingError != 0)
        return folder.listingError;
    folder.listed = true;
    const bool fresh = folder.names.isEmpty();
    // Room for the names the rows will bring too.
    folder.names.reserve(folder.names.size() + qsizetype(entries.size()) + folder.rows);
    for (const FolderListing::Entry e : entries) {
        // A name asked before keeps its entry: the renames so far may have changed it.
        if (!fresh && folder.names.contains(borrowed(e.name)))
            continue;
        Name entry;
        entry.error = 0;
        entry.mode = modeOf(e.type);
        folder.names.insert(e.name.toByteArray(), entry);
    }
    return 0;
}

} // namespace quillory
