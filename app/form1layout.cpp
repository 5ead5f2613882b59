// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls: their places, captions and names, the tab order, and their handlers.
#include "form1.h"

#include "filelistmodel.h"
#include "filelistview.h"
#include "form1layout.h"
#include "mnemonicstyle.h"
#include "planchecks.h"
#include "planmodels.h"
#include "startup.h"
#include "summaryview.h"
#include "windowfit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <iterator>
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

} // namespace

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

QString textName(int k)
{
    return QStringLiteral("Text") + QString::number(k);
}

QSize contentSize()
{
    return QSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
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

} // namespace quillory
