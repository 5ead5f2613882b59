// SPDX-License-Identifier: GPL-3.0-or-later
#include "faultyfilesystem.h"
#include "filesystem.h"
#include "scriptedhost.h"
#include "tempfiles.h"
#include "testdir.h"
#include "wildcardrenamer.h"

#include <QTest>

#include <cerrno>

using namespace quillory;
using test::ScriptedHost;

// Tests the wildcard renamer: the name helpers CleanFileName, ExtensionOf and IsSameFilename
// through data tables, and RenameFilesWild against a real temporary folder or a FaultyFileSystem.
// init gives every test, and every data row, a fresh empty TestDir. Files are written by their raw
// bytes, so a name can hold a byte that the pattern text only shows as '?'. Results are then read
// back by raw name and by contents. ScriptedHost collects the reported errors, which the tests
// compare as exact strings.
class TestWildcardRenamer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanFileName_data();
    void cleanFileName();
    void extensionOf_data();
    void extensionOf();
    void isSameFilename();
    void renames_data();
    void renames();
    void missingFolderIsReported();
    void renameFailureIsReportedAndWalkGoesOn();

private:
    // Gives the folder path as UTF-8 bytes, so raw file names can be appended to it byte for byte.
    QByteArray dir() const { return m_dir->path().toUtf8(); }
    std::unique_ptr<test::TestDir> m_dir;
};

// Qt Test calls init before each test function and each data row, so no row sees files left by
// another; the QVERIFY stops the test if the folder could not be made.
void TestWildcardRenamer::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
}

void TestWildcardRenamer::cleanFileName_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("clean");
    QTest::newRow("plain") << "a.txt" << "a.txt";
    QTest::newRow("trimmed") << "  a.txt " << "a.txt";
    // Trimming never empties the name: a name made only of spaces comes back unchanged.
    QTest::newRow("only-spaces-kept") << "   " << "   ";
    QTest::newRow("controls-removed") << QString("a\x01" "b\x1f" "c") << "abc";
    // Code points 0x80 to 0x9F are removed like the C0 controls and DEL, while 0xA0 and above are
    // kept.
    QTest::newRow("c1-controls-removed") << QString("a") + QChar(0x80) + "b" + QChar(0x9F) << "ab";
    QTest::newRow("del-removed") << QString("a\x7f" "b") << "ab";
    QTest::newRow("nbsp-kept") << QString("a") + QChar(0xA0) << QString("a") + QChar(0xA0);
    QTest::newRow("y-diaeresis-kept") << QString::fromUtf8("ÿ.txt") << QString::fromUtf8("ÿ.txt");
    QTest::newRow("question-mark-kept") << "caf?.txt" << "caf?.txt";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestWildcardRenamer::cleanFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, clean);
    QCOMPARE(CleanFileName(name), clean);
}

void TestWildcardRenamer::extensionOf_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("extension");
    QTest::newRow("plain") << "a.txt" << "txt";
    // ExtensionOf returns the text after the last dot, or an empty string when the text ends in a
    // dot; with no dot, or a single leading dot, it returns the whole text.
    QTest::newRow("trailing-dot") << "name." << "";
    QTest::newRow("dot-file") << ".profile" << ".profile";
    QTest::newRow("no-dot") << "README" << "README";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("multi-dot") << "a.tar.gz" << "gz";
    // The last dot is searched in the whole path, not only in its name part, so "/a.b/c" gives
    // "b/c".
    QTest::newRow("dot-in-folder") << "/a.b/c" << "b/c";
    // clang-format on
}

void TestWildcardRenamer::extensionOf()
{
    QFETCH(QString, text);
    QFETCH(QString, extension);
    QCOMPARE(ExtensionOf(text), extension);
}

void TestWildcardRenamer::isSameFilename()
{
    // The first name is compared with the name part of the second path after both are cleaned, so
    // surrounding blanks and controls don't count, while case and wildcard characters do.
    QVERIFY(IsSameFilename(QStringLiteral("caf?.txt"), QStringLiteral("/d/caf?.txt")));
    QVERIFY(IsSameFilename(QStringLiteral(" caf?.txt"), QStringLiteral("/d/caf?.txt ")));
    QVERIFY(!IsSameFilename(QStringLiteral("cafe.txt"), QStringLiteral("/d/caf?.txt")));
    QVERIFY(!IsSameFilename(QStringLiteral("CAF?.txt"), QStringLiteral("/d/caf?.txt"))); // case counts
    QVERIFY(!IsSameFilename(QStringLiteral("caf?.txt"), QStringLiteral("/d/caf*.txt")));
    QVERIFY(IsSameFilename(QStringLiteral("caf\x01?.txt"), QStringLiteral("/d/caf?.txt"))); // controls ignored
}

void TestWildcardRenamer::renames_data()
{
    // clang-format off
    // Files made by their raw bytes; the pattern and target are list texts.
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<QString>("pattern");    // name part of the source pattern
    QTest::addColumn<QString>("target");     // name part of the target path
    QTest::addColumn<QList<QByteArray>>("result");
    QTest::addColumn<int>("renamed");

    // The pattern matches only the file whose raw byte is shown as '?'; "cafe.txt" is not the same
    // name as "caf?.txt" and stays as it is.
    QTest::newRow("one-lossy-file")
        << QList<QByteArray>{"caf\xE9.txt", "cafe.txt", "other"} << "caf?.txt" << "ab.txt"
        << QList<QByteArray>{"ab.txt", "cafe.txt", "other"} << 1;
    // The second match gets the next free number before the extension: ab.txt, then ab1.txt.
    QTest::newRow("two-match-numbered")
        << QList<QByteArray>{"caf\xE9.txt", "caf\xE8.txt"} << "caf?.txt" << "ab.txt"
        << QList<QByteArray>{"ab.txt", "ab1.txt"} << 2;
    QTest::newRow("target-taken-before")
        << QList<QByteArray>{"ab.txt", "x\xFF.txt"} << "x?.txt" << "ab.txt"
        << QList<QByteArray>{"ab.txt", "ab1.txt"} << 1;
    // Wildcards in the target template become '_', so "n?w*" gives "n_w_".
    QTest::newRow("template-replaces-wildcards")
        << QList<QByteArray>{"x\xFF"} << "x?" << "n?w*"
        << QList<QByteArray>{"n_w_"} << 1;
    QTest::newRow("template-without-dot-free")
        << QList<QByteArray>{"x\xFF"} << "x?" << "plain"
        << QList<QByteArray>{"plain"} << 1;
    // With no dot in the template, the number goes at the end: "plain" is taken, so the file
    // becomes "plain1".
    QTest::newRow("template-without-dot-taken")
        << QList<QByteArray>{"plain", "x\xFF"} << "x?" << "plain"
        << QList<QByteArray>{"plain", "plain1"} << 1;
    QTest::newRow("dot-file-template")
        << QList<QByteArray>{".profile", "x\xFF"} << "x?" << ".profile"
        << QList<QByteArray>{".profile", ".profile1"} << 1;
    // The name comparison is case-sensitive, so an upper-case name is matched by nothing.
    QTest::newRow("case-differs-not-renamed")
        << QList<QByteArray>{"CAF\xE9.txt"} << "caf?.txt" << "ab.txt"
        << QList<QByteArray>{"CAF\xE9.txt"} << 0;
    // Both files are found by the search, but neither name equals the literal pattern "*.txt", so
    // nothing is renamed.
    QTest::newRow("star-pattern-renames-nothing")
        << QList<QByteArray>{"a.txt", "b.txt"} << "*.txt" << "ab.txt"
        << QList<QByteArray>{"a.txt", "b.txt"} << 0;
    QTest::newRow("hidden-only-no-search-match")
        << QList<QByteArray>{".\xFF"} << ".?" << "ab"
        << QList<QByteArray>{".\xFF"} << 0;
    // clang-format on
}

void TestWildcardRenamer::renames()
{
    QFETCH(QList<QByteArray>, files);
    QFETCH(QString, pattern);
    QFETCH(QString, target);
    QFETCH(QList<QByteArray>, result);
    QFETCH(int, renamed);
    // Each file holds its own original name as contents, so a renamed file can be traced back to
    // where it came from.
    for (const QByteArray &f : files)
        QVERIFY(test::WriteRawFile(dir() + '/' + f, f));

    ScriptedHost host;
    const QString folder = m_dir->path() + '/';
    const WildcardOutcome outcome = RenameFilesWild(folder + pattern, folder + target, host, SystemFileSystem());
    QCOMPARE(test::RawNames(dir()), result);
    QCOMPARE(outcome.renamed, renamed);
    // No row reports an error, not even the rows that rename nothing.
    QVERIFY(host.errors.isEmpty());
    // Each file was written with its own name as contents: every original is still there, once.
    QList<QByteArray> contents;
    for (const QByteArray &n : test::RawNames(dir()))
        contents.append(test::ReadRawFile(dir() + '/' + n));
    // Both lists are sorted, because renaming changes the listing order; equal lists mean no file
    // was lost or overwritten.
    std::sort(contents.begin(), contents.end());
    std::sort(files.begin(), files.end());
    QCOMPARE(contents, files);
}

void TestWildcardRenamer::missingFolderIsReported()
{
    ScriptedHost host;
    // The missing folder gives one error with a fixed text and renames nothing.
    const WildcardOutcome outcome =
        RenameFilesWild(m_dir->path() + "/missing/a?.txt", m_dir->path() + "/missing/b.txt", host, SystemFileSystem());
    QCOMPARE(outcome.renamed, 0);
    QCOMPARE(host.calls("error"), QStringList{"FileNaming.RenameFilesWild 108: Path not found"});
}

void TestWildcardRenamer::renameFailureIsReportedAndWalkGoesOn()
{
    QVERIFY(test::WriteRawFile(dir() + "/a\xFE", "1"));
    QVERIFY(test::WriteRawFile(dir() + "/a\xFF", "2"));
    test::FaultyFileSystem fs;
    int calls = 0;
    // Only the first no-replace rename fails with EACCES; every later call returns 0 and goes
    // through.
    fs.failWhen(test::FaultyFileSystem::Op::RenameNoReplace,
                [&](const QByteArray &, const QByteArray &) { return ++calls == 1 ? EACCES : 0; });
    ScriptedHost host;
    const WildcardOutcome outcome = RenameFilesWild(m_dir->path() + "/a?", m_dir->path() + "/b", host, fs);
    // The first file is refused in the first pass, the second gets "b"; the walk runs once per
    // matched file, so the second pass renames the first file to the next free number.
    QCOMPARE(outcome.renamed, 2);
    QCOMPARE(outcome.failures, 1);
    // The message names the source pattern, not the file that was refused.
    QCOMPARE(host.calls("error"),
             QStringList{"FileNaming.RenameFilesWild 122: Permission denied: " + m_dir->path() + "/a?"});
    QCOMPARE(test::RawNames(dir()), (QList<QByteArray>{"b", "b1"}));
    // The file written with "2" got "b" and the one with "1" got "b1", which shows that the
    // refused file was renamed in the later pass.
    QCOMPARE(test::ReadRawFile(dir() + "/b"), QByteArray("2"));
    QCOMPARE(test::ReadRawFile(dir() + "/b1"), QByteArray("1"));
}

QTEST_GUILESS_MAIN(TestWildcardRenamer)
#include "tst_wildcardrenamer.moc"
