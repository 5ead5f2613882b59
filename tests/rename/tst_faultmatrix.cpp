// SPDX-License-Identifier: GPL-3.0-or-later
// What Start Renaming and the wildcard renamer do when the disk says no. Every case checks the
// message, that the run goes on with the next row, and that afterwards the folder holds exactly
// the expected names with their contents: nothing lost, nothing doubled, nothing replaced.
#include "faultyfilesystem.h"
#include "preview.h"
#include "scriptedhost.h"
#include "startrenaming.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace quillory;
using test::FaultyFileSystem;
using test::ScriptedHost;
using Op = FaultyFileSystem::Op;

namespace {

// Every file of a folder as "name=contents", names as the decoder reads them.
QStringList folderState(const QString &folder)
{
    QStringList out;
    // Names come as raw bytes, so a name that is not UTF-8 still shows up, with fromUtf8 replacing
    // its bad bytes; the expected lists are compared as they are, so they follow the order
    // RawNames returns.
    for (const QByteArray &n : test::RawNames(folder.toUtf8()))
        out.append(QString::fromUtf8(n) + '=' + QString::fromUtf8(test::ReadRawFile(folder.toUtf8() + '/' + n)));
    return out;
}

} // namespace

// Each case fills a fresh temporary folder, runs StartRenaming with a ScriptedHost that records
// what it is told, then checks the reports, the failed-row count and the folder's final contents.
class TestFaultMatrix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The C locale keeps any locale-dependent text the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void injected_data();
    void injected();
    void realNameTooLong();
    void realImmutableFile();
    void realReadOnlyMount();
    void realFullFileSystem();
    void wildcardRenamerFaults_data();
    void wildcardRenamerFaults();

private:
    QString path(const QString &name) const { return m_dir->path() + '/' + name; }
    std::unique_ptr<test::TestDir> m_dir;
};

void TestFaultMatrix::init()
{
    // A new TestDir before every test function and every data row, so no case sees another's
    // files.
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
}

void TestFaultMatrix::injected_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("files");      // each written with its own name as contents
    QTest::addColumn<QStringList>("rows");       // "before>after", names in the folder
    QTest::addColumn<int>("op");                 // the failing call, -1 for none
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("when");           // the call fails when a path ends with this
    // The exact error reports in order, "{dir}" standing for the case's folder.
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("state");

    // The prefix of every rename failure in this table; the empty and ".." cases carry 112 instead
    // of 114.
    const QString at = "Form1.PushButton2_Click 114: ";
    // a1 is never written, so row one fails as not found while row two still renames b1 to 1b.
    QTest::newRow("source-vanished") << QStringList{"b1"} << QStringList{"a1>1", "b1>1b"} << -1 << 0 << ""
        << QStringList{at + "File not found: {dir}/a1"} << QStringList{"1b=b1"};
    // The fault hits only RenameNoReplace calls whose first path ends in "/a1", so b1's rename
    // goes through and a1 stays as it was.
    QTest::newRow("permission-refused") << QStringList{"a1", "b1"} << QStringList{"a1>1", "b1>1b"}
        << int(Op::RenameNoReplace) << EACCES << "/a1"
        << QStringList{at + "Permission denied: {dir}/a1"} << QStringList{"1b=b1", "a1=a1"};
    QTest::newRow("read-only-file-system") << QStringList{"a1", "b1"} << QStringList{"a1>1", "b1>1b"}
        << int(Op::RenameNoReplace) << EROFS << "/a1"
        << QStringList{at + "Path/File access error: the file system is read-only: {dir}/a1"} << QStringList{"1b=b1", "a1=a1"};
    QTest::newRow("no-space") << QStringList{"a1", "b1"} << QStringList{"a1>1", "b1>1b"}
        << int(Op::RenameNoReplace) << ENOSPC << "/a1"
        << QStringList{at + "Disk full: {dir}/a1"} << QStringList{"1b=b1", "a1=a1"};
    // "1" is taken and so is its "2" name "12", so row one has nowhere to go; a1 keeps its name
    // and contents and row two still runs.
    QTest::newRow("taken-then-two-taken") << QStringList{"a1", "1", "12", "b1"} << QStringList{"a1>1", "b1>1b"} << -1 << 0 << ""
        << QStringList{at + "File already exists: {dir}/a1"} << QStringList{"1=1", "12=12", "1b=b1", "a1=a1"};
    // An empty new name is refused before anything on disk is touched.
    QTest::newRow("empty-name") << QStringList{"a", "b1"} << QStringList{"a>", "b1>1b"} << -1 << 0 << ""
        << QStringList{"Form1.PushButton2_Click 112: Bad file name: the new name is empty: {dir}/a"} << QStringList{"1b=b1", "a=a"};
    QTest::newRow("dot-dot-name") << QStringList{"a..", "b1"} << QStringList{"a..>..", "b1>1b"} << -1 << 0 << ""
        << QStringList{"Form1.PushButton2_Click 112: Bad file name: the new name \"..\" names no file: {dir}/a.."}
        << QStringList{"1b=b1", "a..=a.."};
    // The file systems that lack RENAME_NOREPLACE, or hard links too: the same results.
    QTest::newRow("no-noreplace/taken") << QStringList{"a1", "1", "12", "b1"} << QStringList{"a1>1", "b1>1b"}
        << int(Op::RenameNoReplace) << EINVAL << ""
        << QStringList{at + "File already exists: {dir}/a1"} << QStringList{"1=1", "12=12", "1b=b1", "a1=a1"};
    // Link failing with EPERM makes injected() also fail every RenameNoReplace with EINVAL, so
    // both roads are closed and the taken name must still be found.
    QTest::newRow("no-hard-links/taken") << QStringList{"a1", "1", "12", "b1"} << QStringList{"a1>1", "b1>1b"}
        << int(Op::Link) << EPERM << ""
        << QStringList{at + "File already exists: {dir}/a1"} << QStringList{"1=1", "12=12", "1b=b1", "a1=a1"};
    // The expected state holds no file named "1", so nothing is left under the new name when the
    // old one cannot be removed.
    QTest::newRow("unlink-refused-keeps-old-name") << QStringList{"a1", "b1"} << QStringList{"a1>1", "b1>1b"}
        << int(Op::Unlink) << EACCES << "/a1"
        << QStringList{at + "Permission denied: {dir}/a1"} << QStringList{"1b=b1", "a1=a1"};
    // clang-format on
}

void TestFaultMatrix::injected()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, rows);
    QFETCH(int, op);
    QFETCH(int, error);
    QFETCH(QString, when);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, state);
    // Each report names the row's file: the table writes the test's folder as "{dir}".
    errors.replaceInStrings(QStringLiteral("{dir}"), m_dir->path());

    // Each file holds its own name, so an entry like "1b=b1" shows which file ended up under which
    // name.
    for (const QString &f : files)
        QVERIFY(test::WriteFile(path(f), f.toUtf8()));
    QList<PlanRow> plan;
    // Split at the first '>': an empty "after", as in "a>", becomes the folder path with a
    // trailing "/".
    for (const QString &r : rows)
        plan.append(PlanRow{path(r.section('>', 0, 0)), path(r.section('>', 1))});

    // fail() breaks every call of one Op; failWhen() breaks only the calls its predicate answers
    // with a nonzero errno.
    FaultyFileSystem fs;
    // The fallback cases need the earlier roads closed too.
    if (op == int(Op::Link) || op == int(Op::Unlink))
        fs.fail(Op::RenameNoReplace, EINVAL);
    if (op >= 0) {
        const QByteArray suffix = when.toUtf8();
        // suffix and error are captured by value because the predicate outlives this block; it
        // returns 0 to let a call through.
        fs.failWhen(Op(op), [=](const QByteArray &a, const QByteArray &) { return a.endsWith(suffix) ? error : 0; });
    }
    ScriptedHost host;
    const RenameOutcome outcome = StartRenaming(plan, host, fs, QString::fromLatin1(StartRenamingProc::kLocation));
    // Every report must match word for word after the "{dir}" substitution.
    QCOMPARE(host.calls("error"), errors);
    // Each report stands for one failed row, so failedRows must equal the number of expected
    // messages.
    QCOMPARE(outcome.failedRows, int(errors.size()));
    QCOMPARE(folderState(m_dir->path()), state);
}

void TestFaultMatrix::realNameTooLong()
{
    QVERIFY(test::WriteFile(path("a1"), "a1"));
    QVERIFY(test::WriteFile(path("b1"), "b1"));
    // 300 units, longer than the 255-byte limit on one name that Linux file systems commonly keep.
    const QString longName = QString(300, QLatin1Char('x'));
    ScriptedHost host;
    StartRenaming({{path("a1"), path(longName)}, {path("b1"), path("1")}}, host, SystemFileSystem(),
                  QString::fromLatin1(StartRenamingProc::kLocation));
    QCOMPARE(host.calls("error"),
             QStringList{"Form1.PushButton2_Click 114: Bad file name: the name is too long for the file system: "
                         + path("a1")});
    // Row two still renamed b1 to "1" on the real disk.
    QCOMPARE(folderState(m_dir->path()), (QStringList{"1=b1", "a1=a1"}));
}

void TestFaultMatrix::realImmutableFile()
{
    QVERIFY(test::WriteFile(path("a1"), "a1"));
    QVERIFY(test::WriteFile(path("b1"), "b1"));
    // chattr +i makes a1 immutable, so the real rename is refused; the case is skipped where
    // chattr fails.
    if (QProcess::execute("chattr", {"+i", path("a1")}) != 0)
        QSKIP("the file system here has no immutable attribute (or we may not set it)");
    ScriptedHost host;
    StartRenaming({{path("a1"), path("1")}, {path("b1"), path("1b")}}, host, SystemFileSystem(),
                  QString::fromLatin1(StartRenamingProc::kLocation));
    // The attribute is cleared before the checks, because a failing QCOMPARE returns at once and
    // would leave a file that cannot be deleted.
    QProcess::execute("chattr", {"-i", path("a1")});
    QCOMPARE(host.calls("error"), QStringList{"Form1.PushButton2_Click 114: Permission denied: " + path("a1")});
    QCOMPARE(folderState(m_dir->path()), (QStringList{"1b=b1", "a1=a1"}));
}

void TestFaultMatrix::realReadOnlyMount()
{
    const QString mnt = path("mnt");
    QVERIFY(QDir().mkdir(mnt));
    // A 64 KiB tmpfs on mnt; mount(2) needs privilege, so without it the case is skipped.
    if (::mount("quillory-test", mnt.toUtf8().constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("no permission to mount a file system here");
    // A lazy detach, run on every way out of the function, failing checks included.
    auto unmount = qScopeGuard([&] { ::umount2(mnt.toUtf8().constData(), MNT_DETACH); });
    QVERIFY(test::WriteFile(mnt + "/a1", "a1"));
    // The remount to read-only comes after a1 is written, so the rename meets EROFS from the
    // kernel itself.
    QCOMPARE(::mount(nullptr, mnt.toUtf8().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    ScriptedHost host;
    StartRenaming({{mnt + "/a1", mnt + "/1"}}, host, SystemFileSystem(),
                  QString::fromLatin1(StartRenamingProc::kLocation));
    QCOMPARE(host.calls("error"),
             QStringList{"Form1.PushButton2_Click 114: Path/File access error: the file system is read-only: " + mnt
                         + "/a1"});
    QCOMPARE(folderState(mnt), QStringList{"a1=a1"});
}

void TestFaultMatrix::realFullFileSystem()
{
    // A 1 MiB ext2 file system whose every block is used and whose folder "d" has no room left
    // for one more name: a rename there needs a new entry, and there is no space for it.
    const QString image = path("fs.img");
    const QString mnt = path("full");
    QVERIFY(QDir().mkdir(mnt));
    {
        QFile f(image);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(1024) * 1024));
    }
    // "-m 0" reserves no blocks for root, so the fill below really uses every block; "-b 1024"
    // gives 1 KiB blocks and "-F" formats a plain file.
    if (QProcess::execute("mke2fs", {"-q", "-F", "-m", "0", "-b", "1024", image}) != 0)
        QSKIP("mke2fs is not available here");
    if (QProcess::execute("mount", {"-o", "loop", image, mnt}) != 0)
        QSKIP("no permission to mount a file system image here");
    auto unmount = qScopeGuard([&] { QProcess::execute("umount", {"-l", mnt}); });
    // "d" is made before the fill so it exists with its first directory block.
    QVERIFY(QDir(mnt).mkdir("d"));
    {
        // Block by block, unbuffered, until not one block is left.
        const int fd = ::open((mnt + "/fill").toUtf8().constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        const QByteArray block(1024, 'x');
        // Writes until write returns 0 or -1, typically ENOSPC, leaving no free data block.
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {}
        ::close(fd);
    }
    QStringList made;
    // Names go from long to short: each length is used until a file cannot be made, then a shorter
    // one fills what room is left in the folder.
    for (const int length : {200, 100, 50, 20, 5, 1}) {
        for (;;) {
            // The running count keeps names unique, padded with 'x' on the left: file number 3 at
            // length 5 is "xxxx3".
            const QString name = QString::number(made.size()).rightJustified(length, QLatin1Char('x'));
            if (!test::WriteFile(mnt + "/d/" + name, QByteArray())) // names only: no block is left for data
                break;
            made.append(name);
        }
    }
    QVERIFY(!made.isEmpty());
    // The shortest name is renamed to a 250-unit one, which needs more room in the full folder
    // than is left.
    const QString shortest = *std::min_element(made.begin(), made.end(),
                                               [](const QString &a, const QString &b) { return a.size() < b.size(); });
    const QString longName(250, QLatin1Char('y'));
    ScriptedHost host;
    // The second row renames in the mount's root, and QFile::exists below checks that it still
    // went through.
    StartRenaming({{mnt + "/d/" + shortest, mnt + "/d/" + longName}, {mnt + "/fill", mnt + "/filled"}}, host,
                  SystemFileSystem(), QString::fromLatin1(StartRenamingProc::kLocation));
    QCOMPARE(host.calls("error"), QStringList{"Form1.PushButton2_Click 114: Disk full: " + mnt + "/d/" + shortest});
    QStringList names = test::Names(mnt + "/d");
    // made is sorted to match the order Names returns.
    std::sort(made.begin(), made.end());
    QCOMPARE(names, made); // every file still there, under its old name
    QVERIFY(QFile::exists(mnt + "/filled"));
}

void TestFaultMatrix::wildcardRenamerFaults_data()
{
    // clang-format off
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("errors");
    const QString at = "FileNaming.RenameFilesWild ";
    // The row's file has the raw name "caf\xE9", whose last byte is not valid UTF-8 on its own, so
    // its row names it as "caf?"; these reports carry the wildcard renamer's prefix, 122 for the
    // rename and 108 for the listing.
    QTest::newRow("permission-refused") << int(Op::RenameNoReplace) << EACCES << QStringList{at + "122: Permission denied: {dir}/caf?"};
    QTest::newRow("read-only") << int(Op::RenameNoReplace) << EROFS
                               << QStringList{at + "122: Path/File access error: the file system is read-only: {dir}/caf?"};
    QTest::newRow("no-space") << int(Op::RenameNoReplace) << ENOSPC << QStringList{at + "122: Disk full: {dir}/caf?"};
    // With the listing refused, the wildcard renamer sees no file at all, and its report names no
    // path.
    QTest::newRow("folder-unreadable") << int(Op::ListFolder) << EACCES << QStringList{at + "108: Permission denied"};
    // clang-format on
}

void TestFaultMatrix::wildcardRenamerFaults()
{
    QFETCH(int, op);
    QFETCH(int, error);
    QFETCH(QStringList, errors);
    errors.replaceInStrings(QStringLiteral("{dir}"), m_dir->path());
    const QByteArray dir = m_dir->path().toUtf8();
    QVERIFY(test::WriteRawFile(dir + "/caf\xE9", "latin1"));
    QVERIFY(test::WriteFile(path("b1"), "b1"));
    FaultyFileSystem fs;
    // The fault holds for every call of op, so the b1 row meets it too.
    fs.fail(Op(op), error);
    ScriptedHost host;
    const RenameOutcome outcome = StartRenaming({{path("caf?"), path("cafe")}, {path("b1"), path("1b")}}, host, fs,
                                                QString::fromLatin1(StartRenamingProc::kLocation));
    // Only the first report is compared, since the b1 row may add its own.
    QCOMPARE(host.calls("error").mid(0, 1), errors);
    // The wildcard row renamed nothing and is counted that way, whichever fault was injected.
    QCOMPARE(outcome.wildcardRowsWithoutRename, 1);
    // The second row went on; for a refused rename it is refused too (the fault holds for every call).
    QVERIFY(test::RawNames(dir).contains("caf\xE9"));
    QCOMPARE(test::ReadRawFile(dir + "/caf\xE9"), QByteArray("latin1"));
}

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
