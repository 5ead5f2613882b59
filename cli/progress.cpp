// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress.h"

#include "counted.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdlib>

#include <sys/ioctl.h>
#include <unistd.h>

namespace quillory {

namespace {

int terminalColumns(std::FILE *out)
{
    struct winsize size = {};
    if (::ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

Progress::Progress(std::FILE *out, bool enabled, qint64 afterMs, qint64 everyMs, Clock clock)
    : m_out(out),
      m_enabled(enabled),
      m_afterMs(afterMs),
      m_everyMs(everyMs),
      m_clock(std::move(clock))
{
    if (!m_clock)
        m_timer.start();
}

Progress Progress::ForStandardError()
{
    qint64 afterMs = 1000;
    bool ok = false;
    const qint64 fromEnvironment = qEnvironmentVariable("QUILLORY_PROGRESS_AFTER_MS").toLongLong(&ok);
    if (ok && fromEnvironment >= 0)
        afterMs = fromEnvironment;
    return Progress(stderr, ::isatty(STDERR_FILENO) == 1, afterMs);
}

qint64 Progress::now() const
{
    return m_clock ? m_clock() : m_timer.elapsed();
}

void Progress::begin(Stage stage, std::function<qsizetype()> done, qsizetype total)
{
    end();
    if (!m_enabled)
        return;
    m_active = true;
    m_stage = stage;
    m_done = std::move(done);
    m_total = total;
    m_started = now();
    m_lastDrawn = -1;
    m_width = terminalColumns(m_out);
}

void Progress::tick()
{
    if (!m_active)
        return;
    const qint64 t = now();
    const qint64 elapsed = t - m_started;
    if (elapsed < m_afterMs)
        return;
    if (m_shownWidth > 0 && m_lastDrawn >= 0 && t - m_lastDrawn < m_everyMs)
        return;
    m_lastDrawn = t;
    QString text = line(elapsed);
    if (text.size() >= m_width) {
        qsizetype cut = m_width - 1;
        if (cut > 0 && text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
    }
    QByteArray out = '\r' + text.toUtf8();
    // Blanks over what is left of a longer line before it.
    if (text.size() < m_shownWidth)
        out += QByteArray(m_shownWidth - text.size(), ' ') + '\r' + text.toUtf8();
    std::fwrite(out.constData(), 1, std::size_t(out.size()), m_out);
    std::fflush(m_out);
    m_shownWidth = int(text.size());
}

QString Progress::line(qint64 elapsedMs) const
{
    const qsizetype done = m_done ? m_done() : 0;
    QString text;
    switch (m_stage) {
    case Stage::Reading:
        //: The tool's progress line on a terminal while it reads a list of paths; %Ln the entries so far.
        text = CountedText("Progress", "reading 1 entry", QT_TRANSLATE_N_NOOP("Progress", "reading %Ln entries"), done);
        break;
    case Stage::Walking:
        //: The tool's progress line while it walks a folder tree; %Ln the files found so far.
        text = CountedText("Progress", "walking 1 file", QT_TRANSLATE_N_NOOP("Progress", "walking %Ln files"), done);
        break;
    case Stage::Planning:
        //: %L1 the entries planned so far, %Ln all the entries of the list.
        text = CountedText("Progress", "planning %L1 of 1 entry",
                           QT_TRANSLATE_N_NOOP("Progress", "planning %L1 of %Ln entries"), m_total)
                   .arg(done);
        break;
    case Stage::Renaming:
        //: %L1 the rows of the plan carried out so far, %L2 all its rows.
        text = QCoreApplication::translate("Progress", "renaming %L1 of %L2").arg(done).arg(m_total);
        break;
    case Stage::Undoing:
        //: %L1 the files given their old names back so far (or tried), %L2 all the files to undo.
        text = QCoreApplication::translate("Progress", "undoing %L1 of %L2").arg(done).arg(m_total);
        break;
    }
    if (elapsedMs > 0)
        //: A progress line (%1) followed by how many items it does in a second (%L2).
        text = QCoreApplication::translate("Progress", "%1 (%L2/s)").arg(text).arg(done * 1000 / elapsedMs);
    return text;
}

void Progress::end()
{
    clearLine();
    m_active = false;
    m_done = nullptr;
}

void Progress::clearLine()
{
    if (m_shownWidth == 0)
        return;
    const QByteArray out = '\r' + QByteArray(m_shownWidth, ' ') + '\r';
    std::fwrite(out.constData(), 1, std::size_t(out.size()), m_out);
    std::fflush(m_out);
    m_shownWidth = 0;
    m_lastDrawn = -1; // drawn again at the next tick: the line should not stay away long
}

} // namespace quillory
