// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fusemount.h"

#include <string>
#include <vector>

namespace quillory::test {

// A folder seen through slowfs (tests/support/slowfs), the FUSE pass-through that plays a share
// across a network: every call the kernel makes of it waits a set time. Tests and benchmarks start
// and stop it themselves; it is unmounted when this object goes, whatever happened meanwhile.
class SlowMount : public FuseMount
{
public:
    struct Options
    {
        long delayUs = 1000;       // the round trip of every call
        bool unknownTypes = false; // listings say DT_UNKNOWN for every entry
        double cacheSeconds = 1;   // how long the kernel keeps names and attributes
    };

    SlowMount() = default;

    // Why no share can be mounted on this machine, or empty when one can.
    static std::string unavailable()
    {
#ifdef QUILLORY_SLOWFS
        return FuseMount::unavailable(QUILLORY_SLOWFS, "slowfs");
#else
        return FuseMount::unavailable(nullptr, "slowfs");
#endif
    }

    // Mounts source at mountPoint (an empty folder); false with the reason in error when it
    // cannot, or when the mount does not appear within ten seconds.
    bool mount(const std::string &source, const std::string &mountPoint, const Options &options, std::string &error)
    {
        unmount();
        error = unavailable();
        if (!error.empty())
            return false;
#ifdef QUILLORY_SLOWFS
        std::vector<std::string> args{QUILLORY_SLOWFS, "--delay-us", std::to_string(options.delayUs), "--cache-seconds",
                                      std::to_string(options.cacheSeconds)};
        if (options.unknownTypes)
            args.push_back("--unknown-types");
        args.push_back(source);
        args.push_back(mountPoint);
        return start(std::move(args), {mountPoint}, "slowfs", error);
#else
        (void)source;
        (void)mountPoint;
        (void)options;
        return false;
#endif
    }
};

} // namespace quillory::test
