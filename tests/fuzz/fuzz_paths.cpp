// SPDX-License-Identifier: GPL-3.0-or-later
// The path helpers against plain restatements of what they promise.
#include "fuzzinput.h"
#include "paths.h"

#include <cstdlib>

using namespace quillory;

namespace {

// Separator runs as a list of lengths: the collapse halves each inner run (rounded up) and makes
// the leading run exactly one.
QString reference(const QString &path)
{
    const QChar sep(kSeparator);
    QString out;
    qsizetype i = 0;
    const bool leading = !path.isEmpty() && path[0] == sep;
    if (leading) {
        while (i < path.size() && path[i] == sep)
            ++i;
        out.append(sep);
    }
    while (i < path.size()) {
        if (path[i] != sep) {
            out.append(path[i++]);
            continue;
        }
        qsizetype run = 0;
        while (i < path.size() && path[i] == sep) {
            ++run;
            ++i;
        }
        out.append(QString(sep).repeated((run + 1) / 2));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzInput in(data, size);
    const QString path = in.text(60);
    if (CollapseBackslashes(path) != reference(path))
        std::abort();
    if (FolderOf(path) + NamePartOf(path) != path)
        std::abort();
    if (NamePartOf(path).contains(QChar(kSeparator)))
        std::abort();
    const QString stripped = StripExtension(path);
    if (!path.startsWith(stripped) || (stripped != path && path[stripped.size()] != QLatin1Char('.')))
        std::abort();
    return 0;
}
