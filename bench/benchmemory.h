// SPDX-License-Identifier: GPL-3.0-or-later
// The process's own memory figures, as the kernel keeps them, for the benchmarks.
#pragma once

#include <cstdio>
#include <cstring>

namespace quillory::bench {

// A line of /proc/self/status in kB: "VmRSS" (resident now), "VmHWM" (the peak since the start
// or since resetPeak()). 0 when it cannot be read.
inline long statusKb(const char *field)
{
    long kb = 0;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(field);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, n) == 0 && std::sscanf(line + n, ": %ld kB", &kb) == 1)
                break;
        std::fclose(f);
    }
    return kb;
}

// Starts the peak RSS afresh from what the process holds now.
inline void resetPeak()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

} // namespace quillory::bench
