// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listfile.h"
#include "removalrules.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The tool's help text, as --help prints it; the rules' lines come from the rule table.
std::string CliHelp();

// One way of filling the list, in command-line order.
struct ListSource
{
    bool listFile = false; // --list-file: the raw argument names a list file ("-": standard input)
    QByteArray raw;        // the argument's bytes; decoded with the name decoder where it is used
};

// What the command line asks for.
struct CliRequest
{
    RemovalRule rule;
    bool apply = false;
    bool undo = false;       // --undo: the plan (with apply: the undo) of the last renaming
    quint64 undoJournal = 0; // --undo ID: of the renaming whose journal has this number (0: the last)
    bool history = false;    // --history: list the kept journals
    bool noJournal = false;  // --no-journal: rename without the journal that lets a renaming be undone
    bool json = false;       // --json: JSON Lines on standard output, one object per plan row
    bool help = false;
    bool version = false;
    ListFileEnds listFileEnds = ListFileEnds::Lines; // -0: every list file's entries end with NUL
    std::optional<QString> ext;                      // --ext: folders are walked for this extension only
    std::vector<ListSource> sources;
};

// A command line the tool cannot take; the text says why.
struct UsageError
{
    std::string text;
};

// Reads the raw arguments (argv[1..argc-1]); names and texts are decoded with the name decoder,
// never with the locale; a count's fraction follows "." in every locale. Throws UsageError. With --help or --version nothing else is checked;
// --undo takes --apply and --json alone, --history nothing.
CliRequest ParseCommandLine(int argc, const char *const *argv);

} // namespace quillory
