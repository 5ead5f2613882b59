// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "uniformrowsview.h"

#include <QFontMetrics>
#include <QListView>

namespace quillory {

class SummaryModel;
struct PlanRow;

// A summary line shortened to fit width pixels, the room going to the file names first: the
// folders lose characters in their middles (ElidePath), down to an ellipsis, before any name
// does; names still too wide share the room by their widths, and each keeps in view the part
// the rule changes (ElideNameAround). The words of the SummarySentence stay whole. The whole
// line when it fits.
[[nodiscard]] QString ElidedSummaryLine(const PlanRow &row, const QFontMetrics &metrics, int width);

// A row's tooltip: its full paths and the summary sentence's words, each on a line of its own
// (SummarySentence::lines), followed by what the model's tooltip adds for the row, if anything.
[[nodiscard]] QString SummaryToolTip(const PlanRow &row, const QString &more);

// The read-only summary box: shows a SummaryModel's lines without copying them into a text
// widget, so a plan of a million rows opens at once. Each line fits the box's width, its paths
// shortened in their middles, and tells its full paths in its tooltip. Select All and Copy give
// the summary's own text, every line ending in CR LF. It reads as a list view and keeps nothing
// per line.
class SummaryView : public UniformRowsView<QListView>
{
    Q_OBJECT

public:
    explicit SummaryView(QWidget *parent = nullptr);

    void setSummaryModel(SummaryModel *model);
    // The selected lines in row order, each followed by CR LF.
    QString selectedText() const;
    // Puts the selected lines on the clipboard.
    void copy();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    QRect rowSpan() const override;

private:
    SummaryModel *m_model = nullptr;
    class LineDelegate;
    LineDelegate *m_delegate;
};

} // namespace quillory
