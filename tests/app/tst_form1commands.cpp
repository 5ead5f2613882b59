// SPDX-License-Identifier: GPL-3.0-or-later
// The list commands, Help and the samples, driven through the window's buttons offscreen with
// scripted dialog answers.
#include "buildconfig.h"
#include "filelistmodel.h"
#include "form1.h"
#include "samples.h"
#include "scriptedhost.h"
#include "tempfiles.h"
#include "testdir.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

using namespace quillory;
using test::ScriptedHost;
using Settings = QMap<QString, QString>;

class TestForm1Commands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void cleanup();
    void addFilesBuildsThePreview();
    void addFilesInFolder();
    void loadListFile();
    void clearListEmptiesSummaryAndPlan();
    void clearListUnderHourglassKeepsEntries();
    void filters();
    void help();
    void samples();
    void samplesSetUpTheExampleRuleQuietly_data();
    void samplesSetUpTheExampleRuleQuietly();
    void dropFilesAndFolders();
    void plainTextIsRefused();
    void otherMachinesFilesAreRefused();
    void eachCommandIsOneScope_data();
    void eachCommandIsOneScope();

private:
    void start()
    {
        m_form = std::make_unique<Form1>(m_host, SystemFileSystem(), m_program.path(), m_data.path());
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void click(const char *button)
    {
        auto *b = m_form->findChild<QPushButton *>(QLatin1String(button));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void chooseRemove(const QString &text)
    {
        m_form->findChild<QRadioButton *>("Option1")->setChecked(true);
        m_form->findChild<QLineEdit *>("Text1")->setText(text);
    }
    QString path(const QString &name) const { return m_files.path() + '/' + name; }
    // Sends a drag and a drop of this data onto the file list; answers whether the drag was accepted.
    bool drop(QMimeData *data)
    {
        QWidget *target = m_form->findChild<QTreeView *>("ListView1")->viewport();
        const QPoint at(20, 20);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return true;
    }

    test::TestDir m_program, m_data, m_files;
    ScriptedHost m_host;
    std::unique_ptr<Form1> m_form;
};

void TestForm1Commands::init()
{
    m_host = ScriptedHost();
    for (const QString &n : QDir(m_files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        QFileInfo(path(n)).isDir() ? (void)QDir(path(n)).removeRecursively() : (void)QFile::remove(path(n));
}

void TestForm1Commands::cleanup()
{
    m_form.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestForm1Commands::addFilesBuildsThePreview()
{
    start();
    chooseRemove("a");
    m_host.fileAnswers.enqueue({path("banana.txt"), path("kiwi.txt")});
    click("PushButton3");
    QCOMPARE(m_form->fileList().entries(), (QStringList{path("banana.txt"), path("kiwi.txt")}));
    QCOMPARE(m_form->summaryText(), path("banana.txt") + " file will be renamed to " + path("bnn.txt") + "\r\n");
}

void TestForm1Commands::addFilesInFolder()
{
    QVERIFY(m_files.makeFiles({"a1.txt", "sub/a2.TXT", "a3.doc"}));
    start();
    chooseRemove("a");
    m_host.textAnswers.enqueue("txt");
    m_host.folderAnswers.enqueue(m_files.path());
    click("PushButton4");
    QCOMPARE(m_form->fileList().entries(), (QStringList{path("a1.txt"), path("sub/a2.TXT")}));
    QCOMPARE(m_form->plan().rows.size(), 2);
    QCOMPARE(m_host.settings.value("Extension"), QStringLiteral("txt"));
    QCOMPARE(m_host.settings.value("LastFolder"), m_files.path());
    QVERIFY(!m_form->isHourglass());
}

void TestForm1Commands::loadListFile()
{
    QVERIFY(test::WriteFile(path("list.txt"), "/d/a1\r\n/d/b\r\n"));
    start();
    chooseRemove("a");
    m_host.fileAnswers.enqueue({path("list.txt")});
    click("PushButton5");
    QCOMPARE(m_form->fileList().entries(), (QStringList{"/d/a1", "/d/b"}));
    QCOMPARE(m_form->summaryText(), QStringLiteral("/d/a1 file will be renamed to /d/1\r\n"));
    QVERIFY(m_host.calls("message").contains("File should look like:\r/test/1.txt\r/test/2.txt\retc."));
}

void TestForm1Commands::clearListEmptiesSummaryAndPlan()
{
    start();
    chooseRemove("a");
    m_host.fileAnswers.enqueue({path("a1")});
    click("PushButton3");
    QCOMPARE(m_form->plan().rows.size(), 1);
    // Rule 2 without its input: the preview refuses to build, yet nothing of the old plan may stay
    // for Start Renaming to carry out unseen.
    m_form->findChild<QRadioButton *>("Option2")->setChecked(true);
    m_host.journal.clear();
    click("PushButton7");
    QCOMPARE(m_form->fileList().count(), 0);
    QCOMPARE(m_form->summaryText(), QString());
    QVERIFY(m_form->plan().rows.isEmpty());
    QCOMPARE(m_host.calls("message"),
             (QStringList{"You forgot to input first n characters remove.", "n characters must be numeric entry."}));
}

void TestForm1Commands::clearListUnderHourglassKeepsEntries()
{
    start();
    chooseRemove("a");
    m_host.fileAnswers.enqueue({path("a1")});
    click("PushButton3");
    m_form->setHourglass(true);
    m_form->PushButton7_Click();
    QCOMPARE(m_form->fileList().count(), 1);
    // The preview is rebuilt from the entries that stayed.
    QCOMPARE(m_form->plan().rows.size(), 1);
}

void TestForm1Commands::filters()
{
    start();
    chooseRemove("a");
    m_host.fileAnswers.enqueue({"/d/a.txt", "/d/b.doc", "/d/c.TXT"});
    click("PushButton3");
    m_host.textAnswers.enqueue(".txt");
    click("PushButton9");
    QCOMPARE(m_form->fileList().entries(), QStringList{"/d/b.doc"});
    QVERIFY(m_form->plan().rows.isEmpty()); // rebuilt: "b.doc" has no "a"

    m_host.textAnswers.enqueue("zzz");
    click("PushButton10");
    QCOMPARE(m_form->fileList().count(), 0);

    m_host.journal.clear();
    click("PushButton9"); // cancelled: nothing at all
    QCOMPARE(m_host.journal, QStringList{"ask: Remove entries containing:  []"});
}

void TestForm1Commands::help()
{
    start();
    click("PushButton6");
    QCOMPARE(m_host.calls("message"),
             QStringList{"Please make a backup of your files before find and replacing within the filenames. "
                         "Questions? Please contact Team Vantorel at " QUILLORY_CONTACT_PAGE});
}

void TestForm1Commands::samples()
{
    QVERIFY(QDir(m_program.path()).mkdir("Samples"));
    for (const char *n : {"banana.txt", "kiwi.txt"})
        QVERIFY(test::WriteFile(m_program.path() + "/Samples/" + n, "x"));
    m_host.settings.insert("Option", "2");
    start(); // the first start records the samples
    m_host.yesNoAnswers.enqueue(true);
    click("PushButton8");
    const QString samples = m_data.path() + "/Samples/"; // the user's copy
    QCOMPARE(m_form->fileList().entries(), (QStringList{samples + "banana.txt", samples + "kiwi.txt"}));
    QCOMPARE(m_form->chosenOption(), 1);
    QCOMPARE(m_form->chosenRule()->piece, QStringLiteral("a"));
    QCOMPARE(m_host.settings.value("Option"), QStringLiteral("1"));
    QCOMPARE(m_host.settings.value("Text1"), QStringLiteral("a"));
    QCOMPARE(m_form->summaryText(), samples + "banana.txt file will be renamed to " + samples + "bnn.txt\r\n");
    QCOMPARE(m_host.calls("open"), QStringList{QUrl::fromLocalFile(m_data.path() + "/Samples").toString()});
}

void TestForm1Commands::samplesSetUpTheExampleRuleQuietly_data()
{
    // clang-format off
    QTest::addColumn<Settings>("profile");
    QTest::addColumn<QStringList>("saves"); // what the handlers store, in order
    QTest::newRow("fresh") << Settings{} << QStringList{"Text1 = a"};
    QTest::newRow("rule-1-other-text") << Settings{{"Text1", "x"}} << QStringList{"Text1 = a"};
    QTest::newRow("rule-2-without-input") << Settings{{"Option", "2"}} << QStringList{"Option = 1", "Text1 = a"};
    QTest::newRow("rule-4-complete") << Settings{{"Option", "4"}, {"Text4", "1"}, {"Text5", "n"}}
                                     << QStringList{"Option = 1", "Text1 = a"};
    // clang-format on
}

// On a fresh profile the first press said "You forgot to input text to remove.": the rule-1
// handler ran (and previewed) although rule 1 was chosen already and "a" not yet typed.
void TestForm1Commands::samplesSetUpTheExampleRuleQuietly()
{
    QFETCH(Settings, profile);
    QFETCH(QStringList, saves);
    QVERIFY(QDir().mkpath(m_program.path() + "/Samples"));
    if (!QFile::exists(m_program.path() + "/Samples/banana.txt")) // the samples test may have made it
        QVERIFY(test::WriteFile(m_program.path() + "/Samples/banana.txt", "x"));
    m_host.settings = profile;
    start();
    QStringList previews; // the rule and text each shown plan was built from
    connect(m_form.get(), &Form1::planChanged, this, [this, &previews] {
        previews << QString::number(m_form->chosenOption()) + ":" + m_form->findChild<QLineEdit *>("Text1")->text();
    });
    m_host.journal.clear();
    click("PushButton8");
    QVERIFY2(m_host.calls("message").isEmpty(), qPrintable(m_host.calls("message").join('|')));
    QVERIFY(m_host.errors.isEmpty());
    QCOMPARE(m_host.calls("save"), saves);
    QVERIFY(!previews.isEmpty());
    QCOMPARE(previews, QStringList(previews.size(), "1:a")); // only the finished rule was previewed
    const QString samples = m_data.path() + "/Samples/";
    QCOMPARE(m_form->summaryText(), samples + "banana.txt file will be renamed to " + samples + "bnn.txt\r\n");
}

void TestForm1Commands::dropFilesAndFolders()
{
    QVERIFY(m_files.makeFiles({"x.txt", "~lock.doc", "A/a1.txt", "A/~a.doc"}));
    start();
    chooseRemove("a");
    auto *data = new QMimeData;
    data->setUrls(
        {QUrl::fromLocalFile(path("x.txt")), QUrl::fromLocalFile(path("A")), QUrl::fromLocalFile(path("~lock.doc"))});
    QVERIFY(drop(data));
    delete data;
    QCOMPARE(m_form->fileList().entries(), (QStringList{path("x.txt"), path("A/a1.txt"), path("~lock.doc")}));
    // Before, a drop built no preview: the summary stayed empty and Start Renaming did nothing.
    QCOMPARE(m_form->summaryText(), path("A/a1.txt") + " file will be renamed to " + path("A/1.txt") + "\r\n");
    QVERIFY(!m_form->busyFlags().IsBusy);
    QVERIFY(!m_form->isHourglass());
}

void TestForm1Commands::plainTextIsRefused()
{
    start();
    QMimeData data;
    data.setText(QStringLiteral("/some/path.txt"));
    QVERIFY(!drop(&data));
    QCOMPARE(m_form->fileList().count(), 0);
}

// Before, "file://otherhost/..." was taken as the local path after the host: a file of another
// machine could put a local file of the same path into the list.
void TestForm1Commands::otherMachinesFilesAreRefused()
{
    QVERIFY(m_files.makeFiles({"x.txt", "y.txt"}));
    start();
    QUrl remote = QUrl::fromLocalFile(path("x.txt"));
    remote.setHost(QStringLiteral("otherhost"));
    QMimeData onlyRemote;
    onlyRemote.setUrls({remote});
    QVERIFY(!drop(&onlyRemote));
    QCOMPARE(m_form->fileList().count(), 0);

    // Among this machine's files (with or without "localhost") the other machine's is left out.
    QUrl local = QUrl::fromLocalFile(path("y.txt"));
    local.setHost(QStringLiteral("localhost"));
    QMimeData mixed;
    mixed.setUrls({remote, local, QUrl::fromLocalFile(path("x.txt"))});
    QVERIFY(drop(&mixed));
    QCOMPARE(m_form->fileList().entries(), (QStringList{path("y.txt"), path("x.txt")}));
    QVERIFY(m_host.errors.isEmpty());
}

void TestForm1Commands::eachCommandIsOneScope_data()
{
    // clang-format off
    QTest::addColumn<QString>("control"); // a button, or "drop"
    QTest::addColumn<QString>("what");
    QTest::newRow("start-renaming") << "PushButton2" << "renaming";
    for (const char *button : {"PushButton3", "PushButton4", "PushButton5", "PushButton6", "PushButton7",
                               "PushButton8", "PushButton9", "PushButton10"})
        QTest::newRow(button) << button << "command";
    QTest::newRow("drop") << "drop" << "command";
    // clang-format on
}

// The error box's offer to show no further errors holds for one command: the host is told where
// each command begins and ends, and the renaming's reports fall inside it.
void TestForm1Commands::eachCommandIsOneScope()
{
    QFETCH(QString, control);
    QFETCH(QString, what);
    start();
    chooseRemove("a");
    m_form->fileList().append(QStringList{path("gone/a1"), path("gone/a2")});
    m_form->PreviewRename();
    m_host.commands.clear();
    m_host.errors.clear();
    m_host.errorCommands.clear();
    if (control == "drop") {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path("gone/a3"))});
        QVERIFY(drop(&data));
    } else {
        click(qPrintable(control));
    }
    QCOMPARE(m_host.commands, (QStringList{"begin " + what, "end " + what}));
    QCOMPARE(m_host.errorCommands, QStringList(m_host.errors.size(), what));
    if (control == "PushButton2")
        QCOMPARE(m_host.errors.size(), 2); // both rows: their folder does not exist
}

QTEST_MAIN(TestForm1Commands)
#include "tst_form1commands.moc"
