// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "form1.h"
#include "qthost.h"
#include "startup.h"
#include "translations.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    const quillory::WindowCommandLine line =
        quillory::ParseWindowCommandLine(arguments, quillory::CurrentFolderBytes());

    // The toolkit reads none of the command line (-style, -platform, ... are not taken from it).
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    if (line.action != quillory::WindowCommandLine::Action::OpenWindow) {
        // Help, the version and a bad option are answered on the terminal, with no display.
        QCoreApplication app(qtArgc, qtArgv);
        quillory::LoadTranslations(app);
        return quillory::AnswerOnTerminal(line, stdout, stderr);
    }

    QApplication app(qtArgc, qtArgv);
    quillory::LoadTranslations(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.vantorel.quillory"));
    quillory::AnswerOnTerminal(line, stdout, stderr);

    quillory::QtHost host;
    quillory::Form1 window(host);
    host.setWindow(&window);
    quillory::EndProgramWhenClosed(window);
    quillory::ShowWindowWith(window, line.paths);

    // For the start-up benchmark: end as soon as the window is shown (and has taken its paths).
    if (qEnvironmentVariableIsSet("QUILLORY_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
