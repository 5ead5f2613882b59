// SPDX-License-Identifier: GPL-3.0-or-later
// Where the renaming journals are kept: one file per renaming, "renaming-<number>.journal", in the
// user's state folder; the highest number is the last renaming.
#pragma once

#include "journalformat.h"

#include <QByteArray>

#include <vector>

namespace quillory {

class FileSystem;

// The journals' folder: $XDG_STATE_HOME/quillory, or ~/.local/state/quillory when XDG_STATE_HOME
// is unset, empty or not an absolute path. Empty when HOME is not set either.
[[nodiscard]] QByteArray JournalFolder();

// How many journals a folder keeps: a new journal removes all but the newest ones, itself included.
inline constexpr int kJournalsKept = 5;

// Reads the journal at path (see ParseJournal). Throws Failure when the file cannot be read or is
// no journal, and UnstartedJournal when it ends before its first block does.
[[nodiscard]] Journal ReadJournal(FileSystem &fs, const QByteArray &path);

// The paths of the folder's journals, newest first; empty when it has none (or cannot be listed).
[[nodiscard]] std::vector<QByteArray> JournalsNewestFirst(FileSystem &fs, const QByteArray &folder);

// The path of the folder's newest journal; empty when it has none (or cannot be listed).
[[nodiscard]] QByteArray LatestJournal(FileSystem &fs, const QByteArray &folder);

// Makes the folder (and the missing folders on its way) and a new journal file in it, numbered
// after the newest one there. Answers 0 with the file's path and open descriptor, or the errno of
// the failure with where it happened.
int CreateJournalFile(FileSystem &fs, const QByteArray &folder, QByteArray &path, int &fd, QByteArray &failedAt);

// Removes the folder's journals that the newest, at path, leaves out of the kJournalsKept last.
void RemoveOldJournals(FileSystem &fs, const QByteArray &folder, const QByteArray &newest);

} // namespace quillory
