// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include "namecodec.h"
#include "ruletable.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <vector>

namespace quillory {

namespace {

// The help text is kept untranslated here and only marked for extraction; helpParagraphs
// translates each paragraph in the "CliHelp" context when the help is built, so it follows the
// language LoadTranslations chose.
const char *const kHelpBeforeRules[] = {
    QT_TRANSLATE_NOOP("CliHelp",
                      "Usage: quillory-cli RULE [OPTION]... [PATH]...\n"
                      "  or:  quillory-cli --undo [ID] [--apply] [--json]\n"
                      "  or:  quillory-cli --history\n"),
    QT_TRANSLATE_NOOP("CliHelp",
                      "Removes characters from the names of many files at once, as the Quillory window does,\n"
                      "and undoes the last renaming. Without --apply it only prints the plan; nothing on disk\n"
                      "changes.\n"),
    QT_TRANSLATE_NOOP("CliHelp", "RULE is exactly one of:\n"),
};

// The rules' lines come between the two parts, from the rule table.
const char *const kHelpAfterRules[] = {
    QT_TRANSLATE_NOOP("CliHelp",
                      "N is a number: blanks around, an optional sign, digits and an optional fraction after\n"
                      "a \".\" (rounded to the nearest whole number, a half to the even one). It reads the\n"
                      "same in every locale, as the window reads it in the C locale: \"1.5\", never \"1,5\".\n"
                      "Characters are counted in UTF-16 units, as the window counts them.\n"),
    QT_TRANSLATE_NOOP("CliHelp",
                      "Patterns (--pattern): Perl-compatible regular expressions as PCRE2 reads them, matched\n"
                      "on the name alone (never its folder), the extension included. Every match is removed,\n"
                      "left to right, none overlapping another; an empty match removes nothing. Matching is\n"
                      "case-sensitive unless the pattern says (?i); \\p{L} and the other \\p classes are\n"
                      "Unicode's, while \\d, \\w and \\s mean ASCII only unless the pattern starts with (*UCP).\n"
                      "A byte of a name that is not valid UTF-8 reads as \"?\", as in the list. Matching one\n"
                      "name has a limit: a name on which the pattern takes too long (a pattern such as (a+)+$\n"
                      "backtracks without end) keeps its name and is named on standard error. A pattern that\n"
                      "is not valid is refused with PCRE2's message and the position (from 0) of the fault.\n"),
    QT_TRANSLATE_NOOP("CliHelp",
                      "The list is filled in command-line order:\n"
                      "  PATH                      a folder is walked with all its subfolders (hidden and \"~\"\n"
                      "                            files left out); anything else is taken as given (a relative\n"
                      "                            path stays relative)\n"
                      "  --ext EXT                 walk folders for files with extension EXT only (\"*\" for all,\n"
                      "                            \"txt\" for *.txt, \"t*\" for *.t*)\n"
                      "  --list-file FILE          add every line of FILE (\"-\" reads standard input)\n"
                      "  -0, --null                list-file entries end with a NUL byte instead of a line end,\n"
                      "                            as find -print0 writes them: CR and LF are part of a name,\n"
                      "                            the last entry needs no NUL after it, and an empty entry\n"
                      "                            (two NULs in a row) renames nothing, as an empty line does\n"
                      "  --                        every later argument is a PATH, even if it starts with \"-\"\n"),
    QT_TRANSLATE_NOOP("CliHelp",
                      "Other options:\n"
                      "  --apply                   rename the files as planned; prints \"Done.\" at the end\n"
                      "  --no-journal              rename without writing the journal: the renaming cannot be\n"
                      "                            undone then, nor any renaming before it\n"
                      "  --undo [ID]               undo the last renaming, or the one whose journal is\n"
                      "                            number ID (see \"Undo\" below)\n"
                      "  --history                 list the kept journals: number, time, kind, rows, state\n"
                      "  --json                    write JSON Lines instead of the plan's lines: one object per\n"
                      "                            planned rename saying what will happen to it (with --apply,\n"
                      "                            what happened); see below\n"
                      "  --help                    show this help\n"
                      "  --version                 show the version\n"),
    QT_TRANSLATE_NOOP("CliHelp",
                      "Output: each planned rename as one line \"OLD file will be renamed to NEW\" on standard\n"
                      "output. Messages, \"File not found\" and error reports go to standard error.\n"
                      "A taken new name gets \"2\" appended (after the extension); when that is taken too the\n"
                      "file keeps its name and the row is reported. No file is ever replaced. When some rows\n"
                      "will not simply be renamed as planned, one line on standard error counts them by outcome\n"
                      "(with --apply, after the renaming: the rows that were not).\n"),
    QT_TRANSLATE_NOOP("CliHelp",
                      "JSON Lines (--json): one object a line on standard output, one per planned rename in plan\n"
                      "order:\n"
                      "  {\"before\": OLD, \"after\": NEW, \"outcome\": OUTCOME, \"final\": PATH, \"reason\": TEXT}\n"
                      "OUTCOME is \"renamed\" (to NEW), \"renamed-with-2\" (NEW is taken: NEW with \"2\" appended),\n"
                      "\"fails\" (the file keeps its name) or \"wildcard\" (OLD holds \"?\" or \"*\" and names no\n"
                      "file: the files it stands for are searched in its folder). \"final\" is the path the file\n"
                      "ends under: OLD when the row fails or a wildcard row renames nothing, and the first\n"
                      "renamed file's new path for a wildcard row. \"reason\" is there only when there is one:\n"
                      "why the row fails, why NEW was not used, or a wildcard row's last failure. Without\n"
                      "--apply the objects say what renaming would do now (the disk is only read); with --apply\n"
                      "they say what happened, row by row as it is done, and a wildcard row also has \"renamed\":\n"
                      "the number of files it renamed; a row the renaming never came to (its journal stopped\n"
                      "it, or a signal) is \"not-tried\", with the reason. With --undo, OLD and NEW change\n"
                      "places: each object is a file that gets (or got) its old name back, \"renamed\" or\n"
                      "\"fails\". \"Done.\" and every message go to standard error.\n"
                      "Paths are written as the plan's lines show them: a byte of a name that is not valid\n"
                      "UTF-8 is a \"?\", as in the list (a wildcard row's \"final\" too); a NEW that cuts a\n"
                      "character in two holds the lone half as a \\uXXXX escape; control characters are\n"
                      "escaped as JSON requires.\n"),
    QT_TRANSLATE_NOOP("CliHelp",
                      "Progress: when standard error is a terminal, reading a list, walking folders, planning\n"
                      "or renaming that takes more than a second shows one line there with the items done and\n"
                      "their rate, redrawn a few times a second and erased when it ends. The environment\n"
                      "variable QUILLORY_PROGRESS_AFTER_MS sets that delay in milliseconds (0: at once).\n"),
    QT_TRANSLATE_NOOP("CliHelp",
                      "Undo: every renaming (--apply, Start Renaming in the window, and an undo itself) first\n"
                      "writes a journal of its rows to $XDG_STATE_HOME/quillory (~/.local/state/quillory when\n"
                      "XDG_STATE_HOME is not set) and flushes it to the disk before it touches a file; each row\n"
                      "holds the identity (device and inode) of the file it is about to rename. A journal that\n"
                      "cannot be written stops the renaming before the files it does not hold, unless\n"
                      "--no-journal is given. The folder is made for you alone (mode 700); one that belongs to\n"
                      "another user or that others can write to is refused. --undo prints the plan of the undo\n"
                      "of the last renaming, whichever program ran it, as lines \"NEW file will be renamed to\n"
                      "OLD\" in reverse order of the renaming (with --json: one object a line); --undo --apply\n"
                      "carries it out. --history lists the kept journals and --undo ID undoes a chosen one. A\n"
                      "file is moved back only when the file under its new name is the very one the renaming\n"
                      "moved, so a renaming that was killed or cut off by a power failure is undone too, and a\n"
                      "file it did not touch never moves. No file is replaced: a file whose old name is taken,\n"
                      "or that has gone or been replaced, is reported and left as it is. A second undo only\n"
                      "tries again the files the first could not restore, and an undo is never undone itself:\n"
                      "run the renaming again instead. Interrupted (Ctrl+C, SIGTERM, SIGHUP, SIGPIPE), a\n"
                      "renaming or an undo finishes the file in hand, says how far it got and ends with the\n"
                      "signal's status.\n"),
    QT_TRANSLATE_NOOP("CliHelp",
                      "Exit status: 0 all went well, or there was nothing to undo; 1 something failed and was\n"
                      "said on standard error: an error report (a count the rule cannot hold, a folder that\n"
                      "could not be walked, a list file that could not be read, a row that could not be renamed\n"
                      "or given its old name back), a list file or folder that could not be read, a journal\n"
                      "that could not be written, is damaged or cannot be undone, a name on which the pattern\n"
                      "took too long, standard output that could not be written, or with --apply a row with\n"
                      "\"?\" or \"*\" that renamed no file; 2 bad usage or rule inputs that fail the checks\n"
                      "(then nothing is renamed); 128 + N when signal N stopped a renaming or an undo. With\n"
                      "--apply \"Done.\" still ends standard output (standard error with\n"
                      "--json) once every row has been tried, as in the window; after an error report the last\n"
                      "line on standard error says how many were reported.\n"),
};

// Where an option's help starts, after its usage.
constexpr int kHelpColumn = 28;

// A linear scan of the rule table for an exact match of the whole option name; nullptr when no
// rule has it, so ParseCommandLine goes on to try the input options and the fixed ones.
const RuleSpec *ruleOptionNamed(const std::string &name)
{
    for (const RuleSpec &rule : Rules())
        if (name == rule.cliOption)
            return &rule;
    return nullptr;
}

// True when an input of some rule is given with this option of its own ("--count").
bool isInputOption(const std::string &name)
{
    // Looks at the inputs of every rule, not just the chosen one, because the rule may come later
    // on the command line; whether the option belongs to the chosen rule is checked only after all
    // arguments are read.
    for (const RuleSpec &rule : Rules())
        for (const RuleInputSpec &input : rule.inputs)
            if (input.cliOption && name == input.cliOption)
                return true;
    return false;
}

// A usage message in the user's language, its %1, %2, ... filled in.
std::string said(const char *message, std::initializer_list<std::string> values = {})
{
    // One pass, so that a value that holds "%2" is taken as it is.
    const QString text = QCoreApplication::translate("Cli", message);
    // The values are numbered from 1 in the order given: the first fills %1, the second %2.
    const std::vector<std::string> filling(values);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a single digit after "%" is read, and only one that has a value: with two values
        // "%1 or %2" gives "A or B", while "%0", "%3" and "%%" are copied as they stand.
        // digitValue gives -1 for a character that is no digit, which never passes the test.
        const qsizetype digit = i + 1 < text.size() ? text.at(i + 1).digitValue() : -1;
        if (text.at(i) == QLatin1Char('%') && digit >= 1 && std::size_t(digit) <= filling.size()) {
            out += QString::fromStdString(filling[std::size_t(digit - 1)]);
            // Skips the digit just used, so it is not copied after the value.
            ++i;
        } else {
            out += text.at(i);
        }
    }
    // The message goes back as UTF-8 bytes, as UsageError carries it.
    return out.toStdString();
}

// The options of the rules that pass the test: "--a, --b, --c", or "--a, --b or --c" when the last is
// one alternative.
template <typename Test> std::string ruleOptionNames(Test test, bool alternatives)
{
    // The names keep the rule table's order. With three passing rules and alternatives set, out
    // goes "A", then "A, B", then "%1 or %2" joins the last: "A, B or C"; without alternatives it
    // is "A, B, C". One name stands alone, and no name gives an empty string.
    std::vector<std::string> names;
    for (const RuleSpec &rule : Rules())
        if (test(rule))
            names.emplace_back(rule.cliOption);
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == 0)
            out = names[i];
        else if (i + 1 == names.size() && alternatives)
            out = said(QT_TRANSLATE_NOOP("Cli", "%1 or %2"), {out, names[i]});
        else
            out += ", " + names[i];
    }
    return out;
}

// The test that lets every rule through, for messages that list all the rule options.
bool anyRule(const RuleSpec &)
{
    return true;
}

// An input with no option of its own is skipped, as it cannot match any given option.
bool takesInputOption(const RuleSpec &rule, const std::string &option)
{
    for (const RuleInputSpec &input : rule.inputs)
        if (input.cliOption && option == input.cliOption)
            return true;
    return false;
}

} // namespace

// Paragraphs of the help in the user's language, a blank line between them.
template <std::size_t N> std::string helpParagraphs(const char *const (&paragraphs)[N])
{
    // Each paragraph ends with its own line end, so the extra "\n" put before every paragraph
    // after the first leaves one blank line between them.
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            text += "\n";
        text += QCoreApplication::translate("CliHelp", paragraphs[i]).toStdString();
    }
    return text;
}

std::string CliHelp()
{
    // The rule table sits between the two fixed parts, one entry per rule, in table order, each
    // rule's help translated in the "RuleTable" context and split at its line ends.
    std::string help = helpParagraphs(kHelpBeforeRules);
    for (const RuleSpec &rule : Rules()) {
        // Two spaces of indent, then the rule's usage as the rule table gives it.
        std::string usage = "  " + rule.cliUsage().toStdString();
        const QStringList lines = QCoreApplication::translate("RuleTable", rule.cliHelp).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A usage shorter than kHelpColumn is padded with blanks to that column and the first
            // help line follows on the same line; a longer usage gets a line of its own, and then
            // every help line, the first included, starts after kHelpColumn blanks. A usage of 12
            // characters thus gets 16 blanks before its help.
            if (i == 0 && usage.size() < std::size_t(kHelpColumn)) {
                usage.resize(std::size_t(kHelpColumn), ' ');
                help += usage;
            } else {
                if (i == 0)
                    help += usage + "\n";
                help += std::string(std::size_t(kHelpColumn), ' ');
            }
            help += lines[i].toStdString() + "\n";
        }
    }
    return help + helpParagraphs(kHelpAfterRules);
}

// Reads the arguments left to right, collecting sources in order and the rule's input values by
// option; the checks that need the whole command line (which options go together, which inputs the
// rule needs) run after the loop. Every problem is thrown as a UsageError holding its message in
// the user's language.
CliRequest ParseCommandLine(int argc, const char *const *argv)
{
    CliRequest r;
    const RuleSpec *chosen = nullptr;
    bool keepExtension = false;
    // Values are held here until the rule is known, since an input option may come before its
    // rule.
    std::map<std::string, QString> inputValues; // the values of the inputs' own options ("--count")
    bool onlyPaths = false;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // After "--", anything that does not start with "-", and a lone "-" are all taken as a
        // path source in command-line order; no option handling applies to them.
        if (onlyPaths || arg[0] != '-' || std::strcmp(arg, "-") == 0) {
            r.sources.push_back(ListSource{false, QByteArray(arg)});
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only an argument starting with "--" is split, at its first "=": "--ext=txt" gives the
        // name "--ext" and the value "txt", and "--list-file=a=b" the value "a=b". A short option
        // such as "-0=x" stays whole and is refused as unknown.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // The inline value comes first; otherwise the next argument is used as the value, whatever
        // it starts with, and i moves past it so the loop does not read it again. At the last
        // argument there is no value, which is a usage error.
        auto rawValue = [&]() -> QByteArray {
            if (inlineValue)
                return QByteArray(inlineValue->c_str());
            if (i + 1 >= argc)
                throw UsageError{said(QT_TRANSLATE_NOOP("Cli", "option %1 needs a value"), {name})};
            return QByteArray(argv[++i]);
        };
        // Values that hold names or text are decoded with DecodeName; the list file's value is
        // kept as raw bytes, as it names a file to open.
        auto value = [&] { return DecodeName(rawValue()); };
        // An option that takes no value refuses one given after "=", such as "--apply=yes"; it
        // never consumes the next argument.
        auto noValue = [&] {
            if (inlineValue)
                throw UsageError{said(QT_TRANSLATE_NOOP("Cli", "option %1 takes no value"), {name})};
        };

        // A second rule option is refused wherever it comes, and the message lists every rule
        // option.
        if (const RuleSpec *rule = ruleOptionNamed(name)) {
            if (chosen)
                throw UsageError{
                    said(QT_TRANSLATE_NOOP("Cli", "give exactly one of %1"), {ruleOptionNames(anyRule, false)})};
            chosen = rule;
            // A rule whose own option carries an input's value stores it through the member
            // pointer KindOf gives for that input's kind; the rule's other inputs come from their
            // own options after the loop.
            r.rule.kind = rule->kind;
            // A rule without an input takes no value: the next argument is a path or an option.
            if (const RuleInputSpec *input = rule->optionInput())
                r.rule.*(KindOf(input->kind).value) = value();
            else
                noValue();
        } else if (isInputOption(name)) {
            // A repeated input option is refused rather than letting the later value win.
            if (inputValues.count(name) > 0)
                throw UsageError{said(QT_TRANSLATE_NOOP("Cli", "%1 is given twice"), {name})};
            inputValues[name] = value();
        } else if (name == "--") {
            // The separator takes no value either: "--=x" is refused.
            noValue();
            onlyPaths = true;
        } else if (name == "--help") {
            noValue();
            r.help = true;
        } else if (name == "--version") {
            noValue();
            r.version = true;
        } else if (name == "--apply") {
            noValue();
            r.apply = true;
        } else if (name == "--undo") {
            // The number is optional: it is read inline, or from the next argument only when that
            // starts with a digit, so "--undo --apply" leaves "--apply" to be read as an option
            // while "--undo 12" takes 12.
            r.undo = true;
            // A journal's number may follow, as the next argument or after "=".
            QByteArray number;
            if (inlineValue)
                number = QByteArray(inlineValue->c_str());
            else if (i + 1 < argc && argv[i + 1][0] >= '0' && argv[i + 1][0] <= '9')
                number = QByteArray(argv[++i]);
            // A number that is not whole digits, overflows or is 0 fails toULongLong's check or
            // the zero test; since a next argument starting with a digit was already taken,
            // "--undo 3x" is refused rather than read as a path.
            if (!number.isNull()) {
                bool ok = false;
                r.undoJournal = number.toULongLong(&ok);
                if (!ok || r.undoJournal == 0)
                    throw UsageError{
                        said(QT_TRANSLATE_NOOP("Cli",
                                               "--undo takes the number of a journal, as --history lists them, not %1"),
                             {number.toStdString()})};
            }
        } else if (name == "--history") {
            noValue();
            r.history = true;
        } else if (name == "--no-journal") {
            noValue();
            r.noJournal = true;
        } else if (name == "--json") {
            noValue();
            r.json = true;
        } else if (name == kKeepExtension.cliOption) {
            noValue();
            keepExtension = true;
        } else if (name == "-0" || name == "--null") {
            noValue();
            r.listFileEnds = ListFileEnds::Nul;
        } else if (name == "--ext") {
            // --ext may be given once; its value must not be empty, "*" being the way to ask for
            // all files.
            if (r.ext)
                throw UsageError{said(QT_TRANSLATE_NOOP("Cli", "%1 is given twice"), {"--ext"})};
            r.ext = value();
            if (r.ext->isEmpty())
                throw UsageError{said(QT_TRANSLATE_NOOP("Cli", "--ext needs an extension (\"*\" for all files)"))};
        } else if (name == "--list-file") {
            // A list file keeps its raw bytes and may be given more than once, each adding a
            // source at its place in the order.
            r.sources.push_back(ListSource{true, rawValue()});
        } else {
            // This also catches single-dash options other than "-0" and a lone "-".
            throw UsageError{said(QT_TRANSLATE_NOOP("Cli", "unknown option %1"), {name})};
        }
    }
    // Help and version skip every later check, so they win over any mix of other options; an
    // unknown or malformed option still fails first, in the loop.
    if (r.help || r.version)
        return r;
    if (r.history) {
        // --history must stand alone: any rule, input, list option, path or other mode is refused.
        if (chosen || !inputValues.empty() || keepExtension || r.ext || !r.sources.empty()
            || r.listFileEnds != ListFileEnds::Lines || r.undo || r.apply || r.json || r.noJournal)
            throw UsageError{said(QT_TRANSLATE_NOOP(
                "Cli", "--history takes no other option: it lists the renamings that can be undone"))};
        return r;
    }
    if (r.undo) {
        // --undo allows only --apply, --json and its number; --no-journal has its own message
        // below.
        if (chosen || !inputValues.empty() || keepExtension || r.ext || !r.sources.empty()
            || r.listFileEnds != ListFileEnds::Lines)
            throw UsageError{
                said(QT_TRANSLATE_NOOP("Cli", "--undo takes no rule, list or path: it undoes the last renaming"))};
        // An undo without a journal could not be tried again where it failed.
        if (r.noJournal)
            throw UsageError{
                said(QT_TRANSLATE_NOOP("Cli", "--no-journal goes with a renaming; an undo always keeps its journal"))};
        return r;
    }
    // Past this point the request is a renaming, so a rule is required; the message lists the rule
    // options as alternatives.
    if (!chosen)
        throw UsageError{said(QT_TRANSLATE_NOOP("Cli", "give one rule: %1"), {ruleOptionNames(anyRule, true)})};
    // Each input that has its own option must be given; inputs without one were filled from the
    // rule's option during the loop.
    for (const RuleInputSpec &input : chosen->inputs) {
        if (!input.cliOption)
            continue;
        const auto given = inputValues.find(input.cliOption);
        if (given == inputValues.end())
            throw UsageError{said(QT_TRANSLATE_NOOP("Cli", "%1 needs %2 %3"),
                                  {chosen->cliOption, input.cliOption, KindOf(input.kind).helpName})};
        r.rule.*(KindOf(input.kind).value) = given->second;
    }
    // Every input option given must belong to the chosen rule; the message names the rules that do
    // take it, as alternatives.
    for (const auto &given : inputValues) {
        const std::string &option = given.first;
        if (!takesInputOption(*chosen, option))
            throw UsageError{said(
                QT_TRANSLATE_NOOP("Cli", "%1 goes with %2"),
                {option, ruleOptionNames([&](const RuleSpec &rule) { return takesInputOption(rule, option); }, true)})};
    }
    // The keep-extension flag is refused for a rule that does not read it, naming the rules that
    // do.
    if (keepExtension && !chosen->readsKeepExtension)
        throw UsageError{said(QT_TRANSLATE_NOOP("Cli", "%1 goes with %2"),
                              {kKeepExtension.cliOption,
                               ruleOptionNames([](const RuleSpec &rule) { return rule.readsKeepExtension; }, true)})};
    // Set after the checks, so a false value is stored for every rule that was not given the flag.
    r.rule.keepExtension = keepExtension;
    // A count reads the same on every machine: "1.5", never "1,5".
    r.rule.countWithPoint = true;
    return r;
}

} // namespace quillory
