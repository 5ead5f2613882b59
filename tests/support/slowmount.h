// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillory::test {

// A folder seen through slowfs (tests/support/slowfs), the FUSE pass-through that plays a share
// across a network: every call the kernel makes of it waits a set time. Tests and benchmarks start
// and stop it themselves; it is unmounted when this object goes, whatever happened meanwhile.
class SlowMount
{
public:
    struct Options
    {
        long delayUs = 1000;       // the round trip of every call
        bool unknownTypes = false; // listings say DT_UNKNOWN for every entry
        double cacheSeconds = 1;   // how long the kernel keeps names and attributes
    };

    SlowMount() = default;
    SlowMount(const SlowMount &) = delete;
    SlowMount &operator=(const SlowMount &) = delete;
    ~SlowMount() { unmount(); }

    // Why no share can be mounted on this machine, or empty when one can.
    static std::string unavailable()
    {
#ifdef QUILLORY_SLOWFS
        if (::access(QUILLORY_SLOWFS, X_OK) != 0)
            return "slowfs was not built (" QUILLORY_SLOWFS ")";
#else
        return "slowfs was not built (libfuse3 missing: Debian packages libfuse3-dev and fuse3)";
#endif
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return "/dev/fuse is missing or not usable";
        if (!onPath("fusermount3"))
            return "fusermount3 is missing (Debian package fuse3)";
        return {};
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
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) {
            error = "fork failed";
            return false;
        }
        if (pid == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        m_pid = pid;
        m_mountPoint = mountPoint;
        for (int waited = 0; waited < 2000; ++waited) {
            if (isMounted()) {
                m_mounted = true;
                return true;
            }
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                error = "slowfs ended before mounting (status " + std::to_string(status) + ")";
                return false;
            }
            pause(5);
        }
        unmount();
        error = "slowfs did not mount within ten seconds";
#else
        (void)source;
        (void)mountPoint;
        (void)options;
#endif
        return false;
    }

    // Stops slowfs (it unmounts on SIGTERM); a mount that stays is detached.
    void unmount()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            bool ended = false;
            for (int waited = 0; waited < 2000 && !ended; ++waited) {
                ended = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
                if (!ended)
                    pause(5);
            }
            if (!ended) {
                ::umount2(m_mountPoint.c_str(), MNT_DETACH);
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
            }
            m_pid = -1;
        }
        // A mount whose server died answers nothing (ENOTCONN) until it is detached; detaching a
        // folder that is no mount point fails harmlessly.
        if (m_mounted)
            ::umount2(m_mountPoint.c_str(), MNT_DETACH);
        m_mounted = false;
    }

private:
    static bool onPath(const char *program)
    {
        const char *path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        dirs += ":/usr/sbin:/sbin";
        std::size_t begin = 0;
        while (begin <= dirs.size()) {
            const std::size_t end = dirs.find(':', begin);
            const std::string dir = dirs.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
            if (!dir.empty() && ::access((dir + '/' + program).c_str(), X_OK) == 0)
                return true;
            if (end == std::string::npos)
                break;
            begin = end + 1;
        }
        return false;
    }

    static void pause(long ms)
    {
        timespec wait{0, ms * 1000000};
        ::nanosleep(&wait, nullptr);
    }

    // The mount point lies on another device than its parent once slowfs has mounted.
    bool isMounted() const
    {
        struct stat here, parent;
        return ::stat(m_mountPoint.c_str(), &here) == 0 && ::stat((m_mountPoint + "/..").c_str(), &parent) == 0
            && here.st_dev != parent.st_dev;
    }

    pid_t m_pid = -1;
    std::string m_mountPoint;
    bool m_mounted = false;
};

} // namespace quillory::test
