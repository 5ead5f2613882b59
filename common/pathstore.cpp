// SPDX-License-Identifier: GPL-3.0-or-later
#include "pathstore.h"

#include "paths.h"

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
    for (const QChar c : text)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

} // namespace

PathStore::Chunk::Chunk(qsizetype size) : bytes(new char[std::size_t(size)]), capacity(size) {}

PathStore::PathStore() : m_shared(std::make_shared<Folders>())
{
    // Folder 0 is the empty folder of bare names, so that a default PathRef names a valid folder.
    m_shared->folders.append(QString());
    m_shared->index.insert(QString(), 0);
}

quint32 PathStore::folderIndex(QStringView folder)
{
    // Entries come folder by folder: the folder of the last path is the likeliest.
    if (const QString &last = m_shared->folders.at(qsizetype(m_lastFolder));
        last.size() == folder.size() && QStringView(last) == folder)
        return m_lastFolder;
    // Looked up without a copy of the text: only a new folder is copied.
    const QString probe = QString::fromRawData(folder.data(), folder.size());
    const auto found = m_shared->index.constFind(probe);
    if (found != m_shared->index.cend())
        return m_lastFolder = found.value();
    const QString key = folder.toString();
    if (m_shared.use_count() > 1)
        m_shared = std::make_shared<Folders>(*m_shared);
    m_lastFolder = quint32(m_shared->folders.size());
    m_shared->folders.append(key);
    m_shared->index.insert(key, m_lastFolder);
    return m_lastFolder;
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
    if (wide) {
        std::memcpy(to, name.data(), std::size_t(bytes));
    } else {
        for (qsizetype i = 0; i < name.size(); ++i)
            to[i] = char(name[i].unicode());
    }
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
    out.resize(0);
    out.append(QStringView(folder(ref)));
    const char *bytes = bytesOf(ref);
    if (ref.wide())
        out.append(QStringView(reinterpret_cast<const char16_t *>(bytes), ref.length()));
    else
        out.append(QLatin1StringView(bytes, ref.length()));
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
    for (const PathRef &ref : other.m_refs)
        m_refs.append(m_store.addFrom(other.m_store, ref));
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
        for (PathRef &ref : kept)
            ref = store.addFrom(m_store, ref);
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
