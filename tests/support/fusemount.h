// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillory::test {

// One of the test FUSE pass-throughs (tests/support/slowfs), run as a child process with its
// mount points; everything is unmounted when this object goes, whatever happened meanwhile, and a
// test that dies takes the child with it (the child unmounts on the signal).
class FuseMount
{
public:
    FuseMount(const FuseMount &) = delete;
    FuseMount &operator=(const FuseMount &) = delete;
    ~FuseMount() { unmount(); }

    // Stops the child (it unmounts on SIGTERM); a mount that stays is detached.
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
                for (const std::string &mountPoint : m_mountPoints)
                    ::umount2(mountPoint.c_str(), MNT_DETACH);
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
            }
            m_pid = -1;
        }
        // A mount whose server died answers nothing (ENOTCONN) until it is detached; detaching a
        // folder that is no mount point fails harmlessly.
        for (const std::string &mountPoint : m_mountPoints)
            if (isMounted(mountPoint))
                ::umount2(mountPoint.c_str(), MNT_DETACH);
        m_mountPoints.clear();
    }

protected:
    FuseMount() = default;

    // Why the program (its path, or null when it was not built) cannot mount on this machine, or
    // empty when it can.
    static std::string unavailable(const char *program, const std::string &name)
    {
        if (!program)
            return name + " was not built (libfuse3 missing: Debian packages libfuse3-dev and fuse3)";
        if (::access(program, X_OK) != 0)
            return name + " was not built (" + program + ")";
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return "/dev/fuse is missing or not usable";
        if (::geteuid() != 0 && !onPath("fusermount3"))
            return "fusermount3 is missing (Debian package fuse3)";
        return {};
    }

    // Runs args (the program first) and waits until every mount point is mounted; false with the
    // reason in error when it cannot, or when the mounts do not appear within ten seconds.
    bool start(std::vector<std::string> args, std::vector<std::string> mountPoints, const std::string &name,
               std::string &error)
    {
        unmount();
        m_mountPoints = std::move(mountPoints);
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
            // A test that dies leaves no mount behind: the child unmounts on the signal.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        m_pid = pid;
        for (int waited = 0; waited < 2000; ++waited) {
            if (allMounted())
                return true;
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                error = name + " ended before mounting (status " + std::to_string(status) + ")";
                return false;
            }
            pause(5);
        }
        unmount();
        error = name + " did not mount within ten seconds";
        return false;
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

    // A mount point lies on another device than its parent once it is mounted.
    static bool isMounted(const std::string &mountPoint)
    {
        struct stat here, parent;
        return ::stat(mountPoint.c_str(), &here) == 0 && ::stat((mountPoint + "/..").c_str(), &parent) == 0
            && here.st_dev != parent.st_dev;
    }

    bool allMounted() const
    {
        for (const std::string &mountPoint : m_mountPoints)
            if (!isMounted(mountPoint))
                return false;
        return true;
    }

    pid_t m_pid = -1;
    std::vector<std::string> m_mountPoints;
};

} // namespace quillory::test
