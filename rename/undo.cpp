// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo.h"

#include "counted.h"
#include "errorreport.h"
#include "filesystem.h"
#include "host.h"
#include "journal.h"
#include "journalstore.h"
#include "namecodec.h"

#include <QCoreApplication>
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

    // What is under the path: nothing (present false), or a file and its identity.
    struct Slot
    {
        bool present = false;
        FileIdentity identity;
    };

    Slot at(const QByteArray &path)
    {
        const auto it = m_changed.constFind(path);
        if (it != m_changed.constEnd())
            return *it;
        struct stat st;
        if (path.isEmpty() || m_fs.lstat(path, st) != 0)
            return {};
        return {true, FileIdentity::of(st)};
    }

    bool exists(const QByteArray &path) { return at(path).present; }

    // Walks one rename back: its file is under its old name again.
    void walkBack(const JournalMove &move)
    {
        const Slot moved = at(move.to);
        m_changed.insert(move.to, Slot{});
        m_changed.insert(move.from, Slot{true, moved.identity});
    }

    // True when the rename of an older journal, which holds no identities, was done: as the
    // journal says, or where it does not, as the disk says.
    bool doneWithoutIdentity(const JournalMove &move)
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
    QHash<QByteArray, Slot> m_changed;
};

QString journalName(const QByteArray &path)
{
    return DecodeName(path.mid(path.lastIndexOf('/') + 1));
}

// Counts the journal's renames as the plan checks them, for the progress the caller shows.
class CheckCount
{
public:
    CheckCount(const Journal &journal, const UndoPlanProgress &progress) : m_progress(progress)
    {
        if (!m_progress)
            return;
        for (const auto &row : journal.rows)
            m_total += qsizetype(row.size());
        m_progress(0, m_total);
    }
    void next()
    {
        if (m_progress)
            m_progress(++m_checked, m_total);
    }

private:
    const UndoPlanProgress &m_progress;
    qsizetype m_checked = 0;
    qsizetype m_total = 0;
};

// The rows of the undo of a renaming, walked back from its last rename.
void planRenamingUndo(const Journal &journal, DiskView &disk, UndoPlan &plan, CheckCount &count)
{
    int unproven = 0;
    for (auto row = journal.rows.crbegin(); row != journal.rows.crend(); ++row) {
        for (auto move = row->crbegin(); move != row->crend(); ++move) {
            count.next();
            if (move->state == JournalMove::NotDone)
                continue;
            if (move->identity.known()) {
                const DiskView::Slot now = disk.at(move->to);
                if (now.present && now.identity == move->identity) {
                    plan.rows.emplace_back(move->to, move->from);
                    plan.identities.push_back(move->identity);
                    disk.walkBack(*move);
                    continue;
                }
                // Renamed, as the journal says, but no longer under its new name: the undo says so
                // when it tries. A file found under its old name again (a rename a power cut took
                // back) needs nothing.
                const DiskView::Slot old = disk.at(move->from);
                if (move->state == JournalMove::Done && !(old.present && old.identity == move->identity)) {
                    plan.rows.emplace_back(move->to, move->from);
                    plan.identities.push_back(move->identity);
                }
                continue;
            }
            // No identity: an older journal, or no file had the old name when the row was written.
            if (move->state == JournalMove::Unknown) {
                if (journal.version < 2 && disk.doneWithoutIdentity(*move))
                    ++unproven;
                continue;
            }
            plan.rows.emplace_back(move->to, move->from);
            plan.identities.push_back(FileIdentity{});
            disk.walkBack(*move);
        }
    }
    if (unproven > 0)
        plan.notes.append(CountedText("Undo",
                                      "The journal %1 is of an older kind that does not tell files apart: 1 file "
                                      "whose renaming it does not confirm keeps its name.",
                                      QT_TRANSLATE_N_NOOP("Undo",
                                                          "The journal %1 is of an older kind that does not tell files "
                                                          "apart: %Ln files whose renaming it does not confirm keep "
                                                          "their names."),
                                      unproven)
                              .arg(journalName(plan.journal)));
}

// The rows an undo left undone, in the order it tried them: each file still under the name the
// undo was to take from it.
void planUndoRetry(const Journal &journal, FileSystem &fs, DiskView &disk, UndoPlan &plan, CheckCount &count)
{
    plan.retry = true;
    if (journal.version >= 2) {
        for (const auto &row : journal.rows) {
            for (const JournalMove &move : row) {
                count.next();
                struct stat st;
                if (move.identity.known() && fs.lstat(move.from, st) == 0 && FileIdentity::of(st) == move.identity) {
                    plan.rows.emplace_back(move.from, move.to);
                    plan.identities.push_back(move.identity);
                }
            }
        }
        return;
    }
    std::vector<const JournalMove *> left;
    for (auto row = journal.rows.crbegin(); row != journal.rows.crend(); ++row) {
        for (auto move = row->crbegin(); move != row->crend(); ++move) {
            count.next();
            if (disk.doneWithoutIdentity(*move))
                disk.walkBack(*move);
            else
                left.push_back(&*move);
        }
    }
    // A file that has gone since cannot be given its name back: the first undo said so.
    for (auto move = left.crbegin(); move != left.crend(); ++move) {
        struct stat st;
        if (fs.lstat((*move)->from, st) == 0) {
            plan.rows.emplace_back((*move)->from, (*move)->to);
            plan.identities.push_back(FileIdentity{});
        }
    }
}

// A failure of the undo's own: the file under the present name is not the one the renaming moved.
constexpr int kNotTheSameFile = -1;

QString quoted(const QByteArray &path)
{
    return QLatin1Char('"') + DecodeName(path) + QLatin1Char('"');
}

QString describeFailure(int error, const QByteArray &from, const QByteArray &to)
{
    switch (error) {
    case EEXIST:
        return QCoreApplication::translate("Undo", "%1: %2 is taken, so %3 keeps its name")
            .arg(DescribeError(error), quoted(to), quoted(from));
    case ENOENT:
        return QCoreApplication::translate("Undo", "%1: %2 cannot get back the name %3")
            .arg(DescribeError(error), quoted(from), quoted(to));
    case kNotTheSameFile:
        return QCoreApplication::translate("Undo",
                                           "%1 is no longer the file the renaming gave that name, so it keeps its name")
            .arg(quoted(from));
    default:
        return QCoreApplication::translate("Undo", "%1: %2 keeps its name").arg(DescribeError(error), quoted(from));
    }
}

} // namespace

UndoPlan PlanUndo(FileSystem &fs, const QByteArray &journalFolder, const QByteArray &journalPath,
                  const UndoPlanProgress &progress)
{
    UndoPlan plan;
    plan.problem = StateFolderProblem(fs, journalFolder);
    if (!plan.problem.isEmpty()) {
        plan.status = UndoPlan::UnsafeFolder;
        return plan;
    }
    // A renaming (or an undo) killed before its journal's first block was on the disk renamed
    // nothing: the last one that may have renamed a file is the one before it. Its writer would
    // have removed such a journal, had it lived.
    Journal journal;
    bool found = false;
    bool unstarted = false;
    const std::vector<QByteArray> paths =
        journalPath.isEmpty() ? JournalsNewestFirst(fs, journalFolder) : std::vector<QByteArray>{journalPath};
    for (const QByteArray &path : paths) {
        try {
            journal = ReadJournal(fs, path);
            plan.journal = path;
            found = true;
            break;
        } catch (const UnstartedJournal &) {
            unstarted = true;
            plan.notes.append(
                QCoreApplication::translate("Undo",
                                            "The journal %1 was passed over: its renaming stopped before its first "
                                            "rows were written, so it renamed no file.")
                    .arg(journalName(path)));
        } catch (const Failure &failure) {
            plan.status = UndoPlan::JournalDamaged;
            plan.journal = path;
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
    if (journal.damagedAt >= 0) {
        plan.damaged = true;
        plan.notes.append(
            QCoreApplication::translate("Undo",
                                        "The journal %1 is damaged at byte %2: only the files that its part "
                                        "before the damage and the disk prove were renamed get their old names "
                                        "back.")
                .arg(journalName(plan.journal))
                .arg(journal.damagedAt));
    }
    DiskView disk(fs);
    if (journal.kind == JournalKind::Unjournaled) {
        plan.status = UndoPlan::CannotUndo;
        return plan;
    }
    CheckCount count(journal, progress);
    switch (journal.kind) {
    case JournalKind::Unjournaled: break;
    case JournalKind::Renaming: planRenamingUndo(journal, disk, plan, count); break;
    case JournalKind::Undo: planUndoRetry(journal, fs, disk, plan, count); break;
    }
    plan.status = plan.rows.empty() ? UndoPlan::NothingLeft : UndoPlan::Ready;
    return plan;
}

QString DescribeUndoPlan(const UndoPlan &plan)
{
    switch (plan.status) {
    case UndoPlan::Ready: break;
    case UndoPlan::NoRenaming: return QCoreApplication::translate("Undo", "There is no renaming to undo.");
    case UndoPlan::NothingLeft:
        return plan.retry
            ? QCoreApplication::translate("Undo", "Nothing left to undo: the last renaming has been undone.")
            : QCoreApplication::translate("Undo", "Nothing to undo: the last renaming renamed no file.");
    case UndoPlan::CannotUndo:
        return QCoreApplication::translate("Undo", "The last renaming ran without a journal: it cannot be undone.");
    case UndoPlan::UnsafeFolder: return plan.problem;
    case UndoPlan::JournalDamaged:
        return QCoreApplication::translate("Undo",
                                           "The last renaming cannot be undone: its journal %1 cannot be read (%2).")
            .arg(journalName(plan.journal), plan.problem);
    }
    return QString();
}

QString UndoPlanNotes(const UndoPlan &plan)
{
    QString text;
    for (const QString &note : plan.notes)
        text += note + QLatin1Char('\n');
    return text;
}

QString UndoQuestion(qsizetype n)
{
    return CountedText("Undo", "1 file will get its old name back. Continue?",
                       QT_TRANSLATE_N_NOOP("Undo", "%Ln files will get their old names back. Continue?"), n);
}

QString DescribeUndoOutcome(const UndoOutcome &outcome)
{
    if (outcome.stopped)
        return QCoreApplication::translate("Undo", "Nothing was renamed: the undo's journal cannot be written: %1")
            .arg(outcome.journalFailure);
    QString restored =
        CountedText("Undo", "1 file got its old name back.",
                    QT_TRANSLATE_N_NOOP("Undo", "%Ln files got their old names back."), outcome.restored);
    if (outcome.failed == 0)
        return restored;
    const QString failed =
        CountedText("Undo", "1 file could not get its old name back.",
                    QT_TRANSLATE_N_NOOP("Undo", "%Ln files could not get their old names back."), outcome.failed);
    return QCoreApplication::translate("Undo", "%1 %2", "the files that got their old names back, then the others")
        .arg(restored, failed);
}

UndoOutcome CarryOutUndo(const UndoPlan &plan, Host &host, FileSystem &fs, const QByteArray &journalFolder,
                         RenameObserver *observer)
{
    using namespace UndoLastRenamingProc;
    UndoOutcome outcome;
    if (plan.status != UndoPlan::Ready)
        return outcome;
    const auto &rows = plan.rows;
    RenameJournal journal(fs, journalFolder, rows, JournalKind::Undo, &plan.identities);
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
        if (!observers.beforeRow(i)) {
            outcome.interrupted = true;
            break;
        }
        turns.tick();
        const auto &[from, to] = rows[size_t(i)];
        RowResult result;
        int rc = 0;
        // Only the file the renaming moved goes back; one that took its name since stays.
        const FileIdentity identity =
            i < qsizetype(plan.identities.size()) ? plan.identities[size_t(i)] : FileIdentity{};
        struct stat st;
        if (identity.known() && fs.lstat(from, st) == 0 && FileIdentity::of(st) != identity)
            rc = kNotTheSameFile;
        else
            rc = RenameWithoutReplacing(fs, from, to);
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
