// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QString>

namespace quillory {

// The five removal rules. A new rule is one value here, one row of kRuleTraits below and one case
// of PreparedRule::apply (removalrules.cpp), one row of the window's panel table (app/form1.cpp)
// and one row of the tool's rule options (cli/options.cpp).
enum class RuleKind {
    RemoveText,   // remove a piece of text everywhere in the name
    RemoveFirst,  // remove the first n characters
    RemoveLast,   // remove the last n characters, optionally keeping the extension aside
    RemoveAfter,  // remove the n characters after the first marker, wherever that piece occurs
    RemoveBefore, // remove the n characters before the first marker, wherever that piece occurs
};

// One rule with its inputs as the user typed them: the count is converted only when the rule is
// applied, so that its checks can name what is wrong with the text.
struct RemovalRule
{
    RuleKind kind = RuleKind::RemoveText;
    QString piece;              // RemoveText: the text to remove; RemoveAfter, RemoveBefore: the marker
    QString count;              // the other rules: n, as typed
    bool keepExtension = false; // RemoveLast: the extension is set aside first
};

// What a rule reads, and what its input check says when an input is missing.
struct RuleTraits
{
    bool readsCount;
    bool readsPiece;
    bool readsKeepExtension;
    const char *missingCount; // the message for a blank count
    const char *missingPiece; // the message for an empty piece
};

// Indexed by RuleKind, in its order.
inline constexpr RuleTraits kRuleTraits[] = {
    {false, true, false, nullptr, "You forgot to input text to remove."},
    {true, false, false, "You forgot to input first n characters remove.", nullptr},
    {true, false, true, "You forgot to input last n characters remove.", nullptr},
    {true, true, false, "You forgot to input n number of characters remove.", "You forgot to input x characters."},
    {true, true, false, "You forgot to input n number of characters remove.", "You forgot to input x characters."},
};
inline constexpr int kRuleCount = int(sizeof kRuleTraits / sizeof kRuleTraits[0]);
static_assert(kRuleCount == int(RuleKind::RemoveBefore) + 1, "one row of traits per rule");

[[nodiscard]] constexpr const RuleTraits &TraitsOf(RuleKind kind)
{
    return kRuleTraits[int(kind)];
}

struct RuleResult
{
    bool applied = false; // false: the rule's condition did not hold
    QString name;         // the new name; the old one when not applied
};

// Deletes every occurrence of piece, left to right, none overlapping an earlier one, without
// scanning the result again. Exact, case-sensitive, UTF-16 unit by unit. An empty piece changes nothing.
[[nodiscard]] QString RemoveAllOccurrences(const QString &text, const QString &piece);

// A rule with its count converted once, to be applied to many names.
class PreparedRule
{
public:
    // Converts the rule's count. Throws Failure("Overflow") for a count outside the 16-bit range
    // and Failure("Type mismatch") for one that is not numeric.
    explicit PreparedRule(const RemovalRule &rule);

    // The rule applied to one name (the text after the last separator). Pure. A negative count
    // changes no name: the rule is not applied.
    [[nodiscard]] RuleResult apply(const QString &name) const;

private:
    RuleKind m_kind;
    int m_count = 0;
    QString m_piece; // the text to remove, or the marker
    bool m_keepExtension = false;
};

// The rule applied to one name; throws like PreparedRule for counts it cannot convert.
[[nodiscard]] RuleResult ApplyRemovalRule(const QString &name, const RemovalRule &rule);

} // namespace quillory

Q_DECLARE_METATYPE(quillory::RemovalRule)
Q_DECLARE_METATYPE(quillory::RuleKind)
