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
        const RuleControls &example = *rulePanel(NumberOf(RuleKind::RemoveText));
        proc.step(ChooseRule1, [&] { example.option->setChecked(true); });
        proc.step(TypeText, [&] { example.boxes.front()->setText(QStringLiteral("a")); });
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

} // namespace quillory
