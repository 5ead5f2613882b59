// SPDX-License-Identifier: GPL-3.0-or-later
#include "filesystem.h"
#include "paths.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QTest>

#include <unistd.h>

using namespace quillory;

// Each slot ending in _data builds a table whose rows QTest feeds one at a time to the slot of the
// same name without the suffix, which reads the columns by name with QFETCH; existsAndFolder works
// on a real temporary folder instead of a table.
class TestPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namePartOf_data();
    void namePartOf();
    void folderOf_data();
    void folderOf();
    void stripExtension_data();
    void stripExtension();
    void collapse_data();
    void collapse();
    void existsAndFolder();
};

void TestPaths::namePartOf_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // The name is whatever follows the last '/', so a path ending in a separator gives an empty
    // name and a path with no '/' is all name.
    QTest::newRow("full") << "/home/a/b.txt" << "b.txt";
    QTest::newRow("trailing-separator") << "/dir/" << "";
    QTest::newRow("bare-name") << "name.txt" << "name.txt";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("root-file") << "/x" << "x";
    // Only '/' separates, so a backslash stays inside the name: "/a/b\\c" gives "b\\c".
    QTest::newRow("backslash-is-a-character") << "/a/b\\c" << "b\\c";
    // clang-format on
}

void TestPaths::namePartOf()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(NamePartOf(path), name);
}

void TestPaths::folderOf_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    // The folder keeps its trailing separator. For the inputs both tables share ("/dir/",
    // "name.txt", "" and "/x"), the folder followed by the name gives the path back.
    QTest::newRow("full") << "/a/b.txt" << "/a/";
    QTest::newRow("trailing-separator") << "/dir/" << "/dir/";
    QTest::newRow("bare-name") << "name.txt" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("root") << "/x" << "/";
    QTest::newRow("relative") << "sub/x.txt" << "sub/";
    // clang-format on
}

void TestPaths::folderOf()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(FolderOf(path), folder);
}

void TestPaths::stripExtension_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    // The cut is at the last dot anywhere in the text, not only in the last segment: "/a.b/c"
    // loses ".b/c" and gives "/a".
    QTest::newRow("plain") << "name.txt" << "name";
    // A dot at the very start is kept, so ".profile" and "." come back whole; ".." loses only its
    // second dot.
    QTest::newRow("dot-first") << ".profile" << ".profile";
    QTest::newRow("dot-last") << "name." << "name";
    QTest::newRow("multi-dot") << "a.b.c" << "a.b";
    QTest::newRow("no-dot") << "README" << "README";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("dot-in-folder") << "/a.b/c" << "/a";
    QTest::newRow("only-dot") << "." << ".";
    QTest::newRow("two-dots") << ".." << ".";
    // clang-format on
}

void TestPaths::stripExtension()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(StripExtension(text), stripped);
}

void TestPaths::collapse_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("collapsed");
    // Inside a path, each pair of separators becomes one, paired left to right without overlap. So
    // a run of three keeps two, four keep two and five keep three.
    QTest::newRow("doubled-joints") << "/home//dir//file.txt" << "/home/dir/file.txt";
    QTest::newRow("triple-leaves-two") << "/a/b///c" << "/a/b//c";
    QTest::newRow("four-leave-two") << "/a////c" << "/a//c";
    QTest::newRow("five-leave-three") << "/a/////c" << "/a///c";
    QTest::newRow("single-leading") << "/home/a" << "/home/a";
    // A run at the very start collapses to one separator whatever its length: "////home" gives
    // "/home" and "///" gives "/".
    QTest::newRow("double-leading") << "//home/a" << "/home/a";
    QTest::newRow("four-leading") << "////home" << "/home";
    QTest::newRow("only-separators") << "///" << "/";
    QTest::newRow("one-separator") << "/" << "/";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("relative") << "a//b" << "a/b";
    // Adjacent literals join at compile time, so the input is "/data//x.txt": a folder with its
    // trailing separator joined to a name with another '/'.
    QTest::newRow("folder-plus-name") << "/data/" "/" "x.txt" << "/data/x.txt";
    QTest::newRow("root-plus-name") << "/" "/" "x.txt" << "/x.txt";
    QTest::newRow("trailing-pair") << "/d//" << "/d/";
    // clang-format on
}

void TestPaths::collapse()
{
    QFETCH(QString, path);
    QFETCH(QString, collapsed);
    QCOMPARE(CollapseBackslashes(path), collapsed);
}

void TestPaths::existsAndFolder()
{
    test::TestDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.path(QStringLiteral("f.txt"));
    QVERIFY(test::WriteFile(file, "x"));
    const QString dangling = dir.path(QStringLiteral("dangling"));
    // The target "nowhere" is relative and never made, so the link dangles; comparing with 0 stops
    // the test if the link cannot be created.
    QCOMPARE(::symlink("nowhere", dangling.toUtf8().constData()), 0);
    const QString linkToDir = dir.path(QStringLiteral("linkdir"));
    QCOMPARE(::symlink(dir.path().toUtf8().constData(), linkToDir.toUtf8().constData()), 0);

    QVERIFY(FileExists(SystemFileSystem(), file));
    QVERIFY(FileExists(SystemFileSystem(), dangling)); // a dangling link is a name that exists
    QVERIFY(FileExists(SystemFileSystem(), dir.path()));
    QVERIFY(!FileExists(SystemFileSystem(), QString()));
    QVERIFY(!FileExists(SystemFileSystem(), dir.path(QStringLiteral("missing/f.txt"))));
    QVERIFY(!FileExists(SystemFileSystem(), file + QChar(u'\xD800'))); // cannot be encoded: no such file

    QVERIFY(IsFolder(SystemFileSystem(), dir.path()));
    // IsFolder follows links, so linkdir counts as a folder, while the dangling link, which
    // FileExists accepts, is no folder.
    QVERIFY(IsFolder(SystemFileSystem(), linkToDir));
    QVERIFY(!IsFolder(SystemFileSystem(), file));
    QVERIFY(!IsFolder(SystemFileSystem(), dangling));
    QVERIFY(!IsFolder(SystemFileSystem(), QString()));
    QVERIFY(!IsFolder(SystemFileSystem(), dir.path(QStringLiteral("missing"))));
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
