// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal.h"

#include "errorreport.h"
#include "filesystem.h"
#include "host.h"
#include "namecodec.h"

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>
#include <zlib.h>

namespace quillory {

// The file: the magic line, then blocks. A block is its payload's size and CRC-32 (four bytes
// each, little-endian) and the payload, a run of records; each write of the journal is one block,
// so a crash can only cut the last one short, and the reader stops at the first block whose size
// or sum is wrong. A record is a tag byte and its fields: numbers are four bytes little-endian,
// byte strings their size and their bytes.
//   'H' kind(1) workingFolder            the first record
//   'P' row flags(1) before after        a row, written before its batch is carried out
//   'X' row from to                      a rename that came up while the row ran, written before it
//   'W' row from to                      such a rename was done (the wildcard renamer's files)
//   'D' firstRow count result(1)         the result of a run of rows
//   'E'                                  the renaming reached its end
namespace {

constexpr char kMagic[] = "Quillory renaming journal 1\n";
constexpr qsizetype kFrame = 8; // a block's size and sum
constexpr qsizetype kMagicSize = sizeof kMagic - 1;
constexpr char kPrefix[] = "renaming-";
constexpr char kSuffix[] = ".journal";

enum RowFlag : unsigned char {
    HoldsWildcard = 1, // Before holds "?" or "*": the row may go to the wildcard renamer
};

// The results of 'D' records.
enum ResultCode : unsigned char { Renamed = 1, RenamedWith2 = 2, Failed = 3, Wildcard = 4 };

unsigned char resultCode(RowResult::Kind kind)
{
    switch (kind) {
    case RowResult::Renamed: return Renamed;
    case RowResult::RenamedWith2: return RenamedWith2;
    case RowResult::Failed: return Failed;
    case RowResult::Wildcard: return Wildcard;
    }
    return Failed;
}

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

// Appends the path's size and bytes as the renaming will encode them, and tells whether it holds
// "?" or "*". Most paths are ASCII: those are copied without a detour through EncodeName.
bool putPath(QByteArray &out, const QString &path)
{
    const qsizetype n = path.size();
    const char16_t *units = reinterpret_cast<const char16_t *>(path.constData());
    bool ascii = true;
    bool wildcard = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = units[i];
        if (u == 0 || u >= 0x80) {
            ascii = false;
            break;
        }
        wildcard |= u == u'?' || u == u'*';
    }
    if (!ascii) {
        wildcard = path.contains(QLatin1Char('?')) || path.contains(QLatin1Char('*'));
        // A path the encoder refuses is never renamed: the journal holds it as empty.
        putBytes(out, EncodeName(path).bytes);
        return wildcard;
    }
    putNumber(out, quint32(n));
    const qsizetype used = out.size();
    out.resize(used + n);
    char *to = out.data() + used;
    for (qsizetype i = 0; i < n; ++i)
        to[i] = char(units[i]);
    return wildcard;
}

QByteArray joined(const QByteArray &folder, const char *name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The number of a journal's file name; 0 for any other name.
quint64 journalNumber(const QByteArray &name)
{
    const qsizetype prefix = qsizetype(sizeof kPrefix - 1), suffix = qsizetype(sizeof kSuffix - 1);
    if (name.size() <= prefix + suffix || !name.startsWith(kPrefix) || !name.endsWith(kSuffix))
        return 0;
    bool ok = false;
    const quint64 number = name.mid(prefix, name.size() - prefix - suffix).toULongLong(&ok);
    return ok ? number : 0;
}

QByteArray journalName(quint64 number)
{
    return kPrefix + QByteArray::number(number).rightJustified(10, '0') + kSuffix;
}

// The journals of a folder by number, oldest first.
std::vector<std::pair<quint64, QByteArray>> journalsIn(FileSystem &fs, const QByteArray &folder)
{
    std::vector<FolderEntry> entries;
    fs.listFolder(folder, entries);
    std::vector<std::pair<quint64, QByteArray>> journals;
    for (const FolderEntry &e : entries)
        if (const quint64 number = journalNumber(e.name))
            journals.emplace_back(number, e.name);
    std::sort(journals.begin(), journals.end());
    return journals;
}

// Makes the folder and the missing folders on its way, each made one flushed into its parent.
int makeFolders(FileSystem &fs, const QByteArray &folder)
{
    struct stat st;
    if (fs.stat(folder, st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    qsizetype end = folder.size();
    while (end > 1 && folder[end - 1] == '/')
        --end;
    const qsizetype slash = folder.lastIndexOf('/', end - 1);
    if (slash > 0) {
        if (const int rc = makeFolders(fs, folder.left(slash)))
            return rc;
    }
    const int rc = fs.makeFolder(folder);
    if (rc != 0 && rc != EEXIST)
        return rc;
    return slash > 0 ? fs.syncFolder(folder.left(slash)) : 0;
}

QByteArray workingFolder()
{
    QByteArray folder(4096, Qt::Uninitialized);
    while (!::getcwd(folder.data(), size_t(folder.size()))) {
        if (errno != ERANGE)
            return QByteArray();
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qsizetype(std::strlen(folder.constData())));
    return folder;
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
    struct Extra
    {
        QByteArray from, to;
        bool done = false;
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
    return joined(folder, relative.constData());
}

// The renames of one row of a renaming, with what the journal knows of each.
std::vector<JournalMove> movesOf(const ReadRow &row, JournalKind kind)
{
    using S = JournalMove::State;
    std::vector<JournalMove> moves;
    if (kind == JournalKind::Undo) {
        const S state = row.result == Renamed ? S::Done : row.result == 0 ? S::Unknown : S::NotDone;
        moves.push_back({row.before, row.after, state});
        return moves;
    }
    const bool known = row.result != 0;
    // A second try of the row's own file is its After + "2"; any other is the wildcard renamer's.
    const bool triedWith2 = std::any_of(row.extras.begin(), row.extras.end(),
                                        [&](const ReadRow::Extra &e) { return e.from == row.before; });
    S own = S::NotDone;
    if (known)
        own = row.result == Renamed ? S::Done : S::NotDone;
    else if (!triedWith2 && row.extras.empty() && !(row.flags & HoldsWildcard))
        own = S::Unknown;
    // A row with "?" or "*" that left no other record may have gone to the wildcard renamer, for
    // which no file of that name ever existed: the disk cannot tell, and its result is written at
    // once, so only a crash in the instant after its rename leaves it unknown. It is left alone.
    moves.push_back({row.before, row.after, own});
    bool with2Seen = false;
    for (const ReadRow::Extra &e : row.extras) {
        S state = S::Unknown;
        if (e.done)
            state = S::Done;
        else if (known)
            state = e.from == row.before && row.result == RenamedWith2 ? S::Done : S::NotDone;
        with2Seen |= e.from == row.before;
        moves.push_back({e.from, e.to, state});
    }
    if (known && row.result == RenamedWith2 && !with2Seen)
        moves.push_back({row.before, row.after + '2', S::Done});
    return moves;
}

} // namespace

QByteArray JournalFolder()
{
    QByteArray state = qgetenv("XDG_STATE_HOME");
    if (!state.startsWith('/')) {
        const QByteArray home = qgetenv("HOME");
        if (home.isEmpty())
            return QByteArray();
        state = joined(home, ".local/state");
    }
    return joined(state, "quillory");
}

Journal ReadJournal(FileSystem &fs, const QByteArray &path)
{
    QByteArray data;
    const int rc = fs.readFile(path, [&](const char *chunk, std::size_t size) {
        data.append(chunk, qsizetype(size));
        return true;
    });
    if (rc != 0)
        throw Failure(DescribeError(rc));
    // A renaming killed between making its journal and writing the first block leaves a file that
    // ends early; no file was renamed before that block was whole on the disk.
    const QByteArrayView magic(kMagic, kMagicSize);
    if (data.size() < kMagicSize && magic.startsWith(data))
        throw UnstartedJournal(QStringLiteral("The renaming stopped before its journal was written"));
    if (!data.startsWith(magic))
        throw Failure(QStringLiteral("The file is no renaming journal"));

    Journal journal;
    QByteArray folder;
    bool headerSeen = false;
    std::vector<ReadRow> rows;

    qsizetype at = kMagicSize;
    bool damaged = false;
    while (!damaged && data.size() - at >= 8) {
        const quint32 size = qFromLittleEndian<quint32>(data.constData() + at);
        const quint32 sum = qFromLittleEndian<quint32>(data.constData() + at + 4);
        if (quint64(data.size() - at - 8) < size)
            break;
        const char *payload = data.constData() + at + 8;
        if (::crc32(0, reinterpret_cast<const Bytef *>(payload), uInt(size)) != sum)
            break;
        at += 8 + qsizetype(size);
        Reader r(payload, qsizetype(size));
        while (!damaged && !r.atEnd()) {
            unsigned char tag = 0;
            r.byte(tag);
            quint32 row = 0, count = 0;
            unsigned char small = 0;
            QByteArray a, b;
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
                damaged = !r.number(row) || row != rows.size() || !r.byte(small) || !r.bytes(a) || !r.bytes(b);
                if (!damaged) {
                    ReadRow &p = rows.emplace_back();
                    p.flags = small;
                    p.before = absolute(a, folder);
                    p.after = absolute(b, folder);
                }
                break;
            case 'X':
            case 'W':
                // What came up while a row ran follows that row's own record.
                damaged = !r.number(row) || row >= rows.size() || !r.bytes(a) || !r.bytes(b);
                if (!damaged) {
                    ReadRow *p = &rows[row];
                    a = absolute(a, folder);
                    b = absolute(b, folder);
                    auto same = [&](const ReadRow::Extra &e) { return e.from == a && e.to == b && !e.done; };
                    auto it = std::find_if(p->extras.begin(), p->extras.end(), same);
                    if (tag == 'X' || it == p->extras.end())
                        p->extras.push_back({a, b, tag == 'W'});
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
    }
    if (!headerSeen) {
        // The first block cut short, not spoilt: the kill came while it was written.
        const qsizetype left = data.size() - kMagicSize;
        if (left < 8 || quint64(left - 8) < qFromLittleEndian<quint32>(data.constData() + kMagicSize))
            throw UnstartedJournal(QStringLiteral("The renaming stopped before its journal was written"));
        throw Failure(QStringLiteral("The renaming journal is damaged"));
    }
    journal.rows.reserve(rows.size());
    for (const ReadRow &row : rows)
        journal.rows.push_back(movesOf(row, journal.kind));
    return journal;
}

std::vector<QByteArray> JournalsNewestFirst(FileSystem &fs, const QByteArray &folder)
{
    const auto journals = journalsIn(fs, folder);
    std::vector<QByteArray> paths;
    paths.reserve(journals.size());
    for (auto it = journals.crbegin(); it != journals.crend(); ++it)
        paths.push_back(joined(folder, it->second.constData()));
    return paths;
}

QByteArray LatestJournal(FileSystem &fs, const QByteArray &folder)
{
    const auto journals = journalsIn(fs, folder);
    return journals.empty() ? QByteArray() : joined(folder, journals.back().second.constData());
}

RenameJournal::RenameJournal(FileSystem &fs, QByteArray folder, const QList<PlanRow> &rows)
    : m_fs(fs),
      m_folder(std::move(folder)),
      m_kind(JournalKind::Renaming),
      m_planRows(&rows),
      m_pending(kFrame, '\0')
{}

RenameJournal::RenameJournal(FileSystem &fs, QByteArray folder,
                             const std::vector<std::pair<QByteArray, QByteArray>> &rows, JournalKind kind)
    : m_fs(fs),
      m_folder(std::move(folder)),
      m_kind(kind),
      m_byteRows(&rows),
      m_pending(kFrame, '\0')
{}

RenameJournal::~RenameJournal()
{
    finish();
}

QString RenameJournal::failure() const
{
    if (m_error == 0)
        return QString();
    return DescribeError(m_error) + QStringLiteral(" (") + DecodeName(m_errorWhere) + QLatin1Char(')');
}

bool RenameJournal::fail(int error, const QByteArray &where)
{
    m_error = error;
    m_errorWhere = where;
    if (m_fd >= 0) {
        m_fs.closeFile(m_fd);
        m_fd = -1;
    }
    return false;
}

bool RenameJournal::open(qsizetype first, qsizetype count)
{
    if (m_folder.isEmpty())
        return fail(ENOENT, QByteArrayLiteral("$HOME"));
    if (const int rc = makeFolders(m_fs, m_folder))
        return fail(rc, m_folder);
    const auto journals = journalsIn(m_fs, m_folder);
    quint64 number = journals.empty() ? 1 : journals.back().first + 1;
    // Another renaming may take the same number at the same moment: the next one is tried then.
    for (int attempt = 0;; ++attempt, ++number) {
        m_path = joined(m_folder, journalName(number).constData());
        const int rc = m_fs.createFile(m_path, m_fd);
        if (rc == 0)
            break;
        if (rc != EEXIST || attempt == 100)
            return fail(rc, m_path);
    }

    m_pending.append('H');
    m_pending.append(char(m_kind));
    putBytes(m_pending, workingFolder());
    appendRows(first, first + count);
    bool written = false;
    if (const int rc = m_fs.writeFile(m_fd, kMagic, std::size_t(kMagicSize)))
        fail(rc, m_path);
    else if (writeBlock(true)) {
        // The new file's name must survive a power cut as well as its contents.
        if (const int synced = m_fs.syncFolder(m_folder))
            fail(synced, m_folder);
        else
            written = true;
    }
    if (!written) {
        // A journal that holds no row would hide the last renaming's from the undo.
        m_fs.unlink(m_path);
        return false;
    }
    // Only now that this journal stands are the oldest ones let go.
    for (const auto &[old, name] : journals)
        if (old + kJournalsKept <= number)
            m_fs.unlink(joined(m_folder, name.constData()));
    return true;
}

void RenameJournal::closeRun()
{
    if (m_runCount == 0)
        return;
    m_pending.append('D');
    putNumber(m_pending, quint32(m_runFirst));
    putNumber(m_pending, quint32(m_runCount));
    m_pending.append(char(m_runState));
    m_runCount = 0;
}

bool RenameJournal::writeBlock(bool sync)
{
    if (m_fd < 0)
        return false;
    closeRun();
    if (m_pending.size() > kFrame) {
        const quint32 size = quint32(m_pending.size() - kFrame);
        const auto *payload = reinterpret_cast<const Bytef *>(m_pending.constData() + kFrame);
        qToLittleEndian(size, m_pending.data());
        qToLittleEndian(quint32(::crc32(0, payload, uInt(size))), m_pending.data() + 4);
        const int rc = m_fs.writeFile(m_fd, m_pending.constData(), std::size_t(m_pending.size()));
        m_pending.resize(kFrame);
        if (rc != 0)
            return fail(rc, m_path);
    }
    if (sync) {
        if (const int rc = m_fs.syncData(m_fd))
            return fail(rc, m_path);
    }
    return true;
}

void RenameJournal::appendRows(qsizetype first, qsizetype end)
{
    for (qsizetype row = first; row < end; ++row)
        appendRow(row);
}

void RenameJournal::appendRow(qsizetype row)
{
    m_pending.append('P');
    putNumber(m_pending, quint32(row));
    if (m_planRows) {
        const PlanRow &r = m_planRows->at(row);
        const qsizetype flagAt = m_pending.size();
        m_pending.append('\0');
        if (putPath(m_pending, r.before))
            m_pending[flagAt] = char(HoldsWildcard);
        putPath(m_pending, r.after);
    } else {
        const auto &[from, to] = (*m_byteRows)[size_t(row)];
        m_pending.append('\0');
        putBytes(m_pending, from);
        putBytes(m_pending, to);
    }
}

bool RenameJournal::beforeRows(qsizetype first, qsizetype count)
{
    if (failed() || m_finished)
        return false;
    if (m_fd >= 0 && first + count <= m_written)
        return true;
    // Each flush to the disk costs about as much as a few hundred renames, whatever it holds: after
    // the first batch (kept small, so that the renaming starts at once) the journal writes ahead,
    // four times as many rows as it holds already.
    const qsizetype total = m_planRows ? m_planRows->size() : qsizetype(m_byteRows->size());
    const qsizetype askedEnd = first + count;
    first = std::max(first, m_written);
    const qsizetype end = std::min(total, std::max(askedEnd, first + 4 * m_written));
    const bool ok = m_fd < 0 ? open(first, end - first) : (appendRows(first, end), writeBlock(true));
    if (ok)
        m_written = end;
    return ok;
}

bool RenameJournal::beforeExtraRename(qsizetype row, const QByteArray &from, const QByteArray &to)
{
    if (m_fd < 0)
        return false;
    m_pending.append('X');
    putNumber(m_pending, quint32(row));
    putBytes(m_pending, from);
    putBytes(m_pending, to);
    return writeBlock(true);
}

void RenameJournal::wildcardFileRenamed(qsizetype row, const QByteArray &from, const QByteArray &to)
{
    if (m_fd < 0)
        return;
    m_pending.append('W');
    putNumber(m_pending, quint32(row));
    putBytes(m_pending, from);
    putBytes(m_pending, to);
    // Not flushed to the disk, but handed to the system at once: a killed renaming keeps it.
    writeBlock(false);
}

void RenameJournal::rowDone(qsizetype row, const RowResult &result)
{
    if (m_fd < 0)
        return;
    const unsigned char code = resultCode(result.kind);
    if (m_runCount > 0 && (code != m_runState || row != m_runFirst + m_runCount))
        closeRun();
    if (m_runCount == 0) {
        m_runFirst = row;
        m_runState = code;
    }
    ++m_runCount;
    // Such a row may have gone to the wildcard renamer, which the disk cannot tell afterwards (see
    // movesOf): its result goes to the system at once.
    if (m_planRows) {
        const QString &before = m_planRows->at(row).before;
        if (before.contains(QLatin1Char('?')) || before.contains(QLatin1Char('*')))
            writeBlock(false);
    }
}

void RenameJournal::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_fd < 0)
        return;
    m_pending.append('E');
    if (writeBlock(true)) {
        m_fs.closeFile(m_fd);
        m_fd = -1;
    }
}

int MarkUnjournaledRenaming(FileSystem &fs, const QByteArray &folder)
{
    const std::vector<std::pair<QByteArray, QByteArray>> none;
    RenameJournal journal(fs, folder, none, JournalKind::Unjournaled);
    journal.beforeRows(0, 0);
    journal.finish();
    return journal.error();
}

RenameOutcome StartJournaledRenaming(const QList<PlanRow> &rows, Host &host, FileSystem &fs, const QString &location,
                                     const QByteArray &journalFolder, RenameObserver *also)
{
    RenameJournal journal(fs, journalFolder, rows);
    RenameObservers observers;
    observers.add(&journal);
    if (also)
        observers.add(also);
    const RenameOutcome outcome = StartRenaming(rows, host, fs, location, &observers);
    journal.finish();
    if (journal.failed()) {
        const QString why = journal.failure();
        if (outcome.renamed == 0)
            host.showMessage(QStringLiteral("Nothing was renamed: the renaming's journal, which lets it be undone, "
                                            "cannot be written: %1")
                                 .arg(why));
        else
            host.showMessage(QStringLiteral("The renaming stopped after %1 file(s): its journal cannot be written: "
                                            "%2\r\nThe files renamed so far can be undone.")
                                 .arg(outcome.renamed)
                                 .arg(why));
    }
    return outcome;
}

} // namespace quillory
