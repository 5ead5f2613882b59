// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QLocale>
#include <QString>

namespace quillory {

// The window's caption while a renaming runs: "Quillory Software - renaming 12,345 of 100,000",
// the numbers written as the locale writes them.
[[nodiscard]] QString RenamingCaption(const QString &caption, qsizetype done, qsizetype total,
                                      const QLocale &locale = QLocale());

// The window's caption while a folder walk runs: "Quillory Software - reading folders: 1,234 files"
// ("1 file" for one).
[[nodiscard]] QString WalkCaption(const QString &caption, qsizetype files, const QLocale &locale = QLocale());

// The window's caption while an undo gives files their old names back: "Quillory Software -
// undoing 12,345 of 100,000", the numbers written as the locale writes them.
[[nodiscard]] QString UndoCaption(const QString &caption, qsizetype done, qsizetype total,
                                  const QLocale &locale = QLocale());

// The window's caption while the journal of the last renaming is read, before the undo asks:
// "Quillory Software - reading the journal", and once its renames are checked against the disk
// "Quillory Software - reading the journal: 1,234 of 96,000" (checked below 0: not yet).
[[nodiscard]] QString JournalCaption(const QString &caption, qsizetype checked = -1, qsizetype total = 0,
                                     const QLocale &locale = QLocale());

// Lets progress through a few times a second, so that showing it costs the work nothing that can
// be measured: due() is true at the first call and then once intervalMs have passed since the
// last true answer.
class ProgressPace
{
public:
    explicit ProgressPace(qint64 intervalMs = 250) : m_intervalMs(intervalMs) {}

    // Against the time in milliseconds on any steady clock (the tests give their own).
    [[nodiscard]] bool due(qint64 nowMs)
    {
        if (m_last >= 0 && nowMs - m_last < m_intervalMs)
            return false;
        m_last = nowMs;
        return true;
    }
    // Against the process's steady clock.
    [[nodiscard]] bool due()
    {
        if (!m_clock.isValid())
            m_clock.start();
        return due(m_clock.elapsed());
    }
    // The next call is due again.
    void restart() { m_last = -1; }

private:
    qint64 m_intervalMs;
    qint64 m_last = -1;
    QElapsedTimer m_clock;
};

} // namespace quillory
