// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "countinput.h"
#include "errorreport.h"
#include "filelistmodel.h"
#include "filelistview.h"
#include "host.h"
#include "journal.h"
#include "listcommands.h"
#include "mnemonicstyle.h"
#include "namecodec.h"
#include "paths.h"
#include "planchecks.h"
#include "planmodels.h"
#include "samples.h"
#include "startrenaming.h"
#include "startup.h"
#include "summaryview.h"
#include "undo.h"
#include "windowfit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

namespace quillory {

namespace {

// The window's layout was drawn in twips; these are the client area and the controls' places.
constexpr int kClientWidth = 15960;
constexpr int kClientHeight = 5295;

QRect twips(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

struct ButtonPlace
{
    int number; // PushButton<number>
    const char *caption;
    int left, top, width, height;
};

// Each caption's "&" marks the letter that Alt works with; it is underlined only while Alt is held
// (MnemonicStyle), so the captions read as written.
constexpr ButtonPlace kButtons[] = {
    {2, "&Start Renaming", 120, 4785, 15720, 405},
    {3, "&Add Files", 120, 2750, 3840, 405},
    {4, "Add Files In &Folder", 4080, 2750, 3840, 405},
    {5, "&Load List Of Files From Text File", 120, 3260, 3840, 405},
    {6, "&Help", 120, 4280, 3840, 405},
    {7, "&Clear List", 4080, 3260, 3840, 405},
    {8, "Load Sample/&Example Files", 4080, 4280, 3840, 405},
    {9, "&Remove Filenames Containing X", 120, 3770, 3840, 405},
    {10, "Remove Filenames &Not Cont. X", 4080, 3770, 3840, 405},
};

// The order in which Tab visits the window, as it reads: the list and its buttons row by row, the
// options panel from top to bottom, the summary, and Start Renaming last.
constexpr const char *kTabOrder[] = {
    "ListView1",    "PushButton3", "PushButton4", "PushButton5", "PushButton7", "PushButton9",
    "PushButton10", "PushButton6", "PushButton8", "Option1",     "Text1",       "Option2",
    "Text2",        "Option3",     "Text3",       "Check1",      "Option4",     "Text4",
    "Text5",        "Option5",     "Text6",       "Text7",       "Text8",       "PushButton2",
};

// A place inside "More Options", in twips.
struct Place
{
    int left, top, width, height;
};

// One input box of a rule: Text<number>, with its optional caption ("n:", "x:") on its left, and
// the name a screen reader gives it.
struct BoxPlace
{
    int number; // 0: the rule has no such input
    Place place;
    int label; // Label<label> beside the box; 0 when the rule's caption says it all
    Place labelPlace;
    const char *labelCaption;
    const char *accessibleName;
};

// The options panel, one row per rule: its option button, the box that holds its count and the
// one that holds its text or marker, and the input that takes the focus when the rule is chosen
// ("Ignore File Extension" goes with the rule that reads it). Rules 1 to 3 keep their input on the caption's line,
// rules 4 and 5 take a second line for "n:" and "x:".
struct RulePanelRow
{
    RuleKind kind;
    int option; // Option<option>; also the stored "Option"
    const char *caption;
    Place place;
    BoxPlace count;
    BoxPlace piece;
    int focusBox; // Text<focusBox> takes the focus after a click on the option button
};

// clang-format off
constexpr RulePanelRow kRulePanel[] = {
    {RuleKind::RemoveText, 1, "Remove these characters:", {150, 330, 4050, 315},
     {}, {1, {4275, 330, 3375, 315}, 0, {}, nullptr, "Remove these characters"}, 1},
    {RuleKind::RemoveFirst, 2, "Remove first n amount of characters:", {150, 735, 4050, 315},
     {2, {4275, 735, 900, 315}, 0, {}, nullptr, "Remove first n amount of characters"}, {}, 2},
    {RuleKind::RemoveLast, 3, "Remove last n amount of characters:", {150, 1140, 4050, 315},
     {3, {4275, 1140, 900, 315}, 0, {}, nullptr, "Remove last n amount of characters"}, {}, 3},
    {RuleKind::RemoveAfter, 4, "Remove n number of characters after these x characters:", {150, 1545, 7500, 315},
     {4, {780, 1950, 900, 315}, 5, {450, 1950, 300, 315}, "n:", "n (after)"},
     {5, {2220, 1950, 3000, 315}, 6, {1890, 1950, 300, 315}, "x:", "x (after)"}, 4},
    {RuleKind::RemoveBefore, 5, "Remove n number of characters before these x characters:", {150, 2355, 7500, 315},
     {6, {780, 2760, 900, 315}, 7, {450, 2760, 300, 315}, "n:", "n (before)"},
     {7, {2220, 2760, 3000, 315}, 8, {1890, 2760, 300, 315}, "x:", "x (before)"}, 6},
};
// clang-format on

// Each rule has the boxes its inputs need, and nothing else.
constexpr bool panelFitsRules()
{
    for (const RulePanelRow &row : kRulePanel) {
        const RuleTraits &traits = TraitsOf(row.kind);
        if ((row.count.number != 0) != traits.readsCount || (row.piece.number != 0) != traits.readsPiece)
            return false;
    }
    return std::size(kRulePanel) == std::size_t(kRuleCount);
}
static_assert(panelFitsRules(), "one panel row per rule, with a box for each input it reads");

constexpr int kCheck1Place[4] = {5325, 1140, 2325, 315};

const RulePanelRow *panelRowOf(int option)
{
    for (const RulePanelRow &row : kRulePanel)
        if (row.option == option)
            return &row;
    return nullptr;
}

const RulePanelRow &panelRowOf(RuleKind kind)
{
    for (const RulePanelRow &row : kRulePanel)
        if (row.kind == kind)
            return row;
    Q_UNREACHABLE();
}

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
    Text1 = 124, // Text1..Text7: 124, 126, ..., 136
    LoadingOff = 138,
};
static_assert(Text1 + 2 * (7 - 1) < LoadingOff, "the steps of the seven boxes end before the last step");
} // namespace FormLoadProc

// The panel's handlers store their setting first.
constexpr int kStepHandlerSave = 100;

namespace HelpProc {
constexpr char kLocation[] = "Form1.PushButton6_Click";
enum Step { ShowHelp = 100 };
} // namespace HelpProc

namespace LoadSamplesProc {
constexpr char kLocation[] = "Form1.PushButton8_Click";
enum Step { LoadSamples = 100, ChooseRule1 = 102, TypeText = 104, Preview = 106 };
} // namespace LoadSamplesProc

// How the error box's offer names the window's commands other than the renaming.
const QString kCommand = QStringLiteral("command");

// Holds the previews back for one scope (a command that sets up several inputs in a row).
class PreviewHold
{
public:
    explicit PreviewHold(bool &held) : m_held(held), m_was(held) { m_held = true; }
    ~PreviewHold() { m_held = m_was; }
    PreviewHold(const PreviewHold &) = delete;
    PreviewHold &operator=(const PreviewHold &) = delete;

private:
    bool &m_held;
    bool m_was;
};

QString textName(int k)
{
    return QStringLiteral("Text") + QString::number(k);
}

QSize contentSize()
{
    return QSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
}

// Where the window manager has not told the frame's size yet (before the window is mapped), a
// caption bar and thin borders are assumed, so that a fitted window does not reach off the screen.
constexpr QMargins kAssumedFrame(4, 30, 4, 4);

QString ownCaption()
{
    return QString::fromLatin1(kDisplayName);
}

// One style for the command buttons of the program, kept until the application ends (the buttons
// that use it must not outlive it).
MnemonicStyle *buttonStyle()
{
    static QPointer<MnemonicStyle> style;
    if (!style) {
        style = new MnemonicStyle;
        style->setParent(qApp);
    }
    return style;
}

// Collects, for each file an undo gives its old name back, its path before and after as the list
// holds paths, so that its entry can show the old path again.
class UndoFollower : public RenameObserver
{
public:
    explicit UndoFollower(const UndoPlan &plan) : m_plan(plan) {}

    void rowDone(qsizetype row, const RowResult &result) override
    {
        if (result.kind != RowResult::Renamed || row < 0 || std::size_t(row) >= m_plan.rows.size())
            return;
        const auto &[from, to] = m_plan.rows[std::size_t(row)];
        restored.append({DecodeName(from), DecodeName(to)});
    }

    QList<std::pair<QString, QString>> restored;

private:
    const UndoPlan &m_plan;
};

// Counts one command of the window while it runs, on every way out.
class RunningCommand
{
public:
    explicit RunningCommand(int &depth) : m_depth(depth) { ++m_depth; }
    ~RunningCommand() { --m_depth; }
    RunningCommand(const RunningCommand &) = delete;
    RunningCommand &operator=(const RunningCommand &) = delete;

private:
    int &m_depth;
};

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
    // Arial is the window's font; where it is missing its metric twin stands in. Naming the twin
    // outright spares the font system a search for substitutes at every start.
    const QString family = QFontDatabase::families().contains(QStringLiteral("Arial"))
        ? QStringLiteral("Arial")
        : QStringLiteral("Liberation Sans");
    QFont font(family, 9, QFont::Bold);
    setFont(font);
    // The white background comes with text that reads on it, also under a dark desktop palette.
    ApplyWindowColours(*this, false);
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    setMouseTracking(true);
    if (QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }

    createControls();
    connectHandlers();
    createUndoAction();
    Form_Load();
    // The user starts on the chosen rule: its first input has the focus when the window shows.
    if (const RulePanelRow *row = panelRowOf(chosenOption()))
        m_text[size_t(row->focusBox - 1)]->setFocus(Qt::OtherFocusReason);
    // Esc during a walk and a held Alt reach whichever control has the focus: the application's
    // events are watched (only those of this window count).
    qApp->installEventFilter(this);
}

Form1::~Form1() = default;

void Form1::createControls()
{
    m_files = new FileListModel(this);
    m_listView1 = new FileListView(
        m_files, [this] { return isHourglass(); }, CompanionPath(m_programFolder, QStringLiteral("drag.ico")), this);
    m_listView1->setObjectName(QStringLiteral("ListView1"));
    m_listView1->header()->setStretchLastSection(false);
    m_listView1->setGeometry(twips(120, 120, 7800, 2535));
    // A screen reader reads the list's hint as its description, as its tooltip shows it.
    m_listView1->setAccessibleName(QStringLiteral("Files to rename"));
    m_listView1->setAccessibleDescription(m_listView1->toolTip() + QStringLiteral(" The Delete key removes it too."));

    for (const ButtonPlace &place : kButtons) {
        auto *button = new QPushButton(QString::fromLatin1(place.caption), this);
        button->setObjectName(QStringLiteral("PushButton") + QString::number(place.number));
        button->setGeometry(twips(place.left, place.top, place.width, place.height));
        button->setAutoDefault(false);
        button->setStyle(buttonStyle());
        m_button[size_t(place.number - 2)] = button;
    }

    m_frame1 = new QGroupBox(QStringLiteral("More Options"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(twips(8040, 45, 7800, 3195));
    m_optionGroup = new QButtonGroup(this);
    for (const RulePanelRow &row : kRulePanel) {
        auto *option = new QRadioButton(QString::fromLatin1(row.caption), m_frame1);
        option->setObjectName(QStringLiteral("Option") + QString::number(row.option));
        option->setGeometry(twips(row.place.left, row.place.top, row.place.width, row.place.height));
        m_optionGroup->addButton(option, row.option);
        m_option[size_t(row.option - 1)] = option;
    }
    // The boxes in the order of their numbers, so that Text1..Text7 are made (and tabbed) in turn.
    std::vector<const BoxPlace *> boxes;
    for (const RulePanelRow &row : kRulePanel)
        for (const BoxPlace *box : {&row.count, &row.piece})
            if (box->number != 0)
                boxes.push_back(box);
    std::sort(boxes.begin(), boxes.end(), [](const BoxPlace *a, const BoxPlace *b) { return a->number < b->number; });
    for (const BoxPlace *box : boxes) {
        auto *text = new QLineEdit(m_frame1);
        text->setObjectName(textName(box->number));
        text->setGeometry(twips(box->place.left, box->place.top, box->place.width, box->place.height));
        m_text[size_t(box->number - 1)] = text;
    }
    for (const BoxPlace *box : boxes) {
        if (box->label == 0)
            continue;
        const Place &place = box->labelPlace;
        auto *label = new QLabel(QString::fromLatin1(box->labelCaption), m_frame1);
        label->setObjectName(QStringLiteral("Label") + QString::number(box->label));
        label->setGeometry(twips(place.left, place.top, place.width, place.height));
        label->setBuddy(m_text[size_t(box->number - 1)]);
        m_label[size_t(box->label - 5)] = label;
    }
    // Each box is named as its caption says, and described by its rule's caption: "n (after)" of
    // "Remove n number of characters after these x characters".
    for (const RulePanelRow &row : kRulePanel) {
        for (const BoxPlace *box : {&row.count, &row.piece}) {
            if (box->number == 0)
                continue;
            QLineEdit *text = m_text[size_t(box->number - 1)];
            text->setAccessibleName(QString::fromLatin1(box->accessibleName));
            text->setAccessibleDescription(QString::fromLatin1(row.caption).chopped(1));
        }
    }
    m_check1 = new QCheckBox(QStringLiteral("Ignore File Extension"), m_frame1);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(twips(kCheck1Place[0], kCheck1Place[1], kCheck1Place[2], kCheck1Place[3]));

    m_frame4 = new QGroupBox(QStringLiteral("Summary"), this);
    m_frame4->setObjectName(QStringLiteral("Frame4"));
    m_frame4->setGeometry(twips(8040, 3250, 7800, 1440));
    m_summary = new SummaryModel(this);
    m_checks = new PlanChecks(m_fs, *m_summary, this);
    m_text8 = new SummaryView(m_frame4);
    m_text8->setObjectName(QStringLiteral("Text8"));
    m_text8->setSummaryModel(m_summary);
    m_text8->setGeometry(twips(240, 300, 7300, 990));
    m_text8->setAccessibleName(QStringLiteral("Summary"));
    m_text8->setAccessibleDescription(
        QStringLiteral("The planned renames, one line per file: what Start Renaming will do."));

    m_previewList = new PreviewListModel(this);
    m_previewList->setObjectName(QStringLiteral("ListView2"));

    // The initial state of the options panel, on which start-up restores the stored choice.
    m_option[0]->setChecked(true);
    for (QLineEdit *text : m_text)
        text->setEnabled(false);
    m_text[0]->setEnabled(true);
    m_check1->setEnabled(false);
    tabToChosenOption();

    // The pointer rules watch the pointer moving over the buttons, the frames and the background.
    for (QPushButton *button : m_button) {
        button->setMouseTracking(true);
        button->setAttribute(Qt::WA_NoMousePropagation);
        button->installEventFilter(this);
    }
    for (QGroupBox *frame : {m_frame1, m_frame4}) {
        frame->setMouseTracking(true);
        frame->setAttribute(Qt::WA_NoMousePropagation);
        frame->installEventFilter(this);
    }
    setTabOrderChain();
}

void Form1::tabToChosenOption()
{
    // Tab enters the five rules at the chosen one; the arrow keys move between them.
    for (QRadioButton *option : m_option)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void Form1::setTabOrderChain()
{
    QWidget *previous = nullptr;
    for (const char *name : kTabOrder) {
        QWidget *control = findChild<QWidget *>(QLatin1String(name));
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void Form1::connectHandlers()
{
    connect(m_optionGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        tabToChosenOption();
        if (on)
            Option_Click(id);
    });
    for (int k = 1; k <= 7; ++k)
        connect(m_text[size_t(k - 1)], &QLineEdit::textChanged, this, [this, k] { Text_Change(k); });
    connect(m_check1, &QCheckBox::stateChanged, this, &Form1::Check1_Click);
    // The list's own pointer handling: a move over it sets the arrow back unless the hourglass shows.
    connect(m_listView1, &FileListView::pointerMoved, this, &Form1::resetPointer);
    connect(m_listView1, &FileListView::pathsDropped, this, &Form1::ListView1_OLEDragDrop);
    connect(m_files, &FileListModel::entriesRenumbered, this, &Form1::followEntries);
    connect(m_files, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_flags.IsWalking && m_walkPace.due())
            showWalkProgress();
    });

    using Handler = void (Form1::*)();
    const Handler handlers[] = {&Form1::PushButton2_Click, &Form1::PushButton3_Click, &Form1::PushButton4_Click,
                                &Form1::PushButton5_Click, &Form1::PushButton6_Click, &Form1::PushButton7_Click,
                                &Form1::PushButton8_Click, &Form1::PushButton9_Click, &Form1::PushButton10_Click};
    for (size_t i = 0; i < m_button.size(); ++i)
        connect(m_button[i], &QPushButton::clicked, this, handlers[i]);
}

void Form1::createUndoAction()
{
    m_undoAction = new QAction(QStringLiteral("Undo Last Renaming"), this);
    m_undoAction->setObjectName(QStringLiteral("UndoLastRenaming"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_undoAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_undoAction, &QAction::triggered, this, &Form1::UndoLastRenaming);
    // The window holds the shortcut wherever the focus is; a text box keeps Ctrl+Z for its typing.
    addAction(m_undoAction);
    m_listView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_listView1->addAction(m_undoAction);
    auto *separator = new QAction(m_text8);
    separator->setSeparator(true);
    m_text8->addAction(separator);
    m_text8->addAction(m_undoAction);
    m_button[0]->setToolTip(
        QStringLiteral("Renames the files as the summary shows. Ctrl+Z, or \"Undo Last Renaming\" in the "
                       "menu of the file list or the summary, gives them their old names back."));
}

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
        if (m_host.setting(QStringLiteral("Snapshot"), QString()).isEmpty())
            TakeSampleSnapshot(m_host, SampleFolder(m_programFolder, m_dataFolder, m_fs), m_fs);
    });
    proc.step(FileColumn, [&] { m_listView1->setColumnWidth(0, TwipsToPixels(7300)); });
    proc.step(PreviewColumns, [&] {
        m_previewList->addColumn(QStringLiteral("Before"), 2600);
        m_previewList->addColumn(QStringLiteral("Action"), 2200);
        m_previewList->addColumn(QStringLiteral("After"), 2600);
    });

    int option = 0;
    // A stored choice that is no number is reported; the restore then goes on with its first
    // case, rule 1.
    if (!proc.step(Option, [&] { option = ToCount(m_host.setting(QStringLiteral("Option"), QStringLiteral("1"))); }))
        option = 1;
    restoreRuleChoice(option);

    proc.step(Check1, [&] { restoreCheck1(m_host.setting(QStringLiteral("Check1"), QStringLiteral("1"))); });
    for (int k = 1; k <= 7; ++k) {
        proc.step(Text1 + 2 * (k - 1), [&] { m_text[size_t(k - 1)]->setText(m_host.setting(textName(k), QString())); });
    }
    proc.step(LoadingOff, [&] { m_flags.IsLoading = false; });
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
    if (!panelRowOf(option))
        return;
    m_option[size_t(option - 1)]->setChecked(true);
    enableRuleInputs(option);
}

void Form1::restoreCheck1(const QString &stored)
{
    const int value = ToCount(stored);
    switch (value) {
    case 0: m_check1->setCheckState(Qt::Unchecked); break;
    case 1: m_check1->setCheckState(Qt::Checked); break;
    case 2: m_check1->setCheckState(Qt::PartiallyChecked); break;
    default: throw Failure(QStringLiteral("Invalid property value"));
    }
}

void Form1::enableRuleInputs(int option)
{
    const RulePanelRow *row = panelRowOf(option);
    if (!row)
        return;
    for (const BoxPlace *box : {&row->count, &row->piece})
        if (box->number != 0)
            m_text[size_t(box->number - 1)]->setEnabled(true);
    if (TraitsOf(row->kind).readsKeepExtension)
        m_check1->setEnabled(true);
}

void Form1::DisableRuleInputs()
{
    for (QLineEdit *text : m_text)
        text->setEnabled(false);
    m_check1->setEnabled(false);
}

void Form1::setEntryPaths(const QList<std::pair<QString, QString>> &renames)
{
    QHash<QString, QString> byOldPath;
    byOldPath.reserve(renames.size());
    for (const auto &[from, to] : renames)
        byOldPath.insert(from, to);
    if (m_files->replaceTexts(byOldPath) > 0 && !m_plan.rows.isEmpty())
        PreviewRename();
}

void Form1::Option_Click(int option)
{
    if (m_flags.IsLoading)
        return;
    // A setting that cannot be written is reported and the click goes on; a failure thrown out of
    // the toolkit's signal would end the program.
    Procedure proc(m_host, QStringLiteral("Form1.Option%1_Click").arg(option));
    proc.step(kStepHandlerSave, [&] { m_host.saveSetting(QStringLiteral("Option"), QString::number(option)); });
    DisableRuleInputs();
    enableRuleInputs(option);
    m_host.moveFocus(textName(panelRowOf(option)->focusBox));
    PreviewRename();
}

void Form1::Text_Change(int k)
{
    Procedure proc(m_host, QStringLiteral("Form1.Text%1_Change").arg(k));
    proc.step(kStepHandlerSave, [&] { m_host.saveSetting(textName(k), m_text[size_t(k - 1)]->text()); });
    PreviewRename();
}

void Form1::Check1_Click()
{
    // A grey tick comes only from a stored "2"; the user's clicks then toggle between on and off.
    if (m_check1->checkState() != Qt::PartiallyChecked)
        m_check1->setTristate(false);
    Procedure proc(m_host, QStringLiteral("Form1.Check1_Click"));
    proc.step(kStepHandlerSave, [&] { m_host.saveSetting(QStringLiteral("Check1"), QString::number(check1Value())); });
    PreviewRename();
}

int Form1::chosenOption() const
{
    const int chosen = m_optionGroup->checkedId();
    return chosen < 0 ? 0 : chosen;
}

int Form1::check1Value() const
{
    switch (m_check1->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    return 0;
}

std::optional<RemovalRule> Form1::chosenRule() const
{
    const RulePanelRow *row = panelRowOf(chosenOption());
    if (!row)
        return std::nullopt;
    RemovalRule rule;
    rule.kind = row->kind;
    if (row->count.number != 0)
        rule.count = m_text[size_t(row->count.number - 1)]->text();
    if (row->piece.number != 0)
        rule.piece = m_text[size_t(row->piece.number - 1)]->text();
    rule.keepExtension = check1Value() == 1;
    return rule;
}

void Form1::PreviewRename()
{
    if (m_flags.IsLoading || m_previewsHeld)
        return;
    if (m_flags.IsBusy) {
        m_flags.previewAskedWhileBusy = true;
        return;
    }
    // A preview asked for during the walk (typing while a long list is previewed) would otherwise
    // be lost: the plan is built once more, so that it matches what is on screen.
    bool built;
    do {
        m_flags.previewAskedWhileBusy = false;
        built = previewOnce();
    } while (built && m_flags.previewAskedWhileBusy);
    m_flags.previewAskedWhileBusy = false;
    // An empty list leaves the preview with the pointer set back to the standard arrow.
    if (built && m_files->count() == 0)
        applyPointer(PointerKind::Arrow);
}

bool Form1::previewOnce()
{
    BusyScope busy(m_flags);
    const std::optional<RemovalRule> rule = chosenRule();
    if (rule) {
        const RulePanelRow &row = panelRowOf(rule->kind);
        const QList<InputProblem> problems = CheckRuleInputs(*rule);
        if (!problems.isEmpty()) {
            // The plan of the inputs as they were is no longer what the panel says: it goes, so
            // that Start Renaming cannot carry out what the screen does not show.
            m_plan.rows.clear();
            showPlan();
        }
        for (const InputProblem &p : problems) {
            m_host.showMessage(p.message);
            m_host.moveFocus(textName(p.input == RuleInput::Count ? row.count.number : row.piece.number));
        }
        if (!problems.isEmpty())
            return false;
    }
    m_plan.rows.clear();
    showPlan();
    const QStringList entries = m_files->entries();
    if (rule && !entries.isEmpty()) {
        m_plan = BuildRenamePlan(entries, *rule, m_host);
        showPlan();
    }
    return true;
}

void Form1::showPlan()
{
    m_summary->setRows(m_plan.rows);
    m_checks->check(m_plan.rows);
    m_previewList->setRows(m_plan.rows);
    Q_EMIT planChanged();
}

QString Form1::summaryText() const
{
    return m_summary->text();
}

// Gives each entry whose row was renamed the path its file now has, batch by batch as the renaming
// goes (one notification for the list per batch). Rows that failed leave their entries as they are.
class Form1::RenamingFollower : public RenameObserver
{
public:
    RenamingFollower(Form1 &form, const QList<PlanRow> &rows) : m_form(form), m_total(rows.size())
    {
        m_form.m_renamingEntries.clear();
        m_form.m_renamingEntries.reserve(size_t(rows.size()));
        for (const PlanRow &row : rows)
            m_form.m_renamingEntries.push_back(row.entry);
        if (m_pace.due())
            m_form.setWindowTitle(RenamingCaption(ownCaption(), 0, m_total));
    }
    ~RenamingFollower() override
    {
        m_form.m_renamingEntries.clear();
        m_form.restoreCaption();
    }
    RenamingFollower(const RenamingFollower &) = delete;
    RenamingFollower &operator=(const RenamingFollower &) = delete;

    bool beforeRows(qsizetype, qsizetype) override
    {
        flush();
        return true;
    }

    void wildcardFileRenamed(qsizetype row, const QByteArray &, const QByteArray &to) override
    {
        // A row of a lossy name may rename several files; its entry stands for the first.
        if (m_wildcardRow != row) {
            m_wildcardRow = row;
            m_renamed.append({row, DecodeName(to)});
        }
    }

    void rowDone(qsizetype row, const RowResult &result) override
    {
        if (result.kind == RowResult::Renamed || result.kind == RowResult::RenamedWith2)
            m_renamed.append({row, result.finalPath});
        if (m_pace.due())
            m_form.setWindowTitle(RenamingCaption(ownCaption(), row + 1, m_total));
    }

    // Hands the new paths gathered so far to the list, each to the entry its row stands for now.
    void flush()
    {
        QList<std::pair<qsizetype, QString>> changes;
        changes.reserve(m_renamed.size());
        for (const auto &[row, path] : std::as_const(m_renamed)) {
            const qsizetype entry = m_form.m_renamingEntries[size_t(row)];
            if (entry >= 0)
                changes.append({entry, path});
        }
        m_renamed.clear();
        if (!changes.isEmpty())
            m_form.m_files->setTexts(changes);
    }

private:
    Form1 &m_form;
    qsizetype m_total;
    ProgressPace m_pace;
    QList<std::pair<qsizetype, QString>> m_renamed; // (row, new path) not yet handed to the list
    qsizetype m_wildcardRow = -1;
};

void Form1::PushButton2_Click()
{
    if (m_flags.IsBusy)
        return;
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, QStringLiteral("renaming"));
    {
        BusyScope busy(m_flags);
        m_flags.previewAskedWhileBusy = false;
        // The disk is about to change: what the checks would still find no longer matters.
        m_checks->cancel();
        const QList<PlanRow> rows = m_plan.rows;
        RenamingFollower follower(*this, rows);
        const RenameOutcome outcome = StartJournaledRenaming(
            rows, m_host, m_fs, QString::fromLatin1(StartRenamingProc::kLocation), JournalFolder(), &follower);
        follower.flush();
        restoreCaption(); // "Done." follows: the caption no longer counts
        // A renaming that its journal refused before the first file touched nothing: the plan stays.
        if (!outcome.stopped || outcome.renamed > 0) {
            m_plan.rows.clear();
            showPlan();
            if (!outcome.stopped)
                m_host.showMessage(QStringLiteral("Done."));
        }
    }
    // A change made while the files were renamed (typing, a list command) asked for a preview
    // that could not be built then; without it the summary would stay empty while the list and
    // the options say otherwise.
    if (m_flags.previewAskedWhileBusy)
        PreviewRename();
}

void Form1::UndoLastRenaming()
{
    if (m_flags.IsBusy)
        return;
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, QStringLiteral("renaming"));
    {
        BusyScope busy(m_flags);
        m_flags.previewAskedWhileBusy = false;
        auto arrow = qScopeGuard([this] { setHourglass(false); });
        m_checks->cancel();
        const QByteArray folder = JournalFolder();
        Procedure proc(m_host, QString::fromLatin1(UndoLastRenamingProc::kLocation));
        UndoPlan plan;
        setHourglass(true);
        if (!proc.step(UndoLastRenamingProc::ReadJournal, [&] { plan = PlanUndo(m_fs, folder); }))
            return;
        setHourglass(false);
        if (plan.status != UndoPlan::Ready) {
            m_host.showMessage(DescribeUndoPlan(plan));
            return;
        }
        if (!m_host.askYesNo(UndoQuestion(qsizetype(plan.rows.size()))))
            return;
        setHourglass(true);
        // The entries of the files that get their old names back show those names again.
        UndoFollower follower(plan);
        const UndoOutcome outcome = CarryOutUndo(plan, m_host, m_fs, folder, &follower);
        setHourglass(false);
        setEntryPaths(follower.restored);
        m_host.showMessage(DescribeUndoOutcome(outcome));
    }
    if (m_flags.previewAskedWhileBusy)
        PreviewRename();
}

void Form1::followEntries(const EntryRenumbering &renumbering)
{
    // The plan's rows follow their entries; a removed entry takes its rows off the plan, so that
    // Start Renaming carries out exactly the rows the summary shows.
    bool dropped = false;
    QList<PlanRow> &rows = m_plan.rows;
    for (PlanRow &row : rows) {
        if (row.entry < 0)
            continue;
        row.entry = renumbering(row.entry);
        dropped = dropped || row.entry < 0;
    }
    if (dropped) {
        rows.removeIf([](const PlanRow &row) { return row.entry < 0; });
        showPlan();
    }
    for (qsizetype &entry : m_renamingEntries)
        entry = renumbering(entry);
}

void Form1::walkRunning(bool on)
{
    if (on) {
        // A walk is a busy time like a preview: Start Renaming and the list commands wait for it,
        // and a preview asked for meanwhile is built once, when the command that walks asks.
        m_flags.IsWalking = true;
        m_walkOuterBusy = m_flags.IsBusy;
        m_flags.IsBusy = true;
        m_stopWalk = false;
        m_walkShowsHourglass = !isHourglass();
        if (m_walkShowsHourglass)
            setHourglass(true);
        m_walkStartCount = m_files->count();
        m_walkPace.restart();
        showWalkProgress();
        return;
    }
    m_flags.IsWalking = false;
    // A walk started from an event turn of a renaming or a preview leaves that one busy.
    m_flags.IsBusy = m_walkOuterBusy;
    if (m_walkShowsHourglass)
        setHourglass(false);
    restoreCaption();
}

void Form1::showWalkProgress()
{
    setWindowTitle(WalkCaption(ownCaption(), m_files->count() - m_walkStartCount));
}

void Form1::restoreCaption()
{
    setWindowTitle(ownCaption());
}

ListCommandContext Form1::listCommands()
{
    return ListCommandContext{*m_files,
                              m_host,
                              m_fs,
                              [this] { PreviewRename(); },
                              [this](bool on) { setHourglass(on); },
                              [this] { return isHourglass(); },
                              [this](bool on) { walkRunning(on); },
                              [this] { return m_stopWalk; }};
}

void Form1::PushButton3_Click()
{
    if (m_flags.IsWalking)
        return;
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, kCommand);
    ListCommandContext c = listCommands();
    AddFilesCommand(c);
}

void Form1::PushButton4_Click()
{
    if (m_flags.IsWalking)
        return;
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, kCommand);
    ListCommandContext c = listCommands();
    AddFilesInFolderCommand(c);
}

void Form1::PushButton5_Click()
{
    if (m_flags.IsWalking)
        return;
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, kCommand);
    ListCommandContext c = listCommands();
    LoadListFilesCommand(c);
}

void Form1::PushButton6_Click()
{
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, kCommand);
    Procedure proc(m_host, QString::fromLatin1(HelpProc::kLocation));
    proc.step(HelpProc::ShowHelp, [&] { m_host.showMessage(HelpText()); });
}

void Form1::PushButton7_Click()
{
    // During a walk the hourglass keeps the entries, as the command itself says.
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, kCommand);
    ListCommandContext c = listCommands();
    // The summary and the plan it shows are emptied together: a plan nobody can see must not be
    // left for Start Renaming to carry out.
    ClearListCommand(c, [this] {
        m_plan.rows.clear();
        showPlan();
    });
}

void Form1::PushButton8_Click()
{
    if (m_flags.IsWalking)
        return;
    const RunningCommand running(m_commandDepth);
    using namespace LoadSamplesProc;
    const CommandScope command(m_host, kCommand);
    Procedure proc(m_host, QString::fromLatin1(kLocation));
    proc.step(LoadSamples,
              [&] { LoadSampleFiles(*m_files, m_host, SampleFolder(m_programFolder, m_dataFolder, m_fs), m_fs); });
    {
        // The example rule is set up as the user would set it (the handlers store the choice and
        // the text), but the previews they ask for would judge a rule half set up: with rule 1
        // chosen before "a" is typed they would say "You forgot to input text to remove.". The one
        // preview comes when the rule is complete.
        const PreviewHold hold(m_previewsHeld);
        // Choosing the rule that is already chosen changes nothing and runs no handler.
        proc.step(ChooseRule1, [&] { m_option[0]->setChecked(true); });
        proc.step(TypeText, [&] { m_text[0]->setText(QStringLiteral("a")); });
    }
    proc.step(Preview, [&] { PreviewRename(); });
}

void Form1::PushButton9_Click()
{
    if (m_flags.IsWalking)
        return;
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, kCommand);
    ListCommandContext c = listCommands();
    RemoveFilenamesCommand(c, true);
}

void Form1::PushButton10_Click()
{
    if (m_flags.IsWalking)
        return;
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, kCommand);
    ListCommandContext c = listCommands();
    RemoveFilenamesCommand(c, false);
}

void Form1::ListView1_OLEDragDrop(const QStringList &paths)
{
    if (m_flags.IsWalking)
        return;
    const RunningCommand running(m_commandDepth);
    const CommandScope command(m_host, kCommand);
    ListCommandContext c = listCommands();
    DropPaths(c, paths);
}

void Form1::setHourglass(bool on)
{
    applyPointer(on ? PointerKind::Hourglass : PointerKind::Arrow);
}

void Form1::resetPointer()
{
    if (!isHourglass())
        applyPointer(PointerKind::Arrow);
}

void Form1::showCustomPointer()
{
    if (!isHourglass())
        applyPointer(PointerKind::Custom);
}

void Form1::applyPointer(PointerKind kind)
{
    m_pointer = kind;
    switch (kind) {
    case PointerKind::Arrow: unsetCursor(); break;
    case PointerKind::Hourglass: setCursor(Qt::WaitCursor); break;
    case PointerKind::Custom:
        if (m_customPointer)
            setCursor(*m_customPointer);
        else
            unsetCursor();
        break;
    }
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Keys on this window's controls only, not on a dialog it shows.
        if (widget && widget->window() == this && keyOnControl(widget, static_cast<QKeyEvent *>(event)))
            return true;
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_frame1 || watched == m_frame4 || (m_content && watched == m_content))
            resetPointer();
        else if (std::find(m_button.begin(), m_button.end(), watched) != m_button.end())
            showCustomPointer();
    }
    return QWidget::eventFilter(watched, event);
}

bool Form1::keyOnControl(QWidget *control, QKeyEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (event->key() == Qt::Key_Alt && !event->isAutoRepeat()) {
        // The captions' mnemonic letters show while Alt is held.
        showMnemonics(press);
        return false;
    }
    if (!press)
        return false;
    if (event->key() == Qt::Key_Escape && m_flags.IsWalking) {
        m_stopWalk = true; // Esc stops a running walk; the entries found so far stay
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter press the focused button, as Space does.
        auto *button = qobject_cast<QPushButton *>(control);
        if (button && std::find(m_button.begin(), m_button.end(), button) != m_button.end()) {
            if (!event->isAutoRepeat())
                button->click();
            return true;
        }
    }
    return false;
}

void Form1::showMnemonics(bool on)
{
    MnemonicStyle *style = buttonStyle();
    if (style->underlined() == on)
        return;
    style->setUnderlined(on);
    for (QPushButton *button : m_button)
        button->update();
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    resetPointer();
    QWidget::mouseMoveEvent(event);
}

void Form1::changeEvent(QEvent *event)
{
    // The desktop switched between light and dark (or another style): the forced background
    // keeps text that reads on it.
    if (event->type() == QEvent::ApplicationPaletteChange)
        ApplyWindowColours(*this, m_skinned);
    // Alt let go elsewhere: the mnemonic letters do not stay underlined.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        showMnemonics(false);
    QWidget::changeEvent(event);
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_watchingScreen && windowHandle()) {
        m_watchingScreen = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { fitToScreen(); });
    }
    fitToScreen();
}

void Form1::fitToScreen()
{
    if (QScreen *screen = this->screen())
        fitInto(screen->availableGeometry());
}

void Form1::fitInto(const QRect &available)
{
    const QSize content = contentSize();
    QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull() && !(windowFlags() & Qt::FramelessWindowHint))
        frame = kAssumedFrame;
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = FittedWindowSize(content, room, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    setScrolling(size != content);
    setFixedSize(size);
    if (m_scroll) {
        m_scroll->setGeometry(rect());
        // The input that has the focus (the chosen rule's, at start-up) comes into view once the
        // scroll area has taken its new size.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_scroll && focusWidget())
                    m_scroll->ensureWidgetVisible(focusWidget());
            },
            Qt::QueuedConnection);
    }
    const QPoint place = FramePlace(QRect(pos(), size.grownBy(frame)), available);
    if (place != pos())
        move(place);
}

void Form1::setScrolling(bool on)
{
    if (on == (m_scroll != nullptr))
        return;
    // The controls keep their places inside a content widget of the window's own size, which
    // scrolls: every control stays reachable, and none is drawn smaller.
    QWidget *focused = focusWidget();
    QWidget *from = on ? static_cast<QWidget *>(this) : m_content;
    QWidget *to = on ? new QWidget : static_cast<QWidget *>(this);
    if (on) {
        to->setObjectName(QStringLiteral("Content"));
        to->setFixedSize(contentSize());
        to->setMouseTracking(true);
        to->installEventFilter(this);
    }
    const QList<QWidget *> controls = from->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        const bool shown = !control->isHidden();
        control->setParent(to);
        control->setVisible(shown);
    }
    if (on) {
        m_content = to;
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("Scroller"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setFocusPolicy(Qt::NoFocus);
        m_scroll->setWidget(m_content);
        m_scroll->setGeometry(rect());
        m_scroll->show();
    } else {
        delete m_scroll; // with the content widget, now empty
        m_scroll = nullptr;
        m_content = nullptr;
    }
    setTabOrderChain();
    if (focused)
        focused->setFocus();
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
