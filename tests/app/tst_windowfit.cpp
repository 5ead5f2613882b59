// SPDX-License-Identifier: GPL-3.0-or-later
// A screen smaller than the window: runs on an offscreen screen of 1280 x 1024 pixels at twice
// the size (640 x 512 as the window measures), where the window used to stand at a negative x,
// wider than the screen, with its right half out of reach.
#include "filelistmodel.h"
#include "form1.h"
#include "planmodels.h"
#include "scriptedhost.h"
#include "startwindow.h"
#include "testdir.h"
#include "windowfit.h"
#include "windowtest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace quillory;
using test::ScriptedHost;

class TestWindowFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void fittedSize_data();
    void fittedSize();
    void framePlace_data();
    void framePlace();
    void windowLargerThanTheScreenIsFitted();
    void everyControlStaysReachable();
    void tabBringsEachControlIntoView();
    void aScreenWithRoomShowsTheWholeWindow();

private:
    Form1 &start()
    {
        m_form = test::StartWindow(m_host, m_program, m_data);
        return *m_form;
    }
    QScrollArea *scroller() const { return m_form->findChild<QScrollArea *>(); }
    // The window was drawn for five rules; with more, the options panel (Frame1) is taller than drawn
    // and everything below it, the window's bottom included, moves down by as much.
    static int panelGrowth(Form1 &form) { return form.findChild<QWidget *>("Frame1")->height() - TwipsToPixels(3195); }
    // The part of the window where the scrolled controls show, in the window's coordinates.
    QRect shownArea() const
    {
        QWidget *viewport = scroller()->viewport();
        return QRect(viewport->mapTo(m_form.get(), QPoint(0, 0)), viewport->size());
    }

    test::TestDir m_program, m_data;
    ScriptedHost m_host;
    std::unique_ptr<Form1> m_form;
};

void TestWindowFit::cleanup()
{
    m_form.reset();
    m_host = ScriptedHost();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestWindowFit::fittedSize_data()
{
    // clang-format off
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("fitted");  // the content is 1064 x 353, a scroll bar 15
    QTest::newRow("fits") << QSize(1920, 1050) << QSize(1064, 353);
    QTest::newRow("fits-exactly") << QSize(1064, 353) << QSize(1064, 353);
    QTest::newRow("too-narrow") << QSize(632, 1000) << QSize(632, 368);
    QTest::newRow("too-low") << QSize(1300, 300) << QSize(1079, 300);
    QTest::newRow("both") << QSize(632, 300) << QSize(632, 300);
    QTest::newRow("narrow-bar-makes-it-too-low") << QSize(900, 360) << QSize(900, 360);
    QTest::newRow("low-bar-makes-it-too-narrow") << QSize(1070, 340) << QSize(1070, 340);
    // clang-format on
}

void TestWindowFit::fittedSize()
{
    QFETCH(QSize, room);
    QFETCH(QSize, fitted);
    QCOMPARE(FittedWindowSize(QSize(1064, 353), room, 15), fitted);
}

void TestWindowFit::framePlace_data()
{
    // clang-format off
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("inside-stays") << QRect(100, 50, 400, 300) << QRect(0, 0, 640, 512) << QPoint(100, 50);
    QTest::newRow("left-of-screen-centred") << QRect(-424, 80, 600, 300) << QRect(0, 0, 640, 512) << QPoint(19, 105);
    QTest::newRow("wider-than-area-at-its-left") << QRect(-424, 80, 700, 300) << QRect(0, 0, 640, 512) << QPoint(0, 105);
    QTest::newRow("under-a-top-panel") << QRect(0, 0, 640, 480) << QRect(0, 32, 640, 480) << QPoint(0, 32);
    // clang-format on
}

void TestWindowFit::framePlace()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(FramePlace(frame, available), place);
}

void TestWindowFit::windowLargerThanTheScreenIsFitted()
{
    Form1 &form = start();
    const QRect available = form.screen()->availableGeometry();
    QVERIFY(available.width() < TwipsToPixels(15960));
    // The whole frame, caption and close box included, lies on the screen.
    QVERIFY2(available.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                            .arg(form.frameGeometry().x())
                            .arg(form.frameGeometry().y())
                            .arg(form.frameGeometry().width())
                            .arg(form.frameGeometry().height())));
    QCOMPARE(form.minimumSize(), form.maximumSize()); // still of a fixed size
    QVERIFY(scroller());
    QVERIFY(scroller()->horizontalScrollBar()->isVisible());
    // Inside, every control keeps its place and size: nothing is drawn smaller.
    const int growth = panelGrowth(form);
    QCOMPARE(scroller()->widget()->size(), QSize(TwipsToPixels(15960), TwipsToPixels(5295) + growth));
    QCOMPARE(form.findChild<QWidget *>("PushButton2")->geometry(),
             QRect(TwipsToPixels(120), TwipsToPixels(4785) + growth, TwipsToPixels(15720), TwipsToPixels(405)));
    QCOMPARE(form.findChild<QWidget *>("Text1")->parentWidget()->objectName(), QStringLiteral("Frame1"));
    // It opens at its top left corner, where the reading starts, with the focus on a control wholly
    // in view: the chosen rule's input lies beyond the right edge, the list does not. Before, it
    // opened scrolled part-way, "Add Files" and the list's left edge out of view on the left and
    // the focused input cut on the right.
    const auto wholly = [&](const char *name) {
        QWidget *control = form.findChild<QWidget *>(QLatin1String(name));
        return shownArea().contains(QRect(control->mapTo(&form, QPoint(0, 0)), control->size()));
    };
    QTRY_COMPARE(form.focusWidget(), form.findChild<QWidget *>("ListView1"));
    QCOMPARE(scroller()->horizontalScrollBar()->value(), 0);
    QCOMPARE(scroller()->verticalScrollBar()->value(), 0);
    QVERIFY(wholly("ListView1"));
    QVERIFY(wholly("PushButton3"));
    QVERIFY(!wholly("Text1"));
}

void TestWindowFit::everyControlStaysReachable()
{
    Form1 &form = start();
    form.fileList().append(QStringLiteral("/d/a1"));
    for (const char *name :
         {"ListView1", "PushButton3", "PushButton8", "Option5", "Text1", "Check1", "Text7", "Text8", "PushButton2"}) {
        QWidget *control = form.findChild<QWidget *>(QLatin1String(name));
        scroller()->ensureWidgetVisible(control, 0, 0);
        const QRect where(control->mapTo(&form, QPoint(0, 0)), control->size());
        QVERIFY2(shownArea().contains(where.center()), name);
    }
    // The one at the far right end can be used: type there, then start the renaming.
    auto *text1 = form.findChild<QLineEdit *>("Text1");
    scroller()->ensureWidgetVisible(text1);
    QTest::keyClicks(text1, "a");
    QCOMPARE(form.plan().rows.size(), 1);
    auto *start = form.findChild<QPushButton *>("PushButton2");
    scroller()->ensureWidgetVisible(start, 0, 0);
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(m_host.calls("message").last(), QStringLiteral("Done."));
}

void TestWindowFit::tabBringsEachControlIntoView()
{
    Form1 &form = start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.findChild<QWidget *>("ListView1")->setFocus();
    QStringList visited;
    for (int i = 0; i < 20; ++i) {
        QWidget *focused = QApplication::focusWidget();
        visited.append(focused->objectName());
        const QRect where(focused->mapTo(&form, QPoint(0, 0)), focused->size());
        QVERIFY2(shownArea().intersects(where), qPrintable(focused->objectName()));
        QTest::keyClick(focused, Qt::Key_Tab);
        if (QApplication::focusWidget()->objectName() == visited.first())
            break;
    }
    // The order is the window's own, the scroll area takes no stop of its own.
    QCOMPARE(visited,
             (QStringList{"ListView1", "PushButton3", "PushButton4", "PushButton5", "PushButton7", "PushButton9",
                          "PushButton10", "PushButton6", "PushButton8", "Option1", "Text1", "Text8", "PushButton2"}));
}

void TestWindowFit::aScreenWithRoomShowsTheWholeWindow()
{
    Form1 &form = start();
    QVERIFY(scroller());
    form.findChild<QWidget *>("Text1")->setFocus();
    form.fitInto(QRect(0, 0, 1920, 1050));
    QVERIFY(!scroller());
    const int growth = panelGrowth(form);
    QCOMPARE(form.size(), QSize(TwipsToPixels(15960), TwipsToPixels(5295) + growth));
    QCOMPARE(form.findChild<QWidget *>("ListView1")->parentWidget(), &form);
    QCOMPARE(form.findChild<QWidget *>("PushButton2")->geometry().topLeft(),
             QPoint(TwipsToPixels(120), TwipsToPixels(4785) + growth));
    QVERIFY(form.findChild<QWidget *>("PushButton2")->isVisible());
    QCOMPARE(QApplication::focusWidget(), form.findChild<QWidget *>("Text1"));
    // And back to the small screen.
    form.fitInto(form.screen()->availableGeometry());
    QVERIFY(scroller());
    QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
