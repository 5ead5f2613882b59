// SPDX-License-Identifier: GPL-3.0-or-later
// The real window under a pseudo-translation (every text in brackets, its letters accented): a
// text without brackets escaped translation, and a control narrower than its text cuts it off.
#include "filelistmodel.h"
#include "form1.h"
#include "planmodels.h"
#include "scriptedhost.h"
#include "startwindow.h"
#include "summaryview.h"
#include "testdir.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace quillory;
using test::ScriptedHost;

namespace {

// A text that came through the pseudo-translation: bracketed, or made of bracketed texts and
// what the program puts in them (paths, counts).
bool translated(const QString &text)
{
    // Spaces are trimmed before the check, so padding around a text does not fail it. An empty
    // text gives false, which is why the callers skip empty texts first.
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

QString described(const QWidget *widget)
{
    // Names a widget in failure lists by object name and class, for example "Text1 (QLineEdit)".
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), QLatin1String(widget->metaObject()->className()));
}

} // namespace

// Runs the real window with the pseudo-translation installed and looks for texts without brackets
// and for controls narrower than their text.
class TestPseudoTranslation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The translator is installed once for the whole run, so every window that a test starts is
    // built with the pseudo texts.
    void initTestCase();
    void cleanup();
    void everyTextOfTheWindowIsTranslated();
    void noTextIsCutOff();
    void menusAreTranslated();
    void summaryLinesAreTranslated();
    void messagesAreTranslated_data();
    void messagesAreTranslated();

private:
    Form1 &start()
    {
        // test::StartWindow builds the window on this test's program and data folders. The form is
        // kept in m_form so that cleanup can destroy it before the next test.
        m_form = test::StartWindow(m_host, m_program, m_data);
        return *m_form;
    }

    // A member, because installTranslator keeps only a pointer, so the translator must outlive its
    // installation.
    QTranslator m_translator;
    test::TestDir m_program, m_data;
    ScriptedHost m_host;
    std::unique_ptr<Form1> m_form;
};

void TestPseudoTranslation::initTestCase()
{
    // Loading fails when the built .qm file is not at the configured path; the failure message
    // gives that path.
    QVERIFY2(m_translator.load(QStringLiteral(QUILLORY_PSEUDO_QM)), QUILLORY_PSEUDO_QM);
    QCoreApplication::installTranslator(&m_translator);
}

void TestPseudoTranslation::cleanup()
{
    // Destroying the window and emptying the journal keeps one test's start-up calls out of the
    // next test.
    m_form.reset();
    m_host.journal.clear();
}

void TestPseudoTranslation::everyTextOfTheWindowIsTranslated()
{
    Form1 &form = start();
    QStringList escaped;
    // Empty texts are skipped, because many widgets have no tooltip or accessible name. Every
    // other text must be bracketed, and each one that is not is listed with its widget and
    // property.
    const auto check = [&](const QWidget *widget, const char *what, const QString &text) {
        if (!text.isEmpty() && !translated(text))
            escaped << QStringLiteral("%1 %2: \"%3\"").arg(described(widget), QLatin1String(what), text);
    };
    // Buttons and labels are checked by their text and group boxes by their title. Every widget is
    // also checked by its tooltip, accessible name and accessible description.
    for (const QWidget *widget : form.findChildren<QWidget *>()) {
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            check(widget, "text", button->text());
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            check(widget, "text", label->text());
        if (const auto *box = qobject_cast<const QGroupBox *>(widget))
            check(widget, "title", box->title());
        check(widget, "tooltip", widget->toolTip());
        check(widget, "accessible name", widget->accessibleName());
        check(widget, "accessible description", widget->accessibleDescription());
    }
    // The window's caption is the program's name, which no language changes.
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillory Software"));
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
}

void TestPseudoTranslation::noTextIsCutOff()
{
    Form1 &form = start();
    QStringList cut;
    for (QWidget *widget : form.findChildren<QWidget *>()) {
        // Only widgets visible within the window are measured, since a hidden widget's width says
        // nothing about what is drawn.
        if (!widget->isVisibleTo(&form))
            continue;
        int needed = 0;
        // The width the window's layout gave the widget after show; it is compared with the width
        // its text needs.
        int room = widget->width();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            // A button's size hint covers its text together with the style's margins and any
            // indicator, so it is the width needed to draw the text uncut.
            needed = button->sizeHint().width();
        } else if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            // Word-wrapped labels break their text into lines instead of cutting it, so their
            // one-line size hint is no measure.
            if (label->text().isEmpty() || label->wordWrap())
                continue;
            needed = label->sizeHint().width();
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            // A group box title is measured as the style would draw it: the width of the label's
            // sub-control rectangle for this title.
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            needed = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box).width();
        } else {
            continue;
        }
        // A widget is listed only when it needs more pixels than it has; an equal width passes.
        if (needed > room)
            cut << QStringLiteral("%1 needs %2 px, has %3").arg(described(widget)).arg(needed).arg(room);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestPseudoTranslation::menusAreTranslated()
{
    Form1 &form = start();
    QStringList escaped;
    for (const QWidget *widget : form.findChildren<QWidget *>()) {
        // The actions of every child are checked, which covers context menus built from widget
        // actions. Separators have no text and are skipped.
        for (const QAction *action : widget->actions()) {
            if (!action->isSeparator() && !translated(action->text()))
                escaped << QStringLiteral("%1: \"%2\"").arg(described(widget), action->text());
        }
    }
    // findChildren does not return the window itself, so the window's own actions are checked
    // here.
    for (const QAction *action : form.actions())
        if (!translated(action->text()))
            escaped << QStringLiteral("window: \"%1\"").arg(action->text());
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
}

void TestPseudoTranslation::summaryLinesAreTranslated()
{
    Form1 &form = start();
    // Two files give the plan two rows. Row 1 has the long folder path and is used below for the
    // shortening check.
    form.fileList().append({QStringLiteral("/d/abc.txt"), QStringLiteral("/home/someone/a long folder/abc.txt")});
    test::Control<QAbstractButton>(form, "Option1")->click();
    test::Control<QLineEdit>(form, "Text1")->setText(QStringLiteral("b"));
    // PreviewRename builds the plan from Option1 and the text "b" and fills the summary.
    form.PreviewRename();
    auto *summary = test::Control<SummaryView>(form, "Text8");
    QCOMPARE(summary->model()->rowCount(), 2);
    const PlanRow row = form.plan().rows.at(1);
    const QString line = summary->model()->index(1, 0).data().toString();
    // The line must be bracketed and still hold both paths whole, so the paths are placed into a
    // translated text and are not themselves translated.
    QVERIFY2(translated(line) && line.contains(row.before) && line.contains(row.after), qPrintable(line));
    // Drawn shortened, the words stay whole around what is left of the paths.
    const QFontMetrics metrics(summary->font());
    // Three quarters of the full width forces shortening. The ellipsis U+2026 shows a cut was
    // made, and the brackets show that both ends of the text survived it.
    const QString drawn = ElidedSummaryLine(row, metrics, metrics.horizontalAdvance(line) * 3 / 4);
    QVERIFY2(translated(drawn) && drawn.contains(QChar(0x2026)), qPrintable(drawn));
    // Even with an empty second argument, the tooltip must hold both full paths inside a
    // translated text.
    const QString tip = SummaryToolTip(row, QString());
    QVERIFY2(translated(tip) && tip.contains(row.before) && tip.contains(row.after), qPrintable(tip));
    // summaryText joins lines with CR LF; section 1 is the second piece, which must also be
    // bracketed.
    QVERIFY2(translated(form.summaryText().section(QStringLiteral("\r\n"), 1, 1)), qPrintable(form.summaryText()));
}

void TestPseudoTranslation::messagesAreTranslated_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("typed");
    // Help; an input missing, and a count that is no number, as typed and at Start Renaming.
    QTest::newRow("help") << "PushButton6" << QString() << QString();
    QTest::newRow("renaming") << "PushButton2"
                              << "Option1" << QString();
    QTest::newRow("count not numeric") << "PushButton2"
                                       << "Option2"
                                       << "abc";
}

void TestPseudoTranslation::messagesAreTranslated()
{
    QFETCH(QString, button);
    QFETCH(QString, rule);
    QFETCH(QString, typed);
    Form1 &form = start();
    m_host.journal.clear();
    if (!rule.isEmpty()) {
        form.fileList().append(QStringLiteral("/d/abc.txt"));
        test::Control<QAbstractButton>(form, rule.toLatin1().constData())->click();
        // The text box is found from the option's name: mid(6) keeps what follows "Option", so
        // "Option2" gives "Text2".
        const QString box = QStringLiteral("Text") + rule.mid(6);
        test::Control<QLineEdit>(form, box.toLatin1().constData())->setText(typed);
    }
    test::Control<QPushButton>(form, button.toLatin1().constData())->click();
    const QStringList messages = m_host.calls(QStringLiteral("message"));
    // Guards against an empty loop below: each row must lead to at least one message, and each
    // message must be bracketed.
    QVERIFY(!messages.isEmpty());
    for (const QString &message : messages)
        QVERIFY2(translated(message), qPrintable(message));
}

// The window is shown, so this test needs a full QApplication.
QTEST_MAIN(TestPseudoTranslation)
#include "tst_pseudotranslation.moc"
