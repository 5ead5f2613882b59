// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls as drawn: the options panel's rows, the window's size and the helpers
// that name and style its controls. Shared by the files that make up the window.
#pragma once

#include "removalrules.h"

#include <QSize>
#include <QString>

namespace quillory {

class MnemonicStyle;

// A place inside "More Options", in twips.
struct Place
{
    int left, top, width, height;
};

// One input box of a rule: Text<number>, with its optional caption ("n:", "x:") on its left, and
// the name a screen reader gives it.
struct BoxPlace
{
    int number; // 0: the rule has no such input
    Place place;
    int label; // Label<label> beside the box; 0 when the rule's caption says it all
    Place labelPlace;
    const char *labelCaption;
    const char *accessibleName;
};

// The options panel, one row per rule: its option button, the box that holds its count and the
// one that holds its text or marker, and the input that takes the focus when the rule is chosen
// ("Ignore File Extension" goes with the rule that reads it). Rules 1 to 3 keep their input on the caption's line,
// rules 4 and 5 take a second line for "n:" and "x:".
struct RulePanelRow
{
    RuleKind kind;
    int option; // Option<option>; also the stored "Option"
    const char *caption;
    Place place;
    BoxPlace count;
    BoxPlace piece;
    int focusBox; // Text<focusBox> takes the focus after a click on the option button
};

// The panel row of Option<option>; null when there is none.
const RulePanelRow *panelRowOf(int option);
// The panel row of a rule; every rule has one.
const RulePanelRow &panelRowOf(RuleKind kind);

// "Text<k>", the name of an input box.
QString textName(int k);

// The size of the window's client area, where its controls have their places.
QSize contentSize();

// One style for the command buttons of the program, kept until the application ends (the buttons
// that use it must not outlive it).
MnemonicStyle *buttonStyle();

} // namespace quillory
