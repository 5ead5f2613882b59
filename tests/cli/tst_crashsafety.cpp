// SPDX-License-Identifier: GPL-3.0-or-later
// Killing the command-line tool at any moment of a large renaming loses nothing: afterwards every
// file is there once, under its old or its new name, with its contents.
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

private:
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

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
