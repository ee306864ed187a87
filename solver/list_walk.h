#pragma once
// Visiting the whole numbers of a list text (node, element and case lists).

#include "core/list_parser.h"

namespace kel {

// Calls visit(v) for every number of the list in the order of the text: each
// item's values run from its first by its step, each limited to the item's
// last value in the direction of the step. With a maximum above 0, "All" is 1
// to the maximum and runs stop at it; numbers outside a caller's range are the
// caller's to skip.
template <typename Visit> void forEachListValue(const char* text, int maximum, Visit visit) {
    const char* rest = text;
    while (rest != nullptr && *rest != 0) {
        int first = 0, last = 0, step = 1, count = 0;
        rest = pars_list(rest, &first, &last, &step, &count, maximum);
        long long value = first;
        for (int i = 0; i < count; ++i, value += step) {
            long long v = value;
            if (step > 0 && v > last) v = last;
            if (step < 0 && v < last) v = last;
            visit(static_cast<int>(v));
        }
    }
}

} // namespace kel
