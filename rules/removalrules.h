// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QMetaType>
#include <QString>

#include <memory>

namespace quillory {

class RemovalPattern;

// The removal rules. Each describes itself in the rule table (ruletable.h); rules/README.md lists
// the places a new one is added.
enum class RuleKind {
    RemoveText,    // remove a piece of text everywhere in the name
    RemoveFirst,   // remove the first n characters
    RemoveLast,    // remove the last n characters, optionally keeping the extension aside
    RemoveAfter,   // remove the n characters after the first marker, wherever that piece occurs
    RemoveBefore,  // remove the n characters before the first marker, wherever that piece occurs
    RemovePattern, // remove every match of a Perl-compatible regular expression
};

// One rule with its inputs as the user typed them: the count is converted only when the rule is
// applied, so that its checks can name what is wrong with the text.
struct RemovalRule
{
    RuleKind kind = RuleKind::RemoveText;
    QString piece;              // the text inputs: the text to remove, or the marker
    QString count;              // the count input: n, as typed
    bool keepExtension = false; // RemoveLast: the extension is set aside first
    QString pattern{};          // the pattern input: a regular expression, as typed
    // The count's fraction follows "." in every locale, as in the C locale (the tool, whose scripts
    // must read the same on every machine); otherwise the user's locale's decimal separator (the
    // window's box).
    bool countWithPoint = false;
};

// The locale a rule's count is read in.
[[nodiscard]] QLocale CountLocale(const RemovalRule &rule);

struct RuleResult
{
    bool applied = false;      // false: the rule's condition did not hold
    QString name;              // the new name; the old one when not applied
    bool limitReached = false; // the rule could not decide within its limits: not applied
};

// Deletes every occurrence of piece, left to right, none overlapping an earlier one, without
// scanning the result again. Exact, case-sensitive, UTF-16 unit by unit. An empty piece changes nothing.
[[nodiscard]] QString RemoveAllOccurrences(const QString &text, const QString &piece);

// A rule with its count converted once, to be applied to many names.
class PreparedRule
{
public:
    // Converts the rule's count and compiles its pattern. Throws Failure("Overflow") for a count
    // outside the 16-bit range, Failure("Type mismatch") for one that is not numeric, and Failure
    // with the fault's description for a pattern that does not compile.
    explicit PreparedRule(const RemovalRule &rule);

    // The rule applied to one name (the text after the last separator). Pure. A negative count
    // changes no name: the rule is not applied. A pattern whose matching reaches its limits on the
    // name leaves it too, and says so. One object (and its copies) is used by one thread at a time.
    [[nodiscard]] RuleResult apply(const QString &name) const;

private:
    RuleKind m_kind;
    int m_count = 0;
    QString m_piece; // the text to remove, or the marker
    bool m_keepExtension = false;
    std::shared_ptr<RemovalPattern> m_pattern; // compiled once for all names
};

// The rule applied to one name; throws like PreparedRule for counts it cannot convert.
[[nodiscard]] RuleResult ApplyRemovalRule(const QString &name, const RemovalRule &rule);

} // namespace quillory

Q_DECLARE_METATYPE(quillory::RemovalRule)
Q_DECLARE_METATYPE(quillory::RuleKind)
