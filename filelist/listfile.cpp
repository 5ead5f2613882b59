// SPDX-License-Identifier: GPL-3.0-or-later
#include "listfile.h"

#include "errorreport.h"
#include "filelistmodel.h"
#include "filesystem.h"
#include "host.h"
#include "namecodec.h"
#include "paths.h"

#include <QCoreApplication>
#include <cstring>
#include <utility>

namespace quillory {

// Decodes the bytes gathered in m_line into the reused m_text and hands that to the callback.
// resize(0) empties m_line but keeps its room for the next entry.
void ListFileReader::endEntry()
{
    DecodeNameInto(m_line, m_text);
    m_entry(m_text);
    m_line.resize(0);
}

void ListFileReader::feed(QByteArrayView chunk)
{
    // NUL-ended lists skip the byte-order mark check: the constructor sets m_atStart only for text
    // lines.
    if (m_ends == ListFileEnds::Nul) {
        scanNul(chunk);
        return;
    }
    if (m_atStart) {
        // Hold the first bytes back until it is clear whether they are a byte-order mark.
        m_head.append(chunk.data(), chunk.size());
        // Short chunks keep piling up here. A file of fewer than three bytes is only scanned by
        // finish().
        if (m_head.size() < 3)
            return;
        m_atStart = false;
        const QByteArray head = std::exchange(m_head, QByteArray());
        // Only a mark at the very start is dropped. For example, chunks "\xEF" and "\xBB\xBFab\n"
        // make a head of six bytes, and scan sees "ab\n".
        scan(QByteArrayView(head).sliced(head.startsWith("\xEF\xBB\xBF") ? 3 : 0));
        return;
    }
    scan(chunk);
}

void ListFileReader::scan(QByteArrayView chunk)
{
    const char *s = chunk.data();
    const qsizetype n = chunk.size();
    // start is the first byte of this chunk not yet copied into m_line, so an entry's bytes are
    // appended in runs rather than one by one.
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = s[i];
        if (c != '\r' && c != '\n') {
            m_afterCr = false;
            m_lineOpen = true;
            continue;
        }
        // m_afterCr outlives the call, so a CR at the end of one chunk and a LF at the start of
        // the next still make one line end.
        if (c == '\n' && m_afterCr) {
            m_afterCr = false; // the LF of a CR LF pair: the line ended at the CR
            start = i + 1;
            continue;
        }
        // For "a\r\nb\n": "a" ends at the CR, the LF is skipped, and "b" ends at the LF. The open
        // line then makes finish() hand over one empty entry.
        m_line.append(s + start, i - start);
        start = i + 1;
        endEntry();
        m_afterCr = c == '\r';
        // A CR ends the line; a bare LF only ends the entry, and what follows it, even nothing,
        // is one more entry of the same line.
        m_lineOpen = c == '\n';
    }
    // The unended tail waits in m_line for the next chunk or for finish().
    m_line.append(s + start, n - start);
}

void ListFileReader::scanNul(QByteArrayView chunk)
{
    const char *s = chunk.data();
    const char *const end = s + chunk.size();
    while (s != end) {
        const auto *nul = static_cast<const char *>(std::memchr(s, '\0', std::size_t(end - s)));
        if (!nul) {
            m_line.append(s, end - s);
            m_lineOpen = true;
            return;
        }
        m_line.append(s, nul - s);
        endEntry();
        // A NUL as the last byte leaves no entry open, so finish() adds nothing.
        m_lineOpen = false;
        s = nul + 1;
    }
}

void ListFileReader::finish()
{
    if (m_atStart) {
        m_atStart = false;
        const QByteArray head = std::exchange(m_head, QByteArray());
        scan(head);
    }
    // Reset so that a second finish() hands over no entry.
    if (m_lineOpen)
        endEntry();
    m_lineOpen = false;
    m_afterCr = false;
}

namespace {

// How many entries gather before one appendAdded call.
constexpr qsizetype kBatch = 65536;

} // namespace

ListEntrySink::ListEntrySink(FileListModel &list, ListFileEnds ends)
    : m_list(list),
      m_reader(
          [this](const QString &entry) {
              // The entry goes to the list's store at once, but it is listed only when the batch
              // is flushed.
              m_batch.push_back(m_list.addUnlisted(entry));
              if (qsizetype(m_batch.size()) >= kBatch)
                  flush();
          },
          ends)
{}

void ListEntrySink::feed(QByteArrayView chunk)
{
    m_reader.feed(chunk);
}

void ListEntrySink::finish()
{
    m_reader.finish();
    // Flushed after the reader's finish so that its last unended entry is in the batch.
    flush();
}

void ListEntrySink::flush()
{
    m_list.appendAdded(m_batch);
    m_batch.clear();
}

void LoadListFile(FileListModel &list, const QString &path, Host &host, FileSystem &fs, ListFileEnds ends)
{
    if (!FileExists(fs, path)) {
        host.showMessage(QCoreApplication::translate("ErrorReport", "File not found"));
        return;
    }
    const QByteArray encoded = EncodeOrFail(path);
    ListEntrySink sink(list, ends);
    const int rc = fs.readFile(encoded, [&](const char *data, std::size_t size) {
        sink.feed(QByteArrayView(data, qsizetype(size)));
        return true;
    });
    // flush() rather than finish(): entries already ended are listed, and the bytes of an unended
    // last entry are dropped before the Failure is thrown.
    if (rc != 0) {
        sink.flush();
        throw Failure(DescribeError(rc));
    }
    sink.finish();
}

} // namespace quillory
