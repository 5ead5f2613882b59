// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "uniformrowsview.h"

#include <QAccessible>
#include <QCursor>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <functional>
#include <optional>

class QMimeData;

namespace quillory {

class FileListModel;

// The file list on screen: one "File(s)" column over the FileListModel, a long path shortened in
// the middle of its folder so that its file name shows (ElidePath). Double-click or Delete
// removes the selected entry (refused while the window shows the hourglass); dragging an entry
// over another swaps the two texts, scrolling the list near its edges. Local files and folders
// from a file manager may be dropped on it, except under the hourglass; anything else is refused.
// Its hover hint shows over the whole list, entries included. Nothing here rebuilds the preview.
// It reads as a tree view with one column under its header and keeps nothing per entry; while a
// screen reader is on, the tree's own layout of the rows is made for it to read.
class FileListView : public UniformRowsView<QTreeView>, private QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    // hourglassShown tells whether the window's pointer is the hourglass; dragCursorFile is the
    // optional icon shown while an entry is dragged (missing or unreadable: the pointer stays).
    FileListView(FileListModel *model, std::function<bool()> hourglassShown, const QString &dragCursorFile,
                 QWidget *parent = nullptr);
    ~FileListView() override;

    // The double-click and Delete action: removes the one selected entry.
    void RemoveSelected();

    // Distances of the pointer below the list's top edge that scroll while dragging an entry.
    static constexpr int kScrollUpBelow = 60;
    static constexpr int kScrollDownAbove = 119;

Q_SIGNALS:
    // The pointer moved over the list (the window applies its pointer rules).
    void pointerMoved();
    // Local files or folders were dropped on the list; their paths, in the dropped order.
    void pathsDropped(const QStringList &paths);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    int sizeHintForColumn(int column) const override;
    QRect rowSpan() const override;
    void scrollAcrossTo(const QModelIndex &index, ScrollHint hint) override;
    bool usesBaseLayout() const override;

private:
    void accessibilityActiveChanged(bool active) override;

    bool takesDrop(const QMimeData *dropped) const;

    FileListModel *m_model;
    std::function<bool()> m_hourglassShown;
    std::optional<QCursor> m_dragCursor;
    bool m_ListMouseDown = false;
    QPersistentModelIndex m_DragItem;
    // A screen reader is on: it reads the rows from the tree's own layout.
    bool m_screenReader = QAccessible::isActive();
};

} // namespace quillory
