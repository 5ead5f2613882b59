// SPDX-License-Identifier: GPL-3.0-or-later
// quillory-cli end to end: the installed program on real files in a temporary folder.
#include "buildconfig.h"
#include "tempfiles.h"
#include "terminalscreen.h"
#include "testdir.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillory;

namespace {

// The bytes of a literal, NULs inside included.
template <std::size_t N> QByteArray raw(const char (&bytes)[N])
{
    // N counts the literal's closing NUL, so N - 1 keeps every byte that was written, NULs inside
    // included, where a plain const char * would stop at the first one. raw("a1\0a2") gives five
    // bytes: a, 1, NUL, a, 2.
    return QByteArray(bytes, N - 1);
}

} // namespace

// Each test runs the installed quillory-cli as a separate process on files in a temporary folder,
// then checks what it wrote to standard output and standard error, its exit status and the names
// left in the folder. The helpers below differ only in how the process is started: through
// QProcess, through a pty, or through a shell.
class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void planLines_data();
    void planLines();
    void applyRenames();
    void takenTargets();
    void badInputs_data();
    void badInputs();
    void countReadsTheSameInEveryLocale_data();
    void countReadsTheSameInEveryLocale();
    void outcomeCountsInTheUsersLanguage_data();
    void outcomeCountsInTheUsersLanguage();
    void listFileFromStandardInput();
    void missingListFile();
    void nulEndedEntries_data();
    void nulEndedEntries();
    void findPrint0RenamesNamesWithLineBreaks();
    void folderWithExtension();
    void undecodableNameGoesThroughTheWildcardRenamer();
    void wildcardRowThatRenamesNothingFails();
    void patternLimitKeepsTheName();
    void errorReportFailsTheRun_data();
    void errorReportFailsTheRun();
    void helpAndVersion();
    void progressOnATerminalOnly_data();
    void progressOnATerminalOnly();
    void undoPlanThenUndo();
    void undoBesideATakenName();
    void undoOfWildcardRowsByTheirBytes();
    void undoUsage_data();
    void undoUsage();
    void journalCannotBeWritten();
    void renamingWithoutJournal();
    void outcomesInEachMode_data();
    void outcomesInEachMode();
    void jsonWildcardRow();
    void jsonKeepsEveryCharacter();
    void interrupted_data();
    void interrupted();
    void brokenPipeDuringJson();
    void fullStandardOutput_data();
    void fullStandardOutput();
    void undoAsJsonLines();
    void historyAndAChosenUndo();

private:
    struct Result
    {
        // Stays -1 when the process could not be started or was ended by a signal, so a test that
        // expects 0, 1 or 2 fails on those.
        int status = -1;
        QString out;
        QString err;
    };
    // Runs the installed tool in the temporary folder.
    Result run(const QStringList &args, const QByteArray &input = QByteArray()) const
    {
        QProcess p;
        p.setWorkingDirectory(m_dir->path());
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral(QUILLORY_INSTALLED_CLI), args);
        // An empty Result, with status -1 and no text, when the program cannot be started, so the
        // caller's comparisons fail at once.
        if (!p.waitForStarted())
            return {};
        // The input is written and the channel closed before waiting, so a tool that reads
        // "--list-file -" gets these bytes and then end of file. With no input it gets end of file
        // at once rather than waiting on the pipe.
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        // exitCode() only means something after a normal exit, so any other exit becomes -1. Both
        // streams are read only after the process has ended and are decoded as UTF-8.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    // Runs the installed tool in the temporary folder with its standard error on a terminal (a
    // pty) and its standard output in a file; err holds the bytes the terminal received.
    Result runOnTerminal(const QStringList &args, const QByteArray &progressAfterMs) const
    {
        // fork and execve are used instead of QProcess so that standard error alone can be a
        // terminal. argStore owns the UTF-8 bytes and argv points into them, so the pointers are
        // taken only after the last push_back and must stay valid until execve.
        std::vector<QByteArray> argStore{QByteArray(QUILLORY_INSTALLED_CLI)};
        for (const QString &a : args)
            argStore.push_back(a.toUtf8());
        std::vector<char *> argv;
        // One slot more for the nullptr that ends the array, as execve needs.
        argv.reserve(argStore.size() + 1);
        for (QByteArray &a : argStore)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The delay reaches the tool through QUILLORY_PROGRESS_AFTER_MS. An empty QByteArray sets
        // the variable to an empty value, which is how the default-delay row asks for the tool's
        // own default.
        environment.insert(QStringLiteral("QUILLORY_PROGRESS_AFTER_MS"), QString::fromLatin1(progressAfterMs));
        std::vector<QByteArray> envStore;
        // toStringList() gives "NAME=value" entries, the form envp needs. They are kept in
        // envStore for the same lifetime reason as argStore.
        for (const QString &variable : environment.toStringList())
            envStore.push_back(variable.toUtf8());
        std::vector<char *> envp;
        envp.reserve(envStore.size() + 1);
        for (QByteArray &variable : envStore)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const QByteArray dir = m_dir->path().toUtf8();
        // The tool's standard output goes to this file in the test folder. It is read back after
        // the child has exited and then removed.
        const QByteArray outFile = dir + "/cli-stdout";

        int master = -1, terminal = -1;
        // openpty gives a master and a terminal side. The terminal side becomes the child's
        // standard error, so the tool sees a real terminal there, and whatever it writes to it
        // comes out of master. If openpty fails, an empty Result with status -1 comes back.
        if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0)
            return {};
        const pid_t pid = ::fork();
        // The child makes only system calls on data prepared before fork: opening the output file
        // and /dev/null, changing to the test folder, moving the descriptors to 0, 1 and 2, and
        // exec.
        if (pid == 0) {
            // O_TRUNC empties a file left from an earlier run, and 0600 keeps it to the owner.
            const int out = ::open(outFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int in = ::open("/dev/null", O_RDONLY);
            // Exit 126 if a descriptor or the folder cannot be had, 127 if execve returns. These
            // are the shell's codes for "cannot run" and "not found", and they show up in
            // Result::status.
            if (out < 0 || in < 0 || ::chdir(dir.constData()) != 0)
                ::_exit(126);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(terminal, 2);
            // After dup2 the originals are closed, so fd 2 is the child's only handle on the
            // terminal. The terminal then closes when the tool exits, and the read loop below can
            // end.
            for (const int fd : {in, out, terminal, master})
                ::close(fd);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(terminal);
        // The parent closed its own copy of the terminal side first, or the read could never
        // report the end. When the last descriptor of that side closes, Linux reports EIO on
        // master rather than 0, so both end the loop. EINTR only retries the read.
        QByteArray err;
        char buffer[4096];
        for (;;) {
            // Anything the tool wrote, progress figures and carriage returns included, is
            // collected as raw bytes and decoded only once the loop has ended.
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                err.append(buffer, n);
            else if (n == 0 || errno != EINTR)
                break; // EIO: the tool has closed the terminal's last descriptor
        }
        ::close(master);
        // waitpid reaps the child. As in run(), a death by signal gives -1 and a normal exit gives
        // its code. The output file is complete because it is read only after the child has ended.
        int status = 0;
        ::waitpid(pid, &status, 0);
        Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromUtf8(test::ReadRawFile(outFile)),
                 QString::fromUtf8(err)};
        ::unlink(outFile.constData());
        // r already holds the file's contents, taken before the unlink.
        return r;
    }
    // Runs a shell script with $CLI set, for arguments that are not valid UTF-8.
    Result runRaw(const QString &script) const
    {
        // The script is run under /bin/sh -c with $CLI in its environment, so arguments can be
        // made by the shell as bytes, for example with $(printf ...), without passing through
        // QString.
        QProcess p;
        p.setWorkingDirectory(m_dir->path());
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("CLI"), QStringLiteral(QUILLORY_INSTALLED_CLI));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        p.waitForFinished(60000);
        // sh -c exits with the status of its last command, so the scripts end with the tool, or
        // have it last in a pipeline, for r.status to be the tool's own.
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // Each test's renamings keep their journals in a state folder of its own.
    QProcessEnvironment environment() const
    {
        // Built on the system environment. XDG_STATE_HOME points the journals at this test's state
        // folder, and the entries of m_locale are inserted last, so they win over the system's
        // LANG and LC_ALL. An empty value sets the variable to empty rather than removing it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), m_stateHome);
        for (auto it = m_locale.cbegin(); it != m_locale.cend(); ++it)
            env.insert(it.key(), it.value());
        return env;
    }
    QString path(const QString &name) const { return m_dir->path() + '/' + name; }
    QStringList names() const { return test::Names(m_dir->path()); }

    // Held by pointer so a test can swap in a fresh folder partway through, as
    // progressOnATerminalOnly does to run the same files twice.
    std::unique_ptr<test::TestDir> m_dir;
    std::unique_ptr<test::TestDir> m_state;
    // Kept apart from m_state so a test can point XDG_STATE_HOME at a path that cannot be a
    // folder, while m_state still names the real folder. init() sets it back.
    QString m_stateHome;
    QMap<QString, QString> m_locale; // LANG, LC_ALL, ... for the run, over the test's own
};

// QTest calls this before each test function and before each data row. Every row therefore starts
// with an empty working folder, an empty state folder and no locale settings, and no --undo ever
// sees a journal from another row.
void TestCli::init()
{
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->isValid());
    m_state = std::make_unique<test::TestDir>();
    QVERIFY(m_state->isValid());
    m_stateHome = m_state->path();
    m_locale.clear();
}

// Plans only: no row passes --apply, and each gives the tool's exact standard output and standard
// error.
void TestCli::planLines_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("args"); // "$DIR" stands for the test folder
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // A path that does not exist in the folder still gets its planned line, plus this count of
    // rows that will fail. The exit status stays 0, because nothing was attempted.
    const QString oneFails = "quillory-cli: 1 of 1 rows will not be renamed as planned (fails: 1)\n";
    // kiwi.txt has no "a", so it gets no line: only rows whose name changes are printed.
    QTest::newRow("remove") << QStringList{"--remove", "a", "banana.txt", "kiwi.txt"}
                            << "banana.txt file will be renamed to bnn.txt\n" << "";
    // The count removes characters from the whole name, extension included: "banana.txt" loses
    // "ba", and "kiwi.txt" loses "ki".
    QTest::newRow("first") << QStringList{"--first", "2", "banana.txt", "kiwi.txt"}
                           << "banana.txt file will be renamed to nana.txt\nkiwi.txt file will be renamed to wi.txt\n" << "";
    QTest::newRow("last") << QStringList{"--last", "1", "banana.txt"} << "banana.txt file will be renamed to banana.tx\n" << "";
    // The blanks are ignored, and --keep-extension leaves ".txt" alone, so only "banana" is cut.
    // It loses "na", two characters: 2.5 becomes 2 here, while 1.6 becomes 2 in
    // countReadsTheSameInEveryLocale, so a half is not rounded up.
    QTest::newRow("last-keep-extension") << QStringList{"--last", " 2.5 ", "--keep-extension", "banana.txt"}
                                         << "banana.txt file will be renamed to bana.txt\n" << "";
    QTest::newRow("after") << QStringList{"--after", "b", "--count", "2", "banana.txt"}
                           << "banana.txt file will be renamed to ba.txt\n" << "";
    // The two characters just before the marker go: "kiwi" loses "wi" in front of ".".
    QTest::newRow("before") << QStringList{"--before", ".", "--count", "2", "kiwi.txt"}
                            << "kiwi.txt file will be renamed to ki.txt\n" << "";
    // Every match is removed. All three "a"s go from "banana", and the "i" before the dot goes
    // from "kiwi", while the first "i" stays because it is followed by "w".
    QTest::newRow("pattern") << QStringList{"--pattern", "a|i(?=\\.)", "banana.txt", "kiwi.txt"}
                             << "banana.txt file will be renamed to bnn.txt\nkiwi.txt file will be renamed to kiw.txt\n" << "";
    // Only the part after the last slash is changed, so the folder "sub/" keeps its "a"-free name
    // as typed. The file does not exist, hence oneFails.
    QTest::newRow("relative-folder-kept") << QStringList{"--remove", "a", "sub/a1"} << "sub/a1 file will be renamed to sub/1\n"
                                          << oneFails;
    // An absolute path is printed as given. The "z" is removed only from the last part of the
    // path, whatever letters the test folder's own path holds.
    QTest::newRow("absolute-kept") << QStringList{"--remove", "z", "$DIR/nowhere/z1"}
                                   << "$DIR/nowhere/z1 file will be renamed to $DIR/nowhere/1\n" << oneFails;
    // "--" ends the options, so "-a" is taken as a path and becomes "-".
    QTest::newRow("dash-dash-path") << QStringList{"--remove", "a", "--", "-a"} << "-a file will be renamed to -\n" << oneFails;
    // clang-format on
}

void TestCli::planLines()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QVERIFY(m_dir->makeFiles({"banana.txt", "kiwi.txt"}));
    // The folder's path is known only once the test runs, so "$DIR" is replaced both in the
    // arguments and in the expected text.
    args.replaceInStrings("$DIR", m_dir->path());
    const Result r = run(args);
    QCOMPARE(r.err, err);
    QCOMPARE(r.out, out.replace("$DIR", m_dir->path()));
    QCOMPARE(r.status, 0);
    QCOMPARE(names(), (QStringList{"banana.txt", "kiwi.txt"})); // a plan changes nothing
}

// "." is walked with its subfolders, which is how sub/papaya.txt comes in. The walked paths keep
// the "./" they were given. kiwi.txt is named as well but has no "a", so it gets no line.
void TestCli::applyRenames()
{
    QVERIFY(m_dir->makeFiles({"banana.txt", "kiwi.txt", "sub/papaya.txt"}));
    const Result r = run({"--remove", "a", "--apply", ".", "kiwi.txt"});
    QCOMPARE(r.out,
             QStringLiteral("./banana.txt file will be renamed to ./bnn.txt\n"
                            "./sub/papaya.txt file will be renamed to ./sub/ppy.txt\nDone.\n"));
    QCOMPARE(r.status, 0);
    QCOMPARE(names(), (QStringList{"bnn.txt", "kiwi.txt", "sub"}));
    QCOMPARE(test::Names(path("sub")), QStringList{"ppy.txt"});
    // The renamed file still holds its old name as content, as written by makeFiles, which shows
    // it was moved and not made again.
    QCOMPARE(test::ReadRawFile(path("bnn.txt").toUtf8()), QByteArray("banana.txt"));
}

void TestCli::takenTargets()
{
    // "1" and "2" are the targets of a1 and a2, and "22" is a2's numbered fallback. "b" is a file
    // the rule does not touch.
    QVERIFY(m_dir->makeFiles({"a1", "1", "a2", "2", "22", "b"}));
    const Result r = run({"--remove", "a", "--apply", "a1", "a2"});
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.endsWith("Done.\n"));
    QVERIFY2(r.err.contains("File already exists: a2\nin QuilloryProj2021/08/31.Form1.PushButton2_Click at line 114\n"),
             qPrintable(r.err));
    // The window's request for a screenshot means nothing on a terminal.
    QVERIFY2(!r.err.contains("screenshot") && !r.err.contains(QUILLORY_SUPPORT_ADDRESS), qPrintable(r.err));
    // a1's target "1" is taken, so it gets the numbered name "12". a2's "2" and its numbered "22"
    // are both taken, so a2 keeps its name and the report names it. The run still prints "Done."
    // and exits 1.
    QCOMPARE(names(), (QStringList{"1", "12", "2", "22", "a2", "b"}));
    QCOMPARE(test::ReadRawFile(path("12").toUtf8()), QByteArray("a1"));
}

// Inputs the tool must refuse with status 2, printing nothing on standard output and renaming
// nothing. An empty err stands for a usage message that only has to mention --help.
void TestCli::badInputs_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    // A count that is not a number names its option and value: before, the tool said only
    // "n characters must be numeric entry.", which left the user to guess which option was meant.
    const auto numeric = [](const char *option, const char *value) {
        // Fills %1 with the option and %2 with the value as typed, blanks included.
        // numeric("--last", "  ") puts the two blanks between the quotes.
        return QStringLiteral("quillory-cli: %1 must be a number of characters, not \"%2\".\n").arg(option, value);
    };
    QTest::newRow("remove-empty") << QStringList{"--remove", "", "a1"} << "You forgot to input text to remove.\n";
    QTest::newRow("first-empty") << QStringList{"--first", "", "a1"}
                                 << "You forgot to input first n characters remove.\n" + numeric("--first", "");
    QTest::newRow("first-word") << QStringList{"--first", "two", "a1"} << numeric("--first", "two");
    QTest::newRow("last-blanks") << QStringList{"--last", "  ", "a1"}
                                 << "You forgot to input last n characters remove.\n" + numeric("--last", "  ");
    QTest::newRow("after-no-marker") << QStringList{"--after", "", "--count", "1", "a1"} << "You forgot to input x characters.\n";
    QTest::newRow("after-count-word") << QStringList{"--after", "a", "--count", "one", "a1"} << numeric("--count", "one");
    // Two faults in one run give both messages in a fixed order, and the comparison is exact, so
    // the order is part of what is tested.
    QTest::newRow("before-all-wrong") << QStringList{"--before", "", "--count", "x", "a1"}
                                      << numeric("--count", "x") + "You forgot to input x characters.\n";
    QTest::newRow("pattern-empty") << QStringList{"--pattern", "", "a1"} << "You forgot to input a pattern.\n";
    QTest::newRow("pattern-not-valid") << QStringList{"--pattern", "a(b", "a1"}
                                       << "The pattern is not valid at position 3: missing closing parenthesis.\n";
    QTest::newRow("pattern-range") << QStringList{"--pattern", "x[z-a]", "a1"}
                                   << "The pattern is not valid at position 4: range out of order in character class.\n";
    QTest::newRow("usage/no-rule") << QStringList{"a1"} << "";
    QTest::newRow("usage/two-rules") << QStringList{"--remove", "a", "--first", "1", "a1"} << "";
    QTest::newRow("usage/no-count") << QStringList{"--after", "a", "a1"} << "";
    QTest::newRow("usage/count-alone") << QStringList{"--remove", "a", "--count", "1", "a1"} << "";
    QTest::newRow("usage/empty-ext") << QStringList{"--remove", "a", "--ext", "", "."} << "";
    QTest::newRow("usage/keep-extension-alone") << QStringList{"--remove", "a", "--keep-extension", "a1"} << "";
    QTest::newRow("usage/unknown") << QStringList{"--remove", "a", "--frobnicate", "a1"} << "";
    QTest::newRow("usage/missing-value") << QStringList{"--remove"} << "";
    // clang-format on
}

void TestCli::badInputs()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    QVERIFY(m_dir->makeFiles({"a1"}));
    // --apply goes in front, so each refusal also proves that a run which would have applied
    // renamed nothing: the folder still holds only a1.
    const Result r = run(QStringList{"--apply"} + args);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    if (err.isEmpty())
        QVERIFY2(r.err.startsWith("quillory-cli: ") && r.err.contains("--help"), qPrintable(r.err));
    else
        QCOMPARE(r.err, err);
    QCOMPARE(names(), QStringList{"a1"});
}

using LocaleVariables = QMap<QString, QString>;

// A count parses the same in every locale: a point is the decimal mark, and a comma is refused
// with status 2. The refusal is written in the locale's language.
void TestCli::countReadsTheSameInEveryLocale_data()
{
    // clang-format off
    QTest::addColumn<LocaleVariables>("locale");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err"); // what standard error says after the program's name
    // A script that says "1.6" gets the same renaming on every machine; under German and French
    // locales "1.6" used to fail and "1,6" to pass. The messages still speak the user's language.
    using Env = LocaleVariables;
    // LANGUAGE and LC_ALL are set empty, so LANG alone decides the locale.
    const Env german{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}};
    const Env french{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}};
    QTest::newRow("C/point") << Env{{"LANGUAGE", ""}, {"LC_ALL", "C"}} << "1.6" << 0 << "";
    QTest::newRow("C/comma") << Env{{"LANGUAGE", ""}, {"LC_ALL", "C"}} << "1,6" << 2
                             << "--first must be a number of characters, not \"1,6\".\n";
    QTest::newRow("en_US/point") << Env{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}} << "1.6" << 0 << "";
    QTest::newRow("de_DE/point") << german << "1.6" << 0 << "";
    QTest::newRow("de_DE/blanks-and-sign") << german << " +1.6 " << 0 << "";
    QTest::newRow("de_DE/comma") << german << "1,6" << 2
                                 << "--first muss eine Anzahl Zeichen sein, nicht »1,6«.\n";
    // A grouped number is refused too. Only the start of the German message is checked, since err
    // is matched with contains.
    QTest::newRow("de_DE/grouped") << german << "1.000,5" << 2 << "--first muss";
    QTest::newRow("fr_FR/point") << french << "1.6" << 0 << "";
    QTest::newRow("fr_FR/comma") << french << "1,6" << 2
                                 << "--first doit être un nombre de caractères, pas « 1,6 ».\n";
    // Only LC_NUMERIC is German here, which shows that the numeric category alone does not change
    // how the count is read.
    QTest::newRow("numbers-only-German") << Env{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "C"}, {"LC_NUMERIC", "de_DE.UTF-8"}}
                                         << "1.6" << 0 << "";
    QTest::newRow("ar_EG/point") << Env{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "ar_EG.UTF-8"}} << "1.6" << 0 << "";
    // clang-format on
}

void TestCli::countReadsTheSameInEveryLocale()
{
    // QFETCH takes the type as a macro argument, so the alias stands in for QMap<QString,
    // QString>, whose comma would split it in two.
    QFETCH(LocaleVariables, locale);
    QFETCH(QString, count);
    QFETCH(int, status);
    QFETCH(QString, err);
    // "abcdef" losing its first two characters gives "cdef".
    QVERIFY(m_dir->makeFiles({"abcdef"}));
    m_locale = locale;
    const Result r = run({"--first", count, "abcdef"});
    QCOMPARE(r.status, status);
    if (status == 0) {
        // 1.6 rounds to 2 characters.
        QCOMPARE(r.out, QStringLiteral("abcdef file will be renamed to cdef\n"));
        QCOMPARE(r.err, QString());
    } else {
        // The program's name before it is written as the language writes a colon.
        QVERIFY2(r.err.startsWith(QLatin1String("quillory-cli")) && r.err.contains(err), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }
}

// The locale changes only the wording of the closing counts. "fails" appears untranslated in every
// language. No files are made, so "sub/a1" fails and "gone?x" matches nothing.
void TestCli::outcomeCountsInTheUsersLanguage_data()
{
    // clang-format off
    QTest::addColumn<LocaleVariables>("locale");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    using Env = LocaleVariables;
    const Env english{{"LANGUAGE", ""}, {"LC_ALL", "C"}};
    const Env german{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}};
    const Env french{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "fr_FR.UTF-8"}};
    const QStringList fails{"--remove", "a", "sub/a1"};
    // The "?" makes this a wildcard row, and in the empty folder it matches no file.
    const QStringList wildcard{"--remove", "x", "--apply", "gone?x"};
    // The outcomes keep the names --json gives them; the rest is the language's own sentence.
    QTest::newRow("en/fails") << english << fails
                              << "quillory-cli: 1 of 1 rows will not be renamed as planned (fails: 1)\n";
    QTest::newRow("de/fails") << german << fails
                              << "quillory-cli: 1 von 1 Zeile wird nicht wie geplant umbenannt (fails: 1)\n";
    QTest::newRow("fr/fails") << french << fails
                              << QString::fromUtf8("quillory-cli: 1 ligne sur 1 ne sera pas renommée comme prévu (fails : 1)\n");
    // Before, one row was "1 row(s)".
    QTest::newRow("en/wildcard-one") << english << wildcard
                                     << "quillory-cli: 1 row with \"?\" or \"*\" matched no file and renamed nothing\n";
    QTest::newRow("de/wildcard-one") << german << wildcard
                                     << QString::fromUtf8("quillory-cli: 1 Zeile mit »?« oder »*« passte auf keine Datei und hat nichts umbenannt\n");
    // clang-format on
}

void TestCli::outcomeCountsInTheUsersLanguage()
{
    QFETCH(LocaleVariables, locale);
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    m_locale = locale;
    const Result r = run(args);
    // contains rather than equality: the count is checked, and other lines may come before it.
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
}

void TestCli::listFileFromStandardInput()
{
    QVERIFY(m_dir->makeFiles({"a1", "a2"}));
    test::WriteFile(path("list.txt"), "a2\r\n");
    // "-" reads standard input, and the two list files are read in the order given. The blank line
    // is skipped, kiwi gets no line because it has no "a", and list.txt's "\r\n" ending is
    // dropped, so its entry is "a2" and not "a2\r".
    const Result r = run({"--remove", "a", "--list-file", "-", "--list-file", "list.txt", "--apply"}, "a1\n\nkiwi\n");
    QCOMPARE(r.out, QStringLiteral("a1 file will be renamed to 1\na2 file will be renamed to 2\nDone.\n"));
    QCOMPARE(r.status, 0);
    QCOMPARE(names(), (QStringList{"1", "2", "list.txt"}));
}

void TestCli::missingListFile()
{
    QVERIFY(m_dir->makeFiles({"a1"}));
    // Before, the tool said only "File not found", naming neither the option nor the file.
    const Result r = run({"--remove", "a", "--list-file", "gone.txt", "a1"});
    QCOMPARE(r.err, QStringLiteral("quillory-cli: --list-file gone.txt: File not found\n"));
    QCOMPARE(r.out, QStringLiteral("a1 file will be renamed to 1\n"));
    QCOMPARE(r.status, 1);
}

// With -0 or --null, entries end at NUL instead of at a line break, so names may hold "\n" and
// "\r". The plan prints them as they are.
void TestCli::nulEndedEntries_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input"); // standard input, or the list file "list" when args name it
    QTest::addColumn<QString>("out");
    const QStringList fromInput{"--remove", "a", "-0", "--list-file", "-"};
    // Only the "a" goes, so "a\nb" becomes "\nb" and "a\rc" becomes "\rc". The line breaks inside
    // the names stay in the printed plan.
    QTest::newRow("line-break-in-name") << fromInput << raw("a\nb\0a\rc\0")
                                        << "a\nb file will be renamed to \nb\na\rc file will be renamed to \rc\n";
    // Two NULs in a row make an empty entry, which is skipped rather than planned.
    QTest::newRow("empty-entry-renames-nothing")
        << fromInput << raw("a1\0\0a2\0") << "a1 file will be renamed to 1\na2 file will be renamed to 2\n";
    QTest::newRow("missing-final-nul") << fromInput << raw("a1\0a2")
                                       << "a1 file will be renamed to 1\na2 file will be renamed to 2\n";
    // The option holds for every list file, also one named before it.
    QTest::newRow("list-file-before-long-option") << QStringList{"--list-file", "list", "--remove", "a", "--null"}
                                                  << raw("a\nb\0") << "a\nb file will be renamed to \nb\n";
}

void TestCli::nulEndedEntries()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, out);
    // A row whose arguments name the file "list" gets its bytes written there, and standard input
    // stays empty. Otherwise they are fed through standard input.
    const bool fromFile = args.contains("list");
    // The files are there, so that the plan says nothing about rows that will fail.
    const QByteArray dir = m_dir->path().toUtf8();
    for (const QByteArray &name : {QByteArray("a\nb"), QByteArray("a\rc"), QByteArray("a1"), QByteArray("a2")})
        QVERIFY(test::WriteRawFile(dir + '/' + name, name));
    if (fromFile)
        QVERIFY(test::WriteFile(path("list"), input));
    const Result r = run(args, fromFile ? QByteArray() : input);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, out);
    QCOMPARE(r.status, 0);
}

void TestCli::findPrint0RenamesNamesWithLineBreaks()
{
    const QByteArray dir = m_dir->path().toUtf8();
    // "keep" has no "a", so find's -name '*a*' leaves it out and it must come through untouched.
    for (const QByteArray &name : {QByteArray("a\nb"), QByteArray("a\r\n"), QByteArray("sa y"), QByteArray("keep")})
        QVERIFY(test::WriteRawFile(dir + '/' + name, name));
    const Result r =
        runRaw(QStringLiteral("find . -type f -name '*a*' -print0 | \"$CLI\" --remove a -0 --list-file - --apply"));
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.endsWith("Done.\n"), qPrintable(r.out));
    // "a\nb" became "\nb", "a\r\n" became "\r\n" and "sa y" became "s y". find's "./" prefix stays
    // in the folder part.
    QCOMPARE(test::RawNames(dir), (QList<QByteArray>{"\nb", "\r\n", "keep", "s y"}));
    QCOMPARE(test::ReadRawFile(dir + "/\nb"), QByteArray("a\nb"));
}

void TestCli::folderWithExtension()
{
    // The extension matches regardless of case, so b.TXT is kept and c.doc is not. Names starting
    // with "." or "~" are not listed. Files in a subfolder are.
    QVERIFY(m_dir->makeFiles({"d/a.txt", "d/b.TXT", "d/c.doc", "d/sub/d.txt", "d/.hidden.txt", "d/~lock.txt"}));
    const Result r = run({"--first", "1", "--ext", "txt", "d/"});
    QCOMPARE(r.out,
             QStringLiteral("d/a.txt file will be renamed to d/.txt\nd/b.TXT file will be renamed to "
                            "d/.TXT\nd/sub/d.txt file will be renamed to d/sub/.txt\n"));
    QCOMPARE(r.status, 0);
}

void TestCli::undecodableNameGoesThroughTheWildcardRenamer()
{
    // The file's name holds a byte that is not valid UTF-8. It is made with WriteRawFile so the
    // byte reaches the disk as it is.
    QVERIFY(test::WriteRawFile(m_dir->path().toUtf8() + "/caf\xE9 x.txt", "latin1"));
    const Result r = runRaw(QStringLiteral("\"$CLI\" --remove ' x' --apply \"$(printf 'caf\\351 x.txt')\""));
    // The byte the tool cannot decode is printed as "?". The row then goes to the wildcard
    // renamer, where "?" finds the file on disk, and the new name has "_" in that place, as
    // RawNames shows.
    QCOMPARE(r.out, QStringLiteral("caf? x.txt file will be renamed to caf?.txt\nDone.\n"));
    QCOMPARE(r.status, 0);
    QCOMPARE(test::RawNames(m_dir->path().toUtf8()), QList<QByteArray>{"caf_.txt"});
}

void TestCli::wildcardRowThatRenamesNothingFails()
{
    // No file is made, so the wildcard row finds nothing. That alone is enough for status 1.
    const Result r = run({"--remove", "x", "--apply", "gone?x"});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("renamed nothing"), qPrintable(r.err));
}

void TestCli::patternLimitKeepsTheName()
{
    // A pattern that backtracks without end stops at its limit on the long name; the other names
    // are renamed, the long one keeps its name, and the run fails.
    const QString stuck = QString(60, QLatin1Char('a')) + QStringLiteral("b");
    QVERIFY(m_dir->makeFiles({stuck, "xaa"}));
    const Result r = run({"--pattern", "(a+)+$", "--apply", stuck, "xaa"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QStringLiteral("xaa file will be renamed to x\nDone.\n"));
    QCOMPARE(r.err,
             QStringLiteral("quillory-cli: matching the pattern took too long on %1; it keeps its name\n").arg(stuck));
    QCOMPARE(names(), (QStringList{stuck, "x"}));
}

void TestCli::errorReportFailsTheRun_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errStart");
    // Expected start of standard error when a count of 40000 reaches the renaming step. With
    // --apply the run still prints "Done." but renames nothing.
    const QString overflow = "Overflow\nin QuilloryProj2021/08/31.Form1.PreviewRename at line 124\n";
    QTest::newRow("count/plan") << QStringList{"--first", "40000", "abc"} << "" << overflow;
    QTest::newRow("count/apply") << QStringList{"--first", "40000", "--apply", "abc"} << "Done.\n" << overflow;
    // A list file that is a folder gives an "Is a directory" report. The named path abc is still
    // planned, and the rule removes its "a".
    QTest::newRow("list-file/folder") << QStringList{"--remove", "a", "--list-file", "d", "abc"}
                                      << "abc file will be renamed to bc\n"
                                      << "Is a directory\nin QuilloryProj2021/08/31.Form1.PushButton5_Click at line 106\n";
    // clang-format on
}

// "--first 40000 --apply" printed the Overflow report and "Done." and exited 0, as if all went well.
void TestCli::errorReportFailsTheRun()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(QString, errStart);
    QVERIFY(m_dir->makeFiles({"abc", "d/x"}));
    const Result r = run(args);
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, out);
    QVERIFY2(r.err.startsWith(errStart), qPrintable(r.err));
    // Every row ends with the count of reports and exits 1. Before that line, the report and
    // "Done." no longer let a run look successful.
    QVERIFY2(r.err.endsWith("\nquillory-cli: 1 error was reported\n"), qPrintable(r.err));
    QCOMPARE(names(), (QStringList{"abc", "d"}));
}

void TestCli::helpAndVersion()
{
    const Result help = run({"--help"});
    QCOMPARE(help.status, 0);
    for (const char *word :
         {"--remove", "--first", "--last", "--keep-extension", "--after", "--before", "--count", "--apply", "--json",
          "--ext", "--list-file", "--null", "--undo", "--no-journal", "~/.local/state/quillory", "Exit status"})
        QVERIFY2(help.out.contains(QLatin1String(word)), word);
    const Result version = run({"--version"});
    QCOMPARE(version.status, 0);
    // The expected text is made by string literal concatenation with QUILLORY_VERSION, so it
    // follows the build's version.
    QCOMPARE(version.out, QStringLiteral("quillory-cli " QUILLORY_VERSION "\n"));
}

// Each row is run once on a terminal and once through a pipe. The delay goes in
// QUILLORY_PROGRESS_AFTER_MS, and stages lists the figures the terminal must show. Only a walked
// folder gives "walking", only an applied run gives "renaming", and a list from standard input
// gives "reading".
void TestCli::progressOnATerminalOnly_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("delay");  // QUILLORY_PROGRESS_AFTER_MS
    QTest::addColumn<QStringList>("stages"); // the figures that must show on the terminal; none: nothing but the pipe's text
    QTest::newRow("walk-plan-rename") << QStringList{"--remove", "a", "--apply", "d"} << QByteArray("0")
                                      << QStringList{"walking ", "planning ", "renaming "};
    QTest::newRow("named-files") << QStringList{"--remove", "a", "--apply", "d/a1", "d/a2"} << QByteArray("0")
                                 << QStringList{"planning ", "renaming "};
    QTest::newRow("list-from-input") << QStringList{"--remove", "a", "--list-file", "-", "d/a1"} << QByteArray("0")
                                     << QStringList{"reading ", "planning "};
    // Nothing here takes near the default second.
    QTest::newRow("default-delay") << QStringList{"--remove", "a", "--apply", "d"} << QByteArray("")
                                   << QStringList{};
    // clang-format on
}

// A terminal shows the progress figures on standard error and nothing of them stays on the
// screen; a pipe gets none of them; standard output is the same either way.
void TestCli::progressOnATerminalOnly()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, delay);
    QFETCH(QStringList, stages);
    // "d/a2" cannot become "d/2" nor "d/22": one error report while the renaming runs.
    const QStringList files{"d/a1", "d/a2", "d/2", "d/22", "d/sub/a3", "d/sub/b4"};
    // The names in d and in d/sub together, so the two runs can be compared by what they left.
    const auto tree = [this] { return test::Names(path("d")) + test::Names(path("d/sub")); };

    QVERIFY(m_dir->makeFiles(files));
    const Result terminal = runOnTerminal(args, delay);
    const QStringList renamed = tree();

    // The terminal run has already renamed the files, so the piped run gets a fresh folder with
    // the same files.
    m_dir = std::make_unique<test::TestDir>();
    QVERIFY(m_dir->makeFiles(files));
    // Like runOnTerminal, the piped run takes the system environment plus the delay, so the only
    // difference between the two runs is where standard error goes.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUILLORY_PROGRESS_AFTER_MS", QString::fromLatin1(delay));
    QProcess p;
    p.setWorkingDirectory(m_dir->path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUILLORY_INSTALLED_CLI), args);
    // Standard input is closed at once, to match the terminal run's /dev/null.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    const QString piped = QString::fromUtf8(p.readAllStandardError());

    QCOMPARE(terminal.out, QString::fromUtf8(p.readAllStandardOutput()));
    QCOMPARE(terminal.status, p.exitCode());
    QCOMPARE(tree(), renamed);
    const QRegularExpression figure(QStringLiteral("(reading|walking|planning|renaming) [0-9]"));
    // Through a pipe there is no "\r" and no figure such as "planning 3", whatever the delay.
    QVERIFY2(!piped.contains('\r') && !piped.contains(figure), qPrintable(piped));
    // With --apply, the report about d/a2 goes through the pipe as plain text.
    if (args.contains("--apply"))
        QVERIFY2(piped.contains("File already exists"), qPrintable(piped));
    for (const QString &stage : stages)
        QVERIFY2(terminal.err.contains("\r" + stage), qPrintable(stage + " missing in: " + terminal.err));
    if (stages.isEmpty())
        QCOMPARE(terminal.err, QString(piped).replace("\n", "\r\n")); // the terminal's line ends
    // What stays on the screen is what the pipe got: the figures were erased, and a report
    // written during one stands whole on its own lines.
    QCOMPARE(test::ScreenOf(terminal.err.toUtf8()), test::ScreenOf(piped.toUtf8()));
}

void TestCli::undoPlanThenUndo()
{
    QVERIFY(m_dir->makeFiles({"banana.txt", "sub/papaya.txt", "kiwi.txt"}));
    // The renaming writes a journal in this test's state folder, which the undo runs below read
    // back.
    QCOMPARE(run({"--remove", "a", "--apply", "."}).status, 0);
    QCOMPARE(names(), (QStringList{"bnn.txt", "kiwi.txt", "sub"}));

    // The plan of the undo, last rename first, with the paths made absolute; nothing changes.
    const Result plan = run({"--undo"});
    QCOMPARE(plan.err, QString());
    QCOMPARE(plan.out,
             path("sub/ppy.txt") + " file will be renamed to " + path("sub/papaya.txt") + "\n" + path("bnn.txt")
                 + " file will be renamed to " + path("banana.txt") + "\n");
    QCOMPARE(plan.status, 0);
    QCOMPARE(names(), (QStringList{"bnn.txt", "kiwi.txt", "sub"}));

    // Run from another folder: the undo does not depend on where it is started.
    QProcess p;
    // Started from the state folder, so the working folder shares nothing with the renamed files.
    // The journal's absolute paths are what locate them.
    p.setWorkingDirectory(m_state->path());
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral(QUILLORY_INSTALLED_CLI), {"--undo", "--apply"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    // Applying prints the same lines as the plan, then "Done.".
    QCOMPARE(p.readAllStandardOutput(), plan.out.toUtf8() + "Done.\n");
    QCOMPARE(names(), (QStringList{"banana.txt", "kiwi.txt", "sub"}));
    QCOMPARE(test::Names(path("sub")), QStringList{"papaya.txt"});
    QCOMPARE(test::ReadRawFile(path("banana.txt").toUtf8()), QByteArray("banana.txt"));

    // A second undo finds that the last renaming was already undone. It says so on standard error
    // and still exits 0.
    const Result again = run({"--undo", "--apply"});
    QCOMPARE(again.out, QString());
    QCOMPARE(again.err, QStringLiteral("quillory-cli: Nothing left to undo: the last renaming has been undone.\n"));
    QCOMPARE(again.status, 0);
    QCOMPARE(names(), (QStringList{"banana.txt", "kiwi.txt", "sub"}));
}

void TestCli::undoBesideATakenName()
{
    // With no renaming yet, asking for an undo is not an error: status 0.
    const Result none = run({"--undo", "--apply"});
    QCOMPARE(none.err, QStringLiteral("quillory-cli: There is no renaming to undo.\n"));
    QCOMPARE(none.status, 0);

    QVERIFY(m_dir->makeFiles({"a1", "a2"}));
    QCOMPARE(run({"--remove", "a", "--apply", "a1", "a2"}).status, 0);
    // a2 appears again with new content, so the undo of "2" finds its old name taken. "1" comes
    // back to a1, "2" keeps its name, and the new a2 is not overwritten.
    QVERIFY(test::WriteFile(path("a2"), "newer"));
    const Result r = run({"--undo", "--apply"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out,
             path("2") + " file will be renamed to " + path("a2") + "\n" + path("1") + " file will be renamed to "
                 + path("a1") + "\nDone.\n");
    QVERIFY2(r.err.startsWith("File already exists: \"" + path("a2") + "\" is taken, so \"" + path("2")
                              + "\" keeps its name\nin QuilloryProj2021/08/31.Form1.UndoLastRenaming at line 102\n"),
             qPrintable(r.err));
    QVERIFY2(r.err.endsWith("quillory-cli: 1 file got its old name back. 1 file could not get its old name back.\n"),
             qPrintable(r.err));
    QCOMPARE(names(), (QStringList{"2", "a1", "a2"}));
    QCOMPARE(test::ReadRawFile(path("a2").toUtf8()), QByteArray("newer"));
}

void TestCli::undoOfWildcardRowsByTheirBytes()
{
    const QByteArray dir = m_dir->path().toUtf8();
    // caf_.txt is taken, so the wildcard rename has to use the numbered caf_1.txt.
    QVERIFY(test::WriteRawFile(dir + "/caf\xE9 x.txt", "latin1"));
    QVERIFY(test::WriteRawFile(dir + "/caf_.txt", "taken"));
    QCOMPARE(runRaw(QStringLiteral("\"$CLI\" --remove ' x' --apply \"$(printf 'caf\\351 x.txt')\"")).status, 0);
    QCOMPARE(test::RawNames(dir), (QList<QByteArray>{"caf_.txt", "caf_1.txt"}));
    const Result r = run({"--undo", "--apply"});
    QCOMPARE(r.out, path("caf_1.txt") + " file will be renamed to " + path("caf? x.txt") + "\nDone.\n");
    QCOMPARE(r.status, 0);
    // The undo gives back the original name byte for byte, not the "?" the plan prints, and the
    // file's content shows it is the same file.
    QCOMPARE(test::RawNames(dir), (QList<QByteArray>{"caf_.txt", "caf\xE9 x.txt"}));
    QCOMPARE(test::ReadRawFile(dir + "/caf\xE9 x.txt"), QByteArray("latin1"));
}

void TestCli::undoUsage_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("args");
    // --undo takes no rule, paths, list file or --no-journal, and its value must be a journal
    // number, so "yes" is refused.
    QTest::newRow("with-rule") << QStringList{"--undo", "--remove", "a"};
    QTest::newRow("with-path") << QStringList{"--undo", "a1"};
    QTest::newRow("with-list-file") << QStringList{"--undo", "--list-file", "-"};
    QTest::newRow("without-journal") << QStringList{"--undo", "--apply", "--no-journal"};
    QTest::newRow("with-value") << QStringList{"--undo=yes"};
    // clang-format on
}

void TestCli::undoUsage()
{
    QFETCH(QStringList, args);
    QVERIFY(m_dir->makeFiles({"a1"}));
    // A renaming is there to undo, so a refusal cannot come from an empty history. The "1" left
    // afterwards shows that the refused run changed nothing.
    QCOMPARE(run({"--remove", "a", "--apply", "a1"}).status, 0);
    const Result r = run(args);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith("quillory-cli: ") && r.err.contains("--help"), qPrintable(r.err));
    QCOMPARE(names(), QStringList{"1"});
}

void TestCli::journalCannotBeWritten()
{
    // A state folder that cannot be made (its parent is a file) refuses the journal, even to root.
    QVERIFY(m_dir->makeFiles({"a1", "a2"}));
    QVERIFY(test::WriteFile(m_state->path("file"), "x"));
    // XDG_STATE_HOME now points at a regular file, so "file/quillory" cannot be made under it.
    m_stateHome = m_state->path("file");
    const Result r = run({"--remove", "a", "--apply", "a1", "a2"});
    QCOMPARE(r.status, 1);
    // The plan lines are printed before the journal is tried, yet nothing is renamed and the run
    // exits 1.
    QCOMPARE(r.out, QStringLiteral("a1 file will be renamed to 1\na2 file will be renamed to 2\n"));
    QCOMPARE(r.err,
             "Nothing was renamed: the renaming's journal, which lets it be undone, cannot be written: "
             "Path not found ("
                 + m_state->path("file/quillory") + ")\n");
    QCOMPARE(names(), (QStringList{"a1", "a2"}));

    // Without one, the mark that stops an undo reaching past this renaming cannot be left either:
    // before, the renaming went on and an undo later reached past it.
    const Result without = run({"--remove", "a", "--apply", "--no-journal", "a1", "a2"});
    QCOMPARE(without.status, 1);
    QCOMPARE(without.err,
             "quillory-cli: nothing was renamed: with --no-journal a mark that the renaming has no "
             "journal must be left in "
                 + m_state->path("file/quillory")
                 + ", so that no undo reaches past it, and it cannot be: Path not found\n");
    QCOMPARE(names(), (QStringList{"a1", "a2"}));
}

void TestCli::renamingWithoutJournal()
{
    QVERIFY(m_dir->makeFiles({"a1", "b1"}));
    QCOMPARE(run({"--remove", "a", "--apply", "a1"}).status, 0);
    // b1's target "1" is already taken by the first renaming, so b1 becomes "12".
    QCOMPARE(run({"--remove", "b", "--apply", "--no-journal", "b1"}).status, 0);
    // The older renaming is not undone past the one that kept no journal.
    const Result r = run({"--undo", "--apply"});
    // The newest renaming has no journal, so the undo stops there with status 1, and a1's renaming
    // stays as it is.
    QCOMPARE(r.err, QStringLiteral("quillory-cli: The last renaming ran without a journal: it cannot be undone.\n"));
    QCOMPARE(r.status, 1);
    QCOMPARE(names(), (QStringList{"1", "12"}));
}

void TestCli::outcomesInEachMode_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("mode");
    QTest::addColumn<QString>("out");    // "$DIR" stands for the test folder
    QTest::addColumn<QStringList>("err"); // what standard error holds, in this order
    QTest::addColumn<QStringList>("folder"); // the names in the folder afterwards
    // All six rows as planned lines, in argument order. dx and dxx both plan "d": each row is
    // printed with its own target before any outcome is known.
    const QString plan = "ax file will be renamed to a\nbx file will be renamed to b\ncx file will be renamed to c\n"
                         "gonex file will be renamed to gone\ndx file will be renamed to d\n"
                         "dxx file will be renamed to d\n";
    // The JSON lines foresee each outcome. "a" is taken, so ax gets "a2". "b" and "b2" are taken,
    // so bx fails. gonex does not exist. dx takes "d" first, so dxx gets "d2".
    const QString json =
        R"({"before":"ax","after":"a","outcome":"renamed-with-2","final":"a2","reason":"File already exists"})" "\n"
        R"({"before":"bx","after":"b","outcome":"fails","final":"bx","reason":"File already exists"})" "\n"
        R"({"before":"cx","after":"c","outcome":"renamed","final":"c"})" "\n"
        R"({"before":"gonex","after":"gone","outcome":"fails","final":"gonex","reason":"File not found"})" "\n"
        R"({"before":"dx","after":"d","outcome":"renamed","final":"d"})" "\n"
        R"({"before":"dxx","after":"d","outcome":"renamed-with-2","final":"d2","reason":"File already exists"})" "\n";
    const QStringList untouched{"a", "ax", "b", "b2", "bx", "cx", "dx", "dxx"};
    const QStringList renamed{"a", "a2", "b", "b2", "bx", "c", "d", "d2"};
    // Only bx gives a report, yet two errors are counted, since gonex's missing file counts as one
    // too.
    const QString report = "File already exists: bx\nin QuilloryProj2021/08/31.Form1.PushButton2_Click at line 114";
    QTest::newRow("plan") << QStringList{} << plan
        << QStringList{"quillory-cli: 4 of 6 rows will not be renamed as planned (renamed-with-2: 2, fails: 2)\n"}
        << untouched;
    QTest::newRow("apply") << QStringList{"--apply"} << plan + "Done.\n"
        << QStringList{report, "quillory-cli: 4 of 6 rows were not renamed as planned (renamed-with-2: 2, fails: 2)\n",
                       "quillory-cli: 2 errors were reported\n"}
        << renamed;
    // JSON without --apply foresees the outcomes, prints nothing on standard error and changes
    // nothing.
    QTest::newRow("json") << QStringList{"--json"} << json << QStringList{} << untouched;
    // In JSON mode, "Done." goes to standard error, so that standard output holds nothing but one
    // object per row.
    QTest::newRow("json-apply") << QStringList{"--json", "--apply"} << json
        << QStringList{report, "Done.\n", "quillory-cli: 2 errors were reported\n"} << renamed;
    // clang-format on
}

void TestCli::outcomesInEachMode()
{
    // What becomes of each row, foreseen or carried out: the plan's lines with a count of the rows
    // not renamed as planned, or one JSON object a row; nothing but the rows on standard output.
    QFETCH(QStringList, mode);
    QFETCH(QString, out);
    QFETCH(QStringList, err);
    QFETCH(QStringList, folder);
    QVERIFY(m_dir->makeFiles({"ax", "a", "bx", "b", "b2", "cx", "dx", "dxx"}));
    const Result r = run(QStringList{"--remove", "x"} + mode + QStringList{"ax", "bx", "cx", "gonex", "dx", "dxx"});
    QCOMPARE(r.out, out);
    // Each expected part is searched for from where the previous one was found, which checks their
    // order. The last part must also end the stream.
    qsizetype at = 0;
    for (const QString &part : std::as_const(err)) {
        at = r.err.indexOf(part, at);
        QVERIFY2(at >= 0, qPrintable(r.err));
    }
    if (err.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.endsWith(err.last()), qPrintable(r.err));
    // Only an applied run exits 1. A plan that foresees failures still exits 0.
    QCOMPARE(r.status, mode.contains("--apply") ? 1 : 0);
    QCOMPARE(names(), folder);
}

void TestCli::jsonWildcardRow()
{
    // The row goes to the wildcard renamer: "final" is the new path of the file it renames (or will).
    const QByteArray dir = m_dir->path().toUtf8();
    QVERIFY(test::WriteRawFile(dir + "/caf\xE9 x.txt", "latin1"));
    QVERIFY(test::WriteRawFile(dir + "/caf_.txt", "taken"));
    const QString command = QStringLiteral("\"$CLI\" --remove ' x' --json %1 \"$(printf 'caf\\351 x.txt')\"");
    // "final" already foresees caf_1.txt without --apply, because caf_.txt is taken.
    const QString object = R"({"before":"caf? x.txt","after":"caf?.txt","outcome":"wildcard","final":"caf_1.txt")";
    const Result plan = runRaw(command.arg(QString()));
    QCOMPARE(plan.out, object + "}\n");
    QCOMPARE(plan.err, QString());
    const Result applied = runRaw(command.arg("--apply"));
    // An applied wildcard row adds "renamed" with the number of files it renamed, here 1.
    QCOMPARE(applied.out, object + ",\"renamed\":1}\n");
    QCOMPARE(applied.err, QStringLiteral("Done.\n"));
    QCOMPARE(test::RawNames(dir), (QList<QByteArray>{"caf_.txt", "caf_1.txt"}));
}

void TestCli::jsonKeepsEveryCharacter()
{
    // A line break in a name, and a count that cuts a character in two: the objects stay one a
    // line, valid UTF-8, and say the texts exactly.
    QVERIFY(test::WriteRawFile(m_dir->path().toUtf8() + "/a\nb\"\\", "x"));
    Result r = run({"--remove", "a", "--json", "-0", "--list-file", "-"}, QByteArray("a\nb\"\\"));
    // The line break, the quote and the backslash are escaped, so each object stays on one line.
    const QString lineBreak = R"({"before":"a\nb\"\\","after":"\nb\"\\","outcome":"renamed","final":"\nb\"\\"})"
                              "\n";
    QCOMPARE(r.out, lineBreak);
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    QVERIFY(m_dir->makeFiles({smiley + "ab"}));
    r = run({"--first", "1", "--json", smiley + "ab"});
    const QString halfPair = R"json({"before":")json" + smiley
        + R"json(ab","after":"\ude00ab","outcome":"fails","final":")json" + smiley
        + R"json(ab","reason":"Bad file name: the name holds half of a character (a split surrogate pair)"})json"
          "\n";
    QCOMPARE(r.out, halfPair);
}

void TestCli::interrupted_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("undo"); // the undo is interrupted, not the renaming
    // Each of the three signals is tried once during a renaming and once during an undo: six rows.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const QByteArray name = signal == SIGINT ? "int" : signal == SIGTERM ? "term" : "hup";
        QTest::newRow(("renaming/" + name).constData()) << signal << false;
        QTest::newRow(("undo/" + name).constData()) << signal << true;
    }
}

// A signal in the middle of a renaming or an undo. Before, the tool stopped without a word, the
// progress line left on the screen and the results of the rows in hand lost.
void TestCli::interrupted()
{
    QFETCH(int, signal);
    QFETCH(bool, undo);
    // Enough empty files for the run to last long enough to be caught partway through.
    constexpr int kFiles = 20000;
    QVERIFY(m_dir->makeFolder("f"));
    for (int i = 0; i < kFiles; ++i)
        QVERIFY(test::WriteRawFile(m_dir->rawPath("f/x" + QByteArray::number(i)), {}));
    auto renamedOnDisk = [&] {
        int n = 0;
        for (const QString &name : test::Names(path("f")))
            n += !name.startsWith('x');
        return n;
    };
    if (undo)
        QCOMPARE(run({"--remove", "x", "--apply", "f"}).status, 0);

    QProcess p;
    p.setWorkingDirectory(m_dir->path());
    p.setProcessEnvironment(environment());
    // No event loop runs while the test polls below, so output sent to a pipe could fill it and
    // stall the tool.
    p.setStandardOutputFile(QProcess::nullDevice()); // not read while the test waits below
    p.start(QStringLiteral(QUILLORY_INSTALLED_CLI),
            undo ? QStringList{"--undo", "--apply"} : QStringList{"--remove", "x", "--apply", "f"});
    QVERIFY(p.waitForStarted());
    // Once some files have moved, and before all have. The run lasts a fraction of a second, so
    // the file it moves first is watched closely (a listing of the folder every 50 ms could come
    // after the last rename): the renaming goes in name order, "x0" first; the undo the other way.
    const QByteArray firstMoved = m_dir->rawPath(undo ? "f/x9999" : "f/0");
    QDeadlineTimer deadline(30000);
    // Polls every 200 microseconds for up to 30 seconds. If the deadline passes, the signal is
    // sent anyway, and the count check below catches it.
    while (::access(firstMoved.constData(), F_OK) != 0 && !deadline.hasExpired())
        ::usleep(200);
    ::kill(pid_t(p.processId()), signal);
    QVERIFY(p.waitForFinished(60000));
    // The tool writes its message and then ends by the signal itself, so the test expects a crash
    // exit whose code is the signal's number.
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QCOMPARE(p.exitCode(), signal);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // For a renaming, the files that moved are those no longer starting with "x". For an undo,
    // they are those already back to an "x" name.
    const int moved = undo ? kFiles - renamedOnDisk() : renamedOnDisk();
    QVERIFY2(moved > 0 && moved < kFiles, qPrintable(QString::number(moved)));
    const QString name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
    // QLocale() formats the numbers as the tool does under the same system locale, with digit
    // grouping where the locale uses it, for example "20,000".
    const QString count = QLocale().toString(moved) + " of " + QLocale().toString(kFiles);
    QCOMPARE(err,
             undo ? "quillory-cli: interrupted by " + name + ": " + count
                     + " files got their old names back; quillory-cli --undo --apply gives the others theirs\n"
                  : "quillory-cli: interrupted by " + name + ": " + count
                     + " files were renamed; quillory-cli --undo gives them their old names back\n");
    // The way back finds every file that moved, and only those.
    const Result back = run({"--undo", "--apply"});
    QCOMPARE(back.status, 0);
    // One plan line per file still to be given back, plus the "Done." line.
    QCOMPARE(back.out.count('\n'), (undo ? kFiles - moved : moved) + 1);
    QCOMPARE(renamedOnDisk(), 0);
    QCOMPARE(test::Names(path("f")).size(), kFiles);
}

// A reader that goes away: SIGPIPE stops the renaming as the other signals do.
void TestCli::brokenPipeDuringJson()
{
    QVERIFY(m_dir->makeFolder("f"));
    for (int i = 0; i < 5000; ++i)
        QVERIFY(test::WriteRawFile(m_dir->rawPath("f/x" + QByteArray::number(i)), {}));
    QProcess p;
    p.setWorkingDirectory(m_dir->path());
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("CLI"), QStringLiteral(QUILLORY_INSTALLED_CLI));
    p.setProcessEnvironment(env);
    // bash is needed for PIPESTATUS. head reads one byte and exits, and the tool's next write to
    // the closed pipe raises SIGPIPE.
    p.start(QStringLiteral("/bin/bash"),
            {QStringLiteral("-c"),
             QStringLiteral("\"$CLI\" --remove x --apply --json f | head -c 1 >/dev/null; "
                            "echo \"status ${PIPESTATUS[0]}\" >&2")});
    QVERIFY(p.waitForFinished(60000));
    const Result bash{p.exitCode(), QString(), QString::fromUtf8(p.readAllStandardError())};
    // 141 is the shell's 128 plus the signal's number, so the tool itself died of SIGPIPE after
    // writing its message.
    QVERIFY2(bash.err.endsWith("status 141\n"), qPrintable(bash.err));
    QVERIFY2(bash.err.contains("quillory-cli: interrupted by SIGPIPE: "), qPrintable(bash.err));
    QCOMPARE(run({"--undo", "--apply"}).status, 0);
    QCOMPARE(test::Names(path("f")).size(), 5000);
    for (const QString &name : test::Names(path("f")))
        QVERIFY(name.startsWith('x'));
}

void TestCli::fullStandardOutput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("plan") << QStringList{"--remove", "a", "a1"};
    QTest::newRow("json") << QStringList{"--remove", "a", "--json", "a1"};
    QTest::newRow("apply") << QStringList{"--remove", "a", "--apply", "a1"};
    QTest::newRow("undo") << QStringList{"--undo"};
    QTest::newRow("help") << QStringList{"--help"};
}

// Before, writing to a full standard output went unnoticed: exit status 0.
void TestCli::fullStandardOutput()
{
    QFETCH(QStringList, args);
    QVERIFY(m_dir->makeFiles({"a1", "b1"}));
    // b1 is renamed first so that the "undo" row has a journal and prints a plan.
    QCOMPARE(run({"--remove", "b", "--apply", "b1"}).status, 0);
    QString script = "\"$CLI\"";
    // The arguments are joined unquoted, which works only because none of them holds a blank.
    for (const QString &a : args)
        script += " " + a;
    // Every write to /dev/full fails with ENOSPC, reported as "Disk full", and the tool has to
    // notice and exit 1.
    const Result r = runRaw(script + " >/dev/full");
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.endsWith("quillory-cli: standard output cannot be written: Disk full\n"), qPrintable(r.err));
}

void TestCli::undoAsJsonLines()
{
    QVERIFY(m_dir->makeFiles({"a1", "a2"}));
    QCOMPARE(run({"--remove", "a", "--apply", "a1", "a2"}).status, 0);
    // a2 is made again, so the undo of "2" foresees "fails". The rows come newest first.
    QVERIFY(m_dir->makeFiles({"a2"})); // a2's old name is taken now
    const QString d = m_dir->path();
    const QString plan = "{\"before\":\"" + d + "/2\",\"after\":\"" + d + "/a2\",\"outcome\":\"fails\",\"final\":\"" + d
        + "/2\",\"reason\":\"File already exists\"}\n" + "{\"before\":\"" + d + "/1\",\"after\":\"" + d
        + "/a1\",\"outcome\":\"renamed\",\"final\":\"" + d + "/a1\"}\n";
    const Result planned = run({"--undo", "--json"});
    QCOMPARE(planned.status, 0);
    QCOMPARE(planned.out, plan);
    const Result done = run({"--undo", "--json", "--apply"});
    QCOMPARE(done.status, 1);
    // From the second line on, the output must match exactly. The first object is checked only by
    // its start, since the applied failure may carry other fields.
    QCOMPARE(done.out.section('\n', 1),
             "{\"before\":\"" + d + "/1\",\"after\":\"" + d + "/a1\",\"outcome\":\"renamed\",\"final\":\"" + d
                 + "/a1\"}\n");
    QVERIFY2(done.out.startsWith("{\"before\":\"" + d + "/2\",\"after\":\"" + d + "/a2\",\"outcome\":\"fails\""),
             qPrintable(done.out));
    QCOMPARE(names(), (QStringList{"2", "a1", "a2"}));
}

// Two renamings in turn: the older can still be chosen, and is undone from what the disk shows.
void TestCli::historyAndAChosenUndo()
{
    QVERIFY(m_dir->makeFiles({"a1", "b2"}));
    QCOMPARE(run({"--remove", "a", "--apply", "a1"}).status, 0);
    QCOMPARE(run({"--remove", "b", "--apply", "b2"}).status, 0);
    const Result history = run({"--history"});
    QCOMPARE(history.status, 0);
    // --history lists the newest renaming first, numbered 2, then 1.
    const QStringList lines = history.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("2 ") && lines[0].endsWith(" renaming, 1 row(s)"), qPrintable(history.out));
    QVERIFY2(lines[1].startsWith("1 ") && lines[1].endsWith(" renaming, 1 row(s)"), qPrintable(history.out));

    // The older renaming is undone on its own: "1" goes back to a1, while "2" from the newer
    // renaming stays.
    const Result first = run({"--undo", "1", "--apply"});
    QCOMPARE(first.status, 0);
    QCOMPARE(first.out, path("1") + " file will be renamed to " + path("a1") + "\nDone.\n");
    QCOMPARE(names(), (QStringList{"2", "a1"}));
    // The last renaming is still there to undo.
    QCOMPARE(run({"--undo=2", "--apply"}).status, 0);
    QCOMPARE(names(), (QStringList{"a1", "b2"}));

    const Result missing = run({"--undo", "7"});
    QCOMPARE(missing.status, 1);
    QCOMPARE(missing.err,
             "quillory-cli: --undo 7: there is no such journal in " + m_state->path("quillory")
                 + " (--history lists them)\n");
    // A journal number that is not a number is a usage error (2), while a number with no journal
    // (7) is status 1. --history takes no --apply.
    QCOMPARE(run({"--undo", "x7"}).status, 2);
    QCOMPARE(run({"--history", "--apply"}).status, 2);
}

// QTEST_GUILESS_MAIN runs these tests under QCoreApplication, since no window is needed.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
