// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace quillory {

// Decides which error reports the window shows in a box. Within a command every report gets its
// box, and the box offers to show no further errors of that command; once the user takes the
// offer, the command's later reports get no box (they are still counted) until the command ends.
// A command started during another one's event turns has its own offer, and when it ends the outer
// command's choice holds again. Outside any command every report gets its box, with no offer.
class ErrorBoxGate
{
public:
    // A command begins; what names it in the offer ("renaming", "command").
    void beginCommand(const QString &what);
    // The innermost command ends; without one, nothing happens.
    void endCommand();

    // True when the report about to be made gets a box; otherwise it is counted as not shown.
    bool admit();
    // The offer for the box about to be shown ("Don't show further errors of this renaming"); the
    // empty text outside any command.
    QString offer() const;
    // The user took the offer in the box just shown.
    void stopShowing();

    // The reports of the innermost command that got no box; 0 outside any command.
    int hiddenReports() const;

private:
    struct Command
    {
        QString what;
        bool showing = true;
        int hidden = 0;
    };
    QList<Command> m_commands; // innermost last
};

} // namespace quillory
