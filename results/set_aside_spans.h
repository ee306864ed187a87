#pragma once
// The span arrays of a member built for the combination columns, kept for the
// next writer of the same pass that would read and build the same spans again.
// The last pass of a solve builds each designed member's spans three times
// from the same files and model: for its design, for the listing's member
// tables and for the results file's combination blocks. While a SetAsideSpans
// lives for a structure, each of these writers sets its member's arrays aside
// here rather than freeing them, and the next takes them back when they were
// built for the same member, model values, load columns, combination factors
// and order of results; any other member is built as before. The design's
// envelopes of the member are so kept for the results file's. What a writer
// computes from the arrays is therefore the same.

#include "core/innermost_holder.h"
#include "model/structure.h"
#include "results/envelope_work.h"
#include "results/member_span_results.h"
#include "results/member_walk.h"

#include <memory>
#include <vector>

namespace kel {

// The span arrays of one member, in the order MemberSpanResults declares them:
// the station counts, the station positions, the station rows (_co, _wl, _wr,
// _vl, _vr, _ml, _mr, _st) and the extremes (_inf, _maxmom, _xdist, _maxd,
// _tmaxd, _xd, _txd, _drift, _disp, _nvecs).
struct SpanArraySet {
    kel::MemberSpanResults::Rows2<int> counts;
    kel::MemberSpanResults::Rows3<double> positions;
    kel::StationRows stationRows[8];
    kel::MemberSpanResults::Rows3<double> extremes[10];
    // Exchanges these arrays with those of `s`.
    void exchange(MemberSpanResults& s);
    // Each array of this set that is empty takes the other set's.
    void fillFrom(SpanArraySet& other);
};

// The spans of a built member as its writer saw them: their geometry and each
// span's end forces (12 rows of `columns` values, as keepForceRows keeps
// them), as the member receives them and as the report prints them.
struct BuiltSpans {
    std::vector<SpanGeometry> geometry;
    std::vector<std::vector<double>> endForces;
    std::vector<std::vector<double>> printedForces;
};

// What a member's span arrays were built from: the member and its section and
// material values, the load columns, the combination factors and the order of
// results. Taken from the structure right after the member is made current.
class SpanBuildKey {
public:
    SpanBuildKey() = default;
    // combination holds `combinations` rows of factors, one per load case
    // (and the dynamic column).
    SpanBuildKey(const Structure& s, int element, int columns, int combinations, double* const* combination);
    bool operator==(const SpanBuildKey& other) const {
        return whole == other.whole &&
               (values != nullptr && other.values != nullptr ? *values == *other.values : values == other.values);
    }

private:
    std::vector<int> whole;
    // Shared by the copies of a key (the design keeps one for the member's
    // spans and one for its envelopes): the combination factors are most of
    // it, a hundred KB and more for a beam of many combinations.
    std::shared_ptr<const std::vector<double>> values;
};

// One lives for the structure on this thread at a time (`of` finds it).
class SetAsideSpans : public InnermostHolder<SetAsideSpans, Structure> {
public:
    explicit SetAsideSpans(Structure& structure);
    ~SetAsideSpans();

    // Moves the structure's span arrays, built in full for the member `key`
    // names, here with their spans. Arrays set aside before go back to the
    // structure's spare arrays.
    void setAside(SpanBuildKey key, BuiltSpans spans);
    // When the arrays held were built as `key` says: moves them back into the
    // structure, whose own arrays go to its spares, and gives their spans;
    // true then. Otherwise false, and the arrays stay here.
    bool takeBack(const SpanBuildKey& key, BuiltSpans& spans);
    // The same for the member's envelope arrays, built from its span arrays
    // (the design's; the results file's envelopes read the same).
    void setAsideEnvelopes(SpanBuildKey key);
    bool takeBackEnvelopes(const SpanBuildKey& key);
    // The next analysis rewrites the files the arrays were built from: they
    // go back to the structure's spare arrays.
    void release();
    // Only the span arrays go back to the spares; the envelopes stay.
    void releaseSpans();

private:
    bool holding = false;
    SpanBuildKey key;
    BuiltSpans spans;
    SpanArraySet arrays;
    bool holdingEnvelopes = false;
    SpanBuildKey envelopeKey;
    EnvelopeArraySet envelopes;
};

} // namespace kel
