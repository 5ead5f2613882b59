// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview.h"

#include "errorreport.h"
#include "host.h"
#include "paths.h"
#include "ruletable.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <optional>

namespace quillory {

namespace {

// True when two separators stand side by side anywhere in the path.
bool hasDoubledSeparator(const QString &path)
{
    const QChar *s = path.constData();
    const qsizetype n = path.size();
    for (qsizetype i = 1; i < n; ++i)
        if (s[i] == QChar(kSeparator) && s[i - 1] == QChar(kSeparator))
            return true;
    return false;
}

} // namespace

bool operator==(const PlanRow &a, const PlanRow &b)
{
    return a.before == b.before && a.after == b.after;
}

// Each row is appended with its own copy of its before path, since these rows come from no shared
// entry list.
PlanRows::PlanRows(const QList<PlanRow> &rows)
{
    m_befores.reserve(rows.size());
    m_rows.reserve(rows.size());
    for (const PlanRow &row : rows)
        append(row);
}

PlanRows::PlanRows(std::initializer_list<PlanRow> rows)
{
    m_befores.reserve(qsizetype(rows.size()));
    m_rows.reserve(qsizetype(rows.size()));
    for (const PlanRow &row : rows)
        append(row);
}

PathRef PlanRows::afterOf(const Row &row) const
{
    PathRef ref;
    // A flagged row's new path is held whole under folder 0, the empty folder of bare names;
    // otherwise its name lies in the entry's folder. The flag shares the size's word and is masked
    // off here.
    ref.folder = (row.afterSize & Row::kWholePath) != 0 ? 0 : beforeOf(row).folder;
    ref.chunk = row.afterChunk;
    ref.offset = row.afterOffset;
    ref.size = row.afterSize & ~Row::kWholePath;
    return ref;
}

void PlanRows::appendRow(qsizetype before, PathRef after, qsizetype entry)
{
    Row r;
    r.before = quint32(before);
    r.afterChunk = after.chunk;
    r.afterOffset = after.offset;
    // The flag is set when the new path's folder is not the entry's; a bare-name entry and a whole
    // path share the empty folder, so that pair needs no flag.
    r.afterSize = after.size | (after.folder == m_befores.at(before).folder ? 0 : Row::kWholePath);
    r.entry = qint32(entry);
    m_rows.append(r);
}

PlanRow PlanRows::at(qsizetype row) const
{
    const Row &r = m_rows.at(row);
    // Both texts are built from the store on each read.
    return PlanRow{m_store.text(beforeOf(r)), m_store.text(afterOf(r)), r.entry};
}

QList<PlanRow> PlanRows::toList() const
{
    QList<PlanRow> out;
    out.reserve(size());
    for (qsizetype row = 0; row < size(); ++row)
        out.append(at(row));
    return out;
}

void PlanRows::append(const PlanRow &row)
{
    m_befores.append(m_store.add(row.before));
    // The new path is stored with an empty folder, whole as its name.
    appendRow(m_befores.size() - 1, m_store.add(QStringView(), row.after), row.entry);
}

void PlanRows::appendNewName(qsizetype entry, QStringView newName)
{
    // The new name goes into the entry's own folder, so this row needs no flag; the entry index
    // serves both as the row's path and as its entry.
    appendRow(entry, m_store.addInFolderOf(m_befores.at(entry), newName), entry);
}

void PlanRows::appendNewPath(qsizetype entry, QStringView after)
{
    appendRow(entry, m_store.add(QStringView(), after), entry);
}

void PlanRows::removeRowsWithoutEntry()
{
    // Rows written out by append keep the entry they came with, -1 by default, unless setEntry
    // gave them one, so those without one are dropped here.
    m_rows.removeIf([](const Row &row) { return row.entry < 0; });
}

bool operator==(const PlanRows &a, const PlanRows &b)
{
    // Compares the rows' texts, so plans built over different stores are equal when they rename
    // the same paths; entries are ignored.
    if (a.size() != b.size())
        return false;
    for (qsizetype row = 0; row < a.size(); ++row)
        if (a.before(row) != b.before(row) || a.after(row) != b.after(row))
            return false;
    return true;
}

bool operator==(const PlanRows &a, const QList<PlanRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype row = 0; row < a.size(); ++row)
        if (a.before(row) != b.at(row).before || a.after(row) != b.at(row).after)
            return false;
    return true;
}

QString RenamePlan::summaryLine(const PlanRow &row)
{
    return row.before + QLatin1String(kRenameAction) + row.after;
}

QString RenamePlan::summaryText() const
{
    qsizetype size = 0;
    // sizeof kRenameAction counts the terminating NUL; with the added 1, that makes room for CR
    // LF.
    for (qsizetype row = 0; row < rows.size(); ++row)
        size += rows.beforeLength(row) + rows.afterLength(row) + qsizetype(sizeof kRenameAction) + 1;
    QString text;
    text.reserve(size);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        text += rows.before(row);
        text += QLatin1String(kRenameAction);
        text += rows.after(row);
        text += QLatin1String("\r\n");
    }
    return text;
}

QList<InputProblem> CheckRuleInputs(const RemovalRule &rule, const QLocale &locale)
{
    const RuleSpec &spec = RuleOf(rule.kind);
    QList<InputProblem> problems;
    for (std::size_t i = 0; i < spec.inputs.size(); ++i) {
        const RuleInputSpec &input = spec.inputs[i];
        const InputKindSpec &kind = KindOf(input.kind);
        // kind.value points at the field of the rule that this kind of input reads.
        const QString &value = rule.*(kind.value);
        const QList<QString> messages = kind.check(value, input.missing, locale);
        for (const QString &message : messages)
            problems.append({message, qsizetype(i)});
        // A fault is looked for only when the plain checks passed, and it is flagged to be shown
        // beside the box.
        if (messages.isEmpty() && kind.fault) {
            if (QString fault = kind.fault(value); !fault.isEmpty())
                problems.append({std::move(fault), qsizetype(i), true});
        }
    }
    return problems;
}

QString UndecidedEntryMessage(const QString &entry)
{
    return QCoreApplication::translate("RenamePlan", "matching the pattern took too long on %1; it keeps its name")
        .arg(entry);
}

QString UndecidedEntriesMessage(qsizetype count)
{
    // Clamped because %Ln takes an int.
    const int names = int(std::min<qsizetype>(count, INT_MAX));
    return QCoreApplication::translate(
        "RenamePlan", "Matching the pattern took too long on %Ln name(s); they keep their names.", nullptr, names);
}

RenamePlan BuildRenamePlan(const PathList &entries, const RemovalRule &rule, Host &host,
                           const std::function<void(qsizetype)> &entriesDone)
{
    RenamePlan plan;
    std::optional<PreparedRule> prepared;
    Procedure proc(host, QString::fromLatin1(PreviewRenameProc::kLocation));
    // The count is converted once for the whole walk: a count the rule cannot hold is one
    // report, not one per file, and every file keeps its name.
    if (!proc.step(PreviewRenameProc::ApplyRule, [&] { prepared.emplace(rule); }))
        return plan;

    const PathStore &store = entries.store();
    // The rows share the list's store and places, so a row only records an entry index and its new
    // name.
    plan.rows = PlanRows(entries);
    EventTurns turns(host);
    QString name; // one text for every entry's name, reused
    // Entries come folder by folder: whether a folder holds a doubled separator is found once.
    quint32 lastFolder = 0;
    bool lastDoubled = false;
    for (qsizetype entry = 0; entry < entries.size(); ++entry) {
        const PathRef ref = entries.ref(entry);
        // entriesDone hears the count of entries finished before this one, and only on the turns
        // that tick grants.
        if (turns.tick() && entriesDone)
            entriesDone(entry);
        const QString &folder = store.folder(ref);
        if (ref.length() == 0 && folder.isEmpty())
            continue; // an empty entry
        store.nameInto(ref, name);
        const RuleResult result = prepared->apply(name);
        // An entry that reached the rule's limit is listed here whether or not the rule applied.
        if (result.limitReached)
            plan.undecided.append(entry);
        if (!result.applied)
            continue;

        // Folder numbers are compared, not texts: a run of entries in one folder is scanned once,
        // and a folder met again after another is scanned again.
        if (ref.folder != lastFolder) {
            lastFolder = ref.folder;
            lastDoubled = hasDoubledSeparator(folder);
        }
        if (!lastDoubled) {
            // The folder keeps its one separator and the joint stays single; a bare name's new
            // path is the new name alone. The path changes exactly when the name does.
            if (result.name != name)
                plan.rows.appendNewName(entry, result.name);
        } else {
            // The folder keeps its own separator and the name follows it directly. Joining with one
            // more separator would leave a folder that ends in two of them with a doubled joint
            // after the collapse, a path that differs from the entry's though the name did not change.
            const QString after = CollapseBackslashes(folder + result.name);
            // Both sides are collapsed the same way, so a row is added only when the collapsed
            // paths differ.
            if (after != CollapseBackslashes(folder + name))
                plan.rows.appendNewPath(entry, after);
        }
    }
    return plan;
}

RenamePlan BuildRenamePlan(const QStringList &entries, const RemovalRule &rule, Host &host,
                           const std::function<void(qsizetype)> &entriesDone)
{
    // The texts are made into a PathList and planned as above.
    return BuildRenamePlan(PathList(entries), rule, host, entriesDone);
}

} // namespace quillory
