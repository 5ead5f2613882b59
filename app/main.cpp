// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"
#include "qthost.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>

int main(int, char *argv[])
{
    // The program reads no command line, and neither does the toolkit: Qt's own options
    // (-style, -stylesheet, -platform, ...) are not taken from it either.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QGuiApplication::setDesktopFileName(QStringLiteral("quillory"));

    quillory::QtHost host;
    quillory::Form1 window(host);
    host.setWindow(&window);
    QObject::connect(&window, &quillory::Form1::unloaded, &app, [&window] {
        // A preview or a renaming that gives events their turns would otherwise run on behind a
        // closed window; closing ends the program at once.
        if (window.busyFlags().IsBusy)
            std::_Exit(EXIT_SUCCESS);
        QCoreApplication::quit();
    });
    window.show();

    // For the start-up benchmark: end as soon as the window is shown.
    if (qEnvironmentVariableIsSet("QUILLORY_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
