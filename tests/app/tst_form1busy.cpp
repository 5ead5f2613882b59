// SPDX-License-Identifier: GPL-3.0-or-later
// Long work in the window: a folder walk is a busy time that Esc can end, the caption shows the
// progress of walks and renamings, and closing the window in the middle of long work ends the
// program at once. The user's actions come from inside the work, through a file-system hook or a
// turn of events, as they would arrive on a real display.
#include "faultyfilesystem.h"
#include "filelistmodel.h"
#include "form1.h"
#include "scriptedhost.h"
#include "tempfiles.h"
#include "testdir.h"
#include "windowtest.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace quillory;
using test::FaultyFileSystem;
using test::ScriptedHost;

namespace {

// A scripted host that can also act when a message shows (the user reads the caption then).
class MessageHost : public ScriptedHost
{
public:
    void showMessage(const QString &text) override
    {
        ScriptedHost::showMessage(text);
        if (onMessage)
            onMessage();
    }
    std::function<void()> onMessage;
};

} // namespace

class TestForm1Busy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void cleanup();
    void walkIsABusyTime();
    void escStopsTheWalkKeepingWhatItFound();
    void droppedFolderIsABusyTimeToo();
    void renamingShowsItsProgressInTheCaption();
    void closingDuringLongWork_data();
    void closingDuringLongWork();
    void closingEndsTheProcessAtOnce_data();
    void closingEndsTheProcessAtOnce();

private:
    Form1 &start()
    {
        m_host.settings = {{"Snapshot", "x"}, {"Text1", "a"}};
        m_form = std::make_unique<Form1>(m_host, m_fs, m_program->path(), m_data->path());
        test::ShowWindow(*m_form);
        return *m_form;
    }
    template <typename T = QWidget> T *control(const char *name) const { return test::Control<T>(*m_form, name); }
    void click(const char *button) { QTest::mouseClick(control(button), Qt::LeftButton); }
    // A tree of ten folders d0..d9 with three files each; "a" in every name.
    void makeTree()
    {
        for (int d = 0; d < 10; ++d)
            for (int f = 0; f < 3; ++f)
                QVERIFY(m_files->makeFile(QStringLiteral("tree/d%1/a%2.txt").arg(d).arg(f), "x"));
    }
    // Runs the user's action once, when the walk lists the folder named so.
    void whenListing(const QString &folder, const std::function<void()> &action)
    {
        auto done = std::make_shared<bool>(false);
        m_fs.before(FaultyFileSystem::Op::ListFolder, [=](const QByteArray &path, const QByteArray &) {
            if (*done || !path.endsWith(("/" + folder + "/").toUtf8()))
                return;
            *done = true;
            action();
        });
    }
    QStringList treeFiles(int folders) const
    {
        QStringList out;
        for (int d = 0; d < folders; ++d)
            for (int f = 0; f < 3; ++f)
                out.append(m_files->path(QStringLiteral("tree/d%1/a%2.txt").arg(d).arg(f)));
        return out;
    }

    std::unique_ptr<test::TestDir> m_program, m_data, m_files;
    FaultyFileSystem m_fs;
    MessageHost m_host;
    std::unique_ptr<Form1> m_form;
};

void TestForm1Busy::init()
{
    m_program = std::make_unique<test::TestDir>();
    m_data = std::make_unique<test::TestDir>();
    m_files = std::make_unique<test::TestDir>();
    m_fs.before(FaultyFileSystem::Op::ListFolder, [](const QByteArray &, const QByteArray &) {});
}

void TestForm1Busy::cleanup()
{
    m_form.reset();
    m_host = MessageHost();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestForm1Busy::walkIsABusyTime()
{
    // Before, Start Renaming during a long walk renamed the files of a partial plan, and the
    // walk's plan then listed them again as stale rows.
    makeTree();
    QVERIFY(m_files->makeFiles({"earlier/a.txt"}));
    Form1 &form = start();
    form.fileList().append(m_files->path("earlier/a.txt"));
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 1);

    QSignalSpy planChanges(&form, &Form1::planChanged);
    bool acted = false;
    whenListing("d4", [&] {
        acted = true;
        QVERIFY(form.busyFlags().IsBusy);
        QVERIFY(form.isHourglass());
        QVERIFY(form.windowTitle().startsWith("Quillory Software - reading folders: "));
        m_host.journal.clear();
        click("PushButton2"); // Start Renaming waits
        for (const char *button :
             {"PushButton3", "PushButton4", "PushButton5", "PushButton8", "PushButton9", "PushButton10"})
            click(button); // every list command that would fill or thin the list is refused
        auto *list = control<QTreeView>("ListView1");
        list->setCurrentIndex(form.fileList().index(0));
        QTest::keyClick(list, Qt::Key_Delete); // under the hourglass the entry stays
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_files->path("earlier/a.txt"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        // Typing is kept and saved; its preview waits for the walk.
        QTest::keyClicks(control("Text1"), "1");
        QCOMPARE(m_host.journal, QStringList{"save: Text1 = a1"});
        QCOMPARE(planChanges.count(), 0);
    });
    m_host.textAnswers.enqueue("txt");
    m_host.folderAnswers.enqueue(m_files->path("tree"));
    click("PushButton4");

    QVERIFY(acted);
    QCOMPARE(m_files->names("earlier"), QStringList{"a.txt"}); // nothing renamed
    QCOMPARE(form.fileList().count(), 31);
    // The preview is built once, when the walk ends, with the input as typed meanwhile.
    QCOMPARE(planChanges.count(), 2); // emptied, then filled
    QCOMPARE(form.plan().rows.size(), 10);
    QCOMPARE(form.plan().rows.first().after, m_files->path("tree/d0/.txt"));
    QVERIFY(!form.busyFlags().IsBusy);
    QVERIFY(!form.busyFlags().IsWalking);
    QVERIFY(!form.isHourglass());
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillory Software"));
    QVERIFY(m_host.errors.isEmpty());
}

void TestForm1Busy::escStopsTheWalkKeepingWhatItFound()
{
    makeTree();
    Form1 &form = start();
    whenListing("d5", [&] { QTest::keyClick(control("Text1"), Qt::Key_Escape); });
    m_host.textAnswers.enqueue("*");
    m_host.folderAnswers.enqueue(m_files->path("tree"));
    click("PushButton4");

    // d5 was being read when Esc came: the files of d0..d4 stay, and the plan is theirs.
    QCOMPARE(form.fileList().entries(), treeFiles(5));
    QCOMPARE(form.plan().rows.size(), 15);
    QVERIFY(m_host.errors.isEmpty());
    QVERIFY(!form.isHourglass());
    QVERIFY(!form.busyFlags().IsBusy);
    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("a"));

    // Esc outside a walk stops nothing that comes later.
    QTest::keyClick(control("Text1"), Qt::Key_Escape);
    m_host.textAnswers.enqueue("*");
    m_host.folderAnswers.enqueue(m_files->path("tree"));
    m_fs.before(FaultyFileSystem::Op::ListFolder, [](const QByteArray &, const QByteArray &) {});
    click("PushButton4");
    QCOMPARE(form.fileList().count(), 15 + 30);
}

void TestForm1Busy::droppedFolderIsABusyTimeToo()
{
    makeTree();
    Form1 &form = start();
    bool acted = false;
    whenListing("d2", [&] {
        acted = true;
        QVERIFY(form.busyFlags().IsWalking);
        QVERIFY(form.isHourglass());
        QTest::keyClick(control<QTreeView>("ListView1"), Qt::Key_Escape);
    });
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(m_files->path("tree")), QUrl::fromLocalFile(m_files->path("other.txt"))});
    QWidget *target = control<QTreeView>("ListView1")->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    delete data;

    QVERIFY(acted);
    // The stopped drop keeps what the walk found and takes nothing after it; the preview follows.
    QCOMPARE(form.fileList().entries(), treeFiles(2));
    QCOMPARE(form.plan().rows.size(), 6);
    QVERIFY(!form.isHourglass());
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillory Software"));
}

void TestForm1Busy::renamingShowsItsProgressInTheCaption()
{
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names.append(QStringLiteral("a%1").arg(i));
    QVERIFY(m_files->makeFiles(names));
    Form1 &form = start();
    for (const QString &n : names)
        form.fileList().append(m_files->path(n));
    form.PreviewRename();
    QStringList captions;
    m_host.onEvents = [&] {
        if (form.busyFlags().IsBusy)
            captions.append(form.windowTitle());
    };
    QString captionAtDone;
    m_host.onMessage = [&] { captionAtDone = form.windowTitle(); };
    QSignalSpy titles(&form, &QWidget::windowTitleChanged);
    click("PushButton2");

    QVERIFY(!captions.isEmpty());
    for (const QString &c : std::as_const(captions))
        QVERIFY2(QRegularExpression("^Quillory Software - renaming \\d+ of 300$").match(c).hasMatch(), qPrintable(c));
    // A few updates at most, not one per file; the caption's own text at the end.
    QVERIFY(titles.count() < 20);
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillory Software"));
    QCOMPARE(captionAtDone, QStringLiteral("Quillory Software")); // "Done." shows no stale count
    QCOMPARE(m_files->names().size(), 300);
    QVERIFY(!m_files->names().contains("a0"));
}

void TestForm1Busy::closingDuringLongWork_data()
{
    // clang-format off
    QTest::addColumn<QString>("work");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("walk") << "walk" << true;
    QTest::newRow("renaming") << "renaming" << true;
    QTest::newRow("preview") << "preview" << true;
    QTest::newRow("load-list") << "load-list" << true;
    QTest::newRow("idle") << "idle" << false;
    // clang-format on
}

void TestForm1Busy::closingDuringLongWork()
{
    // Before, only a preview or a renaming ended the program at once: a walk of a slow share went
    // on for seconds behind the closed window and then ran its preview.
    QFETCH(QString, work);
    QFETCH(bool, atOnce);
    makeTree();
    QStringList entries;
    for (int i = 0; i < 2000; ++i)
        entries.append(m_files->path(QStringLiteral("gone/a%1").arg(i)));
    QVERIFY(m_files->makeFile("list.txt", entries.join('\n').toUtf8()));
    Form1 &form = start();
    if (work == "renaming") {
        form.fileList().append(treeFiles(10));
        form.PreviewRename();
    } else if (work == "preview") {
        form.fileList().append(entries);
    }
    QList<bool> runningAtClose;
    connect(&form, &Form1::unloaded, this, [&] { runningAtClose.append(form.commandRunning()); });
    m_host.onEvents = [&] {
        if (runningAtClose.isEmpty())
            form.close();
    };
    if (work == "walk") {
        m_host.textAnswers.enqueue("*");
        m_host.folderAnswers.enqueue(m_files->path("tree"));
        click("PushButton4");
    } else if (work == "renaming") {
        click("PushButton2");
    } else if (work == "preview") {
        QTest::keyClicks(control("Text1"), "b");
    } else if (work == "load-list") {
        m_host.fileAnswers.enqueue({m_files->path("list.txt")});
        click("PushButton5");
    } else {
        form.close();
    }
    QCOMPARE(runningAtClose, QList<bool>{atOnce});
}

void TestForm1Busy::closingEndsTheProcessAtOnce_data()
{
    // clang-format off
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("output");
    QTest::newRow("walk") << "walk" << "closing\n";
    QTest::newRow("renaming") << "renaming" << "closing\n";
    QTest::newRow("idle") << "idle" << "the event loop was left\n";
    // clang-format on
}

void TestForm1Busy::closingEndsTheProcessAtOnce()
{
    // The real window and the real ending: nothing of the command runs after the window closes.
    QFETCH(QString, mode);
    QFETCH(QString, output);
    makeTree();
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names.append(QStringLiteral("renaming/a%1").arg(i));
    QVERIFY(m_files->makeFiles(names));
    QProcess helper;
    helper.start(QStringLiteral(QUILLORY_CLOSE_HELPER),
                 {mode, m_program->path(), m_data->path(),
                  m_files->path(mode == "walk" ? QStringLiteral("tree") : QStringLiteral("renaming"))});
    QVERIFY(helper.waitForFinished(60000));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(helper.readAllStandardOutput()), output);
    QCOMPARE(helper.exitCode(), 0);
    if (mode == "renaming") {
        // The window closed before the first row: every file keeps its name.
        QCOMPARE(m_files->names("renaming").size(), 300);
        QVERIFY(m_files->names("renaming").contains("a0"));
    }
}

QTEST_MAIN(TestForm1Busy)
#include "tst_form1busy.moc"
