// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview.h"
#include "renameobserver.h"

#include <QList>
#include <QString>

namespace quillory {

class FileSystem;
class Host;

// The numbered steps of Start Renaming, as its error report names them, and the location of the
// button that runs it (the window's and the tool's renamings report alike).
namespace StartRenamingProc {
inline constexpr char kLocation[] = "Form1.PushButton2_Click";
enum Step {
    Wildcard = 110,   // the row handed to the wildcard renamer
    NoFileName = 112, // the new name names no file
    Rename = 114,     // the row renamed to After, or to After + "2"
};
} // namespace StartRenamingProc

// What one run of Start Renaming did, for callers that must tell it (the command-line tool).
struct RenameOutcome
{
    int renamed = 0;                   // files that got their new name (or the new name with "2")
    int failedRows = 0;                // rows reported as failed; their files kept their names
    int wildcardRowsWithoutRename = 0; // rows handed to the wildcard renamer that renamed no file
    bool stopped = false;              // the observer stopped the renaming before its last rename
};

// Carries out the rows in order. A row whose "Before" holds "?" or "*" and names no existing file
// goes to the wildcard renamer; any other row renames Before to After, or to After + "2" when After
// is taken. A new name that names no file (empty, ".", "..") fails its row before anything is
// tried. Each failed row is one error report at location (StartRenamingProc's steps) and the run
// goes on with the next row. Nothing is ever replaced. Gives the host's event loop regular turns.
// The observer, when given, is told of each batch of rows before it is carried out and of each
// row's result.
RenameOutcome StartRenaming(const PlanRows &rows, Host &host, FileSystem &fs, const QString &location,
                            RenameObserver *observer = nullptr);

} // namespace quillory
