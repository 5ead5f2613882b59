// SPDX-License-Identifier: GPL-3.0-or-later
// Closes the real window in the middle of a long command and reports on standard output how far
// the program got, for the test that checks that closing ends the program at once.
//   close_helper walk|renaming|idle PROGRAM_FOLDER DATA_FOLDER FILES_FOLDER
#include "filelistmodel.h"
#include "form1.h"
#include "scriptedhost.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

using namespace quillory;

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout); // a line written before std::_Exit must not stay in the buffer
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 5)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString files = QString::fromLocal8Bit(argv[4]);

    test::ScriptedHost host;
    host.settings = {{QStringLiteral("Snapshot"), QStringLiteral("x")}, {QStringLiteral("Text1"), QStringLiteral("a")}};
    Form1 form(host, SystemFileSystem(), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    EndProgramWhenClosed(form);
    form.show();

    // The user closes the window at the first turn of events that the command gives.
    bool closed = false;
    const auto closeAtFirstTurn = [&] {
        if (closed)
            return;
        closed = true;
        say("closing");
        form.close();
    };
    if (mode == QLatin1String("walk")) {
        host.textAnswers.enqueue(QStringLiteral("*"));
        host.folderAnswers.enqueue(files);
        host.onEvents = closeAtFirstTurn;
        form.PushButton4_Click();
        say("the walk ran on");
        return 3;
    }
    if (mode == QLatin1String("renaming")) {
        for (const QString &name : QDir(files).entryList(QDir::Files, QDir::Name))
            form.fileList().append(files + QLatin1Char('/') + name);
        form.PreviewRename();
        host.onEvents = closeAtFirstTurn;
        form.PushButton2_Click();
        say("the renaming ran on");
        return 3;
    }
    QTimer::singleShot(0, &form, &QWidget::close);
    const int status = app.exec();
    say("the event loop was left");
    return status;
}
