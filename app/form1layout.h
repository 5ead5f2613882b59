// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's size as drawn (with an options panel as tall as its rules need) and the style
// of its command buttons. Shared by the files that make up the window.
#pragma once

#include <QSize>

namespace quillory {

class MnemonicStyle;

// The size of the window's client area, where its controls have their places; taller than drawn
// when the options panel holds more rules than the five it was drawn for.
QSize contentSize();

// One style for the command buttons of the program, kept until the application ends (the buttons
// that use it must not outlive it).
MnemonicStyle *buttonStyle();

} // namespace quillory
