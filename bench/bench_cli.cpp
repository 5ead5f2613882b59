// SPDX-License-Identifier: GPL-3.0-or-later
// Removing "a" from 100,000 names in one folder: quillory-cli --apply on the folder, against a C
// loop of renameat2 over the same renames and Debian's rename 's/a//g', each on a fresh folder,
// in one run. Usage: bench_cli PATH-TO-quillory-cli [COUNT]
#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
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

double runProcess(const QString &program, const QStringList &args, const QString &dir)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    p.waitForFinished(-1);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (p.exitCode() != 0)
        std::fprintf(stderr, "%s exited with %d: %s\n", qPrintable(program), p.exitCode(),
                     p.readAllStandardError().constData());
    return ms;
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

    double ours = 0, loop = 0, perlRename = 0;
    const int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        {
            QTemporaryDir dir;
            makeFiles(dir.path().toUtf8(), count);
            ours += runProcess(
                cli, {QStringLiteral("--remove"), QStringLiteral("a"), QStringLiteral("--apply"), QStringLiteral(".")},
                dir.path());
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
            perlRename += runProcess(
                QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' * | xargs -0 file-rename 's/a//g'")}, dir.path());
            if (!allRenamed(dir.path().toUtf8(), count))
                std::fprintf(stderr, "rename did not rename every file\n");
        }
    }
    std::printf("remove \"a\" from %d names in one folder (mean of %d rounds):\n", count, rounds);
    std::printf("  quillory-cli --apply    %8.0f ms\n", ours / rounds);
    std::printf("  C loop of renameat2     %8.0f ms   quillory-cli / loop   = %.2f\n", loop / rounds, ours / loop);
    if (haveRename)
        std::printf("  rename 's/a//g'         %8.0f ms   quillory-cli / rename = %.2f\n", perlRename / rounds,
                    ours / perlRename);
    else
        std::printf("  rename 's/a//g'         not installed (Debian package \"rename\")\n");
    return 0;
}
