// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quillory {

// A file-name mask with the wildcard rules users know from Windows: case-insensitive, "*" any run,
// "?" any one character, and a mask ending in ".*" also matches names without that ending, so
// "*.*" matches every name and "report.*" matches "report" too.
class WildcardMask
{
public:
    explicit WildcardMask(const QString &mask);

    bool matches(QStringView name) const;
    const QString &text() const { return m_text; }

private:
    QString m_upper;      // the mask with every UTF-16 unit upper-cased
    QString m_upperShort; // without its final ".*", when it has one
    bool m_hasShort = false;
    bool m_matchesAll = false;
    QString m_text;
};

bool MaskMatches(QStringView name, const QString &mask);

// The UTF-16 unit upper-cased on its own, as NTFS compares names.
inline char16_t UpperUnit(char16_t u)
{
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
    return QChar::isSurrogate(u) ? u : QChar::toUpper(u);
}

QString UpperUnits(QStringView text);

// The order in which a folder lists its names: by the decoded text with each UTF-16 unit
// upper-cased, ties broken by the names' bytes. Stable, and what users expect to read.
struct ListingKey
{
    QString upper;
    QByteArray bytes;
};
bool operator<(const ListingKey &a, const ListingKey &b);

} // namespace quillory
