// SPDX-License-Identifier: GPL-3.0-or-later
// Removing "a" from 100,000 names in one folder: quillory-cli --apply on the folder, against a C
// loop of renameat2 over the same renames and Debian's rename 's/a//g', each on a fresh folder,
// in one run. quillory-cli runs twice: with standard error on a pipe (no progress figure) and on a
// terminal with the figure shown from the start. Usage: bench_cli PATH-TO-quillory-cli [COUNT]
#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray nameOf(int i)
{
    return "data file " + QByteArray::number(i) + ".txt";
}

QByteArray renamedOf(int i)
{
    return "dt file " + QByteArray::number(i) + ".txt";
}

void makeFiles(const QByteArray &dir, int count)
{
    for (int i = 0; i < count; ++i) {
        const int fd = ::open((dir + '/' + nameOf(i)).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

bool allRenamed(const QByteArray &dir, int count)
{
    for (int i = 0; i < count; ++i)
        if (::access((dir + '/' + renamedOf(i)).constData(), F_OK) != 0)
            return false;
    return true;
}

// The processor time (user and system) of the finished children so far, in milliseconds.
double childrenCpuMs()
{
    struct rusage usage = {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct Timing
{
    double wallMs = 0;
    double cpuMs = 0; // steadier than the wall time on a machine that other work shares
    Timing &operator+=(const Timing &t)
    {
        wallMs += t.wallMs;
        cpuMs += t.cpuMs;
        return *this;
    }
};

// Runs the program in dir and answers its times. With onTerminal its standard error is a terminal
// (a pty whose output is read and dropped) and its progress figure shows at once.
Timing runProcess(const QString &program, const QStringList &args, const QString &dir, bool onTerminal = false)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setStandardOutputFile(QProcess::nullDevice());
    int master = -1, terminal = -1;
    std::thread drain;
    if (onTerminal) {
        if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) {
            std::perror("openpty");
            return {};
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUILLORY_PROGRESS_AFTER_MS"), QStringLiteral("0"));
        p.setProcessEnvironment(env);
        p.setChildProcessModifier([terminal] { ::dup2(terminal, STDERR_FILENO); });
        drain = std::thread([master] {
            char buffer[4096];
            while (::read(master, buffer, sizeof buffer) > 0) {}
        });
    }
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    if (onTerminal)
        ::close(terminal); // the child holds its own copy: the drain ends when the child does
    p.waitForFinished(-1);
    const Timing t{timer.nsecsElapsed() / 1e6, childrenCpuMs() - cpuBefore};
    if (onTerminal) {
        drain.join();
        ::close(master);
    }
    if (p.exitCode() != 0)
        std::fprintf(stderr, "%s exited with %d: %s\n", qPrintable(program), p.exitCode(),
                     p.readAllStandardError().constData());
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_cli PATH-TO-quillory-cli [COUNT]\n");
        return 2;
    }
    const QString cli = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int count = argc > 2 ? std::atoi(argv[2]) : 100000;
    const bool haveRename =
        QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral("-c"), QStringLiteral("command -v file-rename >/dev/null")})
        == 0;

    Timing ours, oursOnTerminal;
    double loop = 0, perlRename = 0;
    const int rounds = 3;
    const QStringList args{QStringLiteral("--remove"), QStringLiteral("a"), QStringLiteral("--apply"),
                           QStringLiteral(".")};
    for (int round = 0; round < rounds; ++round) {
        for (const bool onTerminal : {false, true}) {
            QTemporaryDir dir;
            makeFiles(dir.path().toUtf8(), count);
            (onTerminal ? oursOnTerminal : ours) += runProcess(cli, args, dir.path(), onTerminal);
            if (!allRenamed(dir.path().toUtf8(), count))
                std::fprintf(stderr, "quillory-cli did not rename every file\n");
        }
        {
            QTemporaryDir dir;
            const QByteArray d = dir.path().toUtf8();
            makeFiles(d, count);
            std::vector<QByteArray> from, to;
            for (int i = 0; i < count; ++i) {
                from.push_back(d + '/' + nameOf(i));
                to.push_back(d + '/' + renamedOf(i));
            }
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < count; ++i)
                if (::renameat2(AT_FDCWD, from[size_t(i)].constData(), AT_FDCWD, to[size_t(i)].constData(),
                                RENAME_NOREPLACE)
                    != 0)
                    std::perror("renameat2");
            loop += timer.nsecsElapsed() / 1e6;
        }
        if (haveRename) {
            QTemporaryDir dir;
            makeFiles(dir.path().toUtf8(), count);
            perlRename +=
                runProcess(QStringLiteral("sh"),
                           {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' * | xargs -0 file-rename 's/a//g'")},
                           dir.path())
                    .wallMs;
            if (!allRenamed(dir.path().toUtf8(), count))
                std::fprintf(stderr, "rename did not rename every file\n");
        }
    }
    std::printf("remove \"a\" from %d names in one folder (mean of %d rounds):\n", count, rounds);
    std::printf("  quillory-cli --apply    %8.0f ms (processor %.0f ms)\n", ours.wallMs / rounds, ours.cpuMs / rounds);
    std::printf(
        "    stderr on a terminal, progress shown:  %8.0f ms (processor %.0f ms)"
        "   terminal / pipe = %.3f (processor %.3f)\n",
        oursOnTerminal.wallMs / rounds, oursOnTerminal.cpuMs / rounds, oursOnTerminal.wallMs / ours.wallMs,
        oursOnTerminal.cpuMs / ours.cpuMs);
    std::printf("  C loop of renameat2     %8.0f ms   quillory-cli / loop   = %.2f\n", loop / rounds,
                ours.wallMs / loop);
    if (haveRename)
        std::printf("  rename 's/a//g'         %8.0f ms   quillory-cli / rename = %.2f\n", perlRename / rounds,
                    ours.wallMs / perlRename);
    else
        std::printf("  rename 's/a//g'         not installed (Debian package \"rename\")\n");
    return 0;
}
