// SPDX-License-Identifier: GPL-3.0-or-later
// The renaming journal and the undo built from it: a renaming and its undo give back every name and
// content; a renaming cut short at any rename is undone from its journal and the disk; a journal
// that cannot be written renames nothing; an undo never replaces a file and is never undone.
#include "faultyfilesystem.h"
#include "journal.h"
#include "namecodec.h"
#include "preview.h"
#include "scriptedhost.h"
#include "startrenaming.h"
#include "tempfiles.h"
#include "testdir.h"
#include "undo.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillory;
using test::FaultyFileSystem;
using test::ScriptedHost;
using Op = FaultyFileSystem::Op;

namespace {

const QString kLocation = QString::fromLatin1(StartRenamingProc::kLocation);

// Every file of a folder as "name=contents", by the bytes of both.
QList<QByteArray> folderState(const QByteArray &folder)
{
    QList<QByteArray> out;
    for (const QByteArray &n : test::RawNames(folder))
        out.append(n + '=' + test::ReadRawFile(folder + '/' + n));
    return out;
}

QByteArray renderNames(const QList<QByteArray> &names)
{
    QByteArray out;
    for (const QByteArray &n : names)
        out += (out.isEmpty() ? "" : " | ") + n.toPercentEncoding(" =_.");
    return out;
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void renameThenUndo_data();
    void renameThenUndo();
    void killedAtEveryRename();
    void staleRowIsNeverUndone_data();
    void staleRowIsNeverUndone();
    void stoppedRerunUndoesNothingOfTheFirstRun();
    void fileReplacedSinceStaysPut();
    void undoOfAnUndoLooksAtTheDisk();
    void damageInAMiddleBlock();
    void passedOverJournalIsNamed();
    void flushesAsTheReadmeSays();
    void unsafeStateFolder_data();
    void unsafeStateFolder();
    void journalThatIsNoFile_data();
    void journalThatIsNoFile();
    void undoBesideANewFileLeavesItAlone();
    void undoOfAFileThatHasGone();
    void journalCannotBeWritten_data();
    void journalCannotBeWritten();
    void journalFailsHalfWay();
    void longRenamingJournalsEveryIdentity_data();
    void longRenamingJournalsEveryIdentity();
    void longRenamingCutShort_data();
    void longRenamingCutShort();
    void realStateFolderRefuses_data();
    void realStateFolderRefuses();
    void damagedJournalIsReadUpToTheDamage();
    void killedBeforeItsJournalWasWritten_data();
    void killedBeforeItsJournalWasWritten();
    void keepsAHandfulOfJournals();
    void renamingWithoutJournalCannotBeUndone();
    void journalFolder_data();
    void journalFolder();

private:
    QString path(const QString &name) const { return m_dir->path() + '/' + name; }
    QByteArray files() const { return m_dir->rawPath("files"); }
    QByteArray state() const { return m_dir->rawPath("state"); }
    // Makes each file in "files", holding its own name.
    bool makeFiles(const QList<QByteArray> &names) const
    {
        if (!m_dir->makeFolder("files"))
            return false;
        for (const QByteArray &n : names)
            if (!test::WriteRawFile(files() + '/' + n, n))
                return false;
        return true;
    }
    // "before>after" with names in "files" as text, "?" standing for an undecodable byte.
    QList<PlanRow> planRows(const QStringList &rows) const
    {
        QList<PlanRow> out;
        for (const QString &r : rows) {
            const QStringList parts = r.split('>');
            out.append({path("files/" + parts[0]), path("files/" + parts[1])});
        }
        return out;
    }

    // Runs the plan with its journal as a SIGKILL before the kill-th rename leaves it: the renames
    // before it done, the journal as the system held it then. kill < 0: not killed. Answers the
    // number of renames tried.
    int renameKilledAt(const QList<PlanRow> &plan, int kill) const
    {
        FaultyFileSystem fs;
        int calls = 0;
        QByteArray journalAtKill;
        fs.failWhen(Op::RenameNoReplace, [&](const QByteArray &, const QByteArray &) {
            if (calls++ == kill)
                journalAtKill = test::ReadRawFile(LatestJournal(SystemFileSystem(), state()));
            return kill >= 0 && calls > kill ? EIO : 0;
        });
        ScriptedHost host;
        StartJournaledRenaming(plan, host, fs, kLocation, state());
        if (kill >= 0 && kill < calls) {
            QFile f(QString::fromUtf8(LatestJournal(SystemFileSystem(), state())));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(journalAtKill) != journalAtKill.size())
                return -1;
        }
        return calls;
    }

    std::unique_ptr<test::TestDir> m_dir;
};

void TestUndo::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
}

void TestUndo::renameThenUndo_data()
{
    // clang-format off
    QTest::addColumn<QList<QByteArray>>("names");   // the files, each holding its own name
    QTest::addColumn<QStringList>("rows");          // the plan
    QTest::addColumn<QList<QByteArray>>("renamed"); // the names after the renaming
    QTest::newRow("plain") << QList<QByteArray>{"a1", "a2", "keep"} << QStringList{"a1>1", "a2>2"}
                           << QList<QByteArray>{"1", "2", "keep"};
    QTest::newRow("2-suffix") << QList<QByteArray>{"a1", "1"} << QStringList{"a1>1"} << QList<QByteArray>{"1", "12"};
    QTest::newRow("2-suffix-then-its-name") << QList<QByteArray>{"ab", "b"} << QStringList{"ab>b", "b>c"}
                                            << QList<QByteArray>{"b2", "c"};
    QTest::newRow("takes-an-earlier-old-name") << QList<QByteArray>{"a", "c"} << QStringList{"a>b", "c>a"}
                                               << QList<QByteArray>{"a", "b"};
    QTest::newRow("wildcard") << QList<QByteArray>{"caf\xE9 x.txt"} << QStringList{"caf? x.txt>caf?.txt"}
                              << QList<QByteArray>{"caf_.txt"};
    QTest::newRow("wildcard-numbered") << QList<QByteArray>{"caf\xE9 x.txt", "caf\xE8 x.txt", "caf_.txt"}
                                       << QStringList{"caf? x.txt>caf?.txt"}
                                       << QList<QByteArray>{"caf_.txt", "caf_1.txt", "caf_2.txt"};
    QTest::newRow("line-breaks") << QList<QByteArray>{"a\nb", "x\r\ny"} << QStringList{"a\nb>\nb", "x\r\ny>\r\ny"}
                                 << QList<QByteArray>{"\nb", "\r\ny"};
    QTest::newRow("utf-8") << QList<QByteArray>{"caf\xC3\xA9 a", "\xF0\x9F\x8E\x88 a"}
                           << QStringList{QString::fromUtf8("café a>café"), QString::fromUtf8("\xF0\x9F\x8E\x88 a>\xF0\x9F\x8E\x88")}
                           << QList<QByteArray>{"caf\xC3\xA9", "\xF0\x9F\x8E\x88"};
    QTest::newRow("question-mark-on-disk") << QList<QByteArray>{"why?"} << QStringList{"why?>why"}
                                           << QList<QByteArray>{"why"};
    // clang-format on
}

void TestUndo::renameThenUndo()
{
    QFETCH(QList<QByteArray>, names);
    QFETCH(QStringList, rows);
    QFETCH(QList<QByteArray>, renamed);
    QVERIFY(makeFiles(names));
    const QList<QByteArray> original = folderState(files());
    ScriptedHost host;
    const QList<PlanRow> plan = planRows(rows);
    const RenameOutcome outcome = StartJournaledRenaming(plan, host, SystemFileSystem(), kLocation, state());
    QCOMPARE(host.journal, QStringList());
    QCOMPARE(outcome.failedRows, 0);
    QCOMPARE(renderNames(test::RawNames(files())), renderNames(renamed));

    const UndoPlan undo = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(undo.status, UndoPlan::Ready);
    QVERIFY(!undo.interrupted);
    const UndoOutcome done = CarryOutUndo(undo, host, SystemFileSystem(), state());
    QCOMPARE(host.journal, QStringList());
    QCOMPARE(done.failed, 0);
    QCOMPARE(done.restored, int(undo.rows.size()));
    QCOMPARE(renderNames(folderState(files())), renderNames(original));

    // The undo is journaled too, and a second one finds nothing left.
    const UndoPlan again = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(again.status, UndoPlan::NothingLeft);
    QCOMPARE(DescribeUndoPlan(again), QStringLiteral("Nothing left to undo: the last renaming has been undone."));
}

// A renaming killed at any moment: the journal as it stood just before the n-th rename, and the
// disk with the renames before it done. The undo must give back exactly the original folder.
void TestUndo::killedAtEveryRename()
{
    const QList<QByteArray> names{"a1", "ab", "b", "c", "caf\xE9 x.txt", "q1"};
    const QStringList rows{"a1>1", "ab>b", "c>a1", "caf? x.txt>caf?.txt", "q1>1", "b>bb"};
    // The first round is not killed: it counts the renames.
    int renameCalls = 0;
    for (int kill = -1; kill < renameCalls; ++kill) {
        init();
        QVERIFY(makeFiles(names));
        const QList<QByteArray> original = folderState(files());
        FaultyFileSystem fs;
        int calls = 0;
        QByteArray journalPath;
        QByteArray journalAtKill;
        fs.failWhen(Op::RenameNoReplace, [&](const QByteArray &, const QByteArray &) {
            if (calls++ == kill)
                journalAtKill = test::ReadRawFile(journalPath);
            return kill >= 0 && calls > kill ? EIO : 0;
        });
        struct : RenameObserver
        {
            bool beforeRows(qsizetype, qsizetype) override
            {
                *path = journal->path();
                return true;
            }
            const RenameJournal *journal = nullptr;
            QByteArray *path = nullptr;
        } spy;
        ScriptedHost host;
        const QList<PlanRow> plan = planRows(rows);
        {
            RenameJournal journal(fs, state(), plan);
            spy.journal = &journal;
            spy.path = &journalPath;
            RenameObservers observers;
            observers.add(&journal);
            observers.add(&spy);
            StartRenaming(plan, host, fs, kLocation, &observers);
        }
        if (kill < 0) {
            renameCalls = calls;
            QCOMPARE(renderNames(test::RawNames(files())), renderNames({"1", "12", "a1", "b2", "bb", "caf_.txt"}));
        } else {
            // What a SIGKILL leaves: the journal as the system held it at that moment.
            QFile f(QString::fromUtf8(journalPath));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(journalAtKill), journalAtKill.size());
        }
        const QString round = QStringLiteral("killed before rename %1 of %2").arg(kill).arg(renameCalls);
        const UndoPlan undo = PlanUndo(SystemFileSystem(), state());
        QVERIFY2(undo.status == UndoPlan::Ready || (kill == 0 && undo.status == UndoPlan::NothingLeft),
                 qPrintable(round + ": " + DescribeUndoPlan(undo)));
        QCOMPARE(undo.interrupted, kill >= 0);
        ScriptedHost undoHost;
        CarryOutUndo(undo, undoHost, SystemFileSystem(), state());
        QVERIFY2(undoHost.errors.isEmpty(), qPrintable(round + ": " + undoHost.journal.join('\n')));
        QVERIFY2(folderState(files()) == original,
                 qPrintable(round + ": " + QString::fromUtf8(renderNames(test::RawNames(files())))));
    }
    QCOMPARE(renameCalls, 8); // each row's rename, the two "2" names' second tries
}

void TestUndo::staleRowIsNeverUndone_data()
{
    QTest::addColumn<int>("kill");
    QTest::newRow("after-the-first-rename") << 1;
    QTest::newRow("after-the-second-rename") << 2;
    QTest::newRow("not-killed") << -1;
}

// The list names "xprecious", which does not exist, while "precious" does. Before, a renaming
// killed before that row's result was written left "precious" and no "xprecious": the undo took it
// for renamed and named it "xprecious".
void TestUndo::staleRowIsNeverUndone()
{
    QFETCH(int, kill);
    QVERIFY(makeFiles({"xa1", "xa2", "precious"}));
    const QList<QByteArray> original = folderState(files());
    QVERIFY(renameKilledAt(planRows({"xa1>a1", "xa2>a2", "xprecious>precious"}), kill) >= 0);
    const UndoPlan plan = PlanUndo(SystemFileSystem(), state());
    for (const auto &[from, to] : plan.rows)
        QVERIFY2(!from.endsWith("/precious"), qPrintable(QString::fromUtf8(from + " > " + to)));
    ScriptedHost host;
    const UndoOutcome outcome = CarryOutUndo(plan, host, SystemFileSystem(), state());
    QCOMPARE(outcome.failed, 0);
    QCOMPARE(folderState(files()), original);
}

// The same list run twice: the second run fails every row and is stopped. Before, its undo gave
// back the first run's renames as if the second had done them.
void TestUndo::stoppedRerunUndoesNothingOfTheFirstRun()
{
    QVERIFY(makeFiles({"xa1", "xa2", "xa3"}));
    const QList<PlanRow> plan = planRows({"xa1>a1", "xa2>a2", "xa3>a3"});
    ScriptedHost host;
    StartJournaledRenaming(plan, host, SystemFileSystem(), kLocation, state());
    const QByteArray first = LatestJournal(SystemFileSystem(), state());
    const QList<QByteArray> renamed = folderState(files());
    struct : RenameObserver
    {
        bool beforeRow(qsizetype row) override { return row < 2; }
    } stopAtTheThirdRow;
    for (const int kill : {0, 1, 2}) {
        QVERIFY(renameKilledAt(plan, kill) >= 0); // killed while every row fails
        QCOMPARE(PlanUndo(SystemFileSystem(), state()).status, UndoPlan::NothingLeft);
    }
    const RenameOutcome stopped =
        StartJournaledRenaming(plan, host, SystemFileSystem(), kLocation, state(), &stopAtTheThirdRow);
    QVERIFY(stopped.stopped);
    const UndoPlan plan2 = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(plan2.status, UndoPlan::NothingLeft);
    QCOMPARE(DescribeUndoPlan(plan2), QStringLiteral("Nothing to undo: the last renaming renamed no file."));
    QCOMPARE(folderState(files()), renamed);

    // The first run is still there to be chosen, and is undone from its own journal.
    const UndoPlan chosen = PlanUndo(SystemFileSystem(), state(), first);
    QCOMPARE(chosen.rows.size(), size_t(3));
    QCOMPARE(CarryOutUndo(chosen, host, SystemFileSystem(), state()).restored, 3);
    QCOMPARE(test::RawNames(files()), (QList<QByteArray>{"xa1", "xa2", "xa3"}));
}

// A file that took a renamed file's new name since is another file: it is never moved.
void TestUndo::fileReplacedSinceStaysPut()
{
    QVERIFY(makeFiles({"a1", "a2"}));
    ScriptedHost host;
    StartJournaledRenaming(planRows({"a1>1", "a2>2"}), host, SystemFileSystem(), kLocation, state());
    // Between the plan and the undo, "2" is replaced by another file.
    const UndoPlan plan = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(plan.rows.size(), size_t(2));
    // (Moved away, not removed: a removed file's number may be given to the next new one.)
    QVERIFY(QFile::rename(path("files/2"), path("moved")));
    QVERIFY(test::WriteRawFile(files() + "/2", "another"));
    const UndoOutcome outcome = CarryOutUndo(plan, host, SystemFileSystem(), state());
    QCOMPARE(outcome.restored, 1);
    QCOMPARE(outcome.failed, 1);
    QCOMPARE(host.calls("error"),
             QStringList{"Form1.UndoLastRenaming 102: \"" + path("files/2")
                         + "\" is no longer the file the renaming gave that name, so it keeps "
                           "its name"});
    QCOMPARE(folderState(files()), (QList<QByteArray>{"2=another", "a1=a1"}));
    // Planned now, the other file is not taken for the renamed one.
    QCOMPARE(PlanUndo(SystemFileSystem(), state()).status, UndoPlan::NothingLeft);
}

// An undo whose renames did not all reach the disk (a power cut, the journal on another file
// system): before, its journal said they were done and a second undo found "nothing left".
void TestUndo::undoOfAnUndoLooksAtTheDisk()
{
    QVERIFY(makeFiles({"a1", "a2", "a3"}));
    const QList<QByteArray> original = folderState(files());
    ScriptedHost host;
    StartJournaledRenaming(planRows({"a1>1", "a2>2", "a3>3"}), host, SystemFileSystem(), kLocation, state());
    QCOMPARE(CarryOutUndo(PlanUndo(SystemFileSystem(), state()), host, SystemFileSystem(), state()).restored, 3);
    // The rename of a2 back is lost.
    QCOMPARE(::rename((files() + "/a2").constData(), (files() + "/2").constData()), 0);
    const UndoPlan retry = PlanUndo(SystemFileSystem(), state());
    QVERIFY(retry.retry);
    QCOMPARE(retry.rows, (std::vector<std::pair<QByteArray, QByteArray>>{{files() + "/2", files() + "/a2"}}));
    QCOMPARE(CarryOutUndo(retry, host, SystemFileSystem(), state()).restored, 1);
    QCOMPARE(folderState(files()), original);
    QCOMPARE(PlanUndo(SystemFileSystem(), state()).status, UndoPlan::NothingLeft);
}

// A flipped byte in a middle block of a whole journal is damage, not a crash's end. Before, the undo
// restored the files of the blocks before it and said only that the renaming had not ended.
void TestUndo::damageInAMiddleBlock()
{
    QList<QByteArray> names;
    QStringList rows;
    for (int i = 0; i < 2000; ++i) {
        names.append("a" + QByteArray::number(i));
        rows.append(QStringLiteral("a%1>%1").arg(i));
    }
    QVERIFY(makeFiles(names));
    ScriptedHost host;
    StartJournaledRenaming(planRows(rows), host, SystemFileSystem(), kLocation, state());
    const QByteArray path = LatestJournal(SystemFileSystem(), state());
    QByteArray bytes = test::ReadRawFile(path);
    // The second block: after the first line and the first block.
    const qsizetype second = 28 + 8 + qFromLittleEndian<quint32>(bytes.constData() + 28);
    QVERIFY(second + 100 < bytes.size());
    bytes[second + 60] = char(bytes[second + 60] ^ 0x01);
    QVERIFY(::unlink(path.constData()) == 0 && test::WriteRawFile(path, bytes));

    const Journal journal = ReadJournal(SystemFileSystem(), path);
    QCOMPARE(journal.damagedAt, second);
    const UndoPlan plan = PlanUndo(SystemFileSystem(), state());
    QVERIFY(plan.damaged);
    QCOMPARE(plan.status, UndoPlan::Ready);
    QCOMPARE(plan.rows.size(), size_t(256)); // the first block's rows, each found on the disk
    QCOMPARE(plan.notes,
             QStringList{QStringLiteral("The journal renaming-0000000001.journal is damaged at byte %1: only the files "
                                        "that its part before the damage and the disk prove were renamed get their "
                                        "old names back.")
                             .arg(second)});
}

// A journal cut inside its first block is passed over, and the plan says which and why.
void TestUndo::passedOverJournalIsNamed()
{
    QVERIFY(makeFiles({"a1", "b1"}));
    ScriptedHost host;
    StartJournaledRenaming(planRows({"a1>1"}), host, SystemFileSystem(), kLocation, state());
    QVERIFY(test::WriteRawFile(state() + "/renaming-0000000002.journal", "Quillory renaming jo"));
    const UndoPlan plan = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(plan.rows.size(), size_t(1));
    QCOMPARE(UndoPlanNotes(plan),
             QStringLiteral("The journal renaming-0000000002.journal was passed over: its "
                            "renaming stopped before its first rows were written, so it renamed "
                            "no file.\n"));
}

// The README's "Undo" section gives these counts for a renaming of 100,000 files.
void TestUndo::flushesAsTheReadmeSays()
{
    QList<PlanRow> plan;
    for (int i = 0; i < 100000; ++i)
        plan.append({path(QStringLiteral("none/a%1").arg(i)), path(QStringLiteral("none/%1").arg(i))});
    FaultyFileSystem fs;
    int flushes = 0, folderFlushes = 0;
    fs.failWhen(Op::SyncData, [&](const QByteArray &, const QByteArray &) { return ++flushes, 0; });
    fs.failWhen(Op::SyncFolder, [&](const QByteArray &, const QByteArray &) { return ++folderFlushes, 0; });
    QVERIFY(m_dir->makeFolder("state"));
    QuietHost host;
    StartJournaledRenaming(plan, host, fs, kLocation, state());
    QCOMPARE(flushes, 6);
    QCOMPARE(folderFlushes, 1);
}

void TestUndo::unsafeStateFolder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherUser"); // the folder and its journal belong to another user
    QTest::addColumn<QString>("why");
    const QString writable =
        "Other users can write to the state folder %1: no renaming keeps its journal there and no "
        "undo is taken from it until only you can (chmod 700 on it).";
    const QString theirs =
        "The state folder %1 belongs to another user: no renaming keeps its journal there and no "
        "undo is taken from it.";
    QTest::newRow("others-can-write") << 0777 << false << writable;
    QTest::newRow("group-can-write") << 0770 << false << writable;
    QTest::newRow("another-users") << 0755 << true << theirs;
}

// A journal forged by someone who can write to the state folder. Before, the folder was trusted
// blindly, and the victim's undo renamed "secret.dat" to "stolen.dat" as the forged journal said.
void TestUndo::unsafeStateFolder()
{
    QFETCH(int, mode);
    QFETCH(bool, otherUser);
    QFETCH(QString, why);
    if (otherUser && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    QVERIFY(makeFiles({"stolen.dat", "a1"}));
    // The forger's renaming of "secret.dat" to "stolen.dat", its journal then put in the shared folder.
    ScriptedHost host;
    StartJournaledRenaming(planRows({"stolen.dat>secret.dat"}), host, SystemFileSystem(), kLocation,
                           m_dir->rawPath("forger"));
    QVERIFY(QFile::rename(path("files/secret.dat"), path("files/stolen.dat")));
    QVERIFY(QFile::rename(path("forger"), path("state")));
    QCOMPARE(::chmod(state().constData(), mode_t(mode)), 0);
    if (otherUser) {
        const QByteArray journal = LatestJournal(SystemFileSystem(), state());
        QCOMPARE(::chown(journal.constData(), 65534, 65534), 0);
        QCOMPARE(::chown(state().constData(), 65534, 65534), 0);
    }
    const UndoPlan plan = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(plan.status, UndoPlan::UnsafeFolder);
    QVERIFY(plan.rows.empty());
    QCOMPARE(DescribeUndoPlan(plan), why.arg(path("state")));
    QCOMPARE(CarryOutUndo(plan, host, SystemFileSystem(), state()).restored, 0);
    // No renaming keeps its journal there either: nothing is renamed.
    const RenameOutcome outcome =
        StartJournaledRenaming(planRows({"a1>1"}), host, SystemFileSystem(), kLocation, state());
    QVERIFY(outcome.stopped);
    QCOMPARE(host.calls("message").last(),
             "Nothing was renamed: the renaming's journal, which lets it be undone, cannot be written: "
                 + why.arg(path("state")));
    QCOMPARE(test::RawNames(files()), (QList<QByteArray>{"a1", "stolen.dat"}));
}

void TestUndo::journalThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    QTest::newRow("fifo") << "fifo"
                          << "it is not a regular file";
    QTest::newRow("link-to-dev-zero") << "link"
                                      << "it is a symbolic link";
    QTest::newRow("larger-than-any-journal") << "huge"
                                             << "it is larger than any journal";
    QTest::newRow("another-users") << "theirs"
                                   << "it belongs to another user";
}

// Before, a fifo as the newest journal hung the undo, and a link to /dev/zero grew its memory
// until it was killed.
void TestUndo::journalThatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    if (kind == "theirs" && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    QVERIFY(makeFiles({"a1"}));
    ScriptedHost host;
    StartJournaledRenaming(planRows({"a1>1"}), host, SystemFileSystem(), kLocation, state());
    const QByteArray newest = state() + "/renaming-0000000002.journal";
    if (kind == "fifo")
        QCOMPARE(::mkfifo(newest.constData(), 0600), 0);
    else if (kind == "link")
        QCOMPARE(::symlink("/dev/zero", newest.constData()), 0);
    else {
        QVERIFY(test::WriteRawFile(newest, "Quillory renaming journal 2\n"));
        if (kind == "huge")
            QCOMPARE(::truncate(newest.constData(), kLargestJournal + 1), 0); // sparse: no disk is used
        else
            QCOMPARE(::chown(newest.constData(), 65534, 65534), 0);
    }
    const UndoPlan plan = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(plan.status, UndoPlan::JournalDamaged);
    QCOMPARE(plan.problem, problem);
    QCOMPARE(DescribeUndoPlan(plan),
             "The last renaming cannot be undone: its journal renaming-0000000002.journal "
             "cannot be read ("
                 + problem + ").");
    QCOMPARE(test::RawNames(files()), QList<QByteArray>{"1"});
}

void TestUndo::undoBesideANewFileLeavesItAlone()
{
    QVERIFY(makeFiles({"a1", "a2"}));
    ScriptedHost host;
    StartJournaledRenaming(planRows({"a1>1", "a2>2"}), host, SystemFileSystem(), kLocation, state());
    QVERIFY(test::WriteRawFile(files() + "/a1", "newer"));

    const UndoPlan undo = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(undo.rows.size(), size_t(2));
    const UndoOutcome outcome = CarryOutUndo(undo, host, SystemFileSystem(), state());
    QCOMPARE(outcome.restored, 1);
    QCOMPARE(outcome.failed, 1);
    QCOMPARE(host.calls("error"),
             QStringList{"Form1.UndoLastRenaming 102: File already exists: \"" + path("files/a1") + "\" is taken, so \""
                         + path("files/1") + "\" keeps its name"});
    QCOMPARE(folderState(files()), (QList<QByteArray>{"1=a1", "a1=newer", "a2=a2"}));
    QCOMPARE(DescribeUndoOutcome(outcome),
             QStringLiteral("1 file got its old name back. 1 file could not get its old name back."));

    // A second undo tries again only what the first left; once the name is free it succeeds.
    const UndoPlan retry = PlanUndo(SystemFileSystem(), state());
    QVERIFY(retry.retry);
    QCOMPARE(retry.rows, (std::vector<std::pair<QByteArray, QByteArray>>{{files() + "/1", files() + "/a1"}}));
    QVERIFY(QFile::rename(path("files/a1"), path("newer")));
    QCOMPARE(CarryOutUndo(retry, host, SystemFileSystem(), state()).restored, 1);
    QCOMPARE(folderState(files()), (QList<QByteArray>{"a1=a1", "a2=a2"}));
    QCOMPARE(PlanUndo(SystemFileSystem(), state()).status, UndoPlan::NothingLeft);
}

void TestUndo::undoOfAFileThatHasGone()
{
    QVERIFY(makeFiles({"a1", "a2"}));
    ScriptedHost host;
    StartJournaledRenaming(planRows({"a1>1", "a2>2"}), host, SystemFileSystem(), kLocation, state());
    QVERIFY(QFile::remove(path("files/2")));
    const UndoOutcome outcome = CarryOutUndo(PlanUndo(SystemFileSystem(), state()), host, SystemFileSystem(), state());
    QCOMPARE(outcome.failed, 1);
    QCOMPARE(host.calls("error"),
             QStringList{"Form1.UndoLastRenaming 102: File not found: \"" + path("files/2")
                         + "\" cannot get back the name \"" + path("files/a2") + "\""});
    QCOMPARE(folderState(files()), QList<QByteArray>{"a1=a1"});
    // The file is not coming back: nothing is left to try again.
    QCOMPARE(PlanUndo(SystemFileSystem(), state()).status, UndoPlan::NothingLeft);
}

void TestUndo::journalCannotBeWritten_data()
{
    // clang-format off
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("where"); // the path the message names, in the test folder
    QTest::newRow("no-state-folder") << int(Op::MakeFolder) << EACCES << "state";
    QTest::newRow("read-only") << int(Op::CreateFile) << EROFS << "state/renaming-0000000002.journal";
    QTest::newRow("disk-full") << int(Op::WriteFile) << ENOSPC << "state/renaming-0000000002.journal";
    QTest::newRow("flush-fails") << int(Op::SyncData) << EIO << "state/renaming-0000000002.journal";
    QTest::newRow("folder-flush-fails") << int(Op::SyncFolder) << EIO << "state";
    // clang-format on
}

void TestUndo::journalCannotBeWritten()
{
    QFETCH(int, op);
    QFETCH(int, error);
    QFETCH(QString, where);
    QVERIFY(makeFiles({"a1", "a2", "x1"}));
    ScriptedHost host;
    if (op != int(Op::MakeFolder)) // an earlier renaming, which must stay the one to undo
        StartJournaledRenaming(planRows({"x1>x"}), host, SystemFileSystem(), kLocation, state());
    const QList<QByteArray> before = folderState(files());
    const QByteArray latest = LatestJournal(SystemFileSystem(), state());

    FaultyFileSystem fs;
    fs.fail(Op(op), error);
    const RenameOutcome outcome = StartJournaledRenaming(planRows({"a1>1", "a2>2"}), host, fs, kLocation, state());
    QVERIFY(outcome.stopped);
    QCOMPARE(outcome.renamed, 0);
    QCOMPARE(folderState(files()), before);
    QCOMPARE(host.calls("message"),
             QStringList{"Nothing was renamed: the renaming's journal, which lets it be undone, cannot be written: "
                         + DescribeError(error) + " (" + path(where) + ")"});
    QVERIFY(host.errors.isEmpty());
    QCOMPARE(LatestJournal(SystemFileSystem(), state()), latest);
}

void TestUndo::journalFailsHalfWay()
{
    QList<QByteArray> names;
    QStringList rows;
    for (int i = 0; i < 300; ++i) {
        names.append("a" + QByteArray::number(i));
        rows.append(QStringLiteral("a%1>%1").arg(i));
    }
    QVERIFY(makeFiles(names));
    const QList<QByteArray> original = folderState(files());
    FaultyFileSystem fs;
    int writes = 0;
    // The magic line and the first batch go through; the next block finds the disk full.
    fs.failWhen(Op::WriteFile, [&](const QByteArray &, const QByteArray &) { return ++writes > 2 ? ENOSPC : 0; });
    ScriptedHost host;
    const RenameOutcome outcome = StartJournaledRenaming(planRows(rows), host, fs, kLocation, state());
    QVERIFY(outcome.stopped);
    QCOMPARE(outcome.renamed, 256);
    QCOMPARE(host.calls("message"),
             QStringList{"The renaming stopped after 256 file(s): its journal cannot be written: "
                         "Disk full ("
                         + path("state/renaming-0000000001.journal") + ")\r\nThe files renamed so far can be undone."});
    QVERIFY(test::RawNames(files()).contains("a256"));

    const UndoPlan undo = PlanUndo(SystemFileSystem(), state());
    QVERIFY(undo.interrupted);
    QCOMPARE(undo.rows.size(), size_t(256));
    QCOMPARE(CarryOutUndo(undo, host, SystemFileSystem(), state()).restored, 256);
    QCOMPARE(folderState(files()), original);
}

// A long renaming takes its files' identities on a thread ahead of the renames where the file
// system allows it: the journal holds what an lstat of each row's Before gives, as when the
// journal takes them in order, and nothing for a file that is missing or cannot be looked at.
void TestUndo::longRenamingJournalsEveryIdentity_data()
{
    QTest::addColumn<bool>("concurrent");
    QTest::addColumn<bool>("refuseSome"); // lstat refused for the names that end in "7"
    QTest::newRow("on a thread") << true << false;
    QTest::newRow("in order") << false << false;
    QTest::newRow("on a thread, some refused") << true << true;
}

void TestUndo::longRenamingJournalsEveryIdentity()
{
    QFETCH(bool, concurrent);
    QFETCH(bool, refuseSome);
    constexpr int kRows = 3000;
    QList<QByteArray> names;
    QStringList rows;
    for (int i = 0; i < kRows; ++i) {
        // Every 500th row names a file that is not there.
        if (i % 500 != 250)
            names.append("a" + QByteArray::number(i));
        rows.append(QStringLiteral("a%1>%1").arg(i));
    }
    QVERIFY(makeFiles(names));
    const QList<QByteArray> original = folderState(files());
    std::vector<FileIdentity> expected(kRows);
    for (int i = 0; i < kRows; ++i) {
        const QByteArray name = "a" + QByteArray::number(i);
        struct stat st;
        if (!(refuseSome && name.endsWith('7')) && ::lstat((files() + '/' + name).constData(), &st) == 0)
            expected[size_t(i)] = FileIdentity::of(st);
    }
    FaultyFileSystem fs;
    fs.concurrent = concurrent;
    if (refuseSome)
        fs.failWhen(Op::Lstat, [](const QByteArray &p, const QByteArray &) { return p.endsWith('7') ? EACCES : 0; });
    ScriptedHost host;
    const RenameOutcome outcome = StartJournaledRenaming(planRows(rows), host, fs, kLocation, state());
    QCOMPARE(outcome.renamed, qsizetype(names.size()));

    const Journal journal = ParseJournal(test::ReadRawFile(LatestJournal(SystemFileSystem(), state())));
    QVERIFY(journal.finished);
    QCOMPARE(journal.rows.size(), size_t(kRows));
    for (int i = 0; i < kRows; ++i) {
        const FileIdentity got = journal.rows[size_t(i)].front().identity;
        if (got != expected[size_t(i)])
            QFAIL(qPrintable(
                QStringLiteral("row %1: inode %2, expected %3").arg(i).arg(got.inode).arg(expected[size_t(i)].inode)));
    }
    if (refuseSome)
        return; // the rows without an identity keep their new names
    const UndoPlan undo = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(CarryOutUndo(undo, host, SystemFileSystem(), state()).restored, int(names.size()));
    QCOMPARE(folderState(files()), original);
}

// A long renaming stopped half-way, its identities taken on a thread: it ends at once, and its
// undo gives back exactly what it renamed.
void TestUndo::longRenamingCutShort_data()
{
    QTest::addColumn<bool>("journalFails"); // else the user stops it
    QTest::newRow("the journal's disk is full") << true;
    QTest::newRow("stopped") << false;
}

void TestUndo::longRenamingCutShort()
{
    QFETCH(bool, journalFails);
    constexpr int kRows = 5000;
    QList<QByteArray> names;
    QStringList rows;
    for (int i = 0; i < kRows; ++i) {
        names.append("a" + QByteArray::number(i));
        rows.append(QStringLiteral("a%1>%1").arg(i));
    }
    QVERIFY(makeFiles(names));
    const QList<QByteArray> original = folderState(files());
    FaultyFileSystem fs;
    fs.concurrent = true;
    int writes = 0;
    if (journalFails)
        fs.failWhen(Op::WriteFile, [&](const QByteArray &, const QByteArray &) { return ++writes > 3 ? ENOSPC : 0; });
    struct StopAt : RenameObserver
    {
        bool beforeRow(qsizetype row) override { return row < 1500; }
    } stopAt;
    ScriptedHost host;
    const RenameOutcome outcome =
        StartJournaledRenaming(planRows(rows), host, fs, kLocation, state(), journalFails ? nullptr : &stopAt);
    QVERIFY(outcome.stopped);
    QVERIFY(outcome.renamed > 0 && outcome.renamed < kRows);
    if (!journalFails)
        QCOMPARE(outcome.renamed, 1500);

    const UndoPlan undo = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(undo.interrupted, journalFails);
    QCOMPARE(CarryOutUndo(undo, host, SystemFileSystem(), state()).restored, int(outcome.renamed));
    QCOMPARE(folderState(files()), original);
}

void TestUndo::realStateFolderRefuses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only-mount") << "ro";
    QTest::newRow("full-disk") << "full";
    QTest::newRow("read-only-mode") << "mode";
}

// The same refusal from a real file system, where this machine allows one to be made.
void TestUndo::realStateFolderRefuses()
{
    QFETCH(QString, how);
    QVERIFY(makeFiles({"a1"}));
    QVERIFY(m_dir->makeFolder("state"));
    const QByteArray mnt = state();
    std::optional<QScopeGuard<std::function<void()>>> unmount;
    if (how == "mode") {
        if (::geteuid() == 0)
            QSKIP("root writes to a folder whatever its mode says");
        QVERIFY(::chmod(mnt.constData(), 0555) == 0);
    } else {
        if (::mount("quillory-test", mnt.constData(), "tmpfs", 0, "size=16k") != 0)
            QSKIP("no permission to mount a file system here");
        unmount.emplace(std::function<void()>([mnt] { ::umount2(mnt.constData(), MNT_DETACH); }));
        if (how == "ro") {
            QCOMPARE(::mount(nullptr, mnt.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        } else {
            // Block by block, until not one is left.
            QFile fill(QString::fromUtf8(mnt + "/fill"));
            QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(1024, 'x');
            while (fill.write(block) > 0) {}
        }
    }
    ScriptedHost host;
    const RenameOutcome outcome = StartJournaledRenaming(planRows({"a1>1"}), host, SystemFileSystem(), kLocation, mnt);
    QVERIFY(outcome.stopped);
    QCOMPARE(folderState(files()), QList<QByteArray>{"a1=a1"});
    QCOMPARE(host.calls("message").size(), 1);
    QVERIFY2(host.calls("message").first().startsWith("Nothing was renamed"), qPrintable(host.journal.join('\n')));
}

void TestUndo::damagedJournalIsReadUpToTheDamage()
{
    QVERIFY(makeFiles({"a1", "a2", "caf\xE9 x.txt"}));
    ScriptedHost host;
    StartJournaledRenaming(planRows({"a1>1", "a2>2", "caf? x.txt>caf?.txt"}), host, SystemFileSystem(), kLocation,
                           state());
    const QByteArray path = LatestJournal(SystemFileSystem(), state());
    const QByteArray whole = test::ReadRawFile(path);
    const Journal full = ReadJournal(SystemFileSystem(), path);
    QVERIFY(full.finished);
    QCOMPARE(full.rows.size(), size_t(3));

    // Cut short anywhere (a crash in the middle of a write), the journal gives whole blocks or says
    // it is damaged; it never gives a row that is not in the whole journal.
    auto rewrite = [&](const QByteArray &bytes) {
        QFile f(QString::fromUtf8(path));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };
    bool readable = false;
    size_t rows = 0;
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        QVERIFY(rewrite(whole.left(cut)));
        const QString at = QStringLiteral("a cut at %1 of %2 bytes").arg(cut).arg(whole.size());
        try {
            const Journal part = ReadJournal(SystemFileSystem(), path);
            readable = true;
            QVERIFY2(!part.finished, qPrintable(at));
            QVERIFY2(part.rows.size() >= rows && part.rows.size() <= full.rows.size(), qPrintable(at));
            rows = part.rows.size();
            for (size_t r = 0; r < part.rows.size(); ++r)
                for (size_t m = 0; m < part.rows[r].size(); ++m)
                    QVERIFY2(part.rows[r][m].from == full.rows[r][m].from, qPrintable(at));
        } catch (const Failure &) {
            QVERIFY2(!readable, qPrintable(at)); // only a journal cut inside its first block
        }
    }
    QVERIFY(readable);
    // A flipped byte in the first block: that block and all after it are left out.
    QByteArray flipped = whole;
    flipped[40] = char(flipped[40] ^ 0x20);
    QVERIFY(rewrite(flipped));
    QVERIFY_THROWS_EXCEPTION(Failure, (void)ReadJournal(SystemFileSystem(), path));
    const UndoPlan plan = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(plan.status, UndoPlan::JournalDamaged);
    QCOMPARE(DescribeUndoPlan(plan),
             QStringLiteral("The last renaming cannot be undone: its journal renaming-0000000001.journal cannot be "
                            "read (The renaming journal is damaged)."));
    QVERIFY(rewrite("not a journal"));
    QCOMPARE(PlanUndo(SystemFileSystem(), state()).problem, QStringLiteral("The file is no renaming journal"));
}

void TestUndo::killedBeforeItsJournalWasWritten_data()
{
    QTest::addColumn<bool>("undo");  // the killed one is an undo of the renaming before it
    QTest::addColumn<int>("length"); // bytes of its journal left on the disk; -1: all but the first block's last
    QTest::newRow("empty") << false << 0;
    QTest::newRow("part-of-the-first-line") << false << 9;
    QTest::newRow("first-line-only") << false << 28;
    QTest::newRow("block-frame-cut") << false << 32;
    QTest::newRow("first-block-cut") << false << -1;
    QTest::newRow("undo-empty") << true << 0;
    QTest::newRow("undo-first-block-cut") << true << -1;
}

// A renaming or an undo killed between making its journal and writing its first block renamed no
// file: the undo goes to the renaming before it, which it would otherwise have hidden for good.
void TestUndo::killedBeforeItsJournalWasWritten()
{
    QFETCH(bool, undo);
    QFETCH(int, length);
    QVERIFY(makeFiles({"a1", "a2", "b1"}));
    const QList<QByteArray> original = folderState(files());
    ScriptedHost host;
    StartJournaledRenaming(planRows({"a1>1", "a2>2"}), host, SystemFileSystem(), kLocation, state());
    const QList<QByteArray> renamed = folderState(files());

    // The killed one, run in full for its journal, whose renames are then put back by hand: as if
    // it had been killed before its first block was on the disk, before it touched a file.
    if (undo) {
        QCOMPARE(CarryOutUndo(PlanUndo(SystemFileSystem(), state()), host, SystemFileSystem(), state()).restored, 2);
        QCOMPARE(::rename((files() + "/a1").constData(), (files() + "/1").constData()), 0);
        QCOMPARE(::rename((files() + "/a2").constData(), (files() + "/2").constData()), 0);
    } else {
        StartJournaledRenaming(planRows({"b1>b"}), host, SystemFileSystem(), kLocation, state());
        QCOMPARE(::rename((files() + "/b").constData(), (files() + "/b1").constData()), 0);
    }
    QCOMPARE(folderState(files()), renamed);
    const QByteArray killed = LatestJournal(SystemFileSystem(), state());
    const QByteArray whole = test::ReadRawFile(killed);
    QVERIFY(whole.size() > 40);
    // The first line, then the first block: its size and sum (8 bytes) and what they cover.
    const qsizetype firstBlockEnd = 28 + 8 + qFromLittleEndian<quint32>(whole.constData() + 28);
    QVERIFY(firstBlockEnd <= whole.size());
    const QByteArray cut = whole.left(length < 0 ? firstBlockEnd - 1 : length);
    QCOMPARE(::unlink(killed.constData()), 0);
    QVERIFY(test::WriteRawFile(killed, cut));

    QVERIFY_THROWS_EXCEPTION(UnstartedJournal, (void)ReadJournal(SystemFileSystem(), killed));
    const UndoPlan plan = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(plan.status, UndoPlan::Ready);
    QCOMPARE(plan.rows.size(), size_t(2));
    QCOMPARE(CarryOutUndo(plan, host, SystemFileSystem(), state()).restored, 2);
    QCOMPARE(folderState(files()), original);

    // With nothing before it, there is nothing to undo.
    for (const QByteArray &journal : JournalsNewestFirst(SystemFileSystem(), state()))
        QCOMPARE(::unlink(journal.constData()), 0);
    QVERIFY(test::WriteRawFile(killed, cut));
    QCOMPARE(PlanUndo(SystemFileSystem(), state()).status, UndoPlan::NothingLeft);
}

void TestUndo::keepsAHandfulOfJournals()
{
    QVERIFY(makeFiles({"a"}));
    ScriptedHost host;
    for (int i = 0; i < 4; ++i) {
        StartJournaledRenaming(planRows({"a>b"}), host, SystemFileSystem(), kLocation, state());
        StartJournaledRenaming(planRows({"b>a"}), host, SystemFileSystem(), kLocation, state());
    }
    // A renaming with no rows leaves no journal: the last one to undo stays the last.
    StartJournaledRenaming({}, host, SystemFileSystem(), kLocation, state());
    QCOMPARE(
        test::RawNames(state()),
        (QList<QByteArray>{"renaming-0000000004.journal", "renaming-0000000005.journal", "renaming-0000000006.journal",
                           "renaming-0000000007.journal", "renaming-0000000008.journal"}));
    QCOMPARE(PlanUndo(SystemFileSystem(), state()).rows,
             (std::vector<std::pair<QByteArray, QByteArray>>{{files() + "/a", files() + "/b"}}));
}

void TestUndo::renamingWithoutJournalCannotBeUndone()
{
    QCOMPARE(PlanUndo(SystemFileSystem(), state()).status, UndoPlan::NoRenaming);
    QVERIFY(makeFiles({"a1"}));
    ScriptedHost host;
    StartJournaledRenaming(planRows({"a1>1"}), host, SystemFileSystem(), kLocation, state());
    QCOMPARE(MarkUnjournaledRenaming(SystemFileSystem(), state()), 0);
    const UndoPlan plan = PlanUndo(SystemFileSystem(), state());
    QCOMPARE(plan.status, UndoPlan::CannotUndo);
    QCOMPARE(CarryOutUndo(plan, host, SystemFileSystem(), state()).restored, 0);
    QCOMPARE(folderState(files()), QList<QByteArray>{"1=a1"});
}

void TestUndo::journalFolder_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("folder");
    QTest::newRow("state-home") << QByteArray("/s/") << QByteArray("/h") << QByteArray("/s/quillory");
    QTest::newRow("unset") << QByteArray() << QByteArray("/h") << QByteArray("/h/.local/state/quillory");
    QTest::newRow("relative-is-ignored") << QByteArray("s") << QByteArray("/h/") << QByteArray("/h/.local/state/quillory");
    QTest::newRow("not-utf-8") << QByteArray("/s\xFF") << QByteArray("/h") << QByteArray("/s\xFF/quillory");
    QTest::newRow("no-home") << QByteArray() << QByteArray() << QByteArray();
    // clang-format on
}

void TestUndo::journalFolder()
{
    QFETCH(QByteArray, state);
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, folder);
    const QByteArray savedState = qgetenv("XDG_STATE_HOME"), savedHome = qgetenv("HOME");
    auto restore = qScopeGuard([&] {
        qputenv("XDG_STATE_HOME", savedState);
        qputenv("HOME", savedHome);
    });
    state.isNull() ? qunsetenv("XDG_STATE_HOME") : qputenv("XDG_STATE_HOME", state);
    home.isNull() ? qunsetenv("HOME") : qputenv("HOME", home);
    QCOMPARE(JournalFolder(), folder);
}

QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
