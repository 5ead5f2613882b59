// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pathstore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quillory {

class FileListModel;
class FileSystem;
class Host;

// How the entries of a list file end.
enum class ListFileEnds {
    // Text lines: CR, CR LF or a bare LF ends an entry (a list written by hand or by any editor).
    Lines,
    // A NUL byte ends an entry, as `find -print0` and `xargs -0` have it: CR and LF are ordinary
    // bytes of a name, so any name a file system can hold fits in one entry.
    Nul,
};

// Splits the text of a list file into entries, chunk by chunk as it is read.
//
// Lines: a line ends at CR or CR LF, a bare LF also ends an entry, and nothing is trimmed or
// skipped: an empty line is an empty entry, and so is the rest after a LF that ends the file. A
// last line without an end counts. A leading UTF-8 byte-order mark is dropped.
//
// Nul: each NUL ends one entry, and nothing else is special. Two NULs in a row hold an empty entry
// (as an empty line does); bytes after the last NUL are one more entry; a NUL at the very end adds
// none. No byte-order mark is dropped: the bytes are names, not text.
//
// Entries are decoded with the name decoder (undecodable bytes read as "?").
class ListFileReader
{
public:
    // entry() is given each entry's text in the same reused room: it copies what it keeps.
    explicit ListFileReader(std::function<void(const QString &)> entry, ListFileEnds ends = ListFileEnds::Lines)
        : m_entry(std::move(entry)),
          m_ends(ends),
          m_atStart(ends == ListFileEnds::Lines)
    {}

    void feed(QByteArrayView chunk);
    // The end of the file: hands over the last entry when it has no end.
    void finish();

private:
    void scan(QByteArrayView chunk);
    void scanNul(QByteArrayView chunk);
    void endEntry();

    std::function<void(const QString &)> m_entry;
    ListFileEnds m_ends;
    QByteArray m_line;
    QString m_text;          // the entry decoded
    QByteArray m_head;       // the first bytes, until a byte-order mark is ruled in or out
    bool m_atStart;          // still looking for a byte-order mark (text lines only)
    bool m_lineOpen = false; // the current entry has begun: a byte (or a bare LF) since the last end
    bool m_afterCr = false;  // the previous byte was a CR: a LF right after it is part of that end
};

// Feeds the bytes of a list file, chunk by chunk, into the list: the entries reach it in batches,
// one notification of the list per batch rather than per line.
class ListEntrySink
{
public:
    explicit ListEntrySink(FileListModel &list, ListFileEnds ends = ListFileEnds::Lines);

    void feed(QByteArrayView chunk);
    // The end of the file: the last line without a line end counts, and every entry is in the list.
    void finish();
    // A read that failed: the entries read so far go to the list; an unfinished last line does not.
    void flush();

private:
    FileListModel &m_list;
    std::vector<PathRef> m_batch; // held by the list's store, not listed yet
    ListFileReader m_reader;
};

// Appends the entries of one list file, ended as `ends` says, to the list. A path that names
// nothing shows "File not found" and adds nothing. A file that cannot be opened or read throws
// Failure (the caller's error box); the entries read before the failure stay in the list.
void LoadListFile(FileListModel &list, const QString &path, Host &host, FileSystem &fs,
                  ListFileEnds ends = ListFileEnds::Lines);

} // namespace quillory
