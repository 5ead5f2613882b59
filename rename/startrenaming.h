// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview.h"

#include <QList>
#include <QString>

namespace quillory {

class FileSystem;
class Host;

// What one run of Start Renaming did, for callers that must tell it (the command-line tool).
struct RenameOutcome
{
    int renamed = 0;                   // files that got their new name (or the new name with "2")
    int failedRows = 0;                // rows reported as failed; their files kept their names
    int wildcardRowsWithoutRename = 0; // rows handed to the wildcard renamer that renamed no file
};

// Carries out the rows in order. A row whose "Before" holds "?" or "*" and names no existing file
// goes to the wildcard renamer; any other row renames Before to After, or to After + "2" when After
// is taken. A new name that is empty, "." or ".." fails its row before anything is tried. Each
// failed row is one error report ("Form1.PushButton2_Click") and the run goes on with the next row.
// Nothing is ever replaced. Gives the host's event loop regular turns.
RenameOutcome StartRenaming(const QList<PlanRow> &rows, Host &host, FileSystem &fs);

// The whole command: does nothing while a preview or renaming runs; otherwise renames the plan's
// rows, empties the plan (planChanged is told) and shows "Done.". Returns nothing when skipped.
std::optional<RenameOutcome> RunStartRenaming(BusyFlags &flags, RenamePlan &plan, Host &host, FileSystem &fs,
                                              const std::function<void()> &planChanged = {});

} // namespace quillory
