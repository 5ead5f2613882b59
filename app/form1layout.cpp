// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls: their places, captions and names, the tab order, and their handlers.
#include "form1.h"

#include "filelistmodel.h"
#include "filelistview.h"
#include "form1layout.h"
#include "mnemonicstyle.h"
#include "planchecks.h"
#include "planmodels.h"
#include "ruletable.h"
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
    bool belowPanel; // moves down when the options panel grows
};

// Each caption's "&" marks the letter that Alt works with; it is underlined only while Alt is held
// (MnemonicStyle), so the captions read as written.
constexpr ButtonPlace kButtons[] = {
    {2, QT_TRANSLATE_NOOP("quillory::Form1", "&Start Renaming"), 120, 4785, 15720, 405, true},
    {3, QT_TRANSLATE_NOOP("quillory::Form1", "&Add Files"), 120, 2750, 3840, 405, false},
    {4, QT_TRANSLATE_NOOP("quillory::Form1", "Add Files In &Folder"), 4080, 2750, 3840, 405, false},
    {5, QT_TRANSLATE_NOOP("quillory::Form1", "&Load List Of Files From Text File"), 120, 3260, 3840, 405, false},
    {6, QT_TRANSLATE_NOOP("quillory::Form1", "&Help"), 120, 4280, 3840, 405, false},
    {7, QT_TRANSLATE_NOOP("quillory::Form1", "&Clear List"), 4080, 3260, 3840, 405, false},
    {8, QT_TRANSLATE_NOOP("quillory::Form1", "Load Sample/&Example Files"), 4080, 4280, 3840, 405, false},
    {9, QT_TRANSLATE_NOOP("quillory::Form1", "&Remove Filenames Containing X"), 120, 3770, 3840, 405, false},
    {10, QT_TRANSLATE_NOOP("quillory::Form1", "Remove Filenames &Not Cont. X"), 4080, 3770, 3840, 405, false},
};

// The order in which Tab visits the window, as it reads: the list and its buttons row by row, the
// options panel from top to bottom (put in between), the summary, and Start Renaming last.
constexpr const char *kTabOrderBeforePanel[] = {
    "ListView1",   "PushButton3",  "PushButton4", "PushButton5", "PushButton7",
    "PushButton9", "PushButton10", "PushButton6", "PushButton8",
};
constexpr const char *kTabOrderAfterPanel[] = {"Text8", "PushButton2"};

// The options panel ("More Options") is laid out from the rule table, rule under rule: a rule's
// option button on a line of its own, with its one input beside the caption, or with two inputs on a
// second line, each after its caption ("n:", "x:"). Places inside the panel, in twips.
constexpr int kFrameTop = 45;
constexpr int kFrameHeight = 3195; // as drawn for the five rules; the panel grows with more
constexpr int kFrameBottomMargin = 30;
constexpr int kFirstLineTop = 330;
constexpr int kLineStep = 405;
constexpr int kLineHeight = 315;
constexpr int kCaptionLeft = 150;
constexpr int kShortCaptionWidth = 4050; // a caption with its input beside it
constexpr int kLongCaptionWidth = 7500;  // a caption with the line to itself
constexpr int kBesideCaptionLeft = 4275; // an input beside its rule's caption
constexpr int kPanelRight = 7650;        // a wide input beside a caption reaches here
constexpr int kSecondLineLeft = 450;
constexpr int kInputLabelWidth = 300;
constexpr int kLabelToBox = 330; // from an input's caption to its box
constexpr int kNarrowBoxWidth = 900;
constexpr int kWideBoxWidth = 3000; // a text input on a line of inputs
constexpr int kBoxGap = 210;        // between an input box and the next input's caption
constexpr int kSwitchGap = 150;     // between an input box and "Ignore File Extension" beside it
constexpr int kFirstLabel = 5;      // Label5 is the first input caption

// Where a rule's controls go: its option button, and each input's box and caption.
struct RulePlaces
{
    QRect option;
    std::vector<QRect> boxes;
    std::vector<QRect> labels; // empty where the input has no caption of its own
    QRect keepExtension;       // where its rule reads it
    QRect note;                // a line under the inputs for what is wrong with them, when one of them can be
                               // given and still not do (a pattern that does not compile); empty otherwise
};

// The places of every rule's controls; bottom, when given, is where a next rule's line would start.
std::vector<RulePlaces> panelPlaces(int *bottom = nullptr)
{
    std::vector<RulePlaces> places;
    int top = kFirstLineTop;
    for (const RuleSpec &rule : Rules()) {
        RulePlaces p;
        const bool besideCaption = rule.inputs.size() == 1;
        p.option = QRect(kCaptionLeft, top, besideCaption ? kShortCaptionWidth : kLongCaptionWidth, kLineHeight);
        int boxTop = top;
        int left = kBesideCaptionLeft;
        if (!besideCaption && !rule.inputs.empty()) {
            boxTop += kLineStep;
            left = kSecondLineLeft;
        }
        int right = left;
        for (const RuleInputSpec &input : rule.inputs) {
            QRect label;
            if (input.label) {
                label = QRect(left, boxTop, kInputLabelWidth, kLineHeight);
                left += kLabelToBox;
            }
            const int width = KindOf(input.kind).narrow ? kNarrowBoxWidth
                : besideCaption                         ? kPanelRight - left
                                                        : kWideBoxWidth;
            p.boxes.emplace_back(left, boxTop, width, kLineHeight);
            p.labels.push_back(label);
            right = left + width;
            left = right + kBoxGap;
        }
        if (rule.readsKeepExtension)
            p.keepExtension = QRect(right + kSwitchGap, top, kPanelRight - right - kSwitchGap, kLineHeight);
        top = boxTop + kLineStep;
        bool faultsBesideBox = false;
        for (const RuleInputSpec &input : rule.inputs)
            faultsBesideBox = faultsBesideBox || KindOf(input.kind).fault;
        if (faultsBesideBox) {
            p.note = QRect(kSecondLineLeft, top, kPanelRight - kSecondLineLeft, kLineHeight);
            top += kLineStep;
        }
        places.push_back(std::move(p));
    }
    if (bottom)
        *bottom = top;
    return places;
}

// How much taller the options panel is than drawn for five rules: the summary and Start Renaming
// move down by as much, and the window grows.
int panelGrowth()
{
    int bottom = 0;
    panelPlaces(&bottom);
    return std::max(0, bottom + kFrameBottomMargin - kFrameHeight);
}

// A rule's caption without the colon that ends it ("Remove first n amount of characters"), in any
// language's spelling ("... :" in French).
QString WithoutColon(QString caption)
{
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

QRect twips(const QRect &r)
{
    return twips(r.left(), r.top(), r.width(), r.height());
}

} // namespace

QSize contentSize()
{
    return QSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight + panelGrowth()));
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
    m_listView1->setAccessibleName(tr("Files to rename"));
    m_listView1->setAccessibleDescription(
        tr("%1 The Delete key removes it too.", "the list's tooltip, then this").arg(m_listView1->toolTip()));

    const int growth = panelGrowth();
    for (const ButtonPlace &place : kButtons) {
        auto *button = new QPushButton(tr(place.caption), this);
        button->setObjectName(QStringLiteral("PushButton") + QString::number(place.number));
        button->setGeometry(twips(place.left, place.top + (place.belowPanel ? growth : 0), place.width, place.height));
        button->setAutoDefault(false);
        button->setStyle(buttonStyle());
        m_button[size_t(place.number - 2)] = button;
    }

    m_frame1 = new QGroupBox(tr("More Options"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(twips(8040, kFrameTop, 7800, kFrameHeight + growth));
    m_optionGroup = new QButtonGroup(this);
    const std::vector<RulePlaces> places = panelPlaces();
    const RuleList rules = Rules();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const int number = int(i) + 1;
        auto *option = new QRadioButton(QCoreApplication::translate("RuleTable", rules[i].caption), m_frame1);
        option->setObjectName(QStringLiteral("Option") + QString::number(number));
        option->setGeometry(twips(places[i].option));
        m_optionGroup->addButton(option, number);
        m_rules.push_back(RuleControls{&rules[i], option, {}});
    }
    // All boxes are made before their captions, rule by rule, so that Text1, Text2, ... come in turn.
    for (std::size_t i = 0; i < rules.size(); ++i) {
        for (std::size_t k = 0; k < rules[i].inputs.size(); ++k) {
            const RuleInputSpec &input = rules[i].inputs[k];
            auto *box = new QLineEdit(m_frame1);
            box->setObjectName(QString::fromLatin1(input.settingKey));
            box->setGeometry(twips(places[i].boxes[k]));
            // Each box is named as its caption says, and described by its rule's caption: "n (after)"
            // of "Remove n number of characters after these x characters".
            box->setAccessibleName(QCoreApplication::translate("RuleTable", input.accessibleName));
            box->setAccessibleDescription(WithoutColon(QCoreApplication::translate("RuleTable", rules[i].caption)));
            m_rules[i].boxes.push_back(box);
            m_boxes.push_back(box);
        }
    }
    int labelNumber = kFirstLabel;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        for (std::size_t k = 0; k < rules[i].inputs.size(); ++k) {
            const RuleInputSpec &input = rules[i].inputs[k];
            if (!input.label)
                continue;
            auto *label = new QLabel(QCoreApplication::translate("RuleTable", input.label), m_frame1);
            label->setObjectName(QStringLiteral("Label") + QString::number(labelNumber++));
            label->setGeometry(twips(places[i].labels[k]));
            label->setBuddy(m_rules[i].boxes[k]);
        }
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (places[i].note.isEmpty())
            continue;
        auto *note = new QLabel(m_frame1);
        note->setObjectName(QString::fromLatin1(rules[i].inputs[0].settingKey) + QStringLiteral("Note"));
        note->setGeometry(twips(places[i].note));
        note->setTextFormat(Qt::PlainText);
        note->setAccessibleName(tr("What is wrong with the input"));
        m_rules[i].note = note;
    }
    m_check1 = new QCheckBox(QCoreApplication::translate("RuleTable", kKeepExtension.caption), m_frame1);
    m_check1->setObjectName(QString::fromLatin1(kKeepExtension.setting.key));
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].readsKeepExtension) {
            m_check1->setGeometry(twips(places[i].keepExtension));
            break;
        }
    }

    m_frame4 = new QGroupBox(tr("Summary"), this);
    m_frame4->setObjectName(QStringLiteral("Frame4"));
    m_frame4->setGeometry(twips(8040, 3250 + growth, 7800, 1440));
    m_summary = new SummaryModel(this);
    m_checks = new PlanChecks(m_fs, *m_summary, this);
    connect(m_checks, &PlanChecks::finished, this, &Form1::returnFreedMemory);
    m_text8 = new SummaryView(m_frame4);
    m_text8->setObjectName(QStringLiteral("Text8"));
    m_text8->setSummaryModel(m_summary);
    m_text8->setGeometry(twips(240, 300, 7300, 990));
    m_text8->setAccessibleName(tr("Summary"));
    m_text8->setAccessibleDescription(tr("The planned renames, one line per file: what Start Renaming will do."));

    m_previewList = new PreviewListModel(this);
    m_previewList->setObjectName(QStringLiteral("ListView2"));

    // The initial state of the options panel, on which start-up restores the stored choice.
    m_rules.front().option->setChecked(true);
    DisableRuleInputs();
    enableRuleInputs(1);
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
    // Tab enters the rules at the chosen one; the arrow keys move between them.
    for (const RuleControls &rule : m_rules)
        rule.option->setFocusPolicy(rule.option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void Form1::setTabOrderChain()
{
    std::vector<QWidget *> chain;
    for (const char *name : kTabOrderBeforePanel)
        chain.push_back(findChild<QWidget *>(QLatin1String(name)));
    for (const RuleControls &rule : m_rules) {
        chain.push_back(rule.option);
        chain.insert(chain.end(), rule.boxes.begin(), rule.boxes.end());
        if (rule.spec->readsKeepExtension)
            chain.push_back(m_check1);
    }
    for (const char *name : kTabOrderAfterPanel)
        chain.push_back(findChild<QWidget *>(QLatin1String(name)));
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void Form1::connectHandlers()
{
    connect(m_optionGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        tabToChosenOption();
        if (on)
            Option_Click(id);
    });
    for (QLineEdit *box : m_boxes)
        connect(box, &QLineEdit::textChanged, this, [this, box] { Text_Change(box); });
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
    m_undoAction = new QAction(tr("Undo Last Renaming"), this);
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
        tr("Renames the files as the summary shows. Ctrl+Z, or \"Undo Last Renaming\" in the "
           "menu of the file list or the summary, gives them their old names back."));
}

} // namespace quillory
