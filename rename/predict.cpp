// SPDX-License-Identifier: GPL-3.0-or-later
#include "predict.h"

#include "host.h"
#include "planneddisk.h"

namespace quillory {

namespace {

// Tells the planned disk which row the renaming is at, and passes everything on.
class RowTracker final : public RenameObserver
{
public:
    // The observer may be null; then the prediction runs unobserved and only the planned disk is
    // told of the rows.
    RowTracker(PlannedDisk &disk, RenameObserver *observer) : m_disk(disk), m_observer(observer) {}

    bool beforeRows(qsizetype first, qsizetype count) override
    {
        // With no observer nothing can stop the prediction; otherwise the observer's false ends it
        // as it would end the renaming.
        return !m_observer || m_observer->beforeRows(first, count);
    }
    void wildcardFileRenamed(qsizetype row, const QByteArray &from, const QByteArray &to) override
    {
        if (m_observer)
            m_observer->wildcardFileRenamed(row, from, to);
    }
    void rowDone(qsizetype row, const RowResult &result) override
    {
        // The disk moves on to the next row before the observer hears this row's result.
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
    // Results arrive in row order, so results[i] holds row i's result.
    void rowDone(qsizetype, const RowResult &result) override { results.append(result); }
    QList<RowResult> results;
};

} // namespace

RenameOutcome PredictRenaming(const PlanRows &rows, FileSystem &fs, RenameObserver *observer)
{
    PlannedDisk disk(fs, rows);
    RowTracker tracker(disk, observer);
    QuietHost host; // the prediction shows nothing: the rows' results carry the reasons
    return StartRenaming(rows, host, disk, QString::fromLatin1(StartRenamingProc::kLocation), &tracker);
}

QList<RowResult> PredictRenaming(const PlanRows &rows, FileSystem &fs)
{
    Collector collector;
    // One result per row that the prediction reaches.
    collector.results.reserve(rows.size());
    PredictRenaming(rows, fs, &collector);
    return collector.results;
}

} // namespace quillory
