// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace quillory {

// What the window's command line, quillory [OPTION]... [PATH]..., asks for.
struct WindowCommandLine
{
    enum class Action { OpenWindow, ShowHelp, ShowVersion, BadUsage };
    Action action = Action::OpenWindow;
    // OpenWindow: the paths of the PATHs, in command-line order, as a drop of them gives them.
    QStringList paths;
    // OpenWindow: the PATHs that name no file of this machine (an empty one, a file URL of another
    // host, a URL of another scheme, a file URL that is not one), left out as a drop leaves them.
    QStringList leftOut;
    // BadUsage: the option that is not one of the window's.
    QString badOption;
};

// Reads the arguments after the program's name. "--help" and "--version" win over everything
// else; any other argument starting with "-" (but "-" alone) before "--" is a bad option; every
// other argument is a PATH (see PathOfArgument). Options and PATHs may come in any order.
// Needs no application object: it runs before the toolkit reaches for a display.
[[nodiscard]] WindowCommandLine ParseWindowCommandLine(const QList<QByteArray> &arguments,
                                                       const QByteArray &currentFolder);

// The path one PATH argument names, or a null string when it names no file of this machine.
// A file URL ("file:/..." in any case of "file") is taken as a drop takes a dropped URL: its
// percent-decoded bytes, and only with no host or "localhost"; "scheme://..." of any other scheme
// (a file of a share or a server) names no file here, as such a URL is refused by a drop. Any
// other argument is the bytes of a path; a relative one is joined to currentFolder (the bytes of
// the current folder). Bytes that are not UTF-8 read as "?", as in a folder listing; "." and ".."
// and doubled separators are resolved in the text, as a file manager gives paths. The empty
// argument names nothing.
[[nodiscard]] QString PathOfArgument(const QByteArray &argument, const QByteArray &currentFolder);

// The bytes of the current folder; empty when it cannot be told (it was removed, say).
[[nodiscard]] QByteArray CurrentFolderBytes();

// Prints what the command line asks for when that is not the window: the help or the version on
// out (exit status 0), a bad option with a pointer to --help on err (exit status 2). Texts go
// through the translation, so an application object must exist (no display is needed). Also
// prints, on err, one line for each PATH left out (an OpenWindow line; the status is then 0).
int AnswerOnTerminal(const WindowCommandLine &line, std::FILE *out, std::FILE *err);

// The help of the window's command line.
[[nodiscard]] QString WindowCommandLineHelp();

} // namespace quillory
