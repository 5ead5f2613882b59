// SPDX-License-Identifier: GPL-3.0-or-later
#include "removalrules.h"

#include "countinput.h"
#include "errorreport.h"
#include "removalpattern.h"
#include "ruletable.h"

namespace quillory {

QString RemoveAllOccurrences(const QString &text, const QString &piece)
{
    if (piece.isEmpty())
        return text;
    qsizetype at = text.indexOf(piece);
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        out.append(QStringView(text).mid(from, at - from));
        from = at + piece.size();
        at = text.indexOf(piece, from);
    }
    out.append(QStringView(text).mid(from));
    return out;
}

QLocale CountLocale(const RemovalRule &rule)
{
    return rule.countWithPoint ? QLocale::c() : QLocale();
}

PreparedRule::PreparedRule(const RemovalRule &rule) : m_kind(rule.kind)
{
    const RuleSpec &spec = RuleOf(m_kind);
    if (spec.reads(&RemovalRule::count))
        m_count = ToCount(rule.count, CountLocale(rule));
    if (spec.reads(&RemovalRule::piece))
        m_piece = rule.piece;
    m_keepExtension = spec.readsKeepExtension && rule.keepExtension;
    if (spec.reads(&RemovalRule::pattern)) {
        m_pattern = std::make_shared<RemovalPattern>(rule.pattern);
        if (!m_pattern->isValid())
            throw Failure(DescribePatternFault(m_pattern->fault()));
    }
}

RuleResult PreparedRule::apply(const QString &name) const
{
    const int n = m_count;
    switch (m_kind) {
    case RuleKind::RemoveText: return {true, RemoveAllOccurrences(name, m_piece)};

    case RuleKind::RemoveFirst:
        if (n < 0 || n >= name.size())
            return {false, name};
        return {true, name.mid(n)};

    case RuleKind::RemoveLast: {
        // With the extension kept aside, the stem is everything before the last "." and the
        // rule works on the stem alone; ".ext" is put back unchanged.
        qsizetype stemLength = name.size();
        if (m_keepExtension) {
            stemLength = name.lastIndexOf(QLatin1Char('.'));
            if (stemLength < 0)
                return {false, name};
        }
        if (n >= stemLength)
            return {false, name};
        if (n <= 0) // a negative count keeps the whole stem: applied, name unchanged
            return {true, name};
        QString renamed;
        renamed.reserve(name.size() - n);
        renamed.append(QStringView(name).left(stemLength - n));
        renamed.append(QStringView(name).mid(stemLength));
        return {true, renamed};
    }

    case RuleKind::RemoveAfter: {
        const qsizetype at = name.indexOf(m_piece);
        if (at < 0 || n < 0 || n >= name.size())
            return {false, name};
        const QString piece = name.mid(at + m_piece.size(), n);
        return {true, RemoveAllOccurrences(name, piece)};
    }

    case RuleKind::RemoveBefore: {
        const qsizetype at = name.indexOf(m_piece);
        if (at < 0 || n < 0 || at - n < 0)
            return {false, name};
        const QString piece = name.mid(at - n, n);
        return {true, RemoveAllOccurrences(name, piece)};
    }

    case RuleKind::RemovePattern: {
        PatternResult result = m_pattern->removeMatches(name);
        if (result.outcome == PatternResult::LimitReached)
            return {false, name, true};
        return {true, std::move(result.name)};
    }
    }
    return {false, name};
}

RuleResult ApplyRemovalRule(const QString &name, const RemovalRule &rule)
{
    return PreparedRule(rule).apply(name);
}

} // namespace quillory
