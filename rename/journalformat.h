// SPDX-License-Identifier: GPL-3.0-or-later
// The renaming journal's records: how a renaming's rows and results are written as blocks of bytes
// and read back. Where the journals are kept is journalstore.h's business.
#pragma once

#include "errorreport.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace quillory {

enum class JournalKind : unsigned char {
    Renaming = 1,    // Start Renaming, in the window or the tool
    Undo = 2,        // an undo: its rows give files their old names back
    Unjournaled = 3, // a renaming that ran without a journal: nothing before it can be undone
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
};

// A journal read back. Relative paths are made absolute with the renaming's working folder.
struct Journal
{
    JournalKind kind = JournalKind::Renaming;
    bool finished = false; // the renaming reached its end and every row's result is written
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
    // Before holds "?" or "*", so the row may go to the wildcard renamer.
    void row(qsizetype row, bool holdsWildcard, const QByteArray &before, const QByteArray &after);
    // The same with the paths as the renaming will encode them (most are ASCII: copied outright).
    // Answers whether before holds "?" or "*".
    bool row(qsizetype row, const QString &before, const QString &after);
    // A rename that came up while the row ran, written before it is tried.
    void extraRename(qsizetype row, const QByteArray &from, const QByteArray &to);
    // Such a rename of the wildcard renamer was done.
    void wildcardRenamed(qsizetype row, const QByteArray &from, const QByteArray &to);
    // The result of rows first .. first + count - 1.
    void results(qsizetype first, qsizetype count, JournalResult result);
    // The renaming reached its end.
    void end();

    // True when records wait for the next block.
    bool pending() const { return m_block.size() > kFrame; }
    // The waiting records as one framed block; the encoder is empty again afterwards.
    QByteArray takeBlock();

private:
    static constexpr qsizetype kFrame = 8; // a block's size and sum
    QByteArray m_block;
};

// Reads a journal's bytes: every block up to the first one that is damaged or cut short (a crash
// while it was written; its rows were never touched). Throws Failure when the bytes are no journal,
// and UnstartedJournal when they end before the first block does.
[[nodiscard]] Journal ParseJournal(const QByteArray &data);

} // namespace quillory
