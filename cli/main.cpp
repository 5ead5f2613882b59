// SPDX-License-Identifier: GPL-3.0-or-later
// quillory-cli: the window's list, rules, plan and renaming, driven from a terminal.
#include "buildconfig.h"
#include "clihost.h"
#include "errorreport.h"
#include "filelistmodel.h"
#include "filesystem.h"
#include "folderscan.h"
#include "journal.h"
#include "jsonlines.h"
#include "listcommands.h"
#include "listfile.h"
#include "namecodec.h"
#include "options.h"
#include "paths.h"
#include "predict.h"
#include "preview.h"
#include "progress.h"
#include "startrenaming.h"
#include "undo.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringEncoder>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace quillory;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Standard output, written in large blocks: a plan can have a million lines. Texts are encoded
// straight into the block, without a string per line.
class Output
{
public:
    ~Output() { flush(); }
    // One text as a line. Its view is named outright: a braced QString would pick this overload again.
    void line(const QString &text) { line({QStringView(text)}); }
    void line(std::initializer_list<QStringView> parts)
    {
        qsizetype needed = 1;
        for (const QStringView part : parts)
            needed += part.size() * 3;
        const qsizetype used = m_buffer.size();
        m_buffer.resize(used + needed);
        char *end = m_buffer.data() + used;
        for (const QStringView part : parts)
            end = m_encoder.appendToBuffer(end, part);
        *end++ = '\n';
        m_buffer.resize(end - m_buffer.constData());
        if (m_buffer.size() > (1 << 16))
            flush();
    }
    void flush()
    {
        std::fwrite(m_buffer.constData(), 1, std::size_t(m_buffer.size()), stdout);
        std::fflush(stdout);
        m_buffer.clear();
    }

private:
    QByteArray m_buffer;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

// Counts the rows a renaming has done, for the progress figure.
class RowCounter : public RenameObserver
{
public:
    void rowDone(qsizetype, const RowResult &) override { ++done; }
    qsizetype done = 0;
};

// Hears what becomes of each row, foreseen or carried out: counts the rows by outcome and, for
// --json, writes each row's object as soon as it is known.
class RowReport : public RenameObserver
{
public:
    RowReport(const QList<PlanRow> &rows, Output *json, bool applied) : m_rows(rows), m_json(json), m_applied(applied)
    {}

    bool beforeRows(qsizetype, qsizetype) override
    {
        // A script reading along sees each batch's rows before the next batch starts.
        if (m_json)
            m_json->flush();
        return true;
    }
    void wildcardFileRenamed(qsizetype row, const QByteArray &, const QByteArray &to) override
    {
        m_wildcardFinal.note(row, to);
    }
    void rowDone(qsizetype row, const RowResult &result) override
    {
        ++m_rowsDone;
        ++m_counts[result.kind];
        if (m_json)
            m_json->line(JsonRow(m_rows.at(row), result, m_wildcardFinal.of(row), m_applied));
    }

    // One line that counts the rows not renamed as planned by their outcome; empty when there are none.
    QString countLine() const
    {
        const qsizetype others = m_rowsDone - m_counts[RowResult::Renamed];
        if (others == 0)
            return QString();
        QString line = QStringLiteral("quillory-cli: %1 of %2 rows %3 (")
                           .arg(others)
                           .arg(m_rowsDone)
                           .arg(m_applied ? QLatin1String("were not renamed as planned")
                                          : QLatin1String("will not be renamed as planned"));
        bool first = true;
        for (const RowResult::Kind kind : {RowResult::RenamedWith2, RowResult::Failed, RowResult::Wildcard}) {
            if (m_counts[kind] == 0)
                continue;
            if (!first)
                line += QLatin1String(", ");
            first = false;
            line += QStringLiteral("%1: %2").arg(QLatin1String(OutcomeName(kind))).arg(m_counts[kind]);
        }
        return line + QLatin1Char(')');
    }

private:
    const QList<PlanRow> &m_rows;
    Output *m_json;
    bool m_applied;
    qsizetype m_rowsDone = 0;
    qsizetype m_counts[4] = {};
    WildcardFirstRenamed m_wildcardFinal;
};

// Standard input as a list file: its entries are appended to the list. A long list (find's, say)
// shows its progress as it comes.
void readStandardInput(FileListModel &list, ListFileEnds ends, Progress &progress)
{
    const int before = list.count();
    const ProgressStage stage(progress, QStringLiteral("reading"), QStringLiteral("entries"),
                              [&] { return qsizetype(list.count() - before); });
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
    const ProgressStage stage(progress, QStringLiteral("walking"), QStringLiteral("files"),
                              [&] { return qsizetype(list.count() - before); });
    AppendFolderTree(WithoutTrailingSeparators(folder), mask, list, host, fs, failed);
}

// --undo: the plan of the undo of the last renaming, and with --apply the undo itself.
int runUndo(const CliRequest &request, CliHost &host, FileSystem &fs)
{
    const QByteArray folder = JournalFolder();
    const UndoPlan plan = PlanUndo(fs, folder);
    if (plan.status != UndoPlan::Ready) {
        host.say(QStringLiteral("quillory-cli: ") + DescribeUndoPlan(plan));
        const bool nothing = plan.status == UndoPlan::NoRenaming || plan.status == UndoPlan::NothingLeft;
        return nothing ? kExitOk : kExitFailed;
    }
    if (plan.interrupted && !plan.retry)
        host.say(
            QStringLiteral("quillory-cli: the last renaming did not reach its end; the names on disk tell "
                           "which of its files were renamed"));
    Output out;
    const QString action = QString::fromLatin1(kRenameAction);
    for (const auto &[from, to] : plan.rows)
        out.line({DecodeName(from), action, DecodeName(to)});
    if (!request.apply)
        return kExitOk;

    out.flush();
    const UndoOutcome outcome = CarryOutUndo(plan, host, fs, folder);
    if (outcome.stopped) {
        host.say(QStringLiteral("quillory-cli: ") + DescribeUndoOutcome(outcome));
        return kExitFailed;
    }
    out.line(QStringLiteral("Done."));
    if (outcome.failed > 0) {
        host.say(QStringLiteral("quillory-cli: ") + DescribeUndoOutcome(outcome));
        return kExitFailed;
    }
    return kExitOk;
}

int run(int argc, char **argv)
{
    CliHost host;
    Progress progress = Progress::ForStandardError();
    host.setProgress(&progress);
    CliRequest request;
    try {
        request = ParseCommandLine(argc, argv);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "quillory-cli: %s\nTry 'quillory-cli --help'.\n", e.text.c_str());
        return kExitUsage;
    }
    if (request.help) {
        std::fputs(CliHelp().c_str(), stdout);
        return kExitOk;
    }
    if (request.version) {
        std::printf("quillory-cli %s\n", QUILLORY_VERSION);
        return kExitOk;
    }

    if (request.undo)
        return runUndo(request, host, SystemFileSystem());

    // The inputs are checked before any folder is walked: a long walk for nothing helps no one.
    const QList<InputProblem> problems = CheckRuleInputs(request.rule);
    for (const InputProblem &p : problems)
        host.showMessage(p.message);
    if (!problems.isEmpty())
        return kExitUsage;

    FileSystem &fs = SystemFileSystem();
    FileListModel list;
    int status = kExitOk;
    const QString mask = request.ext ? QStringLiteral("*.") + *request.ext : QStringLiteral("*.*");
    for (const ListSource &source : request.sources) {
        const QString text = DecodeName(source.raw);
        if (source.listFile) {
            Procedure proc(host, QString::fromLatin1(LoadListFilesProc::kLocation));
            if (source.raw == "-") {
                if (!proc.step(LoadListFilesProc::LoadFile,
                               [&] { readStandardInput(list, request.listFileEnds, progress); }))
                    status = kExitFailed;
                continue;
            }
            if (!FileExists(fs, text))
                status = kExitFailed;
            if (!proc.step(LoadListFilesProc::LoadFile,
                           [&] { LoadListFile(list, text, host, fs, request.listFileEnds); }))
                status = kExitFailed;
        } else if (IsFolder(fs, text)) {
            // A folder is walked as "Add Files In Folder" walks it when an extension is given, and
            // as a dropped folder is walked otherwise.
            Procedure proc(host,
                           QString::fromLatin1(request.ext ? AddFilesInFolderProc::kLocation : DropProc::kLocation));
            const int step = request.ext ? int(AddFilesInFolderProc::WalkTree) : int(DropProc::AppendPath);
            proc.step(step,
                      [&] { walkFolder(text, mask, list, host, fs, progress, ReportListingFailures(proc, step)); });
        } else {
            list.append(text);
        }
    }

    RenamePlan plan;
    {
        qsizetype planned = 0;
        const ProgressStage stage(
            progress, QStringLiteral("planning"), QStringLiteral("entries"), [&] { return planned; }, list.count());
        plan = BuildRenamePlan(list.entries(), request.rule, host, [&](qsizetype done) { planned = done; });
    }
    // A name the pattern could not be matched on within its limits keeps its name; the run says
    // which and fails, so that a script does not take the plan for the whole of it.
    const QStringList &entries = list.entries();
    for (const qsizetype entry : std::as_const(plan.undecided))
        host.say(QStringLiteral("quillory-cli: ") + UndecidedEntryMessage(entries.at(entry)));
    if (!plan.undecided.isEmpty())
        status = kExitFailed;
    Output out;
    RowReport report(plan.rows, request.json ? &out : nullptr, request.apply);
    if (!request.json) {
        const QString action = QString::fromLatin1(kRenameAction);
        for (const PlanRow &row : plan.rows)
            out.line({row.before, action, row.after});
    }
    if (!request.apply) {
        // Without --apply the disk is only read: what a renaming would make of each row now.
        PredictRenaming(plan.rows, fs, &report);
        out.flush();
        if (!request.json && !report.countLine().isEmpty())
            host.say(report.countLine());
    } else {
        out.flush();
        RowCounter rows;
        RenameObservers observers;
        observers.add(&report);
        observers.add(&rows);
        RenameOutcome outcome;
        {
            const ProgressStage stage(
                progress, QStringLiteral("renaming"), QString(), [&] { return rows.done; }, plan.rows.size());
            const QString location = QString::fromLatin1(StartRenamingProc::kLocation);
            if (request.noJournal) {
                // Without its own journal this renaming must not leave an older one for the undo to find.
                if (!plan.rows.isEmpty())
                    MarkUnjournaledRenaming(fs, JournalFolder());
                outcome = StartRenaming(plan.rows, host, fs, location, &observers);
            } else {
                outcome = StartJournaledRenaming(plan.rows, host, fs, location, JournalFolder(), &observers);
            }
        }
        out.flush();
        if (outcome.wildcardRowsWithoutRename > 0)
            host.say(QStringLiteral("quillory-cli: %1 row(s) with \"?\" or \"*\" matched no file and renamed nothing")
                         .arg(outcome.wildcardRowsWithoutRename));
        if (!request.json && !report.countLine().isEmpty())
            host.say(report.countLine());
        // As in the window, "Done." says the renaming went through its rows, also when some failed;
        // a renaming its journal stopped did not. With --json standard output holds the rows'
        // objects and nothing else.
        if (outcome.stopped)
            status = kExitFailed;
        else if (request.json)
            host.say(QStringLiteral("Done."));
        else
            out.line(QStringLiteral("Done."));
        if (outcome.failedRows > 0 || outcome.wildcardRowsWithoutRename > 0)
            status = kExitFailed;
    }
    // Any error report, wherever it came from (a count the rule cannot hold, a folder walk, a list
    // file, a row), is a failure of the run: a script must not take it for success, and the last
    // line says so after the plan or "Done.".
    out.flush();
    if (host.errorReports() > 0) {
        status = kExitFailed;
        host.say(host.errorReports() == 1
                     ? QStringLiteral("quillory-cli: 1 error was reported")
                     : QStringLiteral("quillory-cli: %1 errors were reported").arg(host.errorReports()));
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads no argument of ours: the application object gets none.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QCoreApplication app(qtArgc, qtArgv);
    return run(argc, argv);
}
