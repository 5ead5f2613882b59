// SPDX-License-Identifier: GPL-3.0-or-later
// Any pattern on any name: matching never crashes, never lengthens a name, keeps the rest of the
// name in order, never cuts a pair of surrogates, and a name that reached the limit is unchanged.
#include "fuzzinput.h"
#include "removalpattern.h"

#include <cstdlib>

using namespace quillory;

namespace {

// A pattern made mostly of the characters that make patterns interesting.
QString patternText(fuzz::FuzzInput &in)
{
    static const char16_t pieces[] = u"ab.*+?()[]^$|\\{}0-9dDwWsSpPL=!<>:iKRgq#u";
    const int length = in.byte() % 16;
    QString out;
    for (int i = 0; i < length && !in.empty(); ++i) {
        const uint8_t b = in.byte();
        out.append(b < 0xF0 ? QChar(pieces[b % (std::size(pieces) - 1)]) : QChar(char16_t(0xD800 + b)));
    }
    return out;
}

bool hasLoneHalf(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// True when part's units appear in whole, in order.
bool isSubsequence(const QString &part, const QString &whole)
{
    qsizetype at = 0;
    for (const QChar c : part) {
        while (at < whole.size() && whole[at] != c)
            ++at;
        if (at++ >= whole.size())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzInput in(data, size);
    const RemovalPattern pattern(patternText(in));
    const QString name = in.text(60);
    const PatternResult r = pattern.removeMatches(name);
    if (!pattern.isValid() && (r.name != name || pattern.fault().message.isEmpty()))
        std::abort();
    if (r.outcome == PatternResult::LimitReached && r.name != name)
        std::abort();
    if (!isSubsequence(r.name, name))
        std::abort();
    if (!hasLoneHalf(name) && hasLoneHalf(r.name))
        std::abort();
    return 0;
}
