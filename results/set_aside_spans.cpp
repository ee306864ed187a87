#include "results/set_aside_spans.h"

#include "results/member_span_results.h"
#include "solver/results_state.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kel {

SpanBuildKey::SpanBuildKey(const Structure& s, int element, int columns, int combinations,
                           double* const* combination) {
    const elinfo& e = s.curElement;
    const int width = s.results().loadCaseCount + (s.results().dynamicColumns != 0 ? 1 : 0);
    whole = {element,         e.number,          e.group,         e.mat,          e.prop,
             e.node1,         e.node2,           e.span_count,    e.segment_count, e.force_record,
             e.pdelta_record, e.release1,        e.release2,      s.results().resultsPass,
             columns,         combinations,      width};
    // Sized once: the combination factors are most of it (tens of KB), and
    // growing it would copy them over and over.
    const std::size_t factors =
        combination != nullptr ? static_cast<std::size_t>(std::max(combinations, 0)) * static_cast<std::size_t>(std::max(width, 0)) : 0;
    auto made = std::make_shared<std::vector<double>>();
    std::vector<double>& v = *made;
    v.reserve(12 + std::size(s.curProperty.value) + std::size(s.curMaterial.emod) +
              std::size(s.curMaterial.poiss) + 3 + factors);
    v = {e.length, e.length_xz, e.gamma, e.proj_x, e.proj_y, e.proj_z, e.dx1, e.dy1, e.dz1, e.dx2, e.dy2, e.dz2};
    v.insert(v.end(), std::begin(s.curProperty.value), std::end(s.curProperty.value));
    v.insert(v.end(), std::begin(s.curMaterial.emod), std::end(s.curMaterial.emod));
    v.insert(v.end(), std::begin(s.curMaterial.poiss), std::end(s.curMaterial.poiss));
    v.insert(v.end(), {s.curMaterial.mden, s.curMaterial.wden, s.curMaterial.thermal});
    if (combination != nullptr)
        for (int c = 0; c < combinations; ++c) v.insert(v.end(), combination[c], combination[c] + width);
    values = std::move(made);
}

void SpanArraySet::exchange(MemberSpanResults& s) {
    s._nbrks.swap(counts);
    s._xp.swap(positions);
    kel::StationRows* rows[] = {&s._co, &s._wl, &s._wr, &s._vl, &s._vr, &s._ml, &s._mr, &s._st};
    for (std::size_t k = 0; k < std::size(rows); ++k) rows[k]->swap(stationRows[k]);
    kel::MemberSpanResults::Rows3<double>* ends[] = {&s._inf, &s._maxmom, &s._xdist, &s._maxd, &s._tmaxd,
                                                     &s._xd,  &s._txd,    &s._drift, &s._disp, &s._nvecs};
    for (std::size_t k = 0; k < std::size(ends); ++k) ends[k]->swap(extremes[k]);
}

void SpanArraySet::fillFrom(SpanArraySet& other) {
    if (counts.empty()) counts.swap(other.counts);
    if (positions.empty()) positions.swap(other.positions);
    for (std::size_t k = 0; k < std::size(stationRows); ++k)
        if (stationRows[k].empty()) stationRows[k].swap(other.stationRows[k]);
    for (std::size_t k = 0; k < std::size(extremes); ++k)
        if (extremes[k].empty()) extremes[k].swap(other.extremes[k]);
}

SetAsideSpans::SetAsideSpans(Structure& structure) : InnermostHolder(structure) {}

SetAsideSpans::~SetAsideSpans() {
    release();
}

void SetAsideSpans::setAside(SpanBuildKey built, BuiltSpans spansBuilt) {
    // The structure's arrays come here; what was held goes to its spares.
    arrays.exchange(owner.spanResults());
    owner.spanResults()._free3spc(0, 0);
    key = std::move(built);
    spans = std::move(spansBuilt);
    holding = true;
}

bool SetAsideSpans::takeBack(const SpanBuildKey& wanted, BuiltSpans& spansBuilt) {
    if (!holding || !(key == wanted)) return false;
    owner.spanResults()._free3spc(0, 0);
    arrays.exchange(owner.spanResults());
    spansBuilt = std::move(spans);
    spans = BuiltSpans();
    key = SpanBuildKey();
    holding = false;
    return true;
}

void SetAsideSpans::setAsideEnvelopes(SpanBuildKey built) {
    envelopes.exchange(owner.spanResults());
    owner.spanResults()._freeEnv(0);
    envelopeKey = std::move(built);
    holdingEnvelopes = true;
}

bool SetAsideSpans::takeBackEnvelopes(const SpanBuildKey& wanted) {
    if (!holdingEnvelopes || !(envelopeKey == wanted)) return false;
    owner.spanResults()._freeEnv(0);
    envelopes.exchange(owner.spanResults());
    envelopeKey = SpanBuildKey();
    holdingEnvelopes = false;
    return true;
}

void SetAsideSpans::release() {
    if (holdingEnvelopes) {
        // The structure's own envelope arrays stay as they are.
        EnvelopeArraySet own;
        own.exchange(owner.spanResults());
        envelopes.exchange(owner.spanResults());
        owner.spanResults()._freeEnv(0);
        own.exchange(owner.spanResults());
        envelopeKey = SpanBuildKey();
        holdingEnvelopes = false;
    }
    releaseSpans();
}

void SetAsideSpans::releaseSpans() {
    if (!holding) return;
    // The structure's own arrays stay as they are.
    SpanArraySet own;
    own.exchange(owner.spanResults());
    arrays.exchange(owner.spanResults());
    owner.spanResults()._free3spc(0, 0);
    own.exchange(owner.spanResults());
    spans = BuiltSpans();
    key = SpanBuildKey();
    holding = false;
}

} // namespace kel
