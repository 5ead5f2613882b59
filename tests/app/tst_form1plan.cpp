// SPDX-License-Identifier: GPL-3.0-or-later
// What you see is what gets renamed: Start Renaming carries out exactly the rows the summary
// shows, and the summary follows the list and the inputs on screen. Driven through the real
// widgets offscreen, checked on disk.
#include "filelistmodel.h"
#include "form1.h"
#include "planmodels.h"
#include "scriptedhost.h"
#include "tempfiles.h"
#include "testdir.h"
#include "windowtest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace quillory;
using test::ScriptedHost;

class TestForm1Plan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { m_files = std::make_unique<test::TestDir>(); }
    void cleanup();
    void removedEntryLeavesThePlan_data();
    void removedEntryLeavesThePlan();
    void movedEntriesKeepTheirRows();
    void failedInputCheckEmptiesThePlan();
    void patternFaultShowsUnderItsBox();
    void patternLimitKeepsTheName();
    void renamedEntriesShowTheirNewPaths();
    void secondRuleAppliesToTheNewNames();
    void entryPathsCanBeSetBack();
    void previewAskedDuringRenamingIsBuiltAfterIt();
    void entriesRemovedDuringRenamingAreFollowed();

private:
    Form1 &start(const QMap<QString, QString> &settings = {})
    {
        m_host.settings = settings;
        m_host.settings.insert(QStringLiteral("Snapshot"), QStringLiteral("x"));
        m_form = std::make_unique<Form1>(m_host, SystemFileSystem(), m_program.path(), m_data.path());
        test::ShowWindow(*m_form);
        return *m_form;
    }
    template <typename T = QWidget> T *control(const char *name) const { return test::Control<T>(*m_form, name); }
    QTreeView *list() const { return control<QTreeView>("ListView1"); }
    // Selects the entry in ListView1 with a click on its row.
    void clickEntry(int row)
    {
        const QRect rect = list()->visualRect(m_form->fileList().index(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void startRenaming() { QTest::mouseClick(control("PushButton2"), Qt::LeftButton); }
    void type(const char *box, const QString &text)
    {
        auto *edit = control<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QString path(const QString &name) const { return m_files->path(name); }
    QStringList paths(const QStringList &names) const
    {
        QStringList out;
        for (const QString &n : names)
            out.append(path(n));
        return out;
    }
    QStringList befores() const
    {
        QStringList out;
        for (const PlanRow &row : m_form->plan().rows)
            out.append(row.before);
        return out;
    }
    // The summary's lines without their line ends.
    QStringList summaryLines() const
    {
        QStringList lines = m_form->summaryText().split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    test::TestDir m_program, m_data;
    std::unique_ptr<test::TestDir> m_files;
    ScriptedHost m_host;
    std::unique_ptr<Form1> m_form;
};

void TestForm1Plan::cleanup()
{
    m_form.reset();
    m_host = ScriptedHost();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestForm1Plan::removedEntryLeavesThePlan_data()
{
    // clang-format off
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("entry");
    QTest::newRow("double-click/first") << "double-click" << 0;
    QTest::newRow("double-click/middle") << "double-click" << 1;
    QTest::newRow("delete-key/last") << "delete" << 2;
    // clang-format on
}

void TestForm1Plan::removedEntryLeavesThePlan()
{
    // Before, the removed file stayed in the plan: 2 entries listed, 3 rows, 3 files renamed.
    QFETCH(QString, how);
    QFETCH(int, entry);
    QVERIFY(m_files->makeFiles({"a1", "a2", "a3"}));
    Form1 &form = start({{"Text1", "a"}});
    form.fileList().append(paths({"a1", "a2", "a3"}));
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 3);

    clickEntry(entry);
    if (how == "double-click") {
        const QRect rect = list()->visualRect(form.fileList().index(entry));
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    } else {
        QTest::keyClick(list(), Qt::Key_Delete);
    }
    QStringList kept = paths({"a1", "a2", "a3"});
    const QString removed = kept.takeAt(entry);
    QCOMPARE(form.fileList().entries(), kept);
    QCOMPARE(befores(), kept);
    QCOMPARE(summaryLines().size(), 2);
    QVERIFY(!form.summaryText().contains(removed));
    QCOMPARE(form.previewList().rowCount(), 2);
    QVERIFY(m_host.calls("message").isEmpty()); // dropping rows asks nothing

    startRenaming();
    QStringList onDisk{"1", "2", "3"};
    onDisk[entry] = QStringLiteral("a%1").arg(entry + 1);
    std::sort(onDisk.begin(), onDisk.end());
    QCOMPARE(m_files->names(), onDisk);
    QVERIFY(m_host.errors.isEmpty());
}

void TestForm1Plan::movedEntriesKeepTheirRows()
{
    // Dragging an entry over another exchanges their texts: each row now belongs to the other
    // entry, and removing one of them takes the right row off the plan.
    QVERIFY(m_files->makeFiles({"a1", "b", "a3"}));
    Form1 &form = start({{"Text1", "a"}});
    form.fileList().append(paths({"a1", "b", "a3"}));
    form.PreviewRename();
    const QRect from = list()->visualRect(form.fileList().index(0));
    const QRect to = list()->visualRect(form.fileList().index(2));
    QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, from.center());
    QTest::mouseMove(list()->viewport(), to.center());
    QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, to.center());
    QCOMPARE(form.fileList().entries(), paths({"a3", "b", "a1"}));

    // Entry 2 now holds a1: removing it leaves the row of a3 alone.
    QTest::keyClick(list(), Qt::Key_Delete);
    QCOMPARE(form.fileList().entries(), paths({"a3", "b"}));
    QCOMPARE(befores(), paths({"a3"}));
    startRenaming();
    QCOMPARE(m_files->names(), (QStringList{"3", "a1", "b"}));
    QCOMPARE(form.fileList().entries(), paths({"3", "b"}));
}

void TestForm1Plan::failedInputCheckEmptiesThePlan()
{
    // Before, rule 2 with n changed from 5 to "a" kept the plan of n = 5, and Start Renaming
    // carried it out.
    QVERIFY(m_files->makeFiles({"abcdefgh"}));
    Form1 &form = start({{"Option", "2"}, {"Text2", "5"}});
    form.fileList().append(path("abcdefgh"));
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 1);
    m_host.journal.clear();

    type("Text2", QStringLiteral("a"));
    QCOMPARE(m_host.calls("message"), QStringList{"n characters must be numeric entry."});
    QCOMPARE(m_host.calls("focus"), QStringList{"Text2"});
    QVERIFY(form.plan().rows.isEmpty());
    QCOMPARE(form.summaryText(), QString());
    QCOMPARE(form.previewList().rowCount(), 0);

    startRenaming();
    QCOMPARE(m_files->names(), QStringList{"abcdefgh"});
    QCOMPARE(m_host.calls("message").last(), QStringLiteral("Done."));
}

void TestForm1Plan::patternFaultShowsUnderItsBox()
{
    // A pattern that does not compile while it is typed shows its fault under the box, with no
    // message box per keystroke, and empties the plan; Start Renaming says it once.
    QVERIFY(m_files->makeFiles({"a1b2"}));
    Form1 &form = start({{"Option", "6"}, {"Text9", "[0-9]"}});
    form.fileList().append(path("a1b2"));
    form.PreviewRename();
    QCOMPARE(befores(), paths({"a1b2"}));
    auto *note = control<QLabel>("Text9Note");
    QCOMPARE(note->text(), QString());
    m_host.journal.clear();

    type("Text9", QStringLiteral("([0-9]"));
    const QString fault = QStringLiteral("The pattern is not valid at position 6: missing closing parenthesis.");
    QCOMPARE(note->text(), fault);
    QVERIFY(m_host.calls("message").isEmpty());
    QVERIFY(m_host.calls("focus").isEmpty());
    QVERIFY(form.plan().rows.isEmpty());
    QCOMPARE(form.summaryText(), QString());
    QCOMPARE(m_host.settings.value("Text9"), QStringLiteral("([0-9]"));

    startRenaming();
    QCOMPARE(m_host.calls("message"), QStringList{fault});
    QCOMPARE(m_host.calls("focus"), QStringList{"Text9"});
    QCOMPARE(m_files->names(), QStringList{"a1b2"});

    // Mending it takes the note away and brings the plan back; another rule shows no note.
    QTest::keyClick(control<QLineEdit>("Text9"), Qt::Key_End);
    QTest::keyClicks(control<QLineEdit>("Text9"), QStringLiteral(")"));
    QCOMPARE(note->text(), QString());
    QCOMPARE(summaryLines(), QStringList{path("a1b2") + " file will be renamed to " + path("ab")});
    type("Text9", QStringLiteral("("));
    QCOMPARE(note->text().isEmpty(), false);
    QTest::mouseClick(control("Option1"), Qt::LeftButton);
    QCOMPARE(note->text(), QString());
}

void TestForm1Plan::patternLimitKeepsTheName()
{
    // A pattern that backtracks without end reaches its limit on the long name: that name has no
    // row and the note under the box counts it; the other name is renamed as planned.
    const QString stuck = QString(60, QLatin1Char('a')) + QStringLiteral("b");
    QVERIFY(m_files->makeFiles({stuck, "xaa"}));
    Form1 &form = start({{"Option", "6"}, {"Text9", "(a+)+$"}});
    form.fileList().append(paths({stuck, "xaa"}));
    form.PreviewRename();
    QCOMPARE(befores(), paths({"xaa"}));
    QCOMPARE(control<QLabel>("Text9Note")->text(),
             QStringLiteral("Matching the pattern took too long on 1 name(s); they keep their names."));
    startRenaming();
    QCOMPARE(m_files->names(), (QStringList{stuck, "x"}));
    QVERIFY(m_host.errors.isEmpty());
}

void TestForm1Plan::renamedEntriesShowTheirNewPaths()
{
    // ab2 cannot be renamed (b2 and b22 are taken): its entry keeps its path. The lossy name goes
    // through the wildcard renamer and its entry shows the name it got.
    QVERIFY(m_files->makeFiles({"ab1", "ab2", "b2", "b22", "kb"}));
    QVERIFY(test::WriteRawFile(m_files->rawPath("xa\xE9"), "latin1"));
    Form1 &form = start({{"Text1", "a"}});
    form.fileList().append(paths({"ab1", "ab2", "kb", "xa?"}));
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 3);

    startRenaming();
    QCOMPARE(form.fileList().entries(), paths({"b1", "ab2", "kb", "x_"}));
    QCOMPARE(m_host.errors.size(), 1);
    QCOMPARE(m_host.errors.first().description, "File already exists: " + path("ab2"));
    QCOMPARE(test::RawNames(m_files->rawPath()), (QList<QByteArray>{"ab2", "b1", "b2", "b22", "kb", "x_"}));
    QVERIFY(form.plan().rows.isEmpty());
}

void TestForm1Plan::secondRuleAppliesToTheNewNames()
{
    // Before, the list kept the old paths: the second rule raised one "File not found" per row.
    QVERIFY(m_files->makeFiles({"xa1.txt", "xa2.txt"}));
    Form1 &form = start({{"Text1", "a"}, {"Text2", "1"}});
    form.fileList().append(paths({"xa1.txt", "xa2.txt"}));
    form.PreviewRename();
    startRenaming();
    QTest::mouseClick(control("Option2"), Qt::LeftButton);
    QCOMPARE(befores(), paths({"x1.txt", "x2.txt"}));
    startRenaming();
    QCOMPARE(m_files->names(), (QStringList{"1.txt", "2.txt"}));
    QVERIFY(m_host.errors.isEmpty());
}

void TestForm1Plan::entryPathsCanBeSetBack()
{
    QVERIFY(m_files->makeFiles({"a1", "a2", "b"}));
    Form1 &form = start({{"Text1", "a"}});
    form.fileList().append(paths({"a1", "a2", "b", "a1"}));
    form.PreviewRename();
    startRenaming();
    QCOMPARE(form.fileList().entries(), paths({"1", "2", "b", "a1"}));
    // An undo renames the files back on disk and then the entries; the plan is empty, so
    // nothing is previewed.
    QVERIFY(QFile::rename(path("1"), path("a1")));
    QVERIFY(QFile::rename(path("2"), path("a2")));
    m_host.journal.clear();
    form.setEntryPaths({{path("1"), path("a1")}, {path("2"), path("a2")}});
    QCOMPARE(form.fileList().entries(), paths({"a1", "a2", "b", "a1"}));
    QVERIFY(form.plan().rows.isEmpty());
    QVERIFY(m_host.journal.isEmpty());

    // With a plan shown, the plan follows the entries' new paths.
    form.PreviewRename();
    QCOMPARE(befores(), paths({"a1", "a2", "a1"}));
    form.setEntryPaths({{path("a2"), path("ka2")}});
    QCOMPARE(befores(), paths({"a1", "ka2", "a1"}));
}

void TestForm1Plan::previewAskedDuringRenamingIsBuiltAfterIt()
{
    // Before, the preview that a change asked for during the renaming was dropped: after "Done."
    // the summary was empty while the options had changed.
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names.append(QStringLiteral("ab%1").arg(i));
    QVERIFY(m_files->makeFiles(names));
    Form1 &form = start({{"Text1", "a"}});
    form.fileList().append(paths(names));
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 300);

    bool typed = false;
    m_host.onEvents = [&] {
        if (typed || !form.busyFlags().IsBusy)
            return;
        typed = true;
        control<QLineEdit>("Text1")->setText(QStringLiteral("b")); // the user types while it renames
    };
    startRenaming();
    QVERIFY(typed);
    QCOMPARE(m_host.calls("message"), QStringList{"Done."});
    // The plan is built once more, from the list as it now stands and the input as typed.
    QCOMPARE(form.plan().rows.size(), 300);
    QCOMPARE(form.plan().rows.first().before, path("b0"));
    QCOMPARE(form.plan().rows.first().after, path("0"));
    QCOMPARE(summaryLines().size(), 300);
    QVERIFY(!form.busyFlags().IsBusy);
}

void TestForm1Plan::entriesRemovedDuringRenamingAreFollowed()
{
    // The user removes an entry while the renaming runs: the entries after it move up, and each
    // still gets its own file's new path.
    QStringList names;
    for (int i = 0; i < 600; ++i)
        names.append(QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0')));
    QVERIFY(m_files->makeFiles(names));
    Form1 &form = start({{"Text1", "a"}});
    form.fileList().append(paths(names));
    form.PreviewRename();
    bool removed = false;
    m_host.onEvents = [&] {
        if (removed || !form.busyFlags().IsBusy)
            return;
        removed = true;
        form.fileList().remove(0);
    };
    startRenaming();
    QVERIFY(removed);
    QCOMPARE(form.fileList().count(), 599);
    for (int i = 0; i < 599; ++i)
        QCOMPARE(form.fileList().entry(i), path(QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'))));
}

QTEST_MAIN(TestForm1Plan)
#include "tst_form1plan.moc"
