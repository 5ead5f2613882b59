// SPDX-License-Identifier: GPL-3.0-or-later
#include "startrenaming.h"

#include "errorreport.h"
#include "filesystem.h"
#include "host.h"
#include "namecodec.h"
#include "paths.h"
#include "wildcardrenamer.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>

namespace quillory {

namespace {

// The observer hears of the rows in batches that grow from a small first one, so that a short
// renaming starts at once and a long one asks it rarely.
constexpr qsizetype kFirstBatch = 256;
constexpr qsizetype kLargestBatch = 16384;

bool holdsWildcard(const QString &path)
{
    return path.contains(QLatin1Char('?')) || path.contains(QLatin1Char('*'));
}

} // namespace

RenameOutcome StartRenaming(const PlanRows &rows, Host &host, FileSystem &fs, const QString &location,
                            RenameObserver *observer)
{
    using namespace StartRenamingProc;
    RenameOutcome outcome;
    Procedure proc(host, location);
    EventTurns turns(host);
    qsizetype batchEnd = 0;
    qsizetype batch = kFirstBatch;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        if (observer && !observer->beforeRow(index)) {
            outcome.stopped = true;
            break;
        }
        if (observer && index == batchEnd) {
            const qsizetype count = std::min(batch, rows.size() - index);
            if (!observer->beforeRows(index, count)) {
                outcome.stopped = true;
                break;
            }
            batchEnd = index + count;
            batch = std::min(batch * 2, kLargestBatch);
        }
        turns.tick();
        const PlanRow row = rows.at(index);
        RowResult result;
        result.finalPath = row.before;
        const QStringView newName = QStringView(row.after).mid(LastSeparatorIn(row.after) + 1);
        if (NamesNoFile(newName)) {
            result.reason = newName.isEmpty()
                ? QCoreApplication::translate("ErrorReport", "Bad file name: the new name is empty")
                : QCoreApplication::translate("ErrorReport", "Bad file name: the new name \"%1\" names no file")
                      .arg(newName);
            // The error box names the file; the row's own reason is the plain one.
            proc.report(NoFileName, NamingTheFile(result.reason, row.before));
            ++outcome.failedRows;
        } else if (holdsWildcard(row.before) && !FileExists(fs, row.before)) {
            result.kind = RowResult::Wildcard;
            result.finalPath.clear();
            WildcardOutcome wild;
            const bool ok = proc.step(Wildcard, [&] {
                wild = RenameFilesWild(
                    row.before, row.after, host, fs,
                    [&](const QByteArray &from, const QByteArray &to) {
                        if (observer)
                            observer->wildcardFileRenamed(index, from, to);
                    },
                    [&](const QByteArray &from, const QByteArray &to) {
                        return !observer || observer->beforeExtraRename(index, from, to);
                    });
            });
            outcome.stopped = wild.stopped;
            result.wildcardRenamed = wild.renamed;
            outcome.renamed += result.wildcardRenamed;
            if (result.wildcardRenamed == 0)
                ++outcome.wildcardRowsWithoutRename;
            if (!ok || wild.failures > 0) {
                ++outcome.failedRows;
                // The wildcard renamer reports under its own name: its reason is its own last failure.
                result.reason = ok ? wild.lastFailure : proc.lastFailure();
            }
        } else {
            // A failed rename is an expected outcome, reported without an exception: a plan of
            // missing files fails row after row, and unwinding would cost more than the rename.
            QString failure;
            bool ok = proc.step(Rename, [&] {
                const EncodedName from = EncodeName(row.before);
                const EncodedName to = from.ok() ? EncodeName(row.after) : EncodedName();
                if (!from.ok() || !to.ok()) {
                    failure = DescribeEncodeError(from.ok() ? to.error : from.error);
                    return;
                }
                int rc = RenameWithoutReplacing(fs, from.bytes, to.bytes);
                result.kind = RowResult::Renamed;
                if (rc == EEXIST) {
                    const QByteArray to2 = to.bytes + '2'; // the "2" goes after the extension
                    result.afterTaken = true;
                    if (observer && !observer->beforeExtraRename(index, from.bytes, to2)) {
                        outcome.stopped = true;
                        return;
                    }
                    rc = RenameWithoutReplacing(fs, from.bytes, to2);
                    result.kind = RowResult::RenamedWith2;
                }
                if (rc != 0) {
                    result.error = rc;
                    failure = DescribeError(rc);
                }
            });
            if (ok && !failure.isEmpty()) {
                proc.report(Rename, NamingTheFile(failure, row.before));
                ok = false;
            }
            if (outcome.stopped) {
                result.kind = RowResult::Failed;
                result.reason = QCoreApplication::translate("Renaming", "The renaming was stopped before this file");
            } else if (ok) {
                result.finalPath = result.kind == RowResult::Renamed ? row.after : row.after + QLatin1Char('2');
                ++outcome.renamed;
            } else {
                result.kind = RowResult::Failed;
                result.reason = failure.isEmpty() ? proc.lastFailure() : failure;
                ++outcome.failedRows;
            }
        }
        if (observer)
            observer->rowDone(index, result);
        if (outcome.stopped)
            break;
    }
    return outcome;
}

} // namespace quillory
