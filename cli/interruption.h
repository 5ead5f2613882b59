// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "renameobserver.h"

#include <csignal>

namespace quillory {

// While it lives, SIGINT, SIGTERM, SIGHUP and SIGPIPE only note themselves, so that a renaming (or
// an undo) it observes finishes the row in hand, writes its results and can say how far it got;
// the program then ends as the signal would have ended it. One at a time.
class Interruption : public RenameObserver
{
public:
    Interruption();
    ~Interruption() override;
    Interruption(const Interruption &) = delete;
    Interruption &operator=(const Interruption &) = delete;

    // Stops the run before the next row once a signal came.
    bool beforeRow(qsizetype row) override;

    // The signal that came; 0 while none did.
    int signal() const;
    // "SIGINT", for the user.
    static const char *name(int signal);
    // Puts the signal's own action back and raises it again: the exit status is the signal's.
    [[noreturn]] void endAsTheSignalWould();

private:
    struct sigaction m_old[4];
};

} // namespace quillory
