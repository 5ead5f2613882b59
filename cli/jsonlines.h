// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview.h"
#include "startrenaming.h"

#include <QString>
#include <QStringView>

namespace quillory {

// The name of a row's outcome in the tool's output: "renamed", "renamed-with-2", "fails" or
// "wildcard".
[[nodiscard]] const char *OutcomeName(RowResult::Kind kind);

// Appends the text as a JSON string, quotes included: quote, backslash and the control characters
// escaped, and a UTF-16 surrogate that is not part of a pair as its \u escape, so that the text
// stays exact and the line stays valid UTF-8.
void AppendJsonString(QString &out, QStringView text);

// One row as a JSON object without its line end: {"before", "after", "outcome", "final", and
// "reason" when there is one}. wildcardFinal is the new path of the first file a wildcard row
// renamed (empty when it renamed none: "final" is then "before"). With applied, a wildcard row
// also carries "renamed", the number of files it renamed.
[[nodiscard]] QString JsonRow(const PlanRow &row, const RowResult &result, const QString &wildcardFinal, bool applied);

} // namespace quillory
