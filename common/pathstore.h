// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

namespace quillory {

// Where one path lies in a PathStore: its folder's number and its name's place. Sixteen bytes,
// whatever the path's length.
struct PathRef
{
    quint32 folder = 0; // index in the store's folders; the folder text ends with its separator
    quint32 chunk = 0;  // which block of name characters
    quint32 offset = 0; // the name's first byte in that block
    quint32 size = 0;   // the name's length in characters; kWide set when stored as UTF-16

    static constexpr quint32 kWide = 0x80000000u;
    [[nodiscard]] qsizetype length() const { return qsizetype(size & ~kWide); }
    [[nodiscard]] bool wide() const { return (size & kWide) != 0; }
};

// Paths kept in the memory of their own characters: each folder text once, each name once, one
// byte a character where every character of the name fits in Latin-1 and two otherwise. A path is
// split at its last separator; a path without one has the empty folder. Any text is kept exactly,
// lone surrogates and NULs included. Copies are cheap and share what they hold: a copy sees the
// paths added before it was made, never the ones added after, and adding to one copy never changes
// what another holds. A copy may be read from another thread while the original grows.
class PathStore
{
public:
    PathStore();

    // Adds a path and says where it lies. The same text twice is stored twice (names are not looked
    // up); its folder is stored once.
    PathRef add(QStringView path);
    // Adds a path whose folder text (with its separator, or empty) and name are already apart.
    PathRef add(QStringView folder, QStringView name);
    // Adds a name in the folder of a path this store holds.
    PathRef addInFolderOf(PathRef other, QStringView name);
    // Adds the path that another store holds at ref, its name copied as it is kept there.
    PathRef addFrom(const PathStore &other, PathRef ref);
    // The same, for many paths of one other store: folders[f] remembers where that store's folder
    // f lies here once it has been looked up (kNoFolder until then), so each folder is looked up
    // once, not once a path.
    static constexpr quint32 kNoFolder = 0xffffffffu;
    PathRef addFrom(const PathStore &other, PathRef ref, std::vector<quint32> &folders);

    // The path's full text, as it was added.
    [[nodiscard]] QString text(PathRef ref) const;
    // The folder part (ending with its separator; empty for a bare name), without copying.
    [[nodiscard]] const QString &folder(PathRef ref) const { return m_shared->folders.at(qsizetype(ref.folder)); }
    // The path's length in characters.
    [[nodiscard]] qsizetype length(PathRef ref) const { return folder(ref).size() + ref.length(); }
    // The name part, as new text.
    [[nodiscard]] QString name(PathRef ref) const;
    // The path's text in out, which keeps its room: a loop over many paths makes one text, not one
    // a path.
    void textInto(PathRef ref, QString &out) const;
    // The name part in out, which keeps its room.
    void nameInto(PathRef ref, QString &out) const;
    // The name part as the store keeps it where every character fits in one byte (Latin-1), without
    // copying; false for a name kept as UTF-16.
    [[nodiscard]] bool narrowName(PathRef ref, QLatin1StringView &out) const
    {
        if (ref.wide())
            return false;
        out = QLatin1StringView(bytesOf(ref), ref.length());
        return true;
    }
    // True when the name part equals name.
    [[nodiscard]] bool nameEquals(PathRef ref, QStringView name) const;
    // True when the path's text equals text.
    [[nodiscard]] bool equals(PathRef ref, QStringView text) const;
    // The number of different folders held.
    [[nodiscard]] qsizetype folderCount() const { return m_shared->folders.size(); }
    // The bytes held for names and folders, for the figures of the benchmarks.
    [[nodiscard]] qsizetype bytesHeld() const;

private:
    struct Chunk
    {
        explicit Chunk(qsizetype capacity);
        std::unique_ptr<char[]> bytes;
        qsizetype capacity;
    };
    // What copies share until one of them adds a folder. The folders are found by their text's
    // hash in an open table (its entries hold a folder's number + 1, 0 for none), kept at most half full.
    struct Folders
    {
        QStringList folders;
        std::vector<quint64> hashes; // each folder's hash, so the table grows without reading texts
        std::vector<quint32> table;
    };

    quint32 folderIndex(QStringView folder);
    quint32 addFolder(QStringView folder, quint64 hash);
    PathRef addName(quint32 folder, QStringView name);
    // Room for a name of this many bytes in the last block: where it goes.
    char *roomFor(qsizetype bytes, PathRef &ref);
    const char *bytesOf(PathRef ref) const { return m_chunks[ref.chunk]->bytes.get() + ref.offset; }

    std::shared_ptr<Folders> m_shared;
    quint32 m_lastFolder = 0;
    // Blocks are never moved once made, so a copy keeps reading its names while this one grows;
    // only the last block receives new names, and only while no copy shares it.
    std::vector<std::shared_ptr<Chunk>> m_chunks;
    qsizetype m_used = 0; // bytes used in the last block
};

// An ordered list of paths over a PathStore: each entry sixteen bytes plus its name, the same path
// twice two entries. The entries' order is the order they were added in, until an edit moves them.
class PathList
{
public:
    PathList() = default;
    explicit PathList(const QStringList &paths);

    void append(QStringView path) { m_refs.append(m_store.add(path)); }
    void append(const QStringList &paths);
    // Appends the entries of another list, in their order.
    void append(const PathList &other);
    // Appends folder + name for each name, in their order: the entries that appending each joined
    // text would give, without making the texts.
    void appendInFolder(QStringView folder, const std::vector<QStringView> &names);
    [[nodiscard]] qsizetype size() const { return m_refs.size(); }
    [[nodiscard]] bool isEmpty() const { return m_refs.isEmpty(); }
    // The entry's text.
    [[nodiscard]] QString at(qsizetype index) const { return m_store.text(m_refs.at(index)); }
    [[nodiscard]] PathRef ref(qsizetype index) const { return m_refs.at(index); }
    [[nodiscard]] const PathStore &store() const { return m_store; }
    [[nodiscard]] const QList<PathRef> &refs() const { return m_refs; }
    // Every entry's text, in order.
    [[nodiscard]] QStringList toStringList() const;

    // Puts a path's text in the store without listing it, for appendAdded: a batch of entries
    // goes in name by name and is listed at once. The place is good until the list is cleared or
    // filtered.
    [[nodiscard]] PathRef addUnlisted(QStringView path) { return m_store.add(path); }
    // Lists paths put in the store by addUnlisted, in their order.
    void appendAdded(const std::vector<PathRef> &refs);

    // Gives the entry a new text.
    void set(qsizetype index, QStringView path) { m_refs[index] = m_store.add(path); }
    void removeAt(qsizetype index) { m_refs.removeAt(index); }
    void swap(qsizetype a, qsizetype b) { m_refs.swapItemsAt(a, b); }
    // Keeps the entries whose keep flag is set, in order.
    void keepOnly(const std::vector<bool> &keep);
    // Removes every entry, and with the last one the memory of their names.
    void clear();

private:
    PathStore m_store;
    // Grows in place (its entries move as bytes), so a long list never holds its rows twice; copies
    // share it until one of them changes.
    QList<PathRef> m_refs;
};

} // namespace quillory

Q_DECLARE_TYPEINFO(quillory::PathRef, Q_PRIMITIVE_TYPE);
