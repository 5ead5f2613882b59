// SPDX-License-Identifier: GPL-3.0-or-later
// The summary box with a plan of 1,000,000 rows: showing it (rows handed over, laid out, painted)
// and emptying it, against building the summary's text once, the least a text widget would need
// before it could show anything; then the same plan shown while its checks against the disk start
// (its folder is missing, so every row gets a mark), and how long the marks take to arrive.
// Offscreen.
#include "filesystem.h"
#include "planchecks.h"
#include "planmodels.h"
#include "summaryview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>

using namespace quillory;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kRows = 1000000;
    RenamePlan plan;
    plan.rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        plan.rows.append({QStringLiteral("/home/user/Pictures/holiday/IMG_%1 - copy.jpg").arg(i),
                          QStringLiteral("/home/user/Pictures/holiday/IMG_%1.jpg").arg(i)});

    SummaryModel model;
    SummaryView view;
    view.setSummaryModel(&model);
    view.resize(487, 66);
    view.show();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    const QString text = plan.summaryText();
    const qint64 textNs = timer.nsecsElapsed();

    timer.restart();
    model.setRows(plan.rows);
    QCoreApplication::processEvents();
    view.grab();
    const qint64 showNs = timer.nsecsElapsed();

    timer.restart();
    model.setRows({});
    QCoreApplication::processEvents();
    view.grab();
    const qint64 emptyNs = timer.nsecsElapsed();

    std::printf("summary of %d rows (%lld characters)\n", kRows, static_cast<long long>(text.size()));
    std::printf("  building its text once   %8.1f ms\n", textNs / 1e6);
    std::printf("  showing it in the box    %8.1f ms  (%.2f x the text)\n", showNs / 1e6,
                double(showNs) / double(textNs));
    std::printf("  emptying the box         %8.1f ms  (%.3f x the text)\n", emptyNs / 1e6,
                double(emptyNs) / double(textNs));

    // The window's road: the rows shown, then their checks started; the marks come after.
    QTemporaryDir dir;
    RenamePlan checked;
    checked.rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        checked.rows.append({dir.path() + QStringLiteral("/holiday/IMG_%1 - copy.jpg").arg(i),
                             dir.path() + QStringLiteral("/holiday/IMG_%1.jpg").arg(i)});
    PlanChecks checks(SystemFileSystem(), model);
    QSignalSpy finished(&checks, &PlanChecks::finished);
    timer.restart();
    model.setRows(checked.rows);
    checks.check(checked.rows);
    QCoreApplication::processEvents();
    view.grab();
    const qint64 checkedShowNs = timer.nsecsElapsed();
    while (finished.isEmpty())
        finished.wait(10);
    const qint64 marksNs = timer.nsecsElapsed();
    std::printf("  shown with its checks    %8.1f ms  (%.2f x the text)\n", checkedShowNs / 1e6,
                double(checkedShowNs) / double(textNs));
    std::printf("  all marks in             %8.1f ms  (%s)\n", marksNs / 1e6,
                qPrintable(model.foreseenText(kRows - 1)));
    return 0;
}
