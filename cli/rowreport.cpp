// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowreport.h"

#include "jsonlines.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace quillory {

bool RowReport::beforeRows(qsizetype, qsizetype)
{
    // A script reading along sees each batch's rows before the next batch starts.
    if (m_json)
        m_json->flush();
    return true;
}

void RowReport::wildcardFileRenamed(qsizetype row, const QByteArray &, const QByteArray &to)
{
    m_wildcardFinal.note(row, to);
}

void RowReport::rowDone(qsizetype row, const RowResult &result)
{
    ++m_rowsDone;
    ++m_counts[result.kind];
    if (m_json)
        m_json->line(JsonRow(m_rows.at(row), result, m_wildcardFinal.of(row), m_applied));
}

void RowReport::notTried(const QString &reason)
{
    if (!m_json)
        return;
    for (qsizetype row = m_rowsDone; row < m_rows.size(); ++row) {
        const PlanRow &r = m_rows.at(row);
        QString line = QStringLiteral("{\"before\": ");
        AppendJsonString(line, r.before);
        line += QStringLiteral(", \"after\": ");
        AppendJsonString(line, r.after);
        line += QStringLiteral(", \"outcome\": \"not-tried\", \"final\": ");
        AppendJsonString(line, r.before);
        line += QStringLiteral(", \"reason\": ");
        AppendJsonString(line, reason);
        m_json->line(line + QLatin1Char('}'));
    }
}

QString RowReport::countLine() const
{
    const qsizetype others = m_rowsDone - m_counts[RowResult::Renamed];
    if (others == 0)
        return QString();
    QString outcomes;
    bool first = true;
    for (const RowResult::Kind kind : {RowResult::RenamedWith2, RowResult::Failed, RowResult::Wildcard}) {
        if (m_counts[kind] == 0)
            continue;
        if (!first)
            outcomes += QLatin1String(", ");
        first = false;
        //: An outcome of rows, by the name --json gives it ("fails"), and how many rows had it.
        outcomes +=
            QCoreApplication::translate("Cli", "%1: %L2").arg(QLatin1String(OutcomeName(kind))).arg(m_counts[kind]);
    }
    // The outcomes keep the names --json gives them; the sentence around them is the user's language.
    const int rows = int(std::min<qsizetype>(m_rowsDone, std::numeric_limits<int>::max()));
    const QString sentence = m_applied
        ? QCoreApplication::translate("Cli", "%1 of %Ln rows were not renamed as planned (%2)", nullptr, rows)
        : QCoreApplication::translate("Cli", "%1 of %Ln rows will not be renamed as planned (%2)", nullptr, rows);
    return QStringLiteral("quillory-cli: ") + sentence.arg(QLocale().toString(others), outcomes);
}

} // namespace quillory
