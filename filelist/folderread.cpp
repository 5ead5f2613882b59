// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderread.h"

#include "folderscan.h"
#include "host.h"
#include "mask.h"
#include "namecodec.h"
#include "paths.h"

#include <chrono>
#include <climits>
#include <utility>

#include <dirent.h>
#include <pthread.h>

namespace quillory {

namespace {

// How many reads may be done ahead of the walk, per thread: enough to keep the threads busy
// while the walk works through finished ones, few enough that waiting listings stay small.
constexpr std::size_t kAheadPerThread = 8;

bool isRootFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    for (QChar c : folder)
        if (c != QChar(kSeparator))
            return false;
    return true;
}

EntryKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    return EntryKind::Other;
}

bool readOnly(mode_t mode)
{
    return (mode & 0222) == 0;
}

QByteArray withoutTrailingSeparators(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

FolderRead FolderReader::read(const QString &folder, bool list, bool start)
{
    FolderRead r;
    r.folder = folder;
    const EncodedName encoded = EncodeName(folder);
    if (!encoded.ok() || encoded.bytes.isEmpty())
        return r;
    if (m_fs.stat(encoded.bytes, r.identity) != 0 || !S_ISDIR(r.identity.st_mode))
        return r;
    r.isFolder = true;
    // A root folder is always walked, whatever it lies on.
    if (!isRootFolder(folder))
        r.kernelFolder = onPseudoFileSystem(withoutTrailingSeparators(encoded.bytes), r.identity.st_dev);
    // A path at the platform's limit cannot be used: its entries are not listed.
    if (!list || encoded.bytes.size() >= PATH_MAX || (r.kernelFolder && !start))
        return r;
    r.listError = ListFolderSorted(m_fs, encoded.bytes, r.entries);
    r.listed = true;
    learnEntries(encoded.bytes.endsWith('/') ? encoded.bytes : encoded.bytes + '/', r);
    return r;
}

bool FolderReader::onPseudoFileSystem(const QByteArray &path, dev_t device)
{
    {
        std::lock_guard<std::mutex> guard(m_pseudoLock);
        const auto known = m_pseudo.find(device);
        if (known != m_pseudo.end())
            return known->second;
    }
    const bool pseudo = m_fs.onPseudoFileSystem(path);
    std::lock_guard<std::mutex> guard(m_pseudoLock);
    m_pseudo.emplace(device, pseudo);
    return pseudo;
}

void FolderReader::learnEntries(const QByteArray &folder, FolderRead &read)
{
    read.facts.assign(read.entries.size(), EntryFacts{});
    QByteArray path = folder;
    const qsizetype folderLength = path.size();
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        const FolderListing::Entry entry = read.entries.at(i);
        const QStringView text = read.entries.text(i);
        EntryFacts &facts = read.facts[i];
        // A path the platform cannot take names nothing the program could use.
        if (folderLength + entry.name.size() >= PATH_MAX)
            continue;
        // Asked only where an answer could change what the walk does with the entry.
        auto mayBeFolder = [&] { return !NameHasUnsupportedChars(text) && !NamesNoFile(text); };
        auto mayBeFile = [&] { return m_fileMask && read.entries.decodedExactly(i) && m_fileMask->matches(text); };
        // The entry's path, made only for the entries that are asked about.
        auto entryPath = [&]() -> const QByteArray & {
            path.truncate(folderLength);
            path.append(entry.name);
            return path;
        };
        struct stat st;
        switch (entry.type) {
        case EntryType::Folder: facts.kind = EntryKind::Folder; break;
        case EntryType::File:
            facts.kind = EntryKind::File;
            // Only a dot-named file's read-only bit changes what the scan does with it.
            if (entry.name.startsWith('.') && mayBeFile()) {
                if (m_fs.stat(entryPath(), st) == 0) {
                    facts.kind = kindOf(st.st_mode);
                    facts.readOnly = readOnly(st.st_mode);
                } else {
                    facts.kind = EntryKind::Gone;
                }
            }
            break;
        case EntryType::Link:
        case EntryType::Unknown:
            if (!mayBeFolder() && !mayBeFile())
                break;
            if (entry.type == EntryType::Unknown) {
                if (m_fs.lstat(entryPath(), st) != 0)
                    break;
                facts.link = S_ISLNK(st.st_mode);
            } else {
                facts.link = true;
            }
            if (facts.link && m_fs.stat(entryPath(), st) != 0)
                break; // a dangling link
            facts.kind = kindOf(st.st_mode);
            facts.readOnly = readOnly(st.st_mode);
            break;
        default: facts.kind = EntryKind::Other; break;
        }
    }
}

ReadAhead::ReadAhead(FolderReader &reader, int threads)
    : m_reader(reader),
      m_threads(reader.fileSystem().allowsConcurrentCalls() ? threads : 0)
{}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
}

void ReadAhead::request(const QString &folder, bool list, bool start)
{
    auto job = std::make_unique<Job>();
    job->folder = folder;
    job->list = list;
    job->start = start;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_jobs.push_back(std::move(job));
        // Threads start as work comes: a walk of one folder needs one.
        if (m_workers.size() < std::size_t(m_threads))
            m_workers.emplace_back([this] { work(); });
    }
    m_wake.notify_one();
}

FolderRead ReadAhead::take(const QString &folder, EventTurns &turns)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // Requests the walk dropped before taking them (it never does unless a step failed half-way)
    // are passed over.
    while (!m_jobs.empty() && m_jobs.front()->folder != folder) {
        // Started jobs are a prefix of the queue: the front is either not started or must be
        // finished before it may go.
        m_done.wait(lock, [&] { return m_started == 0 || m_jobs.front()->done; });
        if (m_started > 0)
            --m_started;
        m_jobs.pop_front();
        m_wake.notify_one();
    }
    if (m_jobs.empty()) {
        lock.unlock();
        return m_reader.read(folder, true, false);
    }
    Job &job = *m_jobs.front();
    if (m_workers.empty()) {
        lock.unlock();
        run(job);
        lock.lock();
    } else {
        // The host's events get their turns here, on the caller's thread, while the read runs.
        while (!job.done) {
            if (m_done.wait_for(lock, std::chrono::milliseconds(20)) == std::cv_status::timeout) {
                lock.unlock();
                turns.tick();
                lock.lock();
            }
        }
        --m_started;
    }
    const std::unique_ptr<Job> taken = std::move(m_jobs.front());
    m_jobs.pop_front();
    lock.unlock();
    m_wake.notify_one(); // the window moved on: one more job may start
    if (taken->failure)
        std::rethrow_exception(taken->failure);
    return std::move(taken->result);
}

void ReadAhead::recycle(FolderRead &&read)
{
    if (m_threads == 0)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_spent.push_back(std::move(read));
}

void ReadAhead::work()
{
    pthread_setname_np(pthread_self(), "folder reader"); // as debuggers and top show it
    std::unique_lock<std::mutex> lock(m_lock);
    const std::size_t window = kAheadPerThread * std::size_t(m_threads);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || (m_started < m_jobs.size() && m_started < window); });
        if (m_stop)
            return;
        Job &job = *m_jobs[m_started++];
        std::vector<FolderRead> spent;
        spent.swap(m_spent);
        lock.unlock();
        spent.clear();
        run(job);
        lock.lock();
        job.done = true;
        m_done.notify_one(); // only the walk's own thread waits for reads
    }
}

void ReadAhead::run(Job &job)
{
    try {
        job.result = m_reader.read(job.folder, job.list, job.start);
    } catch (...) {
        job.failure = std::current_exception();
    }
}

} // namespace quillory
