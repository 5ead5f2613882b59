// SPDX-License-Identifier: GPL-3.0-or-later
#include "elidedpath.h"

#include "paths.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace quillory {

namespace {

const QString &ellipsis()
{
    static const QString text(QChar(0x2026));
    return text;
}

bool atCharacterBoundary(const QString &text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

// The longest start of text (whole characters) that fits room pixels.
QString startThatFits(const QString &text, const QFontMetrics &metrics, int room)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        if (metrics.horizontalAdvance(text.left(at)) > room)
            break;
        fits = at;
    }
    return text.left(fits);
}

// The longest end of text (whole characters) that fits room pixels.
QString endThatFits(const QString &text, const QFontMetrics &metrics, int room)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    qsizetype fits = text.size();
    for (qsizetype at = finder.toPreviousBoundary(); at >= 0; at = finder.toPreviousBoundary()) {
        if (metrics.horizontalAdvance(text.mid(at)) > room)
            break;
        fits = at;
    }
    return text.mid(fits);
}

} // namespace

QString ElidePath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const qsizetype cut = path.lastIndexOf(QChar(kSeparator));
    if (cut >= 0) {
        const QString name = path.mid(cut + 1);
        const QString folder = path.left(cut + 1);
        // The folder keeps at least an ellipsis and its separator in front of the name.
        const int folderRoom = width - metrics.horizontalAdvance(name);
        if (folderRoom >= metrics.horizontalAdvance(ellipsis() + QChar(kSeparator))) {
            QString shortened = metrics.elidedText(folder, Qt::ElideMiddle, folderRoom) + name;
            if (metrics.horizontalAdvance(shortened) <= width)
                return shortened;
        }
    }
    return metrics.elidedText(path, Qt::ElideMiddle, width);
}

NameChange ChangeBetween(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype begin = 0;
    while (begin < shorter && before.at(begin) == after.at(begin))
        ++begin;
    qsizetype same = 0; // characters the two names end with
    while (same < shorter - begin && before.at(before.size() - 1 - same) == after.at(after.size() - 1 - same))
        ++same;
    NameChange change{begin, before.size() - same, after.size() - same};
    // An accent, or the second half of a character written in two, belongs with what it follows.
    while (change.begin > 0 && !(atCharacterBoundary(before, change.begin) && atCharacterBoundary(after, change.begin)))
        --change.begin;
    while (change.beforeEnd < before.size() && change.afterEnd < after.size()
           && !(atCharacterBoundary(before, change.beforeEnd) && atCharacterBoundary(after, change.afterEnd))) {
        ++change.beforeEnd;
        ++change.afterEnd;
    }
    return change;
}

QString ElideNameAround(const QString &name, qsizetype begin, qsizetype end, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    const QString head = name.left(begin);
    const QString changed = name.mid(begin, end - begin);
    const QString tail = name.mid(end);
    const int dots = metrics.horizontalAdvance(ellipsis());
    const int headDots = head.isEmpty() ? 0 : dots;
    const int tailDots = tail.isEmpty() ? 0 : dots;
    const int changedWidth = metrics.horizontalAdvance(changed);
    if (changedWidth + headDots + tailDots > width) {
        const QString middle = metrics.elidedText(changed, Qt::ElideMiddle, std::max(0, width - headDots - tailDots));
        return (head.isEmpty() ? QString() : ellipsis()) + middle + (tail.isEmpty() ? QString() : ellipsis());
    }
    int room = width - changedWidth;
    // What follows the change (most often the extension) first, whole when there is room for it
    // and a glimpse of what comes before; otherwise the two share the room.
    QString right = tail;
    const int tailWidth = metrics.horizontalAdvance(tail);
    if (tailWidth + headDots > room) {
        const int share = head.isEmpty() ? room : room / 2;
        right = startThatFits(tail, metrics, share - dots) + ellipsis();
    }
    room -= metrics.horizontalAdvance(right);
    QString left = head;
    if (metrics.horizontalAdvance(head) > room)
        left = ellipsis() + endThatFits(head, metrics, room - dots);
    QString shortened = left + changed + right;
    // Pieces measured apart can come out a pixel wider together (kerning).
    if (metrics.horizontalAdvance(shortened) > width && left.size() > 1)
        return ellipsis() + left.mid(2) + changed + right;
    return shortened;
}

} // namespace quillory
