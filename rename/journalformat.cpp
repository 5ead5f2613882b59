// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalformat.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include <zlib.h>

namespace quillory {

// The file: the magic line, then blocks. A block is its payload's size and CRC-32 (four bytes
// each, little-endian) and the payload, a run of records; each write of the journal is one block,
// so a crash can only cut the last one short, and the reader stops at the first block whose size
// or sum is wrong. A record is a tag byte and its fields: numbers are four bytes little-endian,
// byte strings their size and their bytes.
//   'H' kind(1) workingFolder            the first record
//   'P' row flags(1) before after id      a row, written before its batch is carried out
//   'X' row from to id                    a rename that came up while the row ran, written before it
//   'W' row from to                      such a rename was done (the wildcard renamer's files)
//   'D' firstRow count result(1)         the result of a run of rows
//   'E'                                  the renaming reached its end
// id is the identity of the file about to be renamed, as lstat gave it when the record was written:
// its device and inode, eight bytes each (both 0: no file had the name). Format 1 has no id.
namespace {

constexpr char kMagic[] = "Quillory renaming journal 2\n";
constexpr char kMagicVersion1[] = "Quillory renaming journal 1\n";
constexpr qsizetype kMagicSize = sizeof kMagic - 1;
static_assert(sizeof kMagicVersion1 == sizeof kMagic);
constexpr qsizetype kFrameSize = 8;

enum RowFlag : unsigned char {
    HoldsWildcard = 1, // Before holds "?" or "*": the row may go to the wildcard renamer
};

void putNumber(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putBytes(QByteArray &out, const QByteArray &bytes)
{
    putNumber(out, quint32(bytes.size()));
    out.append(bytes);
}

void putIdentity(QByteArray &out, FileIdentity identity)
{
    char bytes[16];
    qToLittleEndian(identity.device, bytes);
    qToLittleEndian(identity.inode, bytes + 8);
    out.append(bytes, 16);
}

// Reads the records of a journal's blocks.
class Reader
{
public:
    Reader(const char *data, qsizetype size) : m_p(data), m_end(data + size) {}
    bool atEnd() const { return m_p == m_end; }
    bool byte(unsigned char &value)
    {
        if (m_end - m_p < 1)
            return false;
        value = static_cast<unsigned char>(*m_p++);
        return true;
    }
    bool number(quint32 &value)
    {
        if (m_end - m_p < 4)
            return false;
        value = qFromLittleEndian<quint32>(m_p);
        m_p += 4;
        return true;
    }
    bool identity(FileIdentity &value)
    {
        if (m_end - m_p < 16)
            return false;
        value.device = qFromLittleEndian<quint64>(m_p);
        value.inode = qFromLittleEndian<quint64>(m_p + 8);
        m_p += 16;
        return true;
    }
    bool bytes(QByteArray &value)
    {
        quint32 size = 0;
        if (!number(size) || quint64(m_end - m_p) < size)
            return false;
        value = QByteArray(m_p, qsizetype(size));
        m_p += size;
        return true;
    }

private:
    const char *m_p;
    const char *m_end;
};

// A row as its records tell it, before the moves are derived.
struct ReadRow
{
    QByteArray before, after;
    unsigned char flags = 0;
    unsigned char result = 0; // 0: not written
    FileIdentity identity;
    struct Extra
    {
        QByteArray from, to;
        bool done = false;
        FileIdentity identity;
    };
    std::vector<Extra> extras;
};

QByteArray absolute(const QByteArray &path, const QByteArray &folder)
{
    if (path.isEmpty() || path.startsWith('/') || folder.isEmpty())
        return path;
    QByteArray relative = path;
    while (relative.startsWith("./"))
        relative.remove(0, 2);
    return folder.endsWith('/') ? folder + relative : folder + '/' + relative;
}

// The renames of one row of a renaming, with what the journal knows of each.
std::vector<JournalMove> movesOf(const ReadRow &row, JournalKind kind)
{
    using S = JournalMove::State;
    constexpr auto renamed = static_cast<unsigned char>(JournalResult::Renamed);
    constexpr auto renamedWith2 = static_cast<unsigned char>(JournalResult::RenamedWith2);
    std::vector<JournalMove> moves;
    if (kind == JournalKind::Undo) {
        const S state = row.result == renamed ? S::Done : row.result == 0 ? S::Unknown : S::NotDone;
        moves.push_back({row.before, row.after, state, row.identity});
        return moves;
    }
    const bool known = row.result != 0;
    // A second try of the row's own file is its After + "2"; any other is the wildcard renamer's.
    const bool triedWith2 = std::any_of(row.extras.begin(), row.extras.end(),
                                        [&](const ReadRow::Extra &e) { return e.from == row.before; });
    S own = S::NotDone;
    if (known)
        own = row.result == renamed ? S::Done : S::NotDone;
    else if (!triedWith2 && row.extras.empty() && !(row.flags & HoldsWildcard))
        own = S::Unknown;
    // A row with "?" or "*" that left no other record may have gone to the wildcard renamer, for
    // which no file of that name ever existed: the disk cannot tell, and its result is written at
    // once, so only a crash in the instant after its rename leaves it unknown. It is left alone.
    moves.push_back({row.before, row.after, own, row.identity});
    bool with2Seen = false;
    for (const ReadRow::Extra &e : row.extras) {
        S state = S::Unknown;
        if (e.done)
            state = S::Done;
        else if (known)
            state = e.from == row.before && row.result == renamedWith2 ? S::Done : S::NotDone;
        with2Seen |= e.from == row.before;
        moves.push_back({e.from, e.to, state, e.identity});
    }
    if (known && row.result == renamedWith2 && !with2Seen)
        moves.push_back({row.before, row.after + '2', S::Done, row.identity});
    return moves;
}

} // namespace

JournalEncoder::JournalEncoder() : m_block(kFrame, '\0') {}

QByteArrayView JournalEncoder::magic()
{
    return QByteArrayView(kMagic, kMagicSize);
}

void JournalEncoder::header(JournalKind kind, const QByteArray &workingFolder)
{
    m_block.append('H');
    m_block.append(char(kind));
    putBytes(m_block, workingFolder);
}

void JournalEncoder::row(qsizetype row, bool holdsWildcard, const QByteArray &before, const QByteArray &after,
                         FileIdentity identity)
{
    // A renaming writes one of these a file: the record is laid out in room made at once, as the
    // appends of the other records would lay it out.
    const qsizetype at = m_block.size();
    m_block.resize(at + 1 + 4 + 1 + 4 + before.size() + 4 + after.size() + 16);
    char *out = m_block.data() + at;
    *out++ = 'P';
    qToLittleEndian(quint32(row), out);
    out += 4;
    *out++ = char(holdsWildcard ? HoldsWildcard : 0);
    for (const QByteArray *bytes : {&before, &after}) {
        qToLittleEndian(quint32(bytes->size()), out);
        out += 4;
        if (!bytes->isEmpty())
            std::memcpy(out, bytes->constData(), std::size_t(bytes->size()));
        out += bytes->size();
    }
    qToLittleEndian(identity.device, out);
    qToLittleEndian(identity.inode, out + 8);
}

void JournalEncoder::extraRename(qsizetype row, const QByteArray &from, const QByteArray &to, FileIdentity identity)
{
    m_block.append('X');
    putNumber(m_block, quint32(row));
    putBytes(m_block, from);
    putBytes(m_block, to);
    putIdentity(m_block, identity);
}

void JournalEncoder::wildcardRenamed(qsizetype row, const QByteArray &from, const QByteArray &to)
{
    m_block.append('W');
    putNumber(m_block, quint32(row));
    putBytes(m_block, from);
    putBytes(m_block, to);
}

void JournalEncoder::results(qsizetype first, qsizetype count, JournalResult result)
{
    m_block.append('D');
    putNumber(m_block, quint32(first));
    putNumber(m_block, quint32(count));
    m_block.append(char(result));
}

void JournalEncoder::end()
{
    m_block.append('E');
}

QByteArray JournalEncoder::takeBlock()
{
    const quint32 size = quint32(m_block.size() - kFrame);
    const auto *payload = reinterpret_cast<const Bytef *>(m_block.constData() + kFrame);
    qToLittleEndian(size, m_block.data());
    qToLittleEndian(quint32(::crc32(0, payload, uInt(size))), m_block.data() + 4);
    QByteArray block = std::move(m_block);
    m_block = QByteArray(kFrame, '\0');
    return block;
}

Journal ParseJournal(const QByteArray &data)
{
    // A renaming killed between making its journal and writing the first block leaves a file that
    // ends early; no file was renamed before that block was whole on the disk.
    const QByteArrayView magic(kMagic, kMagicSize);
    if (data.size() < kMagicSize && magic.startsWith(data))
        throw UnstartedJournal(
            QCoreApplication::translate("Journal", "The renaming stopped before its journal was written"));
    Journal journal;
    if (data.startsWith(magic))
        journal.version = 2;
    else if (data.startsWith(QByteArrayView(kMagicVersion1, kMagicSize)))
        journal.version = 1;
    else
        throw Failure(QCoreApplication::translate("Journal", "The file is no renaming journal"));
    const bool identities = journal.version >= 2;

    QByteArray folder;
    bool headerSeen = false;
    std::vector<ReadRow> rows;

    qsizetype at = kMagicSize;
    bool damaged = false;
    while (!damaged && data.size() - at >= kFrameSize) {
        const quint32 size = qFromLittleEndian<quint32>(data.constData() + at);
        const quint32 sum = qFromLittleEndian<quint32>(data.constData() + at + 4);
        if (quint64(data.size() - at - kFrameSize) < size)
            break;
        const char *payload = data.constData() + at + kFrameSize;
        if (::crc32(0, reinterpret_cast<const Bytef *>(payload), uInt(size)) != sum) {
            // A crash can spoil only the last write, and a file system may leave zeros past it; a
            // bad block with more after it is damage.
            const qsizetype next = at + kFrameSize + qsizetype(size);
            const bool zerosAfter =
                std::all_of(data.constData() + next, data.constData() + data.size(), [](char b) { return b == 0; });
            if (!zerosAfter && headerSeen)
                journal.damagedAt = at;
            break;
        }
        const qsizetype blockStart = at;
        at += kFrameSize + qsizetype(size);
        Reader r(payload, qsizetype(size));
        while (!damaged && !r.atEnd()) {
            unsigned char tag = 0;
            r.byte(tag);
            quint32 row = 0, count = 0;
            unsigned char small = 0;
            QByteArray a, b;
            FileIdentity identity;
            switch (tag) {
            case 'H':
                damaged = headerSeen || !r.byte(small) || !r.bytes(folder)
                    || small < static_cast<unsigned char>(JournalKind::Renaming)
                    || small > static_cast<unsigned char>(JournalKind::Unjournaled);
                if (!damaged) {
                    journal.kind = JournalKind(small);
                    headerSeen = true;
                }
                break;
            case 'P':
                // Rows are written in order, each once.
                damaged = !r.number(row) || row != rows.size() || !r.byte(small) || !r.bytes(a) || !r.bytes(b)
                    || (identities && !r.identity(identity));
                if (!damaged) {
                    ReadRow &p = rows.emplace_back();
                    p.flags = small;
                    p.identity = identity;
                    p.before = absolute(a, folder);
                    p.after = absolute(b, folder);
                }
                break;
            case 'X':
            case 'W':
                // What came up while a row ran follows that row's own record.
                damaged = !r.number(row) || row >= rows.size() || !r.bytes(a) || !r.bytes(b)
                    || (tag == 'X' && identities && !r.identity(identity));
                if (!damaged) {
                    ReadRow *p = &rows[row];
                    a = absolute(a, folder);
                    b = absolute(b, folder);
                    auto same = [&](const ReadRow::Extra &e) { return e.from == a && e.to == b && !e.done; };
                    auto it = std::find_if(p->extras.begin(), p->extras.end(), same);
                    if (tag == 'X' || it == p->extras.end())
                        p->extras.push_back({a, b, tag == 'W', identity});
                    else
                        it->done = true;
                }
                break;
            case 'D':
                damaged = !r.number(row) || !r.number(count) || !r.byte(small) || quint64(row) + count > rows.size();
                for (quint32 i = row; !damaged && i < row + count; ++i)
                    rows[i].result = small;
                break;
            case 'E': journal.finished = true; break;
            default: damaged = true;
            }
            if (!headerSeen)
                damaged = true;
        }
        // A block whose sum is right but whose records are not was written wrong, not cut short.
        if (damaged && headerSeen)
            journal.damagedAt = blockStart;
    }
    if (!headerSeen) {
        // The first block cut short, not spoilt: the kill came while it was written.
        const qsizetype left = data.size() - kMagicSize;
        if (left < kFrameSize || quint64(left - kFrameSize) < qFromLittleEndian<quint32>(data.constData() + kMagicSize))
            throw UnstartedJournal(
                QCoreApplication::translate("Journal", "The renaming stopped before its journal was written"));
        throw Failure(QCoreApplication::translate("Journal", "The renaming journal is damaged"));
    }
    journal.rows.reserve(rows.size());
    for (const ReadRow &row : rows)
        journal.rows.push_back(movesOf(row, journal.kind));
    return journal;
}

} // namespace quillory
