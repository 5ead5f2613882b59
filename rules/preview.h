// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "removalrules.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace quillory {

class Host;

// The text between the two paths of every planned rename.
inline constexpr char kRenameAction[] = " file will be renamed to ";

// One planned rename: the entry's text exactly as listed, and its full new path.
struct PlanRow
{
    QString before;
    QString after;
    qsizetype entry = -1; // the index of the list entry the row was built from; -1 when none
};

// Rows are equal when they rename the same path to the same path, whichever entry they came from.
bool operator==(const PlanRow &a, const PlanRow &b);

// The rename plan: what the summary shows and what Start Renaming carries out, row by row.
struct RenamePlan
{
    QList<PlanRow> rows;
    // The entries the rule could not decide on within its limits (a pattern that backtracks too
    // long): they keep their names and have no row.
    QList<qsizetype> undecided{};

    // One row as a summary line, without its line end.
    static QString summaryLine(const PlanRow &row);
    // The summary: every row's line followed by CR LF, in row order.
    QString summaryText() const;
};

// Where the plan's failures are reported: the window's preview, whoever builds the plan.
namespace PreviewRenameProc {
inline constexpr char kLocation[] = "Form1.PreviewRename";
enum Step {
    ApplyRule = 124, // the rule's count converted for the walk
};
} // namespace PreviewRenameProc

// One input of the rule that will not do: the message, and which of the rule's inputs (its index
// in the rule's row of the table) to focus.
struct InputProblem
{
    QString message;
    qsizetype input;
    bool besideBox = false; // a value that will not do (a pattern that does not compile): the
                            // window shows it beside the box while the user types
};

// The checks of the rule's inputs, input by input in the order of its row, each as its kind checks
// (a count: blank, then not numeric; a text: empty; a pattern: empty, then its fault). Every failed
// check is listed.
[[nodiscard]] QList<InputProblem> CheckRuleInputs(const RemovalRule &rule, const QLocale &locale = QLocale());

// What is said of an entry that the rule could not decide on within its limits (RenamePlan's
// undecided), and of how many there were.
[[nodiscard]] QString UndecidedEntryMessage(const QString &entry);
[[nodiscard]] QString UndecidedEntriesMessage(qsizetype count);

// The plan for these entries: for each entry whose name the rule changes, a row from the entry to
// its folder joined with the new name. A bare name's new path is the new name alone; an empty
// entry gets no row. A count the rule cannot convert is reported once (PreviewRenameProc) and
// gives no rows. An entry the rule cannot decide on within its limits is listed in undecided and
// gets no row. Gives the host's event loop regular turns, and after each one tells
// entriesDone, when given, how many entries have been planned so far.
[[nodiscard]] RenamePlan BuildRenamePlan(const QStringList &entries, const RemovalRule &rule, Host &host,
                                         const std::function<void(qsizetype)> &entriesDone = {});

} // namespace quillory
