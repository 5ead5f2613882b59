// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview.h"
#include "scriptedhost.h"

#include <QTest>

using namespace quillory;
using test::ScriptedHost;

namespace {

RuleOptions rule(int option, const QString &a = QString(), const QString &b = QString(), int check1 = 0)
{
    RuleOptions o;
    o.Option = option;
    o.Check1 = check1;
    switch (option) {
    case 1: o.Text1 = a; break;
    case 2: o.Text2 = a; break;
    case 3: o.Text3 = a; break;
    case 4:
        o.Text4 = a;
        o.Text5 = b;
        break;
    case 5:
        o.Text6 = a;
        o.Text7 = b;
        break;
    default: break;
    }
    return o;
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void inputChecks_data();
    void inputChecks();
    void rows_data();
    void rows();
    void summaryEndsEveryLineInCrLf();
    void failedChecksKeepThePlan();
    void guards();
    void typingDuringTheWalkRebuildsAfterIt();
    void countOutOfRangeIsOneReport();
    void eventTurnsDuringTheWalk();
};

void TestPreview::inputChecks_data()
{
    // clang-format off
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QStringList>("calls"); // messages and focus moves, in order

    const QString numeric = "message: n characters must be numeric entry.";
    QTest::newRow("remove/empty") << 1 << "" << ""
        << QStringList{"message: You forgot to input text to remove.", "focus: Text1"};
    QTest::newRow("remove/blank-is-content") << 1 << " " << "" << QStringList{};
    QTest::newRow("first/empty-two-messages") << 2 << "" << ""
        << QStringList{"message: You forgot to input first n characters remove.", "focus: Text2", numeric, "focus: Text2"};
    QTest::newRow("first/blanks-two-messages") << 2 << "   " << ""
        << QStringList{"message: You forgot to input first n characters remove.", "focus: Text2", numeric, "focus: Text2"};
    QTest::newRow("first/word") << 2 << "abc" << "" << QStringList{numeric, "focus: Text2"};
    QTest::newRow("first/fraction-passes") << 2 << "3.7" << "" << QStringList{};
    QTest::newRow("first/out-of-range-passes") << 2 << "40000" << "" << QStringList{};
    QTest::newRow("last/empty") << 3 << "" << ""
        << QStringList{"message: You forgot to input last n characters remove.", "focus: Text3", numeric, "focus: Text3"};
    QTest::newRow("after/all-empty-three-messages") << 4 << "" << ""
        << QStringList{"message: You forgot to input n number of characters remove.", "focus: Text4", numeric,
                       "focus: Text4", "message: You forgot to input x characters.", "focus: Text5"};
    QTest::newRow("after/marker-only") << 4 << "2" << "" << QStringList{"message: You forgot to input x characters.", "focus: Text5"};
    QTest::newRow("before/word-and-no-marker") << 5 << "x" << ""
        << QStringList{numeric, "focus: Text6", "message: You forgot to input x characters.", "focus: Text7"};
    QTest::newRow("before/complete") << 5 << " 2 " << " " << QStringList{};
    QTest::newRow("none-chosen") << 0 << "" << "" << QStringList{};
    // clang-format on
}

void TestPreview::inputChecks()
{
    QFETCH(int, option);
    QFETCH(QString, count);
    QFETCH(QString, marker);
    QFETCH(QStringList, calls);

    ScriptedHost host;
    BusyFlags flags;
    RenamePlan plan;
    plan.rows.append(PlanRow{"/old/a", "/old/b"});
    const RuleOptions options = rule(option, count, marker);
    const PreviewSource source{[] { return QStringList{QStringLiteral("/d/abc.txt")}; }, [&] { return options; }, {}};
    const PreviewOutcome outcome = PreviewRename(flags, source, host, plan);
    QStringList messagesAndFocus;
    for (const QString &line : host.journal)
        if (line.startsWith("message: ") || line.startsWith("focus: "))
            messagesAndFocus.append(line);
    QCOMPARE(messagesAndFocus, calls);
    QCOMPARE(outcome, calls.isEmpty() ? PreviewOutcome::Built : PreviewOutcome::InputsMissing);
    QVERIFY(!flags.IsBusy);
}

void TestPreview::rows_data()
{
    // clang-format off
    QTest::addColumn<RuleOptions>("options");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("afters"); // "before => after" for every row, in order

    QTest::newRow("order/second-unchanged") << rule(1, "a")
        << QStringList{"/d/a1.txt", "/d/b.txt", "/d/a3.txt"}
        << QStringList{"/d/a1.txt => /d/1.txt", "/d/a3.txt => /d/3.txt"};
    QTest::newRow("empty-name/keeps-folder-separator") << rule(1, "abc")
        << QStringList{"/d/abc"} << QStringList{"/d/abc => /d/"};
    QTest::newRow("trailing-separator/no-row") << rule(1, "a") << QStringList{"/data/"} << QStringList{};
    QTest::newRow("trailing-separator/rule3-keep") << rule(3, "1", {}, 1) << QStringList{"/data/"} << QStringList{};
    QTest::newRow("root/no-row") << rule(1, "a") << QStringList{"/"} << QStringList{};
    QTest::newRow("root-file") << rule(1, "a") << QStringList{"/ab"} << QStringList{"/ab => /b"};
    QTest::newRow("empty-entry/no-row") << rule(1, "a") << QStringList{"", "/d/a"} << QStringList{"/d/a => /d/"};
    QTest::newRow("bare-name/new-name-alone") << rule(1, "a") << QStringList{"banana.txt"}
        << QStringList{"banana.txt => bnn.txt"};
    QTest::newRow("bare-name/unchanged-no-row") << rule(1, "z") << QStringList{"banana.txt"} << QStringList{};
    QTest::newRow("relative/stays-relative") << rule(2, "1") << QStringList{"sub/ab"} << QStringList{"sub/ab => sub/b"};
    QTest::newRow("doubled-separators/collapsed-after") << rule(1, "a")
        << QStringList{"/d//x//ab"} << QStringList{"/d//x//ab => /d/x/b"};
    // The folder ends in two separators: the new path joins it with a single one, so a rule that
    // changes nothing gives no row (a row here would rename the file onto itself, then to "ab2").
    QTest::newRow("doubled-separators/only-collapse-no-row") << rule(1, "z")
        << QStringList{"//d//ab"} << QStringList{};
    QTest::newRow("not-applied/no-row") << rule(2, "5") << QStringList{"/d/abc"} << QStringList{};
    QTest::newRow("marker-at-end/no-row") << rule(4, "2", "X") << QStringList{"/d/abX"} << QStringList{};
    QTest::newRow("folder-untouched") << rule(1, "a") << QStringList{"/aaa/bab"} << QStringList{"/aaa/bab => /aaa/bb"};
    QTest::newRow("lossy-question-mark-kept") << rule(1, "e") << QStringList{"/d/caf?e.txt"}
        << QStringList{"/d/caf?e.txt => /d/caf?.txt"};
    QTest::newRow("duplicates/two-rows") << rule(1, "a") << QStringList{"/d/a", "/d/a"}
        << QStringList{"/d/a => /d/", "/d/a => /d/"};
    QTest::newRow("negative-count/no-row") << rule(2, "-1") << QStringList{"/d/abc"} << QStringList{};
    // clang-format on
}

void TestPreview::rows()
{
    QFETCH(RuleOptions, options);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, afters);
    ScriptedHost host;
    const RenamePlan plan = BuildRenamePlan(entries, options, host);
    QStringList got;
    for (const PlanRow &row : plan.rows)
        got.append(row.before + " => " + row.after);
    QCOMPARE(got, afters);
    QVERIFY(host.errors.isEmpty());
}

void TestPreview::summaryEndsEveryLineInCrLf()
{
    RenamePlan plan;
    plan.rows = {{"/d/a1", "/d/1"}, {"/d/a2", "/d/2"}};
    QCOMPARE(plan.summaryText(),
             QStringLiteral("/d/a1 file will be renamed to /d/1\r\n/d/a2 file will be renamed to /d/2\r\n"));
    QCOMPARE(RenamePlan().summaryText(), QString());
}

void TestPreview::failedChecksKeepThePlan()
{
    ScriptedHost host;
    BusyFlags flags;
    RenamePlan plan;
    RuleOptions options = rule(1, "a");
    QStringList entries{"/d/a1"};
    int changes = 0;
    const PreviewSource source{[&] { return entries; }, [&] { return options; }, [&] { ++changes; }};
    QCOMPARE(PreviewRename(flags, source, host, plan), PreviewOutcome::Built);
    QCOMPARE(plan.rows.size(), 1);

    options = rule(2, "");
    QCOMPARE(PreviewRename(flags, source, host, plan), PreviewOutcome::InputsMissing);
    QCOMPARE(plan.rows.size(), 1); // the old plan stays
    const int changesBefore = changes;

    // An empty list empties the plan.
    options = rule(1, "a");
    entries.clear();
    QCOMPARE(PreviewRename(flags, source, host, plan), PreviewOutcome::Built);
    QVERIFY(plan.rows.isEmpty());
    QVERIFY(changes > changesBefore);
}

void TestPreview::guards()
{
    ScriptedHost host;
    RenamePlan plan;
    plan.rows.append(PlanRow{"/x/a", "/x/b"});
    int reads = 0;
    const PreviewSource source{[&] {
                                   ++reads;
                                   return QStringList{"/d/a"};
                               },
                               [&] {
                                   ++reads;
                                   return rule(2, "");
                               },
                               {}};

    BusyFlags loading;
    loading.IsLoading = true;
    QCOMPARE(PreviewRename(loading, source, host, plan), PreviewOutcome::Skipped);
    BusyFlags busy;
    busy.IsBusy = true;
    QCOMPARE(PreviewRename(busy, source, host, plan), PreviewOutcome::Skipped);
    QVERIFY(busy.IsBusy);
    QCOMPARE(reads, 0);
    QVERIFY(host.journal.isEmpty()); // not even the messages of the empty input
    QCOMPARE(plan.rows.size(), 1);
}

void TestPreview::typingDuringTheWalkRebuildsAfterIt()
{
    ScriptedHost host;
    BusyFlags flags;
    RenamePlan plan;
    RuleOptions options = rule(1, "a");
    QStringList entries;
    for (int i = 0; i < 2000; ++i)
        entries.append(QStringLiteral("/d/ab%1").arg(i));
    const PreviewSource source{[&] { return entries; }, [&] { return options; }, {}};
    int nested = 0;
    host.onEvents = [&] {
        if (nested++ > 0)
            return;
        // The user types "b" into the input while the walk runs: that preview is refused...
        options = rule(1, "ab");
        QCOMPARE(PreviewRename(flags, source, host, plan), PreviewOutcome::Skipped);
    };
    QCOMPARE(PreviewRename(flags, source, host, plan), PreviewOutcome::Built);
    // ...and the plan is built again afterwards, with what the input holds now.
    QCOMPARE(plan.rows.size(), 2000);
    QCOMPARE(plan.rows.first().after, QStringLiteral("/d/0"));
    QVERIFY(!flags.IsBusy);
}

void TestPreview::countOutOfRangeIsOneReport()
{
    ScriptedHost host;
    const RenamePlan plan = BuildRenamePlan({"/d/abcdef", "/d/ghijkl"}, rule(2, "40000"), host);
    QVERIFY(plan.rows.isEmpty());
    QCOMPARE(host.calls("error"), QStringList{"Form1.PreviewRename 124: Overflow"});
}

void TestPreview::eventTurnsDuringTheWalk()
{
    ScriptedHost host;
    BuildRenamePlan({"/d/a", "/d/b"}, rule(1, "a"), host);
    QVERIFY(host.eventTurns >= 1);
}

QTEST_GUILESS_MAIN(TestPreview)
#include "tst_preview.moc"
