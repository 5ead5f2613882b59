// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filesystem.h"
#include "listcommands.h"
#include "preview.h"
#include "progresscaption.h"
#include "removalrules.h"

#include <QCursor>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace quillory {

class EntryRenumbering;
class FileListModel;
class FileListView;
class Host;
class PlanChecks;
class PreviewListModel;
class SummaryModel;
struct RenameOutcome;
class SummaryView;
struct RuleSpec;

// The window's re-entry guards, shared by the preview, Start Renaming and the list commands.
struct BusyFlags
{
    bool IsLoading = false;             // the window is restoring its settings at start-up
    bool IsBusy = false;                // a preview, a renaming or a folder walk is running
    bool IsWalking = false;             // a folder walk is running (the list commands wait for it)
    bool previewAskedWhileBusy = false; // a preview was asked for while one was running
};

// Holds IsBusy set for one scope and puts back what it was on every way out, failures included
// (a walk started from an event turn of a renaming leaves the renaming busy).
class BusyScope
{
public:
    explicit BusyScope(BusyFlags &flags) : m_flags(flags), m_was(flags.IsBusy) { m_flags.IsBusy = true; }
    ~BusyScope() { m_flags.IsBusy = m_was; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    BusyFlags &m_flags;
    bool m_was;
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

// The window's mouse pointer: the standard arrow, the hourglass of a long list command, or the
// custom pointer shown over the command buttons (the arrow when HAND-M.CUR is missing).
enum class PointerKind { Arrow, Hourglass, Custom };

// The main window: the file list, the nine command buttons, the options panel and the summary.
// Every dialog, message, focus move, setting and random draw goes through the host it is given,
// and every disk access of its commands through the file system.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // Builds the window in its initial state and runs the start-up sequence (Form_Load); the
    // caller shows it. programFolder holds the optional HAND-M.CUR, x/o.cjs, drag.ico and Samples;
    // dataFolder is where a user's copy of the samples goes when programFolder is not theirs to
    // write. Empty means the running program's folder and the user's data folder.
    explicit Form1(Host &host, FileSystem &fs = SystemFileSystem(), const QString &programFolder = QString(),
                   const QString &dataFolder = QString(), QWidget *parent = nullptr);
    ~Form1() override;

    Host &host() const { return m_host; }
    FileSystem &fileSystem() const { return m_fs; }
    const QString &programFolder() const { return m_programFolder; }
    const QString &dataFolder() const { return m_dataFolder; }
    // The entries of ListView1, in list order.
    FileListModel &fileList() const { return *m_files; }
    // The plan the preview built: the rows of ListView2, which Start Renaming carries out.
    const RenamePlan &plan() const { return m_plan; }
    // ListView2: the plan's rows under "Before", "Action" and "After"; no view shows it.
    PreviewListModel &previewList() const { return *m_previewList; }
    // The checks that foresee, off the event loop, what Start Renaming will do with each row.
    PlanChecks &planChecks() const { return *m_checks; }
    // IsLoading and IsBusy, shared by the preview, Start Renaming and the list commands.
    BusyFlags &busyFlags() { return m_flags; }
    // The summary's exact text (Text8): one line per plan row, each ending in CR LF.
    QString summaryText() const;

    // The number of the option button that is on (Option1, Option2, ...), 0 when none is.
    int chosenOption() const;
    // Check1's value: 0 unchecked, 1 checked, 2 grey.
    int check1Value() const;
    // The chosen rule with its inputs as typed in its boxes; none when no option button is on.
    std::optional<RemovalRule> chosenRule() const;

    // Rebuilds the plan from the file list and the options panel: nothing while start-up or
    // another preview or renaming runs, or while a command sets up the options to build one itself
    // (a preview asked for during another one is built once more after it, so the plan matches what
    // is on screen); when the chosen rule lacks an input, an empty plan and summary and the input
    // messages with their focus moves; otherwise the plan, summary and ListView2 anew. Between
    // previews the plan follows the list: removing an entry takes its rows off the plan.
    void PreviewRename();
    // Disables every rule's input boxes and then Check1; their contents and settings stay.
    void DisableRuleInputs();
    // Gives list entries the paths their files now have: every entry whose text is the first path
    // of a pair takes the second (an undo of a renaming puts the old paths back this way). A plan
    // on show is built anew, so that it keeps matching the list.
    void setEntryPaths(const QList<std::pair<QString, QString>> &renames);

    // True while one of the window's commands runs (a preview, a renaming, a folder walk, a list
    // command): they give events their turns, so the window can be closed in the middle of one.
    bool commandRunning() const { return m_commandDepth > 0 || m_flags.IsBusy; }

    // Fits the window into an available screen area: when it does not fit there with its frame,
    // its controls scroll inside a window that does, which moves onto the area; when it fits, the
    // window has its own fixed size and nothing scrolls. The window does this itself when it is
    // shown and when it moves to another screen. A window that opens scrolled shows its top left
    // corner, with the focus on a control wholly in view.
    void fitInto(const QRect &available);

    PointerKind pointer() const { return m_pointer; }
    bool isHourglass() const { return m_pointer == PointerKind::Hourglass; }
    // The long list commands show the hourglass while they work and the standard arrow after.
    void setHourglass(bool on);
    // A pointer move over the window's background: the standard arrow, unless the hourglass shows.
    void resetPointer();
    // A pointer move over a command button: the custom pointer, unless the hourglass shows.
    void showCustomPointer();

Q_SIGNALS:
    // The plan was emptied or rebuilt; the summary and ListView2 already show it.
    void planChanged();
    // The window was closed: the program ends now, nothing asked, nothing saved.
    void unloaded();

public Q_SLOTS:
    void PushButton2_Click();                             // Start Renaming
    void PushButton3_Click();                             // Add Files
    void PushButton4_Click();                             // Add Files In Folder
    void PushButton5_Click();                             // Load List Of Files From Text File
    void PushButton6_Click();                             // Help
    void PushButton7_Click();                             // Clear List
    void PushButton8_Click();                             // Load Sample/Example Files
    void PushButton9_Click();                             // Remove Filenames Containing X
    void PushButton10_Click();                            // Remove Filenames Not Cont. X
    void ListView1_OLEDragDrop(const QStringList &paths); // files and folders dropped on the list
    // Ctrl+Z and "Undo Last Renaming" in the menus of the list and the summary: asks, then gives the
    // files of the last renaming (this window's or the tool's) their old names back.
    void UndoLastRenaming();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // One rule's controls in the options panel: Option<n> and the boxes of its inputs.
    struct RuleControls
    {
        const RuleSpec *spec;
        QRadioButton *option;
        std::vector<QLineEdit *> boxes;
        QLabel *note = nullptr; // under its boxes: what is wrong with what was typed, or with the
                                // matching; null for rules whose inputs are checked in full by
                                // their messages
    };

    // Building the window and its start-up (form1.cpp).
    void Form_Load();
    void loadCustomPointer();
    void restoreRuleChoice(int option);
    void restoreCheck1(const QString &stored);
    static QString ownCaption();
    // The controls of rule number option (1-based); null when there is none.
    const RuleControls *rulePanel(int option) const;
    // Its controls and their handlers (form1layout.cpp).
    void createControls();
    void connectHandlers();
    void createUndoAction();
    void setTabOrderChain();
    void tabToChosenOption();
    // The options panel (form1options.cpp).
    void enableRuleInputs(int option);
    void Option_Click(int option);
    void Text_Change(QLineEdit *box);
    void Check1_Click();
    // The preview (form1preview.cpp).
    bool previewOnce();
    // The closing message of a renaming (form1renaming.cpp).
    QString doneText(const RenameOutcome &outcome) const;
    void showPlan();
    // After work on a long plan, hands the heap's free pages back to the system.
    void returnFreedMemory() const;
    // Shows the text under the chosen rule's inputs (none: empty), and clears the other rules'.
    void showRuleNote(const QString &text);
    void followEntries(const EntryRenumbering &renumbering);
    // The list commands and the folder walk (form1listcommands.cpp). Every command of the
    // window's buttons and of a drop runs in runCommand: counted while it runs, its failures
    // offered as a command's, and most of them not at all while a folder walk runs.
    enum class DuringWalk { Wait, Run };
    class ListCommandSide;
    void runCommand(DuringWalk duringWalk, const std::function<void()> &command);
    void runListCommand(DuringWalk duringWalk, const std::function<void(ListCommandContext &)> &command);
    void walkRunning(bool on);
    void showWalkProgress();
    void restoreCaption();
    // Keys and the pointer (form1keyspointer.cpp).
    void applyPointer(PointerKind kind);
    bool keyOnControl(QWidget *control, QKeyEvent *event);
    void showMnemonics(bool on);
    // Fitting the window into its screen (form1fitting.cpp).
    void fitToScreen();
    void setScrolling(bool on);
    bool whollyInView(const QWidget *control) const;
    void showTopLeft();

    Host &m_host;
    FileSystem &m_fs;
    QString m_programFolder;
    QString m_dataFolder;
    BusyFlags m_flags;
    bool m_skinned = false; // x/o.cjs was found: the window wears the button face
    RenamePlan m_plan;
    QString m_inputFault;        // what is wrong with a chosen rule's input that was given (shown under it)
    bool m_previewsHeld = false; // previews asked for now are dropped: the command builds one itself
    // While Start Renaming runs: the list entry of each of its rows (-1 once removed), kept up to
    // date as the list changes, so that each renamed entry can be given its file's new path.
    std::vector<qsizetype> m_renamingEntries;
    class RenamingFollower;
    int m_commandDepth = 0; // handlers of the window's commands now running
    // The folder walk that runs: whether Esc asked it to stop, whether it turned the hourglass on,
    // whether a renaming or a preview was busy around it, the list's size when it started, and
    // the pace of its progress in the caption.
    bool m_stopWalk = false;
    bool m_walkShowsHourglass = false;
    bool m_walkOuterBusy = false;
    int m_walkStartCount = 0;
    ProgressPace m_walkPace;
    PointerKind m_pointer = PointerKind::Arrow;
    std::optional<QCursor> m_customPointer;

    FileListModel *m_files = nullptr;
    PreviewListModel *m_previewList = nullptr;
    SummaryModel *m_summary = nullptr;
    PlanChecks *m_checks = nullptr;
    FileListView *m_listView1 = nullptr;
    SummaryView *m_text8 = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame4 = nullptr;
    QButtonGroup *m_optionGroup = nullptr;
    std::vector<RuleControls> m_rules; // in the order of the rule table: rule 1 first
    std::vector<QLineEdit *> m_boxes;  // every rule's boxes in the same order: Text1, Text2, ...
    QCheckBox *m_check1 = nullptr;
    std::array<QPushButton *, 9> m_button{}; // PushButton2..PushButton10
    QAction *m_undoAction = nullptr;
    // Only while the window does not fit its screen: the scroll area and the content it scrolls.
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    bool m_watchingScreen = false;
    bool m_opened = false; // the window has been fitted on screen once
};

// Ends the program when the window is closed: while one of its commands runs (it gives events
// their turns and would otherwise run on behind the closed window) at once, with std::_Exit, every
// file renamed or not as the renaming left it; otherwise by leaving the event loop.
void EndProgramWhenClosed(Form1 &window);

} // namespace quillory
