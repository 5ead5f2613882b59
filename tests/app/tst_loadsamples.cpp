// SPDX-License-Identifier: GPL-3.0-or-later
#include "buildconfig.h"
#include "filelistmodel.h"
#include "samples.h"
#include "scriptedhost.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QTest>

using namespace quillory;
using test::ScriptedHost;

// Tests how LoadSampleFiles adds the files that TakeSampleSnapshot recorded in the host, how it
// asks about opening the sample folder, and the help text.
class TestLoadSamples : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with a Samples folder holding A.txt and b.doc. A snapshot of that folder is
    // taken through a fresh host, and the journal is then emptied, so only what the test itself
    // causes is recorded.
    void init();
    void addsRecordedFilesThatExistOnce();
    void renamedSamplesAreNotAdded();
    void yesOpensTheFolder();
    void noRecordAddsNothingButAsks();
    void helpText();

private:
    // Only builds a path and checks nothing on disk, so a test can name a file such as "a.txt"
    // that differs from a real one only in case.
    QString sample(const QString &name) const { return m_dir->path() + "/Samples/" + name; }

    std::unique_ptr<test::TestDir> m_dir;
    ScriptedHost m_host;
    // The journal entry for the question about opening the sample folder. LoadSampleFiles is
    // expected to record it once per call, even when it adds nothing.
    const QString m_question = QStringLiteral(
        "question: Would you like this software to open the folder where these "
        "sample files are stored (so that you can view them before working with them)?");
};

void TestLoadSamples::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(QDir(m_dir->path()).mkdir("Samples"));
    for (const char *n : {"A.txt", "b.doc"})
        QVERIFY(test::WriteFile(sample(n), "x"));
    m_host = ScriptedHost();
    // The record goes into m_host while both samples exist. A host that never took the snapshot
    // has no record, as noRecordAddsNothingButAsks shows.
    TakeSampleSnapshot(m_host, m_dir->path() + "/Samples", SystemFileSystem());
    m_host.journal.clear();
}

void TestLoadSamples::addsRecordedFilesThatExistOnce()
{
    FileListModel list;
    list.append(sample("a.txt")); // differs only in case: not the same entry
    LoadSampleFiles(list, m_host, m_dir->path() + "/Samples", SystemFileSystem());
    // The entry that was already there stays first, and the recorded files are appended after it.
    // "a.txt" and "A.txt" are therefore kept as two entries.
    QCOMPARE(list.entries(), (QStringList{sample("a.txt"), sample("A.txt"), sample("b.doc")}));
    LoadSampleFiles(list, m_host, m_dir->path() + "/Samples", SystemFileSystem());
    QCOMPARE(list.count(), 3);                                       // no duplicates the second time
    QCOMPARE(m_host.journal, (QStringList{m_question, m_question})); // but the question again
}

void TestLoadSamples::renamedSamplesAreNotAdded()
{
    // A.txt gets a new name after the snapshot. It is no longer at a recorded name, and
    // "renamed.txt" was never recorded, so only b.doc is added.
    QVERIFY(QFile::rename(sample("A.txt"), sample("renamed.txt")));
    FileListModel list;
    LoadSampleFiles(list, m_host, m_dir->path() + "/Samples", SystemFileSystem());
    QCOMPARE(list.entries(), QStringList{sample("b.doc")});
}

void TestLoadSamples::yesOpensTheFolder()
{
    FileListModel list;
    // A yes answer makes LoadSampleFiles ask the host to open the folder, recorded as the folder's
    // file URL.
    m_host.yesNoAnswers.enqueue(true);
    LoadSampleFiles(list, m_host, m_dir->path() + "/Samples", SystemFileSystem());
    QCOMPARE(m_host.calls("open"), QStringList{QUrl::fromLocalFile(m_dir->path() + "/Samples").toString()});
}

void TestLoadSamples::noRecordAddsNothingButAsks()
{
    // A host without a snapshot leaves the list empty, yet the question is still asked once.
    ScriptedHost fresh;
    FileListModel list;
    LoadSampleFiles(list, fresh, m_dir->path() + "/Samples", SystemFileSystem());
    QCOMPARE(list.count(), 0);
    QCOMPARE(fresh.journal, QStringList{m_question});
}

void TestLoadSamples::helpText()
{
    // The contact page comes from the build configuration and is joined to the literal by
    // string-literal concatenation.
    QCOMPARE(HelpText(),
             QStringLiteral("Please make a backup of your files before find and replacing within the filenames. "
                            "Questions? Please contact Team Vantorel at " QUILLORY_CONTACT_PAGE));
}

// No widget is shown here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestLoadSamples)
#include "tst_loadsamples.moc"
