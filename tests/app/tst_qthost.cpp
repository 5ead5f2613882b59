// SPDX-License-Identifier: GPL-3.0-or-later
#include "buildconfig.h"
#include "errorreport.h"
#include "othercopy.h"
#include "qthost.h"
#include "startup.h"
#include "testdir.h"

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace quillory;

namespace {

// Answers the next modal dialog as soon as it shows: inspect() sees it, then it is closed.
void whenDialogShows(const std::function<void(QDialog *)> &inspect)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            inspect(dialog);
        }
    });
    timer->start();
}

} // namespace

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

private:
    test::TestDir m_config;
};

void TestQtHost::initTestCase()
{
    // The settings of this test live in its own folder, never in the user's.
    QStandardPaths::setTestModeEnabled(true);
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
    QCOMPARE(title, QStringLiteral("Quillory"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    record(QMessageBox::Yes);
    QVERIFY(host.askYesNo(QStringLiteral("Go on?")));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    record(QMessageBox::No);
    QVERIFY(!host.askYesNo(QStringLiteral("Go on?")));
}

void TestQtHost::inputBoxCancelGivesEmptyText()
{
    QtHost host;
    whenDialogShows([](QDialog *dialog) { dialog->reject(); });
    QCOMPARE(host.askText(QStringLiteral("Extension?"), QStringLiteral("*")), QString());
    whenDialogShows([](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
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
        QCOMPARE(host.setting(QStringLiteral("Option"), QStringLiteral("1")), QStringLiteral("1"));
        host.saveSetting(QStringLiteral("Text2"), QStringLiteral(" 12 "));
        // On disk before the host goes away.
        const QString file = m_config.path(QStringLiteral("Vantorel/Quillory Software.conf"));
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    }
    QtHost again;
    QCOMPARE(again.setting(QStringLiteral("Text2"), QString()), QStringLiteral(" 12 "));
}

// Before, a save equal to the value this copy had read was skipped: A stores 1, B stores 3, A
// stores 1 again, and the file kept 3. Reads did not see B's writes either.
void TestQtHost::twoCopiesLastSaveWins()
{
    const test::OtherCopy other(m_config.path());
    QtHost host;
    host.saveSetting(QStringLiteral("Option"), QStringLiteral("1"));
    QCOMPARE(other.save(QStringLiteral("Option"), QStringLiteral("3")), QString());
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
    host.setWindow(&window);
    host.moveFocus(QStringLiteral("Text5"));
    QTRY_COMPARE(QApplication::focusWidget(), text5);
    host.moveFocus(QStringLiteral("Text4"));
    QTRY_COMPARE(QApplication::focusWidget(), text4);
}

QTEST_MAIN(TestQtHost)
#include "tst_qthost.moc"
