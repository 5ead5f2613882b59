// SPDX-License-Identifier: GPL-3.0-or-later
#include "summaryview.h"

#include "planmodels.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace quillory {

// Every line is as wide as the longest one, so the horizontal scroll bar reaches the end of
// every path while the view measures a single line.
class SummaryView::LineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::max(size.width(), lineWidth));
        return size;
    }

    // A row that will not simply be renamed has its mark and, for its text, a colour that stands
    // out on the palette in use.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto outcome = SummaryModel::Outcome(index.data(SummaryModel::OutcomeRole).toInt());
        const QColor colour = OutcomeTextColour(outcome, option->palette.color(QPalette::Base));
        if (colour.isValid())
            option->palette.setColor(QPalette::Text, colour);
    }

    int lineWidth = 0;
};

SummaryView::SummaryView(QWidget *parent) : QListView(parent), m_delegate(new LineDelegate(this))
{
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *copyAction = new QAction(tr("&Copy"), this);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction, &QAction::triggered, this, &SummaryView::copy);
    auto *selectAllAction = new QAction(tr("Select &All"), this);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setShortcutContext(Qt::WidgetShortcut);
    connect(selectAllAction, &QAction::triggered, this, &QAbstractItemView::selectAll);
    addAction(copyAction);
    addAction(selectAllAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void SummaryView::setSummaryModel(SummaryModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    // Connected before the view's own reset handling, which then lays the lines out at the new width.
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, &SummaryView::updateLineWidth);
    setModel(model);
    updateLineWidth();
}

QString SummaryView::selectedText() const
{
    if (!m_model || !selectionModel())
        return QString();
    QList<int> rows;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return m_model->text(rows);
}

void SummaryView::copy()
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void SummaryView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        copy();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void SummaryView::updateLineWidth()
{
    // Every line has room for its mark, as tall as the text, so that the rows keep their height.
    const int markSide = fontMetrics().height();
    setIconSize(QSize(markSide, markSide));
    int width = 0;
    if (m_model && m_model->longestRow() >= 0) {
        const QString line = m_model->data(m_model->index(m_model->longestRow())).toString();
        // A little room for the item's margins and the mark; the font's own advance does the rest.
        width = fontMetrics().horizontalAdvance(line) + 3 * fontMetrics().averageCharWidth() + markSide;
    }
    m_delegate->lineWidth = width;
}

} // namespace quillory
