// SPDX-License-Identifier: GPL-3.0-or-later
#include "summaryview.h"

#include "elidedpath.h"
#include "paths.h"
#include "planmodels.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace quillory {

QString ElidedSummaryLine(const PlanRow &row, const QFontMetrics &metrics, int width)
{
    // The sentence's words are drawn whole; the paths share what room they leave.
    const SummarySentence sentence = SummarySentence::translated();
    const int room = width - metrics.horizontalAdvance(sentence.lead + sentence.middle + sentence.tail);
    const int before = metrics.horizontalAdvance(row.before);
    const int after = metrics.horizontalAdvance(row.after);
    if (before + after <= room)
        return sentence.line(row.before, row.after);
    const qsizetype beforeCut = row.before.lastIndexOf(QChar(kSeparator)) + 1;
    const qsizetype afterCut = row.after.lastIndexOf(QChar(kSeparator)) + 1;
    const QString beforeName = row.before.mid(beforeCut);
    const QString afterName = row.after.mid(afterCut);
    const int beforeNameWidth = metrics.horizontalAdvance(beforeName);
    const int afterNameWidth = metrics.horizontalAdvance(afterName);
    // The names are what the line is about: their folders give way first, down to an ellipsis.
    const int stub = metrics.horizontalAdvance(QString(QChar(0x2026)) + QChar(kSeparator));
    const int beforeLeast = std::min(before, beforeNameWidth + (beforeCut > 0 ? stub : 0));
    const int afterLeast = std::min(after, afterNameWidth + (afterCut > 0 ? stub : 0));
    if (beforeLeast + afterLeast <= room) {
        // What is left over goes half to each folder; one that needs less leaves the rest to the other.
        const int spare = room - beforeLeast - afterLeast;
        int beforeRoom = beforeLeast + spare / 2;
        if (before <= beforeRoom)
            beforeRoom = before;
        else if (after <= afterLeast + (spare - spare / 2))
            beforeRoom = room - after;
        return sentence.line(ElidePath(row.before, metrics, beforeRoom),
                             ElidePath(row.after, metrics, room - beforeRoom));
    }
    // The names alone are too wide: the folders go, and the names share the room by their widths,
    // each keeping in view what the rule changes in it.
    int beforeRoom = int(qint64(room) * beforeNameWidth / std::max(1, beforeNameWidth + afterNameWidth));
    if (beforeNameWidth <= beforeRoom)
        beforeRoom = beforeNameWidth;
    else if (afterNameWidth <= room - beforeRoom)
        beforeRoom = room - afterNameWidth;
    const NameChange change = ChangeBetween(beforeName, afterName);
    return sentence.line(ElideNameAround(beforeName, change.begin, change.beforeEnd, metrics, beforeRoom),
                         ElideNameAround(afterName, change.begin, change.afterEnd, metrics, room - beforeRoom));
}

QString SummaryToolTip(const PlanRow &row, const QString &more)
{
    QString tip = SummarySentence::translated().lines(row.before, row.after);
    if (!more.isEmpty())
        tip += QLatin1Char('\n') + more;
    return tip;
}

// Draws each line shortened to the width of the box, after its mark; a row that will not simply be
// renamed has, for its text, a colour that stands out on the palette in use.
class SummaryView::LineDelegate : public QStyledItemDelegate
{
public:
    LineDelegate(SummaryView *view) : QStyledItemDelegate(view), m_view(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const SummaryModel *model = m_view->m_model;
        if (!model || index.row() >= model->rows().size())
            return;
        const QStyle *style = m_view->style();
        // The style leaves a margin on each side of an item's text, and its mark before it.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
        int room = m_view->viewport()->width() - 2 * margin;
        if (option->features & QStyleOptionViewItem::HasDecoration)
            room -= option->decorationSize.width() + 2 * margin;
        option->text = ElidedSummaryLine(model->rows().at(index.row()), option->fontMetrics, room);
        option->textElideMode = Qt::ElideNone;
        const auto outcome = SummaryModel::Outcome(index.data(SummaryModel::OutcomeRole).toInt());
        const QColor colour = OutcomeTextColour(outcome, option->palette.color(QPalette::Base));
        if (colour.isValid())
            option->palette.setColor(QPalette::Text, colour);
    }

private:
    SummaryView *m_view;
};

SummaryView::SummaryView(QWidget *parent) : UniformRowsView(parent), m_delegate(new LineDelegate(this))
{
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    // Each line fits the box's width: nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setResizeMode(QListView::Adjust);
    // Every line has room for its mark, as tall as the text, so that nothing moves when the marks
    // arrive after the plan is shown.
    const int markSide = fontMetrics().height();
    setIconSize(QSize(markSide, markSide));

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

QRect SummaryView::rowSpan() const
{
    // Each line is as wide as the box.
    return QRect(0, 0, viewport()->width(), 0);
}

void SummaryView::setSummaryModel(SummaryModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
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
    UniformRowsView::keyPressEvent(event);
}

bool SummaryView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !m_model)
        return UniformRowsView::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    if (!index.isValid() || index.row() >= m_model->rows().size()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(),
                       SummaryToolTip(m_model->rows().at(index.row()), index.data(Qt::ToolTipRole).toString()),
                       viewport(), visualRect(index));
    return true;
}

} // namespace quillory
