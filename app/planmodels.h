// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace quillory {

// The rows of the plan as the summary box shows them: one line per row, " file will be renamed
// to " between the paths. Holds a shared copy of the rows, so a million rows cost nothing extra.
class SummaryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SummaryModel(QObject *parent = nullptr);

    // Shows these rows from now on.
    void setRows(const QList<PlanRow> &rows);
    const QList<PlanRow> &rows() const { return m_rows; }
    // The row whose line has the most characters; -1 when there are no rows.
    int longestRow() const { return m_longestRow; }
    // The summary's text: every line followed by CR LF.
    QString text() const;
    // The lines of the given rows (ascending, no repeats), each followed by CR LF.
    QString text(const QList<int> &rows) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<PlanRow> m_rows;
    int m_longestRow = -1;
};

// The preview list: the plan's rows under the columns "Before", "Action" and "After". No view
// shows it; it keeps the plan in the shape of the window's list, with its columns and their widths.
class PreviewListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit PreviewListModel(QObject *parent = nullptr);

    // Adds a column at the end, with its caption and its width in twips.
    void addColumn(const QString &caption, int widthTwips);
    // Width of a column in pixels; 0 for a column that does not exist.
    int columnWidth(int column) const;
    void setRows(const QList<PlanRow> &rows);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Column
    {
        QString caption;
        int widthTwips;
    };
    QList<Column> m_columns;
    QList<PlanRow> m_rows;
};

// Twips (1/1440 inch) to pixels at the 15 twips a pixel the window's layout was drawn in.
constexpr int TwipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

} // namespace quillory
