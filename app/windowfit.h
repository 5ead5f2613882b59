// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace quillory {

// The size of a window whose content has a fixed size, in the room the screen leaves for it (its
// available area less the window frame): the content's own size when it fits; otherwise as much
// of the room as the content and the scroll bars it then needs (scrollBarExtent each) can use.
[[nodiscard]] QSize FittedWindowSize(const QSize &content, const QSize &room, int scrollBarExtent);

// Where a window frame of that size goes so that it lies inside the available area: where it is
// when it already does; otherwise centred, and never above or left of the area's top-left corner
// (the caption and the close box stay on the screen).
[[nodiscard]] QPoint FramePlace(const QRect &frame, const QRect &available);

} // namespace quillory
