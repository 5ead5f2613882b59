// SPDX-License-Identifier: GPL-3.0-or-later
// A power cut at any moment of a renaming or of its undo loses no name for good: the disk is rebuilt
// as it would be after a cut at every flush, right before it and between flushes, both as a disk
// that kept every change so far and as one that kept only what was flushed (for the journal and
// the files apart when they lie on different file systems), and in every such state
// "quillory-cli --undo --apply" gives every file its old name back and lists only the files it
// moved. The file systems are recordfs mounts (tests/support/slowfs/recordfs.cpp), which log every
// change and flush that reaches them; the test skips where FUSE cannot be mounted.
#include "crashdisk.h"
#include "recordmount.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <set>

#include <sys/stat.h>

using namespace quillory;

namespace {

// The files of the test: "0_old.txt" .. holding their number, renamed to "0.txt" ..; a few new
// names are taken, so that those files get "2" appended. More than the journal's first batch of
// rows, so that the renaming writes ahead once. The list names one file that is not there,
// "keep_old.txt", in the second batch; "keep.txt" is, and no undo may ever move it.
constexpr int kFiles = 400;
const int kTaken[] = {3, 40, 77};
constexpr int kStaleRow = 300;

struct CliResult
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class TestPowerCut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyCrashState_data();
    void everyCrashState();

private:
    CliResult runCli(const QStringList &args, const QByteArray &stateHome, const QString &workingFolder)
    {
        QProcess cli;
        cli.setWorkingDirectory(workingFolder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromUtf8(stateHome));
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(QUILLORY_INSTALLED_CLI), args);
        CliResult result;
        if (!cli.waitForStarted() || !cli.waitForFinished(120000))
            return result;
        result.status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        result.out = cli.readAllStandardOutput();
        result.err = cli.readAllStandardError();
        return result;
    }
};

void TestPowerCut::initTestCase()
{
    const std::string why = test::RecordMount::unavailable();
    if (!why.empty())
        QSKIP(why.c_str());
}

void TestPowerCut::everyCrashState_data()
{
    QTest::addColumn<bool>("undo");             // the cut falls in the undo of a whole renaming
    QTest::addColumn<bool>("journalElsewhere"); // the journals lie on another file system than the files
    QTest::newRow("renaming/journal-beside-files") << false << false;
    QTest::newRow("renaming/journal-elsewhere") << false << true;
    QTest::newRow("undo/journal-beside-files") << true << false;
    QTest::newRow("undo/journal-elsewhere") << true << true;
}

void TestPowerCut::everyCrashState()
{
    QFETCH(bool, undo);
    QFETCH(bool, journalElsewhere);
    QElapsedTimer clock;
    clock.start();

    test::TestDir dir;
    QVERIFY(dir.isValid());
    const QByteArray &root = dir.rawPath();
    for (const char *folder : {"files", "journals", "hold-files", "hold-journals", "files-mount", "journals-mount"})
        QVERIFY(::mkdir((root + '/' + folder).constData(), 0700) == 0);
    const QByteArray filesSource = root + "/files", journalsSource = root + "/journals";
    const QByteArray filesMount = root + "/files-mount", journalsMount = root + "/journals-mount";
    QVERIFY(::mkdir((filesSource + "/data").constData(), 0755) == 0);
    const QByteArray stateHome = (journalElsewhere ? journalsMount : filesMount) + "/state";
    QVERIFY(::mkdir(((journalElsewhere ? journalsSource : filesSource) + "/state").constData(), 0700) == 0);

    // Each file's name before any renaming, by its inode.
    QHash<quint64, QByteArray> original;
    const auto makeFile = [&](const QByteArray &name, const QByteArray &contents) {
        const QByteArray path = filesSource + "/data/" + name;
        if (!test::WriteFile(QString::fromUtf8(path), contents))
            return false;
        struct stat st;
        if (::lstat(path.constData(), &st) != 0)
            return false;
        original.insert(quint64(st.st_ino), "/data/" + name);
        return true;
    };
    for (int i = 0; i < kFiles; ++i)
        QVERIFY(makeFile(QByteArray::number(i) + "_old.txt", QByteArray::number(i)));
    for (const int taken : kTaken)
        QVERIFY(makeFile(QByteArray::number(taken) + ".txt", "taken"));
    QVERIFY(makeFile("keep.txt", "keep"));
    QByteArray list;
    for (int i = 0; i < kFiles; ++i) {
        if (i == kStaleRow)
            list += filesMount + "/data/keep_old.txt\n";
        list += filesMount + "/data/" + QByteArray::number(i) + "_old.txt\n";
    }
    const QByteArray listFile = root + "/list.txt";
    QVERIFY(test::WriteFile(QString::fromUtf8(listFile), list));

    const QByteArray log = root + "/changes.log";
    test::RecordMount mount;
    std::string error;
    // Where FUSE is there but may not be mounted (a container without the right), the test skips.
    if (!mount.mount({{filesSource.toStdString(), filesMount.toStdString()},
                      {journalsSource.toStdString(), journalsMount.toStdString()}},
                     log.toStdString(), error))
        QSKIP(error.c_str());

    const QString &working = dir.path();
    // The renaming fails on the missing file's row alone.
    const QStringList renaming{"--remove", "_old", "--apply", "--list-file", QString::fromUtf8(listFile)};
    const auto renamed = [](const CliResult &r) {
        return r.status == 1 && r.err.contains("keep_old.txt") && r.err.count("File not found") == 1;
    };
    if (undo) {
        const CliResult r = runCli(renaming, stateHome, working);
        QVERIFY2(renamed(r), r.err.constData());
    }
    // The start: what the disks hold now, all of it durable.
    QVERIFY(::truncate(log.constData(), 0) == 0);
    test::CrashDisk files, journals;
    QString problem;
    QVERIFY2(files.readStart(filesSource, problem), qPrintable(problem));
    QVERIFY2(journals.readStart(journalsSource, problem), qPrintable(problem));

    const CliResult recorded = runCli(undo ? QStringList{"--undo", "--apply"} : renaming, stateHome, working);
    QVERIFY2(undo ? recorded.status == 0 : renamed(recorded), recorded.err.constData());
    const QList<test::LoggedChange> changes = test::ParseChangeLog(test::ReadRawFile(log), problem);
    QVERIFY2(!changes.isEmpty(), qPrintable(problem));

    // The moments of the cuts: right before and right after every flush, and three between each
    // two flushes.
    std::set<qsizetype> moments{0, changes.size()};
    std::vector<qsizetype> anchors{0};
    for (qsizetype i = 0; i < changes.size(); ++i) {
        if (changes[i].isFlush()) {
            moments.insert(i);
            moments.insert(i + 1);
            anchors.push_back(i + 1);
        }
    }
    anchors.push_back(changes.size());
    for (std::size_t k = 1; k < anchors.size(); ++k) {
        const qsizetype a = anchors[k - 1], gap = anchors[k] - a;
        for (int quarter = 1; quarter < 4; ++quarter)
            moments.insert(a + gap * quarter / 4);
    }
    // What each file system kept: one for both when they are one; else each of the journals' ways
    // with each of the files' (nothing writes the files' bytes: keeping names alone is everything).
    using Kept = test::CrashDisk::Kept;
    const Kept ways[] = {Kept::Everything, Kept::Flushed, Kept::Names};
    std::vector<std::pair<Kept, Kept>> losses;
    for (const Kept journalsKept : ways) {
        if (!journalElsewhere)
            losses.emplace_back(journalsKept, journalsKept);
        else
            for (const Kept filesKept : {Kept::Everything, Kept::Flushed})
                losses.emplace_back(filesKept, journalsKept);
    }
    const auto describe = [](Kept kept) {
        switch (kept) {
        case Kept::Everything: return "everything";
        case Kept::Flushed: return "what was flushed";
        case Kept::Names: return "every name and the bytes flushed";
        }
        return "";
    };

    std::set<QByteArray> seen;
    int states = 0, statesWithMoves = 0;
    for (const qsizetype moment : moments) {
        for (const auto &[filesKept, journalsKept] : losses) {
            const QString where =
                QStringLiteral("cut after %1 of %2 changes (%3), files keeping %4, journals keeping %5")
                    .arg(moment)
                    .arg(changes.size())
                    .arg(moment > 0 ? QString::fromLatin1(changes[moment - 1].op + ' '
                                                          + changes[moment - 1].args.join(' ').left(60))
                                    : QStringLiteral("none yet"))
                    .arg(QString::fromLatin1(describe(filesKept)), QString::fromLatin1(describe(journalsKept)));
            const test::CrashDisk::State filesState = files.stateAfter(changes, moment, 0, filesKept, problem);
            const test::CrashDisk::State journalsState = journals.stateAfter(changes, moment, 1, journalsKept, problem);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            // Many ways of a cut leave the same disks (nothing flushed between two moments, say).
            if (!seen.insert(test::CrashDisk::fingerprint(filesState) + test::CrashDisk::fingerprint(journalsState))
                     .second)
                continue;
            QVERIFY2(test::CrashDisk::putInPlace(filesSource, root + "/hold-files", filesState, problem),
                     qPrintable(problem));
            QVERIFY2(test::CrashDisk::putInPlace(journalsSource, root + "/hold-journals", journalsState, problem),
                     qPrintable(problem));

            // What the undo must do: move every file that is not under its old name back, and no other.
            std::set<std::pair<QByteArray, QByteArray>> expected;
            int present = 0;
            for (auto it = filesState.constBegin(); it != filesState.constEnd(); ++it) {
                const auto old = original.constFind(it->startInode);
                if (it->folder || old == original.constEnd())
                    continue;
                ++present;
                if (*old != it.key())
                    expected.insert({filesMount + it.key(), filesMount + *old});
            }
            QVERIFY2(present == original.size(), qPrintable(where + QStringLiteral(": the model lost a file")));

            const CliResult r = runCli({"--undo", "--apply", "--json"}, stateHome, working);
            QVERIFY2(r.status == 0,
                     qPrintable(where + QStringLiteral(": the undo failed: ") + QString::fromUtf8(r.err)));
            std::set<std::pair<QByteArray, QByteArray>> done;
            for (const QByteArray &line : r.out.split('\n')) {
                if (line.isEmpty())
                    continue;
                const QJsonObject row = QJsonDocument::fromJson(line).object();
                QVERIFY2(row.value(QLatin1String("outcome")).toString() == QLatin1String("renamed"),
                         qPrintable(where + QStringLiteral(": ") + QString::fromUtf8(line)));
                done.insert({row.value(QLatin1String("before")).toString().toUtf8(),
                             row.value(QLatin1String("after")).toString().toUtf8()});
            }
            if (done != expected) {
                QByteArray diff;
                for (const auto &[from, to] : done)
                    if (!expected.count({from, to}))
                        diff += "  claimed but not needed: " + from + " -> " + to + '\n';
                for (const auto &[from, to] : expected)
                    if (!done.count({from, to}))
                        diff += "  needed but not done: " + from + " -> " + to + '\n';
                QFAIL(qPrintable(where + QStringLiteral(":\n") + QString::fromUtf8(diff.left(3000))
                                 + QString::fromUtf8(r.err.left(2000))));
            }

            // Every file under its old name, with nothing else beside them.
            const QList<QByteArray> names = test::RawNames(filesSource + "/data");
            QCOMPARE(names.size(), original.size());
            for (const QByteArray &name : names) {
                struct stat st;
                QVERIFY(::lstat((filesSource + "/data/" + name).constData(), &st) == 0);
                QVERIFY2(original.value(quint64(st.st_ino)) == "/data/" + name,
                         qPrintable(where + QStringLiteral(": ") + QString::fromUtf8(name) + " is not its file"));
            }
            // And nothing is left to undo, nor claimed.
            const CliResult again = runCli({"--undo", "--json"}, stateHome, working);
            QVERIFY2(again.status == 0 && again.out.isEmpty(),
                     qPrintable(where + QStringLiteral(": a second undo: ") + QString::fromUtf8(again.out.left(500))
                                + QString::fromUtf8(again.err.left(500))));
            ++states;
            statesWithMoves += expected.empty() ? 0 : 1;
        }
    }
    qInfo("%d different crash states from %lld changes (%d with files to move back) in %lld ms", states,
          qlonglong(changes.size()), statesWithMoves, qlonglong(clock.elapsed()));
}

QTEST_GUILESS_MAIN(TestPowerCut)
#include "tst_powercut.moc"
