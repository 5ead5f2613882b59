// SPDX-License-Identifier: GPL-3.0-or-later
#include "planmodels.h"

#include "paths.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSize>

#include <algorithm>
#include <cerrno>

namespace quillory {

namespace {

// A round mark in a fill that stands out on light and dark backgrounds alike (its contrast is at
// least 3:1 against both white and a dark grey), with a glyph, or a cross, in the ink.
QIcon drawMark(const QColor &fill, const QColor &ink, const QString &glyph)
{
    // The 32-pixel square starts fully transparent, so an invalid fill yields an empty mark of the
    // same size.
    constexpr int kSide = 32;
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    if (fill.isValid()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The circle is inset 2 pixels on each side, spanning 2 to 30, which leaves room for its
        // antialiased edge.
        painter.drawEllipse(QRectF(2, 2, kSide - 4, kSide - 4));
        painter.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        // An empty glyph draws a cross: two 4-pixel round-capped strokes, (11,11)–(21,21) and
        // (21,11)–(11,21), centred on the square.
        if (glyph.isEmpty()) {
            painter.drawLine(QPointF(11, 11), QPointF(21, 21));
            painter.drawLine(QPointF(21, 11), QPointF(11, 21));
        } else {
            QFont font;
            font.setBold(true);
            font.setPixelSize(22);
            painter.setFont(font);
            painter.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, glyph);
        }
    }
    return QIcon(pixmap);
}

// The mark of an outcome; the rows without one get an empty mark of the same size, so that every
// line starts at the same place and a mark arriving later moves nothing.
QIcon drawMarkOf(SummaryModel::Outcome outcome)
{
    switch (outcome) {
    case SummaryModel::Outcome::RenamedWith2: return drawMark(QColor(0xB8, 0x77, 0x00), Qt::black, QStringLiteral("2"));
    case SummaryModel::Outcome::Fails: return drawMark(QColor(0xD5, 0x5E, 0x00), Qt::white, QString());
    case SummaryModel::Outcome::Wildcard: return drawMark(QColor(0x2F, 0x80, 0xD0), Qt::white, QStringLiteral("?"));
    // These two outcomes get the empty, transparent mark of the same size as the others.
    case SummaryModel::Outcome::Unchecked:
    case SummaryModel::Outcome::Renamed: break;
    }
    return drawMark(QColor(), QColor(), QString());
}

// Each result kind maps to one outcome. A value outside the switch falls back to Unchecked.
SummaryModel::Outcome outcomeOf(RowResult::Kind kind)
{
    switch (kind) {
    case RowResult::Renamed: return SummaryModel::Outcome::Renamed;
    case RowResult::RenamedWith2: return SummaryModel::Outcome::RenamedWith2;
    case RowResult::Failed: return SummaryModel::Outcome::Fails;
    case RowResult::Wildcard: return SummaryModel::Outcome::Wildcard;
    }
    return SummaryModel::Outcome::Unchecked;
}

const QString &previewToolTip()
{
    // The tip is translated once, at the first call, and the same text is returned for the rest of
    // the run.
    static const QString tip =
        QCoreApplication::translate("FileList", "Move | line to right and out of window to reveal full names.");
    return tip;
}

} // namespace

// Splits the translated sentence at its two placeholders. For example, "%1 file will be renamed to
// %2" gives an empty lead, the middle " file will be renamed to ", an empty tail and newPathFirst
// false.
SummarySentence SummarySentence::translated()
{
    //: A line of the Summary box, one for each planned rename: %1 is the file's full path now,
    //: %2 its full path after the renaming. Both must appear once; either may come first. The
    //: words between, before or after them are drawn whole, the paths are shortened to fit.
    const QString sentence = SummaryModel::tr("%1 file will be renamed to %2");
    const QString english = QString::fromLatin1(kRenameAction);
    // Gives a placeholder's position only if it occurs exactly once. The second search starts two
    // characters on, past the placeholder itself.
    const auto once = [&sentence](QLatin1StringView place) {
        const qsizetype at = sentence.indexOf(place);
        return at >= 0 && sentence.indexOf(place, at + 2) < 0 ? at : qsizetype(-1);
    };
    const qsizetype old = once(QLatin1StringView("%1"));
    const qsizetype now = once(QLatin1StringView("%2"));
    // A translation that lacks a placeholder or repeats one falls back to the English action text
    // as the middle piece, with an empty lead and tail.
    if (old < 0 || now < 0)
        return SummarySentence{QString(), english, QString(), false};
    const qsizetype first = std::min(old, now);
    const qsizetype second = std::max(old, now);
    // newPathFirst is true when %2 precedes %1, for example in "%2 from %1". line and lines then
    // put the new path first.
    return SummarySentence{sentence.left(first), sentence.mid(first + 2, second - first - 2), sentence.mid(second + 2),
                           now < old};
}

QString SummarySentence::line(const QString &before, const QString &after) const
{
    const QString &first = newPathFirst ? after : before;
    const QString &second = newPathFirst ? before : after;
    QString text;
    // The exact total length is reserved, so the appends below need one allocation.
    text.reserve(lead.size() + first.size() + middle.size() + second.size() + tail.size());
    text += lead;
    text += first;
    text += middle;
    text += second;
    text += tail;
    return text;
}

// Puts each path on its own line and the trimmed words between them. Empty pieces are skipped, so
// the English sentence gives three lines: the old path, "file will be renamed to", and the new
// path.
QString SummarySentence::lines(const QString &before, const QString &after) const
{
    QStringList parts;
    const auto words = [&parts](const QString &piece) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    };
    words(lead);
    parts.append(newPathFirst ? after : before);
    words(middle);
    parts.append(newPathFirst ? before : after);
    words(tail);
    return parts.join(QLatin1Char('\n'));
}

SummaryModel::SummaryModel(QObject *parent) : QAbstractListModel(parent) {}

void SummaryModel::setRows(const PlanRows &rows)
{
    // The reset drops every mark, the reason table and the cache of the last reason. Reason
    // indices from the previous plan therefore cannot point into the new one.
    beginResetModel();
    m_rows = rows;
    m_marks.assign(std::size_t(rows.size()), Mark());
    m_reasons.clear();
    m_reasonIndex.clear();
    m_lastReason.clear();
    m_lastReasonIndex = 0;
    m_wildcards.clear();
    m_longestRow = -1;
    // Finds the row with the longest old plus new path. A tie keeps the earlier row because the
    // comparison is strict. An empty plan leaves -1.
    qsizetype longest = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        const qsizetype length = m_rows.beforeLength(i) + m_rows.afterLength(i);
        if (length > longest) {
            longest = length;
            m_longestRow = i;
        }
    }
    endResetModel();
}

void SummaryModel::setForeseen(qsizetype first, const QList<RowResult> &results)
{
    // A batch that starts past the end is ignored. end clamps the rest: with 10 rows, a batch at
    // first 8 with 5 results marks only rows 8 and 9.
    if (first < 0 || first >= m_rows.size() || results.isEmpty())
        return;
    const qsizetype end = std::min(first + results.size(), m_rows.size());
    for (qsizetype row = first; row < end; ++row) {
        const RowResult &r = results.at(row - first);
        Mark &mark = m_marks[std::size_t(row)];
        mark.outcome = outcomeOf(r.kind);
        mark.afterTaken = r.afterTaken;
        // bothTaken is set only for a failure with the new name taken and EEXIST. foreseenText
        // then reports both the name and the name with "2" as taken.
        mark.bothTaken = r.kind == RowResult::Failed && r.afterTaken && r.error == EEXIST;
        // Reason numbers are 1-based positions in m_reasons, and 0 means no reason.
        mark.reason = 0;
        // A reason equal to the previous one reuses its number without a hash lookup.
        if (!r.reason.isEmpty() && r.reason == m_lastReason) {
            mark.reason = m_lastReasonIndex; // rows that fail alike come in runs
        } else if (!r.reason.isEmpty()) {
            auto it = m_reasonIndex.constFind(r.reason);
            if (it == m_reasonIndex.cend()) {
                m_reasons.append(r.reason);
                // The number stored is the list size after the append, so the first reason gets 1.
                it = m_reasonIndex.insert(r.reason, quint32(m_reasons.size()));
            }
            mark.reason = it.value();
            m_lastReason = r.reason;
            m_lastReasonIndex = mark.reason;
        }
        if (r.kind == RowResult::Wildcard)
            m_wildcards.insert(int(row), WildcardMark{r.wildcardRenamed, r.finalPath});
    }
    // One notification covers the whole batch, limited to the roles that read the marks.
    Q_EMIT dataChanged(index(int(first)), index(int(end - 1)),
                       {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole, OutcomeRole});
}

SummaryModel::Outcome SummaryModel::outcome(int row) const
{
    // An out-of-range row reads as Unchecked.
    return row >= 0 && std::size_t(row) < m_marks.size() ? m_marks[std::size_t(row)].outcome : Outcome::Unchecked;
}

QString SummaryModel::foreseenText(int row) const
{
    if (row < 0 || std::size_t(row) >= m_marks.size())
        return QString();
    const Mark &mark = m_marks[std::size_t(row)];
    const PlanRow plan = m_rows.at(row);
    // Reason number 0 gives an empty text. Any other number n reads m_reasons at n − 1.
    const QString reason = mark.reason > 0 ? m_reasons.at(qsizetype(mark.reason) - 1) : QString();
    const QString newName = NamePartOf(plan.after);
    switch (mark.outcome) {
    case Outcome::Unchecked:
    case Outcome::Renamed: return QString();
    // The "2" follows the whole name part. For a new name "a.txt" this reads "will become a.txt2:
    // a.txt is taken".
    case Outcome::RenamedWith2: return tr("will become %1: %2 is taken").arg(newName + QLatin1Char('2'), newName);
    case Outcome::Fails:
        // The most specific case is checked first: both names taken, then only the new name taken,
        // then the bare reason.
        if (mark.bothTaken)
            return tr("will keep its name: %1 and %2 are taken").arg(newName, newName + QLatin1Char('2'));
        if (mark.afterTaken)
            return tr("will keep its name: %1 is taken, and %2 fails: %3")
                .arg(newName, newName + QLatin1Char('2'), reason);
        return tr("will keep its name: %1").arg(reason);
    case Outcome::Wildcard: break;
    }
    // The list shows a character of the file's name as "?": the renaming searches the folder for
    // the files the name stands for.
    const WildcardMark wild = m_wildcards.value(row);
    const QString pattern = NamePartOf(plan.before);
    // With nothing renamed, a row without a reason says no file matched. Otherwise the reason is
    // shown.
    if (wild.renamed == 0)
        return reason.isEmpty() ? tr("will rename nothing: no file matches %1").arg(pattern)
                                : tr("will rename nothing: %1").arg(reason);
    QString text;
    if (wild.renamed == 1)
        text = tr("will become %1: the file is found by the pattern %2").arg(NamePartOf(wild.firstPath), pattern);
    else
        text = tr("%Ln files match %1: the first will become %2", nullptr, int(wild.renamed))
                   .arg(pattern, NamePartOf(wild.firstPath));
    // The last failure, if any, is appended after the count or the single match.
    if (!reason.isEmpty())
        text = tr("%1; %2", "a wildcard row's outcome, then its last failure").arg(text, reason);
    return text;
}

QString SummaryModel::text() const
{
    const SummarySentence sentence = SummarySentence::translated();
    // The sentence's three pieces plus 2 for "\r\n" make each line's fixed part, so the
    // reservation matches the text built below.
    const qsizetype words = sentence.lead.size() + sentence.middle.size() + sentence.tail.size() + 2;
    qsizetype size = 0;
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        size += m_rows.beforeLength(row) + m_rows.afterLength(row) + words;
    QString out;
    out.reserve(size);
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        const QString before = m_rows.before(row);
        const QString after = m_rows.after(row);
        out += sentence.lead;
        out += sentence.newPathFirst ? after : before;
        out += sentence.middle;
        out += sentence.newPathFirst ? before : after;
        out += sentence.tail;
        out += QLatin1String("\r\n");
    }
    return out;
}

// Only the listed rows are taken, in the order given. A row out of range is skipped.
QString SummaryModel::text(const QList<int> &rows) const
{
    const SummarySentence sentence = SummarySentence::translated();
    QString out;
    for (const int row : rows) {
        if (row < 0 || row >= m_rows.size())
            continue;
        out += sentence.line(m_rows.before(row), m_rows.after(row));
        out += QLatin1String("\r\n");
    }
    return out;
}

int SummaryModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SummaryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return SummarySentence::translated().line(m_rows.before(index.row()), m_rows.after(index.row()));
    case Qt::DecorationRole: {
        // Drawn at the first question, on the window's thread, and dropped with the model.
        const auto which = std::size_t(outcome(index.row()));
        // One icon is drawn per outcome value, at the first request, and reused for every row with
        // that outcome afterwards.
        if (m_markIcons[which].isNull())
            m_markIcons[which] = drawMarkOf(Outcome(which));
        return m_markIcons[which];
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        const QString text = foreseenText(index.row());
        // An empty text returns an empty QVariant, so the row shows no tooltip and no description.
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case OutcomeRole: return int(outcome(index.row()));
    default: return QVariant();
    }
}

QColor OutcomeTextColour(SummaryModel::Outcome outcome, const QColor &background)
{
    // A background lightness below 128, on the 0–255 scale, counts as dark and selects the lighter
    // colour of each pair.
    const bool dark = background.lightness() < 128;
    switch (outcome) {
    case SummaryModel::Outcome::RenamedWith2: return dark ? QColor(0xFF, 0xC8, 0x57) : QColor(0x8A, 0x5A, 0x00);
    case SummaryModel::Outcome::Fails: return dark ? QColor(0xFF, 0x8A, 0x80) : QColor(0xB3, 0x26, 0x1E);
    case SummaryModel::Outcome::Wildcard: return dark ? QColor(0x7C, 0xC4, 0xFF) : QColor(0x00, 0x5A, 0x8C);
    case SummaryModel::Outcome::Unchecked:
    case SummaryModel::Outcome::Renamed: break;
    }
    // An invalid QColor means this function chooses no colour for these outcomes.
    return QColor();
}

PreviewListModel::PreviewListModel(QObject *parent) : QAbstractTableModel(parent) {}

void PreviewListModel::addColumn(const QString &caption, int widthTwips)
{
    // The new column goes at the end, and its index is the column count before the insertion.
    const int column = int(m_columns.size());
    beginInsertColumns(QModelIndex(), column, column);
    m_columns.append(Column{caption, widthTwips});
    endInsertColumns();
}

int PreviewListModel::columnWidth(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return 0;
    // Widths are kept in twips and converted to pixels each time they are read.
    return TwipsToPixels(m_columns.at(column).widthTwips);
}

void PreviewListModel::setRows(const PlanRows &rows)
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
    // Every cell and every header share one tooltip.
    if (role == Qt::ToolTipRole)
        return previewToolTip();
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case 0: return m_rows.before(index.row());
    // The middle column shows the sentence's middle words, the same for every row.
    case 1: return SummarySentence::translated().middle;
    case 2: return m_rows.after(index.row());
    default: return QVariant();
    }
}

QVariant PreviewListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return m_columns.at(section).caption;
    // Only the width is given. A height of 0 leaves the height to the view.
    case Qt::SizeHintRole: return QSize(columnWidth(section), 0);
    case Qt::ToolTipRole: return previewToolTip();
    default: return QVariant();
    }
}

} // namespace quillory
