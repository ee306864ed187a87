#pragma once
// The work of building the envelopes of a member's spans: what every span of
// one call reads (the load column of each combination number and the
// columns each envelope lists, worked out once) and what each span leaves
// for the calling thread to put into the structure afterwards, so that spans
// may be built at the same time on different cores.

#include "model/structure.h"
#include "results/member_span_results.h"
#include "solver/numerics/allocation_report.h"

#include <cstddef>
#include <vector>

namespace kel {

class EnvelopeColumns {
public:
    // The load columns of a member holding `columns` columns, as the current
    // combination stage numbers them.
    EnvelopeColumns(const Structure& s, int columns);

    int columns() const { return columns_; }
    // The highest combination number a list may name.
    int bound() const { return bound_; }
    // The load column holding combination N, or -1.
    int columnOf(int N) const;
    // The load columns envelope e lists that the member holds, in the
    // list's order (a column listed twice is there twice).
    const std::vector<int>& listed(int e) const;
    // The same for a member counted with another number of columns.
    std::vector<int> listed(int e, int columns) const;
    // The combination number of every column; null when the combination
    // stage has not numbered them (combination N is then column N - 1).
    const int* active() const { return active_.empty() ? nullptr : active_.data(); }
    int activeSize() const { return static_cast<int>(active_.size()); }

private:
    const Structure* structure;
    int columns_ = 0;
    int bound_ = 0;
    std::vector<int> active_;
    std::vector<int> byNumber; // column of combination 0 .. bound
    std::vector<std::vector<int>> lists;
};

// The envelope arrays of one member as a set held apart from the structure:
// the combinations merged per envelope, the station counts, the support
// reactions (maximum, minimum), the station positions, the extremes (in the
// order of the maxima then the minima: inflection points, moments and their
// places, deflections, live-load and long-term deflections, their places,
// drifts) and the force and moment rows (maxima vl, vr, ml, mr, then minima).
struct EnvelopeArraySet {
    std::vector<int> combinations;
    kel::MemberSpanResults::Rows2<int> counts;
    kel::MemberSpanResults::Rows3<double> reactions[2];
    kel::MemberSpanResults::Rows3<double> positions;
    kel::MemberSpanResults::Rows3<double> extremes[16];
    kel::MemberSpanResults::Rows4<double> sides[8];
    // Exchanges these arrays with those of `s`.
    void exchange(MemberSpanResults& s);
};

// What building one span's envelopes leaves for the calling thread.
struct SpanEnvelopeNotes {
    int status = 1;
    // Combinations merged into each envelope.
    std::vector<int> counts;
    // The last envelope whose extremes were fitted (the working envelope
    // record afterwards), or -1.
    int lastEnvelope = -1;
    std::vector<AllocationFailure> failures;
};

} // namespace kel
