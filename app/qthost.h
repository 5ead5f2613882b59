// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host.h"
#include "settingsstore.h"

#include <QPointer>
#include <QWidget>

namespace quillory {

// The window's host: Qt's message boxes, input box and file dialogs, the desktop's default
// programs, Qt's event loop and random generator, and the user's settings store.
class QtHost : public Host
{
public:
    QtHost();

    // The window that owns the dialogs and holds the inputs that moveFocus looks for. Until it
    // is set (during start-up), dialogs show on their own.
    void setWindow(QWidget *window);

    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text) override;
    QString askText(const QString &prompt, const QString &defaultText) override;
    QStringList pickFiles(const QString &title, const QString &filter) override;
    QString pickFolder(const QString &prompt, const QString &startFolder) override;
    void openUrl(const QUrl &url) override;
    // The standard error box: title "Application Error", warning icon, OK, the report's text.
    void reportError(const ErrorReport &report) override;
    void moveFocus(const QString &controlName) override;
    void processEvents() override;
    int drawRandom(int low, int high) override;
    // The user's settings store. A write that fails throws Failure (see SettingsStore).
    QString setting(const QString &key, const QString &defaultValue) override;
    void saveSetting(const QString &key, const QString &value) override;

private:
    QPointer<QWidget> m_window;
    SettingsStore m_settings;
};

// The error box's text as it is shown: the report's text with its CR LF and CR line ends as line
// breaks, which Qt's labels do not take from a lone CR.
QString ErrorBoxText(const ErrorReport &report);

} // namespace quillory
