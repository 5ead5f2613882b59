// SPDX-License-Identifier: GPL-3.0-or-later
#include "buildconfig.h"
#include "errorboxgate.h"
#include "errorreport.h"
#include "faultyfilesystem.h"
#include "filelistmodel.h"
#include "form1.h"
#include "othercopy.h"
#include "qthost.h"
#include "startup.h"
#include "testdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <cerrno>
#include <functional>

using namespace quillory;

namespace {

// Answers the next modal dialog as soon as it shows: inspect() sees it, then it is closed.
void whenDialogShows(const std::function<void(QDialog *)> &inspect)
{
    // The timer ticks every 10 ms inside the event loop that the modal dialog runs. The callback
    // therefore runs while the host's call is still blocked in that dialog.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        // activeModalWidget is null until the dialog is shown, so ticks that come before it do
        // nothing.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            // deleteLater and not delete, because the timer is still inside its own timeout
            // signal. Stopping it first means it answers one dialog only.
            timer->deleteLater();
            inspect(dialog);
        }
    });
    timer->start();
}

// Answers every message box as it shows, until destroyed: records its title and the text of its
// check box ("" when it has none), ticks the check box when tick is set, and presses its button.
class BoxAnswerer
{
public:
    // One answered box: its title, and the text of its check box (the offer), which is empty when
    // there is none.
    struct Box
    {
        QString title;
        QString offer;
    };

    BoxAnswerer()
    {
        // The timer is a member, so answering stops when the answerer is destroyed. A block scope
        // can therefore limit it to part of a test.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Only a visible message box is answered. Other modal dialogs, or none, are left
            // alone, so one box is recorded once per tick at most.
            if (!box || !box->isVisible())
                return;
            shown.append({box->windowTitle(), box->checkBox() ? box->checkBox()->text() : QString()});
            // The check box is ticked before the button is pressed, so the box closes with the
            // choice set and the host can read it afterwards.
            if (box->checkBox() && tick)
                box->checkBox()->setChecked(true);
            // Presses the first button. The error and message boxes answered here have only an OK
            // button.
            box->buttons().first()->click();
        });
        m_timer.start();
    }

    QList<Box> shown;
    bool tick = false;

private:
    QTimer m_timer;
};

// Lets QCOMPARE compare lists of boxes by title and offer.
bool operator==(const BoxAnswerer::Box &a, const BoxAnswerer::Box &b)
{
    return a.title == b.title && a.offer == b.offer;
}

// The window's host without the draw that may open the home page.
class QuietQtHost : public QtHost
{
public:
    // Every draw returns the top of its range, so the result is fixed. openUrl does nothing, so no
    // page is opened either way.
    int drawRandom(int, int high) override { return high; }
    void openUrl(const QUrl &) override {}
};

} // namespace

// Tests the real Qt host: its boxes, input dialog, settings file, focus moves, error-box gate,
// opener, and how box texts are broken into lines.
class TestQtHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void errorBox();
    void messageBoxes();
    void inputBoxCancelGivesEmptyText();
    void settingsAreWrittenAtOnce();
    void twoCopiesLastSaveWins();
    void focusMovesToTheNamedInput();
    void errorBoxGate_data();
    void errorBoxGate();
    void errorBoxOffersToStopFurtherBoxes();
    void renamingFloodStopsAtTheUsersWord();
    void openingWithoutAnOpenerSaysSo_data();
    void openingWithoutAnOpenerSaysSo();
    void boxesKeepAddressesAndPathsWhole_data();
    void boxesKeepAddressesAndPathsWhole();
    void copiedBoxTextHasNoJoiners();

private:
    // A temporary folder that holds this run's settings files.
    test::TestDir m_config;
};

void TestQtHost::initTestCase()
{
    // The settings of this test live in its own folder, never in the user's.
    QStandardPaths::setTestModeEnabled(true);
    // Both the native and the INI formats are pointed at the test folder, so whichever one the
    // host uses lands there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    SetApplicationTitle();
}

void TestQtHost::errorBox()
{
    ErrorReport report;
    report.description = QStringLiteral("Type mismatch");
    report.location = QStringLiteral("Form1.Form_Load");
    report.line = 120;

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    whenDialogShows([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    QtHost host;
    host.reportError(report);

    QCOMPARE(title, QStringLiteral("Application Error"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The text is the description, then "in" with a fixed project prefix before the location and
    // the line, then the support address from the build configuration.
    QCOMPARE(text,
             QStringLiteral("Type mismatch\nin QuilloryProj2021/08/31.Form1.Form_Load at line 120\n\n"
                            "Please email screenshot of this message to " QUILLORY_SUPPORT_ADDRESS));
    // The box shows the report's own text, its CR LF and CR as line breaks.
    QCOMPARE(text, report.text().replace("\r\n", "\n").replace('\r', '\n'));
}

void TestQtHost::messageBoxes()
{
    QtHost host;
    QString title;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;
    // Arms whenDialogShows with the button to press. answer is captured by value, so each arming
    // keeps its own button while writing to the shared locals.
    auto record = [&](QMessageBox::StandardButton answer) {
        whenDialogShows([&, answer](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(answer)->click();
        });
    };

    record(QMessageBox::Ok);
    host.showMessage(QStringLiteral("Done."));
    // A plain message has its own short title and no icon, unlike the error box with its warning
    // icon.
    QCOMPARE(title, QStringLiteral("Quillory"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    record(QMessageBox::Yes);
    // askYesNo returns true for Yes and false for No, and offers only those two buttons.
    QVERIFY(host.askYesNo(QStringLiteral("Go on?")));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    record(QMessageBox::No);
    QVERIFY(!host.askYesNo(QStringLiteral("Go on?")));
}

void TestQtHost::inputBoxCancelGivesEmptyText()
{
    QtHost host;
    // A cancelled input dialog returns an empty text, not the default "*", so the caller cannot
    // tell a cancel from an emptied field.
    whenDialogShows([](QDialog *dialog) { dialog->reject(); });
    QCOMPARE(host.askText(QStringLiteral("Extension?"), QStringLiteral("*")), QString());
    whenDialogShows([](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
        // The default is shown in the field, and the accepted text replaces it.
        QCOMPARE(input->textValue(), QStringLiteral("*"));
        input->setTextValue(QStringLiteral("txt"));
        input->accept();
    });
    QCOMPARE(host.askText(QStringLiteral("Extension?"), QStringLiteral("*")), QStringLiteral("txt"));
}

void TestQtHost::settingsAreWrittenAtOnce()
{
    {
        QtHost host;
        // A key that was never saved gives back the default passed in.
        QCOMPARE(host.setting(QStringLiteral("Option"), QStringLiteral("1")), QStringLiteral("1"));
        host.saveSetting(QStringLiteral("Text2"), QStringLiteral(" 12 "));
        // On disk before the host goes away.
        const QString file = m_config.path(QStringLiteral("Vantorel/Quillory Software.conf"));
        // The file is there while the host still exists, so each saveSetting is written out at
        // once, not when the host is destroyed.
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    }
    QtHost again;
    // A new host reads " 12 " with its spaces kept.
    QCOMPARE(again.setting(QStringLiteral("Text2"), QString()), QStringLiteral(" 12 "));
}

// Before, a save equal to the value this copy had read was skipped: A stores 1, B stores 3, A
// stores 1 again, and the file kept 3. Reads did not see B's writes either.
void TestQtHost::twoCopiesLastSaveWins()
{
    // Writes to the same settings folder as a second running copy. The test expects its save to
    // return an empty text.
    const test::OtherCopy other(m_config.path());
    QtHost host;
    host.saveSetting(QStringLiteral("Option"), QStringLiteral("1"));
    QCOMPARE(other.save(QStringLiteral("Option"), QStringLiteral("3")), QString());
    // The host reads the other copy's 3, so setting() reads the file as it is now, not a value
    // kept from earlier.
    QCOMPARE(host.setting(QStringLiteral("Option"), QString()), QStringLiteral("3"));
    host.saveSetting(QStringLiteral("Option"), QStringLiteral("1"));
    QCOMPARE(other.get(QStringLiteral("Option")), QStringLiteral("1"));

    // The same without a read in between: the save compares with the file as it is now, not with
    // what this copy saw last.
    QCOMPARE(other.save(QStringLiteral("Option"), QStringLiteral("3")), QString());
    host.saveSetting(QStringLiteral("Option"), QStringLiteral("1"));
    QCOMPARE(other.get(QStringLiteral("Option")), QStringLiteral("1"));
}

void TestQtHost::focusMovesToTheNamedInput()
{
    QWidget window;
    auto *text4 = new QLineEdit(&window);
    text4->setObjectName(QStringLiteral("Text4"));
    auto *text5 = new QLineEdit(&window);
    text5->setObjectName(QStringLiteral("Text5"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QtHost host;
    // moveFocus finds the input by object name within the window given here.
    host.setWindow(&window);
    host.moveFocus(QStringLiteral("Text5"));
    // QTRY_COMPARE keeps waiting, since the focus may change only after events are processed.
    QTRY_COMPARE(QApplication::focusWidget(), text5);
    host.moveFocus(QStringLiteral("Text4"));
    QTRY_COMPARE(QApplication::focusWidget(), text4);
}

void TestQtHost::errorBoxGate_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("script"); // "begin X", "end", "report", "report+tick" (the user ticks), "hidden N"
    QTest::addColumn<QStringList>("boxes");  // for each report: "box" (no offer), "box X" (offer for X) or "none"
    QTest::newRow("outside/every-report-boxed") << QStringList{"report", "report+tick", "report"}
                                                << QStringList{"box", "box", "box"};
    // Inside the renaming, the first two reports get boxes offering to stop. The tick on the
    // second stops the rest, so the next two get no box and are counted as 2 hidden.
    QTest::newRow("command/stopped-for-the-rest") << QStringList{"begin renaming", "report", "report+tick", "report", "report", "hidden 2", "end"}
                                                  << QStringList{"box renaming", "box renaming", "none", "none"};
    QTest::newRow("command/next-shows-again") << QStringList{"begin renaming", "report+tick", "report", "end", "begin command", "report", "end", "report"}
                                              << QStringList{"box renaming", "none", "box command", "box"};
    // The inner command offers its own stop even though the renaming was stopped. After the inner
    // one ends, the renaming's stop still holds, and each command counts its own hidden reports (1
    // each).
    QTest::newRow("nested/inner-has-its-own-offer") << QStringList{"begin renaming", "report+tick", "begin command", "report", "report+tick", "report", "hidden 1", "end", "report", "hidden 1", "end"}
                                                    << QStringList{"box renaming", "box command", "box command", "none", "none"};
    QTest::newRow("nested/inner-choice-stays-inside") << QStringList{"begin renaming", "begin command", "report+tick", "report", "end", "report"}
                                                      << QStringList{"box command", "none", "box renaming"};
    // Ending with no command open is harmless: the next report gets a box with no offer, and
    // nothing counts as hidden.
    QTest::newRow("end-without-begin") << QStringList{"end", "report", "hidden 0"} << QStringList{"box"};
    // clang-format on
}

void TestQtHost::errorBoxGate()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, boxes);
    ErrorBoxGate gate;
    QStringList seen;
    for (const QString &step : script) {
        if (step.startsWith("begin ")) {
            // mid(6) drops "begin " and leaves the command name.
            gate.beginCommand(step.mid(6));
        } else if (step == "end") {
            gate.endCommand();
        } else if (step.startsWith("hidden ")) {
            QCOMPARE(gate.hiddenReports(), step.mid(7).toInt());
        } else if (!gate.admit()) {
            seen << "none";
        } else {
            const QString offer = gate.offer();
            QVERIFY(offer.isEmpty() || offer.startsWith("Don't show further errors of this "));
            // mid(34) drops the 34 characters of "Don't show further errors of this " and leaves
            // the command name.
            seen << (offer.isEmpty() ? QStringLiteral("box") : "box " + offer.mid(34));
            // stopShowing is called only when there was an offer, so a tick outside a command
            // changes nothing, as the "outside" row shows.
            if (step == "report+tick" && !offer.isEmpty())
                gate.stopShowing();
        }
    }
    QCOMPARE(seen, boxes);
}

void TestQtHost::errorBoxOffersToStopFurtherBoxes()
{
    ErrorReport report;
    report.description = QStringLiteral("Permission denied");
    report.location = QStringLiteral("Form1.PushButton2_Click");
    report.line = 114;
    QtHost host;
    BoxAnswerer answers;
    host.reportError(report); // outside a command: no offer
    host.beginCommand(QStringLiteral("renaming"));
    host.reportError(report);
    // tick is set after the second report. The second box is closed unticked and the third ticked,
    // so reports four and five get no box.
    answers.tick = true;
    host.reportError(report);
    host.reportError(report); // no box: this must not wait for an answer
    host.reportError(report);
    // The two reports that got no box are counted as hidden.
    QCOMPARE(host.errorBoxes().hiddenReports(), 2);
    host.endCommand();
    // A new command starts without the earlier choice and offers its own stop.
    host.beginCommand(QStringLiteral("command"));
    answers.tick = false;
    host.reportError(report);
    host.endCommand();
    const QString title = QStringLiteral("Application Error");
    QCOMPARE(answers.shown,
             (QList<BoxAnswerer::Box>{{title, QString()},
                                      {title, "Don't show further errors of this renaming"},
                                      {title, "Don't show further errors of this renaming"},
                                      {title, "Don't show further errors of this command"}}));
}

// A renaming of many files on a folder that refuses them showed one modal box per file, with no
// way out: the user was locked out until the last one.
void TestQtHost::renamingFloodStopsAtTheUsersWord()
{
    test::TestDir program, data;
    test::FaultyFileSystem fs;
    // Every rename without replacing fails with EACCES, so each of the 50 rows reports an error.
    fs.fail(test::FaultyFileSystem::Op::RenameNoReplace, EACCES);
    QuietQtHost host;
    // The settings are saved before the window is built, so Form1 starts with Option1 and the text
    // "a", and PreviewRename plans all 50 files.
    host.saveSetting(QStringLiteral("Option"), QStringLiteral("1"));
    host.saveSetting(QStringLiteral("Text1"), QStringLiteral("a"));
    Form1 form(host, fs, program.path(), data.path());
    host.setWindow(&form);
    QStringList entries;
    for (int i = 0; i < 50; ++i)
        entries << QStringLiteral("/refusing/a%1").arg(i);
    form.fileList().append(entries);
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 50);

    BoxAnswerer answers;
    answers.tick = true;
    // With tick set, the first error box is ticked. The other 49 errors show no box, and only the
    // closing message follows.
    form.PushButton2_Click();
    const BoxAnswerer::Box refused{"Application Error", "Don't show further errors of this renaming"};
    const BoxAnswerer::Box done{"Quillory", QString()};
    QCOMPARE(answers.shown, (QList<BoxAnswerer::Box>{refused, done}));
    // Every row was still tried and skipped.
    QCOMPARE(fs.calls.filter(QStringLiteral("renameNoReplace")).size(), 50);

    // The next renaming shows its boxes again.
    form.fileList().clear();
    form.fileList().append(entries.mid(0, 3));
    form.PreviewRename();
    answers.shown.clear();
    answers.tick = false;
    form.PushButton2_Click();
    // A new renaming is a new command, so each of its three errors shows a box again.
    QCOMPARE(answers.shown, (QList<BoxAnswerer::Box>{refused, refused, refused, done}));
}

void TestQtHost::openingWithoutAnOpenerSaysSo_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("named");
    QTest::newRow("folder") << QUrl::fromLocalFile(QStringLiteral("/data/Samples")) << QStringLiteral("/data/Samples");
    QTest::newRow("page") << QUrl(QStringLiteral("https://www.example.com/quillory"))
                          << QStringLiteral("https://www.example.com/quillory");
}

// Without xdg-open, opening the sample folder or the home page did nothing, with no word why.
void TestQtHost::openingWithoutAnOpenerSaysSo()
{
    QFETCH(QUrl, url);
    QFETCH(QString, named);
    QtHost host;
    QList<QUrl> asked;
    bool opens = true;
    // setOpener replaces what openUrl calls. Its result says whether the URL was opened, and asked
    // records every call.
    host.setOpener([&](const QUrl &u) {
        asked.append(u);
        return opens;
    });
    {
        // The answerer lives only in this block, so it cannot take the box that whenDialogShows
        // answers below.
        BoxAnswerer answerer;
        host.openUrl(url);
        QCOMPARE(asked, QList<QUrl>{url});
        QVERIFY(answerer.shown.isEmpty());
    }

    opens = false;
    QString text;
    whenDialogShows([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        text = box->text().remove(kWordJoiner); // without what holds the address together
        box->button(QMessageBox::Ok)->click();
    });
    host.openUrl(url);
    // The opener is still tried first; the box appears only because it returned false.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(text,
             QStringLiteral("No program was found to open ") + named
                 + QStringLiteral(". Install xdg-utils (it provides xdg-open) so that Quillory can open "
                                  "folders and pages."));
}

void TestQtHost::boxesKeepAddressesAndPathsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whole"); // no line may start inside this piece of the text
    const QString address = QStringLiteral(QUILLORY_CONTACT_PAGE);
    QTest::newRow("help/address")
        << "Please make a backup of your files before find and replacing within the filenames. "
           "Questions? Please contact Team Vantorel at "
            + address
        << address;
    // The piece is the opening quote, the slash and the first letter, so no line may start right
    // after the quote or right after the slash.
    QTest::newRow("undo-error/path") << "File already exists: \"/holiday/Lisbon/IMG_0001.jpg\" is taken, so "
                                        "\"/holiday/Lisbon/IMG_0001 - copy - copy "
                                        "- copy.jpg\" keeps its name"
                                     << "\"/h";
}

// Before, the Help box broke its address after "https://", and the undo's error box a path right
// after its opening "/.
void TestQtHost::boxesKeepAddressesAndPathsWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, whole);
    // BoxLayoutText only inserts word joiners: removing them must give back the text unchanged.
    const QString laidOut = BoxLayoutText(text);
    QCOMPARE(QString(laidOut).remove(kWordJoiner), text);
    // Where lines start, as positions in the text without the joiners.
    const auto lineStarts = [](const QString &shown, int width) {
        QTextLayout layout(shown, QApplication::font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QList<qsizetype> starts;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // textStart counts the joiners in front of it. Subtracting them maps a line start to
            // its position in the plain text, so both layouts are compared at the same positions.
            starts.append(line.textStart() - shown.left(line.textStart()).count(kWordJoiner));
        }
        layout.endLayout();
        return starts;
    };
    const auto startsInside = [&](const QList<qsizetype> &starts) {
        // Every occurrence of the piece is checked. A line may start at the piece's first
        // character; only a start strictly inside it fails.
        for (qsizetype piece = text.indexOf(whole); piece >= 0; piece = text.indexOf(whole, piece + 1))
            for (const qsizetype start : starts)
                if (start > piece && start < piece + whole.size())
                    return true;
        return false;
    };
    bool plainTextBreaksThere = false;
    // Widths from 60 to 700 px in steps of 2 try many wrap points. The laid-out text must never
    // break inside the piece, and the plain text must do so at least once.
    for (int width = 60; width <= 700; width += 2) {
        QVERIFY2(!startsInside(lineStarts(laidOut, width)), qPrintable(QString::number(width)));
        plainTextBreaksThere = plainTextBreaksThere || startsInside(lineStarts(text, width));
    }
    QVERIFY(plainTextBreaksThere); // the fault shows without the joiners
}

void TestQtHost::copiedBoxTextHasNoJoiners()
{
    const QString text = QStringLiteral("Questions? Please contact Team Vantorel at " QUILLORY_CONTACT_PAGE);
    QString shown, copied;
    whenDialogShows([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        shown = box->text();
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        // Copied from the box as the user does: the text selected, then Ctrl+C.
        label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByKeyboard);
        // Selects the whole label text, word joiners included.
        label->setSelection(0, int(label->text().size()));
        QVERIFY(label->hasSelectedText());
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        box->button(QMessageBox::Ok)->click();
    });
    QtHost host;
    host.showMessage(text);
    QVERIFY(shown.contains(kWordJoiner));
    // The box shows word joiners, yet the copied text must equal the original without them.
    QCOMPARE(copied, text);
}

QTEST_MAIN(TestQtHost)
#include "tst_qthost.moc"
