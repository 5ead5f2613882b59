// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview.h"
#include "ruletable.h"
#include "scriptedhost.h"

#include <QTest>

using namespace quillory;
using test::ScriptedHost;

// Tests PlanRows, the rows of the plan that BuildRenamePlan makes from a PathList and a removal
// rule. Each row holds a before path, an after path and the index of the list entry it came from.
// describe reads every row through each of its accessors and writes it as text, so each test
// compares plain strings. The tests check which entries give rows, that a plan keeps its rows when
// the list is edited later, and how copying, editing and comparing rows behave.
class TestPlanRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsFromTheListsStore_data();
    void rowsFromTheListsStore();
    void planOutlivesTheListsEdits();
    void editedCopiesAndComparisons();
};

namespace {

RemovalRule removeText(const QString &piece)
{
    // Every test here uses this rule with the piece "x".
    return MakeRemovalRule(RuleKind::RemoveText, piece, QString(), false);
}

// Every row as "before => after @entry", read through each of the rows' accessors.
QStringList describe(const PlanRows &rows)
{
    QStringList out;
    qsizetype row = 0;
    for (const PlanRow &r : rows) {
        // A mismatch between the iterated row, at(), the per-field accessors and the length
        // accessors adds an extra line to the output, so the comparison that follows fails.
        const PlanRow same = rows.at(row);
        if (same.before != rows.before(row) || same.after != rows.after(row) || same.entry != rows.entry(row)
            || r.before != same.before || r.after != same.after || rows.beforeLength(row) != same.before.size()
            || rows.afterLength(row) != same.after.size())
            out.append(QStringLiteral("accessors disagree at %1").arg(row));
        out.append(QStringLiteral("%1 => %2 @%3").arg(r.before, r.after).arg(r.entry));
        ++row;
    }
    return out;
}

} // namespace

void TestPlanRows::rowsFromTheListsStore_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("rows");

    // An entry the rule leaves unchanged ("/d/c") gets no row, but it still counts toward the
    // entry index, so "/d/xd" is @3.
    QTest::newRow("shared-folders") << QStringList{"/d/xa", "/e/xb", "/d/c", "/d/xd"}
                                    << QStringList{"/d/xa => /d/a @0", "/e/xb => /e/b @1", "/d/xd => /d/d @3"};
    // Duplicate paths are not merged: each entry gets its own row.
    QTest::newRow("same-path-twice") << QStringList{"/d/x1", "/d/x1"}
                                     << QStringList{"/d/x1 => /d/1 @0", "/d/x1 => /d/1 @1"};
    QTest::newRow("names-not-utf8-and-wide")
        << QStringList{"/d/caf? x.doc", QStringLiteral("/d/x\u65e5.doc"), QStringLiteral("/\u00e9/x\u00e9")}
        << QStringList{"/d/caf? x.doc => /d/caf? .doc @0", QStringLiteral("/d/x\u65e5.doc => /d/\u65e5.doc @1"),
                       QStringLiteral("/\u00e9/x\u00e9 => /\u00e9/\u00e9 @2")};
    // A folder with a doubled separator, then one without, then the first again: each row is
    // joined as its own folder says.
    QTest::newRow("doubled-separator-between-rows")
        << QStringList{"/d//e/xa", "/f/xb", "/d//e/xc", "/f/c"}
        << QStringList{"/d//e/xa => /d/e/a @0", "/f/xb => /f/b @1", "/d//e/xc => /d/e/c @2"};
    // The empty entry and "b" make no rows; a bare name gets an after path with no folder.
    QTest::newRow("bare-names-and-empty")
        << QStringList{"xa", "", "/xb", "b"} << QStringList{"xa => a @0", "/xb => /b @2"};
}

void TestPlanRows::rowsFromTheListsStore()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, rows);

    ScriptedHost host;
    const RenamePlan plan = BuildRenamePlan(PathList(entries), removeText(QStringLiteral("x")), host);
    QCOMPARE(describe(plan.rows), rows);
    QCOMPARE(plan.rows.size(), rows.size());
    // The same rows written out one by one make an equal plan.
    QVERIFY(plan.rows == plan.rows.toList());
    QVERIFY(PlanRows(plan.rows.toList()) == plan.rows);
}

void TestPlanRows::planOutlivesTheListsEdits()
{
    PathList list(QStringList{"/d/xa", "/d/xb", "/e/xc"});
    ScriptedHost host;
    const RenamePlan plan = BuildRenamePlan(list, removeText(QStringLiteral("x")), host);
    const QStringList before = describe(plan.rows);

    list.set(0, QStringLiteral("/g/other"));
    list.swap(1, 2);
    // Setting, swapping, growing and clearing the list leave the plan's rows as they were.
    for (int i = 0; i < 5000; ++i)
        list.append(QStringLiteral("/grown%1/xname %2").arg(i % 9).arg(i));
    QCOMPARE(describe(plan.rows), before);
    list.clear();
    QCOMPARE(describe(plan.rows), (QStringList{"/d/xa => /d/a @0", "/d/xb => /d/b @1", "/e/xc => /e/c @2"}));
}

void TestPlanRows::editedCopiesAndComparisons()
{
    const QList<PlanRow> written{{"/d/a1", "/d/a", 0}, {"/d/b1", "/d/b", 1}, {"/d/c1", "/d/c", 2}};
    const PlanRows rows = written;
    QVERIFY(rows == written);
    QVERIFY(written == rows);

    // A copy that changes leaves the rows it was made from as they were.
    PlanRows copy = rows;
    // An entry of -1 marks a row as having none, so removeRowsWithoutEntry drops the row for
    // "/d/b1".
    copy.setEntry(1, -1);
    copy.setEntry(2, 5);
    copy.removeRowsWithoutEntry();
    QCOMPARE(describe(copy), (QStringList{"/d/a1 => /d/a @0", "/d/c1 => /d/c @5"}));
    QCOMPARE(describe(rows), (QStringList{"/d/a1 => /d/a @0", "/d/b1 => /d/b @1", "/d/c1 => /d/c @2"}));
    QVERIFY(copy != rows);

    // Rows are equal when they rename the same paths, whichever entries they came from.
    PlanRows renumbered = rows;
    // The entry index is not part of equality; only the paths are compared.
    renumbered.setEntry(0, 9);
    QVERIFY(renumbered == rows);
    const QList<PlanRow> other{{"/d/a1", "/d/a", 0}, {"/d/b1", "/d/bb", 1}, {"/d/c1", "/d/c", 2}};
    QVERIFY(!(rows == other));
    // A shorter list of the same leading rows is unequal.
    QVERIFY(!(rows == QList<PlanRow>(written.mid(0, 2))));

    PlanRows cleared = rows;
    // Clearing a copy leaves the three original rows in place.
    cleared.clear();
    QVERIFY(cleared.isEmpty());
    QCOMPARE(rows.size(), 3);
}

QTEST_GUILESS_MAIN(TestPlanRows)
#include "tst_planrows.moc"
