// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fusemount.h"

#include <string>
#include <utility>
#include <vector>

namespace quillory::test {

// Folders seen through recordfs (tests/support/slowfs/recordfs.cpp), the FUSE pass-through that
// writes every change and flush into a log: each source folder becomes a file system of its own
// at its mount point. Everything is unmounted when this object goes, whatever happened meanwhile.
class RecordMount : public FuseMount
{
public:
    RecordMount() = default;

    // Why nothing can be mounted on this machine, or empty when it can.
    static std::string unavailable()
    {
#ifdef QUILLORY_RECORDFS
        return FuseMount::unavailable(QUILLORY_RECORDFS, "recordfs");
#else
        return FuseMount::unavailable(nullptr, "recordfs");
#endif
    }

    // Mounts each source (an existing folder) at its mount point (an empty folder), all logged into
    // log; false with the reason in error when it cannot, or when the mounts do not appear within
    // ten seconds.
    bool mount(const std::vector<std::pair<std::string, std::string>> &places, const std::string &log,
               std::string &error)
    {
        unmount();
        error = unavailable();
        if (!error.empty())
            return false;
#ifdef QUILLORY_RECORDFS
        std::vector<std::string> args{QUILLORY_RECORDFS, "--log", log};
        std::vector<std::string> mountPoints;
        for (const auto &[source, mountPoint] : places) {
            args.push_back(source);
            args.push_back(mountPoint);
            mountPoints.push_back(mountPoint);
        }
        return start(std::move(args), std::move(mountPoints), "recordfs", error);
#else
        (void)places;
        (void)log;
        return false;
#endif
    }
};

} // namespace quillory::test
