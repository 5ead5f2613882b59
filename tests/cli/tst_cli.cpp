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
    void outcomesInEachMode_data();
    void outcomesInEachMode();
    void jsonWildcardRow();
    void jsonKeepsEveryCharacter();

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
    QTest::addColumn<QStringList>("args"); // "$DIR" stands for the test folder
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString oneFails = "quillory-cli: 1 of 1 rows will not be renamed as planned (fails: 1)\n";
    QTest::newRow("remove") << QStringList{"--remove", "a", "banana.txt", "kiwi.txt"}
                            << "banana.txt file will be renamed to bnn.txt\n" << "";
    QTest::newRow("first") << QStringList{"--first", "2", "banana.txt", "kiwi.txt"}
                           << "banana.txt file will be renamed to nana.txt\nkiwi.txt file will be renamed to wi.txt\n" << "";
    QTest::newRow("last") << QStringList{"--last", "1", "banana.txt"} << "banana.txt file will be renamed to banana.tx\n" << "";
    QTest::newRow("last-keep-extension") << QStringList{"--last", " 2.5 ", "--keep-extension", "banana.txt"}
                                         << "banana.txt file will be renamed to bana.txt\n" << "";
    QTest::newRow("after") << QStringList{"--after", "b", "--count", "2", "banana.txt"}
                           << "banana.txt file will be renamed to ba.txt\n" << "";
    QTest::newRow("before") << QStringList{"--before", ".", "--count", "2", "kiwi.txt"}
                            << "kiwi.txt file will be renamed to ki.txt\n" << "";
    QTest::newRow("relative-folder-kept") << QStringList{"--remove", "a", "sub/a1"} << "sub/a1 file will be renamed to sub/1\n"
                                          << oneFails;
    QTest::newRow("absolute-kept") << QStringList{"--remove", "z", "$DIR/nowhere/z1"}
                                   << "$DIR/nowhere/z1 file will be renamed to $DIR/nowhere/1\n" << oneFails;
    QTest::newRow("dash-dash-path") << QStringList{"--remove", "a", "--", "-a"} << "-a file will be renamed to -\n" << oneFails;
    // clang-format on
}

void TestCli::planLines()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QVERIFY(m_dir->makeFiles({"banana.txt", "kiwi.txt"}));
    args.replaceInStrings("$DIR", m_dir->path());
    const Result r = run(args);
    QCOMPARE(r.err, err);
    QCOMPARE(r.out, out.replace("$DIR", m_dir->path()));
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
    QVERIFY2(r.err.contains("File already exists\nin QuilloryProj2021/08/31.Form1.PushButton2_Click at line 114"),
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
    // The files are there, so that the plan says nothing about rows that will fail.
    const QByteArray dir = m_dir->path().toUtf8();
    for (const QByteArray &name : {QByteArray("a\nb"), QByteArray("a\rc"), QByteArray("a1"), QByteArray("a2")})
        QVERIFY(test::WriteRawFile(dir + '/' + name, name));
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
                             "--apply", "--json", "--ext", "--list-file", "--null", "Exit status"})
        QVERIFY2(help.out.contains(QLatin1String(word)), word);
    const Result version = run({"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("quillory-cli " QUILLORY_VERSION "\n"));
}

void TestCli::outcomesInEachMode_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("mode");
    QTest::addColumn<QString>("out");    // "$DIR" stands for the test folder
    QTest::addColumn<QStringList>("err"); // what standard error holds, in this order
    QTest::addColumn<QStringList>("folder"); // the names in the folder afterwards
    const QString plan = "ax file will be renamed to a\nbx file will be renamed to b\ncx file will be renamed to c\n"
                         "gonex file will be renamed to gone\ndx file will be renamed to d\n"
                         "dxx file will be renamed to d\n";
    const QString json =
        R"({"before":"ax","after":"a","outcome":"renamed-with-2","final":"a2","reason":"File already exists"})" "\n"
        R"({"before":"bx","after":"b","outcome":"fails","final":"bx","reason":"File already exists"})" "\n"
        R"({"before":"cx","after":"c","outcome":"renamed","final":"c"})" "\n"
        R"({"before":"gonex","after":"gone","outcome":"fails","final":"gonex","reason":"File not found"})" "\n"
        R"({"before":"dx","after":"d","outcome":"renamed","final":"d"})" "\n"
        R"({"before":"dxx","after":"d","outcome":"renamed-with-2","final":"d2","reason":"File already exists"})" "\n";
    const QStringList untouched{"a", "ax", "b", "b2", "bx", "cx", "dx", "dxx"};
    const QStringList renamed{"a", "a2", "b", "b2", "bx", "c", "d", "d2"};
    const QString report = "File already exists\nin QuilloryProj2021/08/31.Form1.PushButton2_Click at line 114";
    QTest::newRow("plan") << QStringList{} << plan
        << QStringList{"quillory-cli: 4 of 6 rows will not be renamed as planned (renamed-with-2: 2, fails: 2)\n"}
        << untouched;
    QTest::newRow("apply") << QStringList{"--apply"} << plan + "Done.\n"
        << QStringList{report, "quillory-cli: 4 of 6 rows were not renamed as planned (renamed-with-2: 2, fails: 2)\n"}
        << renamed;
    QTest::newRow("json") << QStringList{"--json"} << json << QStringList{} << untouched;
    QTest::newRow("json-apply") << QStringList{"--json", "--apply"} << json << QStringList{report, "Done.\n"}
                                << renamed;
    // clang-format on
}

void TestCli::outcomesInEachMode()
{
    // What becomes of each row, foreseen or carried out: the plan's lines with a count of the rows
    // not renamed as planned, or one JSON object a row; nothing but the rows on standard output.
    QFETCH(QStringList, mode);
    QFETCH(QString, out);
    QFETCH(QStringList, err);
    QFETCH(QStringList, folder);
    QVERIFY(m_dir->makeFiles({"ax", "a", "bx", "b", "b2", "cx", "dx", "dxx"}));
    const Result r = run(QStringList{"--remove", "x"} + mode + QStringList{"ax", "bx", "cx", "gonex", "dx", "dxx"});
    QCOMPARE(r.out, out);
    qsizetype at = 0;
    for (const QString &part : std::as_const(err)) {
        at = r.err.indexOf(part, at);
        QVERIFY2(at >= 0, qPrintable(r.err));
    }
    if (err.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.endsWith(err.last()), qPrintable(r.err));
    QCOMPARE(r.status, mode.contains("--apply") ? 1 : 0);
    QCOMPARE(names(), folder);
}

void TestCli::jsonWildcardRow()
{
    // The row goes to the wildcard renamer: "final" is the new path of the file it renames (or will).
    const QByteArray dir = m_dir->path().toUtf8();
    QVERIFY(test::WriteRawFile(dir + "/caf\xE9 x.txt", "latin1"));
    QVERIFY(test::WriteRawFile(dir + "/caf_.txt", "taken"));
    const QString command = QStringLiteral("\"$CLI\" --remove ' x' --json %1 \"$(printf 'caf\\351 x.txt')\"");
    const QString object = R"({"before":"caf? x.txt","after":"caf?.txt","outcome":"wildcard","final":"caf_1.txt")";
    const Result plan = runRaw(command.arg(QString()));
    QCOMPARE(plan.out, object + "}\n");
    QCOMPARE(plan.err, QString());
    const Result applied = runRaw(command.arg("--apply"));
    QCOMPARE(applied.out, object + ",\"renamed\":1}\n");
    QCOMPARE(applied.err, QStringLiteral("Done.\n"));
    QCOMPARE(test::RawNames(dir), (QList<QByteArray>{"caf_.txt", "caf_1.txt"}));
}

void TestCli::jsonKeepsEveryCharacter()
{
    // A line break in a name, and a count that cuts a character in two: the objects stay one a
    // line, valid UTF-8, and say the texts exactly.
    QVERIFY(test::WriteRawFile(m_dir->path().toUtf8() + "/a\nb\"\\", "x"));
    Result r = run({"--remove", "a", "--json", "-0", "--list-file", "-"}, QByteArray("a\nb\"\\"));
    const QString lineBreak = R"({"before":"a\nb\"\\","after":"\nb\"\\","outcome":"renamed","final":"\nb\"\\"})"
                              "\n";
    QCOMPARE(r.out, lineBreak);
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    QVERIFY(m_dir->makeFiles({smiley + "ab"}));
    r = run({"--first", "1", "--json", smiley + "ab"});
    const QString halfPair = R"json({"before":")json" + smiley
        + R"json(ab","after":"\ude00ab","outcome":"fails","final":")json" + smiley
        + R"json(ab","reason":"Bad file name: the name holds half of a character (a split surrogate pair)"})json"
          "\n";
    QCOMPARE(r.out, halfPair);
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
