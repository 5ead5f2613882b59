// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace quillory;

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
};

void TestFileListModel::appendKeepsOrderAndDuplicates()
{
    FileListModel list;
    QAbstractItemModelTester tester(&list);
    list.append(QStringLiteral("/b/x.txt"));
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
    list.remove(7); // out of range: nothing
    list.remove(-1);
    QCOMPARE(list.count(), 2);
    list.clear();
    QCOMPARE(list.count(), 0);
    list.clear();
}

void TestFileListModel::removeIfIsOnePass()
{
    FileListModel list;
    QAbstractItemModelTester tester(&list);
    list.append(QStringList{"a1", "b", "a2", "c", "a3"});
    int tests = 0;
    const qsizetype removed = list.removeIf([&](const QString &e) {
        ++tests;
        return e.startsWith(QLatin1Char('a'));
    });
    QCOMPARE(removed, qsizetype(3));
    QCOMPARE(tests, 5);
    QCOMPARE(list.entries(), (QStringList{"b", "c"}));
    QCOMPARE(list.removeIf([](const QString &) { return false; }), qsizetype(0));
}

void TestFileListModel::swapTexts()
{
    FileListModel list;
    list.append(QStringList{"1", "2", "3", "4", "5", "6", "7"});
    QSignalSpy changed(&list, &FileListModel::dataChanged);
    list.swapTexts(1, 6);
    QCOMPARE(list.entries(), (QStringList{"1", "7", "3", "4", "5", "6", "2"}));
    QCOMPARE(changed.count(), 2);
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
    QVERIFY(!ListContains(list, QStringLiteral("/s/A.tx")));
}

void TestFileListModel::snapshotIsStable()
{
    FileListModel list;
    list.append(QStringList{"a", "b"});
    const QStringList snapshot = list.entries();
    list.remove(0);
    list.append(QStringLiteral("c"));
    QCOMPARE(snapshot, (QStringList{"a", "b"}));
}

QTEST_GUILESS_MAIN(TestFileListModel)
#include "tst_filelistmodel.moc"
