// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "removalrules.h"

#include <QString>

namespace quillory::test {

// A rule as a table row names it: first is the count, or the text to remove for RemoveText;
// marker is the marker of RemoveAfter and RemoveBefore.
inline RemovalRule MakeRule(RuleKind kind, const QString &first, const QString &marker = QString(),
                            bool keepExtension = false)
{
    RemovalRule rule;
    rule.kind = kind;
    rule.keepExtension = keepExtension;
    if (TraitsOf(kind).readsCount)
        rule.count = first;
    else
        rule.piece = first;
    if (TraitsOf(kind).readsCount && TraitsOf(kind).readsPiece)
        rule.piece = marker;
    return rule;
}

} // namespace quillory::test
