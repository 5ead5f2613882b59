// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview.h"
#include "startrenaming.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace quillory {

class FileSystem;
class SummaryModel;

// Foresees, off the event loop, what Start Renaming will make of each row of the plan the summary
// shows, and hands the results to the summary as they come, a batch at a time. One worker thread,
// at a lower priority than the window's, reads the disk through fs; nothing on it changes. A file
// system that does not allow concurrent calls is not read at all: the rows are then left unmarked. A newer plan drops the checks
// of an older one, and their late results are never shown.
class PlanChecks : public QObject
{
    Q_OBJECT

public:
    PlanChecks(FileSystem &fs, SummaryModel &summary, QObject *parent = nullptr);
    // Stops the checks under way and waits for the worker.
    ~PlanChecks() override;

    // Checks these rows, which the summary has just been given; drops any checks still running.
    void check(const PlanRows &rows);
    // Drops the checks under way: nothing more of them reaches the summary.
    void cancel();
    // True while the checks of the current rows are under way.
    bool isChecking() const { return m_checking; }

Q_SIGNALS:
    // Every row of the current plan has been checked.
    void finished();

private:
    struct Job
    {
        quint64 generation = 0;
        PlanRows rows;
    };
    class Batches;

    void work();
    void deliver(quint64 generation, qsizetype first, const QList<RowResult> &results, bool last);

    FileSystem &m_fs;
    QPointer<SummaryModel> m_summary;
    quint64 m_generation = 0;         // the window's side: the plan whose results are wanted
    std::atomic<quint64> m_wanted{0}; // the worker's side of the same
    bool m_checking = false;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::optional<Job> m_next; // under m_lock
    bool m_quit = false;       // under m_lock
    std::thread m_worker;
};

} // namespace quillory
