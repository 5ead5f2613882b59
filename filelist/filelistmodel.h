// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pathstore.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace quillory {

// Where the entries that stood in the list before one edit stand after it, so that whoever keeps
// entry indexes (the plan's rows) can follow them.
class EntryRenumbering
{
public:
    // The entry at index was removed; the later ones moved up by one.
    static EntryRenumbering RemovedOne(qsizetype index);
    // The entries at these indexes (ascending, no repeats) were removed; the others closed up.
    static EntryRenumbering Removed(std::vector<qsizetype> indexes);
    // The entries at a and b exchanged their texts: each now stands where the other stood.
    static EntryRenumbering Swapped(qsizetype a, qsizetype b);
    // Every entry was removed.
    static EntryRenumbering Cleared();

    // The index that the entry at oldIndex has now; -1 when the edit removed it.
    [[nodiscard]] qsizetype operator()(qsizetype oldIndex) const;

private:
    enum class Kind { Removed, Swapped, Cleared };
    EntryRenumbering(Kind kind, std::vector<qsizetype> removed, qsizetype a, qsizetype b);

    Kind m_kind;
    std::vector<qsizetype> m_removed;
    qsizetype m_a;
    qsizetype m_b;
};

// The file list: an ordered list of path texts, exactly as the command that added each formed it.
// No keys, no duplicate check, never sorted. Indexes are 0-based here (the first entry is 0).
// The texts are kept in a PathList (each folder once, each name once); the view's rows are
// uniform and an entry's text is made only when a row on screen asks for it.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FileListModel(QObject *parent = nullptr);

    // Appends at the end, without any check or normalisation.
    void append(const QString &path);
    // Appends many entries at once (one notification for the view).
    void append(const QStringList &paths);
    void append(const PathList &paths);
    // Appends the paths folder + name, one for each name, at once; the same entries as appending
    // each joined text.
    void appendInFolder(const QString &folder, const std::vector<QStringView> &names);

    // A batch of entries made one at a time and shown at once: addUnlisted puts each text in the
    // list's store, appendAdded lists them all. Nothing may clear or filter the list in between.
    [[nodiscard]] PathRef addUnlisted(QStringView path) { return m_entries.addUnlisted(path); }
    void appendAdded(const std::vector<PathRef> &refs);

    int count() const { return int(m_entries.size()); }
    QString entry(int index) const { return m_entries.at(index); }
    // The entries' texts as they stand now, each made anew.
    QStringList entries() const { return m_entries.toStringList(); }
    // The entries as they are kept; a copy of its store sees no later edits of the list.
    const PathList &paths() const { return m_entries; }

    void remove(int index);
    void clear();
    // Removes, in one linear pass, every entry for which drop() answers true.
    // Returns how many were removed.
    qsizetype removeIf(const std::function<bool(const QString &)> &drop);
    // Exchanges the texts of two entries (the drag-move within the list).
    void swapTexts(int a, int b);
    // Gives entries new texts, each (index, text); indexes out of range are passed over. One
    // notification for the view, however many entries change.
    void setTexts(const QList<std::pair<qsizetype, QString>> &changes);
    // Every entry whose text is a key of renames takes the key's value (all of them where several
    // entries hold that text). Returns how many entries changed.
    qsizetype replaceTexts(const QHash<QString, QString> &renames);

    // QAbstractListModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // Entries were removed or exchanged (every edit but appending and new texts), told after the
    // view heard of it.
    void entriesRenumbered(const quillory::EntryRenumbering &renumbering);

private:
    void textsChanged(qsizetype first, qsizetype last);

    // Tells the view of that many new rows at the end, around add(m_entries).
    template <typename Add> void appendRows(qsizetype rows, Add add);

    PathList m_entries;
};

// True when an entry's text equals the text exactly (case-sensitive).
bool ListContains(const FileListModel &list, const QString &text);

} // namespace quillory
