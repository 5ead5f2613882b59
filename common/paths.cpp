// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths.h"

#include "filesystem.h"
#include "namecodec.h"

#include <sys/stat.h>

namespace quillory {

namespace {

#ifdef Q_OS_WIN
// On Windows two leading separators are kept for a network-share prefix; on other platforms, one.
constexpr int kLeadingSeparators = 2;
#else
constexpr int kLeadingSeparators = 1;
#endif

void appendCollapsed(QString &out, QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        out.append(text[i]);
        // Only pairs are joined. "a///b" becomes "a//b" because the third separator is appended
        // after the skipped second.
        if (text[i] == kSeparator && i + 1 < n && text[i + 1] == kSeparator)
            ++i; // the pair becomes one; the scan goes on after it
    }
}

} // namespace

bool FileExists(FileSystem &fs, const QString &path)
{
    const EncodedName encoded = EncodeName(path);
    // Empty bytes return false before the file system is asked.
    if (!encoded.ok() || encoded.bytes.isEmpty())
        return false;
    struct stat st;
    // lstat does not follow links, so a dangling link still counts as existing.
    return fs.lstat(encoded.bytes, st) == 0;
}

bool IsFolder(FileSystem &fs, const QString &path)
{
    const EncodedName encoded = EncodeName(path);
    if (!encoded.ok() || encoded.bytes.isEmpty())
        return false;
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder.
    return fs.stat(encoded.bytes, st) == 0 && S_ISDIR(st.st_mode);
}

bool NamesNoFile(QStringView name)
{
    return name.isEmpty() || name == u"." || name == u"..";
}

bool NamesNoFile(QByteArrayView name)
{
    return name.isEmpty() || name == "." || name == "..";
}

QString NamePartOf(const QString &path)
{
    // With no separator, lastIndexOf gives -1 and mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(QChar(kSeparator)) + 1);
}

QString FolderOf(const QString &path)
{
    return path.left(path.lastIndexOf(QChar(kSeparator)) + 1);
}

QString StripExtension(const QString &text)
{
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // Requiring the dot at position 1 or later keeps ".bashrc" whole. "a.tar.gz" gives "a.tar".
    return dot >= 1 ? text.left(dot) : text;
}

QString WithoutTrailingSeparators(QString path)
{
    // The size check stops at one character, so "/" stays the root.
    while (path.size() > 1 && path.endsWith(QChar(kSeparator)))
        path.chop(1);
    return path;
}

QString CollapseBackslashes(const QString &path)
{
    QString out;
    out.reserve(path.size() + 1);
    // A path without a leading separator is collapsed as it is.
    if (path.isEmpty() || path.front() != QChar(kSeparator)) {
        appendCollapsed(out, path);
        return out;
    }
    qsizetype start = 0;
    while (start < path.size() && path[start] == QChar(kSeparator))
        ++start;
    // fill with a size resizes out to exactly kLeadingSeparators separators.
    out.fill(QChar(kSeparator), kLeadingSeparators);
    appendCollapsed(out, QStringView(path).mid(start));
    return out;
}

} // namespace quillory
