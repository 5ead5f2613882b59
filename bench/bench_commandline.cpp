// SPDX-License-Identifier: GPL-3.0-or-later
// A selection of 10,000 files handed to the window on its command line (as a file manager's
// "Open With" does) against the same files dropped on the list of a window started empty, in the
// same run, offscreen. Each side starts from nothing: a new window, then the files, up to the
// preview on screen; the command line's side also reads its arguments. A third figure times the
// summary's checks of the 10,000 rows, which follow both alike.
// Usage: bench_commandline [COUNT [ROUNDS]]
#include "benchhost.h"
#include "commandline.h"
#include "filelistmodel.h"
#include "form1.h"
#include "host.h"
#include "planchecks.h"
#include "startup.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMap>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace quillory;

namespace {

class BenchHost : public bench::WindowHost
{
public:
    BenchHost() : WindowHost(QStringLiteral("photo ")) {}
    void reportError(const ErrorReport &) override {}
};

// Waits, giving events their turns, until done() says so.
template <typename Done> void waitUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Round
{
    double opened = 0;  // ms from nothing to the preview on screen
    double checked = 0; // ms more until the summary's checks are done
    int entries = 0;
};

Round byCommandLine(const QList<QByteArray> &arguments, const QByteArray &currentFolder, const QString &empty)
{
    BenchHost host;
    QElapsedTimer clock;
    clock.start();
    const WindowCommandLine line = ParseWindowCommandLine(arguments, currentFolder);
    Form1 form(host, SystemFileSystem(), empty, empty);
    QSignalSpy planned(&form, &Form1::planChanged);
    ShowWindowWith(form, line.paths);
    waitUntil([&] { return !planned.isEmpty(); });
    Round round;
    round.opened = double(clock.nsecsElapsed()) / 1e6;
    waitUntil([&] { return !form.planChecks().isChecking(); });
    round.checked = double(clock.nsecsElapsed()) / 1e6 - round.opened;
    round.entries = form.fileList().count();
    return round;
}

Round byDrop(const QList<QByteArray> &paths, const QString &empty)
{
    BenchHost host;
    QElapsedTimer clock;
    clock.start();
    Form1 form(host, SystemFileSystem(), empty, empty);
    QSignalSpy planned(&form, &Form1::planChanged);
    ShowWindowWith(form, {});
    // What a file manager's drop brings: the files' URLs, made from their bytes.
    QMimeData data;
    QList<QUrl> urls;
    urls.reserve(paths.size());
    for (const QByteArray &path : paths)
        urls.append(QUrl::fromEncoded("file://" + path.toPercentEncoding("/"), QUrl::StrictMode));
    data.setUrls(urls);
    QWidget *target = form.findChild<QTreeView *>(QStringLiteral("ListView1"))->viewport();
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    waitUntil([&] { return !planned.isEmpty(); });
    Round round;
    round.opened = double(clock.nsecsElapsed()) / 1e6;
    waitUntil([&] { return !form.planChecks().isChecking(); });
    round.checked = double(clock.nsecsElapsed()) / 1e6 - round.opened;
    round.entries = form.fileList().count();
    return round;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10000;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;

    QTemporaryDir files;
    QTemporaryDir empty; // no samples, no skin: the window as a fresh install shows it
    const QByteArray root = QFile::encodeName(files.path());
    QList<QByteArray> paths;
    for (int i = 0; i < count; ++i) {
        const QByteArray path = root + "/photo " + QByteArray::number(i) + ".jpg";
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0)
            ::close(fd);
        paths.append(path);
    }

    std::vector<double> opened[2], checked[2];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2; // each side goes first in turn
            const Round r = which == 0 ? byCommandLine(paths, root, empty.path()) : byDrop(paths, empty.path());
            if (r.entries != count)
                std::fprintf(stderr, "%s listed %d files of %d\n", which == 0 ? "the command line" : "the drop",
                             r.entries, count);
            opened[which].push_back(r.opened);
            checked[which].push_back(r.checked);
        }
    }
    std::printf("%d files, median of %d rounds, from nothing to the preview on screen:\n", count, rounds);
    std::printf("  command line %.0f ms, drop on an empty window %.0f ms, ratio %.2f\n", median(opened[0]),
                median(opened[1]), median(opened[0]) / median(opened[1]));
    std::printf("the summary's checks after it:\n");
    std::printf("  command line %.0f ms, drop %.0f ms, ratio %.2f\n", median(checked[0]), median(checked[1]),
                median(checked[0]) / median(checked[1]));
    return 0;
}
