// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace quillory {

class FileSystem;
class Host;

// The numbered steps of the wildcard renamer, as its error report names them.
namespace RenameFilesWildProc {
inline constexpr char kLocation[] = "FileNaming.RenameFilesWild";
enum Step {
    Search = 108,    // list the source folder and find the matching files
    Candidate = 118, // form the next free numbered name
    Rename = 122,    // rename one matching file
};
} // namespace RenameFilesWildProc

// What one call of the wildcard renamer did.
struct WildcardOutcome
{
    int renamed = 0;      // files that got the target's name or a numbered one
    int failures = 0;     // error reports shown
    bool stopped = false; // beforeRename refused a rename: the walk ended there
    QString lastFailure;  // the description of the last failure reported; empty when there was none
};

// Renames the files whose names the list could not hold exactly: the list shows an undecodable
// byte of a name as "?", so such a row cannot be renamed by its text. The source pattern's folder
// is searched for every file whose match text (CleanFileName) equals the pattern name's, and each
// gets the target's name, numbered (name1.ext, name2.ext, ...) while that name is taken. Files are
// renamed by the bytes the folder listing gave; beforeRename (when given) is asked before each
// rename and may stop the walk there by answering false, and renamed (when given) hears of each
// rename done, both with the full old and new paths as bytes. Nothing is ever replaced. Failures
// are reported (RenameFilesWildProc) and the walk goes on.
WildcardOutcome RenameFilesWild(
    const QString &sourcePattern, const QString &targetPath, Host &host, FileSystem &fs,
    const std::function<void(const QByteArray &from, const QByteArray &to)> &renamed = {},
    const std::function<bool(const QByteArray &from, const QByteArray &to)> &beforeRename = {});

// True when the two names' match texts are equal (case-sensitive); only the name parts count.
[[nodiscard]] bool IsSameFilename(const QString &name, const QString &sourcePattern);

// The match text of a name's list text: trimmed of spaces (the untrimmed text where that leaves
// nothing), without the control characters 0..31 and 127..159.
[[nodiscard]] QString CleanFileName(const QString &name);

// The text after the last "." when that dot is not the first character; otherwise the whole text.
// Empty for a name ending in ".". Separators are not looked at.
[[nodiscard]] QString ExtensionOf(const QString &text);

} // namespace quillory
