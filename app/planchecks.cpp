// SPDX-License-Identifier: GPL-3.0-or-later
#include "planchecks.h"

#include "filesystem.h"

#include "planmodels.h"
#include "predict.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace quillory {

// Gathers the worker's results and posts them to the window's thread at each batch the renaming
// starts; stops the prediction as soon as a newer plan is wanted.
class PlanChecks::Batches : public RenameObserver
{
public:
    Batches(PlanChecks &owner, quint64 generation) : m_owner(owner), m_generation(generation) {}

    bool beforeRows(qsizetype, qsizetype) override
    {
        if (m_owner.m_wanted.load() != m_generation)
            return false;
        post(false);
        return true;
    }
    void wildcardFileRenamed(qsizetype row, const QByteArray &, const QByteArray &to) override
    {
        m_wildcardFirst.note(row, to);
    }
    void rowDone(qsizetype row, const RowResult &result) override
    {
        if (m_results.isEmpty())
            m_first = row;
        // The summary reads a final path only for a wildcard row. The others' paths stay on this
        // thread, which made them: the window's thread would otherwise free one text a row, each
        // under the allocator's lock this thread holds while it makes the next ones.
        RowResult kept;
        kept.kind = result.kind;
        kept.reason = result.reason;
        kept.wildcardRenamed = result.wildcardRenamed;
        kept.afterTaken = result.afterTaken;
        kept.error = result.error;
        if (result.kind == RowResult::Wildcard)
            kept.finalPath = m_wildcardFirst.of(row);
        m_results.append(std::move(kept));
    }
    void post(bool last)
    {
        if (m_results.isEmpty() && !last)
            return;
        QMetaObject::invokeMethod(
            &m_owner,
            [owner = &m_owner, generation = m_generation, first = m_first, results = std::move(m_results), last] {
                owner->deliver(generation, first, results, last);
            },
            Qt::QueuedConnection);
        m_results = QList<RowResult>();
    }

private:
    PlanChecks &m_owner;
    quint64 m_generation;
    qsizetype m_first = 0;
    QList<RowResult> m_results;
    WildcardFirstRenamed m_wildcardFirst;
};

PlanChecks::PlanChecks(FileSystem &fs, SummaryModel &summary, QObject *parent)
    : QObject(parent),
      m_fs(fs),
      m_summary(&summary)
{}

PlanChecks::~PlanChecks()
{
    m_wanted.store(0);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_quit = true;
        m_next.reset();
    }
    m_wake.notify_one();
    if (m_worker.joinable())
        m_worker.join();
}

void PlanChecks::check(const PlanRows &rows)
{
    m_wanted.store(++m_generation);
    // A file-system layer whose calls must come one at a time, in the window's own order (a test's
    // layer that acts at a chosen call), gets no second reader: the rows then go unmarked.
    m_checking = !rows.isEmpty() && m_fs.allowsConcurrentCalls();
    if (!m_checking) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_next.reset();
        return;
    }
    {
        // The rows are shared, not copied: the plan the window keeps and this copy are one list.
        std::lock_guard<std::mutex> guard(m_lock);
        m_next = Job{m_generation, rows};
    }
    if (!m_worker.joinable())
        m_worker = std::thread([this] { work(); });
    m_wake.notify_one();
}

void PlanChecks::cancel()
{
    check({});
}

void PlanChecks::work()
{
#ifdef Q_OS_LINUX
    // The window comes first: on a busy machine the checks wait, the preview does not.
    ::setpriority(PRIO_PROCESS, id_t(::gettid()), 10);
#endif
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_wake.wait(lock, [this] { return m_quit || m_next; });
            if (m_quit)
                return;
            job = std::move(*m_next);
            m_next.reset();
        }
        Batches batches(*this, job.generation);
        const RenameOutcome outcome = PredictRenaming(job.rows, m_fs, &batches);
        if (!outcome.stopped)
            batches.post(true);
    }
}

void PlanChecks::deliver(quint64 generation, qsizetype first, const QList<RowResult> &results, bool last)
{
    if (generation != m_generation)
        return;
    if (m_summary)
        m_summary->setForeseen(first, results);
    if (last) {
        m_checking = false;
        Q_EMIT finished();
    }
}

} // namespace quillory
