#pragma once
// Visiting the whole numbers of a list text (node, element and case lists)
// and the positions of a load-position list.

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
        rest = kel::pars_list(rest, &first, &last, &step, &count, maximum);
        long long value = first;
        for (int i = 0; i < count; ++i, value += step) {
            long long v = value;
            if (step > 0 && v > last) v = last;
            if (step < 0 && v < last) v = last;
            visit(static_cast<int>(v));
        }
    }
}

// Calls visit(position) for every load position of a position list (the
// places of a member's concentrated loads): each value of an item is a step
// from the position before, the first from 0, so "3@4" places loads at 4, 8
// and 12. An empty list places no load. A visit that returns false ends the
// walk.
template <typename Visit> void forEachLoadPosition(const char* text, Visit visit) {
    double position = 0.0;
    const char* rest = text;
    while (rest != nullptr && *rest != 0) {
        double first = 0, last = 0, step = 1, count = 0;
        rest = kel::pars_list(rest, &first, &last, &step, &count);
        for (long i = 0; i < static_cast<long>(count); ++i) {
            position += first;
            if (!visit(position)) return;
        }
    }
}

} // namespace kel
