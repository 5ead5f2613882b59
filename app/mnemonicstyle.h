// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace quillory {

// The application's style with one difference: the mnemonic letters of captions ("&Add Files")
// are underlined only while the window says so (while Alt is held), as desktops that show them on
// demand do. At rest every caption reads exactly as written; Alt and the letter work all the same.
class MnemonicStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // A style like the application's own at the time of the call.
    MnemonicStyle();

    bool underlined() const { return m_underlined; }
    void setUnderlined(bool on) { m_underlined = on; }

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    bool m_underlined = false;
};

} // namespace quillory
