// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "startrenaming.h"

#include <QList>

namespace quillory {

class FileSystem;

// Foresees what StartRenaming will make of each row when nothing else changes the disk
// meanwhile: renamed to After, renamed to After + "2", failed (with the reason it will give) or
// handed to the wildcard renamer. It runs StartRenaming itself against a layer that reads fs and
// keeps every rename in memory, so the prediction and the renaming take the same decisions in the
// same order; nothing on disk changes and no report is shown. The disk is asked once per path at
// most, and a folder that holds many of the plan's rows is listed once instead. The observer
// hears each row's foreseen result, and the wildcard renamer's foreseen renames, as it would
// during the renaming; answering false to beforeRows stops the prediction there.
RenameOutcome PredictRenaming(const PlanRows &rows, FileSystem &fs, RenameObserver *observer);

// Every row's foreseen result, in row order (see above).
[[nodiscard]] QList<RowResult> PredictRenaming(const PlanRows &rows, FileSystem &fs);

} // namespace quillory
