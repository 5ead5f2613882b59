// SPDX-License-Identifier: GPL-3.0-or-later
#include "readablepalette.h"

#include <cmath>

namespace quillory {

namespace {

// Linearises one sRGB channel in 0..1 for WCAG 2 relative luminance: below the threshold it
// divides straight, above it follows the power curve, so 0.5 gives about 0.214.
double channel(double value)
{
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Converts to RGB first, so colours held in other specs give their real channels; the result runs
// from 0 for black to 1 for white, with green weighted most.
double luminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

bool isDark(const QColor &c)
{
    // Black text reads better than white text on it from here on: the midpoint of contrast.
    return luminance(c) < 0.179;
}

// Blends each channel linearly in gamma space: share 0 gives a, 1 gives b, and 0.6 lies 60% of the
// way to b; the result is opaque whatever the inputs' alpha.
QColor mix(const QColor &a, const QColor &b, double share)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    return QColor::fromRgbF(float(x.redF() * (1 - share) + y.redF() * share),
                            float(x.greenF() * (1 - share) + y.greenF() * share),
                            float(x.blueF() * (1 - share) + y.blueF() * share));
}

// A text colour and the background it is drawn on.
struct TextOn
{
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};

// Each text role is paired with the background it is drawn on; placeholders are checked against
// Base, like ordinary text.
constexpr TextOn kTextRoles[] = {
    {QPalette::WindowText, QPalette::Window},         {QPalette::Text, QPalette::Base},
    {QPalette::ButtonText, QPalette::Button},         {QPalette::PlaceholderText, QPalette::Base},
    {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::ToolTipText, QPalette::ToolTipBase},
};

QColor plainTextOn(const QColor &background)
{
    return isDark(background) ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

// The ratio is symmetric, so argument order does not matter; white (1) and black (0) give 1.05 /
// 0.05 = 21.
double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette LightPalette()
{
    struct RoleColour
    {
        QPalette::ColorRole role;
        QRgb active;
        QRgb disabled;
    };
    // Active and Inactive take the same colour, and Disabled takes its own.
    static constexpr RoleColour kColours[] = {
        {QPalette::Window, 0xffffff, 0xffffff},      {QPalette::WindowText, 0x000000, 0x808080},
        {QPalette::Base, 0xffffff, 0xf5f5f5},        {QPalette::AlternateBase, 0xf5f5f5, 0xf5f5f5},
        {QPalette::Text, 0x000000, 0x808080},        {QPalette::PlaceholderText, 0x6e6e6e, 0x9a9a9a},
        {QPalette::Button, 0xefefef, 0xefefef},      {QPalette::ButtonText, 0x000000, 0x808080},
        {QPalette::BrightText, 0xffffff, 0xffffff},  {QPalette::Light, 0xffffff, 0xffffff},
        {QPalette::Midlight, 0xe3e3e3, 0xe3e3e3},    {QPalette::Mid, 0xa0a0a0, 0xa0a0a0},
        {QPalette::Dark, 0x9f9f9f, 0xbebebe},        {QPalette::Shadow, 0x767676, 0xb1b1b1},
        {QPalette::Highlight, 0x2a64a8, 0x919191},   {QPalette::HighlightedText, 0xffffff, 0xffffff},
        {QPalette::ToolTipBase, 0xffffdc, 0xffffdc}, {QPalette::ToolTipText, 0x000000, 0x000000},
        {QPalette::Link, 0x0645ad, 0x808080},        {QPalette::LinkVisited, 0x6b2c91, 0x808080},
    };
    QPalette palette;
    for (const RoleColour &c : kColours) {
        palette.setColor(QPalette::Active, c.role, QColor(c.active));
        palette.setColor(QPalette::Inactive, c.role, QColor(c.active));
        palette.setColor(QPalette::Disabled, c.role, QColor(c.disabled));
    }
    return palette;
}

QPalette ReadablePalette(const QPalette &application, const QPalette &light, const QColor &background)
{
    const bool sameKind = isDark(application.color(QPalette::Active, QPalette::Window)) == isDark(background);
    // Only a dark application palette behind a light background gives way to light; a light one
    // behind a dark background is kept.
    QPalette palette = sameKind || isDark(background) ? application : light;
    // A call with no group sets Disabled as well, which the disabled pass below reads.
    palette.setColor(QPalette::Window, background); // every colour group
    // Disabled is left to the next loop, because its text must also differ from enabled text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const TextOn &pair : kTextRoles) {
            const QColor behind = palette.color(group, pair.background);
            if (ContrastRatio(palette.color(group, pair.text), behind) < kTextContrast)
                palette.setColor(group, pair.text, plainTextOn(behind));
        }
    }
    for (const TextOn &pair : kTextRoles) {
        const QColor behind = palette.color(QPalette::Disabled, pair.background);
        const QColor enabled = palette.color(QPalette::Active, pair.text);
        const QColor disabled = palette.color(QPalette::Disabled, pair.text);
        // Disabled text is kept only when it reaches 3.0 and is not identical to the active text.
        if (ContrastRatio(disabled, behind) >= kDisabledTextContrast && disabled != enabled)
            continue;
        // Halfway to the background looks disabled; closer to the text where that is too faint.
        const QColor text = ContrastRatio(enabled, behind) >= kTextContrast ? enabled : plainTextOn(behind);
        // Steps back toward the text 0.05 at a time. For black on white, 0.6 gives a grey near
        // 2.85:1, and 0.55 reaches about 3.35:1, where the loop stops. Below a share of about 0.05
        // it gives up and keeps the faint grey.
        double share = 0.6;
        QColor grey = mix(text, behind, share);
        while (ContrastRatio(grey, behind) < kDisabledTextContrast && share > 0.05) {
            share -= 0.05;
            grey = mix(text, behind, share);
        }
        palette.setColor(QPalette::Disabled, pair.text, grey);
    }
    return palette;
}

} // namespace quillory
