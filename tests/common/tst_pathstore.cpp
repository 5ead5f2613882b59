// SPDX-License-Identifier: GPL-3.0-or-later
#include "pathbytes.h"
#include "pathstore.h"

#include <QTest>

#include <thread>

using namespace quillory;

class TestPathStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsEveryTextExactly_data();
    void keepsEveryTextExactly();
    void copiedAndReadInOneText_data() { keepsEveryTextExactly_data(); }
    void copiedAndReadInOneText();
    void copiesDoNotSeeLaterEdits();
    void copyReadsWhileOriginalGrows();
    void manyFoldersFoundAgain();
    void namesInOneFolderAsJoinedTexts_data();
    void namesInOneFolderAsJoinedTexts();
    void bytesAsTheEncoderGivesThem_data();
    void bytesAsTheEncoderGivesThem();
};

namespace {

// One edit of a list, written as "what:arguments": "remove:1", "swap:0:2", "set:1:/x/b",
// "keep:101" (one flag per entry), "clear", "append:/d/z"; "none" leaves the list as it is.
void applyEdit(PathList &list, const QString &edit)
{
    const QStringList parts = edit.split(QLatin1Char(':'));
    const QString &what = parts.at(0);
    if (what == QLatin1String("remove")) {
        list.removeAt(parts.at(1).toLongLong());
    } else if (what == QLatin1String("swap")) {
        list.swap(parts.at(1).toLongLong(), parts.at(2).toLongLong());
    } else if (what == QLatin1String("set")) {
        list.set(parts.at(1).toLongLong(), edit.section(QLatin1Char(':'), 2));
    } else if (what == QLatin1String("keep")) {
        std::vector<bool> keep;
        for (const QChar c : parts.at(1))
            keep.push_back(c == QLatin1Char('1'));
        list.keepOnly(keep);
    } else if (what == QLatin1String("clear")) {
        list.clear();
    } else if (what == QLatin1String("append")) {
        list.append(edit.section(QLatin1Char(':'), 1));
    }
}

} // namespace

void TestPathStore::keepsEveryTextExactly_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("folders"); // different folders held, the empty one of bare names included

    const QString loneSurrogate = QString(QChar(0xD800)) + QStringLiteral("x");
    QTest::newRow("folders/shared") << QStringList{"/d/a", "/d/b", "/e/c", "/d/c"} << QStringList{}
                                    << QStringList{"/d/a", "/d/b", "/e/c", "/d/c"} << 3;
    QTest::newRow("folders/renamed-between-rows")
        << QStringList{"/d/a", "/e/b", "/d/c"} << QStringList{} << QStringList{"/d/a", "/e/b", "/d/c"} << 3;
    QTest::newRow("folders/nested") << QStringList{"/d/a", "/d/a/b", "/d/a/b/c"} << QStringList{}
                                    << QStringList{"/d/a", "/d/a/b", "/d/a/b/c"} << 4;
    QTest::newRow("folders/bare-root-trailing") << QStringList{"name", "/top", "/d/", "", "//x//y"} << QStringList{}
                                                << QStringList{"name", "/top", "/d/", "", "//x//y"} << 4;
    QTest::newRow("duplicates/same-path-twice")
        << QStringList{"/d/a", "/d/a"} << QStringList{} << QStringList{"/d/a", "/d/a"} << 2;
    QTest::newRow("duplicates/remove-one-of-two")
        << QStringList{"/d/a", "/d/b", "/d/a"} << QStringList{"remove:0"} << QStringList{"/d/b", "/d/a"} << 2;
    QTest::newRow("names/not-utf8-decoded")
        << QStringList{"/d/caf? a.txt", QStringLiteral("/d/caf\uFFFD.txt")} << QStringList{}
        << QStringList{"/d/caf? a.txt", QStringLiteral("/d/caf\uFFFD.txt")} << 2;
    QTest::newRow("names/latin1-and-wide")
        << QStringList{QStringLiteral("/d/caf\u00e9"), QStringLiteral("/d/\u65e5\u672c"), QStringLiteral("/\u00e9/a")}
        << QStringList{}
        << QStringList{QStringLiteral("/d/caf\u00e9"), QStringLiteral("/d/\u65e5\u672c"), QStringLiteral("/\u00e9/a")}
        << 3;
    QTest::newRow("names/lone-surrogate-and-nul")
        << QStringList{"/d/" + loneSurrogate, QStringLiteral("/d/a") + QChar(0) + QStringLiteral("b")} << QStringList{}
        << QStringList{"/d/" + loneSurrogate, QStringLiteral("/d/a") + QChar(0) + QStringLiteral("b")} << 2;
    QTest::newRow("edits/swap") << QStringList{"/d/a", "/e/b", "/d/c"} << QStringList{"swap:0:2"}
                                << QStringList{"/d/c", "/e/b", "/d/a"} << 3;
    QTest::newRow("edits/swap-back") << QStringList{"/d/a", "/e/b"} << QStringList{"swap:0:1", "swap:1:0"}
                                     << QStringList{"/d/a", "/e/b"} << 3;
    QTest::newRow("edits/remove-last") << QStringList{"/d/a", "/d/b"} << QStringList{"remove:1"} << QStringList{"/d/a"}
                                       << 2;
    // The entry's file was renamed with its folder: the row now names another folder.
    QTest::newRow("edits/set-other-folder")
        << QStringList{"/d/a", "/d/b"} << QStringList{"set:1:/x/b2"} << QStringList{"/d/a", "/x/b2"} << 3;
    QTest::newRow("edits/keep-some") << QStringList{"/d/a", "/e/b", "/d/c", "/f/d"} << QStringList{"keep:1011"}
                                     << QStringList{"/d/a", "/d/c", "/f/d"} << 4;
    // Most entries go: the kept names move to a store of their own, the empty folders with them.
    QTest::newRow("edits/keep-few") << QStringList{"/d/a", "/e/b", "/d/c", "/f/d", "/g/e"}
                                    << QStringList{"keep:00100", "append:/h/f"} << QStringList{"/d/c", "/h/f"} << 3;
    QTest::newRow("edits/clear-then-add")
        << QStringList{"/d/a", "/e/b"} << QStringList{"clear", "append:/d/a"} << QStringList{"/d/a"} << 2;
}

void TestPathStore::keepsEveryTextExactly()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, expected);
    QFETCH(int, folders);

    PathList list(paths);
    for (const QString &edit : edits)
        applyEdit(list, edit);

    QCOMPARE(list.toStringList(), expected);
    QCOMPARE(list.size(), expected.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        QCOMPARE(list.at(i), expected.at(i));
        QCOMPARE(list.store().length(list.ref(i)), expected.at(i).size());
        QVERIFY(list.store().equals(list.ref(i), expected.at(i)));
        QVERIFY(!list.store().equals(list.ref(i), expected.at(i) + QLatin1Char('x')));
    }
    QCOMPARE(list.store().folderCount(), folders);
}

void TestPathStore::copiedAndReadInOneText()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, expected);

    PathList list(paths);
    for (const QString &edit : edits)
        applyEdit(list, edit);

    // Appended to a list of its own, as a batch read from a list file reaches the file list.
    PathList copied;
    copied.append(QStringLiteral("/z/first"));
    copied.append(list);
    QCOMPARE(copied.toStringList(), QStringList{"/z/first"} + expected);

    // Read into one text that every entry reuses, and compared name by name.
    QString text = QStringLiteral("what was there before, longer than any path here");
    QString name;
    for (qsizetype i = 0; i < list.size(); ++i) {
        list.store().textInto(list.ref(i), text);
        QCOMPARE(text, expected.at(i));
        const QString expectedName = expected.at(i).mid(expected.at(i).lastIndexOf(QLatin1Char('/')) + 1);
        list.store().nameInto(list.ref(i), name);
        QCOMPARE(name, expectedName);
        QVERIFY(list.store().nameEquals(list.ref(i), expectedName));
        QVERIFY(!list.store().nameEquals(list.ref(i), expectedName + QLatin1Char('x')));
        QVERIFY(!list.store().nameEquals(list.ref(i), QStringLiteral("?").repeated(expectedName.size()))
                || expectedName == QStringLiteral("?").repeated(expectedName.size()));
    }
}

void TestPathStore::copiesDoNotSeeLaterEdits()
{
    PathList list(QStringList{"/d/a", "/d/b"});
    const PathList copy = list;
    PathStore store = list.store();
    const PathRef added = store.add(QStringLiteral("/new/folder/x"));

    list.set(0, QStringLiteral("/e/a2"));
    list.swap(0, 1);
    list.append(QStringLiteral("/f/c"));
    QCOMPARE(copy.toStringList(), (QStringList{"/d/a", "/d/b"}));
    QCOMPARE(store.text(added), QStringLiteral("/new/folder/x"));
    QCOMPARE(list.toStringList(), (QStringList{"/d/b", "/e/a2", "/f/c"}));

    // A copy that grows leaves the original's names and folders as they were.
    PathList other = copy;
    other.set(1, QStringLiteral("/g/z"));
    QCOMPARE(copy.toStringList(), (QStringList{"/d/a", "/d/b"}));
    QCOMPARE(other.toStringList(), (QStringList{"/d/a", "/g/z"}));
    QCOMPARE(copy.store().folderCount(), 2);

    list.clear();
    QCOMPARE(copy.toStringList(), (QStringList{"/d/a", "/d/b"}));
}

void TestPathStore::copyReadsWhileOriginalGrows()
{
    // A plan's checks read their copy on another thread while the window's list takes new paths.
    PathList list;
    for (int i = 0; i < 1000; ++i)
        list.append(QStringLiteral("/d%1/name %2").arg(i % 7).arg(i));
    const PathList copy = list;
    bool same = true;
    std::thread reader([&] {
        for (int round = 0; round < 20; ++round)
            for (qsizetype i = 0; i < copy.size(); ++i)
                same = same && copy.at(i) == QStringLiteral("/d%1/name %2").arg(i % 7).arg(i);
    });
    for (int i = 0; i < 20000; ++i)
        list.append(QStringLiteral("/grown%1/more %2").arg(i % 50).arg(i));
    reader.join();
    QVERIFY(same);
    QCOMPARE(list.at(1000), QStringLiteral("/grown0/more 0"));
}

void TestPathStore::manyFoldersFoundAgain()
{
    // Thousands of folders, each met again out of order: the table that finds them grows many
    // times, and folders of the same length that differ only early or only late stay apart.
    const int count = 3000;
    const auto folder = [](int i) {
        return i % 2 == 0 ? QStringLiteral("/a%1/same tail/").arg(i, 5, 10, QLatin1Char('0'))
                          : QStringLiteral("/same head/b%1/").arg(i, 5, 10, QLatin1Char('0'));
    };
    PathList list;
    QStringList expected;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < count; ++i) {
            const int f = round == 0 ? i : (i * 7) % count;
            expected.append(folder(f) + QStringLiteral("n%1").arg(round));
            list.append(expected.back());
        }
        if (round == 0) {
            // A copy made half way adds folders of its own; the original still finds its own.
            PathList copy = list;
            copy.append(QStringLiteral("/only/in/the/copy/x"));
            copy.append(folder(5) + QStringLiteral("y"));
            QCOMPARE(copy.store().folderCount(), count + 2);
            QCOMPARE(copy.at(copy.size() - 1), folder(5) + QStringLiteral("y"));
        }
    }
    QCOMPARE(list.store().folderCount(), count + 1); // and the empty folder of bare names
    QCOMPARE(list.toStringList(), expected);
    for (int j = 0; j < count; ++j)
        QCOMPARE(list.ref(count + j).folder, list.ref((j * 7) % count).folder);

    // Filtered down to a few, the kept entries move to a store of their own that finds its
    // folders again the same way.
    std::vector<bool> keep(std::size_t(list.size()), false);
    for (qsizetype i = 0; i < list.size(); i += 97)
        keep[std::size_t(i)] = true;
    QStringList kept;
    for (qsizetype i = 0; i < list.size(); i += 97)
        kept.append(expected.at(i));
    list.keepOnly(keep);
    QCOMPARE(list.toStringList(), kept);
    list.append(kept.front());
    QCOMPARE(list.ref(list.size() - 1).folder, list.ref(0).folder);
}

void TestPathStore::namesInOneFolderAsJoinedTexts_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("folder") << QStringLiteral("/d/e/") << QStringList{"a", "b.txt", "a"};
    QTest::newRow("root") << QStringLiteral("/") << QStringList{"x", "y"};
    QTest::newRow("no-trailing-separator") << QStringLiteral("/d/pre") << QStringList{"fix", "x"};
    QTest::newRow("name-with-separator") << QStringLiteral("/d/") << QStringList{"a/b", "c"};
    QTest::newRow("no-folder") << QString() << QStringList{"a", "b"};
    QTest::newRow("wide-and-empty-name") << QStringLiteral("/d/") << QStringList{QStringLiteral("\u00e9\u4e2d"), ""};
    QTest::newRow("no-names") << QStringLiteral("/d/") << QStringList{};
}

void TestPathStore::namesInOneFolderAsJoinedTexts()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, names);
    PathList joined;
    joined.append(QStringLiteral("/other/before"));
    PathList apart = joined;
    std::vector<QStringView> views;
    for (const QString &name : std::as_const(names)) {
        joined.append(folder + name);
        views.push_back(name);
    }
    apart.appendInFolder(folder, views);
    QCOMPARE(apart.toStringList(), joined.toStringList());
    // Split where the joined text would be: the same folder part for every entry.
    for (qsizetype i = 0; i < joined.size(); ++i)
        QCOMPARE(apart.store().folder(apart.ref(i)), joined.store().folder(joined.ref(i)));
    QCOMPARE(apart.store().folderCount(), joined.store().folderCount());
}

void TestPathStore::bytesAsTheEncoderGivesThem_data()
{
    QTest::addColumn<QStringList>("paths");
    const QString nul(QChar(0));
    const QString lone(QChar(0xD800));
    QTest::newRow("ascii/shared-folders") << QStringList{"/d/a", "/d/b", "/e/c", "/d/a", "/d/a?b*"};
    QTest::newRow("ascii/bare-empty-root") << QStringList{"name", "", "/", "/d/", "d/"};
    QTest::newRow("latin1/name-and-folder")
        << QStringList{QStringLiteral("/d/caf\u00e9"), QStringLiteral("/\u00e9/a"), QStringLiteral("/\u00e9/\u00fc")};
    QTest::newRow("wide/name-folder-pair") << QStringList{
        QStringLiteral("/d/\u65e5\u672c"), QStringLiteral("/\u65e5/a"), QString::fromUtf8("/d/\xF0\x9F\x8E\x88.txt")};
    // A refused text: its first fault is the one told, whether it lies in the folder or the name.
    QTest::newRow("refused/nul") << QStringList{"/d/a" + nul + "b", "/d" + nul + "/a", "/d/a"};
    QTest::newRow("refused/lone-surrogate") << QStringList{"/d/" + lone + "x", "/" + lone + "/a", "/d/x" + lone};
    QTest::newRow("refused/both") << QStringList{"/" + lone + "/a" + nul, "/" + nul + "/" + lone, "/d/" + nul + lone,
                                                 "/d/" + lone + nul};
}

// The bytes of a store's paths are EncodeName's for their texts, its refusal included, for every
// path and again when each folder's bytes are already known.
void TestPathStore::bytesAsTheEncoderGivesThem()
{
    QFETCH(QStringList, paths);
    const PathList list(paths);
    PathBytes bytes(list.store());
    QByteArray out = "left from before";
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            const EncodedName expected = EncodeName(paths.at(i));
            QCOMPARE(bytes.encode(list.ref(i), out), expected.error);
            QCOMPARE(out, expected.bytes);
        }
    }
}

QTEST_GUILESS_MAIN(TestPathStore)
#include "tst_pathstore.moc"
