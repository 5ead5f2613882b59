// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <functional>

namespace quillory {

// A one-line progress figure on a terminal: what the stage does, the items it has done (of how
// many, when known) and their rate, in the user's language with the locale's digits, e.g.
// "renaming 12,345 of 100,000 (8,210/s)". A stage shows only once it has run for a while, is
// redrawn a few times a second, and its line is erased when the stage ends or before any other
// text goes to the same stream. A figure that is not enabled writes nothing.
class Progress
{
public:
    // Milliseconds from a fixed start; the default is a monotonic clock.
    using Clock = std::function<qint64()>;
    // The stages of a run, each with its sentence: reading a list's entries and walking folders
    // count up to a total not known beforehand; planning, renaming and undoing count up to theirs.
    enum class Stage { Reading, Walking, Planning, Renaming, Undoing };

    // Draws on out when enabled; a stage shows after afterMs and is redrawn at most every everyMs.
    Progress(std::FILE *out, bool enabled, qint64 afterMs = 1000, qint64 everyMs = 250, Clock clock = {});

    // The progress of standard error: enabled when it is a terminal. The environment variable
    // QUILLORY_PROGRESS_AFTER_MS sets the delay before a stage shows, in milliseconds (the tests
    // set 0 so that they do not depend on how fast the machine is); the default is one second.
    static Progress ForStandardError();

    // A stage begins (ending any stage before it). done() counts the items so far and is asked
    // only when the line is drawn; total is the count the stage goes up to, for the stages that
    // have one.
    void begin(Stage stage, std::function<qsizetype()> done, qsizetype total = 0);
    // Draws the line when it is due; costs a clock reading when it is not.
    void tick();
    // The stage ends; its line, if shown, is erased.
    void end();
    // Erases the line so that other text can be written; the next due tick draws it again.
    void clearLine();

    bool enabled() const { return m_enabled; }
    // True while a line stands on the stream.
    bool lineShown() const { return m_shownWidth > 0; }

private:
    qint64 now() const;
    QString line(qint64 elapsedMs) const;

    std::FILE *m_out;
    bool m_enabled;
    qint64 m_afterMs;
    qint64 m_everyMs;
    Clock m_clock;
    QElapsedTimer m_timer;

    bool m_active = false;
    Stage m_stage = Stage::Reading;
    std::function<qsizetype()> m_done;
    qsizetype m_total = -1;
    qint64 m_started = 0;
    qint64 m_lastDrawn = -1;
    int m_width = 80;     // the terminal's columns; a longer line would wrap and could not be erased
    int m_shownWidth = 0; // in characters
};

// One stage of a progress figure for the length of a scope.
class ProgressStage
{
public:
    ProgressStage(Progress &progress, Progress::Stage stage, std::function<qsizetype()> done, qsizetype total = 0)
        : m_progress(progress)
    {
        m_progress.begin(stage, std::move(done), total);
    }
    ~ProgressStage() { m_progress.end(); }
    ProgressStage(const ProgressStage &) = delete;
    ProgressStage &operator=(const ProgressStage &) = delete;

private:
    Progress &m_progress;
};

} // namespace quillory
