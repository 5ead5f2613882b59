// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview.h"

#include "countinput.h"
#include "errorreport.h"
#include "host.h"
#include "paths.h"

#include <optional>

namespace quillory {

namespace {

// The statement number of the rule's application in the error report.
constexpr int kStepApplyRule = 124;

const QString &previewLocation()
{
    static const QString location = QStringLiteral("Form1.PreviewRename");
    return location;
}

bool isBlankInput(const QString &text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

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

QList<InputProblem> CheckRuleInputs(const RuleOptions &o, const QLocale &locale)
{
    const QString forgotFirst = QStringLiteral("You forgot to input first n characters remove.");
    const QString forgotLast = QStringLiteral("You forgot to input last n characters remove.");
    const QString forgotCount = QStringLiteral("You forgot to input n number of characters remove.");
    const QString notNumeric = QStringLiteral("n characters must be numeric entry.");
    const QString forgotMarker = QStringLiteral("You forgot to input x characters.");

    QList<InputProblem> problems;
    auto checkCount = [&](const QString &text, const QString &forgot, const char *control) {
        if (isBlankInput(text))
            problems.append({forgot, QLatin1String(control)});
        if (!IsNumericInput(text, locale))
            problems.append({notNumeric, QLatin1String(control)});
    };
    switch (o.Option) {
    case 1:
        if (o.Text1.isEmpty())
            problems.append({QStringLiteral("You forgot to input text to remove."), QStringLiteral("Text1")});
        break;
    case 2: checkCount(o.Text2, forgotFirst, "Text2"); break;
    case 3: checkCount(o.Text3, forgotLast, "Text3"); break;
    case 4:
        checkCount(o.Text4, forgotCount, "Text4");
        if (o.Text5.isEmpty())
            problems.append({forgotMarker, QStringLiteral("Text5")});
        break;
    case 5:
        checkCount(o.Text6, forgotCount, "Text6");
        if (o.Text7.isEmpty())
            problems.append({forgotMarker, QStringLiteral("Text7")});
        break;
    default: break;
    }
    return problems;
}

RenamePlan BuildRenamePlan(const QStringList &entries, const RuleOptions &options, Host &host)
{
    RenamePlan plan;
    std::optional<PreparedRule> rule;
    Procedure proc(host, previewLocation());
    // The counts are converted once for the whole walk: a count the rule cannot hold is one
    // report, not one per file, and every file keeps its name.
    if (!proc.step(kStepApplyRule, [&] { rule.emplace(options); }))
        return plan;

    EventTurns turns(host);
    const QChar separator(kSeparator);
    for (const QString &path : entries) {
        turns.tick();
        if (path.isEmpty())
            continue;
        const qsizetype cut = path.lastIndexOf(separator);
        const RuleResult result = rule->apply(path.mid(cut + 1));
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
            plan.rows.append(PlanRow{path, after});
    }
    return plan;
}

namespace {

PreviewOutcome previewOnce(BusyFlags &flags, const PreviewSource &source, Host &host, RenamePlan &plan)
{
    flags.IsBusy = true;
    const RuleOptions options = source.options();
    const QList<InputProblem> problems = CheckRuleInputs(options);
    for (const InputProblem &p : problems) {
        host.showMessage(p.message);
        host.moveFocus(p.focus);
    }
    if (!problems.isEmpty()) {
        flags.IsBusy = false;
        return PreviewOutcome::InputsMissing;
    }

    plan.rows.clear();
    if (source.planChanged)
        source.planChanged();
    const QStringList entries = source.entries();
    if (!entries.isEmpty()) {
        plan = BuildRenamePlan(entries, options, host);
        if (source.planChanged)
            source.planChanged();
    }
    flags.IsBusy = false;
    return PreviewOutcome::Built;
}

} // namespace

PreviewOutcome PreviewRename(BusyFlags &flags, const PreviewSource &source, Host &host, RenamePlan &plan)
{
    if (flags.IsLoading)
        return PreviewOutcome::Skipped;
    if (flags.IsBusy) {
        flags.previewDroppedWhileBusy = true;
        return PreviewOutcome::Skipped;
    }
    PreviewOutcome outcome;
    do {
        flags.previewDroppedWhileBusy = false;
        outcome = previewOnce(flags, source, host, plan);
    } while (flags.previewDroppedWhileBusy && outcome == PreviewOutcome::Built);
    flags.previewDroppedWhileBusy = false;
    return outcome;
}

} // namespace quillory
