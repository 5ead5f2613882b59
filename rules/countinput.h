// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

namespace quillory {

// True when the text, untrimmed, reads as a number: blanks before and after, an optional sign,
// digits, an optional fraction after the locale's decimal separator. A blank text is not numeric.
bool IsNumericInput(const QString &text, const QLocale &locale = QLocale());

// The count a numeric input stands for, as a 16-bit whole number: a fraction rounds to the
// nearest whole number, an exact half to the even one ("2.5" is 2, "3.5" is 4).
// Throws Failure("Type mismatch") for a text that is not numeric and Failure("Overflow") for a
// value outside -32768..32767.
qint16 ToCount(const QString &text, const QLocale &locale = QLocale());

} // namespace quillory
