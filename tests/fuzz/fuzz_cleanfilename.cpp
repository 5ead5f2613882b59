// SPDX-License-Identifier: GPL-3.0-or-later
// The wildcard renamer's match text: no control character survives, nothing grows, and a name
// compares equal to itself.
#include "fuzzinput.h"
#include "wildcardrenamer.h"

#include <cstdlib>

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzInput in(data, size);
    const QString name = in.text(40);
    const QString clean = CleanFileName(name);
    if (clean.size() > name.size())
        std::abort();
    for (const QChar c : clean)
        if (c.unicode() < 32 || (c.unicode() >= 127 && c.unicode() <= 159))
            std::abort();
    if (!IsSameFilename(name, QStringLiteral("/d/") + name) && !name.contains(QLatin1Char('/')))
        std::abort();
    ExtensionOf(name);
    return 0;
}
