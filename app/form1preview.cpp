// SPDX-License-Identifier: GPL-3.0-or-later
// The preview: the plan built from the list and the options panel, and the plan following the list.
#include "form1.h"

#include "filelistmodel.h"
#include "host.h"
#include "planchecks.h"
#include "planmodels.h"

#include <QLabel>
#include <QLineEdit>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quillory {

void Form1::PreviewRename()
{
    if (m_flags.IsLoading || m_previewsHeld)
        return;
    if (m_flags.IsBusy) {
        m_flags.previewAskedWhileBusy = true;
        return;
    }
    // A preview asked for during the walk (typing while a long list is previewed) would otherwise
    // be lost: the plan is built once more, so that it matches what is on screen.
    bool built;
    do {
        m_flags.previewAskedWhileBusy = false;
        built = previewOnce();
    } while (built && m_flags.previewAskedWhileBusy);
    m_flags.previewAskedWhileBusy = false;
    // An empty list leaves the preview with the pointer set back to the standard arrow.
    if (built && m_files->count() == 0)
        applyPointer(PointerKind::Arrow);
}

bool Form1::previewOnce()
{
    BusyScope busy(m_flags);
    const std::optional<RemovalRule> rule = chosenRule();
    m_inputFault.clear();
    if (rule) {
        const RuleControls &controls = *rulePanel(chosenOption());
        const QList<InputProblem> problems = CheckRuleInputs(*rule);
        for (const InputProblem &p : problems)
            if (p.besideBox && m_inputFault.isEmpty())
                m_inputFault = p.message;
        if (!problems.isEmpty()) {
            // The plan of the inputs as they were is no longer what the panel says: it goes, so
            // that Start Renaming cannot carry out what the screen does not show.
            m_plan = RenamePlan();
            showPlan();
        }
        // What was typed and will not do shows under the box while the user types on; a message
        // box at every keystroke would stand in the way of the typing that mends it.
        for (const InputProblem &p : problems) {
            if (p.besideBox)
                continue;
            m_host.showMessage(p.message);
            m_host.moveFocus(controls.boxes[std::size_t(p.input)]->objectName());
        }
        if (!problems.isEmpty())
            return false;
    }
    m_plan = RenamePlan();
    showPlan();
    // A copy: the plan is built from the list as it stands now, whatever a turn of the event loop
    // does to the list meanwhile.
    const PathList entries = m_files->paths();
    if (rule && !entries.isEmpty()) {
        m_plan = BuildRenamePlan(entries, *rule, m_host);
        showPlan();
    }
    returnFreedMemory();
    return true;
}

void Form1::returnFreedMemory() const
{
    // Reading a long list and planning it leave much of the heap free but kept by the allocator
    // (the list file's batches, the plan before this one, the checks' own memory): without this
    // the window would hold it as long as it stays open. A short plan is not worth the walk.
    constexpr qsizetype kLongPlan = 50'000;
    if (m_plan.rows.size() < kLongPlan)
        return;
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

void Form1::showPlan()
{
    if (!m_inputFault.isEmpty())
        showRuleNote(m_inputFault);
    else if (!m_plan.undecided.isEmpty())
        showRuleNote(UndecidedEntriesMessage(m_plan.undecided.size()));
    else
        showRuleNote(QString());
    m_summary->setRows(m_plan.rows);
    m_checks->check(m_plan.rows);
    m_previewList->setRows(m_plan.rows);
    Q_EMIT planChanged();
}

void Form1::showRuleNote(const QString &text)
{
    const int chosen = chosenOption();
    for (std::size_t i = 0; i < m_rules.size(); ++i) {
        if (QLabel *note = m_rules[i].note)
            note->setText(int(i) + 1 == chosen ? text : QString());
    }
}

QString Form1::summaryText() const
{
    return m_summary->text();
}

void Form1::followEntries(const EntryRenumbering &renumbering)
{
    // The plan's rows follow their entries; a removed entry takes its rows off the plan, so that
    // Start Renaming carries out exactly the rows the summary shows.
    bool dropped = false;
    PlanRows &rows = m_plan.rows;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows.entry(row) < 0)
            continue;
        const qsizetype entry = renumbering(rows.entry(row));
        rows.setEntry(row, entry);
        dropped = dropped || entry < 0;
    }
    if (dropped) {
        rows.removeRowsWithoutEntry();
        showPlan();
    }
    for (qsizetype &entry : m_renamingEntries)
        entry = renumbering(entry);
}

} // namespace quillory
