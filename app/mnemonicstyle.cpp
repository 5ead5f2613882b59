// SPDX-License-Identifier: GPL-3.0-or-later
#include "mnemonicstyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace quillory {

// The proxy's base is a new style made by name from the application's current style, so the
// running style object itself is not taken over.
MnemonicStyle::MnemonicStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int MnemonicStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    // Only the shortcut-underline hint is answered here. Returning 0 hides the underline, while
    // the shortcut keeps working.
    if (hint == SH_UnderlineShortcut)
        return m_underlined ? 1 : 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace quillory
