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

} // namespace quillory
