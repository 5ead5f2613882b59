// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview.h"
#include "ruletable.h"
#include "scriptedhost.h"

#include <QTest>

#include <algorithm>

using namespace quillory;
using test::ScriptedHost;

namespace {

// Maps a rule's option number through RuleNumber to its kind, so rows name rules by number; the
// expected names below show 1 removing a text, 2 the first characters, 3 the last and 4 the
// characters after a marker. a is the count or the text, b the marker, keepExtension the check
// box.
RemovalRule rule(int option, const QString &a = QString(), const QString &b = QString(), bool keepExtension = false)
{
    return MakeRemovalRule(RuleNumber(option)->kind, a, b, keepExtension);
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the C locale so that any locale-dependent reading of counts behaves the same on every
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void rows_data();
    void rows();
    void summaryEndsEveryLineInCrLf();
    void countOutOfRangeIsOneReport();
    void eventTurnsDuringTheWalk();
};

// Each row gives the entries passed to BuildRenamePlan and every "before => after" row expected;
// an entry gives a row only when the rule really changes its name.
void TestPreview::rows_data()
{
    // clang-format off
    QTest::addColumn<RemovalRule>("rule");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("afters"); // "before => after" for every row, in order

    // "/d/b.txt" holds no "a", so it gives no row, and the other rows keep the input order.
    QTest::newRow("order/second-unchanged") << rule(1, "a")
        << QStringList{"/d/a1.txt", "/d/b.txt", "/d/a3.txt"}
        << QStringList{"/d/a1.txt => /d/1.txt", "/d/a3.txt => /d/3.txt"};
    // Removing the whole name still keeps the folder and its separator, leaving an empty new name.
    QTest::newRow("empty-name/keeps-folder-separator") << rule(1, "abc")
        << QStringList{"/d/abc"} << QStringList{"/d/abc => /d/"};
    // A path that ends in a separator has no name to change, so "data" is not touched even though
    // it holds an "a".
    QTest::newRow("trailing-separator/no-row") << rule(1, "a") << QStringList{"/data/"} << QStringList{};
    QTest::newRow("trailing-separator/rule3-keep") << rule(3, "1", {}, true) << QStringList{"/data/"} << QStringList{};
    QTest::newRow("root/no-row") << rule(1, "a") << QStringList{"/"} << QStringList{};
    QTest::newRow("root-file") << rule(1, "a") << QStringList{"/ab"} << QStringList{"/ab => /b"};
    // The empty entry is skipped without a report, and the walk goes on to the next one.
    QTest::newRow("empty-entry/no-row") << rule(1, "a") << QStringList{"", "/d/a"} << QStringList{"/d/a => /d/"};
    QTest::newRow("bare-name/new-name-alone") << rule(1, "a") << QStringList{"banana.txt"}
        << QStringList{"banana.txt => bnn.txt"};
    QTest::newRow("bare-name/unchanged-no-row") << rule(1, "z") << QStringList{"banana.txt"} << QStringList{};
    // A relative path keeps its folder part as given, with nothing put in front of it.
    QTest::newRow("relative/stays-relative") << rule(2, "1") << QStringList{"sub/ab"} << QStringList{"sub/ab => sub/b"};
    // The "before" text keeps the path verbatim, while the "after" path is rebuilt with single
    // separators.
    QTest::newRow("doubled-separators/collapsed-after") << rule(1, "a")
        << QStringList{"/d//x//ab"} << QStringList{"/d//x//ab => /d/x/b"};
    // The folder ends in two separators: the new path joins it with a single one, so a rule that
    // changes nothing gives no row (a row here would rename the file onto itself, then to "ab2").
    QTest::newRow("doubled-separators/only-collapse-no-row") << rule(1, "z")
        << QStringList{"//d//ab"} << QStringList{};
    // Removing 5 first characters from the 3 of "abc" would leave nothing, so the rule is not
    // applied.
    QTest::newRow("not-applied/no-row") << rule(2, "5") << QStringList{"/d/abc"} << QStringList{};
    QTest::newRow("marker-at-end/no-row") << rule(4, "2", "X") << QStringList{"/d/abX"} << QStringList{};
    // Only the name after the last separator is changed, and the folder keeps its a's.
    QTest::newRow("folder-untouched") << rule(1, "a") << QStringList{"/aaa/bab"} << QStringList{"/aaa/bab => /aaa/bb"};
    // The "?" is treated as an ordinary character, so only the "e" goes.
    QTest::newRow("lossy-question-mark-kept") << rule(1, "e") << QStringList{"/d/caf?e.txt"}
        << QStringList{"/d/caf?e.txt => /d/caf?.txt"};
    // The same entry twice gives two rows; nothing removes duplicates.
    QTest::newRow("duplicates/two-rows") << rule(1, "a") << QStringList{"/d/a", "/d/a"}
        << QStringList{"/d/a => /d/", "/d/a => /d/"};
    // A negative count gives no row and, as rows() checks, no error either.
    QTest::newRow("negative-count/no-row") << rule(2, "-1") << QStringList{"/d/abc"} << QStringList{};
    // clang-format on
}

// Joins each row as "before => after" and compares the whole list, so row count and order both
// matter, and requires that nothing was reported to the host.
void TestPreview::rows()
{
    QFETCH(RemovalRule, rule);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, afters);
    ScriptedHost host;
    const RenamePlan plan = BuildRenamePlan(entries, rule, host);
    QStringList got;
    for (const PlanRow &row : plan.rows)
        got.append(row.before + " => " + row.after);
    QCOMPARE(got, afters);
    QVERIFY(host.errors.isEmpty());
}

// summaryText writes each row as "<before> file will be renamed to <after>" and ends every line,
// the last one too, in CRLF; a plan without rows gives an empty string.
void TestPreview::summaryEndsEveryLineInCrLf()
{
    RenamePlan plan;
    plan.rows = {{"/d/a1", "/d/1"}, {"/d/a2", "/d/2"}};
    QCOMPARE(plan.summaryText(),
             QStringLiteral("/d/a1 file will be renamed to /d/1\r\n/d/a2 file will be renamed to /d/2\r\n"));
    QCOMPARE(RenamePlan().summaryText(), QString());
}

void TestPreview::countOutOfRangeIsOneReport()
{
    ScriptedHost host;
    // An out-of-range count stops the whole plan: no rows, and a single "error" call even though
    // both entries would hit it.
    const RenamePlan plan = BuildRenamePlan({"/d/abcdef", "/d/ghijkl"}, rule(2, "40000"), host);
    QVERIFY(plan.rows.isEmpty());
    QCOMPARE(host.calls("error"), QStringList{"Form1.PreviewRename 124: Overflow"});
}

void TestPreview::eventTurnsDuringTheWalk()
{
    ScriptedHost host;
    (void)BuildRenamePlan({"/d/a", "/d/b"}, rule(1, "a"), host);
    // Even a two-entry walk turns the event loop at least once.
    QVERIFY(host.eventTurns >= 1);

    // After each turn the caller hears how far the walk has come (the tool's progress figure).
    ScriptedHost counted;
    QList<qsizetype> told;
    const QStringList entries(100000, QStringLiteral("/d/a"));
    (void)BuildRenamePlan(entries, rule(1, "a"), counted, [&](qsizetype done) { told.append(done); });
    QCOMPARE(told.size(), qsizetype(counted.eventTurns));
    QCOMPARE(told.first(), qsizetype(0));
    QVERIFY(std::is_sorted(told.begin(), told.end()));
    QVERIFY(told.last() < entries.size());
}

QTEST_GUILESS_MAIN(TestPreview)
#include "tst_preview.moc"
