// SPDX-License-Identifier: GPL-3.0-or-later
// Start Renaming and Undo Last Renaming, and the list entries that follow the renamed files.
#include "form1.h"

#include "counted.h"
#include "filelistmodel.h"
#include "host.h"
#include "journal.h"
#include "namecodec.h"
#include "planchecks.h"
#include "startrenaming.h"
#include "undo.h"

#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace quillory {

namespace {

// Notes the rows whose files an undo gives their old names back, so that their entries can show
// the old paths again; and counts the rows done in the caption.
class UndoFollower : public RenameObserver
{
public:
    explicit UndoFollower(std::function<void(qsizetype)> progress) : m_progress(std::move(progress)) { m_progress(0); }

    void rowDone(qsizetype row, const RowResult &result) override
    {
        m_progress(row + 1);
        if (result.kind == RowResult::Renamed && row >= 0)
            restoredRows.push_back(row);
    }

    std::vector<qsizetype> restoredRows; // ascending

private:
    std::function<void(qsizetype)> m_progress;
};

} // namespace

void Form1::setEntryPaths(const QList<std::pair<QString, QString>> &renames)
{
    QHash<QString, QString> byOldPath;
    byOldPath.reserve(renames.size());
    for (const auto &[from, to] : renames)
        byOldPath.insert(from, to);
    if (m_files->replaceTexts(byOldPath) > 0 && !m_plan.rows.isEmpty())
        PreviewRename();
}

void Form1::setEntryPaths(const std::vector<std::pair<QByteArray, QByteArray>> &renames,
                          const std::vector<qsizetype> &rows)
{
    // The paths are matched as the list shows them, decoded; a path's text is made only while it
    // is compared, so that an undo of a million files holds no second copy of their paths. Where
    // several rows have the same path, the last one counts.
    std::vector<std::pair<size_t, qsizetype>> byHash;
    byHash.reserve(rows.size());
    for (const qsizetype row : rows)
        if (row >= 0 && std::size_t(row) < renames.size())
            byHash.emplace_back(qHash(DecodeName(renames[std::size_t(row)].first)), row);
    std::sort(byHash.begin(), byHash.end());
    const qsizetype changed = m_files->replaceTexts([&](const QString &text, QString &newText) {
        const size_t hash = qHash(text);
        const auto first = std::lower_bound(byHash.cbegin(), byHash.cend(), std::make_pair(hash, qsizetype(-1)));
        for (auto it = std::upper_bound(first, byHash.cend(), std::make_pair(hash, qsizetype(renames.size())));
             it != first;) {
            --it;
            const auto &[from, to] = renames[std::size_t(it->second)];
            if (DecodeName(from) == text) {
                newText = DecodeName(to);
                return true;
            }
        }
        return false;
    });
    if (changed > 0 && !m_plan.rows.isEmpty())
        PreviewRename();
}

// Gives each entry whose row was renamed the path its file now has, batch by batch as the renaming
// goes (one notification for the list per batch). Rows that failed leave their entries as they are.
class Form1::RenamingFollower : public RenameObserver
{
public:
    RenamingFollower(Form1 &form, const PlanRows &rows) : m_form(form), m_total(rows.size())
    {
        m_form.m_renamingEntries.clear();
        m_form.m_renamingEntries.reserve(size_t(rows.size()));
        for (qsizetype row = 0; row < rows.size(); ++row)
            m_form.m_renamingEntries.push_back(rows.entry(row));
        if (m_pace.due())
            m_form.setWindowTitle(RenamingCaption(ownCaption(), 0, m_total));
    }
    ~RenamingFollower() override
    {
        m_form.m_renamingEntries.clear();
        m_form.restoreCaption();
    }
    RenamingFollower(const RenamingFollower &) = delete;
    RenamingFollower &operator=(const RenamingFollower &) = delete;

    bool beforeRows(qsizetype, qsizetype) override
    {
        flush();
        return true;
    }

    void wildcardFileRenamed(qsizetype row, const QByteArray &, const QByteArray &to) override
    {
        // A row of a lossy name may rename several files; its entry stands for the first.
        if (m_wildcardFirst.note(row, to))
            m_renamed.append({row, m_wildcardFirst.of(row)});
    }

    void rowDone(qsizetype row, const RowResult &result) override
    {
        if (result.kind == RowResult::Renamed || result.kind == RowResult::RenamedWith2)
            m_renamed.append({row, result.finalPath});
        if (m_pace.due())
            m_form.setWindowTitle(RenamingCaption(ownCaption(), row + 1, m_total));
    }

    // Hands the new paths gathered so far to the list, each to the entry its row stands for now.
    void flush()
    {
        QList<std::pair<qsizetype, QString>> changes;
        changes.reserve(m_renamed.size());
        for (const auto &[row, path] : std::as_const(m_renamed)) {
            const qsizetype entry = m_form.m_renamingEntries[size_t(row)];
            if (entry >= 0)
                changes.append({entry, path});
        }
        m_renamed.clear();
        if (!changes.isEmpty())
            m_form.m_files->setTexts(changes);
    }

private:
    Form1 &m_form;
    qsizetype m_total;
    ProgressPace m_pace;
    QList<std::pair<qsizetype, QString>> m_renamed; // (row, new path) not yet handed to the list
    WildcardFirstRenamed m_wildcardFirst;
};

QString Form1::doneText(const RenameOutcome &outcome) const
{
    // Errors the user chose not to see must not end in a bare "Done.": that would read as success.
    if (m_host.hiddenReports() == 0 || outcome.failedRows == 0)
        return tr("Done.");
    return CountedText(
        "quillory::Form1", "Done. 1 file could not be renamed and kept its name.",
        QT_TRANSLATE_N_NOOP("quillory::Form1", "Done. %Ln files could not be renamed and kept their names."),
        outcome.failedRows);
}

void Form1::PushButton2_Click()
{
    if (m_flags.IsBusy)
        return;
    // An input that will not do shows only under its box while the user types; renaming now says
    // it once and renames nothing.
    if (const std::optional<RemovalRule> rule = chosenRule()) {
        for (const InputProblem &p : CheckRuleInputs(*rule)) {
            if (!p.besideBox)
                continue;
            m_host.showMessage(p.message);
            m_host.moveFocus(rulePanel(chosenOption())->boxes[std::size_t(p.input)]->objectName());
            return;
        }
    }
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, QStringLiteral("renaming"));
    qsizetype renamedRows = 0;
    {
        BusyScope busy(m_flags);
        m_flags.previewAskedWhileBusy = false;
        // The disk is about to change: what the checks would still find no longer matters.
        m_checks->cancel();
        const PlanRows rows = m_plan.rows;
        RenamingFollower follower(*this, rows);
        const RenameOutcome outcome = StartJournaledRenaming(
            rows, m_host, m_fs, QString::fromLatin1(StartRenamingProc::kLocation), JournalFolder(), &follower);
        follower.flush();
        renamedRows = rows.size();
        restoreCaption(); // "Done." follows: the caption no longer counts
        // A renaming that its journal refused before the first file touched nothing: the plan stays.
        if (!outcome.stopped || outcome.renamed > 0) {
            m_plan.rows.clear();
            showPlan();
            if (!outcome.stopped)
                m_host.showMessage(doneText(outcome));
        }
    }
    returnFreedMemoryAfter(renamedRows);
    // A change made while the files were renamed (typing, a list command) asked for a preview
    // that could not be built then; without it the summary would stay empty while the list and
    // the options say otherwise.
    if (m_flags.previewAskedWhileBusy)
        PreviewRename();
}

void Form1::UndoLastRenaming()
{
    if (m_flags.IsBusy)
        return;
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, QStringLiteral("renaming"));
    bool undone = false;
    qsizetype undoneRows = 0;
    {
        BusyScope busy(m_flags);
        m_flags.previewAskedWhileBusy = false;
        auto arrow = qScopeGuard([this] {
            setHourglass(false);
            restoreCaption();
        });
        m_checks->cancel();
        const QByteArray folder = JournalFolder();
        Procedure proc(m_host, QString::fromLatin1(UndoLastRenamingProc::kLocation));
        UndoPlan plan;
        setHourglass(true);
        // A journal of many renames takes seconds to read and check: the caption counts them.
        // The caption is drawn in the event turns given with it, as the renaming gives them.
        setWindowTitle(JournalCaption(ownCaption()));
        m_host.processEvents();
        ProgressPace readPace;
        const auto readProgress = [&](qsizetype checked, qsizetype total) {
            if (!readPace.due())
                return;
            setWindowTitle(JournalCaption(ownCaption(), checked, total));
            m_host.processEvents();
        };
        if (!proc.step(UndoLastRenamingProc::ReadJournal,
                       [&] { plan = PlanUndo(m_fs, folder, QByteArray(), readProgress); }))
            return;
        setHourglass(false);
        restoreCaption();
        // A journal passed over or damaged, or files an older journal cannot prove renamed: said first.
        if (plan.status != UndoPlan::Ready) {
            m_host.showMessage(UndoPlanNotes(plan) + DescribeUndoPlan(plan));
            return;
        }
        if (!m_host.askYesNo(UndoPlanNotes(plan) + UndoQuestion(qsizetype(plan.rows.size()))))
            return;
        setHourglass(true);
        // The entries of the files that get their old names back show those names again.
        ProgressPace undoPace;
        const qsizetype total = qsizetype(plan.rows.size());
        UndoFollower follower([&](qsizetype done) {
            if (undoPace.due() || done == 0)
                setWindowTitle(UndoCaption(ownCaption(), done, total));
        });
        const UndoOutcome outcome = CarryOutUndo(plan, m_host, m_fs, folder, &follower);
        undone = !outcome.stopped;
        setHourglass(false);
        restoreCaption(); // the closing message follows: the caption no longer counts
        setEntryPaths(plan.rows, follower.restoredRows);
        undoneRows = qsizetype(plan.rows.size());
        m_host.showMessage(DescribeUndoOutcome(outcome));
    }
    returnFreedMemoryAfter(undoneRows);
    // The files have other names now, as after any change of the list: the plan is built anew
    // (after a renaming it is empty, and Start Renaming would otherwise rename nothing).
    if (undone || m_flags.previewAskedWhileBusy)
        PreviewRename();
}

} // namespace quillory
