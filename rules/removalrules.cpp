// SPDX-License-Identifier: GPL-3.0-or-later
#include "removalrules.h"

#include "countinput.h"

namespace quillory {

QString RuleOptions::text(int k) const
{
    switch (k) {
    case 1: return Text1;
    case 2: return Text2;
    case 3: return Text3;
    case 4: return Text4;
    case 5: return Text5;
    case 6: return Text6;
    case 7: return Text7;
    default: return QString();
    }
}

void RuleOptions::setText(int k, const QString &value)
{
    switch (k) {
    case 1: Text1 = value; break;
    case 2: Text2 = value; break;
    case 3: Text3 = value; break;
    case 4: Text4 = value; break;
    case 5: Text5 = value; break;
    case 6: Text6 = value; break;
    case 7: Text7 = value; break;
    default: break;
    }
}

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

PreparedRule::PreparedRule(const RuleOptions &options) : m_option(options.Option)
{
    switch (m_option) {
    case 1: m_text = options.Text1; break;
    case 2: m_count = ToCount(options.Text2); break;
    case 3:
        m_count = ToCount(options.Text3);
        m_keepExtension = options.Check1 == 1;
        break;
    case 4:
        m_count = ToCount(options.Text4);
        m_text = options.Text5;
        break;
    case 5:
        m_count = ToCount(options.Text6);
        m_text = options.Text7;
        break;
    default: break;
    }
}

RuleResult PreparedRule::apply(const QString &name) const
{
    const int n = m_count;
    switch (m_option) {
    case 1: return {true, RemoveAllOccurrences(name, m_text)};

    case 2:
        if (n < 0 || n >= name.size())
            return {false, name};
        return {true, name.mid(n)};

    case 3: {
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

    case 4: {
        const qsizetype at = name.indexOf(m_text);
        if (at < 0 || n < 0 || n >= name.size())
            return {false, name};
        const QString piece = name.mid(at + m_text.size(), n);
        return {true, RemoveAllOccurrences(name, piece)};
    }

    case 5: {
        const qsizetype at = name.indexOf(m_text);
        if (at < 0 || n < 0 || at - n < 0)
            return {false, name};
        const QString piece = name.mid(at - n, n);
        return {true, RemoveAllOccurrences(name, piece)};
    }

    default: return {false, name};
    }
}

RuleResult ApplyRemovalRule(const QString &name, const RuleOptions &options)
{
    return PreparedRule(options).apply(name);
}

} // namespace quillory
