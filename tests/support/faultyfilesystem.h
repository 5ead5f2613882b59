// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filesystem.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <functional>

#include <dirent.h>

namespace quillory::test {

// A file-system layer in front of the real one that fails chosen calls with chosen errors, and can
// run a hook just before a call (to let "another program" create a file at the worst moment).
class FaultyFileSystem : public FileSystem
{
public:
    enum class Op {
        Lstat,
        Stat,
        OpenPath,
        ListFolder,
        RenameNoReplace,
        Link,
        Unlink,
        Rename,
        Access,
        MakeFolder,
        RemoveFolder,
        CopyFile,
        ReadFile,
        CreateFile,
        WriteFile, // the path given to the decider is the one the file was created with
        SyncData,  // the same
        SyncFolder
    };

    // Every call of op fails with err (0 removes the fault).
    void fail(Op op, int err) { m_faults.insert(int(op), err); }
    // A call of op fails with what the decider answers (0 lets it through); args are the paths.
    void failWhen(Op op, std::function<int(const QByteArray &, const QByteArray &)> decide)
    {
        m_deciders.insert(int(op), std::move(decide));
    }
    // Runs just before each call of op reaches the real file system.
    void before(Op op, std::function<void(const QByteArray &, const QByteArray &)> hook)
    {
        m_hooks.insert(int(op), std::move(hook));
    }

    QStringList calls; // "link a -> b", in order, for the calls that change names or contents
    // Listings say nothing of any entry's type, as some network and FUSE file systems do.
    bool blankEntryTypes = false;
    // Calls may come from the walk's reading threads. Off by default: hooks and deciders then run
    // in the walk's own order, on the test's thread.
    bool concurrent = false;

    bool allowsConcurrentCalls() const override { return concurrent; }

    int lstat(const QByteArray &path, struct stat &st) override
    {
        if (int e = fault(Op::Lstat, path, {}))
            return e;
        return FileSystem::lstat(path, st);
    }
    int stat(const QByteArray &path, struct stat &st) override
    {
        if (int e = fault(Op::Stat, path, {}))
            return e;
        return FileSystem::stat(path, st);
    }
    int openPath(const QByteArray &path) override
    {
        if (int e = fault(Op::OpenPath, path, {}))
            return e;
        return FileSystem::openPath(path);
    }
    int listFolder(const QByteArray &path, FolderListing &entries) override
    {
        if (int e = fault(Op::ListFolder, path, {})) {
            entries.clear();
            return e;
        }
        const int rc = FileSystem::listFolder(path, entries);
        if (blankEntryTypes)
            for (std::size_t i = 0; i < entries.size(); ++i)
                entries.setType(i, EntryType::Unknown);
        return rc;
    }
    int renameNoReplace(const QByteArray &from, const QByteArray &to) override
    {
        record("renameNoReplace", from, to);
        if (int e = fault(Op::RenameNoReplace, from, to))
            return e;
        return FileSystem::renameNoReplace(from, to);
    }
    int link(const QByteArray &from, const QByteArray &to) override
    {
        record("link", from, to);
        if (int e = fault(Op::Link, from, to))
            return e;
        return FileSystem::link(from, to);
    }
    int unlink(const QByteArray &path) override
    {
        record("unlink", path, {});
        if (int e = fault(Op::Unlink, path, {}))
            return e;
        return FileSystem::unlink(path);
    }

    int readFile(const QByteArray &path, const std::function<bool(const char *, std::size_t)> &sink) override
    {
        if (int e = fault(Op::ReadFile, path, {}))
            return e;
        return FileSystem::readFile(path, sink);
    }
    int access(const QByteArray &path, int mode) override
    {
        if (int e = fault(Op::Access, path, {}))
            return e;
        return FileSystem::access(path, mode);
    }
    int makeFolder(const QByteArray &path) override
    {
        record("makeFolder", path, {});
        if (int e = fault(Op::MakeFolder, path, {}))
            return e;
        return FileSystem::makeFolder(path);
    }
    int makePrivateFolder(const QByteArray &path) override
    {
        record("makeFolder", path, {});
        if (int e = fault(Op::MakeFolder, path, {}))
            return e;
        return FileSystem::makePrivateFolder(path);
    }
    int readOwnFile(const QByteArray &path, qint64 maxSize, QByteArray &data) override
    {
        if (int e = fault(Op::ReadFile, path, {}))
            return e;
        return FileSystem::readOwnFile(path, maxSize, data);
    }
    int removeFolder(const QByteArray &path) override
    {
        record("removeFolder", path, {});
        if (int e = fault(Op::RemoveFolder, path, {}))
            return e;
        return FileSystem::removeFolder(path);
    }
    int copyFile(const QByteArray &from, const QByteArray &to) override
    {
        record("copyFile", from, to);
        if (int e = fault(Op::CopyFile, from, to))
            return e;
        return FileSystem::copyFile(from, to);
    }

    int createFile(const QByteArray &path, int &fd) override
    {
        record("createFile", path, {});
        if (int e = fault(Op::CreateFile, path, {}))
            return e;
        const int rc = FileSystem::createFile(path, fd);
        if (rc == 0)
            m_created.insert(fd, path);
        return rc;
    }
    int writeFile(int fd, const char *data, std::size_t size) override
    {
        if (int e = fault(Op::WriteFile, m_created.value(fd), {}))
            return e;
        return FileSystem::writeFile(fd, data, size);
    }
    int syncData(int fd) override
    {
        if (int e = fault(Op::SyncData, m_created.value(fd), {}))
            return e;
        return FileSystem::syncData(fd);
    }
    int syncFolder(const QByteArray &path) override
    {
        if (int e = fault(Op::SyncFolder, path, {}))
            return e;
        return FileSystem::syncFolder(path);
    }
    void closeFile(int fd) override
    {
        m_created.remove(fd);
        FileSystem::closeFile(fd);
    }

protected:
    // The plain rename stays out of reach here too: only RenameWithoutReplacing calls it.
    int rename(const QByteArray &from, const QByteArray &to) override
    {
        record("rename", from, to);
        if (int e = fault(Op::Rename, from, to))
            return e;
        return FileSystem::rename(from, to);
    }

private:
    int fault(Op op, const QByteArray &a, const QByteArray &b)
    {
        if (auto hook = m_hooks.constFind(int(op)); hook != m_hooks.constEnd())
            (*hook)(a, b);
        if (auto decide = m_deciders.constFind(int(op)); decide != m_deciders.constEnd())
            if (int e = (*decide)(a, b))
                return e;
        return m_faults.value(int(op), 0);
    }
    void record(const char *what, const QByteArray &a, const QByteArray &b)
    {
        QString line = QString::fromLatin1(what) + QLatin1Char(' ') + QString::fromUtf8(a);
        if (!b.isEmpty())
            line += QStringLiteral(" -> ") + QString::fromUtf8(b);
        calls.append(line);
    }

    QHash<int, int> m_faults;
    QHash<int, std::function<int(const QByteArray &, const QByteArray &)>> m_deciders;
    QHash<int, std::function<void(const QByteArray &, const QByteArray &)>> m_hooks;
    QHash<int, QByteArray> m_created; // open descriptors of createFile, with their paths
};

} // namespace quillory::test
