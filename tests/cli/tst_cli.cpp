// SPDX-License-Identifier: GPL-3.0-or-later
// quillory-cli end to end: the installed program on real files in a temporary folder.
#include "buildconfig.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QProcess>
#include <QTest>

using namespace quillory;

namespace {

// The bytes of a literal, NULs inside included.
template <std::size_t N> QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void planLines_data();
    void planLines();
    void applyRenames();
    void takenTargets();
    void badInputs_data();
    void badInputs();
    void listFileFromStandardInput();
    void missingListFile();
    void nulEndedEntries_data();
    void nulEndedEntries();
    void findPrint0RenamesNamesWithLineBreaks();
    void folderWithExtension();
    void undecodableNameGoesThroughTheWildcardRenamer();
    void wildcardRowThatRenamesNothingFails();
    void countOutOfRangeIsReportedNotFatal();
    void helpAndVersion();

private:
    struct Result
    {
        int status = -1;
        QString out;
        QString err;
    };
    // Runs the installed tool in the temporary folder.
    Result run(const QStringList &args, const QByteArray &input = QByteArray()) const
    {
        QProcess p;
        p.setWorkingDirectory(m_dir->path());
        p.start(QStringLiteral(QUILLORY_INSTALLED_CLI), args);
        if (!p.waitForStarted())
            return {};
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    // Runs a shell script with $CLI set, for arguments that are not valid UTF-8.
    Result runRaw(const QString &script) const
    {
        QProcess p;
        p.setWorkingDirectory(m_dir->path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CLI"), QStringLiteral(QUILLORY_INSTALLED_CLI));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString path(const QString &name) const { return m_dir->path() + '/' + name; }
    QStringList names() const { return test::Names(m_dir->path()); }

    std::unique_ptr<test::TestDir> m_dir;
};

void TestCli::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
}

void TestCli::planLines_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::newRow("remove") << QStringList{"--remove", "a", "banana.txt", "kiwi.txt"}
                            << "banana.txt file will be renamed to bnn.txt\n";
    QTest::newRow("first") << QStringList{"--first", "2", "banana.txt", "kiwi.txt"}
                           << "banana.txt file will be renamed to nana.txt\nkiwi.txt file will be renamed to wi.txt\n";
    QTest::newRow("last") << QStringList{"--last", "1", "banana.txt"} << "banana.txt file will be renamed to banana.tx\n";
    QTest::newRow("last-keep-extension") << QStringList{"--last", " 2.5 ", "--keep-extension", "banana.txt"}
                                         << "banana.txt file will be renamed to bana.txt\n";
    QTest::newRow("after") << QStringList{"--after", "b", "--count", "2", "banana.txt"}
                           << "banana.txt file will be renamed to ba.txt\n";
    QTest::newRow("before") << QStringList{"--before", ".", "--count", "2", "kiwi.txt"}
                            << "kiwi.txt file will be renamed to ki.txt\n";
    QTest::newRow("relative-folder-kept") << QStringList{"--remove", "a", "sub/a1"} << "sub/a1 file will be renamed to sub/1\n";
    QTest::newRow("absolute-kept") << QStringList{"--remove", "z", "/nowhere/z1"} << "/nowhere/z1 file will be renamed to /nowhere/1\n";
    QTest::newRow("dash-dash-path") << QStringList{"--remove", "a", "--", "-a"} << "-a file will be renamed to -\n";
    // clang-format on
}

void TestCli::planLines()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QVERIFY(m_dir->makeFiles({"banana.txt", "kiwi.txt"}));
    const Result r = run(args);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, out);
    QCOMPARE(r.status, 0);
    QCOMPARE(names(), (QStringList{"banana.txt", "kiwi.txt"})); // a plan changes nothing
}

void TestCli::applyRenames()
{
    QVERIFY(m_dir->makeFiles({"banana.txt", "kiwi.txt", "sub/papaya.txt"}));
    const Result r = run({"--remove", "a", "--apply", ".", "kiwi.txt"});
    QCOMPARE(r.out,
             QStringLiteral("./banana.txt file will be renamed to ./bnn.txt\n"
                            "./sub/papaya.txt file will be renamed to ./sub/ppy.txt\nDone.\n"));
    QCOMPARE(r.status, 0);
    QCOMPARE(names(), (QStringList{"bnn.txt", "kiwi.txt", "sub"}));
    QCOMPARE(test::Names(path("sub")), QStringList{"ppy.txt"});
    QCOMPARE(test::ReadRawFile(path("bnn.txt").toUtf8()), QByteArray("banana.txt"));
}

void TestCli::takenTargets()
{
    QVERIFY(m_dir->makeFiles({"a1", "1", "a2", "2", "22", "b"}));
    const Result r = run({"--remove", "a", "--apply", "a1", "a2"});
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.endsWith("Done.\n"));
    QVERIFY2(r.err.contains("File already exists: a2\nin QuilloryProj2021/08/31.Form1.PushButton2_Click at line 114"),
             qPrintable(r.err));
    QCOMPARE(names(), (QStringList{"1", "12", "2", "22", "a2", "b"}));
    QCOMPARE(test::ReadRawFile(path("12").toUtf8()), QByteArray("a1"));
}

void TestCli::badInputs_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    const QString numeric = "n characters must be numeric entry.\n";
    QTest::newRow("remove-empty") << QStringList{"--remove", "", "a1"} << "You forgot to input text to remove.\n";
    QTest::newRow("first-empty") << QStringList{"--first", "", "a1"}
                                 << "You forgot to input first n characters remove.\n" + numeric;
    QTest::newRow("first-word") << QStringList{"--first", "two", "a1"} << numeric;
    QTest::newRow("last-blanks") << QStringList{"--last", "  ", "a1"}
                                 << "You forgot to input last n characters remove.\n" + numeric;
    QTest::newRow("after-no-marker") << QStringList{"--after", "", "--count", "1", "a1"} << "You forgot to input x characters.\n";
    QTest::newRow("before-all-wrong") << QStringList{"--before", "", "--count", "x", "a1"}
                                      << numeric + "You forgot to input x characters.\n";
    QTest::newRow("usage/no-rule") << QStringList{"a1"} << "";
    QTest::newRow("usage/two-rules") << QStringList{"--remove", "a", "--first", "1", "a1"} << "";
    QTest::newRow("usage/no-count") << QStringList{"--after", "a", "a1"} << "";
    QTest::newRow("usage/count-alone") << QStringList{"--remove", "a", "--count", "1", "a1"} << "";
    QTest::newRow("usage/empty-ext") << QStringList{"--remove", "a", "--ext", "", "."} << "";
    QTest::newRow("usage/keep-extension-alone") << QStringList{"--remove", "a", "--keep-extension", "a1"} << "";
    QTest::newRow("usage/unknown") << QStringList{"--remove", "a", "--frobnicate", "a1"} << "";
    QTest::newRow("usage/missing-value") << QStringList{"--remove"} << "";
    // clang-format on
}

void TestCli::badInputs()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    QVERIFY(m_dir->makeFiles({"a1"}));
    const Result r = run(QStringList{"--apply"} + args);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    if (err.isEmpty())
        QVERIFY2(r.err.startsWith("quillory-cli: ") && r.err.contains("--help"), qPrintable(r.err));
    else
        QCOMPARE(r.err, err);
    QCOMPARE(names(), QStringList{"a1"});
}

void TestCli::listFileFromStandardInput()
{
    QVERIFY(m_dir->makeFiles({"a1", "a2"}));
    test::WriteFile(path("list.txt"), "a2\r\n");
    const Result r = run({"--remove", "a", "--list-file", "-", "--list-file", "list.txt", "--apply"}, "a1\n\nkiwi\n");
    QCOMPARE(r.out, QStringLiteral("a1 file will be renamed to 1\na2 file will be renamed to 2\nDone.\n"));
    QCOMPARE(r.status, 0);
    QCOMPARE(names(), (QStringList{"1", "2", "list.txt"}));
}

void TestCli::missingListFile()
{
    QVERIFY(m_dir->makeFiles({"a1"}));
    const Result r = run({"--remove", "a", "--list-file", "gone.txt", "a1"});
    QCOMPARE(r.err, QStringLiteral("File not found\n"));
    QCOMPARE(r.out, QStringLiteral("a1 file will be renamed to 1\n"));
    QCOMPARE(r.status, 1);
}

void TestCli::nulEndedEntries_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input"); // standard input, or the list file "list" when args name it
    QTest::addColumn<QString>("out");
    const QStringList fromInput{"--remove", "a", "-0", "--list-file", "-"};
    QTest::newRow("line-break-in-name") << fromInput << raw("a\nb\0a\rc\0")
                                        << "a\nb file will be renamed to \nb\na\rc file will be renamed to \rc\n";
    QTest::newRow("empty-entry-renames-nothing")
        << fromInput << raw("a1\0\0a2\0") << "a1 file will be renamed to 1\na2 file will be renamed to 2\n";
    QTest::newRow("missing-final-nul") << fromInput << raw("a1\0a2")
                                       << "a1 file will be renamed to 1\na2 file will be renamed to 2\n";
    // The option holds for every list file, also one named before it.
    QTest::newRow("list-file-before-long-option") << QStringList{"--list-file", "list", "--remove", "a", "--null"}
                                                  << raw("a\nb\0") << "a\nb file will be renamed to \nb\n";
}

void TestCli::nulEndedEntries()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, out);
    const bool fromFile = args.contains("list");
    if (fromFile)
        QVERIFY(test::WriteFile(path("list"), input));
    const Result r = run(args, fromFile ? QByteArray() : input);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, out);
    QCOMPARE(r.status, 0);
}

void TestCli::findPrint0RenamesNamesWithLineBreaks()
{
    const QByteArray dir = m_dir->path().toUtf8();
    for (const QByteArray &name : {QByteArray("a\nb"), QByteArray("a\r\n"), QByteArray("sa y"), QByteArray("keep")})
        QVERIFY(test::WriteRawFile(dir + '/' + name, name));
    const Result r =
        runRaw(QStringLiteral("find . -type f -name '*a*' -print0 | \"$CLI\" --remove a -0 --list-file - --apply"));
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.endsWith("Done.\n"), qPrintable(r.out));
    QCOMPARE(test::RawNames(dir), (QList<QByteArray>{"\nb", "\r\n", "keep", "s y"}));
    QCOMPARE(test::ReadRawFile(dir + "/\nb"), QByteArray("a\nb"));
}

void TestCli::folderWithExtension()
{
    QVERIFY(m_dir->makeFiles({"d/a.txt", "d/b.TXT", "d/c.doc", "d/sub/d.txt", "d/.hidden.txt", "d/~lock.txt"}));
    const Result r = run({"--first", "1", "--ext", "txt", "d/"});
    QCOMPARE(r.out,
             QStringLiteral("d/a.txt file will be renamed to d/.txt\nd/b.TXT file will be renamed to "
                            "d/.TXT\nd/sub/d.txt file will be renamed to d/sub/.txt\n"));
    QCOMPARE(r.status, 0);
}

void TestCli::undecodableNameGoesThroughTheWildcardRenamer()
{
    QVERIFY(test::WriteRawFile(m_dir->path().toUtf8() + "/caf\xE9 x.txt", "latin1"));
    const Result r = runRaw(QStringLiteral("\"$CLI\" --remove ' x' --apply \"$(printf 'caf\\351 x.txt')\""));
    QCOMPARE(r.out, QStringLiteral("caf? x.txt file will be renamed to caf?.txt\nDone.\n"));
    QCOMPARE(r.status, 0);
    QCOMPARE(test::RawNames(m_dir->path().toUtf8()), QList<QByteArray>{"caf_.txt"});
}

void TestCli::wildcardRowThatRenamesNothingFails()
{
    const Result r = run({"--remove", "x", "--apply", "gone?x"});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("renamed nothing"), qPrintable(r.err));
}

void TestCli::countOutOfRangeIsReportedNotFatal()
{
    QVERIFY(m_dir->makeFiles({"abc"}));
    const Result r = run({"--first", "40000", "abc"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith("Overflow\nin QuilloryProj2021/08/31.Form1.PreviewRename at line 124\n"),
             qPrintable(r.err));
}

void TestCli::helpAndVersion()
{
    const Result help = run({"--help"});
    QCOMPARE(help.status, 0);
    for (const char *word : {"--remove", "--first", "--last", "--keep-extension", "--after", "--before", "--count",
                             "--apply", "--ext", "--list-file", "--null", "Exit status"})
        QVERIFY2(help.out.contains(QLatin1String(word)), word);
    const Result version = run({"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("quillory-cli " QUILLORY_VERSION "\n"));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
