// SPDX-License-Identifier: GPL-3.0-or-later
// The wildcard mask against a plain recursive matcher with a memo.
#include "fuzzinput.h"
#include "mask.h"

#include <cstdlib>
#include <vector>

using namespace quillory;

namespace {

// Memoised matcher of n from unit i against m from unit j; memo starts at -1 for unknown and keeps
// 0 or 1 once known, laid out row by row in i with m.size()+1 columns. A '*' first tries matching
// nothing, then eats one unit of n and stays on the same star.
bool glob(const QString &n, const QString &m, int i, int j, std::vector<signed char> &memo)
{
    signed char &known = memo[size_t(i) * size_t(m.size() + 1) + size_t(j)];
    if (known >= 0)
        return known;
    bool r;
    if (j == m.size())
        r = i == n.size();
    else if (m[j] == QLatin1Char('*'))
        r = glob(n, m, i, j + 1, memo) || (i < n.size() && glob(n, m, i + 1, j, memo));
    else
        r = i < n.size() && (m[j] == QLatin1Char('?') || UpperUnit(m[j].unicode()) == UpperUnit(n[i].unicode()))
            && glob(n, m, i + 1, j + 1, memo);
    known = r;
    return r;
}

bool reference(const QString &name, const QString &mask)
{
    auto run = [&](const QString &m) {
        std::vector<signed char> memo(size_t(name.size() + 1) * size_t(m.size() + 1), -1);
        return glob(name, m, 0, 0, memo);
    };
    // A mask ending in ".*" also matches with that tail dropped, so "a.*" accepts "a" as well as
    // "a.txt".
    return run(mask) || (mask.endsWith(QLatin1String(".*")) && run(mask.chopped(2)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzInput in(data, size);
    const QString mask = in.text(12);
    const QString name = in.text(40);
    // For every mask and name the fuzzer makes, WildcardMask must give exactly the reference's
    // answer.
    if (WildcardMask(mask).matches(name) != reference(name, mask))
        std::abort();
    return 0;
}
