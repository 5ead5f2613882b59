// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>
#include <climits>
#include <type_traits>

namespace quillory {

// A one-column list whose rows all have the height of the first: where a row stands is worked out
// from its number, so the view keeps nothing per row and a million entries cost it nothing. Base
// is the Qt view whose look, keys and accessibility the list keeps (QTreeView or QListView); its
// own per-row layout is never built. The vertical scroll bar counts rows. A subclass says where
// the column lies across the viewport (rowSpan).
template <class Base> class UniformRowsView : public Base
{
    static constexpr bool kTree = std::is_base_of_v<QTreeView, Base>;

public:
    using Base::Base;

    // The height of every row, measured on the first row's item; at least one pixel.
    int uniformRowHeight() const
    {
        if (m_rowHeight <= 0)
            m_rowHeight = rowCount() > 0 ? this->sizeHintForRow(0) : 0;
        return std::max(1, m_rowHeight);
    }

    int rowCount() const { return this->model() ? this->model()->rowCount(this->rootIndex()) : 0; }

    // How many rows fit whole in the viewport; at least one.
    int rowsPerPage() const { return std::max(1, this->viewport()->height() / uniformRowHeight()); }

    // The row at the top of the viewport.
    int firstShownRow() const { return this->verticalScrollBar()->value(); }

    QRect visualRect(const QModelIndex &index) const override
    {
        layOutNow();
        if (!isRow(index))
            return {};
        const QRect span = rowSpan();
        const int height = uniformRowHeight();
        return QRect(span.left(), pixels(qint64(index.row() - firstShownRow()) * height), span.width(), height);
    }

    QModelIndex indexAt(const QPoint &point) const override
    {
        layOutNow();
        const QRect span = rowSpan();
        if (point.x() < span.left() || point.x() > span.right())
            return {};
        const qint64 y = qint64(point.y()) + qint64(firstShownRow()) * uniformRowHeight();
        if (y < 0)
            return {};
        const qint64 row = y / uniformRowHeight();
        if (row >= rowCount())
            return {};
        return this->model()->index(int(row), 0, this->rootIndex());
    }

    void scrollTo(const QModelIndex &index,
                  QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible) override
    {
        if (!isRow(index))
            return;
        layOutNow();
        updateRowScrollBar();
        const int row = index.row();
        const int top = firstShownRow();
        const int page = rowsPerPage();
        QScrollBar *bar = this->verticalScrollBar();
        if (hint == QAbstractItemView::PositionAtTop || (hint == QAbstractItemView::EnsureVisible && row < top)) {
            bar->setValue(row);
        } else if (hint == QAbstractItemView::PositionAtBottom
                   || (hint == QAbstractItemView::EnsureVisible && row >= top + page)) {
            bar->setValue(row - page + 1);
        } else if (hint == QAbstractItemView::PositionAtCenter) {
            // The row in the middle, one row nearer the top when the page has no middle row.
            const int height = uniformRowHeight();
            bar->setValue(row - (this->viewport()->height() / 2 + height - 1) / height + 1);
        }
        scrollAcrossTo(index, hint);
    }

    void doItemsLayout() override
    {
        m_rowHeight = 0;
        if (usesBaseLayout()) {
            Base::doItemsLayout();
            return;
        }
        // Not the base's layout, on purpose: the scroll bars and a repaint are all it takes here.
        QAbstractItemView::doItemsLayout(); // NOLINT(bugprone-parent-virtual-call)
        if constexpr (kTree)
            this->header()->doItemsLayout();
    }

    void keyboardSearch(const QString &search) override
    {
        // The model is asked from the current row on; nothing here depends on a layout.
        QAbstractItemView::keyboardSearch(search); // NOLINT(bugprone-parent-virtual-call)
    }

protected:
    // Where the column stands across the viewport: its left edge and its width (the top and the
    // height are not read).
    virtual QRect rowSpan() const = 0;

    // What a view with a horizontal scroll bar does when a row is scrolled into view.
    virtual void scrollAcrossTo(const QModelIndex &, QAbstractItemView::ScrollHint) {}

    // Whether the base view lays its rows out after all (a tree whose accessibility reads them).
    virtual bool usesBaseLayout() const { return false; }

    int verticalOffset() const override { return pixels(qint64(firstShownRow()) * uniformRowHeight()); }

    QModelIndex moveCursor(QAbstractItemView::CursorAction action, Qt::KeyboardModifiers) override
    {
        layOutNow();
        const int count = rowCount();
        if (count == 0)
            return {};
        const QModelIndex current = this->currentIndex();
        if (!isRow(current))
            return rowIndex(0);
        const int row = current.row();
        const int height = uniformRowHeight();
        const int viewportHeight = this->viewport()->height();
        int to = row;
        switch (action) {
        case QAbstractItemView::MoveUp:
        case QAbstractItemView::MovePrevious: to = row - 1; break;
        case QAbstractItemView::MoveDown:
        case QAbstractItemView::MoveNext: to = row + 1; break;
        case QAbstractItemView::MovePageUp:
            if constexpr (kTree) {
                // The row a viewport's height above; the first when there is none.
                to = row - (viewportHeight + height - 1) / height;
            } else {
                to = row - std::max(1, viewportHeight / height - 1); // a page less one row
            }
            break;
        case QAbstractItemView::MovePageDown:
            if constexpr (kTree)
                to = row + viewportHeight / height;
            else
                to = row + std::max(1, viewportHeight / height - 1);
            break;
        case QAbstractItemView::MoveHome: to = 0; break;
        case QAbstractItemView::MoveEnd: to = count - 1; break;
        case QAbstractItemView::MoveLeft:
        case QAbstractItemView::MoveRight:
            if constexpr (kTree) {
                // Nothing to the side of a row: the arrows scroll a wide column instead.
                QScrollBar *bar = this->horizontalScrollBar();
                const int before = bar->value();
                bar->setValue(before + (action == QAbstractItemView::MoveLeft ? -1 : 1) * bar->singleStep());
                m_movedAcross = bar->value() != before;
            }
            return current;
        }
        return rowIndex(std::clamp(to, 0, count - 1));
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        m_movedAcross = false;
        Base::keyPressEvent(event);
        if (m_movedAcross)
            event->accept();
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if constexpr (kTree) {
            // As the tree view has it: a double click beside the rows does nothing, and one on a
            // row that was not pressed first presses it.
            const QPoint point = event->position().toPoint();
            if (this->state() != QAbstractItemView::NoState || !this->viewport()->rect().contains(point)
                || !this->indexAt(point).isValid())
                return;
            QAbstractItemView::mouseDoubleClickEvent(event); // NOLINT(bugprone-parent-virtual-call)
        } else {
            Base::mouseDoubleClickEvent(event);
        }
    }

    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override
    {
        if (!this->selectionModel())
            return;
        layOutNow();
        QItemSelection selection;
        const QRect span = rowSpan();
        const QRect area = rect.normalized();
        const int count = rowCount();
        if (count > 0 && area.right() >= span.left() && area.left() <= span.right()) {
            const qint64 offset = qint64(firstShownRow()) * uniformRowHeight();
            const qint64 top = std::max<qint64>(0, (area.top() + offset) / uniformRowHeight());
            const qint64 bottom = std::min<qint64>(count - 1, (area.bottom() + offset) / uniformRowHeight());
            if (area.bottom() + offset >= 0 && top <= bottom)
                selection.select(rowIndex(int(top)), rowIndex(int(bottom)));
        }
        this->selectionModel()->select(selection, command);
    }

    QRegion visualRegionForSelection(const QItemSelection &selection) const override
    {
        const QRect shown = this->viewport()->rect();
        const QRect span = rowSpan();
        const int height = uniformRowHeight();
        const qint64 first = firstShownRow();
        QRegion region;
        for (const QItemSelectionRange &range : selection) {
            if (range.parent() != this->rootIndex() || !range.isValid())
                continue;
            const qint64 top = (range.top() - first) * height;
            const qint64 bottom = (range.bottom() + 1 - first) * height;
            if (bottom <= 0 || top >= shown.height())
                continue;
            const int clippedTop = int(std::max<qint64>(top, 0));
            const int clippedBottom = int(std::min<qint64>(bottom, shown.height()));
            region += QRect(span.left(), clippedTop, span.width(), clippedBottom - clippedTop);
        }
        return region;
    }

    void updateGeometries() override
    {
        // The tree view lays its rows out from here when it has none; the layout comes back here.
        if (m_updatingGeometries)
            return;
        m_updatingGeometries = true;
        // The base view sets the vertical bar from a layout it does not have here: it is set again
        // from the rows, and the rows shown stay where they were unless there are fewer now. The
        // bar itself tells the scroll area whether to show it, so only the base's setting is quiet.
        QScrollBar *bar = this->verticalScrollBar();
        const int top = bar->value();
        {
            const QSignalBlocker quiet(bar);
            if constexpr (kTree)
                Base::updateGeometries(); // the header's place and the horizontal bar
            else
                QAbstractItemView::updateGeometries(); // NOLINT(bugprone-parent-virtual-call)
        }
        updateRowScrollBar();
        bar->setValue(top);
        m_updatingGeometries = false;
    }

    void scrollContentsBy(int dx, int dy) override
    {
        if constexpr (kTree) {
            if (dx) {
                // The header scrolls with the column, as the tree view has it.
                this->header()->setOffset(this->horizontalScrollBar()->value());
                dx = this->isRightToLeft() ? -dx : dx;
            }
        } else {
            dx = 0;
        }
        // The base views would scroll by a layout they do not have: the viewport moves by whole rows.
        QAbstractItemView::scrollContentsBy(dx, dy * uniformRowHeight()); // NOLINT(bugprone-parent-virtual-call)
    }

    bool viewportEvent(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            m_hoverRow = this->indexAt(static_cast<QHoverEvent *>(event)->position().toPoint()).row();
            break;
        case QEvent::HoverLeave:
        case QEvent::Leave: m_hoverRow = -1; break;
        default: break;
        }
        return Base::viewportEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        layOutNow();
        const int count = rowCount();
        if (count == 0)
            return;
        const int height = uniformRowHeight();
        const int first = firstShownRow();
        const int from = std::max(0, first + std::max(0, event->rect().top()) / height);
        const int to = std::min(count - 1, first + std::max(0, event->rect().bottom()) / height);
        if (from > to)
            return;

        QPainter painter(this->viewport());
        QStyleOptionViewItem option;
        this->initViewItemOption(&option);
        const QStyle::State state = option.state;
        const bool enabled = (state & QStyle::State_Enabled) != 0;
        const bool focus = (this->hasFocus() || this->viewport()->hasFocus()) && this->currentIndex().isValid();
        const int currentRow = isRow(this->currentIndex()) ? this->currentIndex().row() : -1;
        const QItemSelectionModel *selections = this->selectionModel();
        const QRect span = rowSpan();
        QStyle *style = this->style();
        for (int row = from; row <= to; ++row) {
            const QModelIndex index = rowIndex(row);
            option.rect = QRect(span.left(), (row - first) * height, span.width(), height);
            option.state = state;
            if constexpr (kTree) {
                option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
                if (row < count - 1)
                    option.state |= QStyle::State_Sibling;
            }
            if (selections && selections->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (enabled) {
                QPalette::ColorGroup group = QPalette::Normal;
                if (!(index.flags() & Qt::ItemIsEnabled)) {
                    option.state &= ~QStyle::State_Enabled;
                    group = QPalette::Disabled;
                } else if (kTree && !(option.state & QStyle::State_Active)) {
                    group = QPalette::Inactive;
                }
                option.palette.setCurrentColorGroup(group);
            }
            if (focus && row == currentRow)
                option.state |= QStyle::State_HasFocus;
            option.state.setFlag(QStyle::State_MouseOver, row == m_hoverRow);
            option.features.setFlag(QStyleOptionViewItem::Alternate, this->alternatingRowColors() && (row & 1));
            if (kTree || this->alternatingRowColors()) {
                // The row's own background under the item: the alternate colour, as the base view draws it.
                QStyleOptionViewItem background = option;
                if (kTree)
                    background.state &= ~QStyle::State_Selected;
                style->drawPrimitive(QStyle::PE_PanelItemViewRow, &background, &painter, this);
            }
            this->itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }

    // Keeps a header's offset and the vertical bar's rows in step with the rows and the viewport.
    void updateRowScrollBar()
    {
        QScrollBar *bar = this->verticalScrollBar();
        const int page = rowsPerPage();
        bar->setSingleStep(1);
        bar->setPageStep(page);
        bar->setRange(0, std::max(0, rowCount() - page));
    }

    QModelIndex rowIndex(int row) const { return this->model()->index(row, 0, this->rootIndex()); }

    // A layout that waits is done before a row's place is worked out, as the base views do.
    void layOutNow() const { const_cast<UniformRowsView *>(this)->executeDelayedItemsLayout(); }

private:
    bool isRow(const QModelIndex &index) const
    {
        return index.isValid() && index.model() == this->model() && index.parent() == this->rootIndex();
    }

    static int pixels(qint64 value) { return int(std::clamp<qint64>(value, INT_MIN / 2, INT_MAX / 2)); }

    mutable int m_rowHeight = 0;
    int m_hoverRow = -1;
    bool m_movedAcross = false;
    bool m_updatingGeometries = false;
};

} // namespace quillory
