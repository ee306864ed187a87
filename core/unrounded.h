#pragma once
// A quantity in its current display unit without the display rounding of
// Units::conv (metres to the millimetre, millimetres to the whole one), for a
// report that prints its own decimals: a deflection of 6.68 mm prints as
// 6.68, not as 7.000.

#include "core/units.h"

#include <cmath>

namespace kel {

inline double unrounded(const Units& q) {
    double f = q.GetConv();
    if (std::fabs(f) < 1e-8) f = 0.0001;
    return q.value / f;
}

} // namespace kel
