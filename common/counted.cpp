// SPDX-License-Identifier: GPL-3.0-or-later
#include "counted.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <climits>

namespace quillory {

QString CountedText(const char *context, const char *one, const char *many, qint64 n)
{
    const int count = int(std::clamp<qint64>(n, 0, INT_MAX));
    QString text = QCoreApplication::translate(context, many, nullptr, count);
    // Without a translation the source comes back with the count put in: English, whose singular
    // is a text of its own.
    if (count == 1 && text == QString::fromUtf8(many).replace(QLatin1String("%Ln"), QLocale().toString(count)))
        return QString::fromUtf8(one);
    return text;
}

} // namespace quillory
