// SPDX-License-Identifier: GPL-3.0-or-later
#include "jsonlines.h"

#include "errorreport.h"

#include <cerrno>

namespace quillory {

namespace {

void appendEscape(QString &out, char16_t unit)
{
    static const char hex[] = "0123456789abcdef";
    out += QLatin1String("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        out += QLatin1Char(hex[(unit >> shift) & 0xF]);
}

void appendField(QString &out, const char *name, QStringView value)
{
    out += QLatin1Char(out.size() > 1 ? ',' : '{');
    out += QLatin1Char('"');
    out += QLatin1String(name);
    out += QLatin1String("\":");
    AppendJsonString(out, value);
}

} // namespace

const char *OutcomeName(RowResult::Kind kind)
{
    switch (kind) {
    case RowResult::Renamed: return "renamed";
    case RowResult::RenamedWith2: return "renamed-with-2";
    case RowResult::Failed: return "fails";
    case RowResult::Wildcard: return "wildcard";
    }
    return "fails";
}

void AppendJsonString(QString &out, QStringView text)
{
    out += QLatin1Char('"');
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        switch (u) {
        case u'"': out += QLatin1String("\\\""); continue;
        case u'\\': out += QLatin1String("\\\\"); continue;
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        case u'\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        const bool pair = QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode());
        // A control character, and half of a character that lacks its other half, are escaped.
        if (u < 0x20 || (QChar::isSurrogate(u) && !pair)) {
            appendEscape(out, u);
        } else if (pair) {
            out += text[i];
            out += text[++i];
        } else {
            out += text[i];
        }
    }
    out += QLatin1Char('"');
}

QString JsonRow(const PlanRow &row, const RowResult &result, const QString &wildcardFinal, bool applied)
{
    QString out;
    out.reserve(row.before.size() * 2 + row.after.size() * 2 + 64);
    appendField(out, "before", row.before);
    appendField(out, "after", row.after);
    appendField(out, "outcome", QString::fromLatin1(OutcomeName(result.kind)));
    QString reason = result.reason;
    switch (result.kind) {
    case RowResult::Renamed:
    case RowResult::RenamedWith2: appendField(out, "final", result.finalPath); break;
    case RowResult::Failed: appendField(out, "final", row.before); break;
    case RowResult::Wildcard: appendField(out, "final", wildcardFinal.isEmpty() ? row.before : wildcardFinal); break;
    }
    // A row renamed with "2" has a reason too: its new name was taken.
    if (result.kind == RowResult::RenamedWith2)
        reason = DescribeError(EEXIST);
    if (!reason.isEmpty())
        appendField(out, "reason", reason);
    if (applied && result.kind == RowResult::Wildcard)
        out += QStringLiteral(",\"renamed\":%1").arg(result.wildcardRenamed);
    out += QLatin1Char('}');
    return out;
}

} // namespace quillory
