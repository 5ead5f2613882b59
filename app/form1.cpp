// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "countinput.h"
#include "errorreport.h"
#include "filelistmodel.h"
#include "filelistview.h"
#include "host.h"
#include "listcommands.h"
#include "paths.h"
#include "planmodels.h"
#include "samples.h"
#include "startrenaming.h"
#include "startup.h"
#include "summaryview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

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

constexpr ButtonPlace kButtons[] = {
    {2, "Start Renaming", 120, 4785, 15720, 405},
    {3, "Add Files", 120, 2750, 3840, 405},
    {4, "Add Files In Folder", 4080, 2750, 3840, 405},
    {5, "Load List Of Files From Text File", 120, 3260, 3840, 405},
    {6, "Help", 120, 4280, 3840, 405},
    {7, "Clear List", 4080, 3260, 3840, 405},
    {8, "Load Sample/Example Files", 4080, 4280, 3840, 405},
    {9, "Remove Filenames Containing X", 120, 3770, 3840, 405},
    {10, "Remove Filenames Not Cont. X", 4080, 3770, 3840, 405},
};

// Inside "More Options": rules 1 to 3 keep their input on the caption's line, rules 4 and 5 take
// a second line for "n:" and "x:".
struct OptionPlace
{
    const char *caption;
    int left, top, width, height;
};

constexpr OptionPlace kOptions[] = {
    {"Remove these characters:", 150, 330, 4050, 315},
    {"Remove first n amount of characters:", 150, 735, 4050, 315},
    {"Remove last n amount of characters:", 150, 1140, 4050, 315},
    {"Remove n number of characters after these x characters:", 150, 1545, 7500, 315},
    {"Remove n number of characters before these x characters:", 150, 2355, 7500, 315},
};

constexpr int kTextPlaces[7][4] = {
    {4275, 330, 3375, 315},  // Text1: the text to remove
    {4275, 735, 900, 315},   // Text2: n
    {4275, 1140, 900, 315},  // Text3: n
    {780, 1950, 900, 315},   // Text4: n
    {2220, 1950, 3000, 315}, // Text5: x
    {780, 2760, 900, 315},   // Text6: n
    {2220, 2760, 3000, 315}, // Text7: x
};

struct LabelPlace
{
    const char *caption;
    int left, top, width, height;
};

constexpr LabelPlace kLabels[] = {
    {"n:", 450, 1950, 300, 315},  // Label5
    {"x:", 1890, 1950, 300, 315}, // Label6
    {"n:", 450, 2760, 300, 315},  // Label7
    {"x:", 1890, 2760, 300, 315}, // Label8
};

constexpr int kCheck1Place[4] = {5325, 1140, 2325, 315};

// The first input of each rule takes the focus after a click on the rule.
const char *const kFirstInput[5] = {"Text1", "Text2", "Text3", "Text4", "Text6"};

// Statement numbers of the start-up sequence in the error report.
constexpr int kStepLoadingOn = 100;
constexpr int kStepSkin = 102;
constexpr int kStepCaption = 104;
constexpr int kStepIcon = 106;
constexpr int kStepTitle = 108;
constexpr int kStepPointer = 110;
constexpr int kStepHomePage = 112;
constexpr int kStepSamples = 114;
constexpr int kStepFileColumn = 116;
constexpr int kStepPreviewColumns = 118;
constexpr int kStepOption = 120;
constexpr int kStepCheck1 = 122;
constexpr int kStepText1 = 124; // Text1..Text7: 124, 126, ..., 136
constexpr int kStepLoadingOff = 138;
// The panel's handlers store their setting first.
constexpr int kStepHandlerSave = 100;

QString textName(int k)
{
    return QStringLiteral("Text") + QString::number(k);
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
    // Arial is the window's font; where it is missing its metric twin stands in. Naming the twin
    // outright spares the font system a search for substitutes at every start.
    const QString family = QFontDatabase::families().contains(QStringLiteral("Arial"))
        ? QStringLiteral("Arial")
        : QStringLiteral("Liberation Sans");
    QFont font(family, 9, QFont::Bold);
    setFont(font);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    setMouseTracking(true);
    if (QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }

    createControls();
    connectHandlers();
    Form_Load();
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

    for (const ButtonPlace &place : kButtons) {
        auto *button = new QPushButton(QString::fromLatin1(place.caption), this);
        button->setObjectName(QStringLiteral("PushButton") + QString::number(place.number));
        button->setGeometry(twips(place.left, place.top, place.width, place.height));
        button->setAutoDefault(false);
        m_button[size_t(place.number - 2)] = button;
    }

    m_frame1 = new QGroupBox(QStringLiteral("More Options"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(twips(8040, 45, 7800, 3195));
    m_optionGroup = new QButtonGroup(this);
    for (int k = 1; k <= 5; ++k) {
        const OptionPlace &place = kOptions[k - 1];
        auto *option = new QRadioButton(QString::fromLatin1(place.caption), m_frame1);
        option->setObjectName(QStringLiteral("Option") + QString::number(k));
        option->setGeometry(twips(place.left, place.top, place.width, place.height));
        m_optionGroup->addButton(option, k);
        m_option[size_t(k - 1)] = option;
    }
    for (int k = 1; k <= 7; ++k) {
        const int *place = kTextPlaces[k - 1];
        auto *text = new QLineEdit(m_frame1);
        text->setObjectName(textName(k));
        text->setGeometry(twips(place[0], place[1], place[2], place[3]));
        m_text[size_t(k - 1)] = text;
    }
    for (int i = 0; i < 4; ++i) {
        const LabelPlace &place = kLabels[i];
        auto *label = new QLabel(QString::fromLatin1(place.caption), m_frame1);
        label->setObjectName(QStringLiteral("Label") + QString::number(i + 5));
        label->setGeometry(twips(place.left, place.top, place.width, place.height));
        m_label[size_t(i)] = label;
    }
    m_check1 = new QCheckBox(QStringLiteral("Ignore File Extension"), m_frame1);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(twips(kCheck1Place[0], kCheck1Place[1], kCheck1Place[2], kCheck1Place[3]));

    m_frame4 = new QGroupBox(QStringLiteral("Summary"), this);
    m_frame4->setObjectName(QStringLiteral("Frame4"));
    m_frame4->setGeometry(twips(8040, 3250, 7800, 1440));
    m_summary = new SummaryModel(this);
    m_text8 = new SummaryView(m_frame4);
    m_text8->setObjectName(QStringLiteral("Text8"));
    m_text8->setSummaryModel(m_summary);
    m_text8->setGeometry(twips(240, 300, 7300, 990));

    m_previewList = new PreviewListModel(this);
    m_previewList->setObjectName(QStringLiteral("ListView2"));

    // The initial state of the options panel, on which start-up restores the stored choice.
    m_option[0]->setChecked(true);
    for (QLineEdit *text : m_text)
        text->setEnabled(false);
    m_text[0]->setEnabled(true);
    m_check1->setEnabled(false);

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
}

void Form1::connectHandlers()
{
    connect(m_optionGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            Option_Click(id);
    });
    for (int k = 1; k <= 7; ++k)
        connect(m_text[size_t(k - 1)], &QLineEdit::textChanged, this, [this, k] { Text_Change(k); });
    connect(m_check1, &QCheckBox::stateChanged, this, &Form1::Check1_Click);
    // The list's own pointer handling: a move over it sets the arrow back unless the hourglass shows.
    connect(m_listView1, &FileListView::pointerMoved, this, &Form1::resetPointer);
    connect(m_listView1, &FileListView::pathsDropped, this, &Form1::ListView1_OLEDragDrop);

    using Handler = void (Form1::*)();
    const Handler handlers[] = {&Form1::PushButton2_Click, &Form1::PushButton3_Click, &Form1::PushButton4_Click,
                                &Form1::PushButton5_Click, &Form1::PushButton6_Click, &Form1::PushButton7_Click,
                                &Form1::PushButton8_Click, &Form1::PushButton9_Click, &Form1::PushButton10_Click};
    for (size_t i = 0; i < m_button.size(); ++i)
        connect(m_button[i], &QPushButton::clicked, this, handlers[i]);
}

void Form1::Form_Load()
{
    Procedure proc(m_host, QStringLiteral("Form1.Form_Load"));
    proc.step(kStepLoadingOn, [&] { m_flags.IsLoading = true; });
    proc.step(kStepSkin, [&] { ApplySkin(*this, m_programFolder, m_fs); });
    proc.step(kStepCaption, [&] { setWindowTitle(QString::fromLatin1(kDisplayName)); });
    proc.step(kStepIcon, [&] { setWindowIcon(ApplicationIcon()); });
    proc.step(kStepTitle, [&] { SetApplicationTitle(); });
    proc.step(kStepPointer, [&] { loadCustomPointer(); });
    proc.step(kStepHomePage, [&] { MaybeOpenHomePage(m_host); });
    proc.step(kStepSamples, [&] {
        if (m_host.setting(QStringLiteral("Snapshot"), QString()).isEmpty())
            TakeSampleSnapshot(m_host, SampleFolder(m_programFolder, m_dataFolder, m_fs), m_fs);
    });
    proc.step(kStepFileColumn, [&] { m_listView1->setColumnWidth(0, TwipsToPixels(7300)); });
    proc.step(kStepPreviewColumns, [&] {
        m_previewList->addColumn(QStringLiteral("Before"), 2600);
        m_previewList->addColumn(QStringLiteral("Action"), 2200);
        m_previewList->addColumn(QStringLiteral("After"), 2600);
    });

    int option = 0;
    // A stored choice that is no number is reported; the restore then goes on with its first
    // case, rule 1.
    if (!proc.step(kStepOption,
                   [&] { option = ToCount(m_host.setting(QStringLiteral("Option"), QStringLiteral("1"))); }))
        option = 1;
    restoreRuleChoice(option);

    proc.step(kStepCheck1, [&] { restoreCheck1(m_host.setting(QStringLiteral("Check1"), QStringLiteral("1"))); });
    for (int k = 1; k <= 7; ++k) {
        proc.step(kStepText1 + 2 * (k - 1),
                  [&] { m_text[size_t(k - 1)]->setText(m_host.setting(textName(k), QString())); });
    }
    proc.step(kStepLoadingOff, [&] { m_flags.IsLoading = false; });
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
    if (option < 1 || option > 5)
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
    switch (option) {
    case 1: m_text[0]->setEnabled(true); break;
    case 2: m_text[1]->setEnabled(true); break;
    case 3:
        m_text[2]->setEnabled(true);
        m_check1->setEnabled(true);
        break;
    case 4:
        m_text[3]->setEnabled(true);
        m_text[4]->setEnabled(true);
        break;
    case 5:
        m_text[5]->setEnabled(true);
        m_text[6]->setEnabled(true);
        break;
    default: break;
    }
}

void Form1::DisableRuleInputs()
{
    for (QLineEdit *text : m_text)
        text->setEnabled(false);
    m_check1->setEnabled(false);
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
    m_host.moveFocus(QString::fromLatin1(kFirstInput[option - 1]));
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
    proc.step(kStepHandlerSave,
              [&] { m_host.saveSetting(QStringLiteral("Check1"), QString::number(ruleOptions().Check1)); });
    PreviewRename();
}

RuleOptions Form1::ruleOptions() const
{
    RuleOptions options;
    const int chosen = m_optionGroup->checkedId();
    options.Option = chosen < 0 ? 0 : chosen;
    for (int k = 1; k <= 7; ++k)
        options.setText(k, m_text[size_t(k - 1)]->text());
    switch (m_check1->checkState()) {
    case Qt::Unchecked: options.Check1 = 0; break;
    case Qt::Checked: options.Check1 = 1; break;
    case Qt::PartiallyChecked: options.Check1 = 2; break;
    }
    return options;
}

void Form1::PreviewRename()
{
    PreviewSource source;
    source.entries = [this] { return m_files->entries(); };
    source.options = [this] { return ruleOptions(); };
    source.planChanged = [this] { showPlan(); };
    const PreviewOutcome outcome = quillory::PreviewRename(m_flags, source, m_host, m_plan);
    // An empty list leaves the preview with the pointer set back to the standard arrow.
    if (outcome == PreviewOutcome::Built && m_files->count() == 0)
        applyPointer(PointerKind::Arrow);
}

void Form1::showPlan()
{
    m_summary->setRows(m_plan.rows);
    m_previewList->setRows(m_plan.rows);
    Q_EMIT planChanged();
}

QString Form1::summaryText() const
{
    return m_summary->text();
}

void Form1::PushButton2_Click()
{
    RunStartRenaming(m_flags, m_plan, m_host, m_fs, [this] { showPlan(); });
}

ListCommandContext Form1::listCommands()
{
    return ListCommandContext{*m_files,
                              m_host,
                              m_fs,
                              [this] { PreviewRename(); },
                              [this](bool on) { setHourglass(on); },
                              [this] { return isHourglass(); }};
}

void Form1::PushButton3_Click()
{
    ListCommandContext c = listCommands();
    AddFilesCommand(c);
}

void Form1::PushButton4_Click()
{
    ListCommandContext c = listCommands();
    AddFilesInFolderCommand(c);
}

void Form1::PushButton5_Click()
{
    ListCommandContext c = listCommands();
    LoadListFilesCommand(c);
}

void Form1::PushButton6_Click()
{
    Procedure proc(m_host, QStringLiteral("Form1.PushButton6_Click"));
    proc.step(100, [&] { m_host.showMessage(HelpText()); });
}

void Form1::PushButton7_Click()
{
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
    Procedure proc(m_host, QStringLiteral("Form1.PushButton8_Click"));
    proc.step(100, [&] { LoadSampleFiles(*m_files, m_host, SampleFolder(m_programFolder, m_dataFolder, m_fs), m_fs); });
    proc.step(102, [&] {
        // As if the user chose rule 1: its handler runs even when rule 1 is already on.
        if (m_option[0]->isChecked())
            Option_Click(1);
        else
            m_option[0]->setChecked(true);
    });
    proc.step(104, [&] { m_text[0]->setText(QStringLiteral("a")); });
    proc.step(106, [&] { PreviewRename(); });
}

void Form1::PushButton9_Click()
{
    ListCommandContext c = listCommands();
    RemoveFilenamesCommand(c, true);
}

void Form1::PushButton10_Click()
{
    ListCommandContext c = listCommands();
    RemoveFilenamesCommand(c, false);
}

void Form1::ListView1_OLEDragDrop(const QStringList &paths)
{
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
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_frame1 || watched == m_frame4)
            resetPointer();
        else if (std::find(m_button.begin(), m_button.end(), watched) != m_button.end())
            showCustomPointer();
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    resetPointer();
    QWidget::mouseMoveEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    event->accept();
    Q_EMIT unloaded();
}

} // namespace quillory
