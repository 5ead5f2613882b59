// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace quillory::test {

// Writes a file by its raw name bytes (names need not be UTF-8), creating nothing else.
inline bool WriteRawFile(const QByteArray &path, const QByteArray &contents)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, contents.constData(), size_t(contents.size())) == contents.size();
    ::close(fd);
    return ok;
}

inline bool WriteFile(const QString &path, const QByteArray &contents)
{
    return WriteRawFile(path.toUtf8(), contents);
}

inline QByteArray ReadRawFile(const QByteArray &path)
{
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray("<missing>");
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, n);
    ::close(fd);
    return out;
}

// The names in a folder as raw bytes, sorted, "." and ".." left out.
inline QList<QByteArray> RawNames(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *d = ::opendir(folder.constData())) {
        while (const dirent *e = ::readdir(d)) {
            const QByteArray n(e->d_name);
            if (n != "." && n != "..")
                names.append(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The same as text, for folders whose names are all UTF-8.
inline QStringList Names(const QString &folder)
{
    QStringList out;
    for (const QByteArray &n : RawNames(folder.toUtf8()))
        out.append(QString::fromUtf8(n));
    return out;
}

} // namespace quillory::test
