// SPDX-License-Identifier: GPL-3.0-or-later
// One run of quillory-cli, in the steps a test can call one by one.
#pragma once

#include "options.h"
#include "output.h"
#include "predict.h"
#include "rowreport.h"

#include <QByteArray>
#include <QCoreApplication>

namespace quillory {

class CliHost;
class FileListModel;
class FileSystem;
class Progress;

// The exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

class CliRun
{
    Q_DECLARE_TR_FUNCTIONS(CliRun)

public:
    // Messages go to host, the plan and "Done." to out; files are read and renamed through fs, and
    // the journals kept in journalFolder.
    CliRun(CliHost &host, FileSystem &fs, Progress &progress, Output &out, QByteArray journalFolder);

    // The whole run of a command line: its exit status. Output that cannot be written fails the run.
    int run(int argc, const char *const *argv);

    // The steps of run(), in their order.
    // The rule's inputs are fit for a plan; each problem is a message.
    bool checkInputs(const CliRequest &request);
    // Fills the list from the request's sources; a source that fails makes the run fail.
    void fillList(const CliRequest &request, FileListModel &list);
    // The plan of the list's entries under the request's rule.
    RenamePlan plan(const CliRequest &request, const FileListModel &list);
    // Writes the plan's lines (unless --json) and, without --apply, what a renaming would do now.
    void showPlan(const CliRequest &request, const RenamePlan &plan, RowReport &report);
    // Carries the plan out with its journal (or the mark that it has none) and says how it went.
    void apply(const CliRequest &request, const RenamePlan &plan, RowReport &report);
    // --undo: the plan of the undo of the last renaming (or the chosen one), and with --apply the
    // undo itself.
    int undo(const CliRequest &request);
    // --history: the kept journals, newest first, one line each.
    int history();
    // The run's exit status; after any error report a last line says how many there were.
    int finish();

private:
    int runRequest(const CliRequest &request);

    CliHost &m_host;
    FileSystem &m_fs;
    Progress &m_progress;
    Output &m_out;
    QByteArray m_journalFolder;
    int m_status = kExitOk;
};

} // namespace quillory
