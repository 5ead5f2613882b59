// SPDX-License-Identifier: GPL-3.0-or-later
// The road from entries to renamed files, measured against bare loops in the same run:
//   plan     - the plan for 1,000,000 entries (rule 1) against a loop that splits, applies the
//              rule and joins; also the longest gap between two turns of the event loop
//   rename   - Start Renaming of 100,000 files in one folder against a C loop of renameat2
//   pattern  - the plan for the same 1,000,000 entries with simple patterns (rule 6) against rule
//              1's plan, best of three runs each; and the time per name of a pattern that reaches
//              its matching limit on every name
//   memory   - peak memory of 1,000,000 entries with their plan (run it as its own process)
//   predict  - (with an optional row count) the prediction of what Start Renaming will do, for 1,000,000 rows of a real tree
//              (1,000 folders of 1,000 files, one new name in ten taken), against a C loop of
//              one lstat a row over the same paths; and the same for 100,000 rows in folders of
//              three files, where the folders' own checks weigh most
#include "benchmemory.h"
#include "errorreport.h"
#include "filesystem.h"
#include "host.h"
#include "predict.h"
#include "preview.h"
#include "startrenaming.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillory;

namespace {

// A host that only measures the gaps between event turns.
class TimingHost : public QuietHost
{
public:
    void reportError(const ErrorReport &r) override { std::fprintf(stderr, "%s\n", qPrintable(r.text())); }
    void processEvents() override
    {
        const qint64 cpu = threadCpuNs();
        if (m_timer.isValid()) {
            maxGapNs = std::max(maxGapNs, m_timer.nsecsElapsed());
            maxCpuGapNs = std::max(maxCpuGapNs, cpu - m_lastCpu);
        }
        m_timer.start();
        m_lastCpu = cpu;
        ++turns;
    }

    qint64 maxGapNs = 0;
    // The longest gap in this thread's own processor time: on a busy machine the gap on the clock
    // also holds the time the thread waited for a processor.
    qint64 maxCpuGapNs = 0;
    int turns = 0;

private:
    static qint64 threadCpuNs()
    {
        timespec ts{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }

    QElapsedTimer m_timer;
    qint64 m_lastCpu = 0;
};

QStringList entries(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(QStringLiteral("/home/user/Pictures/holiday %1/IMG_%2 beach and sea.jpg").arg(i % 97).arg(i));
    return out;
}

RemovalRule removeA()
{
    RemovalRule rule;
    rule.kind = RuleKind::RemoveText;
    rule.piece = QStringLiteral("a");
    return rule;
}

void benchPlan()
{
    const int count = 1000000;
    const QStringList list = entries(count);
    TimingHost host;
    QElapsedTimer timer;

    // The window keeps its entries as a PathList and plans from a copy of it; the texts are made
    // into one here, as the list made them when they were added, outside the plan's time.
    timer.start();
    const PathList paths(list);
    const qint64 kept = timer.nsecsElapsed();

    timer.restart();
    const RenamePlan plan = BuildRenamePlan(paths, removeA(), host);
    const qint64 ours = timer.nsecsElapsed();

    timer.restart();
    QList<PlanRow> rows;
    for (const QString &p : list) {
        const qsizetype cut = p.lastIndexOf(QLatin1Char('/'));
        const QString name = RemoveAllOccurrences(p.mid(cut + 1), QStringLiteral("a"));
        QString after = p.left(cut + 1);
        after += name;
        if (after != p)
            rows.append(PlanRow{p, after});
    }
    const qint64 bare = timer.nsecsElapsed();

    std::printf(
        "plan of %d entries: %.0f ms, bare loop %.0f ms, ratio %.2f; rows %lld/%lld; "
        "%d event turns, longest gap %.1f ms (%.1f ms of processor time); the entries kept as the list keeps "
        "them: %.0f ms before\n",
        count, ours / 1e6, bare / 1e6, double(ours) / double(bare), static_cast<long long>(plan.rows.size()),
        static_cast<long long>(rows.size()), host.turns, host.maxGapNs / 1e6, host.maxCpuGapNs / 1e6, kept / 1e6);
}

// The best of three plans of the entries with the rule, in ns.
qint64 bestPlanTime(const QStringList &list, const RemovalRule &rule, qsizetype *rows)
{
    qint64 best = -1;
    for (int run = 0; run < 3; ++run) {
        TimingHost host;
        QElapsedTimer timer;
        timer.start();
        const RenamePlan plan = BuildRenamePlan(list, rule, host);
        const qint64 took = timer.nsecsElapsed();
        *rows = plan.rows.size();
        if (best < 0 || took < best)
            best = took;
    }
    return best;
}

void benchPattern()
{
    const int count = 1000000;
    const QStringList list = entries(count);
    qsizetype rows = 0;
    const qint64 ruleOne = bestPlanTime(list, removeA(), &rows);
    std::printf("plan of %d entries, rule 1 (remove \"a\"): %.0f ms, rows %lld\n", count, ruleOne / 1e6,
                static_cast<long long>(rows));
    for (const char *pattern : {"a", "[0-9]+", " beach| sea", "(?i)IMG_"}) {
        RemovalRule rule;
        rule.kind = RuleKind::RemovePattern;
        rule.pattern = QString::fromLatin1(pattern);
        const qint64 ours = bestPlanTime(list, rule, &rows);
        std::printf("  pattern %-12s %.0f ms, ratio to rule 1 %.2f, rows %lld\n", pattern, ours / 1e6,
                    double(ours) / double(ruleOne), static_cast<long long>(rows));
    }

    // Every name reaches the limit: what one such name costs the plan.
    const int stuckCount = 200;
    QStringList stuck;
    for (int i = 0; i < stuckCount; ++i)
        stuck.append(QStringLiteral("/d/") + QString(100 + i % 50, QLatin1Char('a')) + QLatin1Char('!'));
    RemovalRule rule;
    rule.kind = RuleKind::RemovePattern;
    rule.pattern = QStringLiteral("(a+)+$");
    TimingHost host;
    QElapsedTimer timer;
    timer.start();
    const RenamePlan plan = BuildRenamePlan(stuck, rule, host);
    std::printf(
        "pattern (a+)+$ on %d names that reach the limit: %.2f ms per name, %lld undecided, "
        "longest gap between event turns %.1f ms\n",
        stuckCount, double(timer.nsecsElapsed()) / 1e6 / stuckCount, static_cast<long long>(plan.undecided.size()),
        host.maxGapNs / 1e6);
}

void makeFiles(const QByteArray &dir, int count)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray p = dir + "/data file " + QByteArray::number(i) + ".txt";
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

void benchRename()
{
    const int count = 100000;
    double oursTotal = 0, bareTotal = 0;
    for (int round = 0; round < 2; ++round) {
        for (int which = 0; which < 2; ++which) {
            QTemporaryDir dir;
            const QByteArray d = dir.path().toUtf8();
            makeFiles(d, count);
            QList<PlanRow> rows;
            std::vector<QByteArray> from, to;
            rows.reserve(count);
            for (int i = 0; i < count; ++i) {
                const QString f = dir.path() + QStringLiteral("/data file %1.txt").arg(i);
                const QString t = dir.path() + QStringLiteral("/dt file %1.txt").arg(i);
                rows.append(PlanRow{f, t});
                from.push_back(f.toUtf8());
                to.push_back(t.toUtf8());
            }
            QElapsedTimer timer;
            timer.start();
            if (which == 0) {
                TimingHost host;
                const RenameOutcome o =
                    StartRenaming(rows, host, SystemFileSystem(), QString::fromLatin1(StartRenamingProc::kLocation));
                if (o.renamed != count)
                    std::fprintf(stderr, "renamed only %d\n", o.renamed);
                oursTotal += double(timer.nsecsElapsed());
            } else {
                for (int i = 0; i < count; ++i)
                    if (::renameat2(AT_FDCWD, from[size_t(i)].constData(), AT_FDCWD, to[size_t(i)].constData(),
                                    RENAME_NOREPLACE)
                        != 0)
                        std::perror("renameat2");
                bareTotal += double(timer.nsecsElapsed());
            }
        }
    }
    std::printf("Start Renaming of %d files in one folder: %.0f ms, C loop of renameat2 %.0f ms, ratio %.2f\n", count,
                oursTotal / 2e6, bareTotal / 2e6, oursTotal / bareTotal);
}

void benchMemory()
{
    const long before = bench::statusKb("VmHWM");
    const QStringList list = entries(1000000);
    const long withEntries = bench::statusKb("VmHWM");
    TimingHost host;
    RenamePlan plan = BuildRenamePlan(list, removeA(), host);
    const long withPlan = bench::statusKb("VmHWM");
    std::printf("peak memory: start %ld MB, 1,000,000 entries %ld MB, with their plan (%lld rows) %ld MB\n",
                before / 1024, withEntries / 1024, static_cast<long long>(plan.rows.size()), withPlan / 1024);
}

// Makes folders of perFolder files each until there are count files, one in ten with its new name
// taken already; returns the entries in the order a folder walk lists them.
QStringList makeTree(const QString &root, int count, int perFolder)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString folder = root + QStringLiteral("/holiday %1").arg(i / perFolder);
        if (i % perFolder == 0)
            ::mkdir(folder.toUtf8().constData(), 0755);
        const QString name = QStringLiteral("IMG_%1 beach and sea.jpg").arg(i);
        out.append(folder + QLatin1Char('/') + name);
        for (const QString &path :
             {out.last(), i % 10 == 0 ? folder + QStringLiteral("/IMG_%1 bech nd se.jpg").arg(i) : QString()}) {
            if (path.isEmpty())
                continue;
            const int fd = ::open(path.toUtf8().constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return out;
}

void benchPredictOne(int count, int perFolder)
{
    QTemporaryDir dir;
    const QStringList list = makeTree(dir.path(), count, perFolder);
    TimingHost host;
    const RenamePlan plan = BuildRenamePlan(list, removeA(), host);
    std::vector<QByteArray> paths;
    paths.reserve(size_t(count));
    for (const PlanRow &row : plan.rows)
        paths.push_back(row.before.toUtf8());

    // The machine is shared: each side runs five times, taking turns at going first, and the
    // ratio is that of the medians (the first round of each only warms the caches).
    std::vector<qint64> ours, bare;
    int notRenamed = 0;
    for (int round = 0; round < 6; ++round) {
        QElapsedTimer timer;
        qint64 oursNs = 0, bareNs = 0;
        int found = 0;
        for (int side = 0; side < 2; ++side) {
            timer.start();
            if ((side + round) % 2 == 0) {
                const QList<RowResult> results = PredictRenaming(plan.rows, SystemFileSystem());
                oursNs = timer.nsecsElapsed();
                notRenamed = 0;
                for (const RowResult &r : results)
                    notRenamed += r.kind != RowResult::Renamed;
            } else {
                struct stat st;
                for (const QByteArray &p : paths)
                    found += ::lstat(p.constData(), &st) == 0;
                bareNs = timer.nsecsElapsed();
            }
        }
        if (found != count)
            std::fprintf(stderr, "only %d of %d files found\n", found, count);
        if (round > 0) {
            ours.push_back(oursNs);
            bare.push_back(bareNs);
        }
    }
    std::sort(ours.begin(), ours.end());
    std::sort(bare.begin(), bare.end());
    const double oursMs = ours[ours.size() / 2] / 1e6, bareMs = bare[bare.size() / 2] / 1e6;
    std::printf(
        "prediction of %lld rows (%d files a folder): %.0f ms, one lstat a row %.0f ms, ratio %.2f; "
        "%d rows not renamed as planned\n",
        static_cast<long long>(plan.rows.size()), perFolder, oursMs, bareMs, oursMs / bareMs, notRenamed);
}

void benchPredict(int count)
{
    benchPredictOne(count, 1000);
    benchPredictOne(count / 10, 3);
}

} // namespace

int main(int argc, char **argv)
{
    const char *what = argc > 1 ? argv[1] : "all";
    if (!std::strcmp(what, "plan") || !std::strcmp(what, "all"))
        benchPlan();
    if (!std::strcmp(what, "rename") || !std::strcmp(what, "all"))
        benchRename();
    if (!std::strcmp(what, "pattern"))
        benchPattern();
    if (!std::strcmp(what, "memory"))
        benchMemory();
    if (!std::strcmp(what, "predict"))
        benchPredict(argc > 2 ? std::atoi(argv[2]) : 1000000);
    return 0;
}
