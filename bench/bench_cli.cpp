// SPDX-License-Identifier: GPL-3.0-or-later
// Removing "a" from 100,000 names in one folder: quillory-cli --apply on the folder, with its
// journal and with --no-journal, against a C loop of renameat2 over the same renames (in the order
// the files were made, and in name order) and Debian's rename 's/a//g', each on a fresh folder, in
// one run. The journal goes to a state folder of the
// benchmark's own, on the same file system as the renamed files.
// Usage: bench_cli PATH-TO-quillory-cli [COUNT [ROUNDS [OTHER-quillory-cli]]]: another build of the
// tool (an older one) is timed with its journal in the same rounds too, for a before and after of
// one run.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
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

// Makes the files and flushes the file system, so that each contestant starts from a disk with
// nothing of the others' (or of the making) left to write: quillory-cli's journal flushes would
// otherwise pay for writing out the 100,000 new names.
void makeFiles(const QByteArray &dir, int count)
{
    for (int i = 0; i < count; ++i) {
        const int fd = ::open((dir + '/' + nameOf(i)).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0)
            ::close(fd);
    }
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::syncfs(fd);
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

double runProcess(const QString &program, const QStringList &args, const QString &dir,
                  const QString &stateFolder = QString())
{
    QProcess p;
    p.setWorkingDirectory(dir);
    if (!stateFolder.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), stateFolder);
        p.setProcessEnvironment(env);
    }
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

// The times of one contestant over the rounds. On a machine shared with other work a round can
// stall for reasons of its own: the median is printed beside the mean.
struct Times
{
    std::vector<double> ms;
    double mean() const
    {
        double sum = 0;
        for (const double t : ms)
            sum += t;
        return ms.empty() ? 0 : sum / double(ms.size());
    }
    double median() const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n == 0 ? 0 : n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_cli PATH-TO-quillory-cli [COUNT [ROUNDS [OTHER-quillory-cli]]]\n");
        return 2;
    }
    const QString cli = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int count = argc > 2 ? std::atoi(argv[2]) : 100000;
    const bool haveRename =
        QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral("-c"), QStringLiteral("command -v file-rename >/dev/null")})
        == 0;

    QTemporaryDir state;
    const QString other = argc > 4 ? QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath() : QString();
    Times ours, unjournaled, loop, loopInNameOrder, perlRename, otherCli;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    for (int round = 0; round < rounds; ++round) {
        for (const bool journal : {true, false}) {
            QTemporaryDir dir;
            makeFiles(dir.path().toUtf8(), count);
            QStringList args{QStringLiteral("--remove"), QStringLiteral("a"), QStringLiteral("--apply"),
                             QStringLiteral(".")};
            if (!journal)
                args.append(QStringLiteral("--no-journal"));
            (journal ? ours : unjournaled).ms.push_back(runProcess(cli, args, dir.path(), state.path()));
            if (!allRenamed(dir.path().toUtf8(), count))
                std::fprintf(stderr, "quillory-cli did not rename every file\n");
        }
        if (!other.isEmpty()) {
            QTemporaryDir dir;
            makeFiles(dir.path().toUtf8(), count);
            otherCli.ms.push_back(runProcess(
                other,
                {QStringLiteral("--remove"), QStringLiteral("a"), QStringLiteral("--apply"), QStringLiteral(".")},
                dir.path(), state.path()));
            if (!allRenamed(dir.path().toUtf8(), count))
                std::fprintf(stderr, "the other quillory-cli did not rename every file\n");
        }
        // The loop renames in the order the files were made, and again in name order: the order
        // quillory-cli must keep (its list is sorted by name), which costs the kernel more in a
        // large ext4 folder. The second loop shows how much of the gap is that order.
        for (const bool inNameOrder : {false, true}) {
            QTemporaryDir dir;
            const QByteArray d = dir.path().toUtf8();
            makeFiles(d, count);
            std::vector<int> order(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                order[size_t(i)] = i;
            if (inNameOrder)
                std::sort(order.begin(), order.end(), [](int a, int b) { return nameOf(a) < nameOf(b); });
            std::vector<QByteArray> from, to;
            for (const int i : order) {
                from.push_back(d + '/' + nameOf(i));
                to.push_back(d + '/' + renamedOf(i));
            }
            QElapsedTimer timer;
            timer.start();
            for (size_t i = 0; i < from.size(); ++i)
                if (::renameat2(AT_FDCWD, from[i].constData(), AT_FDCWD, to[i].constData(), RENAME_NOREPLACE) != 0)
                    std::perror("renameat2");
            (inNameOrder ? loopInNameOrder : loop).ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        if (haveRename) {
            QTemporaryDir dir;
            makeFiles(dir.path().toUtf8(), count);
            perlRename.ms.push_back(
                runProcess(QStringLiteral("sh"),
                           {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' * | xargs -0 file-rename 's/a//g'")},
                           dir.path()));
            if (!allRenamed(dir.path().toUtf8(), count))
                std::fprintf(stderr, "rename did not rename every file\n");
        }
    }
    std::printf("remove \"a\" from %d names in one folder (%d rounds; mean and median in ms):\n", count, rounds);
    std::printf("  quillory-cli --apply    %7.0f %7.0f   with its journal\n", ours.mean(), ours.median());
    std::printf("  ... --no-journal        %7.0f %7.0f   journal / no journal  = %.2f, median %.2f\n",
                unjournaled.mean(), unjournaled.median(), ours.mean() / unjournaled.mean(),
                ours.median() / unjournaled.median());
    std::printf("  C loop of renameat2     %7.0f %7.0f   quillory-cli / loop   = %.2f, median %.2f\n", loop.mean(),
                loop.median(), ours.mean() / loop.mean(), ours.median() / loop.median());
    std::printf("                                          without the journal   = %.2f, median %.2f\n",
                unjournaled.mean() / loop.mean(), unjournaled.median() / loop.median());
    std::printf("  ... in name order       %7.0f %7.0f   quillory-cli / loop   = %.2f, median %.2f\n",
                loopInNameOrder.mean(), loopInNameOrder.median(), ours.mean() / loopInNameOrder.mean(),
                ours.median() / loopInNameOrder.median());
    if (!other.isEmpty())
        std::printf("  other quillory-cli      %7.0f %7.0f   other / loop          = %.2f, median %.2f\n",
                    otherCli.mean(), otherCli.median(), otherCli.mean() / loop.mean(),
                    otherCli.median() / loop.median());
    if (haveRename)
        std::printf("  rename 's/a//g'         %7.0f %7.0f   quillory-cli / rename = %.2f, median %.2f\n",
                    perlRename.mean(), perlRename.median(), ours.mean() / perlRename.mean(),
                    ours.median() / perlRename.median());
    else
        std::printf("  rename 's/a//g'         not installed (Debian package \"rename\")\n");
    return 0;
}
