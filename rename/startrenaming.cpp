// SPDX-License-Identifier: GPL-3.0-or-later
#include "startrenaming.h"

#include "errorreport.h"
#include "filesystem.h"
#include "host.h"
#include "namecodec.h"
#include "pathbytes.h"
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

// The name part of a path's bytes.
QByteArrayView namePartOf(const QByteArray &path)
{
    qsizetype start = path.size();
    while (start > 0 && path[start - 1] != char(kSeparator))
        --start;
    return QByteArrayView(path).sliced(start);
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
    PathBytes paths(rows.store());
    QByteArray from, to; // the row's bytes, reused from row to row
    QString afterText;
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
        // The row's bytes come straight from the store; its texts are made only where a result or
        // a message needs them (most rows need only the new path's).
        const EncodeError beforeError = paths.encode(rows.beforeRef(index), from);
        const EncodeError afterError =
            beforeError == EncodeError::None ? paths.encode(rows.afterRef(index), to) : EncodeError::None;
        const auto beforeText = [&] { return rows.before(index); };
        const bool encoded = beforeError == EncodeError::None && afterError == EncodeError::None;
        RowResult result;
        const bool noFileName = encoded ? NamesNoFile(namePartOf(to)) : NamesNoFile(NamePartOf(rows.after(index)));
        const bool wildcard = beforeError == EncodeError::None ? HoldsWildcard(from) : HoldsWildcard(beforeText());
        if (noFileName) {
            const QString name = NamePartOf(rows.after(index));
            result.finalPath = beforeText();
            result.reason = name.isEmpty()
                ? QCoreApplication::translate("ErrorReport", "Bad file name: the new name is empty")
                : QCoreApplication::translate("ErrorReport", "Bad file name: the new name \"%1\" names no file")
                      .arg(name);
            // The error box names the file; the row's own reason is the plain one.
            proc.report(NoFileName, NamingTheFile(result.reason, result.finalPath));
            ++outcome.failedRows;
        } else if (wildcard && !FileExists(fs, beforeText())) {
            result.kind = RowResult::Wildcard;
            WildcardOutcome wild;
            const bool ok = proc.step(Wildcard, [&] {
                wild = RenameFilesWild(
                    beforeText(), rows.after(index), host, fs,
                    [&](const QByteArray &wildFrom, const QByteArray &wildTo) {
                        if (observer)
                            observer->wildcardFileRenamed(index, wildFrom, wildTo);
                    },
                    [&](const QByteArray &wildFrom, const QByteArray &wildTo) {
                        return !observer || observer->beforeExtraRename(index, wildFrom, wildTo);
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
                if (!encoded) {
                    failure = DescribeEncodeError(beforeError != EncodeError::None ? beforeError : afterError);
                    return;
                }
                int rc = RenameWithoutReplacing(fs, from, to);
                result.kind = RowResult::Renamed;
                if (rc == EEXIST) {
                    to.append('2'); // the "2" goes after the extension
                    result.afterTaken = true;
                    if (observer && !observer->beforeExtraRename(index, from, to)) {
                        outcome.stopped = true;
                        return;
                    }
                    rc = RenameWithoutReplacing(fs, from, to);
                    result.kind = RowResult::RenamedWith2;
                }
                if (rc != 0) {
                    result.error = rc;
                    failure = DescribeError(rc);
                }
            });
            if (ok && !failure.isEmpty()) {
                proc.report(Rename, NamingTheFile(failure, beforeText()));
                ok = false;
            }
            if (outcome.stopped) {
                result.kind = RowResult::Failed;
                result.finalPath = beforeText();
                result.reason = QCoreApplication::translate("Renaming", "The renaming was stopped before this file");
            } else if (ok) {
                rows.afterInto(index, afterText);
                result.finalPath = afterText;
                if (result.kind == RowResult::RenamedWith2)
                    result.finalPath.append(QLatin1Char('2'));
                ++outcome.renamed;
            } else {
                result.kind = RowResult::Failed;
                result.finalPath = beforeText();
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
