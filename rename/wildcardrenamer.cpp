// SPDX-License-Identifier: GPL-3.0-or-later
#include "wildcardrenamer.h"

#include "errorreport.h"
#include "filesystem.h"
#include "host.h"
#include "mask.h"
#include "namecodec.h"
#include "paths.h"

#include <QCoreApplication>
#include <vector>

#include <dirent.h>

namespace quillory {

namespace {

// A file of the source folder, as the listing gave it.
struct FolderFile
{
    // The bytes the listing gave, which are what gets renamed; text is the listing's text for
    // them, which is what gets matched, so a name whose bytes cannot be shown exactly is still
    // renamed under its real bytes.
    QByteArray name;
    QString text;
    bool hidden = false;
};

// The source folder's files (no folders), in listing order. Throws Failure when it cannot be read.
std::vector<FolderFile> filesOf(FileSystem &fs, const QByteArray &folder)
{
    FolderListing entries;
    // A pattern with no folder part lists the current folder; ENOENT gets its own message, and any
    // other code gets the system's description.
    const int rc = ListFolderSorted(fs, folder.isEmpty() ? QByteArray(".") : folder, entries);
    if (rc != 0)
        throw Failure(rc == ENOENT ? QCoreApplication::translate("ErrorReport", "Path not found") : DescribeError(rc));
    std::vector<FolderFile> files;
    files.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FolderListing::Entry e = entries.at(i);
        if (e.type == EntryType::Folder)
            continue;
        // Links and entries of unknown type are looked up through stat and dropped only when they
        // lead to a folder; one whose stat fails stays in the list as a file.
        if (e.type == EntryType::Link || e.type == EntryType::Unknown) {
            struct stat st;
            if (fs.stat(folder + e.name.toByteArray(), st) == 0 && S_ISDIR(st.st_mode))
                continue;
        }
        FolderFile f;
        f.text = entries.text(i).toString();
        // Hidden files stay in the list: the match count below leaves them out, but any pass may
        // still rename one.
        f.hidden = e.name.startsWith('.');
        f.name = e.name.toByteArray();
        files.push_back(std::move(f));
    }
    return files;
}

// Forms the numbered candidates of one target name: the number goes before the name's last dot,
// or at its end when the name has no dot that is not its first character.
class Candidates
{
public:
    // A dot at index 0 does not split: "a.b.txt" gives stem "a.b" and tail ".txt", while
    // ".profile" stays whole as the stem.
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
        // Counter 0 is the plain name; with counter 2, "a.txt" gives "a2.txt" and ".profile" gives
        // ".profile2".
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
    // When the name is all spaces, start meets end and the untrimmed name is kept, so "   " does
    // not clean to an empty text.
    const QStringView kept = start < end ? QStringView(name).mid(start, end - start) : QStringView(name);
    QString out;
    out.reserve(kept.size());
    for (const QChar c : kept)
        if (!IsControlCharacter(c.unicode()))
            out.append(c);
    return out;
}

bool IsSameFilename(const QString &name, const QString &sourcePattern)
{
    // Folder parts are dropped from both before cleaning, so a file matches whatever folder the
    // pattern names.
    return CleanFileName(NamePartOf(sourcePattern)) == CleanFileName(NamePartOf(name));
}

QString ExtensionOf(const QString &text)
{
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // ".bashrc" gives the whole text, "a.tar.gz" gives "gz", and "a." gives an empty text.
    return dot >= 1 ? text.mid(dot + 1) : text;
}

WildcardOutcome RenameFilesWild(const QString &sourcePattern, const QString &targetPath, Host &host, FileSystem &fs,
                                const std::function<void(const QByteArray &from, const QByteArray &to)> &renamed,
                                const std::function<bool(const QByteArray &from, const QByteArray &to)> &beforeRename)
{
    using namespace RenameFilesWildProc;
    Procedure proc(host, QString::fromLatin1(kLocation));
    QString templatePath = targetPath;
    // Wildcards cannot be carried into a real name, so each becomes "_": "new*.txt" gives
    // "new_.txt".
    templatePath.replace(QLatin1Char('?'), QLatin1Char('_')).replace(QLatin1Char('*'), QLatin1Char('_'));
    const Candidates candidates(NamePartOf(templatePath));

    const QString targetName = NamePartOf(templatePath);
    // Checked before the folder is listed: such a target is one report and nothing is renamed.
    if (NamesNoFile(targetName)) {
        proc.report(Search,
                    QCoreApplication::translate("ErrorReport", "Bad file name: the new name \"%1\" names no file")
                        .arg(targetName));
        return {0, proc.failures(), false, proc.lastFailure()};
    }

    const QString folder = FolderOf(sourcePattern);
    const WildcardMask mask(NamePartOf(sourcePattern));
    std::vector<FolderFile> files;
    int matches = 0;
    QByteArray folderBytes;
    // Any failure here (the folder cannot be encoded or read) is one Search report and ends the
    // call with nothing renamed.
    if (!proc.step(Search, [&] {
            folderBytes = EncodeOrFail(folder);
            files = filesOf(fs, folderBytes);
            // The search that starts the walk sees neither hidden files nor folders.
            for (const FolderFile &f : files)
                if (!f.hidden && mask.matches(f.text))
                    ++matches;
        }))
        return {0, proc.failures(), false, proc.lastFailure()};

    // The counter is shared by every file and every pass and only grows, so numbers already passed
    // over are not tried again.
    int counter = 0;
    int renamedFiles = 0;
    // One pass over the folder for each file the search matched; a pass that renames nothing
    // leaves the folder as it found it, so no later pass could rename anything either.
    for (int pass = 0; pass < matches; ++pass) {
        int renamedThisPass = 0;
        for (const FolderFile &file : files) {
            QString candidate;
            const bool formed = proc.step(Candidate, [&] {
                candidate = candidates.name(counter);
                // Numbers are tried upward until a free name turns up: with "x.txt" and "x1.txt"
                // present, counter 0 steps to 2 and gives "x2.txt".
                while (FileExists(fs, folder + candidate)) {
                    if (counter == 32767)
                        throw Failure(Described(kOverflow));
                    candidate = candidates.name(++counter);
                }
            });
            // The numbers ran out: no candidate can be formed any more.
            if (!formed)
                return {renamedFiles, proc.failures(), false, proc.lastFailure()};
            // The candidate is formed before this test, so it is formed for each listed file,
            // matching or not.
            if (!IsSameFilename(file.text, sourcePattern))
                continue;
            bool refused = false;
            proc.step(Rename, [&] {
                const QString shown = folder + file.text;
                if (NamesNoFile(candidate))
                    throw Failure(NamingTheFile(
                        QCoreApplication::translate("ErrorReport", "Bad file name: the new name is empty"), shown));
                const QByteArray from = folderBytes + file.name;
                const QByteArray to = folderBytes + EncodeOrFail(candidate);
                // A refusal is not a failure: the step returns normally, and the check after it
                // ends the whole walk with stopped set.
                if (beforeRename && !beforeRename(from, to)) {
                    refused = true;
                    return;
                }
                const int rc = RenameWithoutReplacing(fs, from, to);
                // A failed rename is reported against the file's shown path; the step absorbs it
                // and the walk goes on with the next file.
                if (rc != 0)
                    throw Failure(NamingTheFile(DescribeError(rc), shown));
                ++renamedThisPass;
                if (renamed)
                    renamed(from, to);
            });
            if (refused)
                return {renamedFiles + renamedThisPass, proc.failures(), true, proc.lastFailure()};
        }
        renamedFiles += renamedThisPass;
        if (renamedThisPass == 0)
            break;
        // The folder is listed again so the next pass works from the names the renames left; a
        // listing failure ends the walk with what was done so far counted, and the last pass lists
        // nothing.
        files = {};
        if (pass + 1 < matches && !proc.step(Search, [&] { files = filesOf(fs, folderBytes); }))
            break;
    }
    return {renamedFiles, proc.failures(), false, proc.lastFailure()};
}

} // namespace quillory
