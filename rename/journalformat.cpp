// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalformat.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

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

// Reads a journal's bytes from an offset on, through a buffer of a piece of them: what is taken
// is valid until the next take.
class Cursor
{
public:
    Cursor(JournalBytes &bytes, qint64 offset, qint64 end = std::numeric_limits<qint64>::max())
        : m_bytes(bytes),
          m_next(offset),
          m_end(end)
    {}

    // The next size bytes, in one piece; nullptr when fewer are left.
    const char *take(qsizetype size)
    {
        if (m_have - m_at < size && !fill(size))
            return nullptr;
        const char *p = m_buffer.data() + m_at;
        m_at += size;
        return p;
    }
    // The bytes at hand (reading more when none are), at most max of them; empty at the end.
    QByteArrayView some(qsizetype max)
    {
        if (m_have == m_at)
            fill(1);
        const qsizetype size = std::min(max, m_have - m_at);
        const QByteArrayView view(m_buffer.data() + m_at, size);
        m_at += size;
        return view;
    }
    bool atEnd() { return m_have == m_at && !fill(1); }

private:
    static constexpr qsizetype kPiece = 1 << 20;

    // Brings at least size bytes into the buffer, as far as the bytes go; true when it has them.
    bool fill(qsizetype size)
    {
        if (m_at > 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + m_at, std::size_t(m_have - m_at));
            m_have -= m_at;
            m_at = 0;
        }
        // A size beyond the bytes left is never asked of the buffer: a damaged record may claim any.
        if (qint64(size) > qint64(m_have) + (m_end - m_next))
            return false;
        const qsizetype room = std::max(size, kPiece);
        if (qsizetype(m_buffer.size()) < room)
            m_buffer.resize(std::size_t(room));
        while (m_have < size && m_next < m_end) {
            const qsizetype want = qsizetype(std::min<qint64>(qint64(m_buffer.size()) - m_have, m_end - m_next));
            const qsizetype got = m_bytes.read(m_next, m_buffer.data() + m_have, want);
            m_have += got;
            m_next += got;
            if (got < want)
                m_end = m_next; // the bytes end here
        }
        return m_have >= size;
    }

    JournalBytes &m_bytes;
    std::vector<char> m_buffer;
    qsizetype m_at = 0;   // the first byte not taken
    qsizetype m_have = 0; // the bytes in the buffer
    qint64 m_next;        // the offset of the byte after the buffer's
    qint64 m_end;
};

// Reads the records of a block.
class Reader
{
public:
    explicit Reader(Cursor &cursor) : m_cursor(cursor) {}
    bool byte(unsigned char &value)
    {
        const char *p = m_cursor.take(1);
        if (p)
            value = static_cast<unsigned char>(*p);
        return p;
    }
    bool number(quint32 &value)
    {
        const char *p = m_cursor.take(4);
        if (p)
            value = qFromLittleEndian<quint32>(p);
        return p;
    }
    bool identity(FileIdentity &value)
    {
        const char *p = m_cursor.take(16);
        if (p) {
            value.device = qFromLittleEndian<quint64>(p);
            value.inode = qFromLittleEndian<quint64>(p + 8);
        }
        return p;
    }
    bool bytes(QByteArray &value)
    {
        quint32 size = 0;
        if (!number(size) || size > quint32(std::numeric_limits<int>::max()))
            return false;
        const char *p = m_cursor.take(qsizetype(size));
        if (p)
            value = QByteArray(p, qsizetype(size));
        return p;
    }

private:
    Cursor &m_cursor;
};

// Journal bytes held in memory.
class BytesInMemory : public JournalBytes
{
public:
    explicit BytesInMemory(const QByteArray &data) : m_data(data) {}
    qsizetype read(qint64 offset, char *data, qsizetype size) override
    {
        if (offset >= m_data.size())
            return 0;
        const qsizetype n = std::min<qsizetype>(size, m_data.size() - qsizetype(offset));
        std::memcpy(data, m_data.constData() + offset, std::size_t(n));
        return n;
    }

private:
    const QByteArray &m_data;
};

// A whole block of a journal: where its frame starts, and its payload's size.
struct Block
{
    qint64 at = 0;
    quint32 size = 0;
};

// The blocks of a journal as their frames and sums tell them, and how the run of whole ones ends.
struct Blocks
{
    std::vector<Block> whole;
    // The first block is cut short (a crash while it was written).
    bool firstCutShort = false;
    // Where a block whose sum is wrong starts, that more data than zeros follows; -1 when none.
    qint64 spoiltAt = -1;
};

// Walks the frames after the magic line, summing each payload as it goes by.
Blocks blocksOf(JournalBytes &bytes, qint64 start)
{
    Blocks blocks;
    Cursor cursor(bytes, start);
    qint64 at = start;
    for (;;) {
        const char *frame = cursor.take(kFrameSize);
        if (!frame) {
            blocks.firstCutShort = blocks.whole.empty();
            break;
        }
        const quint32 size = qFromLittleEndian<quint32>(frame);
        const quint32 sum = qFromLittleEndian<quint32>(frame + 4);
        uLong crc = ::crc32(0, nullptr, 0);
        qint64 left = size;
        while (left > 0) {
            const QByteArrayView piece = cursor.some(qsizetype(std::min<qint64>(left, 1 << 20)));
            if (piece.isEmpty())
                break;
            crc = ::crc32(crc, reinterpret_cast<const Bytef *>(piece.data()), uInt(piece.size()));
            left -= piece.size();
        }
        if (left > 0) {
            blocks.firstCutShort = blocks.whole.empty();
            break;
        }
        if (crc != sum) {
            // A crash can spoil only the last write, and a file system may leave zeros past it; a
            // bad block with more after it is damage.
            bool zerosAfter = true;
            for (QByteArrayView piece = cursor.some(1 << 20); zerosAfter && !piece.isEmpty();
                 piece = cursor.some(1 << 20))
                zerosAfter = std::all_of(piece.begin(), piece.end(), [](char b) { return b == 0; });
            if (!zerosAfter)
                blocks.spoiltAt = at;
            break;
        }
        blocks.whole.push_back({at, size});
        at += kFrameSize + qint64(size);
    }
    return blocks;
}

QByteArray absolute(const QByteArray &path, const QByteArray &folder)
{
    if (path.isEmpty() || path.startsWith('/') || folder.isEmpty())
        return path;
    QByteArray relative = path;
    while (relative.startsWith("./"))
        relative.remove(0, 2);
    return folder.endsWith('/') ? folder + relative : folder + '/' + relative;
}

// What the records of a renaming's row say besides its moves, until the moves' states are derived.
struct RowFacts
{
    unsigned char flags = 0;
    unsigned char result = 0; // 0: not written
};

// The states of one row's moves, from what the journal knows of each: the row's own rename
// (Before to After) first, then those that came up while it ran, whose state holds Done for one
// that the journal says was done and Unknown for the others until now.
void settleMoves(std::vector<JournalMove> &moves, RowFacts facts, JournalKind kind)
{
    using S = JournalMove::State;
    constexpr auto renamed = static_cast<unsigned char>(JournalResult::Renamed);
    constexpr auto renamedWith2 = static_cast<unsigned char>(JournalResult::RenamedWith2);
    JournalMove &own = moves.front();
    if (kind == JournalKind::Undo) {
        moves.resize(1);
        own.state = facts.result == renamed ? S::Done : facts.result == 0 ? S::Unknown : S::NotDone;
        return;
    }
    const bool known = facts.result != 0;
    // A second try of the row's own file is its After + "2"; any other is the wildcard renamer's.
    const bool triedWith2 =
        std::any_of(moves.begin() + 1, moves.end(), [&](const JournalMove &e) { return e.from == own.from; });
    own.state = S::NotDone;
    if (known)
        own.state = facts.result == renamed ? S::Done : S::NotDone;
    else if (!triedWith2 && moves.size() == 1 && !(facts.flags & HoldsWildcard))
        own.state = S::Unknown;
    // A row with "?" or "*" that left no other record may have gone to the wildcard renamer, for
    // which no file of that name ever existed: the disk cannot tell, and its result is written at
    // once, so only a crash in the instant after its rename leaves it unknown. It is left alone.
    bool with2Seen = false;
    for (auto e = moves.begin() + 1; e != moves.end(); ++e) {
        const bool done = e->state == S::Done;
        S state = S::Unknown;
        if (done)
            state = S::Done;
        else if (known)
            state = e->from == own.from && facts.result == renamedWith2 ? S::Done : S::NotDone;
        with2Seen |= e->from == own.from;
        e->state = state;
    }
    if (known && facts.result == renamedWith2 && !with2Seen) {
        JournalMove with2{own.from, own.to + '2', S::Done, own.identity};
        moves.push_back(std::move(with2));
    }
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
    BytesInMemory bytes(data);
    return ParseJournal(bytes);
}

Journal ParseJournal(JournalBytes &bytes)
{
    // A renaming killed between making its journal and writing the first block leaves a file that
    // ends early; no file was renamed before that block was whole on the disk.
    const QByteArrayView magic(kMagic, kMagicSize);
    char start[kMagicSize];
    const qsizetype startSize = bytes.read(0, start, kMagicSize);
    const QByteArrayView head(start, startSize);
    if (startSize < kMagicSize && magic.startsWith(head))
        throw UnstartedJournal(
            QCoreApplication::translate("Journal", "The renaming stopped before its journal was written"));
    Journal journal;
    if (head == magic)
        journal.version = 2;
    else if (head == QByteArrayView(kMagicVersion1, kMagicSize))
        journal.version = 1;
    else
        throw Failure(QCoreApplication::translate("Journal", "The file is no renaming journal"));
    const bool identities = journal.version >= 2;

    const Blocks blocks = blocksOf(bytes, kMagicSize);
    QByteArray folder;
    bool headerSeen = false;
    std::vector<RowFacts> facts;
    bool damaged = false;
    for (const Block &block : blocks.whole) {
        Cursor cursor(bytes, block.at + kFrameSize, block.at + kFrameSize + qint64(block.size));
        Reader r(cursor);
        while (!damaged && !cursor.atEnd()) {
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
                damaged = !r.number(row) || row != journal.rows.size() || !r.byte(small) || !r.bytes(a) || !r.bytes(b)
                    || (identities && !r.identity(identity));
                if (!damaged) {
                    facts.push_back({small, 0});
                    journal.rows.emplace_back().push_back(
                        {absolute(a, folder), absolute(b, folder), JournalMove::Unknown, identity});
                }
                break;
            case 'X':
            case 'W':
                // What came up while a row ran follows that row's own record.
                damaged = !r.number(row) || row >= journal.rows.size() || !r.bytes(a) || !r.bytes(b)
                    || (tag == 'X' && identities && !r.identity(identity));
                if (!damaged) {
                    std::vector<JournalMove> &moves = journal.rows[row];
                    a = absolute(a, folder);
                    b = absolute(b, folder);
                    // Until the row is settled, a move that came up is Done once the journal says so.
                    auto same = [&](const JournalMove &e) {
                        return e.from == a && e.to == b && e.state != JournalMove::Done;
                    };
                    auto it = std::find_if(moves.begin() + 1, moves.end(), same);
                    if (tag == 'X' || it == moves.end())
                        moves.push_back({a, b, tag == 'W' ? JournalMove::Done : JournalMove::Unknown, identity});
                    else
                        it->state = JournalMove::Done;
                }
                break;
            case 'D':
                damaged =
                    !r.number(row) || !r.number(count) || !r.byte(small) || quint64(row) + count > journal.rows.size();
                for (quint32 i = row; !damaged && i < row + count; ++i)
                    facts[i].result = small;
                break;
            case 'E': journal.finished = true; break;
            default: damaged = true;
            }
            if (!headerSeen)
                damaged = true;
        }
        // A block whose sum is right but whose records are not was written wrong, not cut short.
        if (damaged) {
            if (headerSeen)
                journal.damagedAt = block.at;
            break;
        }
    }
    if (!damaged && headerSeen && blocks.spoiltAt >= 0)
        journal.damagedAt = blocks.spoiltAt;
    if (!headerSeen) {
        // The first block cut short, not spoilt: the kill came while it was written.
        if (blocks.firstCutShort)
            throw UnstartedJournal(
                QCoreApplication::translate("Journal", "The renaming stopped before its journal was written"));
        throw Failure(QCoreApplication::translate("Journal", "The renaming journal is damaged"));
    }
    for (std::size_t row = 0; row < journal.rows.size(); ++row)
        settleMoves(journal.rows[row], facts[row], journal.kind);
    return journal;
}

} // namespace quillory
