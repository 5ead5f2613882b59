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
};

bool operator==(const PlanRow &a, const PlanRow &b);

// The rename plan: what the summary shows and what Start Renaming carries out, row by row.
struct RenamePlan
{
    QList<PlanRow> rows;

    // One row as a summary line, without its line end.
    static QString summaryLine(const PlanRow &row);
    // The summary: every row's line followed by CR LF, in row order.
    QString summaryText() const;
};

// The window's re-entry guards, owned by the window (or the tool) and shared by the preview
// and Start Renaming.
struct BusyFlags
{
    bool IsLoading = false;               // the window is restoring its settings at start-up
    bool IsBusy = false;                  // a preview or a renaming is running
    bool previewDroppedWhileBusy = false; // a preview was asked for during a running walk
};

// One missing or non-numeric input of the chosen rule: the message and the input to focus.
struct InputProblem
{
    QString message;
    QString focus;
};

// The checks of the chosen rule's inputs, in order; every failed check is listed.
QList<InputProblem> CheckRuleInputs(const RuleOptions &options, const QLocale &locale = QLocale());

// The plan for these entries: for each entry whose name the rule changes, a row from the entry to
// its folder joined with the new name. A bare name's new path is the new name alone; an empty
// entry gets no row. A count the rule cannot convert is reported once (location
// "Form1.PreviewRename") and gives no rows. Gives the host's event loop regular turns.
RenamePlan BuildRenamePlan(const QStringList &entries, const RuleOptions &options, Host &host);

enum class PreviewOutcome {
    Skipped,       // start-up is restoring settings, or a preview or renaming is running
    InputsMissing, // messages were shown; the plan was left as it was
    Built,         // the plan was rebuilt
};

// Where the preview reads its inputs and tells that the plan changed. The window reads its controls
// and list here; the command-line tool its arguments.
struct PreviewSource
{
    std::function<QStringList()> entries; // read once per walk
    std::function<RuleOptions()> options; // read once per walk
    std::function<void()> planChanged;    // optional: the plan was emptied or rebuilt
};

// The whole preview: the guards, the input checks with their messages and focus moves, then the
// plan rebuilt from the entries. When another preview is asked for during the walk (typing while a
// long list is previewed), the plan is built once more afterwards, so it matches what is on screen.
PreviewOutcome PreviewRename(BusyFlags &flags, const PreviewSource &source, Host &host, RenamePlan &plan);

} // namespace quillory
