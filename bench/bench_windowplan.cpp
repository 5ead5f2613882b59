// SPDX-License-Identifier: GPL-3.0-or-later
// The window's event gaps while it takes a list of 1,000,000 entries (Load List of a list file
// made in a temporary folder; the paths are not on disk) and shows its plan, offscreen. A timer
// of one millisecond marks every turn of the event loop; a gap is the time between two marks.
// Each gap over 50 ms is told with the step it fell in:
//   load    - from the click to the first turn of the plan's build (the list file read)
//   build   - between turns of the plan's build
//   show    - from the build's last turn until the shown plan is announced (the summary, the
//             preview and the checks given the rows)
//   checks  - after that, while the checks against the disk report to the summary
// and the longest gap of each step is printed, on the clock and in the window thread's own
// processor time (on a busy machine the clock also counts the time the thread waited for a
// processor).
#include "benchhost.h"
#include "errorreport.h"
#include "filelistmodel.h"
#include "form1.h"
#include "host.h"
#include "planchecks.h"
#include "preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include <ctime>

using namespace quillory;

namespace {

enum class Step { Load, Build, Show, Checks };

const char *stepName(Step step)
{
    switch (step) {
    case Step::Load: return "load";
    case Step::Build: return "build";
    case Step::Show: return "show";
    case Step::Checks: return "checks";
    }
    return "";
}

// Answers Load List with the list file and rule 1 with "data "; tells the steps apart by the
// plan's turns.
class BenchHost : public bench::WindowHost
{
public:
    QStringList pickFiles(const QString &, const QString &) override { return {listFile}; }
    bool askYesNo(const QString &) override { return true; }
    void processEvents() override
    {
        if (step == Step::Load && clicked)
            step = Step::Build;
        WindowHost::processEvents();
    }

    QString listFile;
    Step step = Step::Load;
    bool clicked = false;
};

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void writeList(const QString &folder, const QString &file, int entries)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    QByteArray chunk;
    for (int i = 0; i < entries; ++i) {
        chunk +=
            (folder
             + QStringLiteral("/folder %1/data file %2 of the trip.jpg").arg(i / 1000).arg(i, 6, 10, QLatin1Char('0')))
                .toUtf8();
        chunk += '\n';
        if (chunk.size() > (1 << 20)) {
            out.write(chunk);
            chunk.clear();
        }
    }
    out.write(chunk);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    QTemporaryDir program; // no samples, no skin: the window as a fresh install shows it
    BenchHost host;
    host.listFile = dir.filePath(QStringLiteral("list.txt"));
    writeList(dir.path(), host.listFile, count);

    Form1 form(host, SystemFileSystem(), program.path(), program.path());
    form.show();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    qint64 lastMark = -1;
    qint64 lastCpu = 0;
    Step gapStep = Step::Load;                         // the step the gap under way began in
    std::map<Step, std::pair<qint64, qint64>> longest; // on the clock, in processor time
    const auto mark = [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        if (lastMark >= 0) {
            const qint64 gap = now - lastMark;
            const qint64 cpuGap = cpu - lastCpu;
            // A gap that saw the plan shown belongs to the showing.
            const Step step = gapStep == Step::Build && host.step != Step::Build ? Step::Show : gapStep;
            longest[step].first = std::max(longest[step].first, gap);
            longest[step].second = std::max(longest[step].second, cpuGap);
            if (gap > 50'000'000)
                std::printf("  gap of %5.0f ms (%5.0f ms processor) in %-6s ending %6.0f ms after the click\n",
                            gap / 1e6, cpuGap / 1e6, stepName(step), now / 1e6);
        }
        lastMark = now;
        lastCpu = cpu;
        gapStep = host.step;
    };
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, mark);
    QObject::connect(&form, &Form1::planChanged, [&] {
        if (host.step == Step::Build && form.plan().rows.size() > 0)
            host.step = Step::Checks;
    });

    std::printf("Load List of %d entries and the plan, offscreen (gaps over 50 ms):\n", count);
    bool done = false;
    QTimer::singleShot(0, [&] {
        clock.start();
        ticks.start();
        host.clicked = true;
        mark();
        form.PushButton5_Click();
        mark();
        done = true;
    });
    while (!done || form.planChecks().isChecking())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    const qint64 total = clock.nsecsElapsed();
    ticks.stop();

    std::printf("%d entries, %lld rows in %.0f ms; the longest gap of each step (clock / processor):\n",
                form.fileList().count(), static_cast<long long>(form.plan().rows.size()), total / 1e6);
    for (const auto &[step, gap] : longest)
        std::printf("  %-6s %5.0f ms / %5.0f ms\n", stepName(step), gap.first / 1e6, gap.second / 1e6);
    return 0;
}
