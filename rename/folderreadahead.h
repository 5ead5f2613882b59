// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filesystem.h"
#include "preview.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace quillory {

// Whether a folder that holds this many of the plan's rows is listed once rather than asked name
// by name (a listing costs a small part of an lstat per name): not when its size says it holds far
// more names than the rows touch, nor when it is sticky and someone else's (only an lstat tells a
// file's owner, which such a folder asks for).
[[nodiscard]] bool WorthAListing(qsizetype rows, qint64 folderSize, bool stickyForOthers);

// How many rows the prediction counts ahead in a folder of this size to decide on a listing.
[[nodiscard]] qint64 RowsToDecide(qint64 folderSize);

// True for a sticky folder that is neither ours nor are we root: only our own files may be renamed in it.
[[nodiscard]] bool StickyForOthers(const struct stat &st, uid_t euid);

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
    FolderReadAhead(FileSystem &disk, const PlanRows &rows, const qsizetype &row);

    ~FolderReadAhead();

    FolderReadAhead(const FolderReadAhead &) = delete;
    FolderReadAhead &operator=(const FolderReadAhead &) = delete;

    int stat(const QByteArray &path, struct stat &st);

    int access(const QByteArray &path, int mode);

    int listFolder(const QByteArray &path, FolderListing &entries);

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
    void start();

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
        FolderListing entries;
        bool statTaken = true; // true until there is an answer to hand out
        bool writeTaken = true;
        bool searchTaken = true;
        bool listingTaken = true;
    };

    // The slot that holds the answer to this call, once it is read; null when the call is to go
    // to the disk (no slot, the slot not read ahead, or its answer handed out already). A folder
    // the threads have not started on yet is taken away from them.
    Slot *answered(const QByteArray &path, bool Slot::*taken);

    void work();

    // The calls the prediction makes when it first looks the folder up (see PlannedDisk::resolve,
    // searchError and list), in its order.
    void read(Slot &slot);

    FileSystem &m_disk;
    const PlanRows &m_rows;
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

} // namespace quillory
