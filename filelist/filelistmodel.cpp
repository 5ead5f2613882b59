// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelistmodel.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace quillory {

// Private: only the four makers call it; m_removed is used only by Removed, and m_a and m_b only
// by Swapped (-1 otherwise).
EntryRenumbering::EntryRenumbering(Kind kind, std::vector<qsizetype> removed, qsizetype a, qsizetype b)
    : m_kind(kind),
      m_removed(std::move(removed)),
      m_a(a),
      m_b(b)
{}

EntryRenumbering EntryRenumbering::RemovedOne(qsizetype index)
{
    return EntryRenumbering(Kind::Removed, {index}, -1, -1);
}

EntryRenumbering EntryRenumbering::Removed(std::vector<qsizetype> indexes)
{
    return EntryRenumbering(Kind::Removed, std::move(indexes), -1, -1);
}

EntryRenumbering EntryRenumbering::Swapped(qsizetype a, qsizetype b)
{
    return EntryRenumbering(Kind::Swapped, {}, a, b);
}

EntryRenumbering EntryRenumbering::Cleared()
{
    return EntryRenumbering(Kind::Cleared, {}, -1, -1);
}

qsizetype EntryRenumbering::operator()(qsizetype oldIndex) const
{
    // A negative index, such as a row that was already gone, maps to -1 whatever the edit was.
    if (oldIndex < 0)
        return -1;
    switch (m_kind) {
    case Kind::Cleared: return -1;
    case Kind::Swapped: return oldIndex == m_a ? m_b : oldIndex == m_b ? m_a : oldIndex;
    case Kind::Removed: {
        // The removed indexes are sorted: an index moves up by the number removed before it.
        const auto at = std::lower_bound(m_removed.begin(), m_removed.end(), oldIndex);
        if (at != m_removed.end() && *at == oldIndex)
            return -1;
        // With removed {1, 3}: old 3 is found and gives -1; old 4 has two removed before it and
        // becomes 2; old 2 has one and becomes 1.
        return oldIndex - qsizetype(at - m_removed.begin());
    }
    }
    // Reached only if m_kind holds none of the enum's three values.
    return -1;
}

FileListModel::FileListModel(QObject *parent) : QAbstractListModel(parent) {}

// rows must be the number of entries add appends, so the view's count matches the list. With 5
// entries and 3 added, the view hears of rows 5 to 7.
template <typename Add> void FileListModel::appendRows(qsizetype rows, Add add)
{
    // Zero rows returns before beginInsertRows, whose last row would then come before its first.
    if (rows == 0)
        return;
    const int row = count();
    beginInsertRows(QModelIndex(), row, row + int(rows) - 1);
    add(m_entries);
    endInsertRows();
}

void FileListModel::append(const QString &path)
{
    appendRows(1, [&](PathList &entries) { entries.append(path); });
}

void FileListModel::append(const QStringList &paths)
{
    appendRows(paths.size(), [&](PathList &entries) { entries.append(paths); });
}

void FileListModel::append(const PathList &paths)
{
    appendRows(paths.size(), [&](PathList &entries) { entries.append(paths); });
}

void FileListModel::appendInFolder(const QString &folder, const std::vector<QStringView> &names)
{
    appendRows(qsizetype(names.size()), [&](PathList &entries) { entries.appendInFolder(folder, names); });
}

void FileListModel::appendAdded(const std::vector<PathRef> &refs)
{
    appendRows(qsizetype(refs.size()), [&](PathList &entries) { entries.appendAdded(refs); });
}

void FileListModel::remove(int index)
{
    // An index out of range changes nothing and emits nothing.
    if (index < 0 || index >= count())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_entries.removeAt(index);
    endRemoveRows();
    // Emitted after endRemoveRows, so listeners renumber once the view already shows the removal.
    Q_EMIT entriesRenumbered(EntryRenumbering::RemovedOne(index));
}

void FileListModel::clear()
{
    // An empty list is not reset and emits nothing.
    if (m_entries.isEmpty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
    Q_EMIT entriesRenumbered(EntryRenumbering::Cleared());
}

qsizetype FileListModel::removeIf(const std::function<bool(const QString &)> &drop)
{
    // One test per entry, then one compaction: a filter over a million entries stays linear, and
    // the entries' texts are made one at a time in the same room.
    std::vector<qsizetype> removed;
    // Reused for every entry, so the loop fills one buffer instead of making a new text each time.
    QString text;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        m_entries.store().textInto(m_entries.ref(i), text);
        // removed fills in rising order without repeats, as Removed requires.
        if (drop(text))
            removed.push_back(i);
    }
    if (removed.empty())
        return 0;
    // One reset instead of a removal per row, however scattered the removed entries are.
    beginResetModel();
    std::vector<bool> keep(std::size_t(m_entries.size()), true);
    for (const qsizetype i : removed)
        keep[std::size_t(i)] = false;
    m_entries.keepOnly(keep);
    endResetModel();
    // Counted before removed is moved into the signal.
    const qsizetype count = qsizetype(removed.size());
    Q_EMIT entriesRenumbered(EntryRenumbering::Removed(std::move(removed)));
    return count;
}

void FileListModel::swapTexts(int a, int b)
{
    // Equal or out-of-range indexes change nothing and emit nothing.
    if (a == b || a < 0 || b < 0 || a >= count() || b >= count())
        return;
    m_entries.swap(a, b);
    // Two single-row notices, not the range between a and b, whose rows did not change.
    Q_EMIT dataChanged(index(a), index(a));
    Q_EMIT dataChanged(index(b), index(b));
    Q_EMIT entriesRenumbered(EntryRenumbering::Swapped(a, b));
}

void FileListModel::setTexts(const QList<std::pair<qsizetype, QString>> &changes)
{
    // Starting with first past the end and last at -1 means textsChanged emits nothing when no
    // index is in range.
    qsizetype first = count();
    qsizetype last = -1;
    for (const auto &[at, text] : changes) {
        if (at < 0 || at >= count())
            continue;
        // A repeated index is set twice, so its last text wins. Rows keep their places, so
        // entriesRenumbered is not emitted.
        m_entries.set(at, text);
        first = std::min(first, at);
        last = std::max(last, at);
    }
    // Changes at 7 and 2 give one notice for rows 2 to 7, including the unchanged rows between
    // them.
    textsChanged(first, last);
}

qsizetype FileListModel::replaceTexts(const QHash<QString, QString> &renames)
{
    if (renames.isEmpty())
        return 0;
    qsizetype changed = 0;
    qsizetype first = count();
    qsizetype last = -1;
    QString text;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        m_entries.store().textInto(m_entries.ref(i), text);
        // The lookup uses the text before this pass, and each entry is visited once. With renames
        // a→b and b→c, an entry "a" becomes "b", not "c".
        const auto found = renames.constFind(text);
        if (found == renames.cend())
            continue;
        m_entries.set(i, found.value());
        ++changed;
        first = std::min(first, i);
        last = std::max(last, i);
    }
    textsChanged(first, last);
    return changed;
}

void FileListModel::textsChanged(qsizetype first, qsizetype last)
{
    // first > last means nothing changed, and no notice is sent.
    if (first <= last)
        Q_EMIT dataChanged(index(int(first)), index(int(last)));
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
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
        return QCoreApplication::translate("FileList", "File(s)");
    return QVariant();
}

bool ListContains(const FileListModel &list, const QString &text)
{
    const PathList &paths = list.paths();
    // A linear scan that compares each stored path to the text without building the path's text.
    for (const PathRef &ref : paths.refs())
        if (paths.store().equals(ref, text))
            return true;
    return false;
}

} // namespace quillory
