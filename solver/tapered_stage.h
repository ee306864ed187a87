#pragma once
// The tapered section of an element of group 2 as the stage routines see it.

#include "model/records.h"
#include "solver/tapered_element.h"

class FrameAnalysis;

namespace kel {

// The section law of element e with property p. A segment of a split tapered
// member follows the member's taper over its own part: its end-1 values are
// the member's at the segment's start and its ratios are rescaled to the
// segment's length, since (1 + r (s + xi Ls) / Lm)^n = (1 + r s / Lm)^n (1 + r' xi)^n
// with r' = r Ls / (Lm + r s).
TaperedSection taperedSection(const FrameAnalysis& s, const elinfo& e, const gp_prop& p);

} // namespace kel
