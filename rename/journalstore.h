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

// The largest journal read back (a renaming of some millions of files).
inline constexpr qint64 kLargestJournal = qint64(1) << 30;

// Why journals may not be kept in or read from the folder, for the user; empty when they may (or
// when it does not exist yet: it is then made for this user alone). The folder must be this user's
// and no one else may write to it: anyone who can put a journal there could make an undo rename
// this user's files.
[[nodiscard]] QString StateFolderProblem(FileSystem &fs, const QByteArray &folder);

// Reads the journal at path (see ParseJournal): a regular file of this user's, never a link, fifo
// or device, and at most kLargestJournal bytes. Throws Failure when the file cannot be read or is
// no journal, and UnstartedJournal when it ends before its first block does.
[[nodiscard]] Journal ReadJournal(FileSystem &fs, const QByteArray &path);

// The paths of the folder's journals, newest first; empty when it has none (or cannot be listed).
[[nodiscard]] std::vector<QByteArray> JournalsNewestFirst(FileSystem &fs, const QByteArray &folder);

// The path of the folder's newest journal; empty when it has none (or cannot be listed).
[[nodiscard]] QByteArray LatestJournal(FileSystem &fs, const QByteArray &folder);

// Makes the folder (and the missing folders on its way, each for this user alone) and a new journal
// file in it, numbered after the newest one there. Answers 0 with the file's path and open
// descriptor, or the errno of the failure with where it happened; a folder that StateFolderProblem
// refuses is EPERM, with problem saying why.
int CreateJournalFile(FileSystem &fs, const QByteArray &folder, QByteArray &path, int &fd, QByteArray &failedAt,
                      QString &problem);

// The path the journal numbered number has in the folder.
[[nodiscard]] QByteArray JournalPath(const QByteArray &folder, quint64 number);

// The number of a journal's path ("renaming-0000000012.journal": 12); 0 for any other name.
[[nodiscard]] quint64 JournalNumber(const QByteArray &path);

// Removes the folder's journals that the newest, at path, leaves out of the kJournalsKept last.
void RemoveOldJournals(FileSystem &fs, const QByteArray &folder, const QByteArray &newest);

} // namespace quillory
