// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirun.h"

#include "buildconfig.h"
#include "clihost.h"
#include "counted.h"
#include "errorreport.h"
#include "filelistmodel.h"
#include "filesystem.h"
#include "folderscan.h"
#include "interruption.h"
#include "journal.h"
#include "listcommands.h"
#include "listfile.h"
#include "namecodec.h"
#include "paths.h"
#include "preview.h"
#include "progress.h"
#include "ruletable.h"
#include "startrenaming.h"
#include "undo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace quillory {

namespace {

// The plural form to pick for a count.
int CountForm(qsizetype n)
{
    return int(std::min<qsizetype>(n, std::numeric_limits<int>::max()));
}

// Counts the rows a renaming has done, for the progress figure.
class RowCounter : public RenameObserver
{
public:
    void rowDone(qsizetype, const RowResult &) override { ++done; }
    qsizetype done = 0;
};

// Standard input as a list file: its entries are appended to the list. A long list (find's, say)
// shows its progress as it comes.
void readStandardInput(FileListModel &list, ListFileEnds ends, Progress &progress)
{
    const int before = list.count();
    const ProgressStage stage(progress, Progress::Stage::Reading, [&] { return qsizetype(list.count() - before); });
    ListEntrySink sink(list, ends);
    std::vector<char> buffer(1 << 16);
    for (;;) {
        progress.tick();
        const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            sink.flush();
            throw Failure(DescribeError(error));
        }
        if (n == 0)
            break;
        sink.feed(QByteArrayView(buffer.data(), n));
    }
    sink.finish();
}

// Walks a folder for the list, with the walk's progress figure.
// A folder whose files could not be read is reported through failed (and so fails the run).
void walkFolder(const QString &folder, const QString &mask, FileListModel &list, Host &host, FileSystem &fs,
                Progress &progress, const ListingFailed &failed)
{
    const int before = list.count();
    const ProgressStage stage(progress, Progress::Stage::Walking, [&] { return qsizetype(list.count() - before); });
    AppendFolderTree(WithoutTrailingSeparators(folder), mask, list, host, fs, failed);
}

} // namespace

CliRun::CliRun(CliHost &host, FileSystem &fs, Progress &progress, Output &out, QByteArray journalFolder)
    : m_host(host),
      m_fs(fs),
      m_progress(progress),
      m_out(out),
      m_journalFolder(std::move(journalFolder))
{}

int CliRun::run(int argc, const char *const *argv)
{
    CliRequest request;
    try {
        request = ParseCommandLine(argc, argv);
    } catch (const UsageError &e) {
        m_host.say(
            QStringLiteral("quillory-cli: ")
            + QCoreApplication::translate("Cli", "%1\nTry 'quillory-cli --help'.").arg(QString::fromStdString(e.text)));
        return kExitUsage;
    }
    int status = runRequest(request);
    m_out.flush();
    if (const int error = m_out.error()) {
        m_host.say(
            QStringLiteral("quillory-cli: ")
            + QCoreApplication::translate("Cli", "standard output cannot be written: %1").arg(DescribeError(error)));
        if (status == kExitOk)
            status = kExitFailed;
    }
    return status;
}

int CliRun::runRequest(const CliRequest &request)
{
    if (request.help) {
        m_out.line(QString::fromStdString(CliHelp()).chopped(1));
        return kExitOk;
    }
    if (request.version) {
        m_out.line(QStringLiteral("quillory-cli %1").arg(QLatin1String(QUILLORY_VERSION)));
        return kExitOk;
    }
    if (request.history)
        return history();
    if (request.undo)
        return undo(request);

    // The inputs are checked before any folder is walked: a long walk for nothing helps no one.
    if (!checkInputs(request))
        return kExitUsage;
    FileListModel list;
    fillList(request, list);
    const RenamePlan renamePlan = plan(request, list);
    RowReport report(renamePlan.rows, request.json ? &m_out : nullptr, request.apply);
    showPlan(request, renamePlan, report);
    if (request.apply)
        apply(request, renamePlan, report);
    return finish();
}

bool CliRun::checkInputs(const CliRequest &request)
{
    const QList<InputProblem> problems = CheckRuleInputs(request.rule, CountLocale(request.rule));
    const RuleSpec &rule = RuleOf(request.rule.kind);
    for (const InputProblem &p : problems) {
        const RuleInputSpec &input = rule.inputs[std::size_t(p.input)];
        // A count that is not a number: the window's box has the focus to show which input is
        // meant; on a command line the message must name the option and what it was given.
        if (input.kind == InputKind::Count && p.message != QCoreApplication::translate("RuleTable", input.missing)) {
            const char *option = input.cliOption ? input.cliOption : rule.cliOption;
            m_host.say(tr("quillory-cli: %1 must be a number of characters, not \"%2\".")
                           .arg(QLatin1String(option), request.rule.*(KindOf(input.kind).value)));
        } else {
            m_host.showMessage(p.message);
        }
    }
    return problems.isEmpty();
}

void CliRun::fillList(const CliRequest &request, FileListModel &list)
{
    const QString mask = request.ext ? QStringLiteral("*.") + *request.ext : QStringLiteral("*.*");
    for (const ListSource &source : request.sources) {
        const QString text = DecodeName(source.raw);
        if (source.listFile) {
            Procedure proc(m_host, QString::fromLatin1(LoadListFilesProc::kLocation));
            if (source.raw == "-") {
                if (!proc.step(LoadListFilesProc::LoadFile,
                               [&] { readStandardInput(list, request.listFileEnds, m_progress); }))
                    m_status = kExitFailed;
                continue;
            }
            if (!FileExists(m_fs, text)) {
                m_host.say(tr("quillory-cli: --list-file %1: File not found").arg(text));
                m_status = kExitFailed;
                continue;
            }
            if (!proc.step(LoadListFilesProc::LoadFile,
                           [&] { LoadListFile(list, text, m_host, m_fs, request.listFileEnds); }))
                m_status = kExitFailed;
        } else if (IsFolder(m_fs, text)) {
            // A folder is walked as "Add Files In Folder" walks it when an extension is given, and
            // as a dropped folder is walked otherwise.
            Procedure proc(m_host,
                           QString::fromLatin1(request.ext ? AddFilesInFolderProc::kLocation : DropProc::kLocation));
            const int step = request.ext ? int(AddFilesInFolderProc::WalkTree) : int(DropProc::AppendPath);
            // The walk passes over a subfolder it may not read, as the window does; a folder named
            // on the command line that cannot be listed is a failure, not an empty plan.
            if (const int rc = m_fs.access(source.raw, R_OK | X_OK)) {
                proc.report(step, DescribeListingFailure(text, rc));
                continue;
            }
            proc.step(step, [&] {
                walkFolder(text, mask, list, m_host, m_fs, m_progress, ReportListingFailures(proc, step));
            });
        } else {
            list.append(text);
        }
    }
}

RenamePlan CliRun::plan(const CliRequest &request, const FileListModel &list)
{
    qsizetype planned = 0;
    const ProgressStage stage(
        m_progress, Progress::Stage::Planning, [&] { return planned; }, list.count());
    RenamePlan plan = BuildRenamePlan(list.paths(), request.rule, m_host, [&](qsizetype done) { planned = done; });
    // A name the pattern could not be matched on within its limits keeps its name; the run says
    // which and fails, so that a script does not take the plan for the whole of it.
    if (!plan.undecided.isEmpty()) {
        for (const qsizetype entry : std::as_const(plan.undecided))
            m_host.say(QStringLiteral("quillory-cli: ") + UndecidedEntryMessage(list.entry(int(entry))));
        m_status = kExitFailed;
    }
    return plan;
}

void CliRun::showPlan(const CliRequest &request, const RenamePlan &plan, RowReport &report)
{
    if (!request.json) {
        const QString action = QString::fromLatin1(kRenameAction);
        QString before, after; // reused from line to line
        for (qsizetype row = 0; row < plan.rows.size(); ++row) {
            plan.rows.beforeInto(row, before);
            plan.rows.afterInto(row, after);
            m_out.line({before, action, after});
        }
    }
    if (request.apply) {
        m_out.flush();
        return;
    }
    // Without --apply the disk is only read: what a renaming would make of each row now.
    PredictRenaming(plan.rows, m_fs, &report);
    m_out.flush();
    if (!request.json && !report.countLine().isEmpty())
        m_host.say(report.countLine());
}

void CliRun::apply(const CliRequest &request, const RenamePlan &plan, RowReport &report)
{
    RowCounter rows;
    Interruption interruption;
    RenameObservers observers;
    observers.add(&interruption);
    observers.add(&report);
    observers.add(&rows);
    RenameOutcome outcome;
    {
        const ProgressStage stage(
            m_progress, Progress::Stage::Renaming, [&] { return rows.done; }, plan.rows.size());
        const QString location = QString::fromLatin1(StartRenamingProc::kLocation);
        if (request.noJournal) {
            // Without its own journal this renaming must not leave an older one for the undo to find.
            if (!plan.rows.isEmpty()) {
                if (const int rc = MarkUnjournaledRenaming(m_fs, m_journalFolder)) {
                    m_host.say(QStringLiteral("quillory-cli: ")
                               + QCoreApplication::translate(
                                     "Cli",
                                     "nothing was renamed: with --no-journal a mark that the "
                                     "renaming has no journal must be left in %1, so that no undo reaches "
                                     "past it, and it cannot be: %2")
                                     .arg(DecodeName(m_journalFolder), DescribeError(rc)));
                    report.notTried(QCoreApplication::translate(
                        "Cli", "The mark of a renaming without a journal cannot be written"));
                    m_status = kExitFailed;
                    return;
                }
            }
            outcome = StartRenaming(plan.rows, m_host, m_fs, location, &observers);
        } else {
            outcome = StartJournaledRenaming(plan.rows, m_host, m_fs, location, m_journalFolder, &observers);
        }
    }
    if (const int signal = interruption.signal()) {
        report.notTried(QCoreApplication::translate("Cli", "The renaming was interrupted before this file"));
        m_out.flush();
        const QLocale locale;
        const int total = CountForm(plan.rows.size());
        m_host.say(QStringLiteral("quillory-cli: ")
                   + QCoreApplication::translate(
                         "Cli",
                         "interrupted by %1: %2 of %Ln files were renamed; quillory-cli --undo gives them "
                         "their old names back",
                         nullptr, total)
                         .arg(QLatin1String(Interruption::name(signal)), locale.toString(outcome.renamed)));
        interruption.endAsTheSignalWould();
    }
    if (outcome.stopped)
        report.notTried(QCoreApplication::translate("Cli", "The renaming was stopped before this file"));
    m_out.flush();
    if (outcome.wildcardRowsWithoutRename > 0) {
        m_host.say(QStringLiteral("quillory-cli: ")
                   + CountedText(
                       "Cli", "1 row with \"?\" or \"*\" matched no file and renamed nothing",
                       QT_TRANSLATE_N_NOOP("Cli", "%Ln rows with \"?\" or \"*\" matched no file and renamed nothing"),
                       outcome.wildcardRowsWithoutRename));
    }
    if (!request.json && !report.countLine().isEmpty())
        m_host.say(report.countLine());
    // As in the window, "Done." says the renaming went through its rows, also when some failed;
    // a renaming its journal stopped did not. With --json standard output holds the rows'
    // objects and nothing else.
    if (outcome.stopped)
        m_status = kExitFailed;
    else if (request.json)
        m_host.say(QStringLiteral("Done."));
    else
        m_out.line(QStringLiteral("Done."));
    if (outcome.failedRows > 0 || outcome.wildcardRowsWithoutRename > 0)
        m_status = kExitFailed;
}

int CliRun::undo(const CliRequest &request)
{
    QByteArray journal;
    if (request.undoJournal != 0) {
        journal = JournalPath(m_journalFolder, request.undoJournal);
        struct stat st;
        if (m_fs.lstat(journal, st) != 0) {
            m_host.say(
                QStringLiteral("quillory-cli: ")
                + QCoreApplication::translate("Cli", "--undo %1: there is no such journal in %2 (--history lists them)")
                      .arg(QString::number(request.undoJournal), DecodeName(m_journalFolder)));
            return kExitFailed;
        }
    }
    const UndoPlan plan = PlanUndo(m_fs, m_journalFolder, journal);
    for (const QString &note : plan.notes)
        m_host.say(QStringLiteral("quillory-cli: ") + note);
    // A damaged journal fails the run, whatever could be given back from its intact part.
    const int status = plan.damaged ? kExitFailed : kExitOk;
    if (plan.status != UndoPlan::Ready) {
        m_host.say(QStringLiteral("quillory-cli: ") + DescribeUndoPlan(plan));
        const bool nothing = plan.status == UndoPlan::NoRenaming || plan.status == UndoPlan::NothingLeft;
        return nothing ? status : kExitFailed;
    }
    if (plan.interrupted && !plan.retry)
        m_host.say(
            QStringLiteral("quillory-cli: ")
            + QCoreApplication::translate(
                "Cli", "the renaming did not reach its end; the files on disk tell which of its files were renamed"));
    // The rows as the tool shows them: from each file's present name to its old one.
    PlanRows rows;
    rows.reserve(qsizetype(plan.rows.size()));
    for (const auto &[from, to] : plan.rows)
        rows.append({DecodeName(from), DecodeName(to)});
    RowReport report(rows, request.json ? &m_out : nullptr, request.apply);
    if (!request.json) {
        const QString action = QString::fromLatin1(kRenameAction);
        for (qsizetype row = 0; row < rows.size(); ++row)
            m_out.line({rows.before(row), action, rows.after(row)});
    }
    if (!request.apply) {
        // What the undo would do now: a row whose old name is taken fails.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            RowResult result;
            struct stat st;
            if (m_fs.lstat(plan.rows[size_t(i)].second, st) == 0) {
                result.reason = DescribeError(EEXIST);
                result.finalPath = rows.before(i);
            } else {
                result.kind = RowResult::Renamed;
                result.finalPath = rows.after(i);
            }
            report.rowDone(i, result);
        }
        return status;
    }

    m_out.flush();
    Interruption interruption;
    RowCounter done;
    RenameObservers observers;
    observers.add(&interruption);
    observers.add(&report);
    observers.add(&done);
    UndoOutcome outcome;
    {
        const ProgressStage stage(
            m_progress, Progress::Stage::Undoing, [&] { return done.done; }, rows.size());
        outcome = CarryOutUndo(plan, m_host, m_fs, m_journalFolder, &observers);
    }
    if (const int signal = interruption.signal()) {
        report.notTried(QCoreApplication::translate("Cli", "The undo was interrupted before this file"));
        m_out.flush();
        const QLocale locale;
        const int total = CountForm(rows.size());
        m_host.say(QStringLiteral("quillory-cli: ")
                   + QCoreApplication::translate(
                         "Cli",
                         "interrupted by %1: %2 of %Ln files got their old names back; quillory-cli --undo "
                         "--apply gives the others theirs",
                         nullptr, total)
                         .arg(QLatin1String(Interruption::name(signal)), locale.toString(outcome.restored)));
        interruption.endAsTheSignalWould();
    }
    if (outcome.stopped) {
        report.notTried(QCoreApplication::translate("Cli", "The undo was stopped before this file"));
        m_host.say(QStringLiteral("quillory-cli: ") + DescribeUndoOutcome(outcome));
        return kExitFailed;
    }
    if (request.json)
        m_host.say(QStringLiteral("Done."));
    else
        m_out.line(QStringLiteral("Done."));
    if (outcome.failed > 0) {
        m_host.say(QStringLiteral("quillory-cli: ") + DescribeUndoOutcome(outcome));
        return kExitFailed;
    }
    return status;
}

int CliRun::history()
{
    const QString problem = StateFolderProblem(m_fs, m_journalFolder);
    if (!problem.isEmpty()) {
        m_host.say(QStringLiteral("quillory-cli: ") + problem);
        return kExitFailed;
    }
    const std::vector<QByteArray> journals = JournalsNewestFirst(m_fs, m_journalFolder);
    if (journals.empty()) {
        m_host.say(QStringLiteral("quillory-cli: ")
                   + QCoreApplication::translate("Cli", "there is no renaming to undo."));
        return kExitOk;
    }
    for (const QByteArray &path : journals) {
        QString line = QString::number(JournalNumber(path)) + QLatin1Char(' ');
        struct stat st;
        if (m_fs.lstat(path, st) == 0)
            line += QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).toString(Qt::ISODate) + QLatin1Char(' ');
        try {
            const Journal journal = ReadJournal(m_fs, path);
            switch (journal.kind) {
            case JournalKind::Renaming: line += QCoreApplication::translate("Cli", "renaming"); break;
            case JournalKind::Undo: line += QCoreApplication::translate("Cli", "undo"); break;
            case JournalKind::Unjournaled:
                line += QCoreApplication::translate("Cli", "renaming without a journal");
                break;
            }
            if (journal.kind != JournalKind::Unjournaled) {
                const int rows = CountForm(qsizetype(journal.rows.size()));
                line += QCoreApplication::translate("Cli", ", %Ln row(s)", nullptr, rows);
            }
            if (journal.damagedAt >= 0)
                line += QCoreApplication::translate("Cli", ", damaged");
            else if (!journal.finished)
                line += QCoreApplication::translate("Cli", ", did not reach its end");
        } catch (const UnstartedJournal &) {
            line += QCoreApplication::translate("Cli", "stopped before its first rows were written");
        } catch (const Failure &failure) {
            line += QCoreApplication::translate("Cli", "cannot be read (%1)").arg(failure.description());
        }
        m_out.line(line);
    }
    return kExitOk;
}

int CliRun::finish()
{
    // Any error report, wherever it came from (a count the rule cannot hold, a folder walk, a list
    // file, a row), is a failure of the run: a script must not take it for success, and the last
    // line says so after the plan or "Done.".
    m_out.flush();
    if (m_host.errorReports() > 0) {
        m_status = kExitFailed;
        m_host.say(QStringLiteral("quillory-cli: ")
                   + CountedText("Cli", "1 error was reported", QT_TRANSLATE_N_NOOP("Cli", "%Ln errors were reported"),
                                 m_host.errorReports()));
    }
    return m_status;
}

} // namespace quillory
