// SPDX-License-Identifier: GPL-3.0-or-later
#include "faultyfilesystem.h"
#include "filelistmodel.h"
#include "listcommands.h"
#include "scriptedhost.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QTest>

#include <cerrno>

using namespace quillory;
using test::ScriptedHost;

// Each test function drives list commands against a fresh temporary folder. ScriptedHost hands out
// queued answers and records every call, and JournalWindow writes each window request into
// m_journal, so a test can check both what reached the list and the order of preview, hourglass
// and walk events.
class TestListCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void addFiles_data();
    void addFiles();
    void addFilesInFolderCancelled();
    void addFilesInFolder_data();
    void addFilesInFolder();
    void loadListFiles();
    void loadListFilesGoesOnAfterAFailure();
    void clearList_data();
    void clearList();
    void filters_data();
    void filters();
    void drop();
    void unreadableFolderIsReported_data();
    void unreadableFolderIsReported();
    void pathsFromUrls_data();
    // QtTest pairs pathsFromUrls_data with pathsFromUrls by name, so stoppedWalks declared between
    // them takes none of its rows.
    void stoppedWalks();
    void pathsFromUrls();

private:
    // The window as the commands see it: what they ask of it goes into m_journal.
    class JournalWindow final : public ListCommandWindow
    {
    public:
        explicit JournalWindow(TestListCommands &test) : m_test(test) {}
        void previewRename() override { m_test.m_journal << "preview"; }
        void emptySummary() override { m_test.m_journal << "summary emptied"; }
        // The state is kept on the test so hourglassShown reports what the command last set, or
        // what clearList presets before the command runs.
        void setHourglass(bool on) override
        {
            m_test.m_hourglass = on;
            m_test.m_journal << (on ? "hourglass" : "arrow");
        }
        bool hourglassShown() const override { return m_test.m_hourglass; }
        void walking(bool on) override { m_test.m_journal << (on ? "walk" : "walk ends"); }
        // True once the list holds m_stopAfter entries, and never while it is -1. With m_stopAfter
        // at 1, the first file added makes every later check stop the walk.
        bool stopWalk() const override
        {
            return m_test.m_stopAfter >= 0 && m_test.m_list.count() >= m_test.m_stopAfter;
        }

    private:
        TestListCommands &m_test;
    };

    // Tests pass a FaultyFileSystem here to make chosen reads or listings fail; the list, host and
    // window are always the test's own.
    ListCommandContext context(FileSystem &fs = SystemFileSystem())
    {
        return ListCommandContext{m_list, m_host, fs, m_window};
    }
    // Joins with a single slash and leaves the name as given, so path("B/") keeps its trailing
    // slash for the drop test.
    QString path(const QString &name) const { return m_dir->path() + '/' + name; }

    std::unique_ptr<test::TestDir> m_dir;
    FileListModel m_list;
    ScriptedHost m_host;
    QStringList m_journal; // preview and hourglass changes, in order
    // Read back by hourglassShown, so a command sees the hourglass it set itself or the one a test
    // preset.
    bool m_hourglass = false;
    int m_stopAfter = -1; // the walk is asked to stop once the list holds this many entries
    // Declared after every field it touches and holds a reference to the whole test object, so it
    // lives exactly as long as the test does.
    JournalWindow m_window{*this};
};

// QtTest calls init before each test function and each data row, so every row starts with a new
// folder, an empty list, a fresh host, no hourglass and no stop limit.
void TestListCommands::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
    m_list.clear();
    m_host = ScriptedHost();
    m_journal.clear();
    m_hourglass = false;
    m_stopAfter = -1;
}

// Picked paths go into the list exactly as the dialog returns them: a doubled slash is not tidied
// and a path picked twice is added twice. The empty pick is the cancelled dialog.
void TestListCommands::addFiles_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("cancel") << QStringList{} << QStringList{};
    QTest::newRow("one-as-returned") << QStringList{"/data//odd.txt"} << QStringList{"/data//odd.txt"};
    QTest::newRow("several-joined") << QStringList{"/data/a.txt", "/data/b.txt", "/data/c.txt"}
                                    << QStringList{"/data/a.txt", "/data/b.txt", "/data/c.txt"};
    QTest::newRow("several-at-root") << QStringList{"/a", "/b"} << QStringList{"/a", "/b"};
    QTest::newRow("duplicates-kept") << QStringList{"/d/a", "/d/a"} << QStringList{"/d/a", "/d/a"};
    // clang-format on
}

void TestListCommands::addFiles()
{
    QFETCH(QStringList, picked);
    QFETCH(QStringList, entries);
    // The host returns this list at the next file pick.
    m_host.fileAnswers.enqueue(picked);
    ListCommandContext c = context();
    AddFilesCommand(c);
    QCOMPARE(m_list.entries(), entries);
    // Even a cancel rebuilds the preview once, and adding picked files shows no hourglass and
    // starts no walk.
    QCOMPARE(m_journal, QStringList{"preview"});
    QCOMPARE(m_host.calls("pick files"),
             QStringList{"Add File(s) - Use Ctrl & Shift to select multiple files [All Files (*)]"});
}

void TestListCommands::addFilesInFolderCancelled()
{
    // Nothing is queued in textAnswers, so the extension prompt gets the host's cancel answer.
    ListCommandContext c = context();
    // Cancel in the extension box: no folder dialog, nothing saved.
    AddFilesInFolderCommand(c);
    // Only the prompt is recorded: no save and no folder dialog follow. The text breaks lines with
    // \r, and the default in brackets is '*' while no Extension is saved.
    QCOMPARE(m_host.journal,
             QStringList{"ask: Enter file extension to load:\r\r(* for all files, txt for all txt files, "
                         "doc for all doc files, etc.) [*]"});
    QCOMPARE(m_journal, QStringList{"preview"});

    // An answer, then cancel in the folder dialog: the extension is kept, the folder is not.
    m_host.journal.clear();
    // The folder dialog opens at the saved LastFolder, which appears in brackets in the recorded
    // call.
    m_host.settings.insert("LastFolder", "/earlier");
    m_host.textAnswers.enqueue("txt");
    AddFilesInFolderCommand(c);
    // The extension is saved as soon as it is answered, before the folder is picked, so cancelling
    // the folder dialog still keeps it.
    QCOMPARE(m_host.calls("save"), QStringList{"Extension = txt"});
    QCOMPARE(m_host.calls("pick folder"), QStringList{"Please select folder: [/earlier]"});
    QCOMPARE(m_list.count(), 0);
    // Each run, cancelled or not, rebuilds the preview once; with no folder walked no hourglass
    // appears.
    QCOMPARE(m_journal, (QStringList{"preview", "preview"}));
}

void TestListCommands::addFilesInFolder_data()
{
    // clang-format off
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("all") << "*" << QStringList{"a.txt", "b.TXT", "c.doc", "sub/d.txt"};
    QTest::newRow("txt") << "txt" << QStringList{"a.txt", "b.TXT", "sub/d.txt"};
    QTest::newRow("t-star") << "t*" << QStringList{"a.txt", "b.TXT", "sub/d.txt"};
    QTest::newRow("leading-dot-as-typed") << ".txt" << QStringList{};
    // clang-format on
}

void TestListCommands::addFilesInFolder()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, entries);
    // ~lock.txt is in no expected row, not even under '*': the walk leaves out names that start
    // with '~'.
    QVERIFY(m_dir->makeFiles({"a.txt", "b.TXT", "c.doc", "sub/d.txt", "~lock.txt"}));
    m_host.textAnswers.enqueue(answer);
    m_host.folderAnswers.enqueue(m_dir->path());
    m_host.settings.insert("Extension", "doc");
    ListCommandContext c = context();
    AddFilesInFolderCommand(c);
    QStringList expected;
    for (const QString &e : entries)
        expected.append(path(e));
    QCOMPARE(m_list.entries(), expected);
    // The walk sits inside the busy state: hourglass, walk, walk ends, arrow, and the preview only
    // after the arrow is back.
    QCOMPARE(m_journal, (QStringList{"hourglass", "walk", "walk ends", "arrow", "preview"}));
    // The typed answer replaces the saved 'doc', and the walked folder becomes LastFolder.
    QCOMPARE(m_host.settings.value("Extension"), answer);
    QCOMPARE(m_host.settings.value("LastFolder"), m_dir->path());
    // The prompt offered the previously saved 'doc' as its default.
    QVERIFY(m_host.calls("ask").first().endsWith("[doc]"));
}

void TestListCommands::loadListFiles()
{
    QVERIFY(m_dir->makeFiles({"one.txt", "two.txt"}));
    QFile::remove(path("one.txt"));
    QFile::remove(path("two.txt"));
    // one.txt ends in CR LF and adds nothing after /x/2. two.txt ends in a lone LF, which leaves
    // an empty last entry; that is the final "" expected below.
    QVERIFY(test::WriteFile(path("one.txt"), "/x/1\r\n/x/2\r\n"));
    QVERIFY(test::WriteFile(path("two.txt"), "/y/1\n"));
    m_host.fileAnswers.enqueue({path("one.txt"), path("gone.txt"), path("two.txt")});
    ListCommandContext c = context();
    LoadListFilesCommand(c);
    // The format hint comes first, then 'File not found' for gone.txt, and loading goes on with
    // two.txt.
    QCOMPARE(m_host.calls("message"),
             (QStringList{"File should look like:\r/test/1.txt\r/test/2.txt\retc.", "File not found"}));
    // This dialog title differs from Add Files: it says 'Hold Ctrl' where Add Files says 'Use Ctrl
    // & Shift'.
    QCOMPARE(m_host.calls("pick files"),
             QStringList{"Add File(s) - Hold Ctrl to select multiple files [All Files (*)]"});
    QCOMPARE(m_list.entries(), (QStringList{"/x/1", "/x/2", "/y/1", ""}));
    QCOMPARE(m_journal, QStringList{"preview"}); // once, at the end

    // Cancel: nothing added, the preview still rebuilt.
    m_journal.clear();
    // No file answer is queued this time, so the pick comes back cancelled.
    LoadListFilesCommand(c);
    QCOMPARE(m_journal, QStringList{"preview"});
}

void TestListCommands::loadListFilesGoesOnAfterAFailure()
{
    QVERIFY(test::WriteFile(path("locked.txt"), "/x/1\r\n"));
    QVERIFY(test::WriteFile(path("ok.txt"), "/y/1\r\n"));
    test::FaultyFileSystem fs;
    // Only reads of a path ending in locked.txt fail, with EACCES; ok.txt is read normally.
    fs.failWhen(test::FaultyFileSystem::Op::ReadFile,
                [](const QByteArray &p, const QByteArray &) { return p.endsWith("locked.txt") ? EACCES : 0; });
    m_host.fileAnswers.enqueue({path("locked.txt"), path("ok.txt")});
    ListCommandContext c = context(fs);
    LoadListFilesCommand(c);
    // The failure goes to the error box as location, step 106 and the system text for EACCES, and
    // the next picked file is still loaded.
    QCOMPARE(m_host.calls("error"), QStringList{"Form1.PushButton5_Click 106: Permission denied"});
    QCOMPARE(m_list.entries(), QStringList{"/y/1"});
    QCOMPARE(m_journal, QStringList{"preview"});
}

// Under the hourglass the list is left alone, yet the summary is still emptied and the preview
// rebuilt in both rows.
void TestListCommands::clearList_data()
{
    // clang-format off
    QTest::addColumn<bool>("hourglass");
    QTest::addColumn<int>("left");
    QTest::newRow("cleared") << false << 0;
    QTest::newRow("kept-under-hourglass") << true << 2;
    // clang-format on
}

void TestListCommands::clearList()
{
    QFETCH(bool, hourglass);
    QFETCH(int, left);
    m_list.append(QStringList{"/a", "/b"});
    // Presets what hourglassShown reports, standing for a window that is already busy.
    m_hourglass = hourglass;
    ListCommandContext c = context();
    ClearListCommand(c);
    QCOMPARE(m_list.count(), left);
    QCOMPARE(m_journal, (QStringList{"summary emptied", "preview"}));
}

// Matching ignores case and searches the whole path, so 'TXT' removes '/txt files/b.doc' for its
// folder name. In the 'cancel' row the list is untouched and nothing is journalled, not even the
// preview. A blank is matched as typed, not trimmed away.
void TestListCommands::filters_data()
{
    // clang-format off
    QTest::addColumn<bool>("containing");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("journal");
    const QStringList all{"/a/notes.txt", "/txt files/b.doc", "/a/c.doc"};
    QTest::newRow("containing") << true << "TXT" << QStringList{"/a/c.doc"} << QStringList{"hourglass", "arrow", "preview"};
    QTest::newRow("not-containing") << false << ".DOC" << QStringList{"/txt files/b.doc", "/a/c.doc"}
                                    << QStringList{"hourglass", "arrow", "preview"};
    QTest::newRow("cancel") << true << "" << all << QStringList{};
    QTest::newRow("blanks-as-typed") << true << " " << QStringList{"/a/notes.txt", "/a/c.doc"}
                                     << QStringList{"hourglass", "arrow", "preview"};
    // clang-format on
}

void TestListCommands::filters()
{
    QFETCH(bool, containing);
    QFETCH(QString, answer);
    QFETCH(QStringList, left);
    QFETCH(QStringList, journal);
    m_list.append(QStringList{"/a/notes.txt", "/txt files/b.doc", "/a/c.doc"});
    m_host.textAnswers.enqueue(answer);
    ListCommandContext c = context();
    RemoveFilenamesCommand(c, containing);
    QCOMPARE(m_list.entries(), left);
    QCOMPARE(m_journal, journal);
    // The prompt offers an empty default in brackets, after two blanks.
    QCOMPARE(m_host.calls("ask"),
             QStringList{containing ? "Remove entries containing:  []" : "Remove entries not containing:  []"});
}

void TestListCommands::drop()
{
    QVERIFY(m_dir->makeFiles({"x.txt", "~lock.doc", "A/a1.txt", "A/~a.doc", "B/b1.txt"}));
    ListCommandContext c = context();
    // A dropped file is added as given, even when its name starts with '~' or it no longer exists.
    // A dropped folder is walked, and its '~' files are skipped as in the folder command.
    DropPaths(c, {path("x.txt"), path("A"), path("~lock.doc"), path("B/"), path("gone.txt")});
    // The results keep the dropped order. 'B/' yields B/b1.txt, not B//b1.txt.
    QCOMPARE(m_list.entries(),
             (QStringList{path("x.txt"), path("A/a1.txt"), path("~lock.doc"), path("B/b1.txt"), path("gone.txt")}));
    // One busy time for the whole drop, then the preview, as after every way of filling the list.
    QCOMPARE(m_journal, (QStringList{"walk", "walk ends", "preview"}));
    // gone.txt raises no error; it is added like any other dropped path.
    QVERIFY(m_host.errors.isEmpty());
}

// A folder of the walked tree whose listing fails (here EIO) goes to the command's own error box at
// its walk step, and the other folders' files are still added. Before, its files were lost without
// a word.
void TestListCommands::unreadableFolderIsReported_data()
{
    // Each entry point reports under its own location and step: 114 for the folder command, 102
    // for a drop.
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("step");
    QTest::newRow("add-files-in-folder") << false << "Form1.PushButton4_Click" << 114;
    QTest::newRow("drop") << true << "Form1.ListView1_OLEDragDrop" << 102;
}

void TestListCommands::unreadableFolderIsReported()
{
    QFETCH(bool, drop);
    QFETCH(QString, location);
    QFETCH(int, step);
    // bad holds b.txt and a deeper folder. Neither shows up, because the walk cannot go below a
    // folder it cannot list.
    QVERIFY(m_dir->makeFiles({"top/a.txt", "top/bad/b.txt", "top/good/g.txt", "top/bad/deeper/d.txt"}));
    test::FaultyFileSystem fs;
    const QByteArray bad = path("top/bad").toUtf8();
    // Fails the listing whether or not the folder is spelled with a trailing slash, so the check
    // does not depend on how the walk joins paths.
    fs.failWhen(test::FaultyFileSystem::Op::ListFolder, [&](const QByteArray &folder, const QByteArray &) {
        return folder == bad || folder == bad + '/' ? EIO : 0;
    });
    ListCommandContext c = context(fs);
    if (drop) {
        DropPaths(c, {path("top"), path("top/a.txt")});
    } else {
        m_host.textAnswers.enqueue("txt");
        m_host.folderAnswers.enqueue(path("top"));
        AddFilesInFolderCommand(c);
    }
    // A drop walks top and then adds top/a.txt again as its own dropped path, so that entry
    // appears twice.
    QStringList expected{path("top/a.txt"), path("top/good/g.txt")};
    if (drop)
        expected.append(path("top/a.txt"));
    QCOMPARE(m_list.entries(), expected);
    // One report for bad alone; deeper is never reached, so it adds none.
    QCOMPARE(m_host.errors.size(), 1);
    const ErrorReport &report = m_host.errors.first();
    QCOMPARE(report.location, location);
    QCOMPARE(report.line, step);
    // The description is the system text for EIO, followed by the folder that could not be read.
    QCOMPARE(report.description,
             QStringLiteral("Input/output error: the files of ") + path("top/bad")
                 + QStringLiteral(" could not be read"));
}

// Local file URLs become paths, with percent escapes decoded as UTF-8; a byte that is not valid
// UTF-8, such as %E9 alone, becomes '?'. A host is accepted only when it is localhost in any case.
// Other hosts and other schemes give no path at all.
void TestListCommands::pathsFromUrls_data()
{
    // clang-format off
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("local/not-utf8") << "file:///home/u/caf%E9.txt" << QStringList{"/home/u/caf?.txt"};
    QTest::newRow("local/utf8-and-blank") << "file:///home/u/caf%C3%A9%20x.txt" << QStringList{QString::fromUtf8("/home/u/café x.txt")};
    QTest::newRow("local/plain") << QUrl::fromLocalFile("/tmp/plain").toString() << QStringList{"/tmp/plain"};
    QTest::newRow("local/localhost") << "file://localhost/tmp/x.txt" << QStringList{"/tmp/x.txt"};
    QTest::newRow("local/localhost-upper-case") << "file://LOCALHOST/tmp/x.txt" << QStringList{"/tmp/x.txt"};
    // Before, another machine's file became the local path "/share/x.txt".
    QTest::newRow("refused/other-host") << "file://otherhost/share/x.txt" << QStringList{};
    // Only the exact host name counts; a name that merely starts with localhost is refused.
    QTest::newRow("refused/host-named-like-localhost") << "file://localhost.example.org/x.txt" << QStringList{};
    QTest::newRow("refused/web-link") << "https://example.org/a.txt" << QStringList{};
    // clang-format on
}

void TestListCommands::stoppedWalks()
{
    QVERIFY(m_dir->makeFiles({"A/a1.txt", "A/s/a2.txt", "B/b1.txt", "x.txt"}));
    // The walk is asked to stop as soon as the list holds one entry.
    m_stopAfter = 1;
    ListCommandContext c = context();
    // A stopped drop keeps what it found and takes none of the paths after it.
    DropPaths(c, {path("A"), path("B"), path("x.txt")});
    // Only A/a1.txt: A/s/a2.txt, the walk of B and the plain file x.txt are all skipped once the
    // stop is seen.
    QCOMPARE(m_list.entries(), QStringList{path("A/a1.txt")});
    // The walk still reports its end, and the preview is rebuilt as after a full drop.
    QCOMPARE(m_journal, (QStringList{"walk", "walk ends", "preview"}));

    m_list.clear();
    m_journal.clear();
    m_host.textAnswers.enqueue("*");
    m_host.folderAnswers.enqueue(path("A"));
    // The list was cleared, so the same limit stops this walk after its first file too.
    AddFilesInFolderCommand(c);
    QCOMPARE(m_list.entries(), QStringList{path("A/a1.txt")});
    QCOMPARE(m_journal, (QStringList{"hourglass", "walk", "walk ends", "arrow", "preview"}));
    QVERIFY(m_host.errors.isEmpty()); // a stop is no failure
}

void TestListCommands::pathsFromUrls()
{
    QFETCH(QString, url);
    QFETCH(QStringList, paths);
    // Each row's URL alone, then the same URL between two local ones.
    QCOMPARE(PathsFromUrls({QUrl(url)}), paths);
    // In a drop of several, each URL is judged alone and the order is kept.
    const QUrl local = QUrl::fromLocalFile(QStringLiteral("/d/first"));
    // A refused URL drops out without taking its neighbours, and the order of the rest is kept.
    QCOMPARE(PathsFromUrls({local, QUrl(url), local}), QStringList{"/d/first"} + paths + QStringList{"/d/first"});
}

QTEST_GUILESS_MAIN(TestListCommands)
#include "tst_listcommands.moc"
