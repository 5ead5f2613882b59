// SPDX-License-Identifier: GPL-3.0-or-later
#include "pathstore.h"

#include "paths.h"

#include <QHashFunctions>
#include <QLatin1StringView>

#include <algorithm>
#include <cstring>

namespace quillory {

namespace {

// Blocks grow from small to this size, so that a short list costs little and a long one few blocks.
constexpr qsizetype kFirstChunk = qsizetype(16) * 1024;
constexpr qsizetype kLargestChunk = qsizetype(1024) * 1024;

bool fitsLatin1(QStringView text)
{
    return QtPrivate::isLatin1(text);
}

// Copies units that each fit in one byte as bytes: eight at a time, which the compiler turns into
// a few vector instructions, then one by one.
void narrow(const char16_t *from, char *to, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k)
            to[i + k] = char(from[i + k]);
    for (; i < n; ++i)
        to[i] = char(from[i]);
}

// The other way: bytes as units.
void widen(const char *from, char16_t *to, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k)
            to[i + k] = char16_t(static_cast<unsigned char>(from[i + k]));
    for (; i < n; ++i)
        to[i] = char16_t(static_cast<unsigned char>(from[i]));
}

// A folder text's hash: eight bytes a step, each step mixed by a multiplication, the whole made
// to spread over every bit at the end. Seeded per run, so that no list can be written to make
// its folders collide.
quint64 FolderHash(QStringView text)
{
    static const quint64 seed = quint64(QHashSeed::globalSeed()) * 0x9E3779B97F4A7C15ull;
    constexpr quint64 k = 0x9E3779B97F4A7C15ull;
    quint64 h = seed ^ (quint64(text.size()) * k);
    const char *p = reinterpret_cast<const char *>(text.data());
    std::size_t bytes = std::size_t(text.size()) * 2;
    for (; bytes >= 8; bytes -= 8, p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        h = ((h << 23 | h >> 41) ^ word) * k;
    }
    if (bytes > 0) {
        quint64 word = 0;
        std::memcpy(&word, p, bytes);
        h = ((h << 23 | h >> 41) ^ word) * k;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

} // namespace

PathStore::Chunk::Chunk(qsizetype size) : bytes(new char[std::size_t(size)]), capacity(size) {}

PathStore::PathStore() : m_shared(std::make_shared<Folders>())
{
    // Folder 0 is the empty folder of bare names, so that a default PathRef names a valid folder.
    m_shared->table.assign(16, 0);
    addFolder(QStringView(), FolderHash(QStringView()));
}

quint32 PathStore::folderIndex(QStringView folder)
{
    // Entries come folder by folder: the folder of the last path is the likeliest.
    if (const QString &last = m_shared->folders.at(qsizetype(m_lastFolder));
        last.size() == folder.size() && QStringView(last) == folder)
        return m_lastFolder;
    const quint64 hash = FolderHash(folder);
    const Folders &shared = *m_shared;
    const std::size_t mask = shared.table.size() - 1;
    for (std::size_t at = std::size_t(hash) & mask;; at = (at + 1) & mask) {
        const quint32 slot = shared.table[at];
        if (slot == 0)
            break;
        const quint32 index = slot - 1;
        if (shared.hashes[index] == hash && QStringView(shared.folders.at(qsizetype(index))) == folder)
            return m_lastFolder = index;
    }
    return m_lastFolder = addFolder(folder, hash);
}

quint32 PathStore::addFolder(QStringView folder, quint64 hash)
{
    if (m_shared.use_count() > 1)
        m_shared = std::make_shared<Folders>(*m_shared);
    Folders &shared = *m_shared;
    const auto index = quint32(shared.folders.size());
    shared.folders.append(folder.toString());
    shared.hashes.push_back(hash);
    if (shared.folders.size() * 2 > qsizetype(shared.table.size())) {
        shared.table.assign(shared.table.size() * 2, 0);
        const std::size_t mask = shared.table.size() - 1;
        for (quint32 i = 0; i < index; ++i) {
            std::size_t at = std::size_t(shared.hashes[i]) & mask;
            while (shared.table[at] != 0)
                at = (at + 1) & mask;
            shared.table[at] = i + 1;
        }
    }
    const std::size_t mask = shared.table.size() - 1;
    std::size_t at = std::size_t(hash) & mask;
    while (shared.table[at] != 0)
        at = (at + 1) & mask;
    shared.table[at] = index + 1;
    return index;
}

PathRef PathStore::add(QStringView path)
{
    const qsizetype cut = LastSeparatorIn(path);
    return add(path.left(cut + 1), path.mid(cut + 1));
}

PathRef PathStore::add(QStringView folder, QStringView name)
{
    return addName(folderIndex(folder), name);
}

PathRef PathStore::addInFolderOf(PathRef other, QStringView name)
{
    return addName(other.folder, name);
}

char *PathStore::roomFor(qsizetype bytes, PathRef &ref)
{
    if (m_chunks.empty() || m_used + bytes > m_chunks.back()->capacity || m_chunks.back().use_count() > 1) {
        const qsizetype grown = m_chunks.empty() ? kFirstChunk : std::min(m_chunks.back()->capacity * 2, kLargestChunk);
        m_chunks.push_back(std::make_shared<Chunk>(std::max(grown, bytes)));
        m_used = 0;
    }
    ref.chunk = quint32(m_chunks.size() - 1);
    ref.offset = quint32(m_used);
    char *to = m_chunks.back()->bytes.get() + m_used;
    m_used += bytes;
    return to;
}

PathRef PathStore::addName(quint32 folder, QStringView name)
{
    PathRef ref;
    ref.folder = folder;
    const bool wide = !fitsLatin1(name);
    const qsizetype bytes = wide ? name.size() * 2 : name.size();
    char *to = roomFor(bytes, ref);
    if (wide)
        std::memcpy(to, name.data(), std::size_t(bytes));
    else
        narrow(name.utf16(), to, name.size());
    ref.size = quint32(name.size()) | (wide ? PathRef::kWide : 0);
    return ref;
}

PathRef PathStore::addFrom(const PathStore &other, PathRef ref)
{
    PathRef out;
    out.folder = folderIndex(other.folder(ref));
    const qsizetype bytes = ref.wide() ? ref.length() * 2 : ref.length();
    std::memcpy(roomFor(bytes, out), other.bytesOf(ref), std::size_t(bytes));
    out.size = ref.size;
    return out;
}

PathRef PathStore::addFrom(const PathStore &other, PathRef ref, std::vector<quint32> &folders)
{
    PathRef out;
    if (folders.size() < std::size_t(other.folderCount()))
        folders.resize(std::size_t(other.folderCount()), kNoFolder);
    quint32 &here = folders[ref.folder];
    if (here == kNoFolder)
        here = folderIndex(other.folder(ref));
    out.folder = here;
    const qsizetype bytes = ref.wide() ? ref.length() * 2 : ref.length();
    std::memcpy(roomFor(bytes, out), other.bytesOf(ref), std::size_t(bytes));
    out.size = ref.size;
    return out;
}

QString PathStore::name(PathRef ref) const
{
    const char *bytes = bytesOf(ref);
    if (ref.wide()) {
        QString out(ref.length(), Qt::Uninitialized);
        std::memcpy(out.data(), bytes, std::size_t(ref.length()) * 2);
        return out;
    }
    return QLatin1StringView(bytes, ref.length()).toString();
}

QString PathStore::text(PathRef ref) const
{
    const QString &folderText = folder(ref);
    if (folderText.isEmpty())
        return name(ref);
    QString out;
    out.reserve(folderText.size() + ref.length());
    out.append(folderText);
    const char *bytes = bytesOf(ref);
    if (ref.wide())
        out.append(QStringView(reinterpret_cast<const char16_t *>(bytes), ref.length()));
    else
        out.append(QLatin1StringView(bytes, ref.length()));
    return out;
}

void PathStore::nameInto(PathRef ref, QString &out) const
{
    out.resize(0);
    const char *bytes = bytesOf(ref);
    if (ref.wide())
        out.append(QStringView(reinterpret_cast<const char16_t *>(bytes), ref.length()));
    else
        out.append(QLatin1StringView(bytes, ref.length()));
}

void PathStore::textInto(PathRef ref, QString &out) const
{
    // Written in place: the room is sized once and both parts copied into it.
    const QString &folderText = folder(ref);
    const qsizetype length = ref.length();
    out.resize(folderText.size() + length);
    auto *to = reinterpret_cast<char16_t *>(out.data());
    std::memcpy(to, folderText.constData(), std::size_t(folderText.size()) * 2);
    to += folderText.size();
    const char *bytes = bytesOf(ref);
    if (ref.wide()) {
        std::memcpy(to, bytes, std::size_t(length) * 2);
    } else {
        widen(bytes, to, length);
    }
}

bool PathStore::nameEquals(PathRef ref, QStringView name) const
{
    if (name.size() != ref.length())
        return false;
    const char *bytes = bytesOf(ref);
    if (ref.wide())
        return name == QStringView(reinterpret_cast<const char16_t *>(bytes), ref.length());
    return name == QLatin1StringView(bytes, ref.length());
}

bool PathStore::equals(PathRef ref, QStringView text) const
{
    const QString &folderText = folder(ref);
    if (text.size() != folderText.size() + ref.length() || !text.startsWith(folderText))
        return false;
    const QStringView rest = text.mid(folderText.size());
    const char *bytes = bytesOf(ref);
    if (ref.wide())
        return rest == QStringView(reinterpret_cast<const char16_t *>(bytes), ref.length());
    return rest == QLatin1StringView(bytes, ref.length());
}

qsizetype PathStore::bytesHeld() const
{
    qsizetype held = 0;
    for (const auto &chunk : m_chunks)
        held += chunk->capacity;
    for (const QString &folderText : m_shared->folders)
        held += folderText.size() * 2;
    held += qsizetype(m_shared->hashes.size() * sizeof(quint64) + m_shared->table.size() * sizeof(quint32));
    return held;
}

PathList::PathList(const QStringList &paths)
{
    append(paths);
}

void PathList::append(const QStringList &paths)
{
    // Batches come one folder at a time: the room grows as the list's own growth has it (by a
    // share of what it holds, in place), never by the batch alone.
    for (const QString &path : paths)
        m_refs.append(m_store.add(path));
}

void PathList::append(const PathList &other)
{
    std::vector<quint32> folders;
    for (const PathRef &ref : other.m_refs)
        m_refs.append(m_store.addFrom(other.m_store, ref, folders));
}

void PathList::appendInFolder(QStringView folder, const std::vector<QStringView> &names)
{
    // A joined text is split at its last separator: where that is the folder's own last character
    // and no name holds one, every entry lies in the folder and the folder is looked up once.
    bool apart = !folder.isEmpty() && folder.back() == QChar(kSeparator);
    for (std::size_t i = 0; apart && i < names.size(); ++i)
        apart = LastSeparatorIn(names[i]) < 0;
    if (!apart) {
        QString path;
        for (const QStringView name : names) {
            path.clear();
            path += folder;
            path += name;
            m_refs.append(m_store.add(path));
        }
        return;
    }
    if (names.empty())
        return;
    const PathRef first = m_store.add(folder, names.front());
    m_refs.append(first);
    for (std::size_t i = 1; i < names.size(); ++i)
        m_refs.append(m_store.addInFolderOf(first, names[i]));
}

void PathList::appendAdded(const std::vector<PathRef> &refs)
{
    for (const PathRef &ref : refs)
        m_refs.append(ref);
}

QStringList PathList::toStringList() const
{
    QStringList out;
    out.reserve(size());
    for (const PathRef &ref : m_refs)
        out.append(m_store.text(ref));
    return out;
}

void PathList::keepOnly(const std::vector<bool> &keep)
{
    QList<PathRef> kept;
    for (qsizetype i = 0; i < m_refs.size(); ++i)
        if (keep[std::size_t(i)])
            kept.append(m_refs.at(i));
    if (kept.size() * 2 < m_refs.size()) {
        // Most names went: the kept ones move to a store of their own, and the rest is freed.
        PathStore store;
        std::vector<quint32> folders;
        for (PathRef &ref : kept)
            ref = store.addFrom(m_store, ref, folders);
        m_store = std::move(store);
    }
    kept.squeeze();
    m_refs = std::move(kept);
}

void PathList::clear()
{
    m_refs = {};
    m_store = PathStore();
}

} // namespace quillory
