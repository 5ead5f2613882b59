// SPDX-License-Identifier: GPL-3.0-or-later
// The renaming journal's records: how a renaming's rows and results are written as blocks of bytes
// and read back. Where the journals are kept is journalstore.h's business.
#pragma once

#include "errorreport.h"

#include <QByteArray>
#include <QString>

#include <vector>

#include <sys/stat.h>

namespace quillory {

enum class JournalKind : unsigned char {
    Renaming = 1,    // Start Renaming, in the window or the tool
    Undo = 2,        // an undo: its rows give files their old names back
    Unjournaled = 3, // a renaming that ran without a journal: nothing before it can be undone
};

// What tells one file from every other on this machine while it exists: its device and inode.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;

    // False where the journal holds none: an older journal, or no file had the name when it was written.
    bool known() const { return inode != 0; }
    static FileIdentity of(const struct stat &st) { return {quint64(st.st_dev), quint64(st.st_ino)}; }
    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.device == b.device && a.inode == b.inode;
    }
    friend bool operator!=(const FileIdentity &a, const FileIdentity &b) { return !(a == b); }
};

// One rename of a journal's row, as the journal tells it.
struct JournalMove
{
    QByteArray from;
    QByteArray to;
    enum State : unsigned char {
        Unknown, // the journal does not say (the renaming was killed): the disk tells
        Done,
        NotDone,
    } state = Unknown;
    // The file under from when the journal was written, before the rename: only that file is ever
    // moved back.
    FileIdentity identity = {};
};

// A journal read back. Relative paths are made absolute with the renaming's working folder.
struct Journal
{
    JournalKind kind = JournalKind::Renaming;
    bool finished = false; // the renaming reached its end and every row's result is written
    // The journal's format: 1 holds no file identities (the undo is then more careful), 2 does.
    int version = 0;
    // Where a damaged block lies that more data follows (not a crash's cut end); -1 when none.
    // The rows are then those of the blocks before it.
    qsizetype damagedAt = -1;
    // Each row's renames in the order they were tried: the row's own (Before to After), then those
    // that came up while it ran (After + "2", the wildcard renamer's files).
    std::vector<std::vector<JournalMove>> rows;
};

// Thrown by ParseJournal for a journal cut short before its first block was whole: its renaming
// was killed before any of its rows reached the disk, so it renamed no file.
class UnstartedJournal : public Failure
{
public:
    using Failure::Failure;
};

// The results of a row, as its 'D' record holds them.
enum class JournalResult : unsigned char { Renamed = 1, RenamedWith2 = 2, Failed = 3, Wildcard = 4 };

// Builds a journal's bytes: the magic line, then blocks of records. Each block is handed to the
// store whole, so that a crash can cut only the last one short.
class JournalEncoder
{
public:
    JournalEncoder();

    // The bytes the file starts with.
    static QByteArrayView magic();

    // The first record: what kind of renaming this is and the folder relative paths start from.
    void header(JournalKind kind, const QByteArray &workingFolder);
    // A row, written before it is carried out; row numbers come in order from 0. holdsWildcard:
    // Before holds "?" or "*", so the row may go to the wildcard renamer. identity: the file under
    // before now (unknown when there is none).
    void row(qsizetype row, bool holdsWildcard, const QByteArray &before, const QByteArray &after,
             FileIdentity identity);
    // A rename that came up while the row ran, written before it is tried, with the file's identity.
    void extraRename(qsizetype row, const QByteArray &from, const QByteArray &to, FileIdentity identity);
    // Such a rename of the wildcard renamer was done.
    void wildcardRenamed(qsizetype row, const QByteArray &from, const QByteArray &to);
    // The result of rows first .. first + count - 1.
    void results(qsizetype first, qsizetype count, JournalResult result);
    // The renaming reached its end.
    void end();

    // Makes room for size more bytes of records, so that a block of many rows grows only once.
    void reserve(qsizetype size) { m_block.reserve(m_block.size() + size); }
    // The bytes of a row's record with paths of these sizes.
    static qsizetype rowSize(qsizetype before, qsizetype after) { return 1 + 4 + 1 + 4 + before + 4 + after + 16; }

    // True when records wait for the next block.
    bool pending() const { return m_block.size() > kFrame; }
    // The waiting records as one framed block; the encoder is empty again afterwards.
    QByteArray takeBlock();

private:
    static constexpr qsizetype kFrame = 8; // a block's size and sum
    QByteArray m_block;
};

// A journal's bytes as ParseJournal reads them: piece by piece, so that a journal of millions of
// rows is never held whole besides the rows read from it.
class JournalBytes
{
public:
    virtual ~JournalBytes() = default;
    // Copies up to size bytes from offset to data and answers how many: fewer only where the bytes
    // end. Throws Failure when they cannot be read.
    virtual qsizetype read(qint64 offset, char *data, qsizetype size) = 0;
};

// Reads a journal's bytes: every block up to the first one that is damaged or cut short. A block cut
// short or spoilt at the very end is a crash while it was written (its rows were never touched);
// one that more data follows is damage, and damagedAt says where. Reads journals of format 1 too.
// Throws Failure when the bytes are no journal, and UnstartedJournal when they end before the first
// block does. The bytes are read twice, a piece at a time: once for the blocks' sums, then for the
// records of the blocks that are whole.
[[nodiscard]] Journal ParseJournal(JournalBytes &bytes);
[[nodiscard]] Journal ParseJournal(const QByteArray &data);

} // namespace quillory
