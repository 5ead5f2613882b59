// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderscan.h"

#include "errorreport.h"
#include "filelistmodel.h"
#include "host.h"
#include "mask.h"
#include "namecodec.h"
#include "paths.h"

#include <cerrno>
#include <climits>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace quillory {

namespace {

// Folder attribute values the walk leaves out: hidden + system + directory (a kernel folder), and
// the same with the reparse point of a link to one.
constexpr int kKernelFolder = HiddenAttribute | SystemAttribute | DirectoryAttribute;
constexpr int kKernelFolderLink = kKernelFolder | ReparsePointAttribute;
// A plain hidden file: hidden + archive and nothing else.
constexpr int kPlainHiddenFile = HiddenAttribute | ArchiveAttribute;

const QChar kSeparatorChar(kSeparator);

bool isRootFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    for (QChar c : folder)
        if (c != kSeparatorChar)
            return false;
    return true;
}

// Listing errors after which a folder drops out of the walk with its files: refused or gone.
bool dropsFolder(int error)
{
    return error == EACCES || error == EPERM || error == ENOENT || error == ENOTDIR;
}

// Entries that may be folders: the listing says so, or it names a link or does not say.
bool mayBeFolder(EntryType type)
{
    return type == EntryType::Folder || type == EntryType::Link || type == EntryType::Unknown;
}

struct ListedFile
{
    QString name;
    int attributes = 0; // the attribute set, as AttributesOf gives it, from what the listing read
};

// The openable files of a folder's listing (folder given with its trailing separator) that match
// the mask, in listing order, with their attributes. One stat per candidate: the walk keeps what it
// read instead of asking again.
void filesOf(FileSystem &fs, const QString &folder, const std::vector<FolderEntry> &listing, const WildcardMask &mask,
             std::vector<ListedFile> &out, EventTurns *turns)
{
    out.clear();
    const EncodedName encodedFolder = EncodeName(folder);
    if (!encodedFolder.ok())
        return;
    QByteArray path = encodedFolder.bytes;
    const qsizetype folderLength = path.size();
    for (const FolderEntry &entry : listing) {
        if (turns)
            turns->tick();
        if (entry.type == EntryType::Folder)
            continue;
        QString name = entry.text;
        if (!mask.matches(name))
            continue;
        // Bytes that are not UTF-8 read as "?": that text names another file or none, so the
        // name cannot be opened by its text (the wildcard renamer reaches such files later).
        if (name.count(QLatin1Char('?')) != entry.name.count('?'))
            continue;
        path.truncate(folderLength);
        path.append(entry.name);
        // Openable means: stat says a regular file and an open without access (O_PATH) succeeds.
        // Both resolve the same path with the same permissions, so once stat has said "regular
        // file" the open cannot fail but for a lack of descriptors: the walk asks stat alone.
        struct stat st;
        if (fs.stat(path, st) != 0 || !S_ISREG(st.st_mode))
            continue;
        bool link = entry.type == EntryType::Link;
        if (entry.type == EntryType::Unknown) {
            struct stat lst;
            link = fs.lstat(path, lst) == 0 && S_ISLNK(lst.st_mode);
        }
        out.push_back(ListedFile{std::move(name), AttributesFromStat(st, entry.name.startsWith('.'), link, false)});
    }
}

// The folder's names in listing order; a folder that cannot be listed gives no names (or those
// read before the failure).
std::vector<FolderEntry> listingOf(FileSystem &fs, const QString &folder)
{
    std::vector<FolderEntry> entries;
    const EncodedName encoded = EncodeName(folder);
    if (encoded.ok())
        ListFolderSorted(fs, encoded.bytes, entries);
    return entries;
}

QString withSeparator(const QString &folder)
{
    return folder.endsWith(kSeparatorChar) ? folder : folder + kSeparatorChar;
}

// One walk of GetSubDirectories2016, level by level. Each folder is examined once: testing the
// deeper folders again at every level on the way back, as a recursive walk would, grows with the
// square of the depth. The levels are added in breadth-first order.
class FolderWalk
{
public:
    // Told of each folder that stays in the collection, in collection order, with the listing read
    // for its subfolders (none when it was not listed).
    using KeptFolder = std::function<void(const QString &folder, std::vector<FolderEntry> *listing)>;

    FolderWalk(Host &host, FileSystem &fs, EventTurns &turns, KeptFolder kept = {})
        : m_fs(fs),
          m_turns(turns),
          m_procedure(host, QString::fromLatin1(GetSubDirectories2016Proc::kLocation),
                      QString::fromLatin1(kFolderScanProjectId)),
          m_kept(std::move(kept))
    {}

    void expand(QStringList &folders, bool recurse)
    {
        m_procedure.step(GetSubDirectories2016Proc::ClaimStart, [&] {
            for (const QString &folder : std::as_const(folders)) {
                const EncodedName encoded = EncodeName(folder);
                struct stat st;
                if (encoded.ok() && m_fs.stat(encoded.bytes, st) == 0)
                    claim(st);
            }
        });
        QStringList level;
        examineLevel(folders, false, &level);
        while (!level.isEmpty()) {
            QStringList deeper;
            examineLevel(level, true, recurse ? &deeper : nullptr);
            m_procedure.step(GetSubDirectories2016Proc::AddLevel, [&] { folders.append(level); });
            level = std::move(deeper);
        }
    }

private:
    // Examines each folder of a level and lists the subfolders of those that may be entered into
    // found (when given). Removes the folders whose listing is refused or missing; on the deeper
    // levels also those that are no longer folders or fail the folder test.
    void examineLevel(QStringList &level, bool deeper, QStringList *found)
    {
        QStringList kept;
        kept.reserve(level.size());
        for (const QString &folder : std::as_const(level)) {
            bool keep = true; // a folder whose step failed stays, as it stood in the collection
            bool listed = false;
            std::vector<FolderEntry> listing;
            m_procedure.step(GetSubDirectories2016Proc::Examine,
                             [&] { keep = examine(folder, deeper, found, listing, listed); });
            if (!keep)
                continue;
            kept.append(folder);
            if (m_kept)
                m_kept(folder, listed ? &listing : nullptr);
        }
        level = std::move(kept);
    }

    bool examine(const QString &folder, bool deeper, QStringList *found, std::vector<FolderEntry> &listing,
                 bool &listed)
    {
        // A folder that vanished meanwhile is passed over.
        if (!IsFolder(m_fs, folder))
            return !deeper;
        const EncodedName encoded = EncodeName(folder);
        m_turns.tick();
        if (!passesFolderTest(folder))
            return !deeper;
        // A path at the platform's limit cannot be used: its subfolders are not listed.
        if (!found || encoded.bytes.size() >= PATH_MAX)
            return true;
        const int error = ListFolderSorted(m_fs, encoded.bytes, listing);
        listed = true;
        addSubfolders(folder, encoded.bytes, listing, *found);
        return !dropsFolder(error);
    }

    // A root folder is always walked; elsewhere kernel folders (and links to them) are left out.
    bool passesFolderTest(const QString &folder)
    {
        if (isRootFolder(folder))
            return true;
        // Without the trailing separator, so that lstat sees a link rather than its target.
        const QString path = WithoutTrailingSeparators(folder);
        const std::optional<int> attributes = AttributesOf(m_fs, EncodeName(path).bytes);
        return attributes && *attributes != kKernelFolder && *attributes != kKernelFolderLink;
    }

    void addSubfolders(const QString &folder, const QByteArray &encodedFolder, const std::vector<FolderEntry> &listing,
                       QStringList &found)
    {
        for (const FolderEntry &entry : listing) {
            m_turns.tick();
            if (!mayBeFolder(entry.type))
                continue;
            const QString &name = entry.text;
            if (NameHasUnsupportedChars(name) || NamesNoFile(name))
                continue;
            struct stat st;
            if (m_fs.stat(encodedFolder + entry.name, st) != 0 || !S_ISDIR(st.st_mode))
                continue;
            // A link can make a folder its own descendant: without this the walk would not end.
            if (!claim(st))
                continue;
            found.append(folder + name + kSeparatorChar);
        }
    }

    // True the first time the walk meets this folder (by device and inode).
    bool claim(const struct stat &st) { return m_seen.insert({st.st_dev, st.st_ino}).second; }

    FileSystem &m_fs;
    EventTurns &m_turns;
    Procedure m_procedure;
    KeptFolder m_kept;
    std::set<std::pair<dev_t, ino_t>> m_seen;
};

} // namespace

void GetSubDirectories2016(QStringList &folders, bool recurse, Host &host, FileSystem &fs)
{
    EventTurns turns(host);
    FolderWalk(host, fs, turns).expand(folders, recurse);
}

QStringList ListFilesInFolder(const QString &folder, const QString &mask, FileSystem &fs)
{
    const QString dir = withSeparator(folder);
    std::vector<ListedFile> files;
    filesOf(fs, dir, listingOf(fs, dir), WildcardMask(mask), files, nullptr);
    QStringList names;
    names.reserve(qsizetype(files.size()));
    for (ListedFile &file : files)
        names.append(std::move(file.name));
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
                      const std::function<bool()> &stopRequested)
{
    const auto stopIfAsked = [&] {
        if (stopRequested && stopRequested())
            throw WalkStopped{};
    };
    EventTurns turns(host, 20, stopIfAsked);
    const WildcardMask wildcard(mask);
    std::vector<ListedFile> files;
    // The files of each folder are taken as soon as the walk keeps it: the collection's order is
    // the order in which the walk keeps its folders, and the listing read for the subfolders
    // serves for the files too instead of being read a second time.
    auto takeFiles = [&](const QString &entry, std::vector<FolderEntry> *listing) {
        stopIfAsked();
        std::vector<FolderEntry> own;
        if (!listing) {
            own = listingOf(fs, entry);
            listing = &own;
        }
        filesOf(fs, entry, *listing, wildcard, files, &turns);
        // Names hold no separator, so collapsing the folder part once collapses every path.
        const QString prefix = CollapseBackslashes(entry);
        QStringList batch;
        batch.reserve(qsizetype(files.size()));
        for (const ListedFile &file : files) {
            if (file.name.startsWith(QLatin1Char('~'))) // lock files of office programs
                continue;
            if (file.attributes == kPlainHiddenFile)
                continue;
            batch.append(prefix + file.name);
        }
        list.append(batch);
    };
    QStringList folders{folder + kSeparatorChar};
    try {
        FolderWalk(host, fs, turns, takeFiles).expand(folders, true);
    } catch (const WalkStopped &) {
        return false;
    }
    return true;
}

} // namespace quillory
