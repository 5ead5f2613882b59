// SPDX-License-Identifier: GPL-3.0-or-later
#include "interruption.h"

#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace quillory {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
volatile std::sig_atomic_t caught = 0;

void note(int signal)
{
    if (caught == 0)
        caught = signal;
}

} // namespace

Interruption::Interruption()
{
    caught = 0;
    struct sigaction action = {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read or write that waits gives up, and the run goes on to its end.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &m_old[i]);
}

Interruption::~Interruption()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &m_old[i], nullptr);
}

bool Interruption::beforeRow(qsizetype)
{
    return caught == 0;
}

int Interruption::signal() const
{
    return caught;
}

const char *Interruption::name(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGPIPE: return "SIGPIPE";
    default: return "a signal";
    }
}

void Interruption::endAsTheSignalWould()
{
    const int signal = caught;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(kSignals[i], &action, nullptr);
    }
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal); // not reached: the signal ends the program
}

} // namespace quillory
