// SPDX-License-Identifier: GPL-3.0-or-later
// The window for a screen reader and for the keyboard alone: names and descriptions as assistive
// technology reads them, the tab order, Return and Enter on buttons, the focus at start-up and the
// Alt letters of the buttons.
#include "filelistmodel.h"
#include "form1.h"
#include "mnemonicstyle.h"
#include "scriptedhost.h"
#include "testdir.h"
#include "windowtest.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace quillory;
using test::ScriptedHost;

namespace {

// Asks Qt's accessibility layer for the widget's text of the given kind. When the widget has no
// interface, it returns a marker string rather than an empty one, so a failed comparison shows
// that the interface was missing, not that the text was blank.
QString accessibleText(QWidget *w, QAccessible::Text kind)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(kind) : QStringLiteral("<no interface>");
}

} // namespace

// Each private slot is a Qt Test case, and cleanup runs after every one, so each case builds a new
// window through start with a freshly reset host.
class TestForm1Access : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void inputsAreNamedAsTheirCaptions_data();
    void inputsAreNamedAsTheirCaptions();
    void labelsNameTheirBoxes();
    void listsAreNamedAndDescribed();
    void buttonsReadAsTheirCaptions();
    void tabFollowsTheLayout();
    void returnAndEnterPressTheFocusedButton_data();
    void returnAndEnterPressTheFocusedButton();
    void focusStartsOnTheChosenRule_data();
    void focusStartsOnTheChosenRule();
    void altLettersPressButtonsAndShowOnlyWhileAltIsHeld();
    void shiftF10OpensTheMenu_data();
    void shiftF10OpensTheMenu();
    void windowIsAFrame();

private:
    // Builds and shows a new window, replacing any earlier one in m_form. "Snapshot" is inserted
    // after the caller's settings, so it overrides any Snapshot value the caller passes. The
    // window is shown active so that focus checks and key clicks reach it.
    Form1 &start(const QMap<QString, QString> &settings = {})
    {
        m_host.settings = settings;
        m_host.settings.insert("Snapshot", "x");
        m_form = std::make_unique<Form1>(m_host, SystemFileSystem(), m_program.path(), m_data.path());
        test::ShowWindow(*m_form, test::ShownWhen::Active);
        return *m_form;
    }
    // Finds a child of the current window by object name, cast to T. It needs start to have run
    // first, because m_form is empty before that.
    template <typename T = QWidget> T *control(const char *name) const { return test::Control<T>(*m_form, name); }

    // The two folders handed to Form1 as its program path and its data path.
    test::TestDir m_program, m_data;
    ScriptedHost m_host;
    std::unique_ptr<Form1> m_form;
};

// The window goes first, then the host is replaced to drop recorded calls and settings. The final
// check catches a window or popup left open by a case, which could otherwise hold focus in the
// next one.
void TestForm1Access::cleanup()
{
    m_form.reset();
    m_host = ScriptedHost();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Each row names an input box and the name and description it must report. Text4/Text5 share the
// "after" description and Text6/Text7 the "before" one, since each pair is the n and x of one
// rule.
void TestForm1Access::inputsAreNamedAsTheirCaptions_data()
{
    // clang-format off
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString after = "Remove n number of characters after these x characters";
    const QString before = "Remove n number of characters before these x characters";
    QTest::newRow("Text1") << "Text1" << "Remove these characters" << "Remove these characters";
    QTest::newRow("Text2") << "Text2" << "Remove first n amount of characters" << "Remove first n amount of characters";
    QTest::newRow("Text3") << "Text3" << "Remove last n amount of characters" << "Remove last n amount of characters";
    QTest::newRow("Text4") << "Text4" << "n (after)" << after;
    QTest::newRow("Text5") << "Text5" << "x (after)" << after;
    QTest::newRow("Text6") << "Text6" << "n (before)" << before;
    QTest::newRow("Text7") << "Text7" << "x (before)" << before;
    // clang-format on
}

void TestForm1Access::inputsAreNamedAsTheirCaptions()
{
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(QString, description);
    start();
    QWidget *w = control(qPrintable(box));
    QCOMPARE(accessibleText(w, QAccessible::Name), name);
    QCOMPARE(accessibleText(w, QAccessible::Description), description);
    // The interface is dereferenced directly here; if it were missing, the name comparison above
    // would already have failed and ended the row.
    QCOMPARE(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::EditableText);
}

void TestForm1Access::labelsNameTheirBoxes()
{
    start();
    const std::pair<const char *, const char *> pairs[] = {
        {"Label5", "Text4"}, {"Label6", "Text5"}, {"Label7", "Text6"}, {"Label8", "Text7"}};
    for (const auto &pair : pairs) {
        const char *const label = pair.first;
        const char *const box = pair.second;
        // A label's buddy is the widget that gets focus through the label's shortcut. The relation
        // check below also asks that the accessibility layer expose the label as the box's Label
        // relation.
        QCOMPARE(control<QLabel>(label)->buddy(), control(box));
        // Assistive technology hears of the pair: the box is labelled by its label.
        QAccessibleInterface *boxFace = QAccessible::queryAccessibleInterface(control(box));
        // Each relation is a pair of an interface and its relation kind. The box may have several
        // labels, so any match passes, and the label's object name becomes the failure message.
        const auto relations = boxFace->relations(QAccessible::Label);
        QVERIFY2(std::any_of(relations.begin(), relations.end(),
                             [&](const auto &r) { return r.first->object() == control(label); }),
                 label);
    }
}

void TestForm1Access::listsAreNamedAndDescribed()
{
    start();
    QWidget *list = control("ListView1");
    // The list's name must match exactly, but its description is checked only by its opening
    // sentences, so further help text may follow them.
    QCOMPARE(accessibleText(list, QAccessible::Name), QStringLiteral("Files to rename"));
    QVERIFY(accessibleText(list, QAccessible::Description)
                .startsWith("Drag and drop files here. Double-click item to remove it."));
    QWidget *summary = control("Text8");
    QCOMPARE(accessibleText(summary, QAccessible::Name), QStringLiteral("Summary"));
    // For the summary view, only a non-empty description is required.
    QVERIFY(!accessibleText(summary, QAccessible::Description).isEmpty());
}

void TestForm1Access::buttonsReadAsTheirCaptions()
{
    start();
    const std::pair<const char *, const char *> buttons[] = {{"PushButton2", "Start Renaming"},
                                                             {"PushButton4", "Add Files In Folder"},
                                                             {"PushButton8", "Load Sample/Example Files"},
                                                             {"PushButton10", "Remove Filenames Not Cont. X"}};
    // Structured bindings split each pair into the object name and the caption expected as its
    // accessible name.
    for (const auto &[button, caption] : buttons)
        QCOMPARE(accessibleText(control(button), QAccessible::Name), QString::fromLatin1(caption));
    // The radio button's accessible name keeps its trailing colon, unlike the button captions
    // above.
    QCOMPARE(accessibleText(control("Option4"), QAccessible::Name),
             QStringLiteral("Remove n number of characters after these x characters:"));
}

void TestForm1Access::tabFollowsTheLayout()
{
    // Rule 4 chosen: Text1 (still open after start-up), Text4 and Text5 take input.
    start({{"Option", "4"}});
    // The walk starts at the file list and presses Tab until focus comes back to it. It is capped
    // at 40 presses, so a cycle that never returns ends instead of hanging. The starting name is
    // the stop mark, so it appears once.
    control("ListView1")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = QApplication::focusWidget()->objectName();
        if (name == visited.first())
            break;
        visited.append(name);
    }
    // With rule 4 chosen, the cycle holds fifteen widgets: the list, the buttons, Text1, Option4
    // with its two boxes, the summary, and Start Renaming last. The other rules' radio buttons and
    // boxes are not in it.
    QCOMPARE(visited,
             (QStringList{"ListView1", "PushButton3", "PushButton4", "PushButton5", "PushButton7", "PushButton9",
                          "PushButton10", "PushButton6", "PushButton8", "Text1", "Option4", "Text4", "Text5", "Text8",
                          "PushButton2"}));
    // Backwards the same way: from the list back to Start Renaming.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Backtab from the list lands on the last widget of the forward cycle, closing the loop.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("PushButton2"));

    // Tab enters the rules at the chosen one; the arrow keys move between them, choosing as they
    // go, and Tab then goes on to the new rule's inputs.
    control("Option4")->setFocus();
    // The Down arrow moves focus and also changes the chosen rule, so chosenOption reads 5 with no
    // further key.
    QTest::keyClick(control("Option4"), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option5"));
    QCOMPARE(m_form->chosenOption(), 5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // From Option5, Tab reaches Text6, the first box of rule 5; the start-up focus table maps rule
    // 5 to the same box.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text6"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option5"));
}

void TestForm1Access::returnAndEnterPressTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    // Each row runs the whole case with one of the two keys, since Return and Enter arrive as
    // different key codes.
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void TestForm1Access::returnAndEnterPressTheFocusedButton()
{
    QFETCH(int, key);
    start();
    QWidget *help = control("PushButton6");
    help->setFocus();
    QTest::keyClick(help, Qt::Key(key));
    // The help button shows exactly one message starting with the backup warning. That count of
    // one is the baseline for the checks that follow.
    QCOMPARE(m_host.calls("message").size(), 1);
    QVERIFY(m_host.calls("message").first().startsWith("Please make a backup"));
    QWidget *startRenaming = control("PushButton2");
    startRenaming->setFocus();
    QTest::keyClick(startRenaming, Qt::Key(key));
    // Start Renaming ends by showing "Done.", so the last message is compared rather than the
    // count.
    QCOMPARE(m_host.calls("message").last(), QStringLiteral("Done."));
    // In a box, Return stays the box's own key.
    auto *text1 = control<QLineEdit>("Text1");
    text1->setFocus();
    QTest::keyClick(text1, Qt::Key(key));
    // Two messages in all, the help text and "Done.", show that the key pressed in Text1 triggered
    // no button.
    QCOMPARE(m_host.calls("message").size(), 2);
}

void TestForm1Access::focusStartsOnTheChosenRule_data()
{
    // clang-format off
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("focus");
    // Each row maps a stored Option value to the box that should hold focus at start-up. Rule 5's
    // first box is Text6, and with nothing stored focus goes to Text1, as for rule 1.
    QTest::newRow("rule/1") << "1" << "Text1";
    QTest::newRow("rule/2") << "2" << "Text2";
    QTest::newRow("rule/3") << "3" << "Text3";
    QTest::newRow("rule/4") << "4" << "Text4";
    QTest::newRow("rule/5") << "5" << "Text6";
    QTest::newRow("none-stored") << "" << "Text1";
    // clang-format on
}

void TestForm1Access::focusStartsOnTheChosenRule()
{
    QFETCH(QString, option);
    QFETCH(QString, focus);
    QMap<QString, QString> settings;
    // An empty option leaves the key out of the settings entirely, which is a different case from
    // storing an empty value.
    if (!option.isEmpty())
        settings.insert("Option", option);
    start(settings);
    QCOMPARE(QApplication::focusWidget(), control(qPrintable(focus)));
    QVERIFY(m_host.calls("focus").isEmpty()); // start-up itself moves no focus through the host
    // Typing goes straight to the rule's input.
    QTest::keyClicks(QApplication::focusWidget(), "2");
    // The typed "2" must land in the box that the row expects to hold focus.
    QCOMPARE(control<QLineEdit>(qPrintable(focus))->text(), QStringLiteral("2"));
}

void TestForm1Access::altLettersPressButtonsAndShowOnlyWhileAltIsHeld()
{
    start();
    auto *addFiles = control<QPushButton>("PushButton3");
    // The option is filled from the button once. The lambda asks the button's own style each time,
    // so the answer follows the style's state as Alt goes down and up.
    QStyleOptionButton option;
    option.initFrom(addFiles);
    auto underlined = [&] { return addFiles->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, addFiles); };
    QCOMPARE(underlined(), 0); // at rest the caption reads exactly "Add Files"

    QWidget *text1 = control("Text1");
    // Alt is pressed while Text1 has focus, not the button, so the underline must appear wherever
    // the focus is.
    QTest::keyPress(text1, Qt::Key_Alt, Qt::AltModifier);
    QCOMPARE(underlined(), 1);
    QTest::keyRelease(text1, Qt::Key_Alt);
    QCOMPARE(underlined(), 0);

    // Alt and the letter press the button, wherever the focus is.
    QTest::keyClick(text1, Qt::Key_A, Qt::AltModifier);
    // QTRY_COMPARE retries until the deadline, so the button's action may arrive after the key
    // event returns. Alt+A leads to a file-pick call, Alt+H to one message, and Alt+S to "Done."
    // as the last message.
    QTRY_COMPARE(m_host.calls("pick files").size(), 1);
    QTest::keyClick(text1, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(m_host.calls("message").size(), 1);
    QTest::keyClick(text1, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(m_host.calls("message").last(), QStringLiteral("Done."));
}

void TestForm1Access::shiftF10OpensTheMenu_data()
{
    QTest::addColumn<QString>("control");
    // One row opens the menu from the file list, the other from the summary view.
    QTest::newRow("file-list") << "ListView1";
    QTest::newRow("summary") << "Text8";
}

// Before, only the Menu key opened the list's menu; Shift+F10, its stand-in on keyboards without
// one, did nothing.
void TestForm1Access::shiftF10OpensTheMenu()
{
    QFETCH(QString, control);
    // Rule 1 with "a", three entries and a preview give both views rows, so each has a current row
    // at index 1 to open the menu at.
    Form1 &form = start({{"Option", "1"}, {"Text1", "a"}});
    form.fileList().append({"/d/a1", "/d/a2", "/d/a3"});
    form.PreviewRename();
    // Both controls are found as QAbstractItemView by object name, so the list and the summary
    // take the same path.
    auto *view = form.findChild<QAbstractItemView *>(control);
    QVERIFY(view);
    view->setCurrentIndex(view->model()->index(1, 0));
    view->setFocus();
    QStringList items;
    QRect menuPlace;
    // The zero-time timer fires at the first turn of the event loop after the key is sent, while
    // an opened menu is showing. It copies the action texts and the menu's geometry, then closes
    // the menu. With no popup it returns early, leaving items empty, so the check below fails and
    // prints them.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction *action : menu->actions())
            items.append(action->text());
        menuPlace = menu->geometry();
        menu->close();
    });
    QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY2(items.contains("Undo Last Renaming"), qPrintable(items.join(", ")));
    // It opens at the current entry, as the Menu key's menu does, not at the mouse pointer.
    const QRect current(view->viewport()->mapToGlobal(view->visualRect(view->currentIndex()).topLeft()),
                        view->visualRect(view->currentIndex()).size());
    QVERIFY(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(menuPlace.topLeft()));
    QVERIFY(!current.isEmpty());
    // The menu's top edge must sit at the vertical centre of the current row, and the check above
    // keeps its top-left corner inside the view's global rectangle.
    QCOMPARE(menuPlace.top(), current.center().y());
}

void TestForm1Access::windowIsAFrame()
{
    Form1 &form = start();
    // The top-level window's own interface must exist, report the window title as its name, and
    // have children.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Window); // a frame to AT-SPI; before, a filler
    QCOMPARE(face->text(QAccessible::Name), form.windowTitle());
    // A positive child count shows that the window's controls are exposed beneath its interface.
    QVERIFY(face->childCount() > 0);
}

QTEST_MAIN(TestForm1Access)
#include "tst_form1access.moc"
