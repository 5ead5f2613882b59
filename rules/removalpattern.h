// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern of the rule that removes what a pattern matches: a Perl-compatible regular
// expression (PCRE2), matched on a name's UTF-16 text as it stands, with limits, so that a pattern
// that backtracks without end costs a bounded time per name.
#pragma once

#include <QString>

#include <memory>

namespace quillory {

// Why a pattern does not compile: PCRE2's message and the offset (in UTF-16 units, from 0) at
// which the fault was found.
struct PatternFault
{
    QString message;
    qsizetype offset = -1;
};

// The text that says what is wrong with a pattern, with the position of the fault.
[[nodiscard]] QString DescribePatternFault(const PatternFault &fault);

// A name after its pattern's matches were removed.
struct PatternResult
{
    enum Outcome {
        Removed,      // the name is the old one without every match (the same when none or all empty)
        LimitReached, // matching reached its limit: the name is the old one
    };
    Outcome outcome = Removed;
    QString name;
};

// A compiled pattern. Case-sensitive unless the pattern says "(?i)"; \p{..} classes are Unicode's;
// \d, \w and \s are ASCII unless the pattern starts with "(*UCP)". A name is matched as UTF-16
// text: a unit that is not part of a well-formed character (a lone half of a pair) is matched by
// nothing, so a match never cuts a pair. One object is used by one thread at a time.
class RemovalPattern
{
public:
    // The backtracking steps one name may take, and the depth of nested backtracking.
    static constexpr unsigned kMatchLimit = 200000;
    static constexpr unsigned kDepthLimit = 2000;

    // Compiles the pattern; fault() says why when it does not compile.
    explicit RemovalPattern(const QString &pattern);
    ~RemovalPattern();
    RemovalPattern(const RemovalPattern &) = delete;
    RemovalPattern &operator=(const RemovalPattern &) = delete;

    [[nodiscard]] bool isValid() const { return m_code != nullptr; }
    [[nodiscard]] const PatternFault &fault() const { return m_fault; }

    // The name with every match removed, left to right, none overlapping an earlier one, the
    // result not scanned again. Empty matches remove nothing. A pattern that is not valid changes
    // no name.
    [[nodiscard]] PatternResult removeMatches(const QString &name) const;

private:
    struct Code;
    Code *m_code = nullptr;
    PatternFault m_fault;
};

// The fault of a pattern; none (an offset of -1, no message) when it compiles.
[[nodiscard]] PatternFault FaultOfPattern(const QString &pattern);

} // namespace quillory
