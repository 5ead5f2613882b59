// SPDX-License-Identifier: GPL-3.0-or-later
// quillory-cli's run in its steps, on a file system that fails where a real one seldom does.
#include "clihost.h"
#include "clirun.h"
#include "faultyfilesystem.h"
#include "filelistmodel.h"
#include "progress.h"
#include "testdir.h"

#include <QTest>

#include <cerrno>
#include <cstdio>

using namespace quillory;
using test::FaultyFileSystem;

namespace {

// What a stream held once the run was over.
QByteArray contents(std::FILE *f)
{
    std::fflush(f);
    std::rewind(f);
    QByteArray out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, f))
        out.append(buffer, qsizetype(n));
    return out;
}

} // namespace

class TestCliRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderThatCannotBeListed();
};

// Before, a folder named on the command line that could not be listed gave an empty plan and
// exit status 0.
void TestCliRun::folderThatCannotBeListed()
{
    test::TestDir dir;
    QVERIFY(dir.makeFiles({"f/xa", "g/xb"}));
    FaultyFileSystem fs;
    const QByteArray refused = dir.rawPath("f");
    fs.failWhen(FaultyFileSystem::Op::Access,
                [&](const QByteArray &path, const QByteArray &) { return path == refused ? EACCES : 0; });
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    QVERIFY(out && err);
    int status = -1;
    {
        CliHost host(err);
        Progress progress(err, false);
        Output output(out);
        CliRun run(host, fs, progress, output, dir.rawPath("state"));
        const QByteArray f = dir.rawPath("f"), g = dir.rawPath("g");
        const char *argv[] = {"quillory-cli", "--remove", "x", f.constData(), g.constData()};
        status = run.run(5, argv);
    }
    QCOMPARE(status, kExitFailed);
    QCOMPARE(QString::fromUtf8(contents(out)), dir.path("g/xb") + " file will be renamed to " + dir.path("g/b") + "\n");
    const QString errors = QString::fromUtf8(contents(err));
    QVERIFY2(errors.contains("Permission denied: the files of " + dir.path("f") + " could not be read"),
             qPrintable(errors));
    QVERIFY2(errors.endsWith("quillory-cli: 1 error was reported\n"), qPrintable(errors));
    std::fclose(out);
    std::fclose(err);
}

QTEST_GUILESS_MAIN(TestCliRun)
#include "tst_clirun.moc"
