// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowreport.h"

#include "jsonlines.h"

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

QString RowReport::countLine() const
{
    const qsizetype others = m_rowsDone - m_counts[RowResult::Renamed];
    if (others == 0)
        return QString();
    QString line = QStringLiteral("quillory-cli: %1 of %2 rows %3 (")
                       .arg(others)
                       .arg(m_rowsDone)
                       .arg(m_applied ? QLatin1String("were not renamed as planned")
                                      : QLatin1String("will not be renamed as planned"));
    bool first = true;
    for (const RowResult::Kind kind : {RowResult::RenamedWith2, RowResult::Failed, RowResult::Wildcard}) {
        if (m_counts[kind] == 0)
            continue;
        if (!first)
            line += QLatin1String(", ");
        first = false;
        line += QStringLiteral("%1: %2").arg(QLatin1String(OutcomeName(kind))).arg(m_counts[kind]);
    }
    return line + QLatin1Char(')');
}

} // namespace quillory
