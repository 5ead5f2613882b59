// SPDX-License-Identifier: GPL-3.0-or-later
// The file list and the summary work out each row's place from its number: checked at the first,
// a middle and the last of a million rows.
#include "filelistmodel.h"
#include "filelistview.h"
#include "summaryview.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace quillory;

namespace {

constexpr int kRows = 1'000'000;

// A million lines that are made only when asked for.
class CountedLines : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : kRows; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QStringLiteral("line %1").arg(index.row());
    }
};

} // namespace

class TestUniformRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void rowsStandWhereTheirNumberSays_data();
    void rowsStandWhereTheirNumberSays();
    void scrollToBringsTheRowIntoView_data();
    void scrollToBringsTheRowIntoView();
    void keysMoveTheCurrentRow_data();
    void keysMoveTheCurrentRow();
    void shiftClickSelectsTheRange_data();
    void shiftClickSelectsTheRange();
    void theScrollBarCountsRows_data();
    void theScrollBarCountsRows();
    void aScreenReaderFindsEveryRow_data();
    void aScreenReaderFindsEveryRow();

private:
    // The view of the named kind, 520 by 169 pixels, over a million rows.
    QAbstractItemView *show(const QString &kind);
    QModelIndex row(int number) const { return m_view->model()->index(number, 0); }
    int rowHeight() const { return m_view->visualRect(row(0)).height(); }
    int wholeRowsShown() const { return m_view->viewport()->height() / rowHeight(); }
    void addKinds();
    void addBothViews();

    FileListModel m_files;
    CountedLines m_lines;
    std::unique_ptr<QAbstractItemView> m_view;
};

void TestUniformRows::initTestCase()
{
    QStringList paths;
    paths.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        paths.append(QStringLiteral("/data/folder %1/file %2.txt").arg(i / 1000).arg(i));
    m_files.append(paths);
    QCOMPARE(m_files.count(), kRows);
}

void TestUniformRows::cleanup()
{
    m_view.reset();
}

QAbstractItemView *TestUniformRows::show(const QString &kind)
{
    if (kind == QLatin1String("file list")) {
        m_view = std::make_unique<FileListView>(
            &m_files, [] { return false; }, QString());
    } else {
        auto summary = std::make_unique<SummaryView>();
        summary->setModel(&m_lines);
        m_view = std::move(summary);
    }
    m_view->resize(520, 169);
    m_view->show();
    if (!QTest::qWaitForWindowExposed(m_view.get()))
        return nullptr;
    return m_view.get();
}

void TestUniformRows::addKinds()
{
    QTest::addColumn<QString>("kind");
}

// A row for each view, for tests that ask the same of both.
void TestUniformRows::addBothViews()
{
    addKinds();
    QTest::newRow("file list") << "file list";
    QTest::newRow("summary") << "summary";
}

void TestUniformRows::rowsStandWhereTheirNumberSays_data()
{
    addKinds();
    QTest::addColumn<int>("number");
    for (const char *kind : {"file list", "summary"}) {
        QTest::addRow("%s, first", kind) << kind << 0;
        QTest::addRow("%s, middle", kind) << kind << kRows / 2;
        QTest::addRow("%s, last", kind) << kind << kRows - 1;
    }
}

void TestUniformRows::rowsStandWhereTheirNumberSays()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    QAbstractItemView *view = show(kind);
    QVERIFY(view);
    const int height = rowHeight();
    QVERIFY(height > 0);
    view->scrollTo(row(number), QAbstractItemView::PositionAtTop);
    const int top = view->verticalScrollBar()->value();
    QCOMPARE(top, std::min(number, kRows - wholeRowsShown()));

    const QRect place = view->visualRect(row(number));
    QCOMPARE(place.top(), (number - top) * height);
    QCOMPARE(place.height(), height);
    QVERIFY(view->viewport()->rect().contains(place.center()));
    QCOMPARE(view->indexAt(place.center()), row(number));
    QCOMPARE(view->indexAt(place.topLeft()), row(number));
    QCOMPARE(view->indexAt(place.bottomLeft()), row(number));
    // The pixel below the row is the next row's, or nothing's after the last.
    QCOMPARE(view->indexAt(place.bottomLeft() + QPoint(0, 1)), number + 1 < kRows ? row(number + 1) : QModelIndex());
    // The row above the viewport still has its place, above the top edge.
    if (top > 0)
        QCOMPARE(view->visualRect(row(top - 1)).bottom(), -1);
}

void TestUniformRows::scrollToBringsTheRowIntoView_data()
{
    addKinds();
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("topAfter"); // -1: the row ends at the bottom edge
    for (const char *kind : {"file list", "summary"}) {
        QTest::addRow("%s, shown already", kind) << kind << 100 << 102 << int(QAbstractItemView::EnsureVisible) << 100;
        QTest::addRow("%s, above", kind) << kind << 500000 << 10 << int(QAbstractItemView::EnsureVisible) << 10;
        QTest::addRow("%s, below", kind) << kind << 0 << 500000 << int(QAbstractItemView::EnsureVisible) << -1;
        QTest::addRow("%s, last", kind) << kind << 0 << kRows - 1 << int(QAbstractItemView::EnsureVisible) << -1;
        QTest::addRow("%s, at the bottom", kind)
            << kind << 0 << 700000 << int(QAbstractItemView::PositionAtBottom) << -1;
        QTest::addRow("%s, at the top", kind) << kind << 0 << 700000 << int(QAbstractItemView::PositionAtTop) << 700000;
    }
}

void TestUniformRows::scrollToBringsTheRowIntoView()
{
    QFETCH(QString, kind);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, hint);
    QFETCH(int, topAfter);
    QAbstractItemView *view = show(kind);
    QVERIFY(view);
    view->scrollTo(row(from), QAbstractItemView::PositionAtTop);
    view->scrollTo(row(to), QAbstractItemView::ScrollHint(hint));
    const QRect place = view->visualRect(row(to));
    QVERIFY2(view->viewport()->rect().contains(place.adjusted(0, 0, -1, 0)), qPrintable(kind));
    if (topAfter >= 0)
        QCOMPARE(view->verticalScrollBar()->value(), topAfter);
    else
        QCOMPARE(view->verticalScrollBar()->value(), to - wholeRowsShown() + 1);
}

void TestUniformRows::keysMoveTheCurrentRow_data()
{
    addKinds();
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("pagesDown"); // how far: in pages of the view's own kind
    QTest::addColumn<int>("rows");      // and in rows
    QTest::addColumn<int>("at");        // -1: wherever that leads; otherwise this row
    for (const char *kind : {"file list", "summary"}) {
        QTest::addRow("%s, down", kind) << kind << 10 << int(Qt::Key_Down) << 0 << 1 << -1;
        QTest::addRow("%s, up", kind) << kind << 10 << int(Qt::Key_Up) << 0 << -1 << -1;
        QTest::addRow("%s, up at the first", kind) << kind << 0 << int(Qt::Key_Up) << 0 << 0 << 0;
        QTest::addRow("%s, down at the last", kind) << kind << kRows - 1 << int(Qt::Key_Down) << 0 << 0 << kRows - 1;
        QTest::addRow("%s, page down", kind) << kind << 10 << int(Qt::Key_PageDown) << 1 << 0 << -1;
        QTest::addRow("%s, page down in the middle", kind)
            << kind << kRows / 2 << int(Qt::Key_PageDown) << 1 << 0 << -1;
        QTest::addRow("%s, page up", kind) << kind << 500 << int(Qt::Key_PageUp) << -1 << 0 << -1;
        QTest::addRow("%s, page down near the end", kind)
            << kind << kRows - 2 << int(Qt::Key_PageDown) << 0 << 0 << kRows - 1;
        QTest::addRow("%s, page up near the start", kind) << kind << 1 << int(Qt::Key_PageUp) << 0 << 0 << 0;
        QTest::addRow("%s, end", kind) << kind << 10 << int(Qt::Key_End) << 0 << 0 << kRows - 1;
        QTest::addRow("%s, home", kind) << kind << kRows - 5 << int(Qt::Key_Home) << 0 << 0 << 0;
    }
}

void TestUniformRows::keysMoveTheCurrentRow()
{
    QFETCH(QString, kind);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, pagesDown);
    QFETCH(int, rows);
    QFETCH(int, at);
    QAbstractItemView *view = show(kind);
    QVERIFY(view);
    view->setCurrentIndex(row(from));
    QTest::keyClick(view, Qt::Key(key));
    // A page is what the tree view moves by (the rows a viewport's height away) in the file list,
    // and what the list view moves by (a page less one row) in the summary.
    const int shown = view->viewport()->height();
    const int height = rowHeight();
    int page = 0;
    if (pagesDown > 0)
        page = kind == QLatin1String("file list") ? shown / height : std::max(1, shown / height - 1);
    else if (pagesDown < 0)
        page = kind == QLatin1String("file list") ? -((shown + height - 1) / height) : -std::max(1, shown / height - 1);
    const int expected = at >= 0 ? at : from + page + rows;
    QCOMPARE(view->currentIndex(), row(expected));
    // The current row is in view, whole.
    QVERIFY(view->viewport()->rect().contains(view->visualRect(view->currentIndex()).adjusted(0, 0, -1, 0)));
}

void TestUniformRows::shiftClickSelectsTheRange_data()
{
    addKinds();
    QTest::addColumn<bool>("range"); // the view selects a range (else the clicked row alone)
    QTest::newRow("file list") << "file list" << false;
    QTest::newRow("summary") << "summary" << true;
}

void TestUniformRows::shiftClickSelectsTheRange()
{
    QFETCH(QString, kind);
    QFETCH(bool, range);
    QAbstractItemView *view = show(kind);
    QVERIFY(view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row(1)).center());
    QCOMPARE(view->currentIndex(), row(1));
    const int last = kRows - 2;
    view->scrollTo(row(last));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, view->visualRect(row(last)).center());
    QCOMPARE(view->currentIndex(), row(last));
    const QItemSelection selection = view->selectionModel()->selection();
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.front().top(), range ? 1 : last);
    QCOMPARE(selection.front().bottom(), last);
    QVERIFY(!view->selectionModel()->isSelected(row(0)));
    QVERIFY(!view->selectionModel()->isSelected(row(kRows - 1)));

    // A plain click starts again from the row clicked.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row(last - 1)).center());
    QCOMPARE(view->selectionModel()->selection().size(), 1);
    QCOMPARE(view->selectionModel()->selection().front().top(), last - 1);
    QCOMPARE(view->selectionModel()->selection().front().bottom(), last - 1);
}

void TestUniformRows::theScrollBarCountsRows_data()
{
    addBothViews();
}

void TestUniformRows::theScrollBarCountsRows()
{
    QFETCH(QString, kind);
    QAbstractItemView *view = show(kind);
    QVERIFY(view);
    const QScrollBar *bar = view->verticalScrollBar();
    // The bar shows, as the rows do not fit.
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->pageStep(), wholeRowsShown());
    QCOMPARE(bar->maximum(), kRows - wholeRowsShown());
    QCOMPARE(bar->singleStep(), 1);
    // Scrolled to its end, the last row is the bottom one in view.
    view->verticalScrollBar()->setValue(bar->maximum());
    const QRect last = view->visualRect(row(kRows - 1));
    QVERIFY(view->viewport()->rect().contains(last.adjusted(0, 0, -1, 0)));
    QCOMPARE(view->indexAt(last.center()), row(kRows - 1));
    // A smaller viewport keeps the rows in view where they were.
    view->verticalScrollBar()->setValue(1000);
    view->resize(520, 120);
    QTRY_COMPARE(bar->pageStep(), wholeRowsShown());
    QCOMPARE(bar->value(), 1000);
    QCOMPARE(bar->maximum(), kRows - wholeRowsShown());
}

void TestUniformRows::aScreenReaderFindsEveryRow_data()
{
    addBothViews();
}

// A screen reader that starts while the rows are shown reads all of them, each with its text and
// where it stands on screen.
void TestUniformRows::aScreenReaderFindsEveryRow()
{
    QFETCH(QString, kind);
    QAbstractItemView *view = show(kind);
    QVERIFY(view);
    QAccessible::setActive(true);
    const auto off = qScopeGuard([] { QAccessible::setActive(false); });
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
    QVERIFY(face && face->tableInterface());
    QTRY_COMPARE(face->tableInterface()->rowCount(), kRows);
    QCOMPARE(face->tableInterface()->columnCount(), 1);
    const int number = kRows / 2;
    view->scrollTo(row(number), QAbstractItemView::PositionAtTop);
    QAccessibleInterface *cell = face->tableInterface()->cellAt(number, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), row(number).data().toString());
    const QRect place = view->visualRect(row(number));
    QCOMPARE(cell->rect(), QRect(view->viewport()->mapToGlobal(place.topLeft()), place.size()));
}

QTEST_MAIN(TestUniformRows)
#include "tst_uniformrows.moc"
