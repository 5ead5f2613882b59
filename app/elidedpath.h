// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QString>

namespace quillory {

// A path shortened to fit width pixels, so that its file name stays visible: the folder part
// loses characters in its middle ("/home/us…ures/holiday/IMG_0001.jpg") while the whole name
// stays; a name too long for the width alone is shortened in its middle too. A path that fits is
// returned as it is.
[[nodiscard]] QString ElidePath(const QString &path, const QFontMetrics &metrics, int width);

// Where two names differ: the name before holds the changed text in [begin, beforeEnd), the name
// after in [begin, afterEnd) (empty where text was only removed). The bounds fall between whole
// characters as they are drawn (a letter keeps its accents). Equal names give an empty range at
// their end.
struct NameChange
{
    qsizetype begin = 0;
    qsizetype beforeEnd = 0;
    qsizetype afterEnd = 0;
};
[[nodiscard]] NameChange ChangeBetween(const QString &before, const QString &after);

// A name shortened to fit width pixels around its changed part [begin, end): that part stays whole
// with what follows it (the extension) and what comes just before it, as far as they fit; text
// left out is an ellipsis. A changed part too wide by itself loses characters in its middle. A
// name that fits is returned as it is.
[[nodiscard]] QString ElideNameAround(const QString &name, qsizetype begin, qsizetype end, const QFontMetrics &metrics,
                                      int width);

} // namespace quillory
