// SPDX-License-Identifier: GPL-3.0-or-later
// quillory-cli: the window's list, rules, plan and renaming, driven from a terminal.
#include "buildconfig.h"
#include "clihost.h"
#include "errorreport.h"
#include "filelistmodel.h"
#include "filesystem.h"
#include "folderscan.h"
#include "listfile.h"
#include "namecodec.h"
#include "paths.h"
#include "preview.h"
#include "startrenaming.h"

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

// Exit statuses as the help text gives them: 0 when nothing failed; 1 for a failed list file,
// folder or applied row; 2 for usage errors, rule inputs that fail the checks, or a plan that was
// not built.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

const char kHelp[] =
    "Usage: quillory-cli RULE [--apply] [--ext EXT] [--list-file FILE]... [PATH]...\n"
    "\n"
    "Removes characters from the names of many files at once, as the Quillory window does.\n"
    "Without --apply it only prints the plan; nothing on disk changes.\n"
    "\n"
    "RULE is exactly one of:\n"
    "  --remove TEXT             remove TEXT everywhere in each name (case-sensitive)\n"
    "  --first N                 remove the first N characters\n"
    "  --last N [--keep-extension]\n"
    "                            remove the last N characters; with --keep-extension the\n"
    "                            extension (from the last \".\") is set aside first\n"
    "  --after X --count N       remove the N characters after the first X, wherever that\n"
    "                            piece occurs in the name\n"
    "  --before X --count N      remove the N characters before the first X, wherever that\n"
    "                            piece occurs in the name\n"
    "N is a number as the window reads it: blanks around, an optional sign, digits and an\n"
    "optional fraction (rounded to the nearest whole number, a half to the even one).\n"
    "Characters are counted in UTF-16 units, as the window counts them.\n"
    "\n"
    "The list is filled in command-line order:\n"
    "  PATH                      a folder is walked with all its subfolders (hidden and \"~\"\n"
    "                            files left out); anything else is taken as given (a relative\n"
    "                            path stays relative)\n"
    "  --ext EXT                 walk folders for files with extension EXT only (\"*\" for all,\n"
    "                            \"txt\" for *.txt, \"t*\" for *.t*)\n"
    "  --list-file FILE          add every line of FILE (\"-\" reads standard input)\n"
    "  --                        every later argument is a PATH, even if it starts with \"-\"\n"
    "\n"
    "Other options:\n"
    "  --apply                   rename the files as planned; prints \"Done.\" at the end\n"
    "  --help                    show this help\n"
    "  --version                 show the version\n"
    "\n"
    "Output: each planned rename as one line \"OLD file will be renamed to NEW\" on standard\n"
    "output. Messages, \"File not found\" and error reports go to standard error.\n"
    "A taken new name gets \"2\" appended (after the extension); when that is taken too the\n"
    "file keeps its name and the row is reported. No file is ever replaced.\n"
    "\n"
    "Exit status: 0 all went well; 1 a list file was not found or could not be read, a folder\n"
    "of a walked tree could not be read (the other folders are still planned), or with --apply\n"
    "a row failed or a row with \"?\" or \"*\" renamed no file; 2 bad usage or rule inputs\n"
    "that fail the checks (then nothing is renamed).\n";

// One list input, in command-line order: a PATH (listFile false) or the operand of --list-file.
// raw keeps the argument's bytes undecoded, so run can compare them with "-" before decoding them.
struct Source
{
    bool listFile = false;
    QByteArray raw;
};

// rules counts the rule options seen, so a second one is refused. count and ext stay empty until
// given, which tells a repeated --count or --ext from a first one.
struct Request
{
    RuleOptions options;
    int rules = 0;
    bool apply = false;
    bool keepExtension = false;
    std::optional<QString> count;
    std::optional<QString> ext;
    std::vector<Source> sources;
};

// Thrown by parse for any bad command line; run prints text after a "quillory-cli: " prefix with a
// pointer to --help and exits with kExitUsage.
class UsageError
{
public:
    explicit UsageError(std::string message) : text(std::move(message)) {}
    std::string text;
};

// Reads the raw arguments; names are decoded with the name decoder, never with the locale.
Request parse(int argc, char **argv, bool &help, bool &version)
{
    Request r;
    r.options.Option = 0;
    bool onlyPaths = false;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // Non-options, "-" alone and everything after "--" are PATH sources, kept as raw bytes
        // among the list files in the order given.
        if (onlyPaths || arg[0] != '-' || std::strcmp(arg, "-") == 0) {
            r.sources.push_back(Source{false, QByteArray(arg)});
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only a long option splits, at its first "=": "--ext=txt" gives name "--ext" and value
        // "txt", and "--remove=a=b" gives the value "a=b". "-x=1" stays whole and is refused as
        // unknown.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Takes the inline value when there is one; otherwise it consumes the next argument,
        // advancing i so the loop skips it. An option at the end with no value throws.
        auto rawValue = [&]() -> QByteArray {
            if (inlineValue)
                return QByteArray(inlineValue->c_str());
            if (i + 1 >= argc)
                throw UsageError("option " + name + " needs a value");
            return QByteArray(argv[++i]);
        };
        auto value = [&] { return DecodeName(rawValue()); };
        auto rule = [&](int option) {
            // The count rises before the check, so a second rule option throws even when it
            // repeats the first one.
            if (++r.rules > 1)
                throw UsageError("give exactly one of --remove, --first, --last, --after, --before");
            r.options.Option = option;
        };
        auto noValue = [&] {
            if (inlineValue)
                throw UsageError("option " + name + " takes no value");
        };

        if (name == "--") {
            noValue();
            onlyPaths = true;
        } else if (name == "--help") {
            noValue();
            help = true;
        } else if (name == "--version") {
            noValue();
            version = true;
        } else if (name == "--apply") {
            noValue();
            r.apply = true;
        } else if (name == "--keep-extension") {
            noValue();
            r.keepExtension = true;
        } else if (name == "--remove") {
            rule(1);
            r.options.Text1 = value();
        } else if (name == "--first") {
            rule(2);
            r.options.Text2 = value();
        } else if (name == "--last") {
            rule(3);
            r.options.Text3 = value();
        } else if (name == "--after") {
            rule(4);
            r.options.Text5 = value();
        } else if (name == "--before") {
            rule(5);
            r.options.Text7 = value();
        } else if (name == "--count") {
            if (r.count)
                throw UsageError("--count is given twice");
            r.count = value();
        } else if (name == "--ext") {
            if (r.ext)
                throw UsageError("--ext is given twice");
            r.ext = value();
            // An empty extension would give run the mask "*."; it is refused here instead.
            if (r.ext->isEmpty())
                throw UsageError("--ext needs an extension (\"*\" for all files)");
        } else if (name == "--list-file") {
            r.sources.push_back(Source{true, rawValue()});
        } else {
            throw UsageError("unknown option " + name);
        }
    }
    // --help or --version skips the rule checks, though an unknown or malformed option anywhere on
    // the line has already thrown.
    if (help || version)
        return r;
    if (r.rules == 0)
        throw UsageError("give one rule: --remove, --first, --last, --after or --before");
    // Only --after and --before take a count: "--first 3 --count 2" and "--after x" without
    // --count are both usage errors.
    const bool needsCount = r.options.Option == 4 || r.options.Option == 5;
    if (needsCount && !r.count)
        throw UsageError(r.options.Option == 4 ? "--after needs --count N" : "--before needs --count N");
    if (!needsCount && r.count)
        throw UsageError("--count goes with --after or --before");
    if (r.keepExtension && r.options.Option != 3)
        throw UsageError("--keep-extension goes with --last");
    // The count goes to the field of its rule: Text4 with --after's text in Text5, and Text6 with
    // --before's text in Text7.
    if (r.options.Option == 4)
        r.options.Text4 = *r.count;
    if (r.options.Option == 5)
        r.options.Text6 = *r.count;
    r.options.Check1 = r.keepExtension ? 1 : 0;
    return r;
}

// Standard output, written in large blocks: a plan can have a million lines. Texts are encoded
// straight into the block, without a string per line.
class Output
{
public:
    ~Output() { flush(); }
    void line(const QString &text) { line({text}); }
    void line(std::initializer_list<QStringView> parts)
    {
        // UTF-8 takes at most three bytes per UTF-16 unit, so this is always enough. For example,
        // parts of 10, 20 and 5 units reserve 106 bytes, and the buffer is then cut back to what
        // the encoder wrote.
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
        // Once more than 65536 bytes are waiting, the block goes out; the destructor writes
        // whatever is left.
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

// Reads standard input as a list file in 64 KiB chunks, with ListFileReader turning bytes into
// entries. Entries are handed to the list each time more than 65536 have gathered, and once more
// at the end.
void readStandardInput(FileListModel &list)
{
    QStringList batch;
    ListFileReader reader([&](QString entry) { batch.append(std::move(entry)); });
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        // A read cut short by a signal is retried; any other error throws a Failure with
        // DescribeError's text.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Failure(DescribeError(errno));
        if (n == 0)
            break;
        reader.feed(QByteArrayView(buffer.data(), n));
        if (batch.size() > 65536) {
            list.append(batch);
            batch.clear();
        }
    }
    // finish comes after the last chunk, so any entry it still passes to the callback lands in
    // batch before the final append.
    reader.finish();
    list.append(batch);
}

int run(int argc, char **argv)
{
    CliHost host;
    bool help = false, version = false;
    Request request;
    try {
        request = parse(argc, argv, help, version);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "quillory-cli: %s\nTry 'quillory-cli --help'.\n", e.text.c_str());
        return kExitUsage;
    }
    if (help) {
        std::fputs(kHelp, stdout);
        return kExitOk;
    }
    if (version) {
        std::printf("quillory-cli %s\n", QUILLORY_VERSION);
        return kExitOk;
    }

    // The inputs are checked before any folder is walked: a long walk for nothing helps no one.
    const QList<InputProblem> problems = CheckRuleInputs(request.options);
    for (const InputProblem &p : problems)
        host.showMessage(p.message);
    if (!problems.isEmpty())
        return kExitUsage;

    FileSystem &fs = SystemFileSystem();
    FileListModel list;
    int status = kExitOk;
    // --ext txt gives "*.txt", and --ext "*" gives "*.*", the same mask as no --ext at all.
    const QString mask = request.ext ? QStringLiteral("*.") + *request.ext : QStringLiteral("*.*");
    for (const Source &source : request.sources) {
        const QString text = DecodeName(source.raw);
        if (source.listFile) {
            Procedure proc(host, QStringLiteral("Form1.PushButton5_Click"));
            if (source.raw == "-") {
                // Standard input is read once for each "-"; a false step marks the run failed, and
                // the file checks below are skipped for it.
                if (!proc.step(106, [&] { readStandardInput(list); }))
                    status = kExitFailed;
                continue;
            }
            // A missing list file fails the run, and LoadListFile is still called with it.
            if (!FileExists(fs, text))
                status = kExitFailed;
            if (!proc.step(108, [&] { LoadListFile(list, text, host, fs); }))
                status = kExitFailed;
        } else if (IsFolder(fs, text)) {
            Procedure proc(host,
                           request.ext ? QStringLiteral("Form1.PushButton4_Click")
                                       : QStringLiteral("Form1.ListView1_OLEDragDrop"));
            // report is the usual reporter for a folder that cannot be read; failed wraps it so
            // that each such folder also sets kExitFailed while the walk goes on.
            const ListingFailed report = ReportListingFailures(proc, 118);
            // A folder whose files could not be read fails the run, as a missing list file does.
            const ListingFailed failed = [&](const QString &folder, int error) {
                report(folder, error);
                status = kExitFailed;
            };
            // Trailing separators are dropped before the walk. The step's result is not looked at,
            // so only failed sets the status here.
            proc.step(118, [&] { AppendFolderTree(WithoutTrailingSeparators(text), mask, list, host, fs, failed); });
        } else {
            // Anything that is not a folder, existing or not, goes into the list as given, so a
            // relative path stays relative.
            list.append(text);
        }
    }

    RenamePlan plan;
    BusyFlags flags;
    // The preview reads the list and the options through callbacks; any outcome but Built ends the
    // run with kExitUsage before any plan line is printed.
    const PreviewSource preview{[&] { return list.entries(); }, [&] { return request.options; }, {}};
    if (PreviewRename(flags, preview, host, plan) != PreviewOutcome::Built)
        return kExitUsage;

    Output out;
    const QString action = QString::fromLatin1(kRenameAction);
    // Each row becomes one line, its three pieces encoded straight into Output's block without a
    // joined string.
    for (const PlanRow &row : plan.rows)
        out.line({row.before, action, row.after});
    if (!request.apply)
        return status;

    // The whole plan reaches standard output before StartRenaming writes anything to standard
    // error.
    out.flush();
    const RenameOutcome outcome = StartRenaming(plan.rows, host, fs);
    if (outcome.wildcardRowsWithoutRename > 0)
        host.say(QStringLiteral("quillory-cli: %1 row(s) with \"?\" or \"*\" matched no file and renamed nothing")
                     .arg(outcome.wildcardRowsWithoutRename));
    // "Done." goes into the block and is written when out is destroyed as run returns.
    out.line(QStringLiteral("Done."));
    // A failed row, or a wildcard row that renamed no file, gives kExitFailed; so does an earlier
    // list or folder failure already kept in status.
    if (outcome.failedRows > 0 || outcome.wildcardRowsWithoutRename > 0)
        status = kExitFailed;
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads no argument of ours: the application object gets none.
    int qtArgc = 1;
    // The list ends in a null pointer, as argv does. qtArgc lives in main, so it lasts as long as
    // app, which QCoreApplication needs of its argc.
    char *qtArgv[] = {argv[0], nullptr};
    QCoreApplication app(qtArgc, qtArgv);
    return run(argc, argv);
}
