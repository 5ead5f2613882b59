// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output.h"
#include "preview.h"
#include "startrenaming.h"

#include <QList>
#include <QString>

namespace quillory {

// Hears what becomes of each row, foreseen or carried out: counts the rows by outcome and, for
// --json, writes each row's object as soon as it is known.
class RowReport : public RenameObserver
{
public:
    // json: where each row's object goes (nullptr: none); applied: the rows are carried out.
    RowReport(const PlanRows &rows, Output *json, bool applied) : m_rows(rows), m_json(json), m_applied(applied) {}

    bool beforeRows(qsizetype first, qsizetype count) override;
    void wildcardFileRenamed(qsizetype row, const QByteArray &from, const QByteArray &to) override;
    void rowDone(qsizetype row, const RowResult &result) override;

    // With --json, an object for each row the renaming never came to (a journal that stopped it, an
    // interruption): its outcome "not-tried", and why.
    void notTried(const QString &reason);
    // The rows whose result is known.
    qsizetype rowsDone() const { return m_rowsDone; }

    // One line that counts the rows not renamed as planned by their outcome; empty when there are none.
    QString countLine() const;

private:
    const PlanRows m_rows;
    Output *m_json;
    bool m_applied;
    qsizetype m_rowsDone = 0;
    qsizetype m_counts[4] = {};
    WildcardFirstRenamed m_wildcardFinal;
};

} // namespace quillory
