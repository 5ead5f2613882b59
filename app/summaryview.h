// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>

namespace quillory {

class SummaryModel;

// The read-only summary box: shows a SummaryModel's lines without copying them into a text
// widget, so a plan of a million rows opens at once. Select All and Copy give the summary's own
// text, every line ending in CR LF.
class SummaryView : public QListView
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

private:
    void updateLineWidth();

    SummaryModel *m_model = nullptr;
    class LineDelegate;
    LineDelegate *m_delegate;
};

} // namespace quillory
