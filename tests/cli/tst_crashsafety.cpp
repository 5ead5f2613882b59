// SPDX-License-Identifier: GPL-3.0-or-later
// Killing the command-line tool at any moment of a large renaming loses nothing: afterwards every
// file is there once, under its old or its new name, with its contents; and the undo, killed at
// any moment itself, gives every file its old name back.
#include "tempfiles.h"
#include "testdir.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace quillory;

class TestCrashSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedAtRandomMoments();
    void undoOfKilledRenamings();

private:
    // Starts the installed tool in the folder with the journals in state. With killAfterMs at 0 or
    // more it is killed (SIGKILL: no handler, no clean-up) that long after it has written a new
    // journal, which it does right before its first rename, unless it has ended by then; else it is
    // waited for. Answers the exit code, or -1 when it was killed.
    int runCli(const test::TestDir &dir, const test::TestDir &state, const QStringList &args, int killAfterMs)
    {
        const QByteArray journals = state.rawPath("quillory");
        const QList<QByteArray> before = test::RawNames(journals);
        QProcess cli;
        cli.setWorkingDirectory(dir.path());
        cli.setStandardOutputFile(QProcess::nullDevice());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(QUILLORY_INSTALLED_CLI), args);
        if (!cli.waitForStarted())
            return -2;
        if (killAfterMs >= 0) {
            while (test::RawNames(journals) == before && !cli.waitForFinished(1)) {}
            if (!cli.waitForFinished(killAfterMs)) {
                cli.kill();
                cli.waitForFinished(60000);
                return -1;
            }
        }
        cli.waitForFinished(300000);
        if (cli.exitCode() != 0)
            qWarning("quillory-cli said: %s", cli.readAllStandardError().left(2000).constData());
        return cli.exitCode();
    }

    // Checks the folder: each of the count files once, as "f a N" or "f  N", holding "N".
    // Returns how many carry the new name.
    int verify(const QByteArray &dir, int count)
    {
        std::vector<char> seen(size_t(count), 0);
        int renamed = 0;
        const QList<QByteArray> names = test::RawNames(dir);
        for (const QByteArray &name : names) {
            const QByteArray contents = test::ReadRawFile(dir + '/' + name);
            bool ok = false;
            const int n = contents.toInt(&ok);
            if (!ok || n < 0 || n >= count) {
                qWarning("unexpected file %s holding %s", name.constData(), contents.left(40).constData());
                return -1;
            }
            if (seen[size_t(n)]++) {
                qWarning("file %d is there twice (%s)", n, name.constData());
                return -1;
            }
            if (name == "f  " + contents)
                ++renamed;
            else if (name != "f a " + contents) {
                qWarning("file %d has the name %s", n, name.constData());
                return -1;
            }
        }
        if (names.size() != count) {
            qWarning("%lld files instead of %d", static_cast<long long>(names.size()), count);
            return -1;
        }
        return renamed;
    }
};

void TestCrashSafety::killedAtRandomMoments()
{
    const int count = 100000;
    test::TestDir dir;
    QVERIFY(dir.isValid());
    const QByteArray d = dir.path().toUtf8();
    for (int i = 0; i < count; ++i)
        QVERIFY(test::WriteRawFile(d + "/f a " + QByteArray::number(i), QByteArray::number(i)));

    // A fixed seed: a failure can be replayed with the same kill moments.
    QRandomGenerator draws(7);
    int previous = 0;
    for (int round = 0; round < 10; ++round) {
        QProcess cli;
        cli.setWorkingDirectory(dir.path());
        cli.setStandardOutputFile(QProcess::nullDevice());
        cli.start(QStringLiteral(QUILLORY_INSTALLED_CLI), {"--remove", "a", "--apply", "."});
        QVERIFY(cli.waitForStarted());
        const int delayMs = 20 + int(draws.bounded(400));
        if (!cli.waitForFinished(delayMs)) {
            cli.kill(); // SIGKILL: no handler, no clean-up
            QVERIFY(cli.waitForFinished(60000));
        }
        const int renamed = verify(d, count);
        QVERIFY2(renamed >= 0, "the folder lost, doubled or misnamed a file");
        QVERIFY(renamed >= previous);
        previous = renamed;
        qInfo("round %d: killed after %d ms, %d of %d renamed", round, delayMs, renamed, count);
    }
    // A last run without interruption finishes the work.
    QProcess cli;
    cli.setWorkingDirectory(dir.path());
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.start(QStringLiteral(QUILLORY_INSTALLED_CLI), {"--remove", "a", "--apply", "."});
    QVERIFY(cli.waitForFinished(300000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(verify(d, count), count);
}

void TestCrashSafety::undoOfKilledRenamings()
{
    // Fewer files than above: each round runs the tool two or three times.
    const int count = 20000;
    test::TestDir dir, state;
    QVERIFY(dir.isValid() && state.isValid());
    const QByteArray d = dir.path().toUtf8();
    for (int i = 0; i < count; ++i)
        QVERIFY(test::WriteRawFile(d + "/f a " + QByteArray::number(i), QByteArray::number(i)));

    QRandomGenerator draws(12);
    for (int round = 0; round < 6; ++round) {
        const int renameMs = int(draws.bounded(600));
        runCli(dir, state, {"--remove", "a", "--apply", "."}, renameMs);
        const int renamed = verify(d, count);
        QVERIFY2(renamed >= 0, "the renaming lost, doubled or misnamed a file");
        // Every other round the undo is killed too before it is run to its end.
        int undoMs = -1;
        if (round % 2 == 1) {
            undoMs = int(draws.bounded(300));
            runCli(dir, state, {"--undo", "--apply"}, undoMs);
            QVERIFY2(verify(d, count) >= 0, "the undo lost, doubled or misnamed a file");
        }
        QCOMPARE(runCli(dir, state, {"--undo", "--apply"}, -1), 0);
        QCOMPARE(verify(d, count), 0);
        qInfo("round %d: renaming killed after %d ms (%d of %d renamed), undo killed after %d ms; all restored", round,
              renameMs, renamed, count, undoMs);
    }
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
