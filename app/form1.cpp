// SPDX-License-Identifier: GPL-3.0-or-later
// The window's construction, its start-up sequence (Form_Load) and its closing.
#include "form1.h"

#include "countinput.h"
#include "errorreport.h"
#include "filelistview.h"
#include "form1layout.h"
#include "host.h"
#include "paths.h"
#include "planmodels.h"
#include "ruletable.h"
#include "samples.h"
#include "settingkeys.h"
#include "startup.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include <cstdlib>

namespace quillory {

namespace {

// The statement numbers of the start-up sequence in the error report.
namespace FormLoadProc {
constexpr char kLocation[] = "Form1.Form_Load";
enum Step {
    LoadingOn = 100,
    Skin = 102,
    Caption = 104,
    Icon = 106,
    Title = 108,
    Pointer = 110,
    HomePage = 112,
    Samples = 114,
    FileColumn = 116,
    PreviewColumns = 118,
    Option = 120,
    Check1 = 122,
    FirstBox = 124, // each input box in turn, two apart, and then the step that ends the loading
};
} // namespace FormLoadProc

// Screen readers take the main window for what it is, a frame (a plain widget would be a filler).
QAccessibleInterface *windowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(Form1::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

Form1::Form1(Host &host, FileSystem &fs, const QString &programFolder, const QString &dataFolder, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_host(host),
      m_fs(fs),
      m_programFolder(programFolder.isEmpty() ? ProgramFolder() : programFolder),
      m_dataFolder(dataFolder.isEmpty() ? UserDataFolder() : dataFolder)
{
    setObjectName(QStringLiteral("Form1"));
    static const bool accessibleAsFrame = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsFrame)
    // Arial is the window's font; where it is missing its metric twin stands in. Naming the twin
    // outright spares the font system a search for substitutes at every start.
    const QString family = QFontDatabase::families().contains(QStringLiteral("Arial"))
        ? QStringLiteral("Arial")
        : QStringLiteral("Liberation Sans");
    QFont font(family, 9, QFont::Bold);
    setFont(font);
    setFixedSize(contentSize());
    setMouseTracking(true);
    if (QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }

    createControls();
    connectHandlers();
    createUndoAction();
    // The white background comes with text that reads on it, also under a dark desktop palette.
    ApplyWindowColours(*this, false);
    Form_Load();
    // The user starts on the chosen rule: its first input has the focus when the window shows.
    if (const RuleControls *rule = rulePanel(chosenOption()); rule && !rule->boxes.empty())
        rule->boxes.front()->setFocus(Qt::OtherFocusReason);
    // Esc during a walk and a held Alt reach whichever control has the focus: the application's
    // events are watched (only those of this window count).
    qApp->installEventFilter(this);
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    using namespace FormLoadProc;
    Procedure proc(m_host, QString::fromLatin1(kLocation));
    proc.step(LoadingOn, [&] { m_flags.IsLoading = true; });
    proc.step(Skin, [&] { m_skinned = ApplySkin(*this, m_programFolder, m_fs); });
    proc.step(Caption, [&] { setWindowTitle(QString::fromLatin1(kDisplayName)); });
    proc.step(Icon, [&] { setWindowIcon(ApplicationIcon()); });
    proc.step(Title, [&] { SetApplicationTitle(); });
    proc.step(Pointer, [&] { loadCustomPointer(); });
    proc.step(HomePage, [&] { MaybeOpenHomePage(m_host); });
    proc.step(Samples, [&] {
        if (Setting::kSampleSnapshot.read(m_host).isEmpty())
            TakeSampleSnapshot(m_host, SampleFolder(m_programFolder, m_dataFolder, m_fs), m_fs);
    });
    proc.step(FileColumn, [&] { m_listView1->setColumnWidth(0, TwipsToPixels(7300)); });
    proc.step(PreviewColumns, [&] {
        m_previewList->addColumn(tr("Before"), 2600);
        m_previewList->addColumn(tr("Action"), 2200);
        m_previewList->addColumn(tr("After"), 2600);
    });

    int option = 0;
    // A stored choice that is no number is reported; the restore then goes on with its first
    // case, rule 1.
    if (!proc.step(Option, [&] { option = ToCount(Setting::kChosenRule.read(m_host)); }))
        option = 1;
    restoreRuleChoice(option);

    proc.step(Check1, [&] { restoreCheck1(kKeepExtension.setting.read(m_host)); });
    int step = FirstBox;
    for (QLineEdit *box : m_boxes) {
        proc.step(step, [&] { box->setText(m_host.setting(box->objectName(), QString())); });
        step += 2;
    }
    proc.step(step, [&] { m_flags.IsLoading = false; });
}

void Form1::loadCustomPointer()
{
    const QString path = CompanionPath(m_programFolder, QStringLiteral("HAND-M.CUR"));
    if (FileExists(m_fs, path))
        m_customPointer = LoadCursorFile(path);
}

void Form1::restoreRuleChoice(int option)
{
    // Enabling the restored rule's inputs disables nothing: Text1 stays open beside them.
    const RuleControls *rule = rulePanel(option);
    if (!rule)
        return;
    rule->option->setChecked(true);
    enableRuleInputs(option);
}

void Form1::restoreCheck1(const QString &stored)
{
    const int value = ToCount(stored);
    switch (value) {
    case 0: m_check1->setCheckState(Qt::Unchecked); break;
    case 1: m_check1->setCheckState(Qt::Checked); break;
    case 2: m_check1->setCheckState(Qt::PartiallyChecked); break;
    default: throw Failure(QCoreApplication::translate("ErrorReport", "Invalid property value"));
    }
}

QString Form1::ownCaption()
{
    return QString::fromLatin1(kDisplayName);
}

void Form1::closeEvent(QCloseEvent *event)
{
    event->accept();
    Q_EMIT unloaded();
}

void EndProgramWhenClosed(Form1 &window)
{
    QObject::connect(&window, &Form1::unloaded, qApp, [&window] {
        // A command that gives events their turns would otherwise run on behind a closed window
        // (a walk of a slow share, a renaming, the preview that follows): closing ends it now.
        if (window.commandRunning())
            std::_Exit(EXIT_SUCCESS);
        QCoreApplication::quit();
    });
}

} // namespace quillory
