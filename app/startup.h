// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace quillory {

class FileSystem;
class Form1;
class Host;

// The product's display name: the main window's caption.
inline constexpr char kDisplayName[] = "Quillory Software";

// The folder of the program's companion files (the samples, HAND-M.CUR, the optional skin and
// drag pointer): CompanionFolder of the running program file's folder.
QString ProgramFolder();

// Where a program in programFileFolder finds its companion files: after an install, the data
// folder beside its bin folder (programFileFolder/../share/quillory, so /usr/share/quillory for
// /usr/bin); where that folder does not exist (the build tree), programFileFolder itself.
QString CompanionFolder(const QString &programFileFolder, FileSystem &fs);

// The user's own data folder for the program (QStandardPaths::AppDataLocation of the organisation
// "Vantorel" and the application "Quillory Software"), where a copy of the samples may live.
QString UserDataFolder();

// The path of a companion file: the program folder, one separator, the relative path.
QString CompanionPath(const QString &programFolder, const QString &relative);

// The application title made from a display name: the text loses its last word (and the blank
// before it) at least once, and then again while it is longer than 40 characters.
// Throws Failure("Invalid procedure call or argument") when a blank is missing at any turn.
QString ApplicationTitleFrom(const QString &displayName);

// Makes the application title of the running program from kDisplayName; message boxes that name
// no title of their own show it. Throws like ApplicationTitleFrom.
void SetApplicationTitle();

// The application title of the running program; empty until SetApplicationTitle has run.
QString ApplicationTitle();

// The window's colours: its own light palette (LightPalette) on the window and every control in
// it, whatever the desktop's palettes; the background white, or with the skin the application
// palette's button face (on the window and its option buttons, check boxes, frames and labels),
// with text that reads on it in every control and state (see ReadablePalette). Controls made
// later need it applied again.
void ApplyWindowColours(QWidget &window, bool skinned);

// The optional skin: when programFolder holds the file "x/o.cjs", the window takes the skin's
// colours (ApplyWindowColours) and the file is applied as the window's style sheet. Without the
// file nothing changes. Returns whether the skin was found. Throws Failure when the file is there
// but cannot be read.
bool ApplySkin(QWidget &window, const QString &programFolder, FileSystem &fs);

// One start in a hundred (the host's draw from 1 to 100 gives 7) opens the maker's home page, a
// build setting; an empty setting never opens anything. Does not wait for the page.
void MaybeOpenHomePage(Host &host);

// The program's icon in the sizes a window shows.
QIcon ApplicationIcon();

// A pointer read from a Windows cursor (.cur) or icon (.ico) file, with the hot spot the cursor
// file names (an icon's hot spot is its centre). Throws Failure("Invalid picture") when the file
// cannot be read as a picture.
QCursor LoadCursorFile(const QString &path);

// Shows the window and, at the first turn of the event loop, fills its list with these paths as a
// drop of them on the list does: in this order, a folder walked for its files while the window
// shows the walk's progress, then the preview. Without paths the window opens as it always has.
void ShowWindowWith(Form1 &window, const QStringList &paths);

} // namespace quillory
