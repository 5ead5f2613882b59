// SPDX-License-Identifier: GPL-3.0-or-later
#include "elidedpath.h"
#include "filelistmodel.h"
#include "filelistview.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

using namespace quillory;

// Drives a FileListView over a FileListModel with simulated mouse, keys and help events, and
// checks ElidePath on its own.
class TestFileListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void doubleClickAndDeleteRemoveTheSelectedEntry();
    void otherKeysRemoveNothing();
    void refusedWhileHourglass();
    void emptyListOrNoSelection();
    void dragSwapsOnlyTheTwoEntries();
    void equalTextsAreNotSwapped();
    void dragScrollsNearTheEdges();
    void hintOverTheWholeList();
    void longPathsKeepTheirNames_data();
    void longPathsKeepTheirNames();

private:
    // Viewport coordinates, which the QTest mouse helpers expect when given the viewport.
    QPoint centreOf(int row) const { return m_view->visualRect(m_model->index(row)).center(); }
    // Row i ends up holding "/d/(i+1)", so a row's text shows whether it moved.
    void fill(int count)
    {
        QStringList entries;
        for (int i = 1; i <= count; ++i)
            entries.append(QStringLiteral("/d/%1").arg(i));
        m_model->append(entries);
    }

    std::unique_ptr<FileListModel> m_model;
    std::unique_ptr<FileListView> m_view;
    // Read through the lambda at each call, so a test can switch it on after the view exists.
    bool m_hourglass = false;
};

void TestFileListView::init()
{
    m_hourglass = false;
    m_model = std::make_unique<FileListModel>();
    // The view holds the model's pointer, so cleanup() must destroy the view first.
    m_view = std::make_unique<FileListView>(
        m_model.get(), [this] { return m_hourglass; }, QString());
    m_view->resize(520, 169); // the list's size in the window
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestFileListView::cleanup()
{
    // View before model, since the view points at the model.
    m_view.reset();
    m_model.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestFileListView::doubleClickAndDeleteRemoveTheSelectedEntry()
{
    fill(3);
    // Double-clicking row 1 removes "/d/2"; Delete then removes the current row 0, "/d/1".
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, centreOf(1));
    QCOMPARE(m_model->entries(), (QStringList{"/d/1", "/d/3"}));
    m_view->setCurrentIndex(m_model->index(0));
    QTest::keyClick(m_view.get(), Qt::Key_Delete);
    QCOMPARE(m_model->entries(), QStringList{"/d/3"});
}

void TestFileListView::otherKeysRemoveNothing()
{
    fill(2);
    m_view->setCurrentIndex(m_model->index(0));
    // Only Delete removes; Backspace and a letter leave both entries.
    QTest::keyClick(m_view.get(), Qt::Key_Backspace);
    QTest::keyClick(m_view.get(), Qt::Key_X);
    QCOMPARE(m_model->count(), 2);
}

void TestFileListView::refusedWhileHourglass()
{
    fill(2);
    m_view->setCurrentIndex(m_model->index(0));
    // While the hourglass shows, both Delete and a double-click are ignored.
    m_hourglass = true;
    QTest::keyClick(m_view.get(), Qt::Key_Delete);
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, centreOf(1));
    QCOMPARE(m_model->count(), 2);
}

void TestFileListView::emptyListOrNoSelection()
{
    // On an empty list a double-click in empty space and Delete do nothing.
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(m_view.get(), Qt::Key_Delete);
    fill(2);
    m_view->clearSelection();
    // With no selection RemoveSelected removes nothing.
    m_view->RemoveSelected();
    QCOMPARE(m_model->count(), 2);
}

void TestFileListView::dragSwapsOnlyTheTwoEntries()
{
    fill(8);
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, centreOf(1));
    QTest::mouseMove(m_view->viewport(), centreOf(6)); // one fast move from entry 2 to entry 7
    QCOMPARE(m_model->entries(), (QStringList{"/d/1", "/d/7", "/d/3", "/d/4", "/d/5", "/d/6", "/d/2", "/d/8"}));
    QCOMPARE(m_view->currentIndex().row(), 6); // the selection moved with the dragged text
    // Moving back swaps the dragged text again with the entry under the mouse: "/d/2" goes to row
    // 5 and "/d/6" to row 6.
    QTest::mouseMove(m_view->viewport(), centreOf(5));
    QCOMPARE(m_model->entry(5), QStringLiteral("/d/2"));
    QCOMPARE(m_model->entry(6), QStringLiteral("/d/6"));
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, centreOf(5));
    QTest::mouseMove(m_view->viewport(), centreOf(0)); // button up: moving swaps nothing
    QCOMPARE(m_model->entry(0), QStringLiteral("/d/1"));
}

void TestFileListView::equalTextsAreNotSwapped()
{
    // Rows 0 and 2 hold the same text.
    m_model->append(QStringList{"/d/same", "/d/other", "/d/same"});
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, centreOf(0));
    // Landing on an entry with equal text neither swaps nor moves the current row.
    QTest::mouseMove(m_view->viewport(), centreOf(2));
    QCOMPARE(m_model->entries(), (QStringList{"/d/same", "/d/other", "/d/same"}));
    QCOMPARE(m_view->currentIndex().row(), 0);
}

void TestFileListView::dragScrollsNearTheEdges()
{
    fill(100);
    QScrollBar *bar = m_view->verticalScrollBar();
    // Used to press one row below the middle point.
    const int rowHeight = m_view->visualRect(m_model->index(0)).height();
    // The viewport's offset inside the view; the kScroll thresholds are in view coordinates, as
    // the mapTo check below shows.
    const int headerHeight = m_view->viewport()->mapTo(m_view.get(), QPoint(0, 0)).y();

    // Dragging down past the lower threshold brings the next entry into view.
    const int lastVisible = m_view->indexAt(QPoint(5, m_view->viewport()->height() - 2)).row();
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, centreOf(lastVisible - 1));
    QTest::mouseMove(m_view->viewport(), centreOf(lastVisible));
    QVERIFY(m_view->viewport()->mapTo(m_view.get(), centreOf(lastVisible)).y() > FileListView::kScrollDownAbove);
    QTRY_VERIFY(bar->value() > 0);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, centreOf(lastVisible));

    // In the middle band nothing scrolls.
    const int before = bar->value();
    // The midpoint of the band between the thresholds, turned into viewport coordinates.
    const int middleY = (FileListView::kScrollUpBelow + FileListView::kScrollDownAbove) / 2 - headerHeight;
    const int middleRow = m_view->indexAt(QPoint(5, middleY)).row();
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, QPoint(5, middleY + rowHeight));
    QTest::mouseMove(m_view->viewport(), QPoint(5, middleY));
    // The swap still happens: if middleRow is 3, row 4 now holds "/d/4" instead of "/d/5", yet the
    // bar stays put.
    QCOMPARE(m_model->entry(middleRow + 1), QStringLiteral("/d/%1").arg(middleRow + 1));
    QCOMPARE(bar->value(), before);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, QPoint(5, middleY));

    // Near the top edge the entry before comes into view.
    const int top = m_view->indexAt(QPoint(5, 2)).row();
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, centreOf(top + 1));
    QTest::mouseMove(m_view->viewport(), centreOf(top));
    QTRY_VERIFY(bar->value() < before);
}

// The hint was shown only over the list's empty part: over an entry the entry's path stood in its
// place. Whatever the entries may say of themselves, the list's hint is what shows.
void TestFileListView::hintOverTheWholeList()
{
    // The hint text expected both as the view's tool tip and as the text shown.
    const QString hint = QStringLiteral(
        "Drag and drop files here. Double-click item to remove it. "
        "Move | line to right and out of window to reveal full names.");
    QCOMPARE(m_view->toolTip(), hint);
    fill(3);
    // A point below the third entry, where no row lies.
    const QPoint below(10, m_view->viewport()->height() - 5);
    QVERIFY(!m_view->indexAt(below).isValid());
    for (const QPoint &at : {centreOf(0), centreOf(2), below}) {
        QToolTip::hideText();
        // A tool-tip help event sent to the viewport at each point, as the toolkit would send when
        // hovering.
        QHelpEvent event(QEvent::ToolTip, at, m_view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m_view->viewport(), &event);
        QCOMPARE(QToolTip::text(), hint);
    }
    QToolTip::hideText();
}

void TestFileListView::longPathsKeepTheirNames_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");   // in average characters of the font
    QTest::addColumn<QString>("kept"); // what stays whole at the end ("" : the path as it is)
    // Far wider than 40 average characters in any usual font.
    const QString deep = "/home/user/Pictures/holiday 2023/Portugal/Lisbon/day 3/IMG_0001 - copy.jpg";
    QTest::newRow("fits") << "/d/a.txt" << 40 << "";
    QTest::newRow("folder-shortened") << deep << 40 << "/IMG_0001 - copy.jpg";
    QTest::newRow("folder-shortened-more") << deep << 25 << "/IMG_0001 - copy.jpg";
    // The name alone is too long, so only the end of its extension stays whole.
    QTest::newRow("name-too-long-itself") << "/d/" + QString(80, 'n') + ".txt" << 30 << ".txt";
    // A bare name with no folder part.
    QTest::newRow("bare-name") << QString(80, 'n') + ".txt" << 30 << ".txt";
    // clang-format on
}

void TestFileListView::longPathsKeepTheirNames()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(QString, kept);
    const QFontMetrics metrics(m_view->font());
    // The width turned into pixels for this font.
    const int pixels = width * metrics.averageCharWidth();
    const QString shown = ElidePath(path, metrics, pixels);
    // Whatever is cut, the shown text fits.
    QVERIFY2(metrics.horizontalAdvance(shown) <= pixels, qPrintable(shown));
    if (kept.isEmpty()) {
        QCOMPARE(shown, path);
        return;
    }
    // Shortened in the middle: the start of the path and the end of its name show.
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    QVERIFY2(shown.endsWith(kept), qPrintable(shown));
    // The first character of the path stays.
    QCOMPARE(shown.front(), path.front());
}

QTEST_MAIN(TestFileListView)
#include "tst_filelistview.moc"
