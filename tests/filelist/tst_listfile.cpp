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

namespace {

// Reads the bytes in chunks of the given size and returns the entries.
QStringList read(const QByteArray &contents, ListFileEnds ends, qsizetype chunk)
{
    // Collects each entry the reader passes to its callback. finish() hands over an entry that has
    // no end mark yet, as in the short-no-end row.
    QStringList got;
    ListFileReader reader([&](const QString &e) { got.append(e); }, ends);
    // The last slice may be shorter than chunk, and a chunk larger than the input feeds it all at
    // once.
    for (qsizetype i = 0; i < contents.size(); i += chunk)
        reader.feed(contents.mid(i, chunk));
    reader.finish();
    return got;
}

// The bytes of a literal, NULs inside included.
template <std::size_t N> QByteArray raw(const char (&bytes)[N])
{
    // N counts the literal's closing NUL, so N - 1 keeps every byte before it, inner NULs
    // included. A QByteArray built from the pointer alone would stop at the first NUL.
    return QByteArray(bytes, N - 1);
}

// Whole, and one and two bytes at a time: chunk borders (a CR LF or a byte-order mark cut in two)
// change nothing.
QList<qsizetype> chunkSizes(const QByteArray &contents)
{
    // size() + 1 is at least 1, so the empty input still gets a positive step and read's loop
    // simply does not run.
    return {contents.size() + 1, 1, 2};
}

} // namespace

// Tests ListFileReader by feeding the same bytes whole and in one- and two-byte slices, so the
// result must not depend on where a chunk ends. Also tests LoadListFile, which reads a file into a
// FileListModel, reports a missing file through the host and throws Failure when a file cannot be
// read.
class TestListFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void nulEnds_data();
    void nulEnds();
    void nulListFileKeepsLineBreaksInNames();
    void missingFileSaysFileNotFound();
    void unreadableFileFails();
    void folderFails();
    void millionLines();
};

// In line mode CR LF, a lone CR and a lone LF each end an entry. A final CR or CR LF adds nothing,
// but a final lone LF adds an empty entry, so 'a\nb\n' gives a, b and ''. A byte-order mark is
// dropped only at the very start; spaces, tabs and NULs stay in the entry.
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
    // A lone LF gives two empty entries, where a lone CR gives one.
    QTest::newRow("one-lf") << QByteArray("\n") << QStringList{"", ""};
    // The LF ends 'a', the CR LF ends an empty entry, and 'b' is flushed at the end.
    QTest::newRow("lf-then-crlf") << QByteArray("a\n\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("cr-cr") << QByteArray("a\r\rb") << QStringList{"a", "", "b"};
    QTest::newRow("duplicates-kept") << QByteArray("x\r\nx\r\n") << QStringList{"x", "x"};
    QTest::newRow("bom-dropped") << QByteArray("\xEF\xBB\xBF/a\r\n") << QStringList{"/a"};
    QTest::newRow("bom-only") << QByteArray("\xEF\xBB\xBF") << QStringList{};
    // A mark past the start is kept as U+FEFF at the front of the name.
    QTest::newRow("bom-later-kept") << QByteArray("a\n\xEF\xBB\xBF" "b") << QStringList{"a", QString(QChar(0xFEFF)) + "b"};
    QTest::newRow("utf8") << QByteArray("/d/caf\xC3\xA9\r\n") << QStringList{QString::fromUtf8("/d/café")};
    // The byte E9 alone is not valid UTF-8 and becomes '?'.
    QTest::newRow("invalid-utf8") << QByteArray("/d/caf\xE9\r\n") << QStringList{"/d/caf?"};
    QTest::newRow("binary-nul") << QByteArray("a\0b\r\n", 5) << QStringList{QString("a") + QChar(0) + "b"};
    QTest::newRow("short-no-end") << QByteArray("ab") << QStringList{"ab"};
    // clang-format on
}

void TestListFile::lines()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, entries);
    for (const qsizetype chunk : chunkSizes(contents))
        QCOMPARE(read(contents, ListFileEnds::Lines, chunk), entries);
}

// In NUL mode only NUL ends an entry: CR, LF and a leading byte-order mark are all name bytes. A
// missing final NUL still yields the last entry, and input with no NUL is one entry.
void TestListFile::nulEnds_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("find-print0") << raw("./a\0./b c\0") << QStringList{"./a", "./b c"};
    QTest::newRow("newline-in-name") << raw("a\nb\0c\0") << QStringList{"a\nb", "c"};
    QTest::newRow("cr-lf-are-name-bytes") << raw("\r\n\0a\r\0") << QStringList{"\r\n", "a\r"};
    QTest::newRow("empty/between-nuls") << raw("a\0\0b\0") << QStringList{"a", "", "b"};
    QTest::newRow("empty/nul-only") << raw("\0") << QStringList{""};
    QTest::newRow("empty/input") << QByteArray() << QStringList{};
    QTest::newRow("end/missing-final-nul") << raw("a\0b") << QStringList{"a", "b"};
    QTest::newRow("end/no-nul-at-all") << raw("a\nb\n") << QStringList{"a\nb\n"};
    QTest::newRow("bom-is-a-name-byte") << raw(
        "\xEF\xBB\xBF"
        "a\0") << QStringList{QChar(0xFEFF) + QString("a")};
    QTest::newRow("invalid-utf8") << raw("caf\xE9\0") << QStringList{"caf?"};
}

void TestListFile::nulEnds()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, entries);
    for (const qsizetype chunk : chunkSizes(contents))
        QCOMPARE(read(contents, ListFileEnds::Nul, chunk), entries);
}

void TestListFile::nulListFileKeepsLineBreaksInNames()
{
    test::TestDir dir;
    QVERIFY(test::WriteFile(dir.path("list"), raw("/d/a\nb\0/d/c\r\n\0")));
    FileListModel list;
    test::ScriptedHost host;
    // Nothing goes to the host; both names keep their line-break bytes.
    LoadListFile(list, dir.path("list"), host, SystemFileSystem(), ListFileEnds::Nul);
    QCOMPARE(list.entries(), (QStringList{"/d/a\nb", "/d/c\r\n"}));
    QCOMPARE(host.journal, QStringList{});
}

void TestListFile::missingFileSaysFileNotFound()
{
    test::TestDir dir;
    FileListModel list;
    test::ScriptedHost host;
    // Without an ends argument the file is split at line ends, as millionLines' CR LF file shows.
    LoadListFile(list, dir.path("gone.txt"), host, SystemFileSystem());
    // A missing file is a message to the user, not a Failure.
    QCOMPARE(host.journal, QStringList{"message: File not found"});
    QCOMPARE(list.count(), 0);
}

void TestListFile::unreadableFileFails()
{
    test::TestDir dir;
    QVERIFY(test::WriteFile(dir.path("list.txt"), "a\r\n"));
    test::FaultyFileSystem fs;
    // Every read through fs fails with EACCES.
    fs.fail(test::FaultyFileSystem::Op::ReadFile, EACCES);
    FileListModel list;
    test::ScriptedHost host;
    // Unlike a missing file, an unreadable one throws Failure, with the system text for EACCES,
    // and the list stays empty.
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
    // A folder given as the list file also throws.
    QVERIFY_THROWS_EXCEPTION(Failure, LoadListFile(list, dir.path(), host, SystemFileSystem()));
    QCOMPARE(list.count(), 0);
}

void TestListFile::millionLines()
{
    test::TestDir dir;
    QByteArray contents;
    const int count = 1000000;
    // The longest line, '/d/999999\r\n', is 11 bytes, so 12 per line is enough to build the
    // contents without regrowing.
    contents.reserve(qsizetype(count) * 12);
    for (int i = 0; i < count; ++i)
        contents += "/d/" + QByteArray::number(i) + "\r\n";
    QVERIFY(test::WriteFile(dir.path("big.txt"), contents));
    FileListModel list;
    test::ScriptedHost host;
    LoadListFile(list, dir.path("big.txt"), host, SystemFileSystem());
    QCOMPARE(list.count(), count);
    QCOMPARE(list.entry(0), QStringLiteral("/d/0"));
    // The last entry checks that the final line's CR LF was removed and that no empty entry
    // follows it.
    QCOMPARE(list.entry(count - 1), QStringLiteral("/d/999999"));
}

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
