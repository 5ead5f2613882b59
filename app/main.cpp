// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"
#include "qthost.h"

#include <QApplication>
#include <QTimer>

int main(int, char *argv[])
{
    // The program reads no command line, and neither does the toolkit: Qt's own options
    // (-style, -stylesheet, -platform, ...) are not taken from it either.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.vantorel.quillory"));

    quillory::QtHost host;
    quillory::Form1 window(host);
    host.setWindow(&window);
    quillory::EndProgramWhenClosed(window);
    window.show();

    // For the start-up benchmark: end as soon as the window is shown.
    if (qEnvironmentVariableIsSet("QUILLORY_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
