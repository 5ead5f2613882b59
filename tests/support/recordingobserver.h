// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "startrenaming.h"

#include <QByteArray>
#include <QList>
#include <QPair>

namespace quillory::test {

// Keeps what a renaming (or a prediction of one) tells about each row, in the order it is told.
class RecordingObserver : public RenameObserver
{
public:
    void wildcardFileRenamed(qsizetype row, const QByteArray &from, const QByteArray &to) override
    {
        wildcardFiles.append({row, {from, to}});
    }
    void rowDone(qsizetype row, const RowResult &result) override
    {
        rows.append(row);
        results.append(result);
    }

    QList<qsizetype> rows;    // the row of each result, in the order told
    QList<RowResult> results; // each row's result
    QList<QPair<qsizetype, QPair<QByteArray, QByteArray>>> wildcardFiles;
};

} // namespace quillory::test
