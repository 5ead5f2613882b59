// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderscan.h"

#include "errorreport.h"
#include "filelistmodel.h"
#include "folderread.h"
#include "host.h"
#include "mask.h"
#include "namecodec.h"
#include "paths.h"

#include <QCoreApplication>

#include <cerrno>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace quillory {

namespace {

// Threads that read folders ahead of the walk. On a network share each call waits for a round
// trip and a few reads in flight overlap those waits; on a local disk they decode and sort the
// next listings while the walk takes in the last one.
constexpr int kReadThreads = 4;

// A plain hidden file: hidden + archive and nothing else.
constexpr int kPlainHiddenFile = HiddenAttribute | ArchiveAttribute;

const QChar kSeparatorChar(kSeparator);

// Entries handled between two looks at the clock for the host's event turns: a look per entry
// would cost more than most entries do.
constexpr std::size_t kEntriesPerTick = 64;

// Listing errors after which a folder drops out of the walk with its files: refused or gone.
bool dropsFolder(int error)
{
    return error == EACCES || error == EPERM || error == ENOENT || error == ENOTDIR;
}

// A listing that failed in a way the user must hear of: the folder stays, its files are missing.
bool failedUnheard(const FolderRead &read)
{
    return read.listed && read.listError != 0 && !dropsFolder(read.listError);
}

struct ListedFile
{
    QStringView name;         // in the folder's read
    bool plainHidden = false; // attribute value exactly 34 for the scan's test
};

// The attribute value the scan tests a file by. Read-only is known only where it was asked (a
// dot-named file or a link), which is everywhere it can make the value 34. A dot-named link is
// hidden like the dot-file it stands for: its reparse point is not counted, or ~/.bashrc as a link
// into a dotfile repository would be listed where a plain ~/.profile is not.
int scanAttributes(QByteArrayView name, const EntryFacts &facts)
{
    int attributes = ArchiveAttribute; // only regular files are listed
    const bool dotNamed = name.startsWith('.');
    if (facts.readOnly)
        attributes |= ReadOnlyAttribute;
    if (dotNamed)
        attributes |= HiddenAttribute;
    if (facts.link && !dotNamed)
        attributes |= ReparsePointAttribute;
    return attributes;
}

// The files of a folder's read that match the mask, in listing order.
void filesOf(const FolderRead &read, const WildcardMask &mask, std::vector<ListedFile> &out, EventTurns *turns)
{
    out.clear();
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        if (turns && i % kEntriesPerTick == 0)
            turns->tick();
        const EntryFacts &facts = read.facts[i];
        if (facts.kind != EntryKind::File)
            continue;
        const QByteArrayView name = read.entries.name(i);
        const QStringView text = read.entries.text(i);
        if (!mask.matches(text))
            continue;
        // A name whose bytes are not UTF-8 cannot be opened by its text (the wildcard renamer
        // reaches such files later).
        if (!read.entries.decodedExactly(i))
            continue;
        out.push_back(ListedFile{text, scanAttributes(name, facts) == kPlainHiddenFile});
    }
}

QString withSeparator(const QString &folder)
{
    return folder.endsWith(kSeparatorChar) ? folder : folder + kSeparatorChar;
}

// One walk of GetSubDirectories2016, level by level. Each folder is examined once: testing the
// deeper folders again at every level on the way back, as a recursive walk would, grows with the
// square of the depth. The levels are added in breadth-first order.
//
// The folders are read in the order the walk will examine them (the collection's order), which is
// known as soon as each subfolder is found; so the reads can run ahead of the examination. A
// folder is claimed for the cycle guard when it is examined, in the same order in which the
// folders were found, so the same folders are left out as if each were claimed when found.
class FolderWalk
{
public:
    // Told of each folder that stays in the collection, in collection order, with what was read of
    // it (none when its read failed).
    using KeptFolder = std::function<void(const QString &folder, const FolderRead *read)>;

    FolderWalk(Host &host, FolderReader &reader, EventTurns &turns, ListingFailed failed, KeptFolder kept = {})
        : m_reader(reader),
          m_turns(turns),
          m_procedure(host, QString::fromLatin1(GetSubDirectories2016Proc::kLocation),
                      QString::fromLatin1(kFolderScanProjectId)),
          m_failed(std::move(failed)),
          m_kept(std::move(kept))
    {}

    void expand(QStringList &folders, bool recurse)
    {
        ReadAhead ahead(m_reader, kReadThreads);
        m_ahead = &ahead;
        m_procedure.step(GetSubDirectories2016Proc::ClaimStart, [&] {
            for (const QString &folder : std::as_const(folders)) {
                const EncodedName encoded = EncodeName(folder);
                struct stat st;
                if (encoded.ok() && m_reader.fileSystem().stat(encoded.bytes, st) == 0)
                    claim(st);
            }
        });
        for (const QString &folder : std::as_const(folders))
            ahead.request(folder, true, true);
        QStringList level;
        examineLevel(folders, false, &level, recurse);
        while (!level.isEmpty()) {
            QStringList deeper;
            examineLevel(level, true, recurse ? &deeper : nullptr, true);
            m_procedure.step(GetSubDirectories2016Proc::AddLevel, [&] { folders.append(level); });
            level = std::move(deeper);
        }
        m_ahead = nullptr;
    }

private:
    // Examines each folder of a level and collects the subfolders of those that may be entered into
    // found (when given), asking for them to be listed when listFound. Removes the folders whose
    // listing is refused or missing; on the deeper levels also those that are no longer folders,
    // fail the folder test or were reached before.
    void examineLevel(QStringList &level, bool deeper, QStringList *found, bool listFound)
    {
        QStringList kept;
        kept.reserve(level.size());
        for (const QString &folder : std::as_const(level)) {
            bool keep = true; // a folder whose step failed stays, as it stood in the collection
            std::optional<FolderRead> read;
            m_procedure.step(GetSubDirectories2016Proc::Examine, [&] {
                read = m_ahead->take(folder, m_turns);
                keep = examine(*read, deeper, found, listFound);
            });
            if (!keep)
                continue;
            kept.append(folder);
            if (read && failedUnheard(*read) && m_failed)
                m_failed(folder, read->listError);
            if (m_kept)
                m_kept(folder, read ? &*read : nullptr);
            if (read)
                m_ahead->recycle(std::move(*read));
        }
        level = std::move(kept);
    }

    bool examine(const FolderRead &read, bool deeper, QStringList *found, bool listFound)
    {
        // A folder that vanished meanwhile is passed over.
        if (!read.isFolder)
            return !deeper;
        m_turns.tick();
        // A link can make a folder its own descendant: without this the walk would not end.
        if (deeper && !claim(read.identity))
            return false;
        // Kernel folders (and links to them) are left out, as hidden system folders are.
        if (read.kernelFolder)
            return !deeper;
        if (!found || !read.listed)
            return true;
        addSubfolders(read, *found, listFound);
        return !dropsFolder(read.listError);
    }

    void addSubfolders(const FolderRead &read, QStringList &found, bool listFound)
    {
        for (std::size_t i = 0; i < read.entries.size(); ++i) {
            if (i % kEntriesPerTick == 0)
                m_turns.tick();
            if (read.facts[i].kind != EntryKind::Folder)
                continue;
            const QStringView name = read.entries.text(i);
            if (NameHasUnsupportedChars(name) || NamesNoFile(name))
                continue;
            QString subfolder;
            subfolder.reserve(read.folder.size() + name.size() + 1);
            subfolder.append(read.folder).append(name).append(kSeparatorChar);
            m_ahead->request(subfolder, listFound, false);
            found.append(subfolder);
        }
    }

    // True the first time the walk meets this folder (by device and inode).
    bool claim(const struct stat &st) { return m_seen.insert({st.st_dev, st.st_ino}).second; }

    FolderReader &m_reader;
    EventTurns &m_turns;
    Procedure m_procedure;
    ListingFailed m_failed;
    KeptFolder m_kept;
    ReadAhead *m_ahead = nullptr;
    std::set<std::pair<dev_t, ino_t>> m_seen;
};

} // namespace

ListingFailed ReportListingFailures(Procedure &procedure, int step)
{
    return [&procedure, step](const QString &folder, int error) {
        procedure.report(step, DescribeListingFailure(folder, error));
    };
}

QString DescribeListingFailure(const QString &folder, int error)
{
    return QCoreApplication::translate("ErrorReport", "%1: the files of %2 could not be read")
        .arg(DescribeError(error), WithoutTrailingSeparators(folder));
}

void GetSubDirectories2016(QStringList &folders, bool recurse, Host &host, FileSystem &fs, const ListingFailed &failed)
{
    EventTurns turns(host);
    FolderReader reader(fs, nullptr);
    FolderWalk(host, reader, turns, failed).expand(folders, recurse);
}

QStringList ListFilesInFolder(const QString &folder, const QString &mask, FileSystem &fs)
{
    const WildcardMask wildcard(mask);
    FolderReader reader(fs, &wildcard);
    std::vector<ListedFile> files;
    const FolderRead read = reader.read(withSeparator(folder), true, true);
    filesOf(read, wildcard, files, nullptr);
    QStringList names;
    names.reserve(qsizetype(files.size()));
    for (const ListedFile &file : files)
        names.append(file.name.toString());
    return names;
}

bool IsOpenableFile(const QString &path, FileSystem &fs)
{
    const EncodedName encoded = EncodeName(path);
    if (!encoded.ok() || encoded.bytes.isEmpty())
        return false;
    struct stat st;
    return fs.stat(encoded.bytes, st) == 0 && S_ISREG(st.st_mode) && fs.openPath(encoded.bytes) == 0;
}

bool NameHasUnsupportedChars(QStringView name)
{
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (IsControlCharacter(u) || u == u'?')
            return true;
    }
    return false;
}

namespace {

// Thrown out of a walk that its caller asked to stop; it is no failure and nothing reports it.
struct WalkStopped
{};

} // namespace

bool AppendFolderTree(const QString &folder, const QString &mask, FileListModel &list, Host &host, FileSystem &fs,
                      const ListingFailed &failed, const std::function<bool()> &stopRequested)
{
    const auto stopIfAsked = [&] {
        if (stopRequested && stopRequested())
            throw WalkStopped{};
    };
    EventTurns turns(host, 20, stopIfAsked);
    const WildcardMask wildcard(mask);
    FolderReader reader(fs, &wildcard);
    std::vector<ListedFile> files;
    std::vector<QStringView> names;
    // The files of each folder are taken as soon as the walk keeps it: the collection's order is
    // the order in which the walk keeps its folders, and the listing read for the subfolders
    // serves for the files too instead of being read a second time.
    auto takeFiles = [&](const QString &entry, const FolderRead *read) {
        stopIfAsked();
        FolderRead own;
        if (!read) { // the walk's step failed; the folder is read once more for its files
            own = reader.read(entry, true, true);
            if (failedUnheard(own) && failed)
                failed(entry, own.listError);
            read = &own;
        }
        filesOf(*read, wildcard, files, &turns);
        // Names hold no separator, so collapsing the folder part once collapses every path.
        const QString prefix = CollapseBackslashes(entry);
        names.clear();
        for (const ListedFile &file : files) {
            if (file.name.startsWith(QLatin1Char('~'))) // lock files of office programs
                continue;
            if (file.plainHidden)
                continue;
            names.push_back(file.name);
        }
        list.appendInFolder(prefix, names);
    };
    QStringList folders{folder + kSeparatorChar};
    try {
        FolderWalk(host, reader, turns, failed, takeFiles).expand(folders, true);
    } catch (const WalkStopped &) {
        return false;
    }
    return true;
}

} // namespace quillory
