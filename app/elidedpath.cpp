// SPDX-License-Identifier: GPL-3.0-or-later
#include "elidedpath.h"

#include "paths.h"

namespace quillory {

QString ElidePath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const qsizetype cut = path.lastIndexOf(QChar(kSeparator));
    if (cut >= 0) {
        const QString name = path.mid(cut + 1);
        const QString folder = path.left(cut + 1);
        // The folder keeps at least an ellipsis and its separator in front of the name.
        const int folderRoom = width - metrics.horizontalAdvance(name);
        if (folderRoom >= metrics.horizontalAdvance(QStringLiteral("\u2026") + QChar(kSeparator))) {
            QString shortened = metrics.elidedText(folder, Qt::ElideMiddle, folderRoom) + name;
            if (metrics.horizontalAdvance(shortened) <= width)
                return shortened;
        }
    }
    return metrics.elidedText(path, Qt::ElideMiddle, width);
}

} // namespace quillory
