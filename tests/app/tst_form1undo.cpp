// SPDX-License-Identifier: GPL-3.0-or-later
// Undo Last Renaming in the window: Ctrl+Z and the menus of the file list and the summary, the
// question, the hourglass, the error box per failed file and the closing message; and Start
// Renaming when its journal cannot be written.
#include "filelistmodel.h"
#include "form1.h"
#include "scriptedhost.h"
#include "summaryview.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

using namespace quillory;
using test::ScriptedHost;

class TestForm1Undo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void cleanup();
    void undoAsked_data();
    void undoAsked();
    void takenOldNameGetsTheErrorBox();
    void nothingToUndo();
    void listFollowsRenamingAndUndo();
    void ctrlZInATextBoxUndoesTyping();
    void journalRefusedKeepsThePlan();
    void startRenamingTellsOfTheUndo();
    void undoCountsInTheCaption();
    void planIsBuiltAgainAfterAnUndo_data();
    void planIsBuiltAgainAfterAnUndo();
    void hiddenErrorsAreCountedInTheLastMessage_data();
    void hiddenErrorsAreCountedInTheLastMessage();

private:
    void start()
    {
        m_form = std::make_unique<Form1>(m_host, SystemFileSystem(), m_program->path(), m_data->path());
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_host.journal.clear(); // what the start-up asked of the host
    }
    void click(const char *button)
    {
        auto *b = m_form->findChild<QPushButton *>(QLatin1String(button));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Lists the files, removes "a" from their names with Start Renaming, and forgets what the host
    // recorded so far.
    void renameFiles(const QStringList &names)
    {
        m_form->findChild<QRadioButton *>("Option1")->setChecked(true);
        m_form->findChild<QLineEdit *>("Text1")->setText("a");
        QStringList paths;
        for (const QString &n : names)
            paths.append(path(n));
        m_host.fileAnswers.enqueue(paths);
        click("PushButton3");
        click("PushButton2");
        QCOMPARE(m_host.calls("message"), QStringList{"Done."});
        m_host.journal.clear();
    }
    QAction *undoAction(QWidget *widget) const
    {
        const QList<QAction *> actions = widget->actions();
        for (QAction *a : actions)
            if (a->text() == "Undo Last Renaming")
                return a;
        return nullptr;
    }
    QString path(const QString &name) const { return m_files->path() + '/' + name; }

    std::unique_ptr<test::TestDir> m_program, m_data, m_files, m_state;
    ScriptedHost m_host;
    std::unique_ptr<Form1> m_form;
};

void TestForm1Undo::init()
{
    m_host = ScriptedHost();
    for (auto *dir : {&m_program, &m_data, &m_files, &m_state}) {
        *dir = std::make_unique<test::TestDir>();
        QVERIFY((*dir)->isValid());
    }
    qputenv("XDG_STATE_HOME", m_state->rawPath());
}

void TestForm1Undo::cleanup()
{
    m_form.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestForm1Undo::undoAsked_data()
{
    // clang-format off
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    QTest::newRow("list-menu/yes") << "ListView1" << true;
    QTest::newRow("list-menu/no") << "ListView1" << false;
    QTest::newRow("summary-menu/yes") << "Text8" << true;
    QTest::newRow("ctrl-z-in-list/yes") << "ctrl-z:ListView1" << true;
    QTest::newRow("ctrl-z-on-button/no") << "ctrl-z:PushButton2" << false;
    // clang-format on
}

void TestForm1Undo::undoAsked()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    QVERIFY(m_files->makeFiles({"banana.txt", "kiwa.txt", "plum"}));
    start();
    renameFiles({"banana.txt", "kiwa.txt"});
    QCOMPARE(test::Names(m_files->path()), (QStringList{"bnn.txt", "kiw.txt", "plum"}));

    bool hourglassWhileUndoing = false;
    m_host.onEvents = [&] { hourglassWhileUndoing |= m_form->isHourglass(); };
    m_host.yesNoAnswers.enqueue(yes);
    if (how.startsWith("ctrl-z:")) {
        auto *target = m_form->findChild<QWidget *>(how.mid(7));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    } else {
        auto *view = m_form->findChild<QWidget *>(how);
        QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction *undo = undoAction(view);
        QVERIFY(undo);
        undo->trigger();
    }
    QCOMPARE(m_host.calls("question"), QStringList{"2 files will get their old names back. Continue?"});
    if (yes) {
        QCOMPARE(test::Names(m_files->path()), (QStringList{"banana.txt", "kiwa.txt", "plum"}));
        QCOMPARE(test::ReadRawFile(path("kiwa.txt").toUtf8()), QByteArray("kiwa.txt"));
        QCOMPARE(m_host.calls("message"), QStringList{"2 files got their old names back."});
        QVERIFY(hourglassWhileUndoing);
    } else {
        QCOMPARE(test::Names(m_files->path()), (QStringList{"bnn.txt", "kiw.txt", "plum"}));
        QCOMPARE(m_host.calls("message"), QStringList());
    }
    QVERIFY(!m_form->isHourglass());
    QVERIFY(m_host.errors.isEmpty());
}

void TestForm1Undo::takenOldNameGetsTheErrorBox()
{
    QVERIFY(m_files->makeFiles({"a1", "a2"}));
    start();
    renameFiles({"a1", "a2"});
    QVERIFY(test::WriteFile(path("a1"), "newer"));
    m_host.yesNoAnswers.enqueue(true);
    undoAction(m_form->findChild<QTreeView *>("ListView1"))->trigger();
    QCOMPARE(m_host.journal,
             (QStringList{"question: 2 files will get their old names back. Continue?",
                          "error: Form1.UndoLastRenaming 102: File already exists: \"" + path("a1")
                              + "\" is taken, so \"" + path("1") + "\" keeps its name",
                          "message: 1 file got its old name back. 1 file could not get its old name back."}));
    QCOMPARE(test::Names(m_files->path()), (QStringList{"1", "a1", "a2"}));
    QCOMPARE(test::ReadRawFile(path("a1").toUtf8()), QByteArray("newer"));
}

void TestForm1Undo::nothingToUndo()
{
    start();
    undoAction(m_form->findChild<SummaryView *>("Text8"))->trigger();
    QCOMPARE(m_host.journal, QStringList{"message: There is no renaming to undo."});
}

// After a renaming the list shows the files' new paths; the undo puts the old ones back, so that the
// list names the files where they are.
void TestForm1Undo::listFollowsRenamingAndUndo()
{
    QVERIFY(m_files->makeFiles({"banana.txt", "kiwi.txt"}));
    start();
    renameFiles({"banana.txt", "kiwi.txt"});
    QCOMPARE(m_form->fileList().entries(), (QStringList{path("bnn.txt"), path("kiwi.txt")}));
    m_host.yesNoAnswers.enqueue(true);
    undoAction(m_form.get())->trigger();
    QCOMPARE(test::Names(m_files->path()), (QStringList{"banana.txt", "kiwi.txt"}));
    QCOMPARE(m_form->fileList().entries(), (QStringList{path("banana.txt"), path("kiwi.txt")}));
}

// Regression guard: the window's Ctrl+Z must not take the text boxes' own undo of typing away.
void TestForm1Undo::ctrlZInATextBoxUndoesTyping()
{
    QVERIFY(m_files->makeFiles({"a1"}));
    start();
    renameFiles({"a1"});
    auto *text1 = m_form->findChild<QLineEdit *>("Text1");
    text1->setFocus();
    QTest::keyClicks(text1, "b");
    QCOMPARE(text1->text(), QStringLiteral("ab"));
    QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text1->text(), QStringLiteral("a"));
    QCOMPARE(m_host.calls("question"), QStringList());
    QCOMPARE(test::Names(m_files->path()), QStringList{"1"});
}

void TestForm1Undo::journalRefusedKeepsThePlan()
{
    // A state folder that cannot be made, even by root: its parent is a file.
    QVERIFY(m_files->makeFiles({"a1"}));
    QVERIFY(m_state->makeFile("file", "x"));
    qputenv("XDG_STATE_HOME", m_state->rawPath("file"));
    start();
    m_form->findChild<QLineEdit *>("Text1")->setText("a");
    m_host.fileAnswers.enqueue({path("a1")});
    click("PushButton3");
    QCOMPARE(m_form->plan().rows.size(), 1);
    click("PushButton2");
    QCOMPARE(m_host.calls("message"),
             QStringList{"Nothing was renamed: the renaming's journal, which lets it be undone, cannot be written: "
                         "Path not found ("
                         + m_state->path("file/quillory") + ")"});
    QCOMPARE(test::Names(m_files->path()), QStringList{"a1"});
    QCOMPARE(m_form->plan().rows.size(), 1);
}

void TestForm1Undo::startRenamingTellsOfTheUndo()
{
    start();
    const QString tip = m_form->findChild<QPushButton *>("PushButton2")->toolTip();
    QVERIFY2(tip.contains("Ctrl+Z") && tip.contains("Undo Last Renaming"), qPrintable(tip));
}

// Before, an undo of 200,000 files ran for seconds with the caption unchanged, and the journal was
// read with nothing but the hourglass.
void TestForm1Undo::undoCountsInTheCaption()
{
    QVERIFY(m_files->makeFiles({"banana.txt", "kiwa.txt", "plum"}));
    start();
    renameFiles({"banana.txt", "kiwa.txt"});
    QStringList captions;
    connect(m_form.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) { captions.append(title); });
    QStringList shownInEventTurns; // what the caption says when the window can draw it
    m_host.onEvents = [&] {
        if (shownInEventTurns.isEmpty() || shownInEventTurns.last() != m_form->windowTitle())
            shownInEventTurns.append(m_form->windowTitle());
    };
    m_host.yesNoAnswers.enqueue(true);
    undoAction(m_form.get())->trigger();
    QCOMPARE(captions,
             (QStringList{"Quillory Software - reading the journal", "Quillory Software - reading the journal: 0 of 2",
                          "Quillory Software", "Quillory Software - undoing 0 of 2", "Quillory Software"}));
    QCOMPARE(
        shownInEventTurns.mid(0, 2),
        (QStringList{"Quillory Software - reading the journal", "Quillory Software - reading the journal: 0 of 2"}));
    QVERIFY(shownInEventTurns.contains("Quillory Software - undoing 0 of 2"));
    QCOMPARE(test::Names(m_files->path()), (QStringList{"banana.txt", "kiwa.txt", "plum"}));
}

void TestForm1Undo::planIsBuiltAgainAfterAnUndo_data()
{
    QTest::addColumn<QStringList>("taken"); // files made after the renaming, which keep an old name taken
    QTest::addColumn<QStringList>("plan");  // the plan's Before names after the undo
    QTest::newRow("whole-undo") << QStringList() << QStringList{"banana.txt", "kiwa.txt"};
    QTest::newRow("one-name-taken") << QStringList{"kiwa.txt"} << QStringList{"banana.txt"};
}

// Before, the summary stayed empty after an undo: the list showed the old names and the rule was
// valid, yet Start Renaming said "Done." and renamed nothing.
void TestForm1Undo::planIsBuiltAgainAfterAnUndo()
{
    QFETCH(QStringList, taken);
    QFETCH(QStringList, plan);
    QVERIFY(m_files->makeFiles({"banana.txt", "kiwa.txt", "plum"}));
    start();
    renameFiles({"banana.txt", "kiwa.txt", "plum"});
    QVERIFY(m_form->plan().rows.isEmpty());
    QVERIFY(m_files->makeFiles(taken));
    m_host.yesNoAnswers.enqueue(true);
    undoAction(m_form.get())->trigger();
    QStringList before;
    for (const PlanRow &row : m_form->plan().rows)
        before.append(row.before.mid(row.before.lastIndexOf('/') + 1));
    QCOMPARE(before, plan);
    QCOMPARE(m_form->findChild<SummaryView *>("Text8")->model()->rowCount(), plan.size());
    QCOMPARE(m_form->summaryText().count("\r\n"), plan.size());
    // Start Renaming carries the rebuilt plan out again.
    m_host.journal.clear();
    click("PushButton2");
    QVERIFY(test::Names(m_files->path()).contains("bnn.txt"));
}

void TestForm1Undo::hiddenErrorsAreCountedInTheLastMessage_data()
{
    QTest::addColumn<int>("boxesShown"); // the box where "Don't show further errors" is ticked
    QTest::addColumn<QString>("done");
    QTest::newRow("every-error-shown") << -1 << "Done.";
    QTest::newRow("hidden-after-the-third") << 3 << "Done. 5 files could not be renamed and kept their names.";
    QTest::newRow("hidden-after-the-first") << 1 << "Done. 5 files could not be renamed and kept their names.";
}

// Before, errors the user chose not to see ended in a bare "Done.", which read as success.
void TestForm1Undo::hiddenErrorsAreCountedInTheLastMessage()
{
    QFETCH(int, boxesShown);
    QFETCH(QString, done);
    // Five files whose new name and the new name with "2" are both taken, and one that renames.
    QStringList names{"plum"};
    QStringList planned{"plum"};
    for (const char *stem : {"b", "c", "d", "e", "f"}) {
        names << QStringLiteral("a") + stem << stem << stem + QStringLiteral("2");
        planned << QStringLiteral("a") + stem;
    }
    QVERIFY(m_files->makeFiles(names));
    start();
    m_form->findChild<QRadioButton *>("Option1")->setChecked(true);
    m_form->findChild<QLineEdit *>("Text1")->setText("a");
    QStringList paths;
    for (const QString &n : std::as_const(planned))
        paths.append(path(n));
    paths.append(path("banana"));
    QVERIFY(m_files->makeFiles({"banana"}));
    m_host.fileAnswers.enqueue(paths);
    click("PushButton3");
    m_host.errorBoxesShown = boxesShown;
    m_host.journal.clear();
    click("PushButton2");
    QCOMPARE(m_host.errors.size(), 5);
    QCOMPARE(m_host.calls("message"), QStringList{done});
    QVERIFY(test::Names(m_files->path()).contains("bnn"));
}

QTEST_MAIN(TestForm1Undo)
#include "tst_form1undo.moc"
