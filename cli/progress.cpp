// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress.h"

#include <QByteArray>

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

QString GroupedNumber(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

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

void Progress::begin(const QString &what, const QString &unit, std::function<qsizetype()> done, qsizetype total)
{
    end();
    if (!m_enabled)
        return;
    m_active = true;
    m_what = what;
    m_unit = unit;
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
    QByteArray text = line(elapsed);
    if (text.size() >= m_width)
        text.truncate(m_width - 1);
    QByteArray out = '\r' + text;
    // Blanks over what is left of a longer line before it.
    if (text.size() < m_shownWidth)
        out += QByteArray(m_shownWidth - text.size(), ' ') + '\r' + text;
    std::fwrite(out.constData(), 1, std::size_t(out.size()), m_out);
    std::fflush(m_out);
    m_shownWidth = int(text.size());
}

QByteArray Progress::line(qint64 elapsedMs) const
{
    const qsizetype done = m_done ? m_done() : 0;
    QString text = m_what + QLatin1Char(' ') + GroupedNumber(done);
    if (m_total >= 0)
        text += QStringLiteral(" of ") + GroupedNumber(m_total);
    if (!m_unit.isEmpty())
        text += QLatin1Char(' ') + m_unit;
    if (elapsedMs > 0)
        text += QStringLiteral(" (") + GroupedNumber(done * 1000 / elapsedMs) + QStringLiteral("/s)");
    return text.toUtf8();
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
