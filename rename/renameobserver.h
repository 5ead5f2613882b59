// SPDX-License-Identifier: GPL-3.0-or-later
// What a renaming tells as it goes: each row's result, to the observers that follow it (the window,
// the tool, the journal, the prediction).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillory {

// What became of one row.
struct RowResult
{
    enum Kind {
        Renamed,      // the file has the row's After
        RenamedWith2, // After was taken: the file has After + "2"
        Failed,       // the file kept its name (reason says why)
        Wildcard,     // the row went to the wildcard renamer (wildcardRenamed files got a new name)
    };
    Kind kind = Failed;
    QString finalPath; // where the file is now: After, After + "2", or Before; empty for a wildcard row
    QString reason;    // why the row failed
    int wildcardRenamed = 0;
    bool afterTaken = false; // After was taken, so After + "2" was tried (RenamedWith2, or Failed at that try)
    int error = 0;           // for a failed rename, its errno (EEXIST: After + "2" was taken too); else 0
};

// Told of a renaming as it goes. Every call comes before the renaming goes on, in row order.
class RenameObserver
{
public:
    virtual ~RenameObserver() = default;
    // Rows first .. first + count - 1 are about to be carried out. Answering false stops the
    // renaming before any of them is touched; the rest of the plan is then left as it is.
    virtual bool beforeRows(qsizetype first, qsizetype count);
    // The row is about to be carried out. Answering false stops the renaming before it: it and the
    // rows after it are left as they are (an interrupted run finishes the row in hand only).
    virtual bool beforeRow(qsizetype row);
    // A rename that the row's own Before and After do not name is about to be tried: Before to
    // After + "2" once After was taken, or one file of a wildcard row, by the bytes of its names.
    // Answering false stops the renaming before that rename; the file keeps its name.
    virtual bool beforeExtraRename(qsizetype row, const QByteArray &from, const QByteArray &to);
    // The wildcard renamer renamed one file of the row, by the bytes of its names.
    virtual void wildcardFileRenamed(qsizetype row, const QByteArray &from, const QByteArray &to);
    // What became of the row.
    virtual void rowDone(qsizetype row, const RowResult &result);
};

// Tells several observers, in the order they were added; a renaming stops when any of them asks.
class RenameObservers : public RenameObserver
{
public:
    void add(RenameObserver *observer) { m_observers.append(observer); }

    bool beforeRows(qsizetype first, qsizetype count) override
    {
        for (RenameObserver *o : std::as_const(m_observers))
            if (!o->beforeRows(first, count))
                return false;
        return true;
    }
    bool beforeRow(qsizetype row) override
    {
        for (RenameObserver *o : std::as_const(m_observers))
            if (!o->beforeRow(row))
                return false;
        return true;
    }
    bool beforeExtraRename(qsizetype row, const QByteArray &from, const QByteArray &to) override
    {
        for (RenameObserver *o : std::as_const(m_observers))
            if (!o->beforeExtraRename(row, from, to))
                return false;
        return true;
    }
    void wildcardFileRenamed(qsizetype row, const QByteArray &from, const QByteArray &to) override
    {
        for (RenameObserver *o : std::as_const(m_observers))
            o->wildcardFileRenamed(row, from, to);
    }
    void rowDone(qsizetype row, const RowResult &result) override
    {
        for (RenameObserver *o : std::as_const(m_observers))
            o->rowDone(row, result);
    }

private:
    QList<RenameObserver *> m_observers;
};

// The first file each wildcard row renamed: the path that the row's entry stands for afterwards.
// A row of a lossy name may rename several files; rows come in order, so one row is kept at a time.
class WildcardFirstRenamed
{
public:
    // Notes one file the wildcard renamer renamed (the bytes of its new path); true when it is the
    // row's first.
    bool note(qsizetype row, const QByteArray &to);
    // The new path of the row's first renamed file; empty when it renamed none (or another row
    // has renamed files since).
    QString of(qsizetype row) const { return row == m_row ? m_path : QString(); }

private:
    qsizetype m_row = -1;
    QString m_path;
};

} // namespace quillory
