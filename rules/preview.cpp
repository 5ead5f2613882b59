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

QString RenamePlan::summaryLine(const PlanRow &row)
{
    return row.before + QLatin1String(kRenameAction) + row.after;
}

QString RenamePlan::summaryText() const
{
    qsizetype size = 0;
    for (const PlanRow &row : rows)
        size += row.before.size() + row.after.size() + qsizetype(sizeof kRenameAction) + 1;
    QString text;
    text.reserve(size);
    for (const PlanRow &row : rows) {
        text += row.before;
        text += QLatin1String(kRenameAction);
        text += row.after;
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
        const QString &value = rule.*(kind.value);
        const QList<QString> messages = kind.check(value, input.missing, locale);
        for (const QString &message : messages)
            problems.append({message, qsizetype(i)});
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
    const int names = int(std::min<qsizetype>(count, INT_MAX));
    return QCoreApplication::translate(
        "RenamePlan", "Matching the pattern took too long on %Ln name(s); they keep their names.", nullptr, names);
}

RenamePlan BuildRenamePlan(const QStringList &entries, const RemovalRule &rule, Host &host,
                           const std::function<void(qsizetype)> &entriesDone)
{
    RenamePlan plan;
    std::optional<PreparedRule> prepared;
    Procedure proc(host, QString::fromLatin1(PreviewRenameProc::kLocation));
    // The count is converted once for the whole walk: a count the rule cannot hold is one
    // report, not one per file, and every file keeps its name.
    if (!proc.step(PreviewRenameProc::ApplyRule, [&] { prepared.emplace(rule); }))
        return plan;

    EventTurns turns(host);
    const QChar separator(kSeparator);
    for (qsizetype entry = 0; entry < entries.size(); ++entry) {
        const QString &path = entries.at(entry);
        if (turns.tick() && entriesDone)
            entriesDone(entry);
        if (path.isEmpty())
            continue;
        const qsizetype cut = path.lastIndexOf(separator);
        const RuleResult result = prepared->apply(path.mid(cut + 1));
        if (result.limitReached)
            plan.undecided.append(entry);
        if (!result.applied)
            continue;

        QString after;
        bool changed;
        if (cut < 0) {
            // A bare name has no folder: its new path is the new name alone.
            after = result.name;
            changed = after != path;
        } else if (!hasDoubledSeparator(path)) {
            // Nothing to collapse: the folder keeps its one separator and the joint stays single.
            after.reserve(cut + 1 + result.name.size());
            after.append(QStringView(path).left(cut + 1));
            after.append(result.name);
            changed = after != path;
        } else {
            // The folder keeps its own separator and the name follows it directly. Joining with one
            // more separator would leave a folder that ends in two of them with a doubled joint
            // after the collapse, a path that differs from the entry's though the name did not change.
            after = CollapseBackslashes(path.left(cut + 1) + result.name);
            changed = after != CollapseBackslashes(path);
        }
        if (changed)
            plan.rows.append(PlanRow{path, after, entry});
    }
    return plan;
}

} // namespace quillory
