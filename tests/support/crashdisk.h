// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory::test {

// One change or flush from recordfs's log (see recordfs.cpp for the lines).
struct LoggedChange
{
    int mount = 0;
    QByteArray op;
    QList<QByteArray> args;

    bool isFlush() const { return op == "fsync" || op == "fsyncdir"; }
};

inline QByteArray UnescapeLoggedPath(const QByteArray &text)
{
    return QByteArray::fromPercentEncoding(text);
}

// The changes of a log, in order; a line that cannot be read fails the parse (error says which).
inline QList<LoggedChange> ParseChangeLog(const QByteArray &log, QString &error)
{
    QList<LoggedChange> changes;
    const QList<QByteArray> lines = log.split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        bool ok = false;
        LoggedChange change;
        change.mount = fields.value(0).toInt(&ok);
        if (!ok || fields.size() < 3) {
            error = QStringLiteral("unreadable log line: ") + QString::fromUtf8(line.left(200));
            return {};
        }
        change.op = fields[1];
        change.args = fields.mid(2);
        changes.append(change);
    }
    return changes;
}

// What one file system would hold after a power cut, rebuilt from what it held at the start (read
// from its source folder) and the changes recordfs logged since, in one of three ways (Kept). What
// the flushes make durable is what LazyFS keeps: fsync or fdatasync of a file keeps its contents,
// fsync of a folder keeps the names in it, and a name survives only in folders whose own names
// survive. syncfs(2) never reaches a FUSE file system, so it keeps nothing here.
class CrashDisk
{
public:
    // One file or folder of a state.
    struct Entry
    {
        int node = 0;
        bool folder = false;
        unsigned mode = 0;
        QByteArray contents;
        quint64 startInode = 0; // the source's inode of a file that was there at the start; else 0
    };
    // Path (relative to the root, starting with "/") to what is under it; the root is left out.
    using State = QMap<QByteArray, Entry>;

    // Reads the source folder as it is now: the start of the changes.
    bool readStart(const QByteArray &source, QString &error)
    {
        *this = CrashDisk();
        return readFolder(source, QByteArray(), error);
    }

    // What a power cut leaves of the changes made before it.
    enum class Kept {
        Everything, // every change so far, as a disk that wrote each in order
        Flushed,    // only what the flushes made durable
        Names,      // every change of names so far, but of the files' bytes only what was flushed
                    // (metadata journaled in order, data written back later: the file a crash
                    // leaves renamed but empty)
    };

    // The state after the first count of the given changes (only those of mount).
    State stateAfter(const QList<LoggedChange> &changes, qsizetype count, int mount, Kept kept, QString &error) const
    {
        CrashDisk disk = *this;
        for (qsizetype i = 0; i < count && i < changes.size(); ++i) {
            if (changes[i].mount == mount && !disk.apply(changes[i])) {
                error = QStringLiteral("cannot replay change %1: %2 %3")
                            .arg(i)
                            .arg(QString::fromLatin1(changes[i].op), QString::fromLatin1(changes[i].args.join(' ')));
                return {};
            }
        }
        switch (kept) {
        case Kept::Everything: return disk.currentState(false);
        case Kept::Flushed: return disk.durableState();
        case Kept::Names: return disk.currentState(true);
        }
        return {};
    }

    // A digest of the state: two states with the same one hold the same.
    static QByteArray fingerprint(const State &state)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (auto it = state.constBegin(); it != state.constEnd(); ++it) {
            const QByteArray head = it.key() + '\0' + QByteArray::number(it->node) + ' ' + QByteArray::number(it->mode)
                + ' ' + QByteArray::number(it->contents.size()) + '\0';
            hash.addData(head);
            hash.addData(it->contents);
        }
        return hash.result();
    }

    // Makes the source folder hold the state. Files that were there at the start are moved into
    // place (they keep their inodes, so a journal's identities still fit them); files made since are
    // written anew. hold is an empty folder on the same file system, outside the source.
    static bool putInPlace(const QByteArray &source, const QByteArray &hold, const State &state, QString &error)
    {
        // Every file goes to the hold, named by its inode; folders the state has no room for go.
        std::set<quint64> inHold;
        std::function<bool(const QByteArray &)> clear = [&](const QByteArray &relative) {
            QList<QByteArray> names;
            if (!namesIn(source + relative, names))
                return false;
            for (const QByteArray &name : std::as_const(names)) {
                const QByteArray path = relative + '/' + name;
                struct stat st;
                if (::lstat((source + path).constData(), &st) != 0)
                    return false;
                if (S_ISDIR(st.st_mode)) {
                    if (!clear(path))
                        return false;
                    const auto it = state.constFind(path);
                    if ((it == state.constEnd() || !it->folder) && ::rmdir((source + path).constData()) != 0)
                        return false;
                } else if (inHold.insert(quint64(st.st_ino)).second) {
                    if (::rename((source + path).constData(), (hold + '/' + QByteArray::number(st.st_ino)).constData())
                        != 0)
                        return false;
                } else if (::unlink((source + path).constData()) != 0) {
                    return false;
                }
            }
            return true;
        };
        if (!clear(QByteArray())) {
            error = QStringLiteral("cannot clear %1: %2").arg(QString::fromUtf8(source), qt_error_string(errno));
            return false;
        }
        // Parents sort before their children.
        QHash<int, QByteArray> placed;
        for (auto it = state.constBegin(); it != state.constEnd(); ++it) {
            const QByteArray target = source + it.key();
            const Entry &e = it.value();
            bool ok = true;
            if (e.folder) {
                struct stat st;
                if (::lstat(target.constData(), &st) != 0)
                    ok = ::mkdir(target.constData(), e.mode) == 0;
                ok = ok && ::chmod(target.constData(), e.mode) == 0;
            } else if (placed.contains(e.node)) {
                ok = ::link(placed.value(e.node).constData(), target.constData()) == 0;
            } else {
                const QByteArray heldFile = hold + '/' + QByteArray::number(e.startInode);
                // A file of the start is checked too: its inode may have gone to a file made since.
                if (e.startInode == 0 || ::rename(heldFile.constData(), target.constData()) != 0
                    || readAll(target) != e.contents) {
                    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, e.mode);
                    ok = fd >= 0 && ::write(fd, e.contents.constData(), size_t(e.contents.size())) == e.contents.size();
                    if (fd >= 0)
                        ::close(fd);
                }
                ok = ok && ::chmod(target.constData(), e.mode) == 0;
                placed.insert(e.node, target);
            }
            if (!ok) {
                error =
                    QStringLiteral("cannot put %1 in place: %2").arg(QString::fromUtf8(target), qt_error_string(errno));
                return false;
            }
        }
        // What the state does not hold.
        DIR *dir = ::opendir(hold.constData());
        if (!dir)
            return false;
        QList<QByteArray> left;
        while (const dirent *e = ::readdir(dir))
            if (e->d_name[0] != '.')
                left.append(hold + '/' + e->d_name);
        ::closedir(dir);
        for (const QByteArray &path : std::as_const(left))
            ::unlink(path.constData());
        return true;
    }

private:
    struct Node
    {
        bool folder = false;
        unsigned mode = 0;
        QByteArray contents;
        QByteArray durableContents;
        quint64 startInode = 0;
    };

    static QByteArray readAll(const QByteArray &path)
    {
        QByteArray contents;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return contents;
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            contents.append(buffer, n);
        ::close(fd);
        return contents;
    }

    // The names in a folder, without "." and "..". False when it cannot be listed.
    static bool namesIn(const QByteArray &folder, QList<QByteArray> &names)
    {
        DIR *dir = ::opendir(folder.constData());
        if (!dir)
            return false;
        while (const dirent *e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(dir);
        return true;
    }

    static QByteArray parentOf(const QByteArray &path)
    {
        const qsizetype slash = path.lastIndexOf('/');
        return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
    }

    bool readFolder(const QByteArray &source, const QByteArray &relative, QString &error)
    {
        QList<QByteArray> names;
        if (!namesIn(source + relative, names)) {
            error = QStringLiteral("cannot list %1").arg(QString::fromUtf8(source + relative));
            return false;
        }
        for (const QByteArray &name : std::as_const(names)) {
            const QByteArray path = relative + '/' + name;
            struct stat st;
            if (::lstat((source + path).constData(), &st) != 0)
                return false;
            Node node;
            node.folder = S_ISDIR(st.st_mode);
            node.mode = st.st_mode & 07777;
            node.startInode = node.folder ? 0 : quint64(st.st_ino);
            if (S_ISREG(st.st_mode)) {
                node.contents = readAll(source + path);
            } else if (!node.folder) {
                error = QStringLiteral("only files and folders are kept: %1").arg(QString::fromUtf8(path));
                return false;
            }
            node.durableContents = node.contents;
            const int id = addNode(node, node.startInode);
            m_names.insert(path, id);
            m_durableNames.insert(path, id);
            if (node.folder && !readFolder(source, path, error))
                return false;
        }
        return true;
    }

    int addNode(const Node &node, quint64 inode)
    {
        const int id = int(m_nodes.size());
        m_nodes.append(node);
        if (inode != 0)
            m_byInode.insert(inode, id);
        return id;
    }

    Node *nodeOfInode(const QByteArray &text)
    {
        const auto it = m_byInode.constFind(text.toULongLong());
        return it == m_byInode.constEnd() ? nullptr : &m_nodes[*it];
    }

    bool apply(const LoggedChange &c)
    {
        const auto path = [&](int i) { return UnescapeLoggedPath(c.args.value(i)); };
        if (c.op == "create" || c.op == "mkdir") {
            Node node;
            node.folder = c.op == "mkdir";
            node.mode = c.args.value(2).toUInt();
            m_names.insert(path(0), addNode(node, c.args.value(1).toULongLong()));
        } else if (c.op == "write") {
            Node *node = nodeOfInode(c.args.value(0));
            if (!node)
                return false;
            const qsizetype offset = c.args.value(1).toLongLong();
            const QByteArray bytes = c.args.value(2) == "-" ? QByteArray() : QByteArray::fromHex(c.args.value(2));
            if (node->contents.size() < offset + bytes.size())
                node->contents.resize(offset + bytes.size(), '\0');
            node->contents.replace(offset, bytes.size(), bytes);
        } else if (c.op == "truncate") {
            Node *node = nodeOfInode(c.args.value(0));
            if (!node)
                return false;
            node->contents.resize(c.args.value(1).toLongLong(), '\0');
        } else if (c.op == "chmod") {
            const auto it = m_names.constFind(path(0));
            if (it == m_names.constEnd())
                return false;
            m_nodes[*it].mode = c.args.value(1).toUInt();
        } else if (c.op == "rename") {
            const QByteArray from = path(0), to = path(1);
            if (!m_names.contains(from) || c.args.value(2).toUInt() > 1)
                return false; // RENAME_EXCHANGE and RENAME_WHITEOUT are not modelled
            QMap<QByteArray, int> moved;
            for (auto it = m_names.begin(); it != m_names.end();) {
                if (it.key() == from || it.key().startsWith(from + '/')) {
                    moved.insert(to + it.key().mid(from.size()), it.value());
                    it = m_names.erase(it);
                } else {
                    ++it;
                }
            }
            m_names.insert(moved);
        } else if (c.op == "link") {
            if (!m_names.contains(path(0)))
                return false;
            m_names.insert(path(1), m_names.value(path(0)));
        } else if (c.op == "unlink" || c.op == "rmdir") {
            if (m_names.remove(path(0)) != 1)
                return false;
        } else if (c.op == "fsync") {
            Node *node = nodeOfInode(c.args.value(0));
            if (!node)
                return false;
            node->durableContents = node->contents;
        } else if (c.op == "fsyncdir") {
            const QByteArray folder = path(0);
            for (auto it = m_durableNames.begin(); it != m_durableNames.end();) {
                if (parentOf(it.key()) == folder)
                    it = m_durableNames.erase(it);
                else
                    ++it;
            }
            for (auto it = m_names.constBegin(); it != m_names.constEnd(); ++it)
                if (parentOf(it.key()) == folder)
                    m_durableNames.insert(it.key(), it.value());
        } else {
            return false;
        }
        return true;
    }

    Entry entryOf(int id, bool durable) const
    {
        const Node &n = m_nodes[id];
        return Entry{id, n.folder, n.mode, durable ? n.durableContents : n.contents, n.startInode};
    }

    State currentState(bool flushedContents) const
    {
        State state;
        for (auto it = m_names.constBegin(); it != m_names.constEnd(); ++it)
            state.insert(it.key(), entryOf(it.value(), flushedContents));
        return state;
    }

    State durableState() const
    {
        State state;
        for (auto it = m_durableNames.constBegin(); it != m_durableNames.constEnd(); ++it) {
            // A name whose folder was never made durable is lost with it.
            const QByteArray parent = parentOf(it.key());
            if (parent != "/" && !state.contains(parent))
                continue;
            state.insert(it.key(), entryOf(it.value(), true));
        }
        return state;
    }

    QList<Node> m_nodes;
    QHash<quint64, int> m_byInode;
    QMap<QByteArray, int> m_names;        // everything done so far
    QMap<QByteArray, int> m_durableNames; // what the folders' flushes kept
};

} // namespace quillory::test
