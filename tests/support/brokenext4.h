// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tempfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cerrno>

#include <dirent.h>
#include <unistd.h>

namespace quillory::test {

// A small ext4 file system in an image file, mounted read-only through a loop device, whose folder
// "bad" has its block overwritten: listing it fails with EBADMSG ("Bad message"), as a corrupted
// folder on a real disk does. Needs root, mkfs.ext4 and debugfs (e2fsprogs), losetup and mount.
// Whatever was set up is undone when the object goes (umount, losetup -d).
class BrokenExt4
{
public:
    BrokenExt4() = default;
    BrokenExt4(const BrokenExt4 &) = delete;
    BrokenExt4 &operator=(const BrokenExt4 &) = delete;
    ~BrokenExt4() { tearDown(); }

    // Builds the image in workFolder with the given files (relative paths; those under "bad/" go
    // into the broken folder) and mounts it. Empty on success, else why it could not be done here.
    QString setUp(const QString &workFolder, const QStringList &files)
    {
        if (::geteuid() != 0)
            return QStringLiteral("needs root for a loop device and a mount");
        for (const char *tool : {"mkfs.ext4", "debugfs", "losetup", "mount", "umount"})
            if (toolPath(tool).isEmpty())
                return QStringLiteral("%1 is missing").arg(QLatin1String(tool));

        const QString source = workFolder + QStringLiteral("/image-source");
        for (const QString &file : files) {
            if (!QDir().mkpath(QFileInfo(source + QLatin1Char('/') + file).path())
                || !WriteFile(source + QLatin1Char('/') + file, file.toUtf8()))
                return QStringLiteral("could not write the image's files");
        }
        const QString image = workFolder + QStringLiteral("/image.ext4");
        {
            QFile f(image);
            if (!f.open(QIODevice::WriteOnly) || !f.resize(4 << 20))
                return QStringLiteral("could not make the image file");
        }
        QString out;
        if (!run(QStringLiteral("mkfs.ext4"),
                 {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-b"), QStringLiteral("1024"),
                  QStringLiteral("-O"), QStringLiteral("metadata_csum"), QStringLiteral("-d"), source, image},
                 out))
            return QStringLiteral("mkfs.ext4 failed: ") + out;
        if (!run(QStringLiteral("debugfs"), {QStringLiteral("-R"), QStringLiteral("blocks /bad"), image}, out))
            return QStringLiteral("debugfs failed: ") + out;
        bool ok = false;
        const qint64 block = out.simplified().section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
        if (!ok || block <= 0)
            return QStringLiteral("debugfs did not name the folder's block: ") + out;
        {
            // A few bytes of an entry's name: the block no longer matches its checksum.
            QFile f(image);
            if (!f.open(QIODevice::ReadWrite) || !f.seek(block * 1024 + 40) || f.write("XXXXXXXX") != 8)
                return QStringLiteral("could not overwrite the folder's block");
        }
        if (!run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, out))
            return QStringLiteral("losetup failed: ") + out;
        m_device = out.trimmed();
        m_mountPoint = workFolder + QStringLiteral("/mnt");
        if (!QDir().mkpath(m_mountPoint))
            return QStringLiteral("could not make the mount point");
        if (!run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("ro"), m_device, m_mountPoint}, out)) {
            m_mountPoint.clear();
            return QStringLiteral("mount failed: ") + out;
        }
        m_mounted = true;
        const int error = listingError(m_mountPoint + QStringLiteral("/bad"));
        if (error != EBADMSG)
            return QStringLiteral("the kernel did not refuse the broken folder (errno %1)").arg(error);
        return {};
    }

    QString mountPoint() const { return m_mountPoint; }

    void tearDown()
    {
        QString out;
        if (m_mounted) {
            run(QStringLiteral("umount"), {m_mountPoint}, out);
            m_mounted = false;
        }
        if (!m_device.isEmpty()) {
            run(QStringLiteral("losetup"), {QStringLiteral("-d"), m_device}, out);
            m_device.clear();
        }
    }

private:
    static QString toolPath(const char *tool)
    {
        const QString name = QLatin1String(tool);
        QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty())
            found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        return found;
    }

    // Runs a tool; output is what it printed, with its complaints when it failed.
    static bool run(const QString &tool, const QStringList &args, QString &output)
    {
        QProcess p;
        p.start(toolPath(tool.toLatin1().constData()), args);
        const bool ok = p.waitForStarted() && p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit
            && p.exitCode() == 0;
        output = QString::fromLocal8Bit(p.readAllStandardOutput());
        if (!ok)
            output += QString::fromLocal8Bit(p.readAllStandardError());
        return ok;
    }

    // The errno with which reading the folder's names ends (0 when it is read to the end).
    static int listingError(const QString &folder)
    {
        DIR *dir = ::opendir(folder.toUtf8().constData());
        if (!dir)
            return errno;
        int error = 0;
        for (;;) {
            errno = 0;
            if (!::readdir(dir)) {
                error = errno;
                break;
            }
        }
        ::closedir(dir);
        return error;
    }

    QString m_device;
    QString m_mountPoint;
    bool m_mounted = false;
};

} // namespace quillory::test
