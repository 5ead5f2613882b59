// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelistmodel.h"
#include "form1.h"
#include "planchecks.h"
#include "planmodels.h"
#include "scriptedhost.h"
#include "summaryview.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <cmath>

using namespace quillory;
using Outcome = SummaryModel::Outcome;

// Registering both types lets the data tables carry rows and results through QVariant, which
// QTest::addColumn and QFETCH need.
Q_DECLARE_METATYPE(quillory::PlanRow)
Q_DECLARE_METATYPE(quillory::RowResult)

namespace {

// A file system whose stat waits at a gate once the gate is closed: the checks then stand still
// at their first question to the disk until the test opens it.
class GatedFileSystem : public FileSystem
{
public:
    // Only raises the flag: a stat that has already passed the check in stat goes on to the disk
    // and is not held back.
    void close() { m_closed = true; }
    // Clears the flag before releasing, so a stat that arrives from now on skips the gate, while
    // any stat already waiting finds permits.
    void open()
    {
        m_closed = false;
        // Each waiter takes a permit and at once gives it back, so the 1000 released stay
        // available to every thread waiting on the gate. Calling open again, as the scope guards
        // do, only adds more.
        m_gate.release(1000);
    }
    // Runs on whichever thread the checks use. The counter goes up before the wait, so a test that
    // polls waiting > 0 knows a stat is parked at the gate.
    int stat(const QByteArray &path, struct stat &st) override
    {
        if (m_closed) {
            ++waiting;
            m_gate.acquire();
            m_gate.release();
        }
        return FileSystem::stat(path, st);
    }
    // Counts every stat that reached the closed gate. It is never lowered, so it tells whether the
    // gate was ever reached, not how many threads are held now.
    std::atomic<int> waiting{0};

private:
    // Atomic because close and open run on the test's thread while stat reads the flag on the
    // checking thread.
    std::atomic<bool> m_closed{false};
    QSemaphore m_gate;
};

// Only kind is required. The defaults give an empty path and reason, no taken target, error 0 and
// no wildcard matches, so each table row spells out just what its case needs.
RowResult result(RowResult::Kind kind, const QString &finalPath = QString(), const QString &reason = QString(),
                 bool afterTaken = false, int error = 0, int wildcardRenamed = 0)
{
    RowResult r;
    r.kind = kind;
    r.finalPath = finalPath;
    r.reason = reason;
    r.afterTaken = afterTaken;
    r.error = error;
    r.wildcardRenamed = wildcardRenamed;
    return r;
}

// The contrast ratio of two colours, as the accessibility guidelines define it.
double contrast(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        // Each sRGB channel in 0..1 is made linear: the small values take the straight segment,
        // the rest the 2.4 power curve.
        auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Putting the lighter luminance on top keeps the ratio at 1 or more whatever the argument
    // order. White against black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Renders the row's decoration icon at 32 by 32 pixels, so the tests can read fixed pixels such as
// the centre (16, 16).
QImage markImage(const SummaryModel &model, int row)
{
    return model.data(model.index(row), Qt::DecorationRole).value<QIcon>().pixmap(32, 32).toImage();
}

} // namespace

// Feeds foreseen results to SummaryModel, either directly or through PlanChecks and Form1, and
// checks the outcome, the texts, the marks' pixels and their colours.
class TestSummaryMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Text that goes through QLocale then follows the C locale on every machine, so the expected
    // English strings match.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void foreseenText_data();
    void foreseenText();
    void coloursStandOutOnLightAndDark_data();
    void coloursStandOutOnLightAndDark();
    void marksArriveAfterThePlanIsShown();
    void newerPlanDropsTheOlderChecks();
    void wildcardRowShowsTheNameItsFileWillHave();
};

void TestSummaryMarks::foreseenText_data()
{
    // clang-format off
    QTest::addColumn<PlanRow>("row");
    // The outcome is kept as an int, so the enum needs no metatype; the test compares it through
    // int casts.
    QTest::addColumn<RowResult>("result");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    // As the expected texts show, the first path is the file and the second the name it is meant
    // to get.
    const PlanRow ab{"/d/ab.txt", "/d/b.txt"};
    const PlanRow lossy{"/d/caf? a.txt", "/d/caf?.txt"};
    const QString exists = "File already exists";
    // A plain rename has nothing to foresee, so its text is empty.
    QTest::newRow("renamed") << ab << result(RowResult::Renamed, "/d/b.txt") << int(Outcome::Renamed) << "";
    QTest::newRow("renamed-with-2") << ab << result(RowResult::RenamedWith2, "/d/b.txt2", "", true)
                                    << int(Outcome::RenamedWith2) << "will become b.txt2: b.txt is taken";
    QTest::newRow("fails/both-taken") << ab << result(RowResult::Failed, "/d/ab.txt", exists, true, EEXIST)
                                      << int(Outcome::Fails) << "will keep its name: b.txt and b.txt2 are taken";
    QTest::newRow("fails/two-too-long")
        << ab << result(RowResult::Failed, "/d/ab.txt", "Bad file name: too long", true, ENAMETOOLONG)
        << int(Outcome::Fails) << "will keep its name: b.txt is taken, and b.txt2 fails: Bad file name: too long";
    QTest::newRow("fails/missing") << ab << result(RowResult::Failed, "/d/ab.txt", "File not found", false, ENOENT)
                                   << int(Outcome::Fails) << "will keep its name: File not found";
    QTest::newRow("wildcard/one") << lossy << result(RowResult::Wildcard, "/d/caf_.txt", "", false, 0, 1)
                                  << int(Outcome::Wildcard)
                                  << "will become caf_.txt: the file is found by the pattern caf? a.txt";
    QTest::newRow("wildcard/two") << lossy << result(RowResult::Wildcard, "/d/caf_.txt", "", false, 0, 2)
                                  << int(Outcome::Wildcard) << "2 files match caf? a.txt: the first will become caf_.txt";
    QTest::newRow("wildcard/none") << lossy << result(RowResult::Wildcard) << int(Outcome::Wildcard)
                                   << "will rename nothing: no file matches caf? a.txt";
    QTest::newRow("wildcard/failed") << lossy << result(RowResult::Wildcard, "", "Path not found")
                                     << int(Outcome::Wildcard) << "will rename nothing: Path not found";
    // clang-format on
}

void TestSummaryMarks::foreseenText()
{
    QFETCH(PlanRow, row);
    QFETCH(RowResult, result);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    SummaryModel model;
    // The extra row in front lets the test check that the change signal covers row 1 alone and
    // that row 0 stays unchecked.
    const QList<PlanRow> rows{{"/d/x1", "/d/x"}, row};
    model.setRows(rows);
    const QString summary = model.text();
    QCOMPARE(model.outcome(1), Outcome::Unchecked);
    // Taken before any result arrives, this image is the blank to compare against: transparent at
    // its centre and the same size as any later mark.
    const QImage blank = markImage(model, 1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Results are laid on rows from the given one onward. The second would fall on row 2, which
    // does not exist, and the single dataChanged signal still spans only row 1.
    model.setForeseen(1, {result, RowResult()}); // a result past the last row is left out
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);

    const QModelIndex index = model.index(1);
    QCOMPARE(int(model.outcome(1)), outcome);
    QCOMPARE(model.data(index, SummaryModel::OutcomeRole).toInt(), outcome);
    QCOMPARE(model.foreseenText(1), text);
    QCOMPARE(model.data(index, Qt::ToolTipRole).toString(), text);
    QCOMPARE(model.data(index, Qt::AccessibleDescriptionRole).toString(), text);
    // The line and the summary's text stay as they are; a mark is drawn only where there is news.
    QCOMPARE(model.data(index).toString(), RenamePlan::summaryLine(row));
    QCOMPARE(model.text(), summary);
    const QImage mark = markImage(model, 1);
    QCOMPARE(mark.size(), blank.size());
    QCOMPARE(qAlpha(blank.pixel(16, 16)), 0);
    // Every outcome but Renamed draws something opaque at the centre. A plain rename keeps the
    // blank.
    QCOMPARE(qAlpha(mark.pixel(16, 16)) > 0, outcome != int(Outcome::Renamed));
    QCOMPARE(model.outcome(0), Outcome::Unchecked);

    // Setting rows again clears the foreseen results, even when the rows are the same.
    model.setRows(rows);
    QCOMPARE(model.outcome(1), Outcome::Unchecked);
    QCOMPARE(model.foreseenText(1), QString());
}

void TestSummaryMarks::coloursStandOutOnLightAndDark_data()
{
    // clang-format off
    QTest::addColumn<QColor>("background");
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("light-grey") << QColor(0xF0, 0xF0, 0xF0);
    QTest::newRow("dark-grey") << QColor(0x1E, 0x1E, 0x1E);
    QTest::newRow("black") << QColor(Qt::black);
    // clang-format on
}

void TestSummaryMarks::coloursStandOutOnLightAndDark()
{
    QFETCH(QColor, background);
    // These two outcomes have no colour of their own, so the view's usual text colour applies.
    QVERIFY(!OutcomeTextColour(Outcome::Renamed, background).isValid());
    QVERIFY(!OutcomeTextColour(Outcome::Unchecked, background).isValid());
    SummaryModel model;
    const QList<PlanRow> rows{{"/d/a1", "/d/a"}, {"/d/b1", "/d/b"}, {"/d/c?1", "/d/c?"}};
    model.setRows(rows);
    // The three results land on rows 0, 1 and 2 in order, giving one row each of RenamedWith2,
    // Fails and Wildcard.
    model.setForeseen(0,
                      {result(RowResult::RenamedWith2, "/d/a2", "", true),
                       result(RowResult::Failed, "/d/b1", "File not found"), result(RowResult::Wildcard)});
    for (int row = 0; row < 3; ++row) {
        const Outcome outcome = model.outcome(row);
        const QColor text = OutcomeTextColour(outcome, background);
        QVERIFY2(contrast(text, background) >= 4.5, qPrintable(text.name()));
        // The mark's own colour, a little inside its left edge, is seen on any background.
        const QColor fill = markImage(model, row).pixelColor(5, 16);
        QVERIFY2(contrast(fill, background) >= 3, qPrintable(fill.name()));
    }
}

void TestSummaryMarks::marksArriveAfterThePlanIsShown()
{
    test::TestDir files;
    QVERIFY(files.makeFiles({"ab.txt", "b.txt", "ac.txt"}));
    test::TestDir program, data;
    test::ScriptedHost host;
    // As the expected results show, the rule takes "a" out of each name: ab.txt aims at b.txt,
    // which exists, and ac.txt aims at c.txt, which is free.
    host.settings = {{"Option", "1"}, {"Text1", "a"}};
    GatedFileSystem fs;
    Form1 form(host, fs, program.path(), data.path());
    // A failing check must not leave the worker at the gate: the window waits for it when it closes.
    const auto opener = qScopeGuard([&fs] { fs.open(); });
    auto *summary = qobject_cast<SummaryModel *>(form.findChild<SummaryView *>("Text8")->model());
    QVERIFY(summary);

    // The checks stand still at the disk: the plan is shown all the same, its marks come later.
    fs.close();
    form.fileList().append(QStringList{files.path("ab.txt"), files.path("ac.txt")});
    form.PreviewRename();
    const QString text = form.summaryText();
    QCOMPARE(form.plan().rows.size(), 2);
    QVERIFY(form.planChecks().isChecking());
    QTRY_VERIFY(fs.waiting > 0);
    QCOMPARE(summary->outcome(0), Outcome::Unchecked);

    // The spy is made only now, so it counts just the finish that follows the opening of the gate.
    QSignalSpy finished(&form.planChecks(), &PlanChecks::finished);
    fs.open();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!form.planChecks().isChecking());
    QCOMPARE(summary->foreseenText(0), QStringLiteral("will become b.txt2: b.txt is taken"));
    QCOMPARE(summary->outcome(1), Outcome::Renamed);
    QCOMPARE(form.summaryText(), text);
    // Only the three files made at the start are there, so checking the plan moved nothing.
    QCOMPARE(test::Names(files.path()), (QStringList{"ab.txt", "ac.txt", "b.txt"})); // foreseeing renames nothing
}

void TestSummaryMarks::newerPlanDropsTheOlderChecks()
{
    test::TestDir files;
    QVERIFY(files.makeFiles({"ab", "b"}));
    GatedFileSystem fs;
    SummaryModel summary;
    PlanChecks checks(fs, summary);
    const auto opener = qScopeGuard([&fs] { fs.open(); });
    QSignalSpy finished(&checks, &PlanChecks::finished);

    fs.close();
    // On its own, this plan would foresee RenamedWith2, since b exists.
    const QList<PlanRow> older{{files.path("ab"), files.path("b")}};
    summary.setRows(older);
    checks.check(older);
    QTRY_VERIFY(fs.waiting > 0);
    const QList<PlanRow> newer{{files.path("ab"), files.path("x")}};
    summary.setRows(newer);
    // Handed over while the worker is still held at the gate on the older plan.
    checks.check(newer);
    fs.open();
    // One worker takes the plans in turn: the older one's results, dropped, came before these, and
    // its "renamed with 2" never reached the newer plan's row.
    QTRY_COMPARE(finished.count(), 1);
    // Renamed belongs to the newer plan, whose target x is free. The older plan's RenamedWith2
    // would have shown here had it reached the row.
    QCOMPARE(summary.outcome(0), Outcome::Renamed);

    // Cancelling after the checks have finished leaves nothing running.
    checks.cancel();
    QVERIFY(!checks.isChecking());
}

void TestSummaryMarks::wildcardRowShowsTheNameItsFileWillHave()
{
    // A name that is not UTF-8 reads with "?": the checks find its file by the pattern, and the
    // mark tells the name that file will have, and the other rows' marks come with it.
    test::TestDir files;
    QVERIFY(test::WriteRawFile(files.rawPath("caf\xE9 a.txt"), "x"));
    QVERIFY(files.makeFiles({"d a.txt"}));
    test::TestDir program, data;
    test::ScriptedHost host;
    // As the expected texts show, taking " a" out turns the two names into caf_.txt and d.txt.
    host.settings = {{"Option", "1"}, {"Text1", " a"}};
    // The real file system has no gate, so the checks run straight through.
    Form1 form(host, SystemFileSystem(), program.path(), data.path());
    auto *summary = qobject_cast<SummaryModel *>(form.findChild<SummaryView *>("Text8")->model());
    QVERIFY(summary);
    QSignalSpy finished(&form.planChecks(), &PlanChecks::finished);
    // The file is given by the name it shows with "?", not by its raw bytes, which is why the
    // checks must match it as a pattern.
    form.fileList().append(QStringList{files.path(QStringLiteral("caf? a.txt")), files.path("d a.txt")});
    form.PreviewRename();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(summary->outcome(0), Outcome::Wildcard);
    QCOMPARE(summary->foreseenText(0),
             QStringLiteral("will become caf_.txt: the file is found by the pattern caf? a.txt"));
    QCOMPARE(summary->outcome(1), Outcome::Renamed);
}

QTEST_MAIN(TestSummaryMarks)
#include "tst_summarymarks.moc"
