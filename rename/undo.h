// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journalformat.h"
#include "startrenaming.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace quillory {

class FileSystem;
class Host;

// The numbered steps of the undo, as its error report names them.
namespace UndoLastRenamingProc {
inline constexpr char kLocation[] = "Form1.UndoLastRenaming";
enum Step {
    ReadJournal = 100, // read the last renaming's journal
    Restore = 102,     // give one file its old name back
};
} // namespace UndoLastRenamingProc

// What the undo of the last renaming would do.
struct UndoPlan
{
    enum Status {
        Ready,          // rows hold the renames that give the files their old names back
        NoRenaming,     // no journal: nothing was ever renamed here (or the journals were removed)
        NothingLeft,    // the last renaming renamed nothing, or its undo restored every file
        CannotUndo,     // the last renaming ran without a journal
        JournalDamaged, // the last journal cannot be read: problem says why
        UnsafeFolder,   // the state folder is another user's or others can write to it: problem says why
    };
    Status status = NoRenaming;
    // From each file's present name to its old one, in the order they are carried out: the reverse
    // of the renaming. An undo that is tried again after some of its files failed (their old name
    // was taken, say) holds only those files, in the same order as the first time.
    std::vector<std::pair<QByteArray, QByteArray>> rows;
    // For each row, the file it moves back (unknown where an older journal holds none): a file
    // under that name that is not this one is left alone.
    std::vector<FileIdentity> identities;
    bool interrupted = false; // the renaming did not reach its end (it was killed or stopped)
    bool retry = false;       // the last journal is itself an undo: rows are what it left undone
    bool damaged = false;     // the journal is damaged half-way: rows are what its intact part proves
    QString problem;          // why the journal could not be read
    QByteArray journal;       // the journal the plan comes from; empty when there is none
    // What the user must be told besides the rows: a journal passed over and why, a damaged one,
    // files an older journal cannot prove were renamed.
    QStringList notes;
};

// Plans the undo of the newest journal of journalFolder, or of the journal at journalPath when it is
// given. A renaming's rows are walked from the last to the first, and a file is moved back only
// when the file under its new name is the very one the renaming moved (its identity, which the
// journal took before the rename): a row the journal holds no result for (a renaming killed half-
// way) is thus decided by the disk, and a file the renaming never touched is never moved. A row of
// an older journal without identities is taken as its result says, and left alone without one.
// When the journal is an undo, the plan is what that undo left undone, as the disk shows it (a
// file still under the name the undo was to take from it): a second undo after a whole one finds
// nothing left, and an undo is never undone itself. Reads the disk, changes nothing.
// progress, when given, hears how many of the journal's renames have been checked against the disk
// and how many there are: once before the first, then after each.
using UndoPlanProgress = std::function<void(qsizetype checked, qsizetype total)>;
[[nodiscard]] UndoPlan PlanUndo(FileSystem &fs, const QByteArray &journalFolder,
                                const QByteArray &journalPath = QByteArray(),
                                const UndoPlanProgress &progress = UndoPlanProgress());

// The user-facing sentence for a plan that cannot be carried out (every status but Ready).
[[nodiscard]] QString DescribeUndoPlan(const UndoPlan &plan);

// The plan's notes as one text, each on its own line, ending with a line break; empty when none.
[[nodiscard]] QString UndoPlanNotes(const UndoPlan &plan);

// "N files will get their old names back. Continue?"
[[nodiscard]] QString UndoQuestion(qsizetype files);

// What one undo did.
struct UndoOutcome
{
    int restored = 0;         // files that got their old names back
    int failed = 0;           // files reported and left as they were
    bool stopped = false;     // the undo's own journal could not be written: nothing was renamed
    bool interrupted = false; // the observer stopped the undo before its last row
    QString journalFailure;
};

// The closing sentence: how many files got their old names back, and how many could not.
[[nodiscard]] QString DescribeUndoOutcome(const UndoOutcome &outcome);

// Carries out a Ready plan with the rename that never replaces a file, journaled in journalFolder
// like any renaming (all its rows are written before the first file is touched; when that fails
// nothing is renamed and the outcome says why). A row whose old name is taken, or whose file has
// gone, is one error report (UndoLastRenamingProc::Restore) and is left as it is; the undo goes on
// with the next row; so is a row whose file under the present name is no longer the one the plan
// names. Gives the host's event loop regular turns; observer, when given, hears each row's result
// (RowResult::Renamed or Failed) and may stop the undo before a row (beforeRow).
UndoOutcome CarryOutUndo(const UndoPlan &plan, Host &host, FileSystem &fs, const QByteArray &journalFolder,
                         RenameObserver *observer = nullptr);

} // namespace quillory
