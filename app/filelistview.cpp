// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelistview.h"

#include "elidedpath.h"
#include "filelistmodel.h"
#include "listcommands.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace quillory {

namespace {

// Shows each entry's path in the width of the column: a long path loses characters in the middle
// of its folder, and its file name stays in view.
class PathDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QWidget *view = option->widget;
        const QStyle *style = view ? view->style() : QApplication::style();
        // The style leaves a margin on each side of an item's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        option->text = ElidePath(option->text, option->fontMetrics, option->rect.width() - 2 * margin);
        option->textElideMode = Qt::ElideNone;
    }
};

} // namespace

FileListView::FileListView(FileListModel *model, std::function<bool()> hourglassShown, const QString &dragCursorFile,
                           QWidget *parent)
    : UniformRowsView(parent),
      m_model(model),
      m_hourglassShown(std::move(hourglassShown))
{
    setModel(model);
    setItemDelegate(new PathDelegate(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true); // a million rows cost nothing to lay out
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false); // entries move within the list; nothing is dragged out of it
    setAcceptDrops(true);  // files and folders dropped from a file manager
    setDropIndicatorShown(false);
    setMouseTracking(true);
    setToolTip(
        tr("Drag and drop files here. Double-click item to remove it. "
           "Move | line to right and out of window to reveal full names."));
    if (QFileInfo::exists(dragCursorFile)) {
        const QPixmap picture(dragCursorFile);
        if (!picture.isNull())
            m_dragCursor = QCursor(picture);
    }
    QAccessible::installActivationObserver(this);
}

FileListView::~FileListView()
{
    QAccessible::removeActivationObserver(this);
}

QRect FileListView::rowSpan() const
{
    return QRect(header()->sectionViewportPosition(0), 0, header()->sectionSize(0), 0);
}

void FileListView::scrollAcrossTo(const QModelIndex &index, ScrollHint hint)
{
    // As the tree view has it: a column wider than the viewport shows its start.
    const int viewportWidth = viewport()->width();
    const int offset = header()->offset();
    const int position = header()->sectionPosition(index.column());
    const int width = header()->sectionSize(index.column());
    if (hint == PositionAtCenter)
        horizontalScrollBar()->setValue(position - ((viewportWidth - width) / 2));
    else if (position - offset < 0 || width > viewportWidth)
        horizontalScrollBar()->setValue(position);
    else if (position - offset + width > viewportWidth)
        horizontalScrollBar()->setValue(position - viewportWidth + width);
}

bool FileListView::usesBaseLayout() const
{
    // The tree's accessible face counts and finds its rows in the tree's own layout.
    return m_screenReader;
}

void FileListView::accessibilityActiveChanged(bool active)
{
    m_screenReader = active;
    scheduleDelayedItemsLayout();
}

int FileListView::sizeHintForColumn(int column) const
{
    // The widest entry among the rows in view and those around them, up to the header's count of
    // rows to measure, as the tree view sizes a column to its contents.
    const int count = rowCount();
    if (count == 0)
        return -1;
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int most = header()->resizeContentsPrecision() <= 0 ? count : header()->resizeContentsPrecision();
    int above = std::min(firstShownRow(), count - 1);
    int below = std::min(count - 1, above + rowsPerPage());
    int width = 0;
    auto measure = [&](int row) {
        const QModelIndex index = model()->index(row, column, rootIndex());
        width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
    };
    int measured = 0;
    for (int row = above; row <= below && measured < most; ++row, ++measured)
        measure(row);
    while (measured < most && (above > 0 || below < count - 1)) {
        if (below < count - 1) {
            measure(++below);
            ++measured;
        }
        if (above > 0 && measured < most) {
            measure(--above);
            ++measured;
        }
    }
    return width;
}

void FileListView::RemoveSelected()
{
    if (m_hourglassShown && m_hourglassShown())
        return;
    if (m_model->count() == 0)
        return;
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    m_model->remove(selected.first().row());
}

bool FileListView::viewportEvent(QEvent *event)
{
    // The item view would ask the entry under the pointer for a tooltip of its own; the list's
    // hint is what the user needs to see wherever the pointer rests on it.
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), toolTip(), viewport());
        return true;
    }
    return UniformRowsView::viewportEvent(event);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    UniformRowsView::mouseDoubleClickEvent(event);
    RemoveSelected();
}

void FileListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        RemoveSelected();
        return;
    }
    UniformRowsView::keyPressEvent(event);
}

void FileListView::mousePressEvent(QMouseEvent *event)
{
    UniformRowsView::mousePressEvent(event);
    m_ListMouseDown = true;
    const QModelIndex item = indexAt(event->position().toPoint());
    if (item.isValid()) {
        if (m_dragCursor)
            viewport()->setCursor(*m_dragCursor);
        const QModelIndexList selected = selectionModel()->selectedRows();
        m_DragItem = selected.isEmpty() ? QPersistentModelIndex(item) : QPersistentModelIndex(selected.first());
    }
}

void FileListView::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT pointerMoved();
    if (!m_ListMouseDown) {
        UniformRowsView::mouseMoveEvent(event);
        return;
    }
    // While a button is down the move is ours: the view's own rubber-band selection stays out.
    const QModelIndex hover = indexAt(event->position().toPoint());
    if (!hover.isValid() || !m_DragItem.isValid())
        return;
    const int from = m_DragItem.row();
    const int to = hover.row();
    if (m_model->entry(from) == m_model->entry(to))
        return;
    m_model->swapTexts(from, to);
    setCurrentIndex(hover);
    m_DragItem = QPersistentModelIndex(hover);

    // Scroll when the pointer nears the list's top or bottom edge, measured from the list's
    // own top edge, so it works wherever the window stands.
    const int y = viewport()->mapTo(this, event->position().toPoint()).y();
    if (y < kScrollUpBelow && to > 0)
        scrollTo(m_model->index(to - 1));
    else if (y > kScrollDownAbove && to + 1 < m_model->count())
        scrollTo(m_model->index(to + 1));
}

void FileListView::mouseReleaseEvent(QMouseEvent *event)
{
    UniformRowsView::mouseReleaseEvent(event);
    m_ListMouseDown = false;
    viewport()->setCursor(Qt::ArrowCursor);
}

namespace {

// A drop carries this machine's files or folders: anything else (plain text, web links, files
// named on another machine) is refused.
bool offersLocalFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), IsThisMachinesFile);
}

} // namespace

bool FileListView::takesDrop(const QMimeData *dropped) const
{
    // Under the hourglass a long command (a folder walk) is filling the list: a drop waits.
    return offersLocalFiles(dropped) && !(m_hourglassShown && m_hourglassShown());
}

void FileListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (takesDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore(); // the pointer shows that a drop is refused
}

void FileListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (takesDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileListView::dropEvent(QDropEvent *event)
{
    if (!takesDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT pathsDropped(PathsFromUrls(event->mimeData()->urls()));
}

} // namespace quillory
