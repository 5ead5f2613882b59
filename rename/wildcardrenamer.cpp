// SPDX-License-Identifier: GPL-3.0-or-later
#include "wildcardrenamer.h"

#include "errorreport.h"
#include "filesystem.h"
#include "host.h"
#include "mask.h"
#include "namecodec.h"
#include "paths.h"

#include <vector>

#include <dirent.h>

namespace quillory {

namespace {

// Statement numbers of RenameFilesWild in the error report.
constexpr int kStepSearch = 108;
constexpr int kStepCandidate = 118;
constexpr int kStepRename = 122;

bool isControl(char16_t u)
{
    return u < 32 || (u >= 127 && u <= 159);
}

// A file of the source folder, as the listing gave it.
struct FolderFile
{
    QByteArray name;
    QString text;
    bool hidden = false;
};

// The source folder's files (no folders), in listing order. Throws Failure when it cannot be read.
std::vector<FolderFile> filesOf(FileSystem &fs, const QByteArray &folder)
{
    std::vector<FolderEntry> entries;
    const int rc = ListFolderSorted(fs, folder.isEmpty() ? QByteArray(".") : folder, entries);
    if (rc != 0)
        throw Failure(rc == ENOENT ? QStringLiteral("Path not found") : DescribeError(rc));
    std::vector<FolderFile> files;
    files.reserve(entries.size());
    for (FolderEntry &e : entries) {
        if (e.type == DT_DIR)
            continue;
        if (e.type == DT_LNK || e.type == DT_UNKNOWN) {
            struct stat st;
            if (fs.stat(folder + e.name, st) == 0 && S_ISDIR(st.st_mode))
                continue;
        }
        FolderFile f;
        f.text = std::move(e.text);
        f.hidden = e.name.startsWith('.');
        f.name = std::move(e.name);
        files.push_back(std::move(f));
    }
    return files;
}

// Forms the numbered candidates of one target name: the number goes before the name's last dot,
// or at its end when the name has no dot that is not its first character.
class Candidates
{
public:
    explicit Candidates(const QString &templateName)
    {
        const qsizetype dot = templateName.lastIndexOf(QLatin1Char('.'));
        if (dot >= 1) {
            m_stem = templateName.left(dot);
            m_tail = templateName.mid(dot);
        } else {
            m_stem = templateName;
        }
    }

    QString name(int counter) const
    {
        return counter > 0 ? m_stem + QString::number(counter) + m_tail : m_stem + m_tail;
    }

private:
    QString m_stem;
    QString m_tail; // "." and the extension, or nothing
};

} // namespace

QString CleanFileName(const QString &name)
{
    qsizetype start = 0, end = name.size();
    while (start < end && name[start] == QLatin1Char(' '))
        ++start;
    while (end > start && name[end - 1] == QLatin1Char(' '))
        --end;
    const QStringView kept = start < end ? QStringView(name).mid(start, end - start) : QStringView(name);
    QString out;
    out.reserve(kept.size());
    for (const QChar c : kept)
        if (!isControl(c.unicode()))
            out.append(c);
    return out;
}

bool IsSameFilename(const QString &name, const QString &sourcePattern)
{
    return CleanFileName(NamePartOf(sourcePattern)) == CleanFileName(NamePartOf(name));
}

QString ExtensionOf(const QString &text)
{
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    return dot >= 1 ? text.mid(dot + 1) : text;
}

WildcardOutcome RenameFilesWild(const QString &sourcePattern, const QString &targetPath, Host &host, FileSystem &fs)
{
    Procedure proc(host, QStringLiteral("FileNaming.RenameFilesWild"));
    QString templatePath = targetPath;
    templatePath.replace(QLatin1Char('?'), QLatin1Char('_')).replace(QLatin1Char('*'), QLatin1Char('_'));
    const Candidates candidates(NamePartOf(templatePath));

    const QString targetName = NamePartOf(templatePath);
    if (targetName.isEmpty() || targetName == QLatin1String(".") || targetName == QLatin1String("..")) {
        proc.report(kStepSearch, QStringLiteral("Bad file name: the new name \"%1\" names no file").arg(targetName));
        return {0, proc.failures()};
    }

    const QString folder = FolderOf(sourcePattern);
    const EncodedName folderBytes = EncodeName(folder);
    const WildcardMask mask(NamePartOf(sourcePattern));
    std::vector<FolderFile> files;
    int matches = 0;
    if (!proc.step(kStepSearch, [&] {
            if (!folderBytes.ok())
                throw Failure(DescribeEncodeError(folderBytes.error));
            files = filesOf(fs, folderBytes.bytes);
            // The search that starts the walk sees neither hidden files nor folders.
            for (const FolderFile &f : files)
                if (!f.hidden && mask.matches(f.text))
                    ++matches;
        }))
        return {0, proc.failures()};

    int counter = 0;
    int renamed = 0;
    // One pass over the folder for each file the search matched; a pass that renames nothing
    // leaves the folder as it found it, so no later pass could rename anything either.
    for (int pass = 0; pass < matches; ++pass) {
        int renamedThisPass = 0;
        for (const FolderFile &file : files) {
            QString candidate;
            const bool formed = proc.step(kStepCandidate, [&] {
                candidate = candidates.name(counter);
                while (FileExists(fs, folder + candidate)) {
                    if (counter == 32767)
                        throw Failure(QString::fromLatin1(kOverflow));
                    candidate = candidates.name(++counter);
                }
            });
            if (!formed)
                return {renamed, proc.failures()}; // the numbers ran out: no candidate can be formed any more
            if (!IsSameFilename(file.text, sourcePattern))
                continue;
            proc.step(kStepRename, [&] {
                const EncodedName to = EncodeName(candidate);
                if (!to.ok())
                    throw Failure(DescribeEncodeError(to.error));
                if (to.bytes.isEmpty() || to.bytes == "." || to.bytes == "..")
                    throw Failure(QStringLiteral("Bad file name: the new name is empty"));
                const int rc = RenameWithoutReplacing(fs, folderBytes.bytes + file.name, folderBytes.bytes + to.bytes);
                if (rc != 0)
                    throw Failure(DescribeError(rc));
                ++renamedThisPass;
            });
        }
        renamed += renamedThisPass;
        if (renamedThisPass == 0)
            break;
        files = {};
        if (pass + 1 < matches && !proc.step(kStepSearch, [&] { files = filesOf(fs, folderBytes.bytes); }))
            break;
    }
    return {renamed, proc.failures()};
}

} // namespace quillory
