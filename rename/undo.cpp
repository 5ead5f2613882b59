// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo.h"

#include "errorreport.h"
#include "filesystem.h"
#include "host.h"
#include "journal.h"
#include "namecodec.h"

#include <QHash>

#include <cerrno>

namespace quillory {

namespace {

// The disk as it was before the renames already walked back: what lstat says, except for the names
// those renames freed or took.
class DiskView
{
public:
    explicit DiskView(FileSystem &fs) : m_fs(fs) {}

    bool exists(const QByteArray &path)
    {
        const auto it = m_changed.constFind(path);
        if (it != m_changed.constEnd())
            return *it;
        struct stat st;
        return !path.isEmpty() && m_fs.lstat(path, st) == 0;
    }

    // Walks one rename back: its file is under its old name again.
    void walkBack(const JournalMove &move)
    {
        m_changed.insert(move.to, false);
        m_changed.insert(move.from, true);
    }

    // True when the rename was done, as the journal says or, where it does not, as the disk says.
    bool done(const JournalMove &move)
    {
        switch (move.state) {
        case JournalMove::Done: return true;
        case JournalMove::NotDone: return false;
        case JournalMove::Unknown: break;
        }
        // A path the encoder refused (held as empty) was never renamed.
        return !move.from.isEmpty() && !move.to.isEmpty() && !exists(move.from) && exists(move.to);
    }

private:
    FileSystem &m_fs;
    QHash<QByteArray, bool> m_changed;
};

QString quoted(const QByteArray &path)
{
    return QLatin1Char('"') + DecodeName(path) + QLatin1Char('"');
}

QString describeFailure(int error, const QByteArray &from, const QByteArray &to)
{
    switch (error) {
    case EEXIST:
        return DescribeError(error)
            + QStringLiteral(": %1 is taken, so %2 keeps its name").arg(quoted(to), quoted(from));
    case ENOENT:
        return DescribeError(error) + QStringLiteral(": %1 cannot get back the name %2").arg(quoted(from), quoted(to));
    default: return DescribeError(error) + QStringLiteral(": %1 keeps its name").arg(quoted(from));
    }
}

QString files(qsizetype n, const char *one, const char *many)
{
    return n == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(n);
}

} // namespace

UndoPlan PlanUndo(FileSystem &fs, const QByteArray &journalFolder)
{
    UndoPlan plan;
    // A renaming (or an undo) killed before its journal's first block was on the disk renamed
    // nothing: the last one that may have renamed a file is the one before it. Its writer would
    // have removed such a journal, had it lived.
    Journal journal;
    bool found = false;
    bool unstarted = false;
    for (const QByteArray &path : JournalsNewestFirst(fs, journalFolder)) {
        try {
            journal = ReadJournal(fs, path);
            found = true;
            break;
        } catch (const UnstartedJournal &) {
            unstarted = true;
        } catch (const Failure &failure) {
            plan.status = UndoPlan::JournalDamaged;
            plan.problem = failure.description();
            return plan;
        }
    }
    if (!found) {
        if (unstarted)
            plan.status = UndoPlan::NothingLeft;
        return plan;
    }
    plan.interrupted = !journal.finished;
    DiskView disk(fs);
    switch (journal.kind) {
    case JournalKind::Unjournaled: plan.status = UndoPlan::CannotUndo; return plan;
    case JournalKind::Renaming:
        // Walking back from the last rename, each name is seen as it was when that rename ran: a
        // row may have taken the old name of an earlier one.
        for (auto row = journal.rows.crbegin(); row != journal.rows.crend(); ++row) {
            for (auto move = row->crbegin(); move != row->crend(); ++move) {
                if (!disk.done(*move))
                    continue;
                plan.rows.emplace_back(move->to, move->from);
                disk.walkBack(*move);
            }
        }
        break;
    case JournalKind::Undo: {
        plan.retry = true;
        std::vector<const JournalMove *> left;
        for (auto row = journal.rows.crbegin(); row != journal.rows.crend(); ++row) {
            for (auto move = row->crbegin(); move != row->crend(); ++move) {
                if (disk.done(*move))
                    disk.walkBack(*move);
                else
                    left.push_back(&*move);
            }
        }
        // A file that has gone since cannot be given its name back: the first undo said so.
        for (auto move = left.crbegin(); move != left.crend(); ++move) {
            struct stat st;
            if (fs.lstat((*move)->from, st) == 0)
                plan.rows.emplace_back((*move)->from, (*move)->to);
        }
        break;
    }
    }
    plan.status = plan.rows.empty() ? UndoPlan::NothingLeft : UndoPlan::Ready;
    return plan;
}

QString DescribeUndoPlan(const UndoPlan &plan)
{
    switch (plan.status) {
    case UndoPlan::Ready: break;
    case UndoPlan::NoRenaming: return QStringLiteral("There is no renaming to undo.");
    case UndoPlan::NothingLeft:
        return plan.retry ? QStringLiteral("Nothing left to undo: the last renaming has been undone.")
                          : QStringLiteral("Nothing to undo: the last renaming renamed no file.");
    case UndoPlan::CannotUndo: return QStringLiteral("The last renaming ran without a journal: it cannot be undone.");
    case UndoPlan::JournalDamaged:
        return QStringLiteral("The last renaming cannot be undone: its journal cannot be read (%1).").arg(plan.problem);
    }
    return QString();
}

QString UndoQuestion(qsizetype n)
{
    return files(n, "1 file will get its old name back.", "%1 files will get their old names back.")
        + QStringLiteral(" Continue?");
}

QString DescribeUndoOutcome(const UndoOutcome &outcome)
{
    if (outcome.stopped)
        return QStringLiteral("Nothing was renamed: the undo's journal cannot be written: %1")
            .arg(outcome.journalFailure);
    QString text = files(outcome.restored, "1 file got its old name back.", "%1 files got their old names back.");
    if (outcome.failed > 0)
        text += QLatin1Char(' ')
            + files(outcome.failed, "1 file could not get its old name back.",
                    "%1 files could not get their old names back.");
    return text;
}

UndoOutcome CarryOutUndo(const UndoPlan &plan, Host &host, FileSystem &fs, const QByteArray &journalFolder,
                         RenameObserver *observer)
{
    using namespace UndoLastRenamingProc;
    UndoOutcome outcome;
    if (plan.status != UndoPlan::Ready)
        return outcome;
    const auto &rows = plan.rows;
    RenameJournal journal(fs, journalFolder, rows);
    RenameObservers observers;
    observers.add(&journal);
    if (observer)
        observers.add(observer);
    // The whole undo is on the disk before its first file moves: an undo that is killed or fails
    // half-way can be tried again from its own journal alone.
    if (!observers.beforeRows(0, qsizetype(rows.size()))) {
        outcome.stopped = true;
        outcome.journalFailure = journal.failure();
        return outcome;
    }
    Procedure proc(host, QString::fromLatin1(kLocation));
    EventTurns turns(host);
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
        turns.tick();
        const auto &[from, to] = rows[size_t(i)];
        RowResult result;
        const int rc = RenameWithoutReplacing(fs, from, to);
        if (rc == 0) {
            result.kind = RowResult::Renamed;
            result.finalPath = DecodeName(to);
            ++outcome.restored;
        } else {
            result.kind = RowResult::Failed;
            result.finalPath = DecodeName(from);
            result.reason = describeFailure(rc, from, to);
            proc.report(Restore, result.reason);
            ++outcome.failed;
        }
        observers.rowDone(i, result);
    }
    journal.finish();
    return outcome;
}

} // namespace quillory
