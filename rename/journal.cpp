// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal.h"

#include "errorreport.h"
#include "filesystem.h"
#include "host.h"
#include "namecodec.h"
#include "pathbytes.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace quillory {

namespace {

JournalResult resultCode(RowResult::Kind kind)
{
    switch (kind) {
    case RowResult::Renamed: return JournalResult::Renamed;
    case RowResult::RenamedWith2: return JournalResult::RenamedWith2;
    case RowResult::Failed: return JournalResult::Failed;
    case RowResult::Wildcard: return JournalResult::Wildcard;
    }
    return JournalResult::Failed;
}

// Whether the row's Before holds "?" or "*", so that it may go to the wildcard renamer. Its bytes
// tell, or, where the text could not be encoded (the journal then holds the path as empty), its text.
bool rowHoldsWildcard(const PlanRows &rows, qsizetype row, const QByteArray &before, QString &text)
{
    if (!before.isEmpty())
        return HoldsWildcard(before);
    rows.beforeInto(row, text);
    return HoldsWildcard(text);
}

// The folder that holds the path: the part before its last "/", or "." when it has none.
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArrayLiteral(".") : slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray workingFolder()
{
    QByteArray folder(4096, Qt::Uninitialized);
    while (!::getcwd(folder.data(), size_t(folder.size()))) {
        if (errno != ERANGE)
            return QByteArray();
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qsizetype(std::strlen(folder.constData())));
    return folder;
}

} // namespace

// Takes the identities of the plan's files (the lstat of each row's Before) on a thread of its own,
// from the first row on, so that a long renaming does not wait for them between its renames. Each
// identity is taken before the journal asks for it, as it would be when the journal's block is
// written, only earlier: the journal writes its blocks ahead of the renames all the same. A row
// whose lstat fails has no identity, as when the journal takes it itself.
class RenameJournal::IdentityReadAhead
{
public:
    IdentityReadAhead(FileSystem &fs, const PlanRows &rows)
        : m_fs(fs),
          m_rows(rows),
          m_identities(std::size_t(rows.size())),
          m_thread([this] { run(); })
    {}

    ~IdentityReadAhead()
    {
        m_stop = true;
        m_thread.join();
    }

    IdentityReadAhead(const IdentityReadAhead &) = delete;
    IdentityReadAhead &operator=(const IdentityReadAhead &) = delete;

    // The identity of the row's Before; waits until the thread has taken it.
    FileIdentity at(qsizetype row)
    {
        if (row >= m_done) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_waiting = true;
            m_ready.wait(lock, [&] { return row < m_done; });
            m_waiting = false;
        }
        return m_identities[std::size_t(row)];
    }

private:
    void run()
    {
        PathBytes paths(m_rows.store());
        QByteArray path;
        for (qsizetype row = 0; row < m_rows.size() && !m_stop; ++row) {
            paths.encode(m_rows.beforeRef(row), path);
            struct stat st;
            if (!path.isEmpty() && m_fs.lstat(path, st) == 0)
                m_identities[std::size_t(row)] = FileIdentity::of(st);
            m_done = row + 1;
            // Both sides use sequentially consistent atomics: either the journal sees the row done
            // before it waits, or this thread sees it waiting and wakes it.
            if (m_waiting) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_ready.notify_one();
            }
        }
    }

    FileSystem &m_fs;
    const PlanRows m_rows; // a copy, read on the thread alone
    std::vector<FileIdentity> m_identities;
    std::atomic<qsizetype> m_done{0};
    std::atomic<bool> m_waiting{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::thread m_thread; // last: started once everything it reads is made
};

RenameJournal::RenameJournal(FileSystem &fs, QByteArray folder, const PlanRows &rows)
    : m_fs(fs),
      m_folder(std::move(folder)),
      m_kind(JournalKind::Renaming),
      m_planRows(rows),
      m_planPaths(std::in_place, rows.store())
{}

RenameJournal::RenameJournal(FileSystem &fs, QByteArray folder,
                             const std::vector<std::pair<QByteArray, QByteArray>> &rows, JournalKind kind,
                             const std::vector<FileIdentity> *identities)
    : m_fs(fs),
      m_folder(std::move(folder)),
      m_kind(kind),
      m_byteRows(&rows),
      m_identities(identities)
{}

RenameJournal::~RenameJournal()
{
    finish();
}

FileIdentity RenameJournal::identityOfRow(qsizetype row, const QByteArray &before)
{
    if (!m_readAhead)
        return identityOf(before);
    const FileIdentity identity = m_readAhead->at(row);
    noteDevice(identity, before);
    return identity;
}

QString RenameJournal::failure() const
{
    if (m_error == 0)
        return QString();
    if (!m_problem.isEmpty())
        return m_problem;
    return DescribeError(m_error) + QStringLiteral(" (") + DecodeName(m_errorWhere) + QLatin1Char(')');
}

bool RenameJournal::fail(int error, const QByteArray &where)
{
    m_error = error;
    m_errorWhere = where;
    m_readAhead.reset(); // no row is written after a failure
    if (m_fd >= 0) {
        m_fs.closeFile(m_fd);
        m_fd = -1;
    }
    return false;
}

bool RenameJournal::open(qsizetype first, qsizetype count)
{
    QByteArray where;
    if (const int rc = CreateJournalFile(m_fs, m_folder, m_path, m_fd, where, m_problem))
        return fail(rc, where);
    struct stat st;
    if (m_fs.stat(m_folder, st) == 0)
        m_journalDevice = quint64(st.st_dev);
    m_pending.header(m_kind, workingFolder());
    if (m_planRows && m_planRows->size() > kRowsForReadAhead && m_fs.allowsConcurrentCalls())
        m_readAhead = std::make_unique<IdentityReadAhead>(m_fs, *m_planRows);
    appendRows(first, first + count);
    bool written = false;
    const QByteArrayView magic = JournalEncoder::magic();
    if (const int rc = m_fs.writeFile(m_fd, magic.data(), std::size_t(magic.size())))
        fail(rc, m_path);
    else if (writeBlock(true)) {
        // The new file's name must survive a power cut as well as its contents.
        if (const int synced = m_fs.syncFolder(m_folder))
            fail(synced, m_folder);
        else
            written = true;
    }
    if (!written) {
        // A journal that holds no row would hide the last renaming's from the undo.
        m_fs.unlink(m_path);
        return false;
    }
    // Only now that this journal stands are the oldest ones let go.
    RemoveOldJournals(m_fs, m_folder, m_path);
    return true;
}

void RenameJournal::closeRun()
{
    if (m_runCount == 0)
        return;
    m_pending.results(m_runFirst, m_runCount, m_runState);
    m_runCount = 0;
}

bool RenameJournal::writeBlock(bool sync)
{
    if (m_fd < 0)
        return false;
    closeRun();
    if (m_pending.pending()) {
        const QByteArray block = m_pending.takeBlock();
        if (const int rc = m_fs.writeFile(m_fd, block.constData(), std::size_t(block.size())))
            return fail(rc, m_path);
    }
    if (sync) {
        if (const int rc = m_fs.syncData(m_fd))
            return fail(rc, m_path);
    }
    return true;
}

FileIdentity RenameJournal::identityOf(const QByteArray &path)
{
    struct stat st;
    if (path.isEmpty() || m_fs.lstat(path, st) != 0)
        return {};
    const FileIdentity identity = FileIdentity::of(st);
    noteDevice(identity, path);
    return identity;
}

void RenameJournal::noteDevice(FileIdentity identity, const QByteArray &path)
{
    // A rename on another file system than the journal's is not made durable by the journal's flush.
    if (identity.known() && identity.device != m_journalDevice
        && std::none_of(m_otherDevices.cbegin(), m_otherDevices.cend(),
                        [&](const auto &known) { return known.first == identity.device; }))
        m_otherDevices.emplace_back(identity.device, folderOf(path));
}

void RenameJournal::appendRows(qsizetype first, qsizetype end)
{
    if (m_byteRows) {
        // An undo writes all its rows in one block: its bytes are known, and it grows only once.
        qsizetype size = 0;
        for (qsizetype row = first; row < end; ++row) {
            const auto &[from, to] = (*m_byteRows)[size_t(row)];
            size += JournalEncoder::rowSize(from.size(), to.size());
        }
        m_pending.reserve(size);
    }
    if (m_planRows && m_wildcardRows.size() < std::size_t(end))
        m_wildcardRows.resize(std::size_t(end));
    for (qsizetype row = first; row < end; ++row) {
        if (m_planRows) {
            // A path the encoder refuses is never renamed: the journal holds it as empty.
            m_planPaths->encode(m_planRows->beforeRef(row), m_before);
            m_planPaths->encode(m_planRows->afterRef(row), m_after);
            const bool wildcard = rowHoldsWildcard(*m_planRows, row, m_before, m_text);
            m_pending.row(row, wildcard, m_before, m_after, identityOfRow(row, m_before));
            m_wildcardRows[std::size_t(row)] = wildcard;
        } else {
            const auto &[from, to] = (*m_byteRows)[size_t(row)];
            FileIdentity identity;
            if (m_identities && size_t(row) < m_identities->size())
                identity = (*m_identities)[size_t(row)];
            if (identity.known())
                noteDevice(identity, from);
            else
                identity = identityOf(from);
            m_pending.row(row, false, from, to, identity);
        }
    }
}

bool RenameJournal::beforeRows(qsizetype first, qsizetype count)
{
    if (failed() || m_finished)
        return false;
    if (m_fd >= 0 && first + count <= m_written)
        return true;
    // Each flush to the disk costs about as much as a few hundred renames, whatever it holds: after
    // the first batch (kept small, so that the renaming starts at once) the journal writes ahead,
    // four times as many rows as it holds already.
    const qsizetype total = m_planRows ? m_planRows->size() : qsizetype(m_byteRows->size());
    const qsizetype askedEnd = first + count;
    first = std::max(first, m_written);
    const qsizetype end = std::min(total, std::max(askedEnd, first + 4 * m_written));
    const bool ok = m_fd < 0 ? open(first, end - first) : (appendRows(first, end), writeBlock(true));
    if (ok)
        m_written = end;
    return ok;
}

bool RenameJournal::beforeExtraRename(qsizetype row, const QByteArray &from, const QByteArray &to)
{
    if (m_fd < 0)
        return false;
    m_pending.extraRename(row, from, to, identityOf(from));
    return writeBlock(true);
}

void RenameJournal::wildcardFileRenamed(qsizetype row, const QByteArray &from, const QByteArray &to)
{
    if (m_fd < 0)
        return;
    m_pending.wildcardRenamed(row, from, to);
    // Not flushed to the disk, but handed to the system at once: a killed renaming keeps it.
    writeBlock(false);
}

void RenameJournal::rowDone(qsizetype row, const RowResult &result)
{
    if (m_fd < 0)
        return;
    const JournalResult code = resultCode(result.kind);
    if (m_runCount > 0 && (code != m_runState || row != m_runFirst + m_runCount))
        closeRun();
    if (m_runCount == 0) {
        m_runFirst = row;
        m_runState = code;
    }
    ++m_runCount;
    // The results reach the system every so often, so that a killed renaming keeps most of them;
    // the undo does not need them (it finds each file by its identity), but it tells more with them.
    if (++m_resultsWaiting >= kResultsPerWrite) {
        m_resultsWaiting = 0;
        writeBlock(false);
        return;
    }
    // Such a row may have gone to the wildcard renamer, which the disk cannot tell afterwards (see
    // movesOf): its result goes to the system at once.
    if (m_planRows && std::size_t(row) < m_wildcardRows.size() && m_wildcardRows[std::size_t(row)])
        writeBlock(false);
}

void RenameJournal::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_readAhead.reset();
    if (m_fd < 0)
        return;
    // The end mark says every result is written; the renames it speaks of must be as durable as it.
    for (const auto &[device, folder] : m_otherDevices)
        m_fs.syncFileSystem(folder);
    m_pending.end();
    if (writeBlock(true)) {
        m_fs.closeFile(m_fd);
        m_fd = -1;
    }
}

int MarkUnjournaledRenaming(FileSystem &fs, const QByteArray &folder)
{
    const std::vector<std::pair<QByteArray, QByteArray>> none;
    RenameJournal journal(fs, folder, none, JournalKind::Unjournaled);
    journal.beforeRows(0, 0);
    journal.finish();
    return journal.error();
}

RenameOutcome StartJournaledRenaming(const PlanRows &rows, Host &host, FileSystem &fs, const QString &location,
                                     const QByteArray &journalFolder, RenameObserver *also)
{
    RenameJournal journal(fs, journalFolder, rows);
    RenameObservers observers;
    observers.add(&journal);
    if (also)
        observers.add(also);
    const RenameOutcome outcome = StartRenaming(rows, host, fs, location, &observers);
    journal.finish();
    if (journal.failed()) {
        const QString why = journal.failure();
        if (outcome.renamed == 0)
            host.showMessage(QCoreApplication::translate("Journal",
                                                         "Nothing was renamed: the renaming's journal, which lets it "
                                                         "be undone, cannot be written: %1")
                                 .arg(why));
        else {
            // The two lines are translated apart: the message extractor cuts a text at a carriage return.
            const int renamed = int(std::min<qsizetype>(outcome.renamed, std::numeric_limits<int>::max()));
            host.showMessage(QCoreApplication::translate(
                                 "Journal", "The renaming stopped after %Ln file(s): its journal cannot be written: %1",
                                 nullptr, renamed)
                                 .arg(why)
                             + QStringLiteral("\r\n")
                             + QCoreApplication::translate("Journal", "The files renamed so far can be undone."));
        }
    }
    return outcome;
}

} // namespace quillory
