// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfit.h"

#include <algorithm>

namespace quillory {

// Flags only ever turn on, so two passes settle them: e.g. content 990x600, room 1000x590, bar 15
// needs a vertical bar, whose 15 pixels then push the width to 1005 and force a horizontal one
// too; the result is 1000x590.
QSize FittedWindowSize(const QSize &content, const QSize &room, int scrollBarExtent)
{
    if (content.width() <= room.width() && content.height() <= room.height())
        return content;
    bool horizontal = content.width() > room.width();
    bool vertical = content.height() > room.height();
    // A scroll bar takes room from the other direction, which may then need its own bar too.
    for (int pass = 0; pass < 2; ++pass) {
        vertical = vertical || content.height() + (horizontal ? scrollBarExtent : 0) > room.height();
        horizontal = horizontal || content.width() + (vertical ? scrollBarExtent : 0) > room.width();
    }
    const int width = std::min(content.width() + (vertical ? scrollBarExtent : 0), room.width());
    const int height = std::min(content.height() + (horizontal ? scrollBarExtent : 0), room.height());
    return QSize(width, height);
}

// E.g. a 1200x800 frame in an area at (0,0) of 1000x700 centres at (-101,-51) and is clamped to
// (0,0), so the overflow falls past the right and bottom edges.
QPoint FramePlace(const QRect &frame, const QRect &available)
{
    if (available.contains(frame))
        return frame.topLeft();
    const QPoint centred = available.center() - QPoint(frame.width() / 2, frame.height() / 2);
    return QPoint(std::max(centred.x(), available.left()), std::max(centred.y(), available.top()));
}

} // namespace quillory
