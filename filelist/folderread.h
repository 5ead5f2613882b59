// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the folder walk reads of each folder, and the read-ahead that lets several folders' reads
// be in flight at once. Used by folderscan.cpp only.

#include "filesystem.h"

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace quillory {

class EventTurns;
class WildcardMask;

// What an entry of a listing is once a link is followed.
enum class EntryKind : unsigned char {
    Gone,   // it could not be asked (vanished, a dangling link) or was not asked (see EntryFacts)
    File,   // a regular file
    Folder, // a folder
    Other,  // a fifo, socket or device
};

// What the walk knows of one entry. The listing's entry type answers most of it; the file system
// is asked only where it does not: for links (followed), entries of unknown type, and dot-named
// files (whose read-only bit decides whether the scan keeps them).
struct EntryFacts
{
    EntryKind kind = EntryKind::Gone;
    bool link = false;     // the entry itself is a symbolic link
    bool readOnly = false; // the mode has no write bit; asked for dot-named files and links only
};

// One folder as the walk read it.
struct FolderRead
{
    QString folder;        // as requested, with its trailing separator
    bool isFolder = false; // stat (links followed) says a folder
    struct stat identity
    {}; // that stat: device and inode for the walk's cycle guard
    bool kernelFolder = false;
    bool listed = false;
    int listError = 0;             // of the listing, where listed
    FolderListing entries;         // sorted as a folder is shown
    std::vector<EntryFacts> facts; // one per entry
};

// Reads folders through one file-system layer. A reader may be used from several threads when
// the layer allows concurrent calls.
class FolderReader
{
public:
    // fileMask: the entries that may be taken as files (the others are asked about only where
    // they may be folders); null when only folders are wanted.
    FolderReader(FileSystem &fs, const WildcardMask *fileMask) : m_fs(fs), m_fileMask(fileMask) {}

    // Tests the folder and, when list is true and the folder may be entered, lists it and learns
    // what each entry is. A start folder on a pseudo file system is listed too (for its files).
    FolderRead read(const QString &folder, bool list, bool start);

    FileSystem &fileSystem() const { return m_fs; }

private:
    bool onPseudoFileSystem(const QByteArray &path, dev_t device);
    void learnEntries(const QByteArray &folder, FolderRead &read);

    FileSystem &m_fs;
    const WildcardMask *m_fileMask;
    std::mutex m_pseudoLock;
    std::map<dev_t, bool> m_pseudo; // pseudo file system or not, per device: one statfs per device
};

// Hands out the reads of folders in the order they were requested. Where the file system allows
// concurrent calls, a few threads read the next folders ahead of the caller (on a network share
// each call waits for a round trip; several in flight overlap those waits); otherwise each read
// happens on the calling thread when it is taken. Only file-system calls run on the threads.
class ReadAhead
{
public:
    ReadAhead(FolderReader &reader, int threads);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // Queues a folder to be read after all earlier requests.
    void request(const QString &folder, bool list, bool start);
    // The read of the oldest request, which is for folder. Gives the host's events their turns
    // while it waits. A failure of the read (a thrown Failure) is thrown here.
    FolderRead take(const QString &folder, EventTurns &turns);
    // Hands a read the walk is done with back to the threads, which free it before their next
    // read: memory goes back to the allocator of the thread that took it, without the locking
    // and the scattered free lists of a free from another thread.
    void recycle(FolderRead &&read);

private:
    struct Job
    {
        QString folder;
        bool list = false;
        bool start = false;
        bool done = false;
        FolderRead result;
        std::exception_ptr failure;
    };

    void work();
    void run(Job &job);

    FolderReader &m_reader;
    const int m_threads;
    std::vector<std::thread> m_workers;
    std::mutex m_lock;
    std::condition_variable m_wake;          // a job to start, or stop
    std::condition_variable m_done;          // a job finished
    std::deque<std::unique_ptr<Job>> m_jobs; // requested and not taken; the front is taken next
    std::vector<FolderRead> m_spent;         // recycled reads, to be freed by a thread
    std::size_t m_started = 0;               // jobs at the front that a thread has started
    bool m_stop = false;
};

} // namespace quillory
