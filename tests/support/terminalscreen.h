// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillory::test {

// What a terminal shows after these bytes: a carriage return goes back to the line's start, a line
// feed starts a new line. Trailing blanks are dropped, and so are empty lines at the end.
inline QStringList ScreenOf(const QByteArray &bytes)
{
    QList<QByteArray> lines{QByteArray()};
    qsizetype column = 0;
    for (const char c : bytes) {
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            lines.append(QByteArray());
            column = 0;
        } else if (column < lines.last().size()) {
            lines.last()[column++] = c;
        } else {
            lines.last().append(c);
            ++column;
        }
    }
    QStringList shown;
    for (QByteArray line : lines) {
        while (line.endsWith(' '))
            line.chop(1);
        shown.append(QString::fromUtf8(line));
    }
    while (!shown.isEmpty() && shown.last().isEmpty())
        shown.removeLast();
    return shown;
}

} // namespace quillory::test
