// SPDX-License-Identifier: GPL-3.0-or-later
// quillory-cli: the window's list, rules, plan and renaming, driven from a terminal.
#include "clihost.h"
#include "clirun.h"
#include "filesystem.h"
#include "journal.h"
#include "output.h"
#include "progress.h"
#include "translations.h"

#include <QCoreApplication>

using namespace quillory;

int main(int argc, char **argv)
{
    // Qt reads no argument of ours: the application object gets none.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QCoreApplication app(qtArgc, qtArgv);
    // Messages and help follow the user's language; the plan's lines and counts read the same in all.
    LoadTranslations(app);

    CliHost host;
    Progress progress = Progress::ForStandardError();
    host.setProgress(&progress);
    Output out;
    CliRun run(host, SystemFileSystem(), progress, out, JournalFolder());
    return run.run(argc, argv);
}
