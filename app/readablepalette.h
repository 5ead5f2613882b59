// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

namespace quillory {

// The contrast ratio of two colours as WCAG 2 defines it: 1 for the same colour up to 21 for
// black on white. Text reads well from 4.5.
[[nodiscard]] double ContrastRatio(const QColor &a, const QColor &b);

// The least contrast the palettes below keep: text of controls that can be used, and the text of
// disabled ones, which stays readable but shows that they are disabled.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kDisabledTextContrast = 3.0;

// The window's own light colours, whatever the desktop's: white windows and boxes, light grey
// buttons, black text, every role of every colour group set (so that nothing of a platform theme's
// palettes, per class of control or for the whole application, shows through where it is applied).
[[nodiscard]] QPalette LightPalette();

// The palette of a window whose background is forced to `background` (white, or the skin's button
// face). The application's palette is kept where its colours read on that background; a desktop
// palette of the other kind (a dark one behind a white window) gives way to `light`, the style's
// own palette for a light background. Then, in every colour group, each text colour (window text,
// text in boxes, button text, placeholders, highlighted text, tooltips) that does not keep
// kTextContrast on its own background becomes black or white, and disabled text that does not keep
// kDisabledTextContrast, or is not told apart from enabled text, becomes a grey between the two.
[[nodiscard]] QPalette ReadablePalette(const QPalette &application, const QPalette &light, const QColor &background);

} // namespace quillory
