// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quillory {

class FileSystem;

// The path separator of this platform; every path helper splits and joins with it.
#ifdef Q_OS_WIN
inline constexpr char16_t kSeparator = u'\\';
#else
inline constexpr char16_t kSeparator = u'/';
#endif

// True when something (a file, a folder, even a dangling link) exists at exactly this path.
// Never fails: an empty, unencodable or unreachable path is simply false.
[[nodiscard]] bool FileExists(FileSystem &fs, const QString &path);

// True when the path names a folder (links followed). Never fails.
[[nodiscard]] bool IsFolder(FileSystem &fs, const QString &path);

// True for a name that names no file of a folder: the empty name, "." and "..". Renaming to one
// would move the file elsewhere or fail obscurely; a walk never enters one.
[[nodiscard]] bool NamesNoFile(QStringView name);
// The same for a name's bytes.
[[nodiscard]] bool NamesNoFile(QByteArrayView name);

// The position of the last separator; -1 when there is none. (QString::lastIndexOf(QChar) runs a
// general substring search; this is the plain backward scan that a path of a million rows wants.)
[[nodiscard]] inline qsizetype LastSeparatorIn(QStringView path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (path[i] == QChar(kSeparator))
            return i;
    return -1;
}

// The text after the last separator; the whole text when there is none.
QString NamePartOf(const QString &path);

// The text up to and including the last separator; empty when there is none.
QString FolderOf(const QString &path);

// The text before its last "." when that dot is not the first character; otherwise the text.
// Separators are not looked at: a dot in a folder name counts too.
QString StripExtension(const QString &text);

// The path without its trailing separators; the root alone stays the root.
QString WithoutTrailingSeparators(QString path);

// Single pass that turns each pair of separators into one; a leading run of separators becomes
// exactly one here (a network-share prefix, two, on Windows).
QString CollapseBackslashes(const QString &path);

} // namespace quillory
