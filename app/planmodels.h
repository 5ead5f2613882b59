// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview.h"
#include "startrenaming.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace quillory {

// The summary's sentence in the language loaded now, "%1 file will be renamed to %2" in English
// (%1 the old path, %2 the new one), cut at the places of the two paths: a language may put the
// new path first and words before or after both. A translation that does not hold each place once
// gives way to the English sentence.
struct SummarySentence
{
    QString lead;   // before the first path
    QString middle; // between the paths
    QString tail;   // after the second path
    bool newPathFirst = false;

    static SummarySentence translated();
    // The sentence with these two paths (or shortened forms of them) in their places.
    [[nodiscard]] QString line(const QString &before, const QString &after) const;
    // The sentence's own words without the paths, on lines of their own between the full paths.
    [[nodiscard]] QString lines(const QString &before, const QString &after) const;
};

// The rows of the plan as the summary box shows them: one line per row, the SummarySentence with
// the row's two paths in it. Holds a shared copy of the rows, so a million rows cost nothing extra.
// Once the checks against the disk have foreseen what Start Renaming will do with a row, a row
// that will not simply be renamed carries a mark (an icon, OutcomeRole for its colour) and a
// tooltip that says what will happen; its line stays as it is.
class SummaryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // What Start Renaming will do with a row, as far as the checks have found out.
    enum class Outcome : quint8 { Unchecked, Renamed, RenamedWith2, Fails, Wildcard };
    // A row's Outcome, as an int.
    static constexpr int OutcomeRole = Qt::UserRole + 1;

    explicit SummaryModel(QObject *parent = nullptr);

    // Shows these rows from now on, none of them checked yet.
    void setRows(const PlanRows &rows);
    // What Start Renaming will make of the rows first, first + 1, ... (a wildcard row's finalPath:
    // the new path of the first file it renames, empty when none). Rows past the end are ignored.
    void setForeseen(qsizetype first, const QList<RowResult> &results);
    Outcome outcome(int row) const;
    // What will happen to a row that will not simply be renamed ("will become ab.txt2: ab.txt is
    // taken"); empty for the others and for rows not checked yet.
    QString foreseenText(int row) const;
    const PlanRows &rows() const { return m_rows; }
    // The row whose line has the most characters; -1 when there are no rows.
    int longestRow() const { return m_longestRow; }
    // The summary's text, in the language loaded now: every line followed by CR LF.
    QString text() const;
    // The lines of the given rows (ascending, no repeats), each followed by CR LF.
    QString text(const QList<int> &rows) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // What the checks found for one row, in a few bytes: a plan can have a million rows.
    struct Mark
    {
        Outcome outcome = Outcome::Unchecked;
        bool afterTaken = false; // After is taken, so After + "2" is tried
        bool bothTaken = false;  // and After + "2" is taken too
        quint32 reason = 0;      // 1 + the index of the reason in m_reasons; 0 for none
    };
    struct WildcardMark
    {
        int renamed = 0;
        QString firstPath;
    };

    PlanRows m_rows;
    int m_longestRow = -1;
    std::vector<Mark> m_marks;
    QStringList m_reasons; // each reason once
    QHash<QString, quint32> m_reasonIndex;
    QString m_lastReason;
    quint32 m_lastReasonIndex = 0;
    QHash<int, WildcardMark> m_wildcards;
    mutable std::array<QIcon, 5> m_markIcons; // one for each Outcome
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
    void setRows(const PlanRows &rows);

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
    PlanRows m_rows;
};

// The text colour of a row with this outcome on this background: a darker shade on a light one,
// a lighter one on a dark one, each at least 4.5:1 against it; invalid (the palette's own text
// colour) for a row that will simply be renamed or is not checked yet.
QColor OutcomeTextColour(SummaryModel::Outcome outcome, const QColor &background);

// Twips (1/1440 inch) to pixels at the 15 twips a pixel the window's layout was drawn in.
constexpr int TwipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

} // namespace quillory
