// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <functional>

namespace quillory {

// The file list: an ordered list of path texts, exactly as the command that added each formed it.
// No keys, no duplicate check, never sorted. Indexes are 0-based here (the first entry is 0).
// A million entries cost one QString each and nothing per row in the view.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FileListModel(QObject *parent = nullptr);

    // Appends at the end, without any check or normalisation.
    void append(const QString &path);
    // Appends many entries at once (one notification for the view).
    void append(const QStringList &paths);

    int count() const { return int(m_entries.size()); }
    const QString &entry(int index) const { return m_entries.at(index); }
    // The entries as they stand now; a cheap copy that later edits of the list do not change.
    QStringList entries() const { return m_entries; }

    void remove(int index);
    void clear();
    // Removes, in one linear pass, every entry for which drop() answers true.
    // Returns how many were removed.
    qsizetype removeIf(const std::function<bool(const QString &)> &drop);
    // Exchanges the texts of two entries (the drag-move within the list).
    void swapTexts(int a, int b);

    // QAbstractListModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_entries;
};

// True when an entry's text equals the text exactly (case-sensitive).
bool ListContains(const FileListModel &list, const QString &text);

} // namespace quillory
