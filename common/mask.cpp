// SPDX-License-Identifier: GPL-3.0-or-later
#include "mask.h"

namespace quillory {

namespace {

// Classic two-pointer glob match with one backtrack point: linear for masks with few stars.
bool globMatch(QStringView name, QStringView upperMask)
{
    // n walks the name and m the mask; starMask is the position of the last '*' seen (-1 while
    // there is none), and starName is the name position that star has matched up to.
    qsizetype n = 0, m = 0;
    qsizetype starMask = -1, starName = 0;
    const qsizetype nn = name.size(), mm = upperMask.size();
    while (n < nn) {
        if (m < mm) {
            const char16_t mc = upperMask[m].unicode();
            if (mc == u'*') {
                // The star first matches an empty run; later mismatches come back here and let it
                // take one more unit.
                starMask = m++;
                starName = n;
                continue;
            }
            if (mc == u'?' || mc == UpperUnit(name[n].unicode())) {
                ++m;
                ++n;
                continue;
            }
        }
        if (starMask < 0)
            return false;
        // This step backtracks. For mask "A*C" and name "abxc", 'b' and 'x' fail against 'C', so
        // the star grows to take them, and 'c' then matches.
        m = starMask + 1;
        n = ++starName;
    }
    // Stars left at the end of the mask match the empty rest of the name.
    while (m < mm && upperMask[m] == QLatin1Char('*'))
        ++m;
    return m == mm;
}

} // namespace

QString UpperUnits(QStringView text)
{
    // Upper-casing maps one unit to one unit, so the result has exactly the input's length.
    QString out(text.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = QChar(UpperUnit(text[i].unicode()));
    return out;
}

WildcardMask::WildcardMask(const QString &mask) : m_upper(UpperUnits(mask)), m_text(mask)
{
    // For example, "report.*" also gets the short mask "REPORT", which matches a name with no
    // extension.
    if (m_upper.endsWith(QLatin1String(".*"))) {
        m_upperShort = m_upper.chopped(2);
        m_hasShort = true;
    }
    // "*" and "*.*" (the usual masks) match every name: no need to look at it.
    m_matchesAll = m_upper == QLatin1String("*") || m_upper == QLatin1String("*.*");
}

bool WildcardMask::matches(QStringView name) const
{
    if (m_matchesAll)
        return true;
    return globMatch(name, m_upper) || (m_hasShort && globMatch(name, m_upperShort));
}

bool MaskMatches(QStringView name, const QString &mask)
{
    // The mask is built and upper-cased on each call; a WildcardMask kept across many names does
    // this only once.
    return WildcardMask(mask).matches(name);
}

bool operator<(const ListingKey &a, const ListingKey &b)
{
    // This compares UTF-16 units. Keys whose upper-cased texts are equal are ordered by their raw
    // bytes, so only identical byte names compare equal.
    const int c = QStringView(a.upper).compare(QStringView(b.upper));
    if (c != 0)
        return c < 0;
    return a.bytes < b.bytes;
}

} // namespace quillory
