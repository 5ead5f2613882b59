// SPDX-License-Identifier: GPL-3.0-or-later
// The rule table: every removal rule describes itself here once (its caption, its inputs and their
// checks, its setting keys, its option and help line in the tool). The window's options panel, the
// tool's parser and help, the shell completions, the settings and the table tests are built from
// it. rules/README.md lists the places a new rule or a new kind of input is added.
#pragma once

#include "removalrules.h"
#include "settingkeys.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <cstddef>

namespace quillory {

// The kinds of input a rule reads. A new kind is one value here and one row of kInputKinds
// (ruletable.cpp).
enum class InputKind {
    Count,   // a number of characters, as typed ("n")
    Text,    // a text to remove
    Marker,  // the text a count is measured from ("x")
    Pattern, // a regular expression, whose matches are removed
};

// What every input of one kind shares.
struct InputKindSpec
{
    InputKind kind;
    QString RemovalRule::*value; // where RemovalRule keeps what was typed
    bool narrow;                 // the window gives it a short box: it holds a few digits
    const char *helpName;        // its placeholder in the tool's help: "N", "TEXT", "X"
    const char *completionName;  // what the shell completions call it: "count", "text"
    // The problems of one typed value, in the order they are shown; missing is the input's own
    // message for a blank one. Empty when the value will do.
    QList<QString> (*check)(const QString &value, const char *missing, const QLocale &locale);
    // What is wrong with a value that is given but will not do, shown beside the box while the user
    // types (not in a message box per keystroke); empty when it will do. Null for kinds whose
    // checks above say it all.
    QString (*fault)(const QString &value);
};

// One input of a rule.
struct RuleInputSpec
{
    InputKind kind;
    const char *missing;        // the message when it is left blank
    const char *settingKey;     // where the window keeps what was typed; also the name of its box
    const char *label;          // its caption on a line of its own ("n:"); null: on the rule's line
    const char *accessibleName; // the name a screen reader gives its box
    const char *cliOption;      // the tool's option that takes it; null: the rule's own option does
};

// A rule's inputs, in the order the window shows, checks and restores them.
struct RuleInputList
{
    const RuleInputSpec *first = nullptr;
    std::size_t count = 0;

    constexpr const RuleInputSpec *begin() const { return first; }
    constexpr const RuleInputSpec *end() const { return first + count; }
    constexpr std::size_t size() const { return count; }
    constexpr bool empty() const { return count == 0; }
    constexpr const RuleInputSpec &operator[](std::size_t i) const { return first[i]; }
};

template <std::size_t N> constexpr RuleInputList InputsOf(const RuleInputSpec (&inputs)[N])
{
    return RuleInputList{inputs, N};
}

// One removal rule as the window, the tool and the settings know it.
struct RuleSpec
{
    RuleKind kind;
    const char *caption; // the window's option button
    RuleInputList inputs;
    bool readsKeepExtension; // kKeepExtension goes with it
    const char *cliOption;   // the tool's option that chooses it; takes the input without a cliOption
    const char *cliHelp;     // its lines in the tool's help, "\n" between them
    const char *completion;  // its line in the shell completions, as "remove the first N characters"

    // The input that the rule's own option takes in the tool; null when it takes none.
    const RuleInputSpec *optionInput() const;
    // The usage the tool's help shows: "--after X --count N", "--last N [--keep-extension]".
    QString cliUsage() const;
    // True when one of its inputs is kept in that member of RemovalRule.
    bool reads(QString RemovalRule::*value) const;
};

// The switch "Ignore File Extension": the extension is set aside first, for the rules that say so.
struct SwitchSpec
{
    const char *caption;    // the window's check box
    SettingKey setting;     // where the window keeps its state (0 off, 1 on, 2 grey); also the box's name
    const char *cliOption;  // the tool's option, which takes no value
    const char *completion; // its line in the shell completions, after "with --last: "
};
inline constexpr SwitchSpec kKeepExtension{QT_TRANSLATE_NOOP("RuleTable", "Ignore File Extension"),
                                           {"Check1", "1"},
                                           "--keep-extension",
                                           "set the extension aside first"};

// Every rule, in the order of the window's panel: the first is rule 1 (Option1, a stored "Option"
// of 1). The order is stored in users' settings and never changes; a new rule goes last.
struct RuleList
{
    const RuleSpec *first = nullptr;
    std::size_t count = 0;

    const RuleSpec *begin() const { return first; }
    const RuleSpec *end() const { return first + count; }
    std::size_t size() const { return count; }
    const RuleSpec &operator[](std::size_t i) const { return first[i]; }
};
[[nodiscard]] RuleList Rules();

// The row of a rule.
[[nodiscard]] const RuleSpec &RuleOf(RuleKind kind);
// The row of rule number (1-based, as the panel counts); null when there is none.
[[nodiscard]] const RuleSpec *RuleNumber(int number);
// The number of a rule in the panel, 1-based.
[[nodiscard]] int NumberOf(RuleKind kind);
// What all inputs of one kind share.
[[nodiscard]] const InputKindSpec &KindOf(InputKind kind);

// A rule with its inputs given in the order of its row: first to its first input, second to its
// second; values for inputs it does not have are dropped.
[[nodiscard]] RemovalRule MakeRemovalRule(RuleKind kind, const QString &first, const QString &second = QString(),
                                          bool keepExtension = false);

} // namespace quillory
