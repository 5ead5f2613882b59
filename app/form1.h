// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filesystem.h"
#include "listcommands.h"
#include "preview.h"
#include "removalrules.h"

#include <QCursor>
#include <QWidget>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillory {

class FileListModel;
class FileListView;
class Host;
class PlanChecks;
class PreviewListModel;
class SummaryModel;
class SummaryView;

// The window's re-entry guards, shared by the preview, Start Renaming and the list commands.
struct BusyFlags
{
    bool IsLoading = false;             // the window is restoring its settings at start-up
    bool IsBusy = false;                // a preview or a renaming is running
    bool previewAskedWhileBusy = false; // a preview was asked for while one was running
};

// Holds IsBusy set for one scope and clears it on every way out, failures included.
class BusyScope
{
public:
    explicit BusyScope(BusyFlags &flags) : m_flags(flags) { m_flags.IsBusy = true; }
    ~BusyScope() { m_flags.IsBusy = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    BusyFlags &m_flags;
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

    // The number of the option button that is on (Option1..Option5), 0 when none is.
    int chosenOption() const;
    // Check1's value: 0 unchecked, 1 checked, 2 grey.
    int check1Value() const;
    // The chosen rule with its inputs as typed in its boxes; none when no option button is on.
    std::optional<RemovalRule> chosenRule() const;

    // Rebuilds the plan from the file list and the options panel: nothing while start-up or
    // another preview or renaming runs (a preview asked for during another one is built once more
    // after it, so the plan matches what is on screen); the input messages with their focus moves
    // when the chosen rule lacks an input (the plan stays); otherwise the plan, summary and
    // ListView2 anew.
    void PreviewRename();
    // Disables Text1..Text7 and then Check1; their contents and settings stay.
    void DisableRuleInputs();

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ListCommandContext listCommands();
    void createControls();
    void connectHandlers();
    void Form_Load();
    void loadCustomPointer();
    void restoreRuleChoice(int option);
    void restoreCheck1(const QString &stored);
    void enableRuleInputs(int option);
    bool previewOnce();
    void Option_Click(int option);
    void Text_Change(int k);
    void Check1_Click();
    void applyPointer(PointerKind kind);
    void showPlan();

    Host &m_host;
    FileSystem &m_fs;
    QString m_programFolder;
    QString m_dataFolder;
    BusyFlags m_flags;
    RenamePlan m_plan;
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
    std::array<QRadioButton *, 5> m_option{}; // Option1..Option5
    std::array<QLineEdit *, 7> m_text{};      // Text1..Text7
    std::array<QLabel *, 4> m_label{};
    QCheckBox *m_check1 = nullptr;
    std::array<QPushButton *, 9> m_button{}; // PushButton2..PushButton10
};

} // namespace quillory
