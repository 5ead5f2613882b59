// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QString>

namespace quillory {

// The chosen rule and its inputs, as the options panel holds them: the texts as typed.
struct RuleOptions
{
    int Option = 1; // 1..5; any other value chooses no rule
    QString Text1;  // rule 1: the text to remove
    QString Text2;  // rule 2: n
    QString Text3;  // rule 3: n
    QString Text4;  // rule 4: n
    QString Text5;  // rule 4: the marker x
    QString Text6;  // rule 5: n
    QString Text7;  // rule 5: the marker x
    int Check1 = 0; // rule 3: 1 keeps the extension aside

    // The text of the input named "Text1".."Text7".
    QString text(int k) const;
    void setText(int k, const QString &value);
};

struct RuleResult
{
    bool applied = false; // false: the rule's condition did not hold
    QString name;         // the new name; the old one when not applied
};

// Deletes every occurrence of piece, left to right, none overlapping an earlier one, without
// scanning the result again. Exact, case-sensitive, UTF-16 unit by unit. An empty piece changes nothing.
QString RemoveAllOccurrences(const QString &text, const QString &piece);

// A rule with its counts converted once, to be applied to many names.
class PreparedRule
{
public:
    // Converts the chosen rule's counts. Throws Failure("Overflow") for a count outside the
    // 16-bit range and Failure("Type mismatch") for one that is not numeric.
    explicit PreparedRule(const RuleOptions &options);

    // The rule applied to one name (the text after the last separator). Pure. A negative count
    // changes no name: the rule is not applied.
    RuleResult apply(const QString &name) const;

private:
    int m_option = 0;
    int m_count = 0;
    QString m_text; // the text to remove, or the marker
    bool m_keepExtension = false;
};

// The rule applied to one name; throws like PreparedRule for counts it cannot convert.
RuleResult ApplyRemovalRule(const QString &name, const RuleOptions &options);

} // namespace quillory

Q_DECLARE_METATYPE(quillory::RuleOptions)
