// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"
#include "faultyfilesystem.h"
#include "filelistmodel.h"
#include "listfile.h"
#include "scriptedhost.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QTest>

#include <cerrno>

using namespace quillory;

class TestListFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void missingFileSaysFileNotFound();
    void unreadableFileFails();
    void folderFails();
    void millionLines();
};

void TestListFile::lines_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("crlf-last-too") << QByteArray("/t/1.txt\r\n/t/2.txt\r\n") << QStringList{"/t/1.txt", "/t/2.txt"};
    QTest::newRow("crlf-last-without") << QByteArray("/t/1.txt\r\n/t/2.txt") << QStringList{"/t/1.txt", "/t/2.txt"};
    QTest::newRow("lf-final-empty-entry") << QByteArray("a\nb\n") << QStringList{"a", "b", ""};
    QTest::newRow("lf-no-final") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("cr-only") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("blank-line-kept") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("spaces-kept") << QByteArray("  a b \t\r\n") << QStringList{"  a b \t"};
    QTest::newRow("empty-file") << QByteArray() << QStringList{};
    QTest::newRow("one-cr") << QByteArray("\r") << QStringList{""};
    QTest::newRow("one-lf") << QByteArray("\n") << QStringList{"", ""};
    QTest::newRow("lf-then-crlf") << QByteArray("a\n\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("cr-cr") << QByteArray("a\r\rb") << QStringList{"a", "", "b"};
    QTest::newRow("duplicates-kept") << QByteArray("x\r\nx\r\n") << QStringList{"x", "x"};
    QTest::newRow("bom-dropped") << QByteArray("\xEF\xBB\xBF/a\r\n") << QStringList{"/a"};
    QTest::newRow("bom-only") << QByteArray("\xEF\xBB\xBF") << QStringList{};
    QTest::newRow("bom-later-kept") << QByteArray("a\n\xEF\xBB\xBF" "b") << QStringList{"a", QString(QChar(0xFEFF)) + "b"};
    QTest::newRow("utf8") << QByteArray("/d/caf\xC3\xA9\r\n") << QStringList{QString::fromUtf8("/d/café")};
    QTest::newRow("invalid-utf8") << QByteArray("/d/caf\xE9\r\n") << QStringList{"/d/caf?"};
    QTest::newRow("binary-nul") << QByteArray("a\0b\r\n", 5) << QStringList{QString("a") + QChar(0) + "b"};
    QTest::newRow("short-no-end") << QByteArray("ab") << QStringList{"ab"};
    // clang-format on
}

void TestListFile::lines()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, entries);
    // Whole, and one byte at a time: chunk borders (a CR LF or a byte-order mark cut in two)
    // change nothing.
    for (const qsizetype chunk : {contents.size() + 1, qsizetype(1), qsizetype(2)}) {
        QStringList got;
        ListFileReader reader([&](QString e) { got.append(e); });
        for (qsizetype i = 0; i < contents.size(); i += chunk)
            reader.feed(contents.mid(i, chunk));
        reader.finish();
        QCOMPARE(got, entries);
    }
}

void TestListFile::missingFileSaysFileNotFound()
{
    test::TestDir dir;
    FileListModel list;
    test::ScriptedHost host;
    LoadListFile(list, dir.path("gone.txt"), host, SystemFileSystem());
    QCOMPARE(host.journal, QStringList{"message: File not found"});
    QCOMPARE(list.count(), 0);
}

void TestListFile::unreadableFileFails()
{
    test::TestDir dir;
    QVERIFY(test::WriteFile(dir.path("list.txt"), "a\r\n"));
    test::FaultyFileSystem fs;
    fs.fail(test::FaultyFileSystem::Op::ReadFile, EACCES);
    FileListModel list;
    test::ScriptedHost host;
    try {
        LoadListFile(list, dir.path("list.txt"), host, fs);
        QFAIL("an unreadable list file must fail");
    } catch (const Failure &f) {
        QCOMPARE(f.description(), QStringLiteral("Permission denied"));
    }
    QCOMPARE(list.count(), 0);
}

void TestListFile::folderFails()
{
    test::TestDir dir;
    FileListModel list;
    test::ScriptedHost host;
    QVERIFY_THROWS_EXCEPTION(Failure, LoadListFile(list, dir.path(), host, SystemFileSystem()));
    QCOMPARE(list.count(), 0);
}

void TestListFile::millionLines()
{
    test::TestDir dir;
    QByteArray contents;
    const int count = 1000000;
    contents.reserve(count * 12);
    for (int i = 0; i < count; ++i)
        contents += "/d/" + QByteArray::number(i) + "\r\n";
    QVERIFY(test::WriteFile(dir.path("big.txt"), contents));
    FileListModel list;
    test::ScriptedHost host;
    LoadListFile(list, dir.path("big.txt"), host, SystemFileSystem());
    QCOMPARE(list.count(), count);
    QCOMPARE(list.entry(0), QStringLiteral("/d/0"));
    QCOMPARE(list.entry(count - 1), QStringLiteral("/d/999999"));
}

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
