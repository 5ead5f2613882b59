// SPDX-License-Identifier: GPL-3.0-or-later
#include "predict.h"

#include "filesystem.h"
#include "host.h"
#include "namecodec.h"
#include "paths.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace quillory {

namespace {

// The kernel refuses a path of PATH_MAX bytes or more (its NUL counted) and a name longer than
// NAME_MAX bytes.
constexpr qsizetype kPathMax = PATH_MAX;
constexpr qsizetype kNameMax = NAME_MAX;

// A folder that holds at least this many of the plan's rows is listed once instead of asked name
// by name (a listing costs a small part of an lstat per name), unless its size says it holds far
// more names than the rows touch. Folder sizes are about 20 to 30 bytes a name on the usual file
// systems, and a folder takes at least one block of 4096: 160 bytes a row on top of that lists a
// folder while it holds up to some six names a row.
constexpr qsizetype kRowsWorthAListing = 4;
constexpr qint64 kSmallFolderBytes = 4096;
constexpr qint64 kFolderBytesPerRow = 160;

// Whether a folder is listed once rather than asked name by name (see above). Only an lstat tells
// a file's owner, which a sticky folder of someone else's asks for.
bool WorthAListing(qsizetype rows, qint64 folderSize, bool stickyForOthers)
{
    return rows >= kRowsWorthAListing && folderSize <= kSmallFolderBytes + kFolderBytesPerRow * rows
        && !stickyForOthers;
}

// How many rows the prediction counts ahead in a folder of this size to decide on a listing.
qint64 RowsToDecide(qint64 folderSize)
{
    return std::max<qint64>(kRowsWorthAListing, (folderSize - kSmallFolderBytes) / kFolderBytesPerRow + 1);
}

bool StickyForOthers(const struct stat &st, uid_t euid)
{
    return (st.st_mode & S_ISVTX) && euid != 0 && st.st_uid != euid;
}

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

// Asks the disk for what the prediction will want to know of the plan's folders, a few folders
// ahead and several at once: on a network share every call waits for a round trip, and the
// prediction asks four or five of them of each folder before it gets to the folder's rows. The
// calls are the prediction's own, with the same paths (the folder's stat, whether it may be
// written and searched, and its listing where the prediction will list it), made a moment earlier;
// each answer is handed out once, to the first matching call, and any other call goes to the disk.
// The threads start only where the file system allows concurrent calls, and only once a folder's
// call has been slow: on a local disk the answers come faster than threads could hand them over.
class FolderReadAhead
{
public:
    // row: the row the prediction is at, read when the threads start.
    FolderReadAhead(FileSystem &disk, const QList<PlanRow> &rows, const qsizetype &row)
        : m_disk(disk),
          m_rows(rows),
          m_row(row),
          m_euid(::geteuid()),
          m_mayStart(disk.allowsConcurrentCalls())
    {}

    ~FolderReadAhead()
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    FolderReadAhead(const FolderReadAhead &) = delete;
    FolderReadAhead &operator=(const FolderReadAhead &) = delete;

    int stat(const QByteArray &path, struct stat &st)
    {
        if (Slot *slot = answered(path, &Slot::statTaken)) {
            st = slot->st;
            return slot->statError;
        }
        return timed([&] { return m_disk.stat(path, st); });
    }

    int access(const QByteArray &path, int mode)
    {
        if (mode == W_OK) {
            if (Slot *slot = answered(path, &Slot::writeTaken))
                return slot->writeError;
        } else if (mode == X_OK) {
            if (Slot *slot = answered(path, &Slot::searchTaken))
                return slot->searchError;
        }
        return timed([&] { return m_disk.access(path, mode); });
    }

    int listFolder(const QByteArray &path, std::vector<FolderEntry> &entries)
    {
        if (Slot *slot = answered(path, &Slot::listingTaken)) {
            entries = std::move(slot->entries);
            return slot->listingError;
        }
        return m_disk.listFolder(path, entries);
    }

private:
    static constexpr int kThreads = 4;
    static constexpr std::size_t kFoldersAhead = 16; // bounds the listings held in memory
    // A folder's stat or access that takes this long went further than the memory of the
    // kernel: to a network share, or to a disk that must seek.
    static constexpr auto kSlowCall = std::chrono::microseconds(200);

    // Makes a small call of the prediction's own, and starts the threads when it was slow.
    template <typename Call> int timed(Call call)
    {
        if (!m_mayStart)
            return call();
        const auto begin = std::chrono::steady_clock::now();
        const int rc = call();
        if (std::chrono::steady_clock::now() - begin >= kSlowCall) {
            m_mayStart = false;
            start();
        }
        return rc;
    }

    // Lays out the folders of the rows still to come, in the order the renaming reaches them, with
    // the rows that follow in each (the prediction looks a folder up when its first row comes),
    // and starts the threads on them.
    void start()
    {
        QStringView lastFolder;
        bool haveLast = false;
        for (qsizetype i = m_row; i < m_rows.size(); ++i) {
            const QStringView before(m_rows.at(i).before);
            const QStringView folder = before.left(LastSeparatorIn(before) + 1);
            if (haveLast && folder == lastFolder) {
                ++m_slots.back().rows;
                continue;
            }
            haveLast = true;
            lastFolder = folder;
            EncodedName encoded = EncodeName(folder);
            const QByteArray path = encoded.bytes.isEmpty() ? QByteArrayLiteral(".") : encoded.bytes;
            m_slots.emplace_back();
            if (!encoded.ok() || m_index.contains(path)) {
                m_slots.back().state = State::Taken; // a folder the prediction asks for itself
                continue;
            }
            m_index.insert(path, m_slots.size() - 1);
            m_slots.back().path = path;
        }
        // With one folder there is nothing to overlap.
        if (m_index.size() < 2)
            return;
        m_started = true;
        for (int i = 0; i < kThreads; ++i)
            m_threads.emplace_back([this] { work(); });
    }

    enum class State : unsigned char { Waiting, Reading, Read, Taken };

    struct Slot
    {
        QByteArray path;
        qsizetype rows = 1;
        State state = State::Waiting;
        // What was read; each answer is handed out once, and only where it was read.
        int statError = 0;
        struct stat st
        {};
        int writeError = 0;
        int searchError = 0;
        int listingError = 0;
        std::vector<FolderEntry> entries;
        bool statTaken = true; // true until there is an answer to hand out
        bool writeTaken = true;
        bool searchTaken = true;
        bool listingTaken = true;
    };

    // The slot that holds the answer to this call, once it is read; null when the call is to go
    // to the disk (no slot, the slot not read ahead, or its answer handed out already). A folder
    // the threads have not started on yet is taken away from them.
    Slot *answered(const QByteArray &path, bool Slot::*taken)
    {
        if (!m_started)
            return nullptr;
        const auto it = m_index.constFind(path);
        if (it == m_index.cend())
            return nullptr;
        const std::size_t index = it.value();
        Slot &slot = m_slots[index];
        std::unique_lock<std::mutex> lock(m_lock);
        if (index + 1 > m_reached) {
            m_reached = index + 1;
            m_wake.notify_all();
        }
        if (slot.state == State::Waiting)
            slot.state = State::Taken;
        m_done.wait(lock, [&] { return slot.state != State::Reading; });
        if (slot.state != State::Read || slot.*taken)
            return nullptr;
        slot.*taken = true;
        return &slot;
    }

    void work()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (true) {
            m_wake.wait(lock,
                        [&] { return m_stop || (m_next < m_slots.size() && m_next < m_reached + kFoldersAhead); });
            if (m_stop)
                return;
            Slot &slot = m_slots[m_next++];
            if (slot.state != State::Waiting)
                continue;
            slot.state = State::Reading;
            lock.unlock();
            read(slot);
            lock.lock();
            slot.state = State::Read;
            m_done.notify_all();
        }
    }

    // The calls the prediction makes when it first looks the folder up (see PlannedDisk::resolve,
    // searchError and list), in its order.
    void read(Slot &slot)
    {
        slot.statError = m_disk.stat(slot.path, slot.st);
        slot.statTaken = false;
        if (slot.statError != 0 || !S_ISDIR(slot.st.st_mode))
            return;
        slot.writeError = m_disk.access(slot.path, W_OK);
        slot.writeTaken = false;
        slot.searchError = m_disk.access(slot.path, X_OK);
        slot.searchTaken = false;
        const qsizetype rows = std::min<qint64>(slot.rows, RowsToDecide(slot.st.st_size));
        if (slot.searchError != 0 || !WorthAListing(rows, slot.st.st_size, StickyForOthers(slot.st, m_euid)))
            return;
        slot.listingError = m_disk.listFolder(slot.path, slot.entries);
        slot.listingTaken = false;
    }

    FileSystem &m_disk;
    const QList<PlanRow> &m_rows;
    const qsizetype &m_row;
    const uid_t m_euid;
    bool m_mayStart;        // the threads have not started and may yet
    bool m_started = false; // the slots are laid out and the threads run
    // Laid out before the threads start, and not changed after.
    std::vector<Slot> m_slots;              // one per run of rows in one folder, in row order
    QHash<QByteArray, std::size_t> m_index; // each folder's path: its slot (its first run's)
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_wake; // for the threads: a slot is within reach, or stop
    std::condition_variable m_done; // for the prediction: a slot has been read
    std::size_t m_next = 0;         // the next slot the threads look at
    std::size_t m_reached = 0;      // one past the furthest slot the prediction has asked for
    bool m_stop = false;
};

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
    PlannedDisk(FileSystem &disk, const QList<PlanRow> &rows)
        : m_disk(disk),
          m_folderReads(disk, rows, m_row),
          m_rows(rows),
          m_euid(::geteuid())
    {}

    // The renaming is at this row now.
    void atRow(qsizetype row) { m_row = row; }

    int lstat(const QByteArray &path, struct stat &st) override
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

    int stat(const QByteArray &path, struct stat &st) override
    {
        const int rc = lstat(path, st);
        if (rc != 0 || (st.st_mode != 0 && !S_ISLNK(st.st_mode)))
            return rc;
        // A link is followed on disk, from where it lies.
        const auto [text, name] = split(path);
        const Folder &folder = folderFor(text);
        return m_disk.stat(folder.origins.value(borrowed(name), folder.diskPath + name.toByteArray()), st);
    }

    int listFolder(const QByteArray &path, std::vector<FolderEntry> &entries) override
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
        entries.reserve(std::size_t(folder.names.size()));
        for (auto it = folder.names.cbegin(); it != folder.names.cend(); ++it)
            if (it->error == 0 && it.key() != "." && it.key() != "..")
                entries.push_back(FolderEntry{it.key(), typeOf(it->mode), QString()});
        return 0;
    }

    int renameNoReplace(const QByteArray &from, const QByteArray &to) override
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

    int link(const QByteArray &, const QByteArray &) override { return EROFS; }
    int unlink(const QByteArray &) override { return EROFS; }
    int makeFolder(const QByteArray &) override { return EROFS; }
    int removeFolder(const QByteArray &) override { return EROFS; }
    int copyFile(const QByteArray &, const QByteArray &) override { return EROFS; }

protected:
    int rename(const QByteArray &, const QByteArray &) override { return EROFS; }

private:
    struct RenamedFolder
    {
        QByteArray from; // both end in "/"
        QByteArray to;
    };

    Folder &folderFor(QByteArrayView text)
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

    Folder *resolve(const QByteArray &text)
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

    // How many rows from the current one on lie in its folder, up to the limit. A folder is first
    // asked for by its first row, and rows come folder by folder; the rows counted are the next
    // to be renamed, so reading them now costs little.
    qsizetype rowsAhead(qint64 limit) const
    {
        if (m_row >= m_rows.size())
            return 0;
        const QString &first = m_rows.at(m_row).before;
        const qsizetype cut = LastSeparatorIn(first);
        const QStringView folder = QStringView(first).left(cut + 1);
        qsizetype n = 0;
        for (qsizetype i = m_row; i < m_rows.size() && n < limit; ++i, ++n) {
            const QString &before = m_rows.at(i).before;
            if (LastSeparatorIn(before) != cut || !QStringView(before).startsWith(folder))
                break;
        }
        return n;
    }

    // Whether the folder may be searched (X_OK) is asked only where no lstat inside it will tell:
    // before it is listed, and when the answer decides between two errors.
    int searchError(Folder &folder)
    {
        if (!folder.searchChecked) {
            folder.searchChecked = true;
            if (folder.walkError == 0)
                folder.walkError =
                    m_folderReads.access(folder.diskPath.isEmpty() ? QByteArrayLiteral(".") : folder.diskPath, X_OK);
        }
        return folder.walkError;
    }

    // The error of every path inside the folder, as far as it is known: a listed folder's names
    // are not asked one by one, so its search permission is asked instead.
    int walkErrorOf(Folder &folder) { return folder.listed ? searchError(folder) : folder.walkError; }

    // A folder (or a link, which may lead to one) was renamed: paths through its old name lead
    // nowhere now, and those through the new one lead to what still lies under the old name on
    // disk. The folders that such paths named are looked up again.
    void renamedFolder(const QByteArray &from, const QByteArray &to)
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

    // The text that reaches the same folder on disk: each rename of a folder it leads through is
    // undone, the latest first; error is ENOENT when it leads through a folder renamed away.
    QByteArray onDisk(const QByteArray &text, int &error) const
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

    // The name's entry in the folder, read from the disk at the first question: from the folder's
    // listing where that is worth it, else by one lstat. The reference holds until the next entry
    // is added to the folder.
    Name &nameIn(Folder &folder, QByteArrayView name)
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

    static bool worthAListing(const Folder &folder)
    {
        return WorthAListing(folder.rows, folder.size, folder.stickyForOthers);
    }

    int list(Folder &folder)
    {
        std::vector<FolderEntry> entries;
        folder.listingError =
            m_folderReads.listFolder(folder.diskPath.isEmpty() ? QByteArrayLiteral(".") : folder.diskPath, entries);
        if (folder.listingError != 0)
            return folder.listingError;
        folder.listed = true;
        const bool fresh = folder.names.isEmpty();
        // Room for the names the rows will bring too.
        folder.names.reserve(folder.names.size() + qsizetype(entries.size()) + folder.rows);
        for (FolderEntry &e : entries) {
            // A name asked before keeps its entry: the renames so far may have changed it.
            if (!fresh && folder.names.contains(e.name))
                continue;
            Name entry;
            entry.error = 0;
            entry.mode = modeOf(e.type);
            folder.names.insert(e.name, entry);
        }
        return 0;
    }

    FileSystem &m_disk;
    FolderReadAhead m_folderReads;
    const QList<PlanRow> &m_rows;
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

// Tells the planned disk which row the renaming is at, and passes everything on.
class RowTracker final : public RenameObserver
{
public:
    RowTracker(PlannedDisk &disk, RenameObserver *observer) : m_disk(disk), m_observer(observer) {}

    bool beforeRows(qsizetype first, qsizetype count) override
    {
        return !m_observer || m_observer->beforeRows(first, count);
    }
    void wildcardFileRenamed(qsizetype row, const QByteArray &from, const QByteArray &to) override
    {
        if (m_observer)
            m_observer->wildcardFileRenamed(row, from, to);
    }
    void rowDone(qsizetype row, const RowResult &result) override
    {
        m_disk.atRow(row + 1);
        if (m_observer)
            m_observer->rowDone(row, result);
    }

private:
    PlannedDisk &m_disk;
    RenameObserver *m_observer;
};

class Collector final : public RenameObserver
{
public:
    void rowDone(qsizetype, const RowResult &result) override { results.append(result); }
    QList<RowResult> results;
};

} // namespace

RenameOutcome PredictRenaming(const QList<PlanRow> &rows, FileSystem &fs, RenameObserver *observer)
{
    PlannedDisk disk(fs, rows);
    RowTracker tracker(disk, observer);
    QuietHost host; // the prediction shows nothing: the rows' results carry the reasons
    return StartRenaming(rows, host, disk, QString::fromLatin1(StartRenamingProc::kLocation), &tracker);
}

QList<RowResult> PredictRenaming(const QList<PlanRow> &rows, FileSystem &fs)
{
    Collector collector;
    collector.results.reserve(rows.size());
    PredictRenaming(rows, fs, &collector);
    return collector.results;
}

} // namespace quillory
