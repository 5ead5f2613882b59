// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderreadahead.h"

#include "namecodec.h"
#include "paths.h"

#include <algorithm>
#include <utility>

#include <unistd.h>

namespace quillory {

namespace {

// A folder that holds at least this many of the plan's rows is listed once instead of asked name
// by name (a listing costs a small part of an lstat per name), unless its size says it holds far
// more names than the rows touch. Folder sizes are about 20 to 30 bytes a name on the usual file
// systems, and a folder takes at least one block of 4096: 160 bytes a row on top of that lists a
// folder while it holds up to some six names a row.
constexpr qsizetype kRowsWorthAListing = 4;
constexpr qint64 kSmallFolderBytes = 4096;
constexpr qint64 kFolderBytesPerRow = 160;

} // namespace

bool WorthAListing(qsizetype rows, qint64 folderSize, bool stickyForOthers)
{
    return rows >= kRowsWorthAListing && folderSize <= kSmallFolderBytes + kFolderBytesPerRow * rows
        && !stickyForOthers;
}

qint64 RowsToDecide(qint64 folderSize)
{
    return std::max<qint64>(kRowsWorthAListing, (folderSize - kSmallFolderBytes) / kFolderBytesPerRow + 1);
}

bool StickyForOthers(const struct stat &st, uid_t euid)
{
    return (st.st_mode & S_ISVTX) && euid != 0 && st.st_uid != euid;
}

FolderReadAhead::FolderReadAhead(FileSystem &disk, const PlanRows &rows, const qsizetype &row)
    : m_disk(disk),
      m_rows(rows),
      m_row(row),
      m_euid(::geteuid()),
      m_mayStart(disk.allowsConcurrentCalls())
{}

FolderReadAhead::~FolderReadAhead()
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

int FolderReadAhead::stat(const QByteArray &path, struct stat &st)
{
    if (Slot *slot = answered(path, &Slot::statTaken)) {
        st = slot->st;
        return slot->statError;
    }
    return timed([&] { return m_disk.stat(path, st); });
}

int FolderReadAhead::access(const QByteArray &path, int mode)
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

int FolderReadAhead::listFolder(const QByteArray &path, FolderListing &entries)
{
    if (Slot *slot = answered(path, &Slot::listingTaken)) {
        entries = std::move(slot->entries);
        return slot->listingError;
    }
    return m_disk.listFolder(path, entries);
}

void FolderReadAhead::start()
{
    quint32 lastFolder = 0;
    bool haveLast = false;
    for (qsizetype i = m_row; i < m_rows.size(); ++i) {
        // Rows with the same folder text have the same folder number.
        const quint32 number = m_rows.beforeFolderNumber(i);
        if (haveLast && number == lastFolder) {
            ++m_slots.back().rows;
            continue;
        }
        haveLast = true;
        lastFolder = number;
        const QString &folder = m_rows.beforeFolder(i);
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

FolderReadAhead::Slot *FolderReadAhead::answered(const QByteArray &path, bool Slot::*taken)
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

void FolderReadAhead::work()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (true) {
        m_wake.wait(lock, [&] { return m_stop || (m_next < m_slots.size() && m_next < m_reached + kFoldersAhead); });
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

void FolderReadAhead::read(Slot &slot)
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

} // namespace quillory
