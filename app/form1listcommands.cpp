// SPDX-License-Identifier: GPL-3.0-or-later
// The list commands of the window's buttons and of a drop on the list, Help, and the folder walk's
// caption and hourglass.
#include "form1.h"

#include "errorreport.h"
#include "filelistmodel.h"
#include "host.h"
#include "listcommands.h"
#include "ruletable.h"
#include "samples.h"
#include "startup.h"

#include <QLineEdit>
#include <QRadioButton>

namespace quillory {

namespace {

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

} // namespace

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

// The window as the list commands see it.
class Form1::ListCommandSide final : public ListCommandWindow
{
public:
    explicit ListCommandSide(Form1 &window) : m_window(window) {}
    void previewRename() override { m_window.PreviewRename(); }
    void emptySummary() override
    {
        m_window.m_plan.rows.clear();
        m_window.showPlan();
    }
    void setHourglass(bool on) override { m_window.setHourglass(on); }
    bool hourglassShown() const override { return m_window.isHourglass(); }
    void walking(bool on) override { m_window.walkRunning(on); }
    bool stopWalk() const override { return m_window.m_stopWalk; }

private:
    Form1 &m_window;
};

void Form1::runCommand(DuringWalk duringWalk, const std::function<void()> &command)
{
    if (m_flags.IsWalking && duringWalk == DuringWalk::Wait)
        return;
    const RunningCommand running(m_commandDepth);
    const CommandScope scope(m_host, kCommand);
    command();
}

void Form1::runListCommand(DuringWalk duringWalk, const std::function<void(ListCommandContext &)> &command)
{
    runCommand(duringWalk, [&] {
        ListCommandSide side(*this);
        ListCommandContext c{*m_files, m_host, m_fs, side};
        command(c);
    });
}

void Form1::PushButton3_Click()
{
    runListCommand(DuringWalk::Wait, AddFilesCommand);
}

void Form1::PushButton4_Click()
{
    runListCommand(DuringWalk::Wait, AddFilesInFolderCommand);
}

void Form1::PushButton5_Click()
{
    runListCommand(DuringWalk::Wait, LoadListFilesCommand);
}

void Form1::PushButton6_Click()
{
    runCommand(DuringWalk::Run, [this] {
        Procedure proc(m_host, QString::fromLatin1(HelpProc::kLocation));
        proc.step(HelpProc::ShowHelp, [&] { m_host.showMessage(HelpText()); });
    });
}

void Form1::PushButton7_Click()
{
    // During a walk the hourglass keeps the entries, as the command itself says.
    runListCommand(DuringWalk::Run, ClearListCommand);
}

void Form1::PushButton8_Click()
{
    runCommand(DuringWalk::Wait, [this] {
        using namespace LoadSamplesProc;
        Procedure proc(m_host, QString::fromLatin1(kLocation));
        proc.step(LoadSamples,
                  [&] { LoadSampleFiles(*m_files, m_host, SampleFolder(m_programFolder, m_dataFolder, m_fs), m_fs); });
        {
            // The example rule is set up as the user would set it (the handlers store the choice
            // and the text), but the previews they ask for would judge a rule half set up: with
            // rule 1 chosen before "a" is typed they would say "You forgot to input text to
            // remove.". The one preview comes when the rule is complete.
            const PreviewHold hold(m_previewsHeld);
            // Choosing the rule that is already chosen changes nothing and runs no handler.
            const RuleControls &example = *rulePanel(NumberOf(RuleKind::RemoveText));
            proc.step(ChooseRule1, [&] { example.option->setChecked(true); });
            proc.step(TypeText, [&] { example.boxes.front()->setText(QStringLiteral("a")); });
        }
        proc.step(Preview, [&] { PreviewRename(); });
    });
}

void Form1::PushButton9_Click()
{
    runListCommand(DuringWalk::Wait, [](ListCommandContext &c) { RemoveFilenamesCommand(c, true); });
}

void Form1::PushButton10_Click()
{
    runListCommand(DuringWalk::Wait, [](ListCommandContext &c) { RemoveFilenamesCommand(c, false); });
}

void Form1::ListView1_OLEDragDrop(const QStringList &paths)
{
    runListCommand(DuringWalk::Wait, [&paths](ListCommandContext &c) { DropPaths(c, paths); });
}

} // namespace quillory
