// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelistmodel.h"

#include <algorithm>
#include <vector>

namespace quillory {

FileListModel::FileListModel(QObject *parent) : QAbstractListModel(parent) {}

void FileListModel::append(const QString &path)
{
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    m_entries.append(path);
    endInsertRows();
}

void FileListModel::append(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    const int row = count();
    beginInsertRows(QModelIndex(), row, row + int(paths.size()) - 1);
    m_entries.append(paths);
    endInsertRows();
}

void FileListModel::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_entries.removeAt(index);
    endRemoveRows();
}

void FileListModel::clear()
{
    if (m_entries.isEmpty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

qsizetype FileListModel::removeIf(const std::function<bool(const QString &)> &drop)
{
    // One test per entry, then one compaction: a filter over a million entries stays linear.
    std::vector<char> dropped(m_entries.size());
    qsizetype removed = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        removed += dropped[i] = drop(m_entries.at(i)) ? 1 : 0;
    if (removed == 0)
        return 0;
    beginResetModel();
    QStringList kept;
    kept.reserve(m_entries.size() - removed);
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (!dropped[i])
            kept.append(std::move(m_entries[i]));
    m_entries = std::move(kept);
    endResetModel();
    return removed;
}

void FileListModel::swapTexts(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= count() || b >= count())
        return;
    m_entries.swapItemsAt(a, b);
    Q_EMIT dataChanged(index(a), index(a));
    Q_EMIT dataChanged(index(b), index(b));
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    // No tooltip of its own: over an entry the list's hint shows, as over the rest of the list.
    if (role == Qt::DisplayRole)
        return m_entries.at(index.row());
    return QVariant();
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("File(s)");
    return QVariant();
}

bool ListContains(const FileListModel &list, const QString &text)
{
    const QStringList entries = list.entries();
    return std::find(entries.cbegin(), entries.cend(), text) != entries.cend();
}

} // namespace quillory
