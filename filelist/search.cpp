// SPDX-License-Identifier: GPL-3.0-or-later
#include "search.h"

#include "filelistmodel.h"

namespace quillory {

namespace {

// ASCII letters are shifted by 32 without a table lookup. A surrogate unit is returned as it is,
// so a character outside the BMP never changes case.
inline char16_t lowerUnit(char16_t u)
{
    if (u < 0x80)
        return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
    return QChar::isSurrogate(u) ? u : QChar::toLower(u);
}

QString lowered(const QString &text)
{
    // Lower-casing works one unit at a time, so the result has exactly text's length.
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(lowerUnit(text[i].unicode()));
    return out;
}

} // namespace

// A plain scan at each start position, comparing only the entry side lower-cased. lowerText must
// already be lower-cased, as lowered() makes it.
bool EntryContains(QStringView entry, QStringView lowerText)
{
    const qsizetype n = entry.size(), m = lowerText.size();
    if (m == 0)
        return true;
    const char16_t first = lowerText[0].unicode();
    // i + m <= n stops where fewer than m units are left. For entry "A.JPG" and lowerText "jpg",
    // n=5 and m=3, and the match is found at i=2.
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (lowerUnit(entry[i].unicode()) != first)
            continue;
        qsizetype k = 1;
        while (k < m && lowerUnit(entry[i + k].unicode()) == lowerText[k].unicode())
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

qsizetype RemoveEntriesContaining(FileListModel &list, const QString &text)
{
    // The needle is lowered once here rather than once per entry.
    const QString needle = lowered(text);
    return list.removeIf([&](const QString &entry) { return EntryContains(entry, needle); });
}

qsizetype RemoveEntriesNotContaining(FileListModel &list, const QString &text)
{
    const QString needle = lowered(text);
    return list.removeIf([&](const QString &entry) { return !EntryContains(entry, needle); });
}

} // namespace quillory
