// SPDX-License-Identifier: GPL-3.0-or-later
#include "startrenaming.h"

#include "errorreport.h"
#include "filesystem.h"
#include "host.h"
#include "namecodec.h"
#include "paths.h"
#include "wildcardrenamer.h"

#include <cerrno>
#include <optional>

namespace quillory {

namespace {

// Statement numbers of Start Renaming in the error report.
constexpr int kStepWildcard = 110;
constexpr int kStepTakenTarget = 112;
constexpr int kStepRename = 114;

bool holdsWildcard(const QString &path)
{
    return path.contains(QLatin1Char('?')) || path.contains(QLatin1Char('*'));
}

QByteArray encodeOrFail(const QString &path)
{
    EncodedName encoded = EncodeName(path);
    if (!encoded.ok())
        throw Failure(DescribeEncodeError(encoded.error));
    return std::move(encoded.bytes);
}

} // namespace

RenameOutcome StartRenaming(const QList<PlanRow> &rows, Host &host, FileSystem &fs)
{
    RenameOutcome outcome;
    Procedure proc(host, QStringLiteral("Form1.PushButton2_Click"));
    EventTurns turns(host);
    for (const PlanRow &row : rows) {
        turns.tick();
        const QString newName = NamePartOf(row.after);
        if (newName.isEmpty() || newName == QLatin1String(".") || newName == QLatin1String("..")) {
            // Such a name names no file here; renaming to it would move the file elsewhere or fail
            // obscurely, so the row fails plainly and the file keeps its name.
            proc.report(kStepTakenTarget,
                        newName.isEmpty()
                            ? QStringLiteral("Bad file name: the new name is empty")
                            : QStringLiteral("Bad file name: the new name \"%1\" names no file").arg(newName));
            ++outcome.failedRows;
            continue;
        }

        if (holdsWildcard(row.before) && !FileExists(fs, row.before)) {
            int renamed = 0, failures = 0;
            const bool ok = proc.step(kStepWildcard, [&] {
                const WildcardOutcome wild = RenameFilesWild(row.before, row.after, host, fs);
                renamed = wild.renamed;
                failures = wild.failures;
            });
            outcome.renamed += renamed;
            if (renamed == 0)
                ++outcome.wildcardRowsWithoutRename;
            if (!ok || failures > 0)
                ++outcome.failedRows;
            continue;
        }

        const bool ok = proc.step(kStepRename, [&] {
            const QByteArray from = encodeOrFail(row.before);
            const QByteArray to = encodeOrFail(row.after);
            int rc = RenameWithoutReplacing(fs, from, to);
            if (rc == EEXIST)
                rc = RenameWithoutReplacing(fs, from, to + '2'); // the "2" goes after the extension
            if (rc != 0)
                throw Failure(DescribeError(rc));
        });
        if (ok)
            ++outcome.renamed;
        else
            ++outcome.failedRows;
    }
    return outcome;
}

std::optional<RenameOutcome> RunStartRenaming(BusyFlags &flags, RenamePlan &plan, Host &host, FileSystem &fs,
                                              const std::function<void()> &planChanged)
{
    if (flags.IsBusy)
        return std::nullopt;
    flags.IsBusy = true;
    const QList<PlanRow> rows = plan.rows;
    const RenameOutcome outcome = StartRenaming(rows, host, fs);
    plan.rows.clear();
    if (planChanged)
        planChanged();
    host.showMessage(QStringLiteral("Done."));
    flags.IsBusy = false;
    return outcome;
}

} // namespace quillory
