// SPDX-License-Identifier: GPL-3.0-or-later
// A folder that the disk itself cannot list (a corrupted ext4 folder: "Bad message"): the walk and
// quillory-cli report it and go on with the rest of the tree. Before, its files were lost without a
// word and the tool exited 0.
#include "brokenext4.h"
#include "errorreport.h"
#include "filelistmodel.h"
#include "filesystem.h"
#include "folderscan.h"
#include "scriptedhost.h"
#include "testdir.h"

#include <QProcess>
#include <QTest>

using namespace quillory;

class TestBrokenFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void walkTellsAndGoesOn();
    void toolReportsAndFails_data();
    void toolReportsAndFails();

private:
    test::TestDir m_dir;
    test::BrokenExt4 m_disk;
};

void TestBrokenFolder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString whyNot =
        m_disk.setUp(m_dir.path(), {"top.txt", "good/g1.txt", "good/g2.txt", "bad/b1.txt", "bad/b2.txt", "bad/b3.txt"});
    if (!whyNot.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no corrupted folder on this machine: ") + whyNot));
}

void TestBrokenFolder::cleanupTestCase()
{
    m_disk.tearDown();
}

void TestBrokenFolder::walkTellsAndGoesOn()
{
    const QString root = m_disk.mountPoint();
    FileListModel list;
    test::ScriptedHost host;
    QStringList told;
    AppendFolderTree(
        root, QStringLiteral("*.*"), list, host, SystemFileSystem(),
        [&](const QString &folder, int error) { told.append(folder + QLatin1Char(' ') + DescribeError(error)); });
    QCOMPARE(told, QStringList{root + QStringLiteral("/bad/ Bad message")});
    QCOMPARE(list.entries(), (QStringList{root + "/top.txt", root + "/good/g1.txt", root + "/good/g2.txt"}));
    QVERIFY(host.errors.isEmpty());
}

void TestBrokenFolder::toolReportsAndFails_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("location"); // the window's command that walks the same way, at its walk's step
    QTest::newRow("walked-folder") << QStringList{"--remove", "g"} << "Form1.ListView1_OLEDragDrop at line 102";
    QTest::newRow("walked-for-extension") << QStringList{"--remove", "g", "--ext", "txt"}
        << "Form1.PushButton4_Click at line 114";
    // clang-format on
}

void TestBrokenFolder::toolReportsAndFails()
{
    QFETCH(QStringList, args);
    QFETCH(QString, location);
    const QString root = m_disk.mountPoint();
    QProcess p;
    p.start(QStringLiteral(QUILLORY_INSTALLED_CLI), args << root);
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(out,
             root + "/good/g1.txt file will be renamed to " + root + "/good/1.txt\n" + root
                 + "/good/g2.txt file will be renamed to " + root + "/good/2.txt\n");
    QVERIFY2(err.startsWith("Bad message: the files of " + root + "/bad could not be read\nin QuilloryProj2021/08/31."
                            + location + "\n"),
             qPrintable(err));
    QCOMPARE(p.exitCode(), 1);
}

QTEST_GUILESS_MAIN(TestBrokenFolder)
#include "tst_brokenfolder.moc"
