// SPDX-License-Identifier: GPL-3.0-or-later
#include "planmodels.h"

#include <QSize>

namespace quillory {

namespace {

const QString &previewToolTip()
{
    static const QString tip = QStringLiteral("Move | line to right and out of window to reveal full names.");
    return tip;
}

} // namespace

SummaryModel::SummaryModel(QObject *parent) : QAbstractListModel(parent) {}

void SummaryModel::setRows(const QList<PlanRow> &rows)
{
    beginResetModel();
    m_rows = rows;
    m_longestRow = -1;
    qsizetype longest = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        const qsizetype length = m_rows.at(i).before.size() + m_rows.at(i).after.size();
        if (length > longest) {
            longest = length;
            m_longestRow = i;
        }
    }
    endResetModel();
}

QString SummaryModel::text() const
{
    return RenamePlan{m_rows}.summaryText();
}

QString SummaryModel::text(const QList<int> &rows) const
{
    QString out;
    for (const int row : rows) {
        if (row < 0 || row >= m_rows.size())
            continue;
        out += RenamePlan::summaryLine(m_rows.at(row));
        out += QLatin1String("\r\n");
    }
    return out;
}

int SummaryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SummaryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return QVariant();
    return RenamePlan::summaryLine(m_rows.at(index.row()));
}

PreviewListModel::PreviewListModel(QObject *parent) : QAbstractTableModel(parent) {}

void PreviewListModel::addColumn(const QString &caption, int widthTwips)
{
    const int column = int(m_columns.size());
    beginInsertColumns(QModelIndex(), column, column);
    m_columns.append(Column{caption, widthTwips});
    endInsertColumns();
}

int PreviewListModel::columnWidth(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return 0;
    return TwipsToPixels(m_columns.at(column).widthTwips);
}

void PreviewListModel::setRows(const QList<PlanRow> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int PreviewListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PreviewListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PreviewListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return QVariant();
    if (role == Qt::ToolTipRole)
        return previewToolTip();
    if (role != Qt::DisplayRole)
        return QVariant();
    const PlanRow &row = m_rows.at(index.row());
    switch (index.column()) {
    case 0: return row.before;
    case 1: return QString::fromLatin1(kRenameAction);
    case 2: return row.after;
    default: return QVariant();
    }
}

QVariant PreviewListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return m_columns.at(section).caption;
    case Qt::SizeHintRole: return QSize(columnWidth(section), 0);
    case Qt::ToolTipRole: return previewToolTip();
    default: return QVariant();
    }
}

} // namespace quillory
