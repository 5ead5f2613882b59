// SPDX-License-Identifier: GPL-3.0-or-later
#include "countinput.h"

#include "errorreport.h"

namespace quillory {

namespace {

bool isBlank(QChar c)
{
    // Only space and tab count as blanks; other white space makes the text not numeric.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

struct ParsedNumber
{
    bool negative = false;
    QStringView whole;    // digits before the separator
    QStringView fraction; // digits after it
};

// Consumes blanks, one optional sign, digits, then the locale's separator and digits; true only
// when nothing but trailing blanks is left and at least one digit was read, so with "." as
// separator "5." and ".5" pass but "+", "." and "- 5" do not.
bool parseNumber(const QString &text, const QLocale &locale, ParsedNumber &out)
{
    qsizetype i = 0, end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        out.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype wholeStart = i;
    while (i < end && isDigit(text[i]))
        ++i;
    out.whole = QStringView(text).mid(wholeStart, i - wholeStart);
    const QString separator = locale.decimalPoint();
    // The separator is a string and may be longer than one character, so it is matched and skipped
    // by its size.
    if (i < end && QStringView(text).mid(i).startsWith(separator)) {
        i += separator.size();
        const qsizetype fractionStart = i;
        while (i < end && isDigit(text[i]))
            ++i;
        out.fraction = QStringView(text).mid(fractionStart, i - fractionStart);
    }
    return i == end && (!out.whole.isEmpty() || !out.fraction.isEmpty());
}

} // namespace

bool IsNumericInput(const QString &text, const QLocale &locale)
{
    ParsedNumber parsed;
    return parseNumber(text, locale, parsed);
}

qint16 ToCount(const QString &text, const QLocale &locale)
{
    ParsedNumber parsed;
    if (!parseNumber(text, locale, parsed))
        throw Failure(Described(kTypeMismatch));

    // Exact decimal rounding: no binary fraction can turn 2.5 into 2.4999...
    qint64 magnitude = 0;
    for (const QChar c : parsed.whole) {
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        // Stopping at 100000 keeps a long digit run from overflowing; the range check below still
        // decides the values between 32768 and 100000.
        if (magnitude > 100000)
            throw Failure(Described(kOverflow));
    }
    if (!parsed.fraction.isEmpty()) {
        const int first = parsed.fraction[0].unicode() - u'0';
        bool restNonZero = false;
        for (const QChar c : parsed.fraction.mid(1))
            restNonZero = restNonZero || c != QLatin1Char('0');
        // Rounds the magnitude, so both signs round alike: "2.5" stays 2, "3.5" becomes 4, "2.51"
        // becomes 3, and "-2.5" gives -2.
        if (first > 5 || (first == 5 && (restNonZero || magnitude % 2 == 1)))
            ++magnitude;
    }
    const qint64 value = parsed.negative ? -magnitude : magnitude;
    // Checked after the sign is applied: "-32768" fits, while "32768" is an overflow.
    if (value < -32768 || value > 32767)
        throw Failure(Described(kOverflow));
    return static_cast<qint16>(value);
}

} // namespace quillory
