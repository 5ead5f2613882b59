// SPDX-License-Identifier: GPL-3.0-or-later
#include "removalrules.h"

#include "countinput.h"
#include "errorreport.h"
#include "removalpattern.h"
#include "ruletable.h"

namespace quillory {

namespace {

// The first place of piece (not empty) in text at or after from, or -1. Names are short and most
// hold the piece nowhere: the piece's first unit is looked for with Qt's vectorised search, and
// the rest is compared only where that unit is found.
qsizetype findPiece(QStringView text, QStringView piece, qsizetype from)
{
    const QChar first = piece.front();
    const QStringView rest = piece.mid(1);
    const qsizetype last = text.size() - piece.size(); // the last place the piece can start
    while (from <= last) {
        const qsizetype at = text.indexOf(first, from);
        if (at < 0 || at > last)
            return -1;
        if (text.mid(at + 1, rest.size()) == rest)
            return at;
        from = at + 1;
    }
    return -1;
}

} // namespace

QString RemoveAllOccurrences(const QString &text, const QString &piece)
{
    if (piece.isEmpty())
        return text;
    qsizetype at = findPiece(text, piece, 0);
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        out.append(QStringView(text).mid(from, at - from));
        from = at + piece.size();
        at = findPiece(text, piece, from);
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
