// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "errorboxgate.h"
#include "host.h"
#include "settingsstore.h"

#include <QPointer>
#include <QWidget>

#include <functional>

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
    // Opens through the desktop's opener (xdg-open); where there is none, says so in a message.
    void openUrl(const QUrl &url) override;
    // The standard error box: title "Application Error", warning icon, OK, the report's text.
    // During a command the box has a check box that stops the command's further boxes (the
    // reports are still counted by the gate); outside a command it has none.
    void reportError(const ErrorReport &report) override;
    void moveFocus(const QString &controlName) override;
    void processEvents() override;
    int drawRandom(int low, int high) override;
    // The user's settings store. A write that fails throws Failure (see SettingsStore).
    QString setting(const QString &key, const QString &defaultValue) override;
    void saveSetting(const QString &key, const QString &value) override;
    void beginCommand(const QString &what) override { m_errorBoxes.beginCommand(what); }
    void endCommand() override { m_errorBoxes.endCommand(); }
    int hiddenReports() const override { return m_errorBoxes.hiddenReports(); }

    // Which reports get a box (for tests: how many the user chose not to see).
    const ErrorBoxGate &errorBoxes() const { return m_errorBoxes; }

    // What hands a folder or a page to the desktop, false where nothing could (no xdg-open):
    // QDesktopServices::openUrl. Tests put another in its place.
    using Opener = std::function<bool(const QUrl &)>;
    void setOpener(Opener opener) { m_opener = std::move(opener); }

private:
    QPointer<QWidget> m_window;
    Opener m_opener;
    SettingsStore m_settings;
    ErrorBoxGate m_errorBoxes;
};

// The error box's text as it is shown: the report's text with its CR LF and CR line ends as line
// breaks, which Qt's labels do not take from a lone CR.
QString ErrorBoxText(const ErrorReport &report);

// A box's text as it is laid out: an address ("https://...") is never broken across lines, and a
// quoted path not right after its first separator ("\"/" alone at a line's end). Word joiners
// (U+2060, drawn as nothing) hold them together; text copied from the box leaves them out.
QString BoxLayoutText(const QString &text);
inline constexpr QChar kWordJoiner(0x2060);

} // namespace quillory
