// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tempfiles.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory::test {

// A temporary folder for one test, with the few things file tests do in it: make files and
// folders by relative names, name paths, list what is there. It is removed with everything in it
// when the test ends, also names that are not UTF-8 and folders a test made read-only, which
// QTemporaryDir would leave behind.
class TestDir
{
public:
    TestDir() : m_root(m_dir.path()), m_rawRoot(m_root.toUtf8()) {}
    ~TestDir() { removeAll(); }
    TestDir(const TestDir &) = delete;
    TestDir &operator=(const TestDir &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    // The folder itself, without a trailing separator.
    const QString &path() const { return m_root; }
    const QByteArray &rawPath() const { return m_rawRoot; }
    // A path inside the folder.
    QString path(const QString &relative) const { return m_root + QLatin1Char('/') + relative; }
    QByteArray rawPath(const QByteArray &relative) const { return m_rawRoot + '/' + relative; }

    // Makes each file (and the folders on its way), its contents its own relative name. False when
    // any of them cannot be made; test with QVERIFY.
    [[nodiscard]] bool makeFiles(const QStringList &relatives) const
    {
        for (const QString &relative : relatives)
            if (!makeFile(relative, relative.toUtf8()))
                return false;
        return true;
    }

    [[nodiscard]] bool makeFile(const QString &relative, const QByteArray &contents) const
    {
        const QString file = path(relative);
        return QDir().mkpath(file.left(file.lastIndexOf(QLatin1Char('/')))) && WriteFile(file, contents);
    }

    [[nodiscard]] bool makeFolder(const QString &relative) const { return QDir().mkpath(path(relative)); }

    // The names in the folder (or one inside it), sorted; names that are not UTF-8 decode lossily.
    QStringList names(const QString &relative = QString()) const
    {
        return Names(relative.isEmpty() ? m_root : path(relative));
    }

private:
    void removeAll()
    {
        if (!m_dir.isValid())
            return;
        // Folders first made writable again, then everything removed by its bytes, depth first.
        ::nftw(
            m_rawRoot.constData(),
            [](const char *p, const struct stat *st, int type, FTW *) {
                if (type == FTW_D || type == FTW_DNR)
                    ::chmod(p, st->st_mode | S_IRWXU);
                return 0;
            },
            16, FTW_PHYS);
        ::nftw(
            m_rawRoot.constData(),
            [](const char *p, const struct stat *, int type, FTW *) {
                if (type == FTW_DP)
                    ::rmdir(p);
                else
                    ::unlink(p);
                return 0;
            },
            16, FTW_DEPTH | FTW_PHYS);
    }

    QTemporaryDir m_dir;
    QString m_root;
    QByteArray m_rawRoot;
};

} // namespace quillory::test
