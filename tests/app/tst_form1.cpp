// SPDX-License-Identifier: GPL-3.0-or-later
#include "buildconfig.h"
#include "filelistmodel.h"
#include "form1.h"
#include "planmodels.h"
#include "ruletable.h"
#include "samples.h"
#include "scriptedhost.h"
#include "startup.h"
#include "tempfiles.h"
#include "testdir.h"
#include "windowtest.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace quillory;
using test::ScriptedHost;

namespace {

using Settings = QMap<QString, QString>;

// The names of every rule's input boxes, in panel order: Text1, Text2, ...
QStringList boxNames()
{
    // Walks Rules() in order and takes every input's setting key, so a rule with two inputs adds
    // both keys in sequence. The tests use each key both as a settings key and as the object name
    // of its QLineEdit.
    QStringList names;
    for (const RuleSpec &rule : Rules())
        for (const RuleInputSpec &input : rule.inputs)
            names.append(QLatin1String(input.settingKey));
    return names;
}

// A window started on its own empty program folder and a scripted host with in-memory settings.
template <typename HostType = ScriptedHost> struct Fixture
{
    // Each fixture gets its own empty program and data folders, so a Samples folder, skin or
    // cursor file written by one test is never seen by another.
    test::TestDir programFolder;
    test::TestDir dataFolder;
    // The host is a value member, so its settings, journal and errors can still be read after
    // start-up. HostType lets a test plug in a host that throws on writes.
    HostType host;
    // Declared last, so it is destroyed first: the form goes away before the host and folders it
    // was given.
    std::unique_ptr<Form1> form;

    Form1 &start(const Settings &settings = {})
    {
        // The settings must be in place before construction, because the constructor reads them
        // back. Restored option, check box and texts all come from here.
        host.settings = settings;
        form = std::make_unique<Form1>(host, SystemFileSystem(), programFolder.path(), dataFolder.path());
        return *form;
    }

    // Tests that click with QTest::mouseClick, type with keyClicks or move the mouse need a shown
    // window. cleanup requires every such window to be closed again before the test returns.
    Form1 &startShown(const Settings &settings = {})
    {
        start(settings);
        test::ShowWindow(*form);
        return *form;
    }

    // Finds a child of the form by object name through test::Control. T defaults to QWidget, so
    // callers give a type only when they need its API.
    template <typename T = QWidget> T *control(const char *name) const { return test::Control<T>(*form, name); }

    // The inputs of the panel that are enabled, in panel order.
    QStringList enabledInputs() const
    {
        // Starts from every box name plus the keep-extension key, which the expected lists show as
        // the Check1 widget, and then drops each name whose widget is disabled. After restoring
        // option 4 this yields {"Text1", "Text4", "Text5"}.
        QStringList names = boxNames();
        names.append(QLatin1String(kKeepExtension.setting.key));
        names.removeIf([this](const QString &name) { return !control(qPrintable(name))->isEnabled(); });
        return names;
    }

    // Whatever chosenOption() returns; setPanel uses 0 for no rule chosen.
    int chosenRule() const { return form->chosenOption(); }

    // Puts the panel in a state without the handlers' previews: rule option (0: none chosen) and
    // the given texts of its boxes.
    void setPanel(int option, const Settings &texts)
    {
        // IsLoading stays raised for the whole change, so the text and option handlers neither
        // preview nor store. previewGuards shows that PreviewRename does nothing while it is set.
        // It is cleared at the end so a later PreviewRename runs normally.
        form->busyFlags().IsLoading = true;
        auto *group = form->findChild<QButtonGroup *>();
        // An exclusive QButtonGroup cannot leave all of its buttons unchecked, so exclusivity is
        // turned off only for option 0. For options 1 to n it stays on.
        group->setExclusive(option != 0);
        // Option1 up to Option<count of rules>: only the button whose number equals option ends up
        // checked. With option 0 every button is cleared.
        for (int k = 1; k <= int(Rules().size()); ++k)
            control<QRadioButton>(qPrintable(QStringLiteral("Option%1").arg(k)))->setChecked(k == option);
        // Only the given keys are changed and other boxes keep their text. previewInputChecks
        // therefore passes every box, most of them empty.
        for (auto it = texts.begin(); it != texts.end(); ++it)
            control<QLineEdit>(qPrintable(it.key()))->setText(it.value());
        // Lowered again so the form's own later calls are not treated as loading.
        form->busyFlags().IsLoading = false;
    }
};

// A host whose settings store refuses every write.
class ReadOnlySettingsHost : public ScriptedHost
{
public:
    // The thrown Failure carries the key, so each report ends with the setting's name. For
    // example, a write of Text1 reports "Path/File access error: Text1".
    void saveSetting(const QString &key, const QString &) override
    {
        throw Failure(QStringLiteral("Path/File access error: ") + key);
    }
};

// Formats each ErrorReport as location, space, line, colon, description, for example
// "Form1.Form_Load 120: Overflow". A test can then compare the whole list in order.
QStringList errorLines(const ScriptedHost &host)
{
    QStringList lines;
    for (const ErrorReport &e : host.errors)
        lines.append(e.location + QLatin1Char(' ') + QString::number(e.line) + QStringLiteral(": ") + e.description);
    return lines;
}

// Expected summaries are built by the same RenamePlan formatter the form uses, so a test checks
// which rows are planned, not the wording. summaryCopiesItsExactText pins the actual text.
QString summaryOf(const QList<PlanRow> &rows)
{
    return RenamePlan{rows}.summaryText();
}

} // namespace

// Each private slot is a QtTest case. A slot ending in _data supplies rows for the case of the
// same name, which reads them with QFETCH.
class TestForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Parsing and formatting follow the C locale on every machine, so rows such as "3.7" or "
        // 2.5 " mean the same everywhere.
        QLocale::setDefault(QLocale::c());
        // QStandardPaths then points at test locations instead of the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
    }
    // Runs after every test function.
    void cleanup();

    void layout_data();
    void layout();
    void freshStart();
    void restore_data();
    void restore();
    void startupOrderAndWriteBack();
    void homePage_data();
    void homePage();
    void skin();
    void optionClick_data();
    void optionClick();
    void clickOnOption4RebuildsThePreview();
    void typingStoresAndPreviewsEachKeystroke();
    void emptyingRule2InputShowsBothMessages();
    void check1StoresAndPreviews();
    void settingThatCannotBeWrittenIsReported();
    void pointerRules_data();
    void pointerRules();
    void customPointerFromCursorFile();
    void previewInputChecks_data();
    void previewInputChecks();
    void previewFailedChecksEmptyThePlan();
    void previewGuards();
    void previewTypingDuringTheWalkRebuildsAfterIt();
    void startRenamingCarriesOutThePlan();
    void startRenamingOfAnEmptyPlanSaysDone();
    void startRenamingRefusedWhileBusy();
    void summaryCopiesItsExactText();
    void closingEndsTheProgram();
};

void TestForm1::cleanup()
{
    // No top-level window may be left visible after a test. A shown form that is not closed makes
    // this fail with its object name.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName() + QStringLiteral(" is still open")));
}

// One row per control: its object name, its expected caption (empty to skip) and its geometry in
// twips (a null QRect to skip).
void TestForm1::layout_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");

    // Rects are in twips relative to the parent widget. layout converts them with TwipsToPixels
    // before comparing.
    QTest::newRow("list/ListView1") << "ListView1" << "" << QRect(120, 120, 7800, 2535);
    QTest::newRow("button/PushButton3") << "PushButton3" << "Add Files" << QRect(120, 2750, 3840, 405);
    QTest::newRow("button/PushButton4") << "PushButton4" << "Add Files In Folder" << QRect(4080, 2750, 3840, 405);
    QTest::newRow("button/PushButton5") << "PushButton5" << "Load List Of Files From Text File" << QRect(120, 3260, 3840, 405);
    QTest::newRow("button/PushButton7") << "PushButton7" << "Clear List" << QRect(4080, 3260, 3840, 405);
    QTest::newRow("button/PushButton9") << "PushButton9" << "Remove Filenames Containing X" << QRect(120, 3770, 3840, 405);
    QTest::newRow("button/PushButton10") << "PushButton10" << "Remove Filenames Not Cont. X" << QRect(4080, 3770, 3840, 405);
    QTest::newRow("button/PushButton6") << "PushButton6" << "Help" << QRect(120, 4280, 3840, 405);
    QTest::newRow("button/PushButton8") << "PushButton8" << "Load Sample/Example Files" << QRect(4080, 4280, 3840, 405);
    QTest::newRow("button/PushButton2") << "PushButton2" << "Start Renaming" << QRect(120, 5595, 15720, 405);
    QTest::newRow("frame/Frame1") << "Frame1" << "More Options" << QRect(8040, 45, 7800, 4005);
    QTest::newRow("frame/Frame4") << "Frame4" << "Summary" << QRect(8040, 4060, 7800, 1440);
    // Text8 sits inside Frame4, so its rect is measured from the frame's corner, not the form's.
    QTest::newRow("frame/Text8-in-Frame4") << "Text8" << "" << QRect(240, 300, 7300, 990);
    // A null QRect skips only the geometry check. The caption and containment checks still run.
    QTest::newRow("panel/Option1") << "Option1" << "Remove these characters:" << QRect();
    QTest::newRow("panel/Option2") << "Option2" << "Remove first n amount of characters:" << QRect();
    QTest::newRow("panel/Option3") << "Option3" << "Remove last n amount of characters:" << QRect();
    QTest::newRow("panel/Option4") << "Option4" << "Remove n number of characters after these x characters:" << QRect();
    QTest::newRow("panel/Option5") << "Option5" << "Remove n number of characters before these x characters:" << QRect();
    QTest::newRow("panel/Option6") << "Option6" << "Remove what matches this pattern:" << QRect(150, 3165, 4050, 315);
    QTest::newRow("panel/Text9") << "Text9" << "" << QRect(4275, 3165, 3375, 315);
    QTest::newRow("panel/Text9Note") << "Text9Note" << "" << QRect(450, 3570, 7200, 315);
    QTest::newRow("panel/Check1") << "Check1" << "Ignore File Extension" << QRect();
    QTest::newRow("panel/Label5") << "Label5" << "n:" << QRect();
    QTest::newRow("panel/Label6") << "Label6" << "x:" << QRect();
    QTest::newRow("panel/Label7") << "Label7" << "n:" << QRect();
    QTest::newRow("panel/Label8") << "Label8" << "x:" << QRect();
    // clang-format on
}

void TestForm1::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);

    // No show is needed: geometry and captions are set when the form is constructed.
    Fixture<> f;
    Form1 &form = f.start();
    QWidget *w = f.control(qPrintable(name));
    // QRect() is null, which is how rows opt out of the geometry comparison.
    if (!twips.isNull()) {
        // Each of x, y, width and height is converted separately, so the width's rounding does not
        // depend on x.
        const QRect pixels(TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
                           TwipsToPixels(twips.height()));
        QCOMPARE(w->geometry(), pixels);
    }
    if (!caption.isEmpty()) {
        // A QGroupBox keeps its caption in "title"; buttons, labels and check boxes keep it in
        // "text".
        QString text = w->property(qobject_cast<QGroupBox *>(w) ? "title" : "text").toString();
        // A button's "&" marks the letter Alt works with; the caption reads without it.
        if (qobject_cast<QPushButton *>(w)) {
            // Exactly one "&" must be present, so every button has one Alt letter. It is removed
            // before the caption is compared.
            QCOMPARE(text.count(QLatin1Char('&')), 1);
            text.remove(QLatin1Char('&'));
        }
        QCOMPARE(text, caption);
    }
    // Every panel control lies inside the frame it belongs to, inside the fixed window.
    QVERIFY(w->parentWidget()->rect().contains(w->geometry()));
    QVERIFY(form.rect().contains(w->mapTo(&form, w->rect().bottomRight())));
}

void TestForm1::freshStart()
{
    Fixture<> f;
    // With one sample file present, start-up is expected to store its data-folder path in
    // Snapshot, scrambled under SampleListKey.
    QVERIFY(QDir(f.programFolder.path()).mkpath("Samples"));
    QVERIFY(test::WriteFile(f.programFolder.path("Samples/pasta salad.txt"), "x"));
    Form1 &form = f.start();

    QCOMPARE(form.windowTitle(), QStringLiteral("Quillory Software"));
    QCOMPARE(ApplicationTitle(), QStringLiteral("Quillory"));
    QVERIFY(!form.windowIcon().isNull());
    // Equal minimum and maximum sizes keep the window fixed. It may be minimized but not
    // maximized.
    QCOMPARE(form.size(), QSize(1064, 407));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));
    // Arial, or its metric twin where Arial is not installed.
    QCOMPARE(form.font().family(),
             QFontDatabase::families().contains(QStringLiteral("Arial")) ? QStringLiteral("Arial")
                                                                         : QStringLiteral("Liberation Sans"));
    // QFontInfo reports the family actually resolved, so this fails if the requested family was
    // silently replaced.
    QCOMPARE(QFontInfo(form.font()).family(), form.font().family());
    QCOMPARE(form.font().pointSize(), 9);
    QVERIFY(form.font().bold());

    // With no settings: rule 1, only Text1 enabled, Check1 ticked and written back as "1", and no
    // Option stored.
    QCOMPARE(f.chosenRule(), 1);
    QCOMPARE(f.enabledInputs(), QStringList{"Text1"});
    QCOMPARE(f.control<QCheckBox>("Check1")->checkState(), Qt::Checked);
    for (const QString &name : boxNames())
        QVERIFY(f.control<QLineEdit>(qPrintable(name))->text().isEmpty());
    QCOMPARE(f.host.settings.value("Check1"), QStringLiteral("1"));
    QVERIFY(!f.host.settings.contains("Option"));
    // The scrambled Snapshot value is read back with the same key and host before comparing.
    QCOMPARE(UnscrambleText(f.host.settings.value("Snapshot"), QString::fromLatin1(SampleListKey), f.host),
             f.dataFolder.path("Samples/pasta salad.txt"));
    QVERIFY(!form.busyFlags().IsLoading);

    QCOMPARE(form.fileList().count(), 0);
    QVERIFY(form.plan().rows.isEmpty());
    QCOMPARE(form.summaryText(), QString());
    // Column width is given in twips and converted, like the layout rows.
    QCOMPARE(f.control<QTreeView>("ListView1")->columnWidth(0), TwipsToPixels(7300));
    QCOMPARE(form.fileList().headerData(0, Qt::Horizontal).toString(), QStringLiteral("File(s)"));
    QCOMPARE(f.control<QTreeView>("ListView1")->toolTip(),
             QStringLiteral("Drag and drop files here. Double-click item to remove it. Move | line to right and out of "
                            "window to reveal full names."));
    // The preview list is a model that carries the object name ListView2.
    PreviewListModel &listView2 = form.previewList();
    QCOMPARE(listView2.objectName(), QStringLiteral("ListView2"));
    QCOMPARE(listView2.columnCount(), 3);
    const QStringList captions{"Before", "Action", "After"};
    // Per-column widths in twips for Before, Action and After.
    const int widths[] = {2600, 2200, 2600};
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(listView2.headerData(c, Qt::Horizontal).toString(), captions.at(c));
        QCOMPARE(listView2.columnWidth(c), TwipsToPixels(widths[c]));
    }
    QCOMPARE(listView2.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Move | line to right and out of window to reveal full names."));
    // A fresh start reports no error and shows no message.
    QVERIFY(f.host.errors.isEmpty());
    QVERIFY(f.host.calls("message").isEmpty());
}

void TestForm1::restore_data()
{
    // clang-format off
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QStringList>("enabled");
    // Rows give the settings to start with and the expected rule, enabled inputs, Check1 value and
    // error lines.
    QTest::addColumn<int>("check1");   // 0, 1 or 2 as the panel reads it
    QTest::addColumn<QStringList>("errors");

    // Empty error list for rows that must start without a report.
    const QStringList none;
    // After restoring a rule, Text1 stays enabled next to that rule's own inputs. optionClick
    // shows that a click enables only the clicked rule's inputs.
    QTest::newRow("option/4-with-inputs") << Settings{{"Option", "4"}, {"Text4", "3"}, {"Text5", "ab"}} << 4
                                          << QStringList{"Text1", "Text4", "Text5"} << 1 << none;
    QTest::newRow("option/2-keeps-text1-open") << Settings{{"Option", "2"}} << 2 << QStringList{"Text1", "Text2"} << 1 << none;
    QTest::newRow("option/3-opens-check1") << Settings{{"Option", "3"}, {"Check1", "0"}} << 3
                                           << QStringList{"Text1", "Text3", "Check1"} << 0 << none;
    QTest::newRow("option/5") << Settings{{"Option", "5"}} << 5 << QStringList{"Text1", "Text6", "Text7"} << 1 << none;
    // The stored option is trimmed and rounded half to even: "3.5" gives 4 and " 2.5 " gives 2.
    QTest::newRow("option/3.5-rounds-half-to-even") << Settings{{"Option", "3.5"}} << 4
                                                    << QStringList{"Text1", "Text4", "Text5"} << 1 << none;
    QTest::newRow("option/2.5-rounds-half-to-even") << Settings{{"Option", " 2.5 "}} << 2 << QStringList{"Text1", "Text2"} << 1 << none;
    // 0 and 9 are outside the rules, so rule 1 stays chosen and nothing is reported.
    QTest::newRow("option/0-keeps-initial") << Settings{{"Option", "0"}} << 1 << QStringList{"Text1"} << 1 << none;
    QTest::newRow("option/9-keeps-initial") << Settings{{"Option", "9"}} << 1 << QStringList{"Text1"} << 1 << none;
    // A non-numeric option is reported as Type mismatch at Form_Load 120 and start-up continues on
    // rule 1. Text1 "x" is set to show that the texts are still restored.
    QTest::newRow("option/word-reported-rule-1") << Settings{{"Option", "four"}, {"Text1", "x"}} << 1 << QStringList{"Text1"} << 1
                                                 << QStringList{"Form1.Form_Load 120: Type mismatch"};
    // This value is expected to be reported as Overflow at the same place, again leaving rule 1.
    QTest::newRow("option/overflow-reported") << Settings{{"Option", "70000"}} << 1 << QStringList{"Text1"} << 1
                                              << QStringList{"Form1.Form_Load 120: Overflow"};
    // Check1 values 0, 1 and 2 map straight to the unchecked, checked and grey states.
    QTest::newRow("check1/unchecked") << Settings{{"Check1", "0"}} << 1 << QStringList{"Text1"} << 0 << none;
    QTest::newRow("check1/grey") << Settings{{"Check1", "2"}} << 1 << QStringList{"Text1"} << 2 << none;
    // Any other number or a word is reported at Form_Load 122, and the box is left unchecked at 0.
    QTest::newRow("check1/3-refused-keeps-unchecked") << Settings{{"Check1", "3"}, {"Text1", "x"}} << 1 << QStringList{"Text1"} << 0
                                                      << QStringList{"Form1.Form_Load 122: Invalid property value"};
    QTest::newRow("check1/word-reported") << Settings{{"Check1", "yes"}, {"Text1", "x"}} << 1 << QStringList{"Text1"} << 0
                                          << QStringList{"Form1.Form_Load 122: Type mismatch"};
    // clang-format on
}

void TestForm1::restore()
{
    QFETCH(Settings, settings);
    QFETCH(int, rule);
    QFETCH(QStringList, enabled);
    QFETCH(int, check1);
    QFETCH(QStringList, errors);

    // start only: restoring must work without a shown window.
    Fixture<> f;
    Form1 &form = f.start(settings);
    QCOMPARE(f.chosenRule(), rule);
    QCOMPARE(f.enabledInputs(), enabled);
    QCOMPARE(form.check1Value(), check1);
    QCOMPARE(errorLines(f.host), errors);
    // Start-up goes on after a reported value: the texts are restored all the same.
    for (const QString &name : boxNames())
        QCOMPARE(f.control<QLineEdit>(qPrintable(name))->text(), settings.value(name));
    // The restored choice asks for no preview, stores no choice and moves no focus.
    QVERIFY(f.host.calls("message").isEmpty());
    // No focus move.
    QVERIFY(f.host.calls("focus").isEmpty());
    // The option is not written back, although Check1 and the texts are (see
    // startupOrderAndWriteBack).
    QVERIFY(!f.host.journal.contains(QStringLiteral("save: Option = ") + settings.value("Option")));
    QVERIFY(form.plan().rows.isEmpty());
    QVERIFY(!form.busyFlags().IsLoading);
}

void TestForm1::startupOrderAndWriteBack()
{
    Fixture<> f;
    // Snapshot is supplied, and the expected journal holds no Snapshot save. Only keys present in
    // the settings are written back, so no save of Text4 appears.
    f.start({{"Option", "4"}, {"Text1", "a"}, {"Text5", "e"}, {"Snapshot", "x"}});
    // The draw for the home page, then the check box and the texts in order, each written back
    // as it is restored; the incomplete rule 4 asks nothing while start-up runs.
    QCOMPARE(f.host.journal, (QStringList{"draw: 1..100", "save: Check1 = 1", "save: Text1 = a", "save: Text5 = e"}));
}

void TestForm1::homePage_data()
{
    // clang-format off
    QTest::addColumn<int>("draw");
    QTest::addColumn<QStringList>("opened");
    // Passing the address through QUrl gives the same normalized text the host records.
    const QString homePage = QUrl(QStringLiteral(QUILLORY_HOME_PAGE)).toString();
    // Of the drawn values tried, only 7 opens the home page; neighbours and the range ends open
    // nothing.
    QTest::newRow("draw/7-opens") << 7 << QStringList{homePage};
    QTest::newRow("draw/1") << 1 << QStringList{};
    QTest::newRow("draw/6") << 6 << QStringList{};
    QTest::newRow("draw/8") << 8 << QStringList{};
    QTest::newRow("draw/100") << 100 << QStringList{};
    // clang-format on
}

void TestForm1::homePage()
{
    QFETCH(int, draw);
    QFETCH(QStringList, opened);
    Fixture<> f;
    // Queued before start, because start-up draws once in the range 1..100.
    f.host.randomAnswers.enqueue(draw);
    f.start();
    QCOMPARE(f.host.calls("draw"), QStringList{"1..100"});
    QCOMPARE(f.host.calls("open"), opened);
}

void TestForm1::skin()
{
    // A skin replaces the white window background with the application's button face colour.
    const QColor face = QApplication::palette().color(QPalette::Button);
    {
        Fixture<> f;
        QVERIFY(QDir(f.programFolder.path()).mkpath("x"));
        // When this file exists, its text is used as the form's style sheet, unchanged.
        QVERIFY(test::WriteFile(f.programFolder.path("x/o.cjs"), "QPushButton { color: rgb(1, 2, 3); }"));
        Form1 &form = f.start();
        QCOMPARE(form.styleSheet(), QStringLiteral("QPushButton { color: rgb(1, 2, 3); }"));
        // The form, both frames, an option, the check box and a label all take the face colour and
        // fill their background.
        for (const char *name : {"Form1", "Frame1", "Frame4", "Option3", "Check1", "Label5"}) {
            QWidget *w = qstrcmp(name, "Form1") == 0 ? &form : f.control(name);
            QCOMPARE(w->palette().color(QPalette::Window), face);
            QVERIFY(w->autoFillBackground());
        }
        // Loading a skin reports nothing.
        QVERIFY(f.host.errors.isEmpty());
    }
    {
        // A folder of the skin's name is no skin.
        Fixture<> f;
        // Existing comment covers this: a folder with the skin's path leaves the style sheet
        // empty, white kept and Frame1 unfilled.
        QVERIFY(QDir(f.programFolder.path()).mkpath("x/o.cjs"));
        Form1 &form = f.start();
        QVERIFY(form.styleSheet().isEmpty());
        QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(!f.control("Frame1")->autoFillBackground());
    }
}

void TestForm1::optionClick_data()
{
    // clang-format off
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QString>("focus");

    // A click enables only that rule's inputs and moves focus to its first input. Only rule 3
    // opens Check1.
    QTest::newRow("rule/1") << "Option1" << QStringList{"Text1"} << "Text1";
    QTest::newRow("rule/2") << "Option2" << QStringList{"Text2"} << "Text2";
    QTest::newRow("rule/3-opens-check1") << "Option3" << QStringList{"Text3", "Check1"} << "Text3";
    QTest::newRow("rule/4") << "Option4" << QStringList{"Text4", "Text5"} << "Text4";
    QTest::newRow("rule/5") << "Option5" << QStringList{"Text6", "Text7"} << "Text6";
    // clang-format on
}

void TestForm1::optionClick()
{
    QFETCH(QString, option);
    QFETCH(QStringList, enabled);
    QFETCH(QString, focus);

    Fixture<> f;
    // Start on rule 3 with Check1 cleared: every other rule must close Check1 and keep its tick.
    Form1 &form = f.startShown({{"Option", option == "Option3" ? "1" : "3"},
                                {"Check1", "0"},
                                {"Text1", "a"},
                                {"Text2", "1"},
                                {"Text3", "1"},
                                {"Text4", "1"},
                                {"Text5", "a"},
                                {"Text6", "1"},
                                {"Text7", "a"}});
    // Clears start-up's write-backs so only the click's own host calls are compared.
    f.host.journal.clear();
    QTest::mouseClick(f.control(qPrintable(option)), Qt::LeftButton);

    // The last character of the name is the rule number, for example "Option4" gives 4. This holds
    // for single-digit options.
    QCOMPARE(f.chosenRule(), option.right(1).toInt());
    QCOMPARE(f.enabledInputs(), enabled);
    // The click stores the option before moving focus, and nothing else reaches the host.
    QCOMPARE(f.host.journal, (QStringList{"save: Option = " + option.right(1), "focus: " + focus}));
    // Check1 stays 0, on screen and in the settings, whichever rule is clicked.
    QCOMPARE(form.check1Value(), 0);
    QCOMPARE(f.host.settings.value("Check1"), QStringLiteral("0"));
    form.close();
}

void TestForm1::clickOnOption4RebuildsThePreview()
{
    Fixture<> f;
    // With n = 1 and marker "a", one character after "a" is removed. Check1 is ticked by default,
    // so the extension is left alone.
    Form1 &form = f.startShown({{"Text4", "1"}, {"Text5", "a"}});
    // Trace: xab.txt drops the "b" after "a" and becomes xa.txt. none.txt has no "a" and gets no
    // row. kab becomes ka.
    form.fileList().append(QStringList{"/d/xab.txt", "/d/none.txt", "/e/kab"});
    QSignalSpy planSpy(&form, &Form1::planChanged);
    QTest::mouseClick(f.control("Option4"), Qt::LeftButton);

    // Only files whose name changes get a plan row, in list order.
    const QList<PlanRow> rows{{"/d/xab.txt", "/d/xa.txt"}, {"/e/kab", "/e/ka"}};
    QCOMPARE(form.plan().rows, rows);
    QCOMPARE(form.summaryText(), summaryOf(rows));
    // The click alone rebuilds the plan and emits planChanged.
    QVERIFY(planSpy.count() > 0);
    QCOMPARE(form.previewList().rowCount(), 2);
    // The Action column holds the fixed phrase that also links the names in the summary.
    QCOMPARE(form.previewList().index(0, 1).data().toString(), QStringLiteral(" file will be renamed to "));
    QCOMPARE(form.previewList().index(1, 2).data().toString(), QStringLiteral("/e/ka"));
    QCOMPARE(f.host.settings.value("Option"), QStringLiteral("4"));
    QVERIFY(f.host.calls("message").isEmpty());
    form.close();
}

void TestForm1::typingStoresAndPreviewsEachKeystroke()
{
    Fixture<> f;
    Form1 &form = f.startShown();
    // Fourteen letters before the extension, so n = 12 leaves two.
    form.fileList().append(QStringLiteral("/d/abcdefghijklmn.txt"));
    QTest::mouseClick(f.control("Option2"), Qt::LeftButton);
    // The click's own save and focus are cleared first.
    f.host.journal.clear();

    QStringList summaries;
    // A rebuild empties the plan before filling it. Empty summaries are skipped so each keystroke
    // yields one entry.
    connect(&form, &Form1::planChanged, this, [&] {
        if (!form.summaryText().isEmpty())
            summaries.append(form.summaryText());
    });
    // "1" then "12": n = 1 gives bcdefghijklmn.txt, and n = 12 gives mn.txt.
    QTest::keyClicks(f.control("Text2"), QStringLiteral("12"));

    // Each keystroke stores the whole current text.
    QCOMPARE(f.host.calls("save"), (QStringList{"Text2 = 1", "Text2 = 12"}));
    QCOMPARE(summaries,
             (QStringList{summaryOf({{"/d/abcdefghijklmn.txt", "/d/bcdefghijklmn.txt"}}),
                          summaryOf({{"/d/abcdefghijklmn.txt", "/d/mn.txt"}})}));
    form.close();
}

void TestForm1::emptyingRule2InputShowsBothMessages()
{
    Fixture<> f;
    // Rule 2 with n = 5 on /d/abcdefgh gives a one-row plan.
    Form1 &form = f.startShown({{"Text2", "5"}});
    form.fileList().append(QStringLiteral("/d/abcdefgh"));
    QTest::mouseClick(f.control("Option2"), Qt::LeftButton);
    QCOMPARE(form.plan().rows.size(), 1);
    f.host.journal.clear();

    auto *text2 = f.control<QLineEdit>("Text2");
    // Moves the cursor to the end without selecting, so Backspace deletes the single "5".
    text2->end(false);
    QTest::keyClick(text2, Qt::Key_Backspace);

    // The empty text is stored first. The preview then shows the missing-input message and the
    // not-numeric message, each followed by focus back to Text2.
    QCOMPARE(f.host.journal,
             (QStringList{"save: Text2 = ", "message: You forgot to input first n characters remove.", "focus: Text2",
                          "message: n characters must be numeric entry.", "focus: Text2"}));
    // The plan of n = 5 is no longer what the panel says: it goes with its summary.
    QVERIFY(form.plan().rows.isEmpty());
    QCOMPARE(form.summaryText(), QString());
    form.close();
}

void TestForm1::check1StoresAndPreviews()
{
    Fixture<> f;
    // Rule 3 with n = 1. Restoring does not preview, so PreviewRename is called directly.
    Form1 &form = f.startShown({{"Option", "3"}, {"Text3", "1"}});
    form.fileList().append(QStringLiteral("/d/abc.txt"));
    form.PreviewRename();
    // With Check1 ticked the extension is kept: abc.txt becomes ab.txt.
    QCOMPARE(form.summaryText(), summaryOf({{"/d/abc.txt", "/d/ab.txt"}}));
    f.host.journal.clear();

    QTest::mouseClick(f.control("Check1"), Qt::LeftButton);
    // Unticking stores "0" and nothing else reaches the host.
    QCOMPARE(f.host.journal, QStringList{"save: Check1 = 0"});
    // Now the extension counts as part of the name, so only the last "t" goes: abc.tx.
    QCOMPARE(form.summaryText(), summaryOf({{"/d/abc.txt", "/d/abc.tx"}}));

    QTest::mouseClick(f.control("Check1"), Qt::LeftButton);
    // Ticking again stores "1" and brings back the extension-keeping preview.
    QCOMPARE(f.host.settings.value("Check1"), QStringLiteral("1"));
    QCOMPARE(form.summaryText(), summaryOf({{"/d/abc.txt", "/d/ab.txt"}}));
    form.close();
}

void TestForm1::settingThatCannotBeWrittenIsReported()
{
    // A failed write used to escape the handler through the toolkit's signal and end the program.
    Fixture<ReadOnlySettingsHost> f;
    // This host fails every write, start-up's write-backs included, so errors are cleared before
    // the actions under test.
    Form1 &form = f.startShown({{"Snapshot", "x"}, {"Text3", "1"}});
    form.fileList().append(QStringLiteral("/d/abc"));
    f.host.errors.clear();
    QSignalSpy planSpy(&form, &Form1::planChanged);
    // One keystroke in Text1, a click on Option3, then a click on Check1: three handlers that each
    // try to store first.
    QTest::keyClicks(f.control("Text1"), QStringLiteral("b"));
    QTest::mouseClick(f.control("Option3"), Qt::LeftButton);
    QTest::mouseClick(f.control("Check1"), Qt::LeftButton);

    QCOMPARE(errorLines(f.host),
             (QStringList{"Form1.Text1_Change 100: Path/File access error: Text1",
                          "Form1.Option3_Click 100: Path/File access error: Option",
                          "Form1.Check1_Click 100: Path/File access error: Check1"}));
    // Each handler went on to its end: rule 3 chosen with its inputs open and the focus moved, and
    // the preview rebuilt after every change (emptied, then filled: two signals each).
    QCOMPARE(f.chosenRule(), 3);
    QCOMPARE(f.enabledInputs(), (QStringList{"Text3", "Check1"}));
    QCOMPARE(f.host.calls("focus"), QStringList{"Text3"});
    // Check1 started ticked; the click untoggled it even though storing failed.
    QCOMPARE(form.check1Value(), 0);
    QCOMPARE(planSpy.count(), 6);
    // Rule 3 with n = 1 on /d/abc gives /d/ab. The name has no extension, so Check1's state does
    // not change it.
    QCOMPARE(form.summaryText(), summaryOf({{"/d/abc", "/d/ab"}}));
    form.close();
}

void TestForm1::pointerRules_data()
{
    // clang-format off
    QTest::addColumn<QString>("from");    // where the pointer was before
    // from positions the pointer first, then it moves to "to".
    QTest::addColumn<QString>("to");      // where it moves
    QTest::addColumn<bool>("hourglass");
    QTest::addColumn<int>("pointer");     // PointerKind afterwards

    // Stored as int for the test columns. Buttons give Custom and other areas give Arrow, while
    // the hourglass wins everywhere.
    const int arrow = int(PointerKind::Arrow), custom = int(PointerKind::Custom), hourglass = int(PointerKind::Hourglass);
    QTest::newRow("button/PushButton3") << "Form1" << "PushButton3" << false << custom;
    QTest::newRow("button/PushButton2") << "Form1" << "PushButton2" << false << custom;
    QTest::newRow("button/PushButton10") << "Form1" << "PushButton10" << false << custom;
    QTest::newRow("arrow/background") << "PushButton6" << "Form1" << false << arrow;
    QTest::newRow("arrow/Frame1") << "PushButton8" << "Frame1" << false << arrow;
    QTest::newRow("arrow/Frame4") << "PushButton9" << "Frame4" << false << arrow;
    QTest::newRow("arrow/ListView1") << "PushButton3" << "ListView1" << false << arrow;
    QTest::newRow("hourglass/button") << "Form1" << "PushButton3" << true << hourglass;
    QTest::newRow("hourglass/background") << "PushButton4" << "Form1" << true << hourglass;
    QTest::newRow("hourglass/Frame1") << "PushButton5" << "Frame1" << true << hourglass;
    QTest::newRow("hourglass/Frame4") << "PushButton7" << "Frame4" << true << hourglass;
    QTest::newRow("hourglass/ListView1") << "PushButton7" << "ListView1" << true << hourglass;
    // clang-format on
}

void TestForm1::pointerRules()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, hourglass);
    QFETCH(int, pointer);

    Fixture<> f;
    Form1 &form = f.startShown();
    // A point of the widget that no child covers: frames are hit on their border area.
    auto moveOver = [&](const QString &name) {
        // A tree view gets its mouse events on its viewport, so the move targets that.
        QWidget *w = name == "Form1" ? static_cast<QWidget *>(&form) : f.control(qPrintable(name));
        if (auto *list = qobject_cast<QTreeView *>(w))
            w = list->viewport();
        // The form is hit 3 pixels in from its bottom-right corner. Frames are hit 3 pixels inside
        // their bottom-left corner, which lies on their border. Any other control is hit at its
        // centre.
        const QPoint inside = name == "Form1"
            ? QPoint(form.width() - 3, form.height() - 3)
            : (name.startsWith("Frame") ? QPoint(3, w->height() - 3) : w->rect().center());
        QTest::mouseMove(w, inside);
    };
    moveOver(from);
    // Set between the two moves, so the second move happens while the hourglass is on.
    if (hourglass)
        form.setHourglass(true);
    moveOver(to);

    QCOMPARE(int(form.pointer()), pointer);
    // Without a cursor file in the program folder, Custom shows the arrow shape.
    // customPointerFromCursorFile covers the bitmap case.
    const Qt::CursorShape shape = pointer == int(PointerKind::Hourglass) ? Qt::WaitCursor : Qt::ArrowCursor;
    QCOMPARE(form.cursor().shape(), shape);
    // Turning the hourglass off returns the pointer to Arrow, whatever lies under it.
    form.setHourglass(false);
    QCOMPARE(form.pointer(), PointerKind::Arrow);
    form.close();
}

void TestForm1::customPointerFromCursorFile()
{
    Fixture<> f;
    // Copied into the program folder before start, so the form can load it while starting.
    QVERIFY(QFile::copy(QStringLiteral(QUILLORY_APP_SOURCE_DIR "/HAND-M.CUR"), f.programFolder.path("HAND-M.CUR")));
    Form1 &form = f.startShown();
    QTest::mouseMove(f.control("PushButton3"));
    QCOMPARE(form.pointer(), PointerKind::Custom);
    QCOMPARE(form.cursor().shape(), Qt::BitmapCursor);
    // The expected hot spot is the one this cursor file yields.
    QCOMPARE(form.cursor().hotSpot(), QPoint(6, 0));
    // Back on the background, the plain arrow returns.
    QTest::mouseMove(&form, QPoint(form.width() - 3, form.height() - 3));
    QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(f.host.errors.isEmpty());
    form.close();
}

void TestForm1::previewInputChecks_data()
{
    // clang-format off
    QTest::addColumn<int>("option");
    // count fills the rule's first input (the text to remove for rule 1), and marker fills its
    // second.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QStringList>("calls"); // messages and focus moves, in order

    // Shared text of the not-numeric message.
    const QString numeric = "message: n characters must be numeric entry.";
    QTest::newRow("remove/empty") << 1 << "" << ""
        << QStringList{"message: You forgot to input text to remove.", "focus: Text1"};
    // A single space counts as text to remove, so nothing is reported.
    QTest::newRow("remove/blank-is-content") << 1 << " " << "" << QStringList{};
    QTest::newRow("first/empty-two-messages") << 2 << "" << ""
        << QStringList{"message: You forgot to input first n characters remove.", "focus: Text2", numeric, "focus: Text2"};
    // For rules 2 and 3, spaces count as empty, so both messages appear.
    QTest::newRow("first/blanks-two-messages") << 2 << "   " << ""
        << QStringList{"message: You forgot to input first n characters remove.", "focus: Text2", numeric, "focus: Text2"};
    QTest::newRow("first/word") << 2 << "abc" << "" << QStringList{numeric, "focus: Text2"};
    // Only non-numeric text is refused: a fraction and a large number pass these checks.
    QTest::newRow("first/fraction-passes") << 2 << "3.7" << "" << QStringList{};
    QTest::newRow("first/out-of-range-passes") << 2 << "40000" << "" << QStringList{};
    QTest::newRow("last/empty") << 3 << "" << ""
        << QStringList{"message: You forgot to input last n characters remove.", "focus: Text3", numeric, "focus: Text3"};
    // Rule 4 checks its count first and then its marker. Each failure moves focus to its own box.
    QTest::newRow("after/all-empty-three-messages") << 4 << "" << ""
        << QStringList{"message: You forgot to input n number of characters remove.", "focus: Text4", numeric,
                       "focus: Text4", "message: You forgot to input x characters.", "focus: Text5"};
    QTest::newRow("after/marker-only") << 4 << "2" << ""
        << QStringList{"message: You forgot to input x characters.", "focus: Text5"};
    QTest::newRow("before/word-and-no-marker") << 5 << "x" << ""
        << QStringList{numeric, "focus: Text6", "message: You forgot to input x characters.", "focus: Text7"};
    // Spaces around a number pass, and a marker of one space counts as given.
    QTest::newRow("before/complete") << 5 << " 2 " << " " << QStringList{};
    // With no rule chosen, nothing is checked and nothing is shown.
    QTest::newRow("none-chosen") << 0 << "" << "" << QStringList{};
    // clang-format on
}

void TestForm1::previewInputChecks()
{
    QFETCH(int, option);
    QFETCH(QString, count);
    QFETCH(QString, marker);
    QFETCH(QStringList, calls);

    Fixture<> f;
    Form1 &form = f.start();
    form.fileList().append(QStringLiteral("/d/abc.txt"));
    Settings texts;
    // Every box starts empty so only the row's values matter.
    for (const QString &name : boxNames())
        texts[name] = QString();
    // The rule's first input takes count (or the text to remove), its second the marker.
    if (const RuleSpec *rule = RuleNumber(option)) {
        const QString values[] = {count, marker};
        for (std::size_t i = 0; i < rule->inputs.size(); ++i)
            texts[QLatin1String(rule->inputs[i].settingKey)] = values[i];
    }
    // Sets the panel without handler previews, so the one explicit PreviewRename is the only run.
    f.setPanel(option, texts);
    f.host.journal.clear();
    form.PreviewRename();
    QStringList messagesAndFocus;
    // Only message and focus lines are compared; anything else the journal holds is ignored.
    for (const QString &line : std::as_const(f.host.journal))
        if (line.startsWith("message: ") || line.startsWith("focus: "))
            messagesAndFocus.append(line);
    QCOMPARE(messagesAndFocus, calls);
    // IsBusy is clear again after the run, including when a check failed.
    QVERIFY(!form.busyFlags().IsBusy);
}

void TestForm1::previewFailedChecksEmptyThePlan()
{
    Fixture<> f;
    Form1 &form = f.start();
    QSignalSpy changes(&form, &Form1::planChanged);
    form.fileList().append(QStringLiteral("/d/a1"));
    // Rule 1 removing "a" turns a1 into 1, so there is one row.
    f.setPanel(1, {{"Text1", "a"}});
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 1);

    // Before, the old plan stayed and Start Renaming carried out what the panel no longer said.
    f.setPanel(2, {{"Text2", ""}});
    // Failed checks leave an empty plan, an empty summary and an empty preview list, after the two
    // rule-2 messages.
    form.PreviewRename();
    QVERIFY(form.plan().rows.isEmpty());
    QCOMPARE(form.summaryText(), QString());
    QCOMPARE(form.previewList().rowCount(), 0);
    QCOMPARE(f.host.calls("message").size(), 2);
    // Counts signals so far, so the empty-list step below must add at least one.
    const qsizetype changesBefore = changes.count();
    f.setPanel(1, {{"Text1", "a"}});
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 1);

    // An empty list empties the plan.
    form.fileList().clear();
    // With no files, the rebuilt plan is empty and planChanged is emitted.
    form.PreviewRename();
    QVERIFY(form.plan().rows.isEmpty());
    QVERIFY(changes.count() > changesBefore);
}

void TestForm1::previewGuards()
{
    Fixture<> f;
    Form1 &form = f.start();
    form.fileList().append(QStringLiteral("/d/ab"));
    f.setPanel(1, {{"Text1", "a"}});
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 1);
    // A failing panel, so any run that got past the guards would show messages.
    f.setPanel(2, {{"Text2", ""}});
    f.host.journal.clear();

    // While loading, PreviewRename returns at once.
    form.busyFlags().IsLoading = true;
    form.PreviewRename();
    form.busyFlags().IsLoading = false;
    form.busyFlags().IsBusy = true;
    // While busy it also returns at once, and leaves IsBusy as it found it.
    form.PreviewRename();
    QVERIFY(form.busyFlags().IsBusy);
    form.busyFlags().IsBusy = false;
    QVERIFY(f.host.journal.isEmpty()); // not even the messages of the empty input
    // The one-row plan from before is kept.
    QCOMPARE(form.plan().rows.size(), 1);
}

void TestForm1::previewTypingDuringTheWalkRebuildsAfterIt()
{
    Fixture<> f;
    Form1 &form = f.start();
    QStringList entries;
    // 2000 files, so the walk hands control to the host's event processing while it runs.
    for (int i = 0; i < 2000; ++i)
        entries.append(QStringLiteral("/d/ab%1").arg(i));
    form.fileList().append(entries);
    f.setPanel(1, {{"Text1", "a"}});
    // The hook acts on its first call only; later calls return at once.
    int nested = 0;
    f.host.onEvents = [&] {
        if (nested++ > 0)
            return;
        // The user types "b" into the input while the walk runs: that preview is refused...
        f.control<QLineEdit>("Text1")->setText(QStringLiteral("ab"));
        QVERIFY(form.busyFlags().IsBusy);
    };
    form.PreviewRename();
    // ...and the plan is built again afterwards, with what the input holds now.
    QCOMPARE(form.plan().rows.size(), 2000);
    QCOMPARE(form.plan().rows.first().after, QStringLiteral("/d/0"));
    QVERIFY(!form.busyFlags().IsBusy);
}

void TestForm1::startRenamingCarriesOutThePlan()
{
    test::TestDir files;
    QVERIFY(test::WriteFile(files.path("abc.txt"), "1"));
    // ac.txt already exists, so renaming abc.txt to ac.txt collides with it.
    QVERIFY(test::WriteFile(files.path("ac.txt"), "taken"));
    QVERIFY(test::WriteFile(files.path("bbb.txt"), "2"));
    Fixture<> f;
    Form1 &form = f.startShown({{"Text1", "b"}});
    form.fileList().append(QStringList{files.path("abc.txt"), files.path("bbb.txt")});
    // Rule 1 removing "b": abc.txt should become ac.txt and bbb.txt should become .txt.
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 2);
    f.host.journal.clear();

    QTest::mouseClick(f.control("PushButton2"), Qt::LeftButton);
    // Raw directory names are compared: ac.txt is untouched, the colliding rename gives ac.txt2,
    // and bbb.txt gives .txt.
    QCOMPARE(test::RawNames(files.path().toUtf8()), (QList<QByteArray>{".txt", "ac.txt", "ac.txt2"}));
    // The only host call is the final Done message.
    QCOMPARE(f.host.journal, QStringList{"message: Done."});
    // After renaming, the plan, the summary and the preview list are all emptied.
    QVERIFY(form.plan().rows.isEmpty());
    QCOMPARE(form.summaryText(), QString());
    QCOMPARE(form.previewList().rowCount(), 0);
    // Each entry shows the path its file now has.
    QCOMPARE(form.fileList().entries(), (QStringList{files.path("ac.txt2"), files.path(".txt")}));
    form.close();
}

void TestForm1::startRenamingOfAnEmptyPlanSaysDone()
{
    Fixture<> f;
    Form1 &form = f.start();
    QSignalSpy changes(&form, &Form1::planChanged);
    f.host.journal.clear();
    // Called directly: with no files the plan is empty, yet the user is still told Done.
    form.PushButton2_Click();
    QCOMPARE(f.host.journal, QStringList{"message: Done."});
    // planChanged is emitted exactly once and IsBusy is cleared.
    QCOMPARE(changes.count(), 1);
    QVERIFY(!form.busyFlags().IsBusy);
}

void TestForm1::startRenamingRefusedWhileBusy()
{
    test::TestDir files;
    QVERIFY(test::WriteFile(files.path("a1"), "1"));
    Fixture<> f;
    Form1 &form = f.start();
    form.fileList().append(files.path("a1"));
    f.setPanel(1, {{"Text1", "a"}});
    form.PreviewRename();
    QCOMPARE(form.plan().rows.size(), 1);
    f.host.journal.clear();

    // While busy the click is refused: the plan is kept, no file is renamed and nothing is shown.
    form.busyFlags().IsBusy = true;
    form.PushButton2_Click();
    form.busyFlags().IsBusy = false;
    QCOMPARE(form.plan().rows.size(), 1);
    QCOMPARE(test::Names(files.path()), QStringList{"a1"});
    QVERIFY(f.host.journal.isEmpty());
}

void TestForm1::summaryCopiesItsExactText()
{
    Fixture<> f;
    Form1 &form = f.startShown({{"Text1", "x"}});
    // Removing "x" changes ax and cx. b has no "x", so it gets no row and no summary line.
    form.fileList().append(QStringList{"/d/ax", "/d/b", "/d/cx"});
    form.PreviewRename();
    QWidget *text8 = f.control("Text8");
    text8->setFocus();
    // Ctrl+A then Ctrl+C in Text8 copies the whole summary.
    QTest::keyClick(text8, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text8, Qt::Key_C, Qt::ControlModifier);
    // Each line is "before file will be renamed to after". Every line ends with CR LF, the last
    // one included.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("/d/ax file will be renamed to /d/a\r\n/d/cx file will be renamed to /d/c\r\n"));
    QCOMPARE(form.summaryText(), QGuiApplication::clipboard()->text());
    form.close();
}

void TestForm1::closingEndsTheProgram()
{
    Fixture<> f;
    Form1 &form = f.startShown({{"Text1", "x"}});
    f.host.journal.clear();
    QSignalSpy unloaded(&form, &Form1::unloaded);
    // close() must accept the close.
    QVERIFY(form.close());
    // unloaded is emitted exactly once.
    QCOMPARE(unloaded.count(), 1);
    // Closing writes no setting and shows no message.
    QVERIFY(f.host.journal.isEmpty());
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every test slot in
// declaration order.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
