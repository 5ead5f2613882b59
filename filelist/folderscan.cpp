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
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace quillory {

namespace {

constexpr char kLocation[] = "AddFolder.GetSubDirectories2016";

// The numbered steps of GetSubDirectories2016, as its error report names them.
constexpr int kClaimStartStep = 100;   // remember the folders the walk starts from
constexpr int kExamineStep = 102;      // test one folder and list its subfolders
constexpr int kAddLevelStep = 104;     // add one level of subfolders to the collection

// Folder attribute values the walk leaves out: hidden + system + directory, the same as a link.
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
bool mayBeFolder(unsigned char type)
{
    return type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN;
}

struct ListedFile
{
    QString name;
    int attributes = 0; // the attribute set, as AttributesOf gives it, from what the listing read
};

int fileAttributes(const struct stat &st, const QByteArray &name, bool link)
{
    int attributes = ArchiveAttribute; // only regular files are listed
    if ((st.st_mode & 0222) == 0)
        attributes |= ReadOnlyAttribute;
    if (name.startsWith('.'))
        attributes |= HiddenAttribute;
    if (link)
        attributes |= ReparsePointAttribute;
    return attributes;
}

// The openable files of one folder that match the mask, in listing order, with their attributes.
// One stat and one open per candidate: the walk keeps what it read instead of asking again.
void listFiles(FileSystem &fs, const QString &folder, const WildcardMask &mask,
               std::vector<ListedFile> &out, EventTurns *turns)
{
    out.clear();
    QString dir = folder;
    if (!dir.endsWith(kSeparatorChar))
        dir += kSeparatorChar;
    const EncodedName encodedDir = EncodeName(dir);
    if (!encodedDir.ok())
        return;
    std::vector<FolderEntry> entries;
    // A folder that cannot be listed gives no names (or those read before the failure).
    ListFolderSorted(fs, encodedDir.bytes, entries);
    out.reserve(entries.size());
    for (const FolderEntry &entry : entries) {
        if (turns)
            turns->tick();
        if (entry.type == DT_DIR)
            continue;
        QString name = DecodeName(entry.name);
        if (!mask.matches(name))
            continue;
        // Bytes that are not UTF-8 read as "?": that text names another file or none, so the
        // name cannot be opened by its text (the wildcard renamer reaches such files later).
        if (name.count(QLatin1Char('?')) != entry.name.count('?'))
            continue;
        const QByteArray path = encodedDir.bytes + entry.name;
        struct stat st;
        if (fs.stat(path, st) != 0 || !S_ISREG(st.st_mode) || fs.openPath(path) != 0)
            continue;
        bool link = entry.type == DT_LNK;
        if (entry.type == DT_UNKNOWN) {
            struct stat lst;
            link = fs.lstat(path, lst) == 0 && S_ISLNK(lst.st_mode);
        }
        out.push_back(ListedFile{std::move(name), fileAttributes(st, entry.name, link)});
    }
}

// One walk of GetSubDirectories2016. The Part's recursion tests every folder again at each level
// on the way back, which grows with the square of the depth; here each folder is examined once and
// the levels are added in the same breadth-first order.
class FolderWalk
{
public:
    FolderWalk(Host &host, FileSystem &fs, EventTurns &turns)
        : m_fs(fs), m_turns(turns),
          m_procedure(host, QString::fromLatin1(kLocation), QString::fromLatin1(kFolderScanProjectId))
    {
    }

    void expand(QStringList &folders, bool recurse)
    {
        m_procedure.step(kClaimStartStep, [&] {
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
            m_procedure.step(kAddLevelStep, [&] { folders.append(level); });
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
            m_procedure.step(kExamineStep, [&] { keep = examine(folder, deeper, found); });
            if (keep)
                kept.append(folder);
        }
        level = std::move(kept);
    }

    bool examine(const QString &folder, bool deeper, QStringList *found)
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
        return !dropsFolder(listSubfolders(folder, encoded.bytes, *found));
    }

    // A root folder is always walked; elsewhere kernel folders (and links to them) are left out.
    bool passesFolderTest(const QString &folder)
    {
        if (isRootFolder(folder))
            return true;
        // Without the trailing separator, so that lstat sees a link rather than its target.
        QString path = folder;
        while (path.size() > 1 && path.endsWith(kSeparatorChar))
            path.chop(1);
        const std::optional<int> attributes = AttributesOf(m_fs, EncodeName(path).bytes);
        return attributes && *attributes != kKernelFolder && *attributes != kKernelFolderLink;
    }

    int listSubfolders(const QString &folder, const QByteArray &encodedFolder, QStringList &found)
    {
        std::vector<FolderEntry> entries;
        const int error = ListFolderSorted(m_fs, encodedFolder, entries);
        for (const FolderEntry &entry : entries) {
            m_turns.tick();
            if (!mayBeFolder(entry.type))
                continue;
            const QString name = DecodeName(entry.name);
            if (NameHasUnsupportedChars(name) || name == QLatin1String(".") || name == QLatin1String(".."))
                continue;
            struct stat st;
            if (m_fs.stat(encodedFolder + entry.name, st) != 0 || !S_ISDIR(st.st_mode))
                continue;
            // A link can make a folder its own descendant: without this the walk would not end.
            if (!claim(st))
                continue;
            found.append(folder + name + kSeparatorChar);
        }
        return error;
    }

    // True the first time the walk meets this folder (by device and inode).
    bool claim(const struct stat &st) { return m_seen.insert({st.st_dev, st.st_ino}).second; }

    FileSystem &m_fs;
    EventTurns &m_turns;
    Procedure m_procedure;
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
    std::vector<ListedFile> files;
    listFiles(fs, folder, WildcardMask(mask), files, nullptr);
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
        if (u < 32 || u == u'?' || (u >= 127 && u <= 159))
            return true;
    }
    return false;
}

void AppendFolderTree(const QString &folder, const QString &mask, FileListModel &list, Host &host,
                      FileSystem &fs)
{
    EventTurns turns(host);
    QStringList folders{folder + kSeparatorChar};
    FolderWalk(host, fs, turns).expand(folders, true);

    const WildcardMask wildcard(mask);
    std::vector<ListedFile> files;
    for (const QString &entry : std::as_const(folders)) {
        const QString f = entry.chopped(1);
        // The open test was passed while listing; the attributes read then stand for this walk.
        listFiles(fs, f, wildcard, files, &turns);
        QStringList batch;
        batch.reserve(qsizetype(files.size()));
        for (const ListedFile &file : files) {
            if (file.name.startsWith(QLatin1Char('~'))) // lock files of office programs
                continue;
            if (file.attributes == kPlainHiddenFile)
                continue;
            batch.append(CollapseBackslashes(f + kSeparatorChar + file.name));
        }
        list.append(batch);
    }
}

} // namespace quillory
