// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace quillory;

// Most slots attach a QAbstractItemModelTester, so each edit is also checked against the
// item-model rules for rows and signals while it happens; the others watch signals with
// QSignalSpy.
class TestFileListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendKeepsOrderAndDuplicates();
    void removeAndClear();
    void removeIfIsOnePass();
    void swapTexts();
    void contains();
    void snapshotIsStable();
    void renumberingFollowsEveryEdit_data();
    void renumberingFollowsEveryEdit();
    void newTexts();
};

void TestFileListModel::appendKeepsOrderAndDuplicates()
{
    FileListModel list;
    // The tester stays attached for the whole slot and checks every insertion this list announces.
    QAbstractItemModelTester tester(&list);
    list.append(QStringLiteral("/b/x.txt"));
    // A duplicate path and an empty string are both kept, in the order given, after the single
    // entry appended first.
    list.append(QStringList{QStringLiteral("/a/y.txt"), QStringLiteral("/b/x.txt"), QString()});
    QCOMPARE(list.entries(), (QStringList{"/b/x.txt", "/a/y.txt", "/b/x.txt", ""}));
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.data(list.index(1)).toString(), QStringLiteral("/a/y.txt"));
    QCOMPARE(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("File(s)"));
}

void TestFileListModel::removeAndClear()
{
    FileListModel list;
    QAbstractItemModelTester tester(&list);
    list.append(QStringList{"a", "b", "c"});
    list.remove(1);
    QCOMPARE(list.entries(), (QStringList{"a", "c"}));
    // An index past the end is ignored and the count stays 2; a negative one is ignored too.
    list.remove(7); // out of range: nothing
    list.remove(-1);
    QCOMPARE(list.count(), 2);
    list.clear();
    QCOMPARE(list.count(), 0);
    // A second clear on an already empty list runs under the tester as well.
    list.clear();
}

void TestFileListModel::removeIfIsOnePass()
{
    FileListModel list;
    QAbstractItemModelTester tester(&list);
    list.append(QStringList{"a1", "b", "a2", "c", "a3"});
    int tests = 0;
    // The predicate counts its calls, so the test can tell how many times each entry was examined.
    const qsizetype removed = list.removeIf([&](const QString &e) {
        ++tests;
        return e.startsWith(QLatin1Char('a'));
    });
    QCOMPARE(removed, qsizetype(3));
    // Five entries and five calls: removeIf tests each entry once, removing "a1", "a2" and "a3" in
    // the same pass.
    QCOMPARE(tests, 5);
    QCOMPARE(list.entries(), (QStringList{"b", "c"}));
    // A predicate that matches nothing removes nothing and returns 0.
    QCOMPARE(list.removeIf([](const QString &) { return false; }), qsizetype(0));
}

void TestFileListModel::swapTexts()
{
    FileListModel list;
    list.append(QStringList{"1", "2", "3", "4", "5", "6", "7"});
    QSignalSpy changed(&list, &FileListModel::dataChanged);
    // Rows 1 and 6 trade texts, and two dataChanged signals are counted, one per row, not one
    // spanning rows 1 to 6.
    list.swapTexts(1, 6);
    QCOMPARE(list.entries(), (QStringList{"1", "7", "3", "4", "5", "6", "2"}));
    QCOMPARE(changed.count(), 2);
    // Swapping a row with itself, or with a row past the end, changes nothing and sends no further
    // dataChanged.
    list.swapTexts(2, 2);
    list.swapTexts(0, 99);
    QCOMPARE(changed.count(), 2);
}

void TestFileListModel::contains()
{
    FileListModel list;
    list.append(QStringList{"/s/A.txt", "/s/b.txt"});
    QVERIFY(ListContains(list, QStringLiteral("/s/A.txt")));
    QVERIFY(!ListContains(list, QStringLiteral("/s/a.txt"))); // case counts
    // Only whole texts match: a prefix of an entry does not count as contained.
    QVERIFY(!ListContains(list, QStringLiteral("/s/A.tx")));
}

void TestFileListModel::snapshotIsStable()
{
    FileListModel list;
    list.append(QStringList{"a", "b"});
    // The list of entries is a value: removing and appending afterwards leaves the snapshot as it
    // was.
    const QStringList snapshot = list.entries();
    list.remove(0);
    list.append(QStringLiteral("c"));
    QCOMPARE(snapshot, (QStringList{"a", "b"}));
}

void TestFileListModel::renumberingFollowsEveryEdit_data()
{
    // clang-format off
    QTest::addColumn<QString>("edit"); // "remove i", "swap a b", "filter t1 t2 ...", "clear", "append"
    // How many entriesRenumbered signals the edit must send.
    QTest::addColumn<int>("notices");
    QTest::newRow("remove/first") << "remove 0" << 1;
    QTest::newRow("remove/middle") << "remove 3" << 1;
    QTest::newRow("remove/last") << "remove 6" << 1;
    // Removing past the end moves nothing and tells nothing.
    QTest::newRow("remove/out-of-range") << "remove 7" << 0;
    QTest::newRow("swap/far") << "swap 1 5" << 1;
    QTest::newRow("swap/same") << "swap 2 2" << 0;
    QTest::newRow("filter/scattered") << "filter e0 e2 e3 e6" << 1;
    // Removing every entry is still one notice, after which every old row maps to -1.
    QTest::newRow("filter/all") << "filter e0 e1 e2 e3 e4 e5 e6" << 1;
    // A filter that matches no entry tells nothing.
    QTest::newRow("filter/none") << "filter x" << 0;
    QTest::newRow("clear") << "clear" << 1;
    QTest::newRow("append-tells-nothing") << "append" << 0;
    // clang-format on
}

void TestFileListModel::renumberingFollowsEveryEdit()
{
    QFETCH(QString, edit);
    QFETCH(int, notices);
    FileListModel list;
    QAbstractItemModelTester tester(&list);
    const QStringList before{"e0", "e1", "e2", "e3", "e4", "e5", "e6"};
    list.append(before);
    QList<EntryRenumbering> told;
    // Each notice is kept; an EntryRenumbering is called with an old row and gives its new row.
    connect(&list, &FileListModel::entriesRenumbered, this, [&](const EntryRenumbering &r) { told.append(r); });

    const QStringList words = edit.split(QLatin1Char(' '));
    if (words[0] == "remove")
        list.remove(words[1].toInt());
    else if (words[0] == "swap")
        list.swapTexts(words[1].toInt(), words[2].toInt());
    else if (words[0] == "filter")
        list.removeIf([&](const QString &e) { return words.mid(1).contains(e); });
    else if (words[0] == "clear")
        list.clear();
    else
        list.append(QStringLiteral("e7"));

    QCOMPARE(told.size(), notices);
    if (told.isEmpty())
        return;
    // Each entry is found by the renumbering exactly where its text stands now.
    for (qsizetype old = 0; old < before.size(); ++old)
        QCOMPARE(told.first()(old), list.entries().indexOf(before.at(old)));
    // An old row of -1 stays -1.
    QCOMPARE(told.first()(-1), qsizetype(-1));
}

void TestFileListModel::newTexts()
{
    FileListModel list;
    QAbstractItemModelTester tester(&list);
    list.append(QStringList{"/d/a1", "/d/b", "/d/a1", "/d/c"});
    QSignalSpy changed(&list, &FileListModel::dataChanged);
    QSignalSpy renumbered(&list, &FileListModel::entriesRenumbered);

    // Pairs may come in any order, and the row past the end is skipped. Rows 1 and 3 change under
    // one dataChanged from 1 to 3, which also covers the untouched row 2.
    list.setTexts({{3, "/d/C"}, {1, "/d/B"}, {9, "/d/out-of-range"}});
    QCOMPARE(list.entries(), (QStringList{"/d/a1", "/d/B", "/d/a1", "/d/C"}));
    QCOMPARE(changed.count(), 1); // one notification spanning rows 1..3
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 3);

    // Every entry of a text takes its new text; others stay.
    QCOMPARE(list.replaceTexts({{"/d/a1", "/d/1"}, {"/d/none", "/d/x"}}), qsizetype(2));
    QCOMPARE(list.entries(), (QStringList{"/d/1", "/d/B", "/d/1", "/d/C"}));
    QCOMPARE(list.replaceTexts({{"/d/none", "/d/x"}}), qsizetype(0));
    // The replace that matched nothing sent no dataChanged, so only one more arrived after
    // setTexts.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(renumbered.count(), 0); // nothing moved
}

QTEST_GUILESS_MAIN(TestFileListModel)
#include "tst_filelistmodel.moc"
