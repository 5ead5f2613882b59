// SPDX-License-Identifier: GPL-3.0-or-later
// Trees built to trouble a folder walk: it ends, lists what it can reach and nothing twice.
#include "filelistmodel.h"
#include "folderscan.h"
#include "preview.h"
#include "scriptedhost.h"
#include "startrenaming.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillory;

class TestHostileTrees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tenThousandDeep();
    void hundredThousandInOneFolder();
    void linkCyclesEverywhere();
    void namesWithNewlines();

private:
    QStringList walk(const QString &folder)
    {
        FileListModel list;
        AppendFolderTree(folder, QStringLiteral("*.*"), list, m_host, SystemFileSystem());
        return list.entries();
    }

    std::unique_ptr<test::TestDir> m_dir;
    test::ScriptedHost m_host;
};

void TestHostileTrees::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
    m_host = test::ScriptedHost();
}

void TestHostileTrees::cleanup()
{
    // QDir cannot remove paths longer than the system allows; rm walks by descriptors.
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), m_dir->path()});
}

void TestHostileTrees::tenThousandDeep()
{
    int fd = ::open(m_dir->path().toUtf8().constData(), O_DIRECTORY | O_RDONLY);
    QVERIFY(fd >= 0);
    for (int depth = 1; depth <= 10000; ++depth) {
        QCOMPARE(::mkdirat(fd, "d", 0755), 0);
        if (depth == 3 || depth == 5000) {
            const int file = ::openat(fd, "f.txt", O_WRONLY | O_CREAT, 0644);
            QVERIFY(file >= 0);
            ::close(file);
        }
        const int next = ::openat(fd, "d", O_DIRECTORY | O_RDONLY);
        ::close(fd);
        fd = next;
        QVERIFY(fd >= 0);
    }
    ::close(fd);

    const QStringList entries = walk(m_dir->path());
    // The shallow file is found; the one beyond the longest path the system takes is not reachable
    // by its path, and the walk ends at that depth instead of running on.
    QCOMPARE(entries, QStringList{m_dir->path() + "/d/d/f.txt"});
    QVERIFY(m_host.errors.isEmpty());
}

void TestHostileTrees::hundredThousandInOneFolder()
{
    const QByteArray dir = m_dir->path().toUtf8();
    const int count = 100000;
    for (int i = 0; i < count; ++i)
        QVERIFY(test::WriteRawFile(dir + "/n" + QByteArray::number(i).rightJustified(6, '0'), ""));
    const QStringList entries = walk(m_dir->path());
    QCOMPARE(entries.size(), count);
    QCOMPARE(entries.first(), m_dir->path() + "/n000000");
    QCOMPARE(entries.last(), m_dir->path() + "/n099999");
    QVERIFY(std::is_sorted(entries.begin(), entries.end()));
}

void TestHostileTrees::linkCyclesEverywhere()
{
    // Every folder links back to the root and to its sibling: each folder is still walked once.
    const QString root = m_dir->path();
    for (const char *sub : {"a", "b", "a/c"})
        QVERIFY(QDir(root).mkpath(sub));
    for (const char *file : {"a/1.txt", "b/2.txt", "a/c/3.txt"})
        QVERIFY(test::WriteFile(root + '/' + file, "x"));
    QCOMPARE(::symlink(root.toUtf8().constData(), (root + "/a/up").toUtf8().constData()), 0);
    QCOMPARE(::symlink("../b", (root + "/a/c/side").toUtf8().constData()), 0);
    QCOMPARE(::symlink("../a", (root + "/b/back").toUtf8().constData()), 0);
    QCOMPARE(::symlink(".", (root + "/self").toUtf8().constData()), 0);
    QCOMPARE(walk(root), (QStringList{root + "/a/1.txt", root + "/b/2.txt", root + "/a/c/3.txt"}));
}

void TestHostileTrees::namesWithNewlines()
{
    const QString root = m_dir->path();
    QVERIFY(QDir(root).mkdir("line\nbreak"));
    QVERIFY(test::WriteFile(root + "/line\nbreak/hidden.txt", "x"));
    QVERIFY(test::WriteFile(root + "/a\nb.txt", "x"));
    // A file may carry a newline; a folder whose name holds a control character is not entered.
    const QStringList entries = walk(root);
    QCOMPARE(entries, QStringList{root + "/a\nb.txt"});

    // The whole road works on such a name.
    RemovalRule rule;
    rule.piece = QStringLiteral("\n");
    const RenamePlan plan = BuildRenamePlan(entries, rule, m_host);
    QCOMPARE(plan.rows.size(), 1);
    QCOMPARE(plan.rows.first().after, root + "/ab.txt");
    StartRenaming(plan.rows, m_host, SystemFileSystem(), QString::fromLatin1(StartRenamingProc::kLocation));
    QCOMPARE(test::Names(root), (QStringList{"ab.txt", "line\nbreak"}));
    QVERIFY(m_host.errors.isEmpty());
}

QTEST_GUILESS_MAIN(TestHostileTrees)
#include "tst_hostiletrees.moc"
