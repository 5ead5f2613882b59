// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "errorreport.h"
#include "journalformat.h"
#include "journalstore.h"
#include "pathbytes.h"
#include "startrenaming.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quillory {

class FileSystem;
class Host;

// Every renaming keeps a journal of its rows in the user's state folder (journalstore.h), written to
// the disk before the rows are touched, so that it can be undone even after a crash or a power cut.

// Writes the journal of one renaming as it goes, as an observer of Start Renaming (or of the undo).
// Each batch of rows is written and flushed to the disk before the batch is carried out, and so is
// each rename that comes up while a row runs; each holds the identity of the file about to be
// renamed (lstat before it is written), the only file the undo will move back. On a file system
// that takes calls from several threads, a long renaming's rows have their lstat on a thread of
// their own, ahead of the journal, while the renames go on. The results reach the
// system every kResultsPerWrite rows and at the end; before the end mark is flushed, the other file
// systems that renamed files lie on are synced too. When the
// journal cannot be written it answers false, which stops the renaming before it touches anything
// the journal does not hold. The file is made at the first batch; a renaming with no rows leaves
// no journal.
class RenameJournal : public RenameObserver
{
public:
    // The journal of Start Renaming: rows are the plan it carries out, encoded as they are renamed.
    RenameJournal(FileSystem &fs, QByteArray folder, const PlanRows &rows);
    // The journal of an undo: each row renames first to second, by these bytes. identities, when
    // given, are the files the rows move (else each row's first is looked up when it is written).
    RenameJournal(FileSystem &fs, QByteArray folder, const std::vector<std::pair<QByteArray, QByteArray>> &rows,
                  JournalKind kind = JournalKind::Undo, const std::vector<FileIdentity> *identities = nullptr);
    ~RenameJournal() override;
    RenameJournal(const RenameJournal &) = delete;
    RenameJournal &operator=(const RenameJournal &) = delete;

    bool beforeRows(qsizetype first, qsizetype count) override;
    bool beforeExtraRename(qsizetype row, const QByteArray &from, const QByteArray &to) override;
    void wildcardFileRenamed(qsizetype row, const QByteArray &from, const QByteArray &to) override;
    void rowDone(qsizetype row, const RowResult &result) override;

    // Writes the last results and the end mark and closes the file. Called by the destructor too.
    void finish();

    // True once a write failed: the renaming was stopped there.
    bool failed() const { return m_error != 0; }
    // The errno of the failed write; 0 while none failed.
    int error() const { return m_error; }
    // Why the journal could not be written, for the user: "Disk full (/home/me/.local/state/quillory)".
    QString failure() const;
    // The journal's file; empty before the first batch.
    const QByteArray &path() const { return m_path; }

private:
    bool open(qsizetype first, qsizetype count);
    bool writeBlock(bool sync);
    bool fail(int error, const QByteArray &where);
    void closeRun();
    void appendRows(qsizetype first, qsizetype end);
    FileIdentity identityOf(const QByteArray &path);
    FileIdentity identityOfRow(qsizetype row, const QByteArray &before);
    void noteDevice(FileIdentity identity, const QByteArray &path);

    static constexpr int kResultsPerWrite = 1024;
    // A renaming of more rows than this takes its rows' identities on a thread ahead of it.
    static constexpr qsizetype kRowsForReadAhead = 1024;

    class IdentityReadAhead;

    FileSystem &m_fs;
    QByteArray m_folder;
    JournalKind m_kind;
    std::optional<PlanRows> m_planRows; // a copy: the rows are shared, not copied
    std::optional<PathBytes> m_planPaths;
    const std::vector<std::pair<QByteArray, QByteArray>> *m_byteRows = nullptr;
    const std::vector<FileIdentity> *m_identities = nullptr;
    std::unique_ptr<IdentityReadAhead> m_readAhead;
    QByteArray m_path;
    int m_fd = -1;
    qsizetype m_written = 0; // rows 0 .. m_written - 1 are on the disk
    bool m_finished = false;
    int m_error = 0;
    QByteArray m_errorWhere;
    QString m_problem;        // why the state folder was refused
    JournalEncoder m_pending; // the records not yet written
    // The open run of rows with the same result, written as one record.
    qsizetype m_runFirst = 0;
    qsizetype m_runCount = 0;
    int m_resultsWaiting = 0;
    quint64 m_journalDevice = 0;
    // The file systems of renamed files other than the journal's, each with a folder on it.
    std::vector<std::pair<quint64, QByteArray>> m_otherDevices;
    JournalResult m_runState = JournalResult::Failed;
    // Per row written, whether its path holds "?" or "*" (see rowDone).
    std::vector<bool> m_wildcardRows;
    // Room reused from row to row while rows are written.
    QString m_text;
    QByteArray m_before;
    QByteArray m_after;
};

// Leaves a journal that says only that a renaming runs without one, so that no undo reaches past
// it to an older renaming. Answers 0 or the errno of the failure (which the caller may ignore: the
// user asked for no journal).
int MarkUnjournaledRenaming(FileSystem &fs, const QByteArray &folder);

// Start Renaming with its journal in journalFolder (see RenameJournal); also, when given, hears the
// renaming too. When the journal cannot be written the renaming stops there, and the host is told
// what was and was not renamed and why (the outcome's stopped is then set).
RenameOutcome StartJournaledRenaming(const PlanRows &rows, Host &host, FileSystem &fs, const QString &location,
                                     const QByteArray &journalFolder, RenameObserver *also = nullptr);

} // namespace quillory
