// Envelopes of one member: along every span the largest and smallest forces
// and moments over the combinations of each envelope record, at stations
// merged from the combinations' own; their extremes, deflections and end
// reactions; and resampling of the envelope curves at equal spacing.

#include "core/list_parser.h"
#include "core/parallel.h"
#include "model/structure.h"
#include "results/envelope_work.h"
#include "results/member_span_results.h"
#include "results/member_walk.h"
#include "results/span_internal.h"
#include "results/span_shapes.h"
#include "solver/list_walk.h"
#include "solver/numerics/allocation_report.h"
#include "solver/numerics/spline.h"
#include "solver/results_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// No value merged yet: every real value lies between these.
constexpr double noMaximum = -1e50;
constexpr double noMinimum = 1e50;

// The load column of the dead-only combination (a record position), or -1.
int deadOnlyColumn(const Structure& s, int columns) {
    const int r = s.deadOnlyCombination;
    if (r < 0) return -1;
    int number = 0;
    if (r < static_cast<int>(s.results().combinationNumbers.size()))
        number = s.results().combinationNumbers[static_cast<std::size_t>(r)];
    else if (r < static_cast<int>(s.combinations.size()))
        number = s.combinations[static_cast<std::size_t>(r)].number;
    return number >= 1 && number <= columns ? number - 1 : -1;
}

bool isActive(const st_envls& e) {
    return e.activity == 1 && !e.comb_list.empty();
}

int listBound(const int* list, int listSize, int columns) {
    if (list == nullptr) return columns;
    int bound = 0;
    for (int c = 0; c < std::min(columns, listSize); ++c) bound = std::max(bound, list[c]);
    return bound;
}

// The envelope arrays of the last member, kept when they are freed so that
// the next member (and the next pass) reshapes and zero-fills their storage
// instead of allocating every row again.
thread_local kel::EnvelopeArraySet spareEnvelopes;

template <class T>
void shape3(kel::MemberSpanResults::Rows3<T>& a, kel::MemberSpanResults::Rows3<T>& from, int outer, int rows,
            int length) {
    kel::spans::reshape(a, from, T(), outer, rows, length);
}

// The rows of each kind in one order, for shaping and for keeping.
std::array<kel::MemberSpanResults::Rows3<double>*, 16> extremeRows(kel::MemberSpanResults& s) {
    return {&s.MaxENVinf,    &s.MaxENVmaxmom, &s.MaxENVxdist, &s.MaxENVmaxd,
            &s.MaxENVllmaxd, &s.MaxENVtmaxd,  &s.MaxENVxd,    &s.MaxENVdrift,
            &s.MinENVinf,    &s.MinENVmaxmom, &s.MinENVxdist, &s.MinENVmaxd,
            &s.MinENVllmaxd, &s.MinENVtmaxd,  &s.MinENVxd,    &s.MinENVdrift};
}
std::array<kel::MemberSpanResults::Rows4<double>*, 8> sideRows(kel::MemberSpanResults& s) {
    return {&s.MaxENVvl, &s.MaxENVvr, &s.MaxENVml, &s.MaxENVmr,
            &s.MinENVvl, &s.MinENVvr, &s.MinENVml, &s.MinENVmr};
}

struct Values {
    double v[10];
};

Values valuesAt(kel::MemberSpanResults& st, double x, int column, int span, int mode) {
    Values r{};
    st._vm3_at_x(x, &r.v[0], &r.v[1], &r.v[2], &r.v[3], &r.v[4], &r.v[5], &r.v[6], &r.v[7], &r.v[8], &r.v[9],
                 column, span, mode);
    return r;
}

void merge(double v, double& maximum, double& minimum) {
    if (v > maximum) maximum = v;
    if (v < minimum) minimum = v;
}

// merge() of each of the `count` values into the largest and smallest at
// its place (a value that is not a number changes neither).
void mergeRows(const double* v, double* high, double* low, std::size_t count) {
    for (std::size_t j = 0; j < count; ++j) {
        high[j] = v[j] > high[j] ? v[j] : high[j];
        low[j] = v[j] < low[j] ? v[j] : low[j];
    }
}

// Room for the envelope's stations, as ENVnbrks counts them now; false when
// it cannot be had.
bool fitStations(kel::MemberSpanResults& st, int span, int envelope) {
    const std::size_t n = static_cast<std::size_t>(st.ENVnbrks[span][envelope]);
    try {
        st.ENVxp[span][envelope].resize(n);
        st.ENVxp[span][envelope][n - 1] = 0.0;
        for (kel::MemberSpanResults::Rows4<double>* a :
             {&st.MaxENVvl, &st.MaxENVvr, &st.MaxENVml, &st.MaxENVmr, &st.MinENVvl, &st.MinENVvr,
              &st.MinENVml, &st.MinENVmr})
            for (std::vector<double>& row : (*a)[span][envelope]) {
                row.resize(n);
                row[n - 1] = 0.0;
            }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Puts what one span's build left for the structure into it: the reports
// it could not make from its own thread, the combinations it merged and the
// working envelope record.
void takeNotes(Structure& st, const kel::SpanEnvelopeNotes& notes) {
    for (const kel::AllocationFailure& f : notes.failures) kel::reportAllocationFailure(f.name, f.bytes);
    for (std::size_t e = 0; e < notes.counts.size() && e < st.spanResults().ENVNumCombs.size(); ++e)
        st.spanResults().ENVNumCombs[e] += notes.counts[e];
    if (notes.lastEnvelope >= 0) st.curEnvelope = st.envelopes[static_cast<std::size_t>(notes.lastEnvelope)];
}

} // namespace

namespace kel {

EnvelopeColumns::EnvelopeColumns(const Structure& s, int columns) : structure(&s), columns_(columns) {
    // Empty before a run has built the combinations: combination N is then
    // load column N - 1.
    if (!s.results().combinationNumbers.empty()) active_ = s.combinationColumnNumbers();
    bound_ = listBound(active(), activeSize(), columns);
    if (!active_.empty()) {
        // The first column holding a number answers for it.
        byNumber.assign(static_cast<std::size_t>(std::max(bound_, 0)) + 1, -1);
        for (int c = std::min(columns, activeSize()) - 1; c >= 0; --c) {
            const int N = active_[static_cast<std::size_t>(c)];
            if (N >= 0 && N <= bound_) byNumber[static_cast<std::size_t>(N)] = c;
        }
    }
    const int E = std::max(0, std::min(s.envelopes.count(), static_cast<int>(s.envelopes.size())));
    lists.resize(static_cast<std::size_t>(E));
    for (int e = 0; e < E; ++e)
        kel::forEachListValue(s.envelopes[static_cast<std::size_t>(e)].comb_list.c_str(), bound_, [&](int N) {
            const int c = columnOf(N);
            if (c >= 0) lists[static_cast<std::size_t>(e)].push_back(c);
        });
}

int EnvelopeColumns::columnOf(int N) const {
    if (active_.empty()) return N >= 1 && N <= columns_ ? N - 1 : -1;
    // No column holds a number above the bound (the largest held) or below 0.
    return N >= 0 && N < static_cast<int>(byNumber.size()) ? byNumber[static_cast<std::size_t>(N)] : -1;
}

const std::vector<int>& EnvelopeColumns::listed(int e) const {
    static const std::vector<int> none;
    return e >= 0 && e < static_cast<int>(lists.size()) ? lists[static_cast<std::size_t>(e)] : none;
}

std::vector<int> EnvelopeColumns::listed(int e, int columns) const {
    if (columns == columns_) return listed(e);
    return EnvelopeColumns(*structure, columns).listed(e);
}

} // namespace kel

// ---- Arrays ------------------------------------------------------------------

void kel::EnvelopeArraySet::exchange(kel::MemberSpanResults& s) {
    s.ENVNumCombs.swap(combinations);
    s.ENVnbrks.swap(counts);
    s.MaxENVReacts.swap(reactions[0]);
    s.MinENVReacts.swap(reactions[1]);
    s.ENVxp.swap(positions);
    const auto own = extremeRows(s);
    for (std::size_t i = 0; i < own.size(); ++i) own[i]->swap(extremes[i]);
    const auto rows = sideRows(s);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->swap(sides[i]);
}

int Structure::GetEnv(int spans) {
    auto& arrays = spanResults();
    arrays._freeEnv(spans);
    const int E = envelopes.count();
    if (spans <= 0 || E <= 0) {
        kel::reportAllocationFailure("GetEnv", 0);
        return -1;
    }
    const char* name = "_ENVNumCombs";
    std::size_t bytes = 4u * static_cast<std::size_t>(E);
    try {
        kel::EnvelopeArraySet& spare = spareEnvelopes;
        kel::spans::reshape(arrays.ENVNumCombs, spare.combinations, 0, E);
        name = "_ENVnbrks";
        bytes = 4u * static_cast<std::size_t>(spans);
        kel::spans::reshape(arrays.ENVnbrks, spare.counts, 0, spans, E);
        bytes = 4u * static_cast<std::size_t>(spans + 1);
        name = "_MaxENVReacts";
        shape3(arrays.MaxENVReacts, spare.reactions[0], spans + 1, E, 3);
        name = "_MinENVReacts";
        shape3(arrays.MinENVReacts, spare.reactions[1], spans + 1, E, 3);
        bytes = 4u * static_cast<std::size_t>(spans);
        name = "_ENVxp";
        shape3(arrays.ENVxp, spare.positions, spans, E, 2);
        const char* const extremeNames[16] = {
            "_MaxENVinf",    "_MaxENVmaxmom", "_MaxENVxdist", "_MaxENVmaxd",
            "_MaxENVllmaxd", "_MaxENVtmaxd",  "_MaxENVxd",    "_MaxENVdrift",
            "_MinENVinf",    "_MinENVmaxmom", "_MinENVxdist", "_MinENVmaxd",
            "_MinENVllmaxd", "_MinENVtmaxd",  "_MinENVxd",    "_MinENVdrift"};
        const auto extremes = extremeRows(spanResults());
        for (std::size_t i = 0; i < extremes.size(); ++i) {
            name = extremeNames[i];
            // The inflection points keep two values per envelope.
            shape3(*extremes[i], spare.extremes[i], spans, 2, i % 8 == 0 ? 2 * E : E);
        }
        const char* const sideNames[8] = {"_MaxENVvl", "_MaxENVvr", "_MaxENVml", "_MaxENVmr",
                                          "_MinENVvl", "_MinENVvr", "_MinENVml", "_MinENVmr"};
        const auto sides = sideRows(spanResults());
        for (std::size_t i = 0; i < sides.size(); ++i) {
            name = sideNames[i];
            kel::spans::reshape(*sides[i], spare.sides[i], 0.0, spans, E, 3, 2);
        }
    } catch (const std::bad_alloc&) {
        kel::reportAllocationFailure(name, bytes);
        return -1;
    }
    return 1;
}

int kel::MemberSpanResults::_reGetEnv(int span, int envelope) {
    if (fitStations(*this, span, envelope)) return 1;
    kel::reportAllocationFailure("reGetEnv", 8 * static_cast<std::size_t>(ENVnbrks[span][envelope]));
    return -1;
}

void kel::MemberSpanResults::_freeEnv(int) {
    kel::EnvelopeArraySet& spare = spareEnvelopes;
    kel::spans::keep(ENVNumCombs, spare.combinations);
    kel::spans::keep(ENVnbrks, spare.counts);
    kel::spans::keep(ENVxp, spare.positions);
    kel::spans::keep(MaxENVReacts, spare.reactions[0]);
    kel::spans::keep(MinENVReacts, spare.reactions[1]);
    const auto extremes = extremeRows(*this);
    for (std::size_t i = 0; i < extremes.size(); ++i) kel::spans::keep(*extremes[i], spare.extremes[i]);
    const auto sides = sideRows(*this);
    for (std::size_t i = 0; i < sides.size(); ++i) kel::spans::keep(*sides[i], spare.sides[i]);
}

void kel::MemberSpanResults::presetENVValues(int span, int envelope, int station) {
    for (Rows4<double>* a : {&MaxENVvl, &MaxENVvr, &MaxENVml, &MaxENVmr})
        for (std::vector<double>& row : (*a)[span][envelope]) row[station] = noMaximum;
    for (Rows4<double>* a : {&MinENVvl, &MinENVvr, &MinENVml, &MinENVmr})
        for (std::vector<double>& row : (*a)[span][envelope]) row[station] = noMinimum;
}

void kel::MemberSpanResults::shiftENVValues(int span, int envelope, int position) {
    const int n = ENVnbrks[span][envelope];
    if (position >= n || position < 1) return;
    auto shift = [&](std::vector<double>& row) {
        for (int i = n - 1; i >= position; --i) row[i] = row[i - 1];
    };
    shift(ENVxp[span][envelope]);
    for (Rows4<double>* a :
         {&MaxENVvl, &MaxENVvr, &MaxENVml, &MaxENVmr, &MinENVvl, &MinENVvr, &MinENVml, &MinENVmr})
        for (std::vector<double>& row : (*a)[span][envelope]) shift(row);
}

void kel::MemberSpanResults::setENVValues(int span, int envelope, int station, double leftAxial,
                                          double leftTorsion, double leftX, double leftY, double leftMomentX,
                                          double leftMomentY, double rightAxial, double rightTorsion,
                                          double rightX, double rightY, double rightMomentX,
                                          double rightMomentY) {
    const int e = envelope, k = station;
    // Every station starts as "no value yet", so a value of exactly 0 is
    // merged like any other.
    auto put = [&](Rows4<double>& maxArray, Rows4<double>& minArray, int row, double v) {
        merge(v, maxArray[span][e][row][k], minArray[span][e][row][k]);
    };
    // One end of the member: the forces (rows 0 x, 1 y, 2 axial) and the
    // moments (rows 0 about x, 1 about y, 2 torsion) of its envelope arrays.
    auto putEnd = [&](Rows4<double>& maxForce, Rows4<double>& minForce, Rows4<double>& maxMoment,
                      Rows4<double>& minMoment, double axial, double torsion, double x, double y, double momentX,
                      double momentY) {
        put(maxForce, minForce, 2, axial);
        put(maxMoment, minMoment, 2, torsion);
        put(maxForce, minForce, 0, x);
        put(maxForce, minForce, 1, y);
        put(maxMoment, minMoment, 0, momentX);
        put(maxMoment, minMoment, 1, momentY);
    };
    putEnd(MaxENVvl, MinENVvl, MaxENVml, MinENVml, leftAxial, leftTorsion, leftX, leftY, leftMomentX, leftMomentY);
    putEnd(MaxENVvr, MinENVvr, MaxENVmr, MinENVmr, rightAxial, rightTorsion, rightX, rightY, rightMomentX,
           rightMomentY);
}

// ---- Span envelopes -------------------------------------------------------------

int Structure::_bu_env(int span, int columns, int*, int codeA, int codeB) {
    const kel::EnvelopeColumns table(*this, columns);
    kel::SpanEnvelopeNotes notes;
    notes.status = spanEnvelopes(span, table, codeA, codeB, spanResults().ENVNumCombs, notes);
    takeNotes(*this, notes);
    return notes.status;
}

int Structure::buildSpanEnvelopes(int spans, int columns, const std::vector<kel::SpanGeometry>& geometry,
                                  std::vector<int>* spanStatus) {
    // A span without its geometry (the end codes) has no envelopes to build:
    // nothing is built.
    if (spans < 0 || geometry.size() < static_cast<std::size_t>(spans)) return -1;
    const kel::EnvelopeColumns table(*this, columns);
    std::vector<kel::SpanEnvelopeNotes> notes(static_cast<std::size_t>(spans));
    // Each span writes only its own rows of the envelope arrays and reads
    // the merged counts as they stood before the call: one span's count
    // never decides another's. Its stations, its values and its extremes
    // are three steps; the values, most of the work, are shared out in
    // parts of a span's stations, since a member has seldom as many spans
    // as a machine has cores, and a few spans more than cores would leave
    // all but those few idle while they end. Each station merges its
    // columns in their order whichever part it falls in.
    kel::parallelFor(spans, [&](int s) {
        kel::SpanEnvelopeNotes& own = notes[static_cast<std::size_t>(s)];
        own.status = spanEnvelopeStations(s, table, own);
    });
    // A part of fewer than about 512 station values (a station of a listed
    // column each) costs less than waking a core for it: a frame member's
    // few stations and combinations are merged by the calling thread alone.
    std::size_t values = 0;
    const int E = std::min(envelopes.count(), static_cast<int>(envelopes.size()));
    for (int s = 0; s < spans; ++s)
        for (int e = 0; e < E; ++e)
            if (isActive(envelopes[e]) && notes[static_cast<std::size_t>(s)].status != -1)
                values += static_cast<std::size_t>(spanResults().ENVnbrks[s][e]) * table.listed(e).size();
    const int byCores = (4 * kel::parallelThreads() + std::max(spans, 1) - 1) / std::max(spans, 1);
    const int byValues = static_cast<int>(std::min<std::size_t>(values / 512 / static_cast<std::size_t>(std::max(spans, 1)), 1024));
    const int parts = std::max(1, std::min(byCores, byValues));
    // The bytes of work room a part could not have, or 0.
    std::vector<std::size_t> wanted(static_cast<std::size_t>(spans) * static_cast<std::size_t>(parts), 0);
    kel::parallelFor(spans * parts, [&](int task) {
        const int s = task / parts;
        if (notes[static_cast<std::size_t>(s)].status == -1) return;
        wanted[static_cast<std::size_t>(task)] = spanEnvelopeValues(s, table, task % parts, parts);
    });
    kel::parallelFor(spans, [&](int s) {
        const kel::SpanGeometry& g = geometry[static_cast<std::size_t>(s)];
        kel::SpanEnvelopeNotes& own = notes[static_cast<std::size_t>(s)];
        if (own.status == -1) return;
        for (int part = 0; part < parts; ++part)
            if (const std::size_t bytes = wanted[static_cast<std::size_t>(s * parts + part)]; bytes != 0) {
                own.failures.push_back({"ENVvalues", bytes});
                own.status = -1;
                return;
            }
        _findMaxEnv(s, table, spanResults().ENVNumCombs, own);
        _maxDeflEnv(s, table, g.codeA, g.codeB);
    });
    if (spanStatus != nullptr) spanStatus->assign(static_cast<std::size_t>(spans), 1);
    int status = 1;
    for (int s = 0; s < spans; ++s) {
        const kel::SpanEnvelopeNotes& own = notes[static_cast<std::size_t>(s)];
        takeNotes(*this, own);
        if (spanStatus != nullptr) (*spanStatus)[static_cast<std::size_t>(s)] = own.status;
        if (own.status == -1) {
            status = -1;
            if (spanStatus == nullptr) break;
        }
    }
    return status;
}

int Structure::spanEnvelopes(int span, const kel::EnvelopeColumns& table, int codeA, int codeB,
                             const std::vector<int>& mergedBefore, kel::SpanEnvelopeNotes& notes) {
    if (spanEnvelopeStations(span, table, notes) == -1) return -1;
    if (const std::size_t bytes = spanEnvelopeValues(span, table, 0, 1); bytes != 0) {
        notes.failures.push_back({"ENVvalues", bytes});
        return -1;
    }
    _findMaxEnv(span, table, mergedBefore, notes);
    _maxDeflEnv(span, table, codeA, codeB);
    return 1;
}

int Structure::spanEnvelopeStations(int span, const kel::EnvelopeColumns& table,
                                    kel::SpanEnvelopeNotes& notes) {
    auto& arrays = spanResults();
    const int s = span;
    const double L = arrays._xp[s][0][arrays._nbrks[s][0] - 1];
    const int E = std::min(envelopes.count(), static_cast<int>(envelopes.size()));
    notes.counts.assign(arrays.ENVNumCombs.size(), 0);
    // The stations of an envelope are gathered first and its rows sized and
    // preset once, not moved along for every station put between them.
    thread_local std::vector<double> xp;
    for (int e = 0; e < E; ++e) {
        if (!isActive(envelopes[e])) continue;
        xp.assign({0.0, L});
        bool numbers = L >= 0.0; // the stations are numbers in increasing order
        auto insert = [&](double x) {
            const int n = static_cast<int>(xp.size());
            int k = n;
            if (numbers && !std::isnan(x)) {
                // The stations are in increasing order: the first beyond x
                // and the one before it are the nearest, the only ones that
                // a walk from the start could find within 0.01 of x.
                k = static_cast<int>(std::upper_bound(xp.begin(), xp.end(), x) - xp.begin());
                if (k > 0 && std::fabs(xp[k - 1] - x) <= 0.01) return;
                if (k < n && std::fabs(xp[k] - x) <= 0.01) return;
            } else {
                // A station that is not a number orders nothing: the walk
                // from the start.
                numbers = false;
                for (int j = 0; j < n; ++j) {
                    if (std::fabs(xp[j] - x) <= 0.01) return;
                    if (xp[j] > x) {
                        k = j;
                        break;
                    }
                }
            }
            xp.insert(xp.begin() + k, x);
        };
        try {
            for (const int c : table.listed(e)) {
                ++notes.counts[static_cast<std::size_t>(e)];
                for (int k = 0; k < arrays._nbrks[s][c]; ++k) insert(arrays._xp[s][c][k]);
                for (int d = 0; d < 2; ++d)
                    if (std::fabs(arrays._xdist[s][d][c]) > 0.0001) insert(arrays._xdist[s][d][c]);
                for (double x = L / 21; x < L; x += L / 21) insert(x);
            }
        } catch (const std::bad_alloc&) {
            notes.failures.push_back({"reGetEnv", 8 * (xp.size() + 1)});
            return -1;
        }
        arrays.ENVnbrks[s][e] = static_cast<int>(xp.size());
        if (!fitStations(spanResults(), s, e)) {
            notes.failures.push_back({"reGetEnv", 8 * xp.size()});
            return -1;
        }
        std::copy(xp.begin(), xp.end(), arrays.ENVxp[s][e].begin());
        // Every station starts as "no value yet", so a value of exactly 0
        // is merged like any other.
        for (kel::MemberSpanResults::Rows4<double>* a :
             {&arrays.MaxENVvl, &arrays.MaxENVvr, &arrays.MaxENVml, &arrays.MaxENVmr})
            for (std::vector<double>& row : (*a)[s][e]) std::fill(row.begin(), row.end(), noMaximum);
        for (kel::MemberSpanResults::Rows4<double>* a :
             {&arrays.MinENVvl, &arrays.MinENVvr, &arrays.MinENVml, &arrays.MinENVmr})
            for (std::vector<double>& row : (*a)[s][e]) std::fill(row.begin(), row.end(), noMinimum);
    }
    return 1;
}

std::size_t Structure::spanEnvelopeValues(int span, const kel::EnvelopeColumns& table, int part, int parts) {
    auto& arrays = spanResults();
    const int s = span;
    const int E = std::min(envelopes.count(), static_cast<int>(envelopes.size()));
    // The values of one column at every station of the part, a row for
    // each of the twelve rows merged: forces and moments left, then right;
    // and the part's largest and smallest of each row so far. The part's
    // stations share cache lines of the envelope rows with the next part's:
    // merged there column by column, the lines would pass from core to core
    // at every column. Its extremes go to the rows once, at its end.
    thread_local std::vector<double> side;
    thread_local std::vector<double> high;
    thread_local std::vector<double> low;
    for (int e = 0; e < E; ++e) {
        if (!isActive(envelopes[e])) continue;
        const std::vector<double>& stationsAt = arrays.ENVxp[s][e];
        const std::size_t stations = static_cast<std::size_t>(arrays.ENVnbrks[s][e]);
        const std::size_t first = stations * static_cast<std::size_t>(part) / static_cast<std::size_t>(parts);
        const std::size_t n =
            stations * static_cast<std::size_t>(part + 1) / static_cast<std::size_t>(parts) - first;
        if (n == 0) continue;
        try {
            side.resize(12 * n);
            high.resize(12 * n);
            low.resize(12 * n);
        } catch (const std::bad_alloc&) {
            return 8 * 12 * stations;
        }
        double* const v = side.data();
        // Rows 0-2 forces left, 3-5 moments left, 6-8 forces right, 9-11
        // moments right, as the values are laid out.
        std::vector<double>* const maxRows[12] = {
            &arrays.MaxENVvl[s][e][0], &arrays.MaxENVvl[s][e][1], &arrays.MaxENVvl[s][e][2],
            &arrays.MaxENVml[s][e][0], &arrays.MaxENVml[s][e][1], &arrays.MaxENVml[s][e][2],
            &arrays.MaxENVvr[s][e][0], &arrays.MaxENVvr[s][e][1], &arrays.MaxENVvr[s][e][2],
            &arrays.MaxENVmr[s][e][0], &arrays.MaxENVmr[s][e][1], &arrays.MaxENVmr[s][e][2]};
        std::vector<double>* const minRows[12] = {
            &arrays.MinENVvl[s][e][0], &arrays.MinENVvl[s][e][1], &arrays.MinENVvl[s][e][2],
            &arrays.MinENVml[s][e][0], &arrays.MinENVml[s][e][1], &arrays.MinENVml[s][e][2],
            &arrays.MinENVvr[s][e][0], &arrays.MinENVvr[s][e][1], &arrays.MinENVvr[s][e][2],
            &arrays.MinENVmr[s][e][0], &arrays.MinENVmr[s][e][1], &arrays.MinENVmr[s][e][2]};
        for (std::size_t row = 0; row < 12; ++row) {
            std::copy_n(maxRows[row]->data() + first, n, high.data() + row * n);
            std::copy_n(minRows[row]->data() + first, n, low.data() + row * n);
        }
        for (const int c : table.listed(e)) {
            // The envelope's stations lie in increasing order: one walk along
            // the column's span reads all of the part's.
            kel::spans::SpanWalk walk(*this, s, c);
            for (std::size_t j = 0; j < n; ++j) {
                const double x = stationsAt[first + j];
                double l[10], r[10];
                // Only at a station of the column do the two sides differ;
                // elsewhere both are the one value inside an interval.
                const double* const right = walk.bothSides(x, l, r) ? r : l;
                // As setENVValues merges them, left side then right: force
                // rows x, y, axial; moment rows x, y, torsion.
                constexpr int component[6] = {6, 2, 0, 3, 7, 1};
                const double* const sides[2] = {l, right};
                for (std::size_t side = 0; side < 2; ++side)
                    for (std::size_t q = 0; q < 6; ++q)
                        v[(6 * side + q) * n + j] = sides[side][component[q]];
            }
            mergeRows(v, high.data(), low.data(), 12 * n);
        }
        for (std::size_t row = 0; row < 12; ++row) {
            std::copy_n(high.data() + row * n, n, maxRows[row]->data() + first);
            std::copy_n(low.data() + row * n, n, minRows[row]->data() + first);
        }
    }
    return 0;
}

void kel::MemberSpanResults::checkMinMax(int span) {
    for (int d = 0; d < 2; ++d)
        for (std::size_t e = 0; e < MaxENVmaxmom[span][d].size(); ++e) {
            if (MaxENVmaxmom[span][d][e] < -1e49) MaxENVmaxmom[span][d][e] = 0.0;
            if (MinENVmaxmom[span][d][e] > 1e49) MinENVmaxmom[span][d][e] = 0.0;
        }
}

void Structure::_findMaxEnv(int span, const kel::EnvelopeColumns& table, const std::vector<int>& mergedBefore,
                            kel::SpanEnvelopeNotes& notes) {
    auto& arrays = spanResults();
    const int s = span;
    const double L = arrays._xp[s][0][arrays._nbrks[s][0] - 1];
    const int E = std::min(envelopes.count(), static_cast<int>(arrays.ENVnbrks[s].size()));
    for (int d = 0; d < 2; ++d)
        for (int e = 0; e < E; ++e) {
            arrays.MaxENVmaxmom[s][d][e] = noMaximum;
            arrays.MinENVmaxmom[s][d][e] = noMinimum;
            arrays.MaxENVinf[s][d][2 * e] = arrays.MinENVinf[s][d][2 * e] = 0.0;
            arrays.MaxENVinf[s][d][2 * e + 1] = arrays.MinENVinf[s][d][2 * e + 1] = L;
            arrays.MaxENVxdist[s][d][e] = arrays.MinENVxdist[s][d][e] = 0.0;
        }
    int most = 0;
    for (int e = 0; e < E; ++e) most = std::max(most, arrays.ENVnbrks[s][e]);
    if (most == 0) {
        notes.failures.push_back({"0 pts in _findMaxEnv", 0});
        arrays.checkMinMax(s);
        return;
    }
    std::vector<double> x(static_cast<std::size_t>(most)), y(x), M(x), h(x), w1(x), w2(x);
    const int columns = static_cast<int>(arrays._nbrks[s].size());
    for (int e = 0; e < E; ++e) {
        // The merged count as a call for every span before this one and
        // this one would leave it: each span of a member merges the same
        // combinations.
        const std::size_t at = static_cast<std::size_t>(e);
        if (mergedBefore[at] + notes.counts[at] == 0 || arrays.ENVnbrks[s][e] < 2 ||
            e >= static_cast<int>(envelopes.size()))
            continue;
        const st_envls& envelope = envelopes[at];
        notes.lastEnvelope = e;
        // The combinations of this envelope that this span's columns hold.
        const std::vector<int> other =
            columns == table.columns() ? std::vector<int>() : table.listed(e, columns);
        const std::vector<int>& found = columns == table.columns() ? table.listed(e) : other;
        if (found.size() == 1) {
            // One combination: its own extremes and inflection points.
            const int c = found[0];
            for (int d = 0; d < 2; ++d) {
                arrays.MaxENVmaxmom[s][d][e] = arrays.MinENVmaxmom[s][d][e] = arrays._maxmom[s][d][c];
                arrays.MaxENVxdist[s][d][e] = arrays.MinENVxdist[s][d][e] = arrays._xdist[s][d][c];
                for (int i = 0; i < 2; ++i)
                    arrays.MaxENVinf[s][d][2 * e + i] = arrays.MinENVinf[s][d][2 * e + i] =
                        arrays._inf[s][d][2 * c + i];
            }
            continue;
        }
        const int m = arrays.ENVnbrks[s][e];
        if (found.empty() || m <= 2) continue;
        const bool fit = !envelope.curve_fit.empty() && envelope.curve_fit[0] == 'Y';
        for (int d = 0; d < 2; ++d)
            for (int kind = 0; kind < 2; ++kind) {
                const auto& left = (kind == 0 ? arrays.MaxENVml : arrays.MinENVml)[s][e][d];
                const auto& right = (kind == 0 ? arrays.MaxENVmr : arrays.MinENVmr)[s][e][d];
                for (int i = 0; i < m; ++i) {
                    x[i] = arrays.ENVxp[s][e][i];
                    y[i] = i == 0 ? right[i]
                                  : (i == m - 1 ? left[i]
                                                : (kind == 0 ? std::max(left[i], right[i])
                                                             : std::min(left[i], right[i])));
                }
                if (fit) MakeCurveToFit(x.data(), y.data(), m, kind);
                kel::makespline(x.data(), y.data(), m, M.data(), h.data(), w1.data(), w2.data());
                kel::findMinMax(x.data(), y.data(), m, M.data(), h.data(), arrays.MaxENVmaxmom[s][d][e],
                                arrays.MaxENVxdist[s][d][e], arrays.MinENVmaxmom[s][d][e],
                                arrays.MinENVxdist[s][d][e]);
                double* zeros = &(kind == 0 ? arrays.MaxENVinf : arrays.MinENVinf)[s][d][2 * e];
                kel::findZeroPts(x.data(), y.data(), m, M.data(), h.data(), zeros);
            }
    }
    arrays.checkMinMax(s);
}

void Structure::_maxDeflEnv(int span, const kel::EnvelopeColumns& table, int code0, int code1) {
    auto& arrays = spanResults();
    const int s = span;
    const double L = arrays._xp[s][0][arrays._nbrks[s][0] - 1];
    const int dead = deadOnlyColumn(*this, table.columns());
    double deadRotation[2] = {0.0, 0.0};
    if (dead >= 0) _d3rot(s, dead, L, &deadRotation[0], &deadRotation[1]);
    const int codes[2] = {code0, code1};
    const int E = std::min(envelopes.count(), static_cast<int>(envelopes.size()));
    for (int e = 0; e < E; ++e) {
        if (!isActive(envelopes[e])) continue;
        for (int d = 0; d < 2; ++d) {
            arrays.MaxENVxd[s][d][e] = arrays.MinENVxd[s][d][e] = 0.0;
            arrays.MaxENVllmaxd[s][d][e] = arrays.MinENVllmaxd[s][d][e] = 0.0;
            arrays.MaxENVmaxd[s][d][e] = arrays.MaxENVtmaxd[s][d][e] = arrays.MaxENVdrift[s][d][e] =
                noMaximum;
            arrays.MinENVmaxd[s][d][e] = arrays.MinENVtmaxd[s][d][e] = arrays.MinENVdrift[s][d][e] =
                noMinimum;
        }
        for (const int m : table.listed(e)) {
            for (int d = 0; d < 2; ++d) {
                double deadDeflection = 0.0;
                const double x = arrays._xd[s][d][m];
                // A cantilever's largest deflection is at its free end, where
                // the dead load's share is the dead column's drift.
                const bool freeEnd = (codes[d] == 1 && x <= 0.001) || (codes[d] == 2 && x >= L - 0.001);
                if (dead >= 0 && freeEnd) {
                    const double drift = arrays._drift[s][d == 0 ? 1 : 0][dead];
                    deadDeflection = codes[d] == 1 ? -drift : drift;
                } else if (dead >= 0 && x > 0.001 && x < L - 0.001) {
                    deadDeflection = _d3_at_x(d, s, dead, deadRotation[d], x);
                    const double drift = arrays._drift[s][d == 0 ? 1 : 0][dead];
                    if (codes[d] == 1) deadDeflection -= drift * (L - x) / L;
                    if (codes[d] == 2) deadDeflection += drift * x / L;
                }
                // Zero is a deflection like any other: a span that does not
                // move in one combination bounds the envelope at 0.
                const double relative = arrays._maxd[s][d][m];
                if (relative > arrays.MaxENVmaxd[s][d][e]) {
                    arrays.MaxENVmaxd[s][d][e] = relative;
                    arrays.MaxENVxd[s][d][e] = x;
                    arrays.MaxENVllmaxd[s][d][e] = relative - deadDeflection;
                }
                if (relative < arrays.MinENVmaxd[s][d][e]) {
                    arrays.MinENVmaxd[s][d][e] = relative;
                    arrays.MinENVxd[s][d][e] = x;
                    arrays.MinENVllmaxd[s][d][e] = relative - deadDeflection;
                }
                merge(arrays._tmaxd[s][d][m], arrays.MaxENVtmaxd[s][d][e], arrays.MinENVtmaxd[s][d][e]);
                merge(arrays._drift[s][d][m], arrays.MaxENVdrift[s][d][e], arrays.MinENVdrift[s][d][e]);
            }
        }
        for (int d = 0; d < 2; ++d)
            for (kel::MemberSpanResults::Rows3<double>* a :
                 {&arrays.MaxENVmaxd, &arrays.MaxENVtmaxd, &arrays.MaxENVdrift})
                if ((*a)[s][d][e] < -1e49) (*a)[s][d][e] = 0.0;
        for (int d = 0; d < 2; ++d)
            for (kel::MemberSpanResults::Rows3<double>* a :
                 {&arrays.MinENVmaxd, &arrays.MinENVtmaxd, &arrays.MinENVdrift})
                if ((*a)[s][d][e] > 1e49) (*a)[s][d][e] = 0.0;
    }
}

void Structure::_bu_env_reacts(int spans, int columns, int* unused) {
    _bu_env_reacts(spans, columns, unused, nullptr);
}

void Structure::_bu_env_reacts(int spans, int columns, int*, const double* up) {
    auto& arrays = spanResults();
    const kel::EnvelopeColumns table(*this, columns);
    const int E = std::min(envelopes.count(), static_cast<int>(envelopes.size()));
    // Each support's reactions read the ends of the spans beside it and are
    // written to its own rows: the supports are worked on every core.
    kel::parallelFor(spans + 1, [&](int i) {
        for (int e = 0; e < E; ++e) {
            for (int k = 0; k < 3; ++k) {
                arrays.MaxENVReacts[i][e][k] = noMaximum;
                arrays.MinENVReacts[i][e][k] = noMinimum;
            }
            if (!isActive(envelopes[e])) continue;
            for (const int c : table.listed(e)) {
                // x, y and the axial force, each end's.
                double right[3] = {0.0, 0.0, 0.0}, left[3] = {0.0, 0.0, 0.0};
                if (i < spans) {
                    const Values r = valuesAt(spanResults(), 0.0, c, i, 1);
                    right[0] = r.v[6];
                    right[1] = r.v[2];
                    right[2] = r.v[0];
                }
                if (i > 0) {
                    const Values l = valuesAt(
                        spanResults(), arrays.ENVxp[i - 1][e][arrays.ENVnbrks[i - 1][e] - 1], c, i - 1, 0);
                    left[0] = l.v[6];
                    left[1] = l.v[2];
                    left[2] = l.v[0];
                }
                double reaction[2];
                for (int k = 0; k < 2; ++k) {
                    reaction[k] = right[k] - left[k] - arrays._nvecs[i][k][c];
                    merge(reaction[k], arrays.MaxENVReacts[i][e][k], arrays.MinENVReacts[i][e][k]);
                }
                // A sloped member leans on its supports along its length too:
                // the axial force (tension positive) drops across the support
                // by what the support pushes along the member. Its share
                // belongs to what a hanger holds up, which the y reaction
                // alone understates by the cosine of the slope.
                double hanger = reaction[1];
                if (up != nullptr) {
                    const double along = (left[2] - right[2]) - arrays._nvecs[i][2][c];
                    hanger = up[0] * reaction[0] + up[1] * reaction[1] + up[2] * along;
                }
                merge(hanger, arrays.MaxENVReacts[i][e][2], arrays.MinENVReacts[i][e][2]);
            }
        }
    });
}
