// SPDX-License-Identifier: GPL-3.0-or-later
// Any name, any rule, any inputs: the rules never crash, never lengthen a name, and a rule that
// does not apply or a negative count leaves the name as it was.
#include "countinput.h"
#include "errorreport.h"
#include "fuzzinput.h"
#include "removalrules.h"
#include "ruletable.h"

#include <cstdlib>

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzInput in(data, size);
    RemovalRule o;
    o.kind = Rules()[in.byte() % Rules().size()].kind;
    o.keepExtension = in.byte() % 2 == 1;
    const QString count = in.byte() % 4 == 0 ? in.text(8) : QString::number(int(int8_t(in.byte())));
    o.count = count;
    o.piece = RuleOf(o.kind).reads(&RemovalRule::count) ? in.text(4) : in.text(6);
    o.pattern = in.text(6);
    const QString name = in.text(40);
    try {
        const RuleResult r = ApplyRemovalRule(name, o);
        if (r.name.size() > name.size())
            std::abort();
        if (!r.applied && r.name != name)
            std::abort();
        if (RuleOf(o.kind).reads(&RemovalRule::count) && ToCount(count) < 0 && r.name != name)
            std::abort();
    } catch (const Failure &) {
        // A count that is not numeric or beyond 16 bits, or a pattern that does not compile:
        // reported by the caller.
    }
    return 0;
}
