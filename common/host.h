// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <ctime>
#include <functional>
#include <utility>

namespace quillory {

struct ErrorReport;

// What the program's logic asks of the outside world. The window answers with dialogs and
// QSettings, the command-line tool with its streams, the tests with a scripted recorder.
class Host
{
public:
    virtual ~Host() = default;

    // A notice or input problem: OK button, no icon, the application title.
    virtual void showMessage(const QString &text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(const QString &text) = 0;
    // The input box; Cancel gives the empty text.
    virtual QString askText(const QString &prompt, const QString &defaultText) = 0;
    // The multi-select open dialog; full paths, none when cancelled.
    virtual QStringList pickFiles(const QString &title, const QString &filter) = 0;
    // The folder picker opening at startFolder; the empty text when cancelled.
    virtual QString pickFolder(const QString &prompt, const QString &startFolder) = 0;
    // Opens a folder or a page with the desktop's default program; does not wait.
    virtual void openUrl(const QUrl &url) = 0;
    // The standard error box.
    virtual void reportError(const ErrorReport &report) = 0;
    // Moves the keyboard focus to the input of that name ("Text4").
    virtual void moveFocus(const QString &controlName) = 0;
    // One turn of pending events (painting, input, other handlers).
    virtual void processEvents() = 0;
    // A whole number drawn uniformly from low..high.
    virtual int drawRandom(int low, int high) = 0;
    // The settings store: a stored text, or defaultValue when the key does not exist.
    virtual QString setting(const QString &key, const QString &defaultValue) = 0;
    virtual void saveSetting(const QString &key, const QString &value) = 0;
    // A command the user started (a button, a drop) begins or ends; a command clicked during
    // another one's event turns nests inside it. While it runs, the error box may offer to show no
    // further errors of it, naming it by what ("renaming", "command"). Hosts without such a box
    // ignore both.
    virtual void beginCommand(const QString &what) { Q_UNUSED(what) }
    virtual void endCommand() {}
    // The error reports of the command now running that the user chose not to see in a box; 0
    // outside a command and for hosts that show every report.
    virtual int hiddenReports() const { return 0; }
};

// A host for work nobody watches (a prediction, a benchmark): it shows nothing, answers every
// question with No or nothing, draws the lowest number and stores no setting. Override what a
// caller wants to see.
class QuietHost : public Host
{
public:
    void showMessage(const QString &) override {}
    bool askYesNo(const QString &) override { return false; }
    QString askText(const QString &, const QString &) override { return QString(); }
    QStringList pickFiles(const QString &, const QString &) override { return {}; }
    QString pickFolder(const QString &, const QString &) override { return QString(); }
    void openUrl(const QUrl &) override {}
    void reportError(const ErrorReport &) override {}
    void moveFocus(const QString &) override {}
    void processEvents() override {}
    int drawRandom(int low, int) override { return low; }
    QString setting(const QString &, const QString &defaultValue) override { return defaultValue; }
    void saveSetting(const QString &, const QString &) override {}
};

// Tells the host that a command runs for as long as the scope lasts, on every way out.
class CommandScope
{
public:
    CommandScope(Host &host, const QString &what) : m_host(host) { m_host.beginCommand(what); }
    ~CommandScope() { m_host.endCommand(); }
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;

private:
    Host &m_host;
};

// The program's texts break lines with CR or CR LF (as its message boxes expect); terminals and
// Qt's labels break at LF.
inline QString WithLfLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Gives the host's event loop a turn during a long walk: at the first tick, then whenever
// intervalMs have passed. One turn per item would cost more than the work itself. afterTurn, when
// given, runs after each turn: what the user did meanwhile (a click on Cancel) is seen there.
// A tick reads the system's coarse clock (a few milliseconds fine, and a tenth of the precise
// clock's cost): a renaming ticks once a file.
class EventTurns
{
public:
    explicit EventTurns(Host &host, int intervalMs = 20, std::function<void()> afterTurn = {})
        : m_host(host),
          m_intervalMs(intervalMs),
          m_afterTurn(std::move(afterTurn))
    {}

    // True when the events had their turn.
    bool tick()
    {
        const qint64 now = nowMs();
        if (m_lastTurn >= 0 && now - m_lastTurn < m_intervalMs)
            return false;
        m_host.processEvents();
        m_lastTurn = nowMs();
        if (m_afterTurn)
            m_afterTurn();
        return true;
    }

private:
    static qint64 nowMs()
    {
        timespec ts{};
        ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    }

    Host &m_host;
    int m_intervalMs;
    std::function<void()> m_afterTurn;
    qint64 m_lastTurn = -1; // when the events last had their turn; -1 before the first
};

} // namespace quillory
