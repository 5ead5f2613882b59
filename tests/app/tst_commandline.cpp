// SPDX-License-Identifier: GPL-3.0-or-later
// The window's command line: what it asks for, the window it opens (its list filled as by a drop
// of the same paths, and the preview built), and --help and --version with no display at all.
#include "buildconfig.h"
#include "commandline.h"
#include "faultyfilesystem.h"
#include "filelistmodel.h"
#include "form1.h"
#include "planchecks.h"
#include "planmodels.h"
#include "scriptedhost.h"
#include "startup.h"
#include "summaryview.h"
#include "testdir.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <cerrno>

using namespace quillory;
using Action = WindowCommandLine::Action;

namespace {

// Everything a person sees of a filled window, and what it reported.
struct Opened
{
    // The list model's entries as full paths, in list order; the command-line and drop sides must
    // agree on them exactly.
    QStringList entries;
    QString summary;
    QStringList marks; // each summary line's foreseen outcome, once the checks are done
    // Each host report as "location description", in the order reported; open() puts one text of
    // its own here instead when the preview never appeared.
    QStringList errors;
};

} // namespace

// Tests ParseWindowCommandLine alone on raw argument bytes, then checks that paths given on the
// command line fill a window exactly as dropped URLs do, then runs the real program with no
// display for --help, --version and a bad option.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the default locale to C so any locale-formatted text in the compared summaries does
    // not vary with the machine.
    void initTestCase();
    void cleanup();
    void parse_data();
    void parse();
    void opensLikeADrop_data();
    void opensLikeADrop();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();

private:
    // "@" in an argument stands for the test folder.
    QByteArray withRoot(QByteArray text) const { return text.replace('@', m_files.rawPath()); }
    Opened open(const std::function<void(Form1 &)> &fill);
    bool drop(Form1 &form, const QList<QUrl> &urls);

    test::TestDir m_program, m_data, m_files;
    test::FaultyFileSystem m_fs;
};

void TestCommandLine::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    // The names cover a plain file, a leading dash, a space, a nested folder, hidden and tilde
    // names, and a folder Locked whose listing each opensLikeADrop row can make fail.
    QVERIFY(m_files.makeFiles({"x1.txt", "x2.txt", "-x7.txt", "with space x.txt", "D/x3.txt", "D/sub/x4.txt",
                               "D/.x5.txt", "D/~x6.txt", "Locked/x8.txt"}));
    // The name keeps the raw byte 0xE9, which alone is not valid UTF-8; decodeName turns the raw
    // bytes into the QString the writer needs.
    QVERIFY(test::WriteFile(QFile::decodeName(m_files.rawPath("caf\xe9 x.txt")), "not UTF-8"));
    // The walk's reading threads and the summary's checks ask the layer from their own threads.
    m_fs.concurrent = true;
}

// Every window a test made must be gone by now; the Form1 in open() lives on its stack, so it is
// destroyed before this check.
void TestCommandLine::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestCommandLine::parse_data()
{
    // clang-format off
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("currentFolder");
    // Kept as int so the row data needs no registered enum type.
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("leftOut");
    // An empty text means no bad option is expected.
    QTest::addColumn<QString>("badOption");

    const int open = int(Action::OpenWindow);
    // Relative arguments are expected joined to this text, e.g. "a" becomes "/home/u/a".
    const QByteArray here = "/home/u";
    QTest::newRow("none") << QByteArrayList{} << here << open << QStringList{} << QStringList{} << "";
    // For ShowHelp rows parse() compares only the action, so the path columns are left empty.
    QTest::newRow("help/alone") << QByteArrayList{"--help"} << here << int(Action::ShowHelp) << QStringList{}
                                << QStringList{} << "";
    // The unknown "-z" does not stop --help from winning.
    QTest::newRow("help/wins-over-a-bad-option") << QByteArrayList{"-z", "a", "--help"} << here
                                                 << int(Action::ShowHelp) << QStringList{} << QStringList{} << "";
    // After "--" nothing is an option, so "--help" is joined to the folder like any name.
    QTest::newRow("help/after-dashdash-is-a-path") << QByteArrayList{"--", "--help"} << here << open
                                                   << QStringList{"/home/u/--help"} << QStringList{} << "";
    // --version still collects the paths around it, and parse() does compare them.
    QTest::newRow("version") << QByteArrayList{"a", "--version"} << here << int(Action::ShowVersion)
                             << QStringList{"/home/u/a"} << QStringList{} << "";
    // Bad usage still collects "a" and names the offending option.
    QTest::newRow("bad/letter") << QByteArrayList{"a", "-x"} << here << int(Action::BadUsage)
                                << QStringList{"/home/u/a"} << QStringList{} << "-x";
    // Only the first unknown option is named: "--apply", not the "-v" after it.
    QTest::newRow("bad/the-first-is-named") << QByteArrayList{"--apply", "-v"} << here << int(Action::BadUsage)
                                            << QStringList{} << QStringList{} << "--apply";
    // The toolkit's own options are not taken from the command line either.
    QTest::newRow("bad/toolkit-option") << QByteArrayList{"-platform", "xcb"} << here << int(Action::BadUsage)
                                        << QStringList{"/home/u/xcb"} << QStringList{} << "-platform";
    // A lone "-" is a name, not an option.
    QTest::newRow("path/lone-dash") << QByteArrayList{"-"} << here << open << QStringList{"/home/u/-"}
                                    << QStringList{} << "";
    // "." gives the folder itself, with no "/." left at the end.
    QTest::newRow("path/dot-is-the-current-folder") << QByteArrayList{"."} << here << open
                                                    << QStringList{"/home/u"} << QStringList{} << "";
    // ".." drops "u" from /home/u, "//" and "./" collapse, and the trailing slash of "/a//b/"
    // goes: /home/v/b/c.txt and /a/b.
    QTest::newRow("path/parent-and-doubled-separators") << QByteArrayList{"../v//b/./c.txt", "/a//b/"} << here
                                                        << open << QStringList{"/home/v/b/c.txt", "/a/b"}
                                                        << QStringList{} << "";
    // The lone bytes 0xE9 in the argument and 0xFF in the folder are not valid UTF-8, and each is
    // expected to read as one '?'.
    QTest::newRow("path/not-utf8-reads-as-question-mark") << QByteArrayList{"caf\xe9.txt"} << QByteArray("/h\xff")
                                                          << open << QStringList{"/h?/caf?.txt"} << QStringList{}
                                                          << "";
    // Without a current folder (it was removed) a relative path stays relative, as given.
    QTest::newRow("path/no-current-folder") << QByteArrayList{"a.txt"} << QByteArray() << open
                                            << QStringList{"a.txt"} << QStringList{} << "";
    // Without "//" after the colon the argument is not taken as a URL but joined as a name.
    QTest::newRow("path/file-colon-is-a-name") << QByteArrayList{"file:a"} << here << open
                                               << QStringList{"/home/u/file:a"} << QStringList{} << "";
    // The scheme matches in any case, and %20 decodes to a space.
    QTest::newRow("url/upper-case-scheme") << QByteArrayList{"FILE:///a%20b"} << here << open
                                           << QStringList{"/a b"} << QStringList{} << "";
    // A raw byte that is not valid UTF-8 inside a URL reads as '?' too.
    QTest::newRow("url/raw-bytes-kept") << QByteArrayList{"file:///caf\xe9 x"} << here << open
                                        << QStringList{"/caf? x"} << QStringList{} << "";
    // %C3%A9 is a valid UTF-8 pair and decodes to its one character, while the lone %E9 after it
    // becomes '?'.
    QTest::newRow("url/percent-encoded-bytes") << QByteArrayList{"file:///caf%C3%A9%E9"} << here << open
                                               << QStringList{QString::fromUtf8("/caf\xc3\xa9?")} << QStringList{}
                                               << "";
    // A file URL naming another host is left out, reported as given, while "b" still opens.
    QTest::newRow("left-out/other-host") << QByteArrayList{"file://server/a", "b"} << here << open
                                         << QStringList{"/home/u/b"} << QStringList{"file://server/a"} << "";
    QTest::newRow("left-out/other-scheme") << QByteArrayList{"sftp://host/a", "smb+x://h/b", "c:/d", "1a://e"}
                                           << here << open << QStringList{"/home/u/c:/d", "/home/u/1a:/e"}
                                           << QStringList{"sftp://host/a", "smb+x://h/b"} << "";
    // A file URL with a malformed percent escape is left out instead of opened.
    QTest::newRow("left-out/not-a-url") << QByteArrayList{"file:///%zz"} << here << open << QStringList{}
                                        << QStringList{"file:///%zz"} << "";
    // Before, "" would have named the current folder, and its whole tree would have been listed.
    QTest::newRow("left-out/empty") << QByteArrayList{""} << here << open << QStringList{} << QStringList{""}
                                    << "";
    // clang-format on
}

void TestCommandLine::parse()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, currentFolder);
    QFETCH(int, action);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, leftOut);
    QFETCH(QString, badOption);
    // The row's current folder is passed as raw bytes, as the process would read it.
    const WindowCommandLine line = ParseWindowCommandLine(arguments, currentFolder);
    QCOMPARE(int(line.action), action);
    // Help rows carry nothing else to check.
    if (line.action == Action::ShowHelp)
        return;
    QCOMPARE(line.paths, paths);
    QCOMPARE(line.leftOut, leftOut);
    QCOMPARE(line.badOption, badOption.isEmpty() ? QString() : badOption);
}

// Builds a window on the scripted host and faulty layer, lets fill put paths into it, waits until
// it is exposed, has announced a plan and has finished its checks, and then collects what shows.
Opened TestCommandLine::open(const std::function<void(Form1 &)> &fill)
{
    test::ScriptedHost host;
    host.settings = {{"Snapshot", "x"}, {"Option", "1"}, {"Text1", "x"}};
    Opened opened;
    Form1 form(host, m_fs, m_program.path(), m_data.path());
    // The spy exists before fill runs, so a planChanged sent during fill is still counted.
    QSignalSpy planned(&form, &Form1::planChanged);
    fill(form);
    // The three waits run in order; if any times out, opened holds only the one error text and
    // empty lists, so the later comparisons fail visibly.
    if (!QTest::qWaitForWindowExposed(&form) || !QTest::qWaitFor([&] { return !planned.isEmpty(); })
        || !QTest::qWaitFor([&] { return !form.planChecks().isChecking(); })) {
        opened.errors.append(QStringLiteral("the window never built its preview"));
        return opened;
    }
    opened.entries = form.fileList().entries();
    opened.summary = form.summaryText();
    // The summary's model is reached through the view named "Text8"; foreseenText gives each
    // line's foreseen outcome.
    const auto *summary = qobject_cast<SummaryModel *>(form.findChild<SummaryView *>("Text8")->model());
    for (int row = 0; row < summary->rowCount(); ++row)
        opened.marks.append(summary->foreseenText(row));
    for (const ErrorReport &report : std::as_const(host.errors))
        opened.errors.append(report.location + QLatin1Char(' ') + report.description);
    return opened;
}

// Delivers a drag enter and then a drop carrying the URLs to the list's viewport; returns false
// when the enter is refused, so a refusal fails the test instead of being lost silently.
bool TestCommandLine::drop(Form1 &form, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    QWidget *target = form.findChild<QTreeView *>("ListView1")->viewport();
    // A point well inside the viewport, used for both events.
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return true;
}

void TestCommandLine::opensLikeADrop_data()
{
    // clang-format off
    QTest::addColumn<QByteArrayList>("arguments");  // "@" is the test folder, also the current folder
    QTest::addColumn<QByteArrayList>("dropped");    // the URLs a file manager drops for the same files
    QTest::addColumn<QStringList>("entries");       // in the test folder
    QTest::addColumn<QString>("firstMark");         // the first summary line's foreseen outcome
    QTest::addColumn<int>("lockedListing");         // the error of listing the folder "Locked"
    // How many host reports are expected.
    QTest::addColumn<int>("errors");

    // Files stay in the order given, not sorted.
    QTest::newRow("files/in-the-order-given") << QByteArrayList{"@/x2.txt", "@/x1.txt"}
        << QByteArrayList{"file://@/x2.txt", "file://@/x1.txt"} << QStringList{"x2.txt", "x1.txt"} << "" << 0 << 0;
    // The folder's walk leaves out .x5.txt and ~x6.txt and lists x3.txt before sub/x4.txt.
    QTest::newRow("folder/walked-without-hidden-and-tilde-files") << QByteArrayList{"@/D"}
        << QByteArrayList{"file://@/D"} << QStringList{"D/x3.txt", "D/sub/x4.txt"} << "" << 0 << 0;
    // The folder's files take the folder's place between the two files, and a trailing slash
    // changes nothing.
    QTest::newRow("folder/between-files") << QByteArrayList{"@/x1.txt", "@/D/", "@/x2.txt"}
        << QByteArrayList{"file://@/x1.txt", "file://@/D/", "file://@/x2.txt"}
        << QStringList{"x1.txt", "D/x3.txt", "D/sub/x4.txt", "x2.txt"} << "" << 0 << 0;
    // Hidden and tilde files named directly are kept.
    QTest::newRow("folder/hidden-and-tilde-files-given-themselves") << QByteArrayList{"@/D/.x5.txt", "@/D/~x6.txt"}
        << QByteArrayList{"file://@/D/.x5.txt", "file://@/D/~x6.txt"} << QStringList{"D/.x5.txt", "D/~x6.txt"}
        << "" << 0 << 0;
    // The dropped side needs no "--": the URL alone names the file.
    QTest::newRow("dashdash/name-starting-with-dash") << QByteArrayList{"--", "-x7.txt"}
        << QByteArrayList{"file://@/-x7.txt"} << QStringList{"-x7.txt"} << "" << 0 << 0;
    QTest::newRow("dashdash/an-option-after-it-is-a-path") << QByteArrayList{"@/x1.txt", "--", "--version"}
        << QByteArrayList{"file://@/x1.txt", "file://@/--version"} << QStringList{"x1.txt", "--version"} << ""
        << 0 << 0;
    QTest::newRow("relative/name") << QByteArrayList{"x1.txt"} << QByteArrayList{"file://@/x1.txt"}
        << QStringList{"x1.txt"} << "" << 0 << 0;
    // "./D/../x1.txt" reduces to x1.txt in the test folder.
    QTest::newRow("relative/dot-segments") << QByteArrayList{"./D/../x1.txt"} << QByteArrayList{"file://@/x1.txt"}
        << QStringList{"x1.txt"} << "" << 0 << 0;
    QTest::newRow("relative/dash-name-behind-dot-slash") << QByteArrayList{"./-x7.txt"}
        << QByteArrayList{"file://@/-x7.txt"} << QStringList{"-x7.txt"} << "" << 0 << 0;
    QTest::newRow("relative/folder") << QByteArrayList{"D"} << QByteArrayList{"file://@/D"}
        << QStringList{"D/x3.txt", "D/sub/x4.txt"} << "" << 0 << 0;
    // A missing file is still listed, and its first mark tells the reason; no error is reported
    // for it.
    QTest::newRow("missing/listed-and-marked") << QByteArrayList{"@/gone x.txt"}
        << QByteArrayList{"file://@/gone%20x.txt"} << QStringList{"gone x.txt"}
        << "will keep its name: File not found" << 0 << 0;
    QTest::newRow("url/file") << QByteArrayList{"file://@/x1.txt"} << QByteArrayList{"file://@/x1.txt"}
        << QStringList{"x1.txt"} << "" << 0 << 0;
    // After withRoot the host reads "localhost", which is accepted, and each %20 decodes to a
    // space.
    QTest::newRow("url/localhost-percent-encoded") << QByteArrayList{"file://localhost@/with%20space%20x.txt"}
        << QByteArrayList{"file://@/with%20space%20x.txt"} << QStringList{"with space x.txt"} << "" << 0 << 0;
    // After withRoot the first URL's host is "elsewhere", so both sides leave it out and list only
    // x2.txt.
    QTest::newRow("url/other-host-left-out") << QByteArrayList{"file://elsewhere@/x1.txt", "@/x2.txt"}
        << QByteArrayList{"file://elsewhere@/x1.txt", "file://@/x2.txt"} << QStringList{"x2.txt"} << "" << 0 << 0;
    // A null firstMark skips the mark check.
    QTest::newRow("bytes/not-utf8-name") << QByteArrayList{"@/caf\xe9 x.txt"}
        << QByteArrayList{"file://@/caf%E9%20x.txt"} << QStringList{"caf? x.txt"} << QString() << 0 << 0;
    QTest::newRow("bytes/not-utf8-url") << QByteArrayList{"file://@/caf%E9%20x.txt"}
        << QByteArrayList{"file://@/caf%E9%20x.txt"} << QStringList{"caf? x.txt"} << QString() << 0 << 0;
    // Duplicates are kept: the same file twice gives two entries.
    QTest::newRow("twice/same-file") << QByteArrayList{"@/x1.txt", "x1.txt"}
        << QByteArrayList{"file://@/x1.txt", "file://@/x1.txt"} << QStringList{"x1.txt", "x1.txt"} << "" << 0 << 0;
    // The folder's x3.txt comes once from the walk and once more on its own.
    QTest::newRow("twice/folder-and-its-file") << QByteArrayList{"D", "D/x3.txt"}
        << QByteArrayList{"file://@/D", "file://@/D/x3.txt"} << QStringList{"D/x3.txt", "D/sub/x4.txt", "D/x3.txt"}
        << "" << 0 << 0;
    // With EACCES the Locked folder adds nothing and no error is reported.
    QTest::newRow("unreadable/refused-folder") << QByteArrayList{"Locked", "x1.txt"}
        << QByteArrayList{"file://@/Locked", "file://@/x1.txt"} << QStringList{"x1.txt"} << "" << EACCES << 0;
    // With EIO exactly one error is reported, and x1.txt is still listed.
    QTest::newRow("unreadable/failing-folder") << QByteArrayList{"Locked", "x1.txt"}
        << QByteArrayList{"file://@/Locked", "file://@/x1.txt"} << QStringList{"x1.txt"} << "" << EIO << 1;
    // clang-format on
}

// The same files given on the command line and dropped on the list of a window started empty:
// the same list, summary, marks and reports.
void TestCommandLine::opensLikeADrop()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArrayList, dropped);
    QFETCH(QStringList, entries);
    QFETCH(QString, firstMark);
    QFETCH(int, lockedListing);
    QFETCH(int, errors);
    // Listing a path ending in /Locked, with or without the slash, fails with the row's errno, and
    // 0 lets it through; the rule is set before both opens, so both sides meet the same failure.
    m_fs.failWhen(test::FaultyFileSystem::Op::ListFolder, [lockedListing](const QByteArray &path, const QByteArray &) {
        return path.endsWith("/Locked") || path.endsWith("/Locked/") ? lockedListing : 0;
    });
    // "@" becomes the test folder in each argument.
    for (QByteArray &argument : arguments)
        argument = withRoot(argument);
    QList<QUrl> urls;
    // The URLs are built from their encoded form, so an escape such as %E9 stays one raw byte.
    for (const QByteArray &url : std::as_const(dropped))
        urls.append(QUrl::fromEncoded(withRoot(url), QUrl::StrictMode));

    // The command-line side parses with the test folder as the current folder and must get
    // OpenWindow before the window is filled.
    const Opened fromCommandLine = open([&](Form1 &form) {
        const WindowCommandLine line = ParseWindowCommandLine(arguments, m_files.rawPath());
        QCOMPARE(int(line.action), int(Action::OpenWindow));
        ShowWindowWith(form, line.paths);
    });
    // The drop side starts with an empty window and drops only once it is exposed.
    const Opened fromDrop = open([&](Form1 &form) {
        ShowWindowWith(form, {});
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(drop(form, urls));
    });

    // Expected entries are the row's names made absolute in the test folder.
    QStringList expected;
    for (const QString &entry : std::as_const(entries))
        expected.append(m_files.path(entry));
    QCOMPARE(fromCommandLine.entries, expected);
    // Counts the entries whose last path part contains 'x'; e.g. x1.txt and --version give 1, and
    // that is the number of summary lines expected.
    qsizetype withX = 0;
    for (const QString &entry : std::as_const(entries))
        withX += entry.section(QLatin1Char('/'), -1).contains(QLatin1Char('x')) ? 1 : 0;
    QCOMPARE(fromCommandLine.marks.size(), withX);
    // An empty firstMark demands an empty first mark (value(0) also gives an empty text when there
    // are no marks); a null one skips the check.
    if (!firstMark.isNull())
        QCOMPARE(fromCommandLine.marks.value(0), firstMark);
    QCOMPARE(fromCommandLine.errors.size(), errors);

    // Beyond the expected values, the two ways of filling must give the same list, summary, marks
    // and reports.
    QCOMPARE(fromCommandLine.entries, fromDrop.entries);
    QCOMPARE(fromCommandLine.summary, fromDrop.summary);
    QCOMPARE(fromCommandLine.marks, fromDrop.marks);
    QCOMPARE(fromCommandLine.errors, fromDrop.errors);
}

void TestCommandLine::answersWithoutADisplay_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // out and err are prefixes of what the program writes.
    QTest::addColumn<QString>("out");   // the start of standard output
    QTest::addColumn<QString>("err");   // the start of standard error

    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: quillory [OPTION]... [PATH]...\n" << "";
    QTest::newRow("help/after-paths") << QStringList{"a.txt", "--help"} << 0 << "Usage: quillory " << "";
    // The expected version comes from the build configuration, joined by literal concatenation.
    QTest::newRow("version") << QStringList{"--version"} << 0 << "quillory " QUILLORY_VERSION "\n" << "";
    // A bad option ends with status 2, writes only to standard error and names the option.
    QTest::newRow("bad-option") << QStringList{"-x", "a.txt"} << 2 << ""
                                << "quillory: unknown option '-x'\nTry 'quillory --help'.\n";
    // clang-format on
}

// Before, every run needed a display: "quillory --help" on a terminal aborted in the toolkit.
void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these removed, a run that needed a display could not start one, so only an answer that
    // needs none can pass.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    // Runs the window program itself as a separate process.
    program.start(QStringLiteral(QUILLORY_WINDOW_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30000));
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    // An empty out leaves standard output unchecked here.
    QVERIFY2(out.isEmpty() || output.startsWith(out), qPrintable(output));
    // An empty err demands that nothing at all went to standard error.
    QVERIFY2(err.isEmpty() ? errors.isEmpty() : errors.startsWith(err), qPrintable(errors));
    if (arguments.contains("--help"))
        QVERIFY2(output.contains("quillory-cli"), qPrintable(output)); // the tool for terminal work
    // A failed run must write nothing to standard output.
    if (status != 0)
        QVERIFY(output.isEmpty());
}

// Creates the application object that QWidget-based tests need, then runs every private slot.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
