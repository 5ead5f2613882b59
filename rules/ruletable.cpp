// SPDX-License-Identifier: GPL-3.0-or-later
#include "ruletable.h"

#include "countinput.h"
#include "removalpattern.h"

#include <QCoreApplication>

#include <iterator>

namespace quillory {

namespace {

// A count typed as blanks alone is missing, not merely non-numeric.
bool isBlankInput(const QString &text)
{
    // Only the space character counts as blank, so a count of tabs is merely non-numeric, and an
    // empty string is blank because the loop never runs.
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// Both checks run on their own, so a blank count gets its own missing message first, then the
// numeric message whenever IsNumericInput also rejects it in the given locale.
QList<QString> checkCount(const QString &value, const char *missing, const QLocale &locale)
{
    QList<QString> problems;
    if (isBlankInput(value))
        problems.append(QCoreApplication::translate("RuleTable", missing));
    if (!IsNumericInput(value, locale))
        problems.append(QCoreApplication::translate("RuleTable", "n characters must be numeric entry."));
    return problems;
}

// Unlike a count, a text of spaces is a real value here: only an empty string is missing. The
// locale is unused; it is there so the function fits InputKindSpec::check.
QList<QString> checkNotEmpty(const QString &value, const char *missing, const QLocale &)
{
    if (value.isEmpty())
        return {QCoreApplication::translate("RuleTable", missing)};
    return {};
}

// The pattern is compiled in full just to learn its fault, and the compiled object is dropped.
// This runs each time the box is checked, so each call pays a fresh compile.
QString patternFault(const QString &value)
{
    const PatternFault fault = FaultOfPattern(value);
    // The message alone decides: FaultOfPattern leaves it empty when the pattern compiles, so the
    // offset is not tested.
    return fault.message.isEmpty() ? QString() : DescribePatternFault(fault);
}

// clang-format off
constexpr InputKindSpec kInputKinds[] = {
    {InputKind::Count,   &RemovalRule::count,   true,  "N",     "count",       checkCount,    nullptr},
    {InputKind::Text,    &RemovalRule::piece,   false, "TEXT",  "text",        checkNotEmpty, nullptr},
    {InputKind::Marker,  &RemovalRule::piece,   false, "X",     "marker text", checkNotEmpty, nullptr},
    {InputKind::Pattern, &RemovalRule::pattern, false, "REGEX", "pattern",     checkNotEmpty, patternFault},
};

// Each rule's inputs, in row order. An input with a null cliOption is taken by the rule's own
// option, so RemoveText's usage is "--remove TEXT".
constexpr RuleInputSpec kRemoveTextInputs[] = {
    {InputKind::Text, QT_TRANSLATE_NOOP("RuleTable", "You forgot to input text to remove."), "Text1", nullptr, QT_TRANSLATE_NOOP("RuleTable", "Remove these characters"), nullptr},
};
constexpr RuleInputSpec kRemoveFirstInputs[] = {
    {InputKind::Count, QT_TRANSLATE_NOOP("RuleTable", "You forgot to input first n characters remove."), "Text2", nullptr,
     QT_TRANSLATE_NOOP("RuleTable", "Remove first n amount of characters"), nullptr},
};
constexpr RuleInputSpec kRemoveLastInputs[] = {
    {InputKind::Count, QT_TRANSLATE_NOOP("RuleTable", "You forgot to input last n characters remove."), "Text3", nullptr,
     QT_TRANSLATE_NOOP("RuleTable", "Remove last n amount of characters"), nullptr},
};
// The count comes first and has "--count"; the marker has none, so "--after" takes it.
// MakeRemovalRule(RemoveAfter, "3", "ab") puts "3" in count and "ab" in piece.
constexpr RuleInputSpec kRemoveAfterInputs[] = {
    {InputKind::Count, QT_TRANSLATE_NOOP("RuleTable", "You forgot to input n number of characters remove."), "Text4", QT_TRANSLATE_NOOP("RuleTable", "n:"), QT_TRANSLATE_NOOP("RuleTable", "n (after)"), "--count"},
    {InputKind::Marker, QT_TRANSLATE_NOOP("RuleTable", "You forgot to input x characters."), "Text5", QT_TRANSLATE_NOOP("RuleTable", "x:"), QT_TRANSLATE_NOOP("RuleTable", "x (after)"), nullptr},
};
constexpr RuleInputSpec kRemoveBeforeInputs[] = {
    {InputKind::Count, QT_TRANSLATE_NOOP("RuleTable", "You forgot to input n number of characters remove."), "Text6", QT_TRANSLATE_NOOP("RuleTable", "n:"), QT_TRANSLATE_NOOP("RuleTable", "n (before)"), "--count"},
    {InputKind::Marker, QT_TRANSLATE_NOOP("RuleTable", "You forgot to input x characters."), "Text7", QT_TRANSLATE_NOOP("RuleTable", "x:"), QT_TRANSLATE_NOOP("RuleTable", "x (before)"), nullptr},
};
constexpr RuleInputSpec kRemovePatternInputs[] = {
    {InputKind::Pattern, QT_TRANSLATE_NOOP("RuleTable", "You forgot to input a pattern."), "Text9", nullptr, QT_TRANSLATE_NOOP("RuleTable", "Remove what matches this pattern"), nullptr},
};

// A rule's number is its index plus one (RemovePattern, at index 5, is rule 6); NumberOf and
// RuleNumber depend on this order.
constexpr RuleSpec kRules[] = {
    {RuleKind::RemoveText, QT_TRANSLATE_NOOP("RuleTable", "Remove these characters:"), InputsOf(kRemoveTextInputs), false,
     "--remove", QT_TRANSLATE_NOOP("RuleTable", "remove TEXT everywhere in each name (case-sensitive)"),
     "remove TEXT everywhere in each name"},
    {RuleKind::RemoveFirst, QT_TRANSLATE_NOOP("RuleTable", "Remove first n amount of characters:"), InputsOf(kRemoveFirstInputs), false,
     "--first", QT_TRANSLATE_NOOP("RuleTable", "remove the first N characters"),
     "remove the first N characters"},
    {RuleKind::RemoveLast, QT_TRANSLATE_NOOP("RuleTable", "Remove last n amount of characters:"), InputsOf(kRemoveLastInputs), true,
     "--last", QT_TRANSLATE_NOOP("RuleTable", "remove the last N characters; with --keep-extension the\n"
                                             "extension (from the last \".\") is set aside first"),
     "remove the last N characters"},
    {RuleKind::RemoveAfter, QT_TRANSLATE_NOOP("RuleTable", "Remove n number of characters after these x characters:"), InputsOf(kRemoveAfterInputs),
     false, "--after", QT_TRANSLATE_NOOP("RuleTable", "remove the N characters after the first X, wherever that\n"
                                                        "piece occurs in the name"),
     "remove N characters after the first X"},
    {RuleKind::RemoveBefore, QT_TRANSLATE_NOOP("RuleTable", "Remove n number of characters before these x characters:"), InputsOf(kRemoveBeforeInputs),
     false, "--before", QT_TRANSLATE_NOOP("RuleTable", "remove the N characters before the first X, wherever that\n"
                                                         "piece occurs in the name"),
     "remove N characters before the first X"},
    {RuleKind::RemovePattern, QT_TRANSLATE_NOOP("RuleTable", "Remove what matches this pattern:"), InputsOf(kRemovePatternInputs), false,
     "--pattern", QT_TRANSLATE_NOOP("RuleTable", "remove every match of the Perl-compatible regular\n"
                                                "expression REGEX from each name; see \"Patterns\" below"),
     "remove every match of the regular expression REGEX"},
};
// clang-format on

constexpr bool kindsInOrder()
{
    // KindOf indexes kInputKinds by the enum's value, so row i must hold kind i; a reordered row
    // fails the build here.
    for (std::size_t i = 0; i < std::size(kInputKinds); ++i)
        if (int(kInputKinds[i].kind) != int(i))
            return false;
    return true;
}
static_assert(kindsInOrder(), "kInputKinds is indexed by InputKind");

// A rule's own option takes at most one input, and a rule keeps each of its values in a member of
// its own: the window, the tool and the checks rely on both.
constexpr bool rowsAreSound()
{
    // Text and Marker both keep their value in RemovalRule::piece, so a rule that read both would
    // fail this check: one value would overwrite the other.
    for (const RuleSpec &rule : kRules) {
        int optionInputs = 0;
        for (std::size_t i = 0; i < rule.inputs.size(); ++i) {
            optionInputs += rule.inputs[i].cliOption == nullptr ? 1 : 0;
            // Each input is compared only with the ones before it, so each pair is checked once.
            for (std::size_t j = 0; j < i; ++j)
                if (kInputKinds[int(rule.inputs[i].kind)].value == kInputKinds[int(rule.inputs[j].kind)].value)
                    return false;
        }
        // With two inputs lacking a cliOption, optionInput and cliUsage would show only the first
        // of them.
        if (optionInputs > 1)
            return false;
    }
    return true;
}
static_assert(rowsAreSound(), "each rule's option takes at most one input, and its inputs use different members");

} // namespace

// Returns the first input with no cliOption; rowsAreSound ensures there is at most one.
const RuleInputSpec *RuleSpec::optionInput() const
{
    for (const RuleInputSpec &input : inputs)
        if (!input.cliOption)
            return &input;
    return nullptr;
}

// The rule's own input comes first, then each optioned input in row order, then the switch.
// RemoveAfter gives "--after" + " X" + " --count N".
QString RuleSpec::cliUsage() const
{
    QString usage = QString::fromLatin1(cliOption);
    if (const RuleInputSpec *own = optionInput())
        usage += QLatin1Char(' ') + QString::fromLatin1(KindOf(own->kind).helpName);
    for (const RuleInputSpec &input : inputs)
        if (input.cliOption)
            usage += QLatin1Char(' ') + QString::fromLatin1(input.cliOption) + QLatin1Char(' ')
                + QString::fromLatin1(KindOf(input.kind).helpName);
    if (readsKeepExtension)
        usage += QStringLiteral(" [") + QString::fromLatin1(kKeepExtension.cliOption) + QLatin1Char(']');
    return usage;
}

// Compares member pointers, so asking about &RemovalRule::piece is true for a Text input and for a
// Marker input alike; PreparedRule uses this to pick which values it copies.
bool RuleSpec::reads(QString RemovalRule::*value) const
{
    for (const RuleInputSpec &input : inputs)
        if (KindOf(input.kind).value == value)
            return true;
    return false;
}

// The list points into a static array, so it and its rows stay valid for the whole run.
RuleList Rules()
{
    return RuleList{kRules, std::size(kRules)};
}

// A linear search over the six rows; a kind with no row reaches Q_UNREACHABLE, so each RuleKind
// value needs a row in kRules.
const RuleSpec &RuleOf(RuleKind kind)
{
    for (const RuleSpec &rule : kRules)
        if (rule.kind == kind)
            return rule;
    Q_UNREACHABLE();
}

// Number 0, negatives and numbers past the table give null: 6 gives RemovePattern's row, 7 gives
// null.
const RuleSpec *RuleNumber(int number)
{
    if (number < 1 || std::size_t(number) > std::size(kRules))
        return nullptr;
    return &kRules[number - 1];
}

// The row's offset in kRules, plus one: RemoveText at offset 0 is rule 1.
int NumberOf(RuleKind kind)
{
    return int(&RuleOf(kind) - kRules) + 1;
}

// There is no bounds check here; the static_assert on kindsInOrder keeps the index and the row in
// step.
const InputKindSpec &KindOf(InputKind kind)
{
    return kInputKinds[int(kind)];
}

// Values beyond a rule's inputs are dropped (RemoveText ignores second), and inputs beyond two
// keep their defaults. keepExtension is stored for every rule, but PreparedRule honours it only
// where readsKeepExtension is set.
RemovalRule MakeRemovalRule(RuleKind kind, const QString &first, const QString &second, bool keepExtension)
{
    RemovalRule rule;
    rule.kind = kind;
    const RuleSpec &spec = RuleOf(kind);
    const QString values[] = {first, second};
    for (std::size_t i = 0; i < spec.inputs.size() && i < std::size(values); ++i)
        rule.*(KindOf(spec.inputs[i].kind).value) = values[i];
    rule.keepExtension = keepExtension;
    return rule;
}

} // namespace quillory
