// SPDX-License-Identifier: GPL-3.0-or-later
#include "faultyfilesystem.h"
#include "preview.h"
#include "recordingobserver.h"
#include "ruletable.h"
#include "scriptedhost.h"
#include "startrenaming.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QTest>

#include <cerrno>

using namespace quillory;

namespace {
// One shared location value is passed to every StartRenaming call below, so that all tests report
// errors under the same origin.
const QString kLocation = QString::fromLatin1(StartRenamingProc::kLocation);
} // namespace
using test::FaultyFileSystem;
using test::ScriptedHost;

class TestStartRenaming : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests and sets the default locale to C, so that any locale-dependent
    // text compares the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    // Runs before each test function and replaces m_dir with a fresh TestDir, so that files left
    // by one test never show up in another test's state().
    void init();
    void fullRoad_data();
    void fullRoad();
    void takenTargetGetsTwo();
    void bothTakenFailsThatRowOnly();
    void sourceDeletedAfterPreview();
    void targetCreatedMeanwhileIsNotReplaced();
    void namesThatNameNoFile_data();
    void namesThatNameNoFile();
    void splitSurrogateFailsClearly();
    void realQuestionMarkRenamedDirectly();
    void lossyNameGoesToWildcardRenamer();
    void rowResultsSayWhatHappened();

private:
    // Joins with '/' and does no checking, so a name may include a subfolder, as in "sub/x" in
    // namesThatNameNoFile.
    QString path(const QString &name) const { return m_dir->path() + '/' + name; }
    QStringList paths(const QStringList &names) const
    {
        QStringList out;
        for (const QString &n : names)
            out.append(path(n));
        return out;
    }
    // Every file of the folder with its contents, "name=contents".
    QStringList state() const
    {
        QStringList out;
        for (const QString &n : test::Names(m_dir->path()))
            out.append(n + '=' + QString::fromUtf8(test::ReadRawFile(path(n).toUtf8())));
        return out;
    }

    // Recreated by init for every test function.
    std::unique_ptr<test::TestDir> m_dir;
};

void TestStartRenaming::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
}

// Column meanings: option is the rule number given to RuleNumber, count and text feed
// MakeRemovalRule, a check1 of 1 sets its boolean flag, files are created first, and after is the
// expected state().
void TestStartRenaming::fullRoad_data()
{
    // clang-format off
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("check1");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("after"); // name=original contents, sorted by name

    // Removing "a" turns banana.txt into bnn.txt. cherry.txt has no "a", so it keeps its name and
    // still counts as a planned row.
    QTest::newRow("remove") << 1 << "" << "a" << 0 << QStringList{"banana.txt", "cherry.txt"}
                            << QStringList{"bnn.txt=banana.txt", "cherry.txt=cherry.txt"};
    // Removing the first 4 characters turns IMG_0001.jpg into 0001.jpg. abc is expected to come
    // out unchanged.
    QTest::newRow("first") << 2 << "4" << "" << 0 << QStringList{"IMG_0001.jpg", "abc"}
                           << QStringList{"0001.jpg=IMG_0001.jpg", "abc=abc"};
    // With check1 set, the last 2 characters are taken from "report-v2" and not from the whole
    // name, which gives report-.pdf. x.pdf stays as it is.
    QTest::newRow("last-keep-extension") << 3 << "2" << "" << 1 << QStringList{"report-v2.pdf", "x.pdf"}
                                         << QStringList{"report-.pdf=report-v2.pdf", "x.pdf=x.pdf"};
    // The 5 characters after the first "-" are "2021-", which leaves photo-2021.jpg. Cutting after
    // the last "-" would instead have given photo-2021-jpg.
    QTest::newRow("after") << 4 << "5" << "-" << 0 << QStringList{"photo-2021-2021.jpg"}
                           << QStringList{"photo-2021.jpg=photo-2021-2021.jpg"};
    // The 4 characters before "-copy" are "0001", which leaves IMG--copy.jpg.
    QTest::newRow("before") << 5 << "4" << "-copy" << 0 << QStringList{"IMG-0001-copy.jpg"}
                            << QStringList{"IMG--copy.jpg=IMG-0001-copy.jpg"};
    // clang-format on
}

void TestStartRenaming::fullRoad()
{
    QFETCH(int, option);
    QFETCH(QString, count);
    QFETCH(QString, text);
    QFETCH(int, check1);
    QFETCH(QStringList, files);
    QFETCH(QStringList, after);
    QVERIFY(m_dir->makeFiles(files));

    // MakeRemovalRule gets count as its first text when this kind reads RemovalRule::count, and
    // text otherwise. This lets one table drive both count-based and text-based kinds.
    const RuleKind kind = RuleNumber(option)->kind;
    const RemovalRule o =
        MakeRemovalRule(kind, RuleOf(kind).reads(&RemovalRule::count) ? count : text, text, check1 == 1);
    ScriptedHost host;
    const RenamePlan plan = BuildRenamePlan(paths(files), o, host);
    const RenameOutcome outcome = StartRenaming(plan.rows, host, SystemFileSystem(), kLocation);
    QCOMPARE(state(), after);
    // The number renamed must equal the number of plan rows, so every row, including an unchanged
    // one, counts as a rename.
    QCOMPARE(outcome.renamed, int(plan.rows.size()));
    QCOMPARE(outcome.failedRows, 0);
    QVERIFY(host.errors.isEmpty());
}

void TestStartRenaming::takenTargetGetsTwo()
{
    QVERIFY(m_dir->makeFiles({"ab.txt", "b.txt"}));
    ScriptedHost host;
    // The target b.txt already exists, so the file takes the name with "2" appended after the
    // whole name: b.txt2, not b2.txt.
    const RenameOutcome outcome = StartRenaming({{path("ab.txt"), path("b.txt")}}, host, SystemFileSystem(), kLocation);
    QCOMPARE(state(), (QStringList{"b.txt=b.txt", "b.txt2=ab.txt"}));
    QCOMPARE(outcome.renamed, 1);
    QVERIFY(host.errors.isEmpty());
}

void TestStartRenaming::bothTakenFailsThatRowOnly()
{
    QVERIFY(m_dir->makeFiles({"ab.txt", "b.txt", "b.txt2", "ac.txt"}));
    ScriptedHost host;
    // The first row finds both b.txt and b.txt2 taken. That row fails, its source stays, and
    // exactly one error names the source path. The second row still goes ahead.
    const RenameOutcome outcome = StartRenaming({{path("ab.txt"), path("b.txt")}, {path("ac.txt"), path("c.txt")}},
                                                host, SystemFileSystem(), kLocation);
    QCOMPARE(state(), (QStringList{"ab.txt=ab.txt", "b.txt=b.txt", "b.txt2=b.txt2", "c.txt=ac.txt"}));
    QCOMPARE(host.calls("error"), QStringList{"Form1.PushButton2_Click 114: File already exists: " + path("ab.txt")});
    QCOMPARE(outcome.failedRows, 1);
    QCOMPARE(outcome.renamed, 1);
}

void TestStartRenaming::sourceDeletedAfterPreview()
{
    QVERIFY(m_dir->makeFiles({"a1", "a2", "a3"}));
    const RemovalRule o = MakeRemovalRule(RuleKind::RemoveText, QStringLiteral("a"));
    ScriptedHost host;
    const RenamePlan plan = BuildRenamePlan(paths({"a1", "a2", "a3"}), o, host);
    // The plan is built while a2 still exists and a2 is deleted afterwards, so only the rename
    // step can notice that it is missing.
    QVERIFY(QFile::remove(path("a2")));
    StartRenaming(plan.rows, host, SystemFileSystem(), kLocation);
    QCOMPARE(state(), (QStringList{"1=a1", "3=a3"}));
    // Each report names its file, so that among many the user can tell which one failed.
    QCOMPARE(host.calls("error"), QStringList{"Form1.PushButton2_Click 114: File not found: " + path("a2")});
}

void TestStartRenaming::targetCreatedMeanwhileIsNotReplaced()
{
    // Another program creates both the new name and the "2" name right before each rename.
    QVERIFY(m_dir->makeFiles({"ab"}));
    FaultyFileSystem fs;
    // This hook runs before every RenameNoReplace and writes "theirs" at the destination. Both the
    // plain attempt and the "2" attempt therefore find an existing file, and neither may be
    // overwritten.
    fs.before(FaultyFileSystem::Op::RenameNoReplace,
              [](const QByteArray &, const QByteArray &to) { test::WriteRawFile(to, "theirs"); });
    ScriptedHost host;
    const RenameOutcome outcome =
        StartRenaming({{path("ab"), path("b")}}, host, fs, QString::fromLatin1(StartRenamingProc::kLocation));
    QCOMPARE(state(), (QStringList{"ab=ab", "b=theirs", "b2=theirs"}));
    QCOMPARE(outcome.failedRows, 1);
    QCOMPARE(host.calls("error"), QStringList{"Form1.PushButton2_Click 114: File already exists: " + path("ab")});
}

void TestStartRenaming::namesThatNameNoFile_data()
{
    // clang-format off
    QTest::addColumn<QString>("after");
    // The targets become "sub/", "sub/." and "sub/..", which name the folder itself or its parent
    // rather than a file.
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot-dot") << "..";
    // clang-format on
}

void TestStartRenaming::namesThatNameNoFile()
{
    QFETCH(QString, after);
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    QVERIFY(test::WriteFile(path("sub/x"), "x"));
    ScriptedHost host;
    const RenameOutcome outcome =
        StartRenaming({{path("sub/x"), path("sub/") + after}}, host, SystemFileSystem(), kLocation);
    QCOMPARE(outcome.failedRows, 1);
    QCOMPARE(test::Names(path("sub")), QStringList{"x"});
    // Checks that x was neither renamed inside sub nor moved into the parent folder under any
    // name.
    QCOMPARE(test::Names(m_dir->path()), QStringList{"sub"}); // nothing "x2" or moved up
    QCOMPARE(host.errors.size(), 1);
    QVERIFY(host.errors.first().description.startsWith("Bad file name"));
}

void TestStartRenaming::splitSurrogateFailsClearly()
{
    // The emoji is one code point held as two UTF-16 units, so removing the first unit below
    // leaves half a surrogate pair.
    const QString name = QString::fromUtf8("😀ab");
    QVERIFY(m_dir->makeFiles({name}));
    const RemovalRule o = MakeRemovalRule(RuleKind::RemoveFirst, QStringLiteral("1")); // cuts the pair in two
    ScriptedHost host;
    const RenamePlan plan = BuildRenamePlan({path(name)}, o, host);
    // The plan still contains the row. StartRenaming must refuse it, leave the file's name
    // unchanged and report exactly one error mentioning "surrogate".
    QCOMPARE(plan.rows.size(), 1);
    StartRenaming(plan.rows, host, SystemFileSystem(), kLocation);
    QCOMPARE(test::Names(m_dir->path()), QStringList{name});
    QCOMPARE(host.errors.size(), 1);
    QVERIFY(host.errors.first().description.contains("surrogate"));
}

void TestStartRenaming::realQuestionMarkRenamedDirectly()
{
    // "?" is a legal character here: a file listed under its real name is renamed like any other,
    // and its neighbour that the same pattern would match is left alone.
    QVERIFY(m_dir->makeFiles({"what?a.txt", "whatXa.txt"}));
    ScriptedHost host;
    StartRenaming({{path("what?a.txt"), path("what?.txt")}}, host, SystemFileSystem(), kLocation);
    // The row names the exact path, and whatXa.txt is unchanged, which shows that no pattern
    // matching was applied to "?".
    QCOMPARE(state(), (QStringList{"what?.txt=what?a.txt", "whatXa.txt=whatXa.txt"}));
}

void TestStartRenaming::lossyNameGoesToWildcardRenamer()
{
    const QByteArray dir = m_dir->path().toUtf8();
    QVERIFY(test::WriteRawFile(dir + "/caf\xE9 a.txt", "latin1"));
    // A second file differs only in that byte, so a rename that matched by pattern instead of by
    // exact bytes could pick the wrong file.
    QVERIFY(test::WriteRawFile(dir + "/cafe a.txt", "other"));
    const RemovalRule o = MakeRemovalRule(RuleKind::RemoveText, QStringLiteral(" a"));
    ScriptedHost host;
    // The list shows the undecodable byte as "?"; the plan keeps it.
    const RenamePlan plan = BuildRenamePlan({path("caf? a.txt")}, o, host);
    QCOMPARE(plan.rows.size(), 1);
    QCOMPARE(plan.rows.first().after, path("caf?.txt"));
    const RenameOutcome outcome = StartRenaming(plan.rows, host, SystemFileSystem(), kLocation);
    QCOMPARE(outcome.renamed, 1);
    // The renamed file ends up with the raw name caf_.txt, not the plan's caf?.txt. It still
    // counts as renamed with no error, and its contents show it is the original file.
    QCOMPARE(test::RawNames(dir), (QList<QByteArray>{"caf_.txt", "cafe a.txt"}));
    QCOMPARE(test::ReadRawFile(dir + "/caf_.txt"), QByteArray("latin1"));
    QVERIFY(host.errors.isEmpty());
}

void TestStartRenaming::rowResultsSayWhatHappened()
{
    QVERIFY(m_dir->makeFiles({"ab", "b", "ac", "c", "c2", "ad"}));
    // One row for each outcome: a missing source, a taken target with "2" free, a target with both
    // names taken, a free target, and a "?" path under a folder that does not exist.
    const QList<PlanRow> rows{{path("gone"), path("one")},
                              {path("ab"), path("b")},
                              {path("ac"), path("c")},
                              {path("ad"), path("d")},
                              {path("nowhere/x?"), path("nowhere/x")}};
    ScriptedHost host;
    test::RecordingObserver observer;
    // The optional observer records one row index and one RowResult per row, in row order.
    StartRenaming(rows, host, SystemFileSystem(), kLocation, &observer);
    QCOMPARE(observer.rows, (QList<qsizetype>{0, 1, 2, 3, 4}));
    const QList<RowResult> &r = observer.results;
    QCOMPARE(r[0].kind, RowResult::Failed);
    QCOMPARE(r[0].reason, QStringLiteral("File not found"));
    // A failed row reports its source as finalPath, because nothing moved, and carries the errno
    // value.
    QCOMPARE(r[0].finalPath, path("gone"));
    QCOMPARE(r[0].error, ENOENT);
    QCOMPARE(r[1].kind, RowResult::RenamedWith2);
    QCOMPARE(r[1].finalPath, path("b2"));
    // afterTaken records that the planned name was occupied, whether or not the "2" fallback then
    // succeeded.
    QVERIFY(r[1].afterTaken);
    QCOMPARE(r[2].kind, RowResult::Failed);
    QCOMPARE(r[2].reason, QStringLiteral("File already exists"));
    QVERIFY(r[2].afterTaken);
    QCOMPARE(r[2].error, EEXIST);
    QCOMPARE(r[3].kind, RowResult::Renamed);
    QVERIFY(!r[3].afterTaken);
    // Before, a wildcard row that failed inside the wildcard renamer carried the reason of an
    // earlier row's failure.
    QCOMPARE(r[4].kind, RowResult::Wildcard);
    QCOMPARE(r[4].reason, QStringLiteral("Path not found"));
}

QTEST_GUILESS_MAIN(TestStartRenaming)
#include "tst_startrenaming.moc"
