// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillory {

class FileSystem;
class Host;

// The numbered steps of Start Renaming, as its error report names them, and the location of the
// button that runs it (the window's and the tool's renamings report alike).
namespace StartRenamingProc {
inline constexpr char kLocation[] = "Form1.PushButton2_Click";
enum Step {
    Wildcard = 110,   // the row handed to the wildcard renamer
    NoFileName = 112, // the new name names no file
    Rename = 114,     // the row renamed to After, or to After + "2"
};
} // namespace StartRenamingProc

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

// What one run of Start Renaming did, for callers that must tell it (the command-line tool).
struct RenameOutcome
{
    int renamed = 0;                   // files that got their new name (or the new name with "2")
    int failedRows = 0;                // rows reported as failed; their files kept their names
    int wildcardRowsWithoutRename = 0; // rows handed to the wildcard renamer that renamed no file
    bool stopped = false;              // the observer stopped the renaming before its last rename
};

// Carries out the rows in order. A row whose "Before" holds "?" or "*" and names no existing file
// goes to the wildcard renamer; any other row renames Before to After, or to After + "2" when After
// is taken. A new name that names no file (empty, ".", "..") fails its row before anything is
// tried. Each failed row is one error report at location (StartRenamingProc's steps) and the run
// goes on with the next row. Nothing is ever replaced. Gives the host's event loop regular turns.
// The observer, when given, is told of each batch of rows before it is carried out and of each
// row's result.
RenameOutcome StartRenaming(const QList<PlanRow> &rows, Host &host, FileSystem &fs, const QString &location,
                            RenameObserver *observer = nullptr);

} // namespace quillory
