// The check of one candidate section of a timber member over every envelope,
// span, envelope bound and point of interest, written into the record's
// current solution slot.

#include "design/timber_option.h"

#include "model/structure.h"
#include "project/project.h"
#include "results/span_internal.h"
#include "solver/list_walk.h"
#include "solver/numerics/span_loads.h"
#include "solver/numerics/transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

using timber::guard;

namespace {

double clean(double v) {
    return std::fabs(v) < 0.0001 ? 0.0 : v;
}

double larger(double a, double b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

void raiseCritical(tdes& r, int slot, int span, short ratio, short comb, const char* text) {
    if (ratio > r.critical_ratio[slot][span]) {
        r.critical_ratio[slot][span] = ratio;
        r.critical_comb[slot][span] = comb;
        std::strncpy(r.critical_equation[slot][span], text, 34);
        r.critical_equation[slot][span][34] = '\0';
    }
}

// Braced at its supports and inflection points, an edge is unbraced over the
// longest stretch of the span in which the moment puts it in compression:
// sign +1 for the top edge (positive moment), -1 for the bottom. A back span
// whose moment is negative from end to end has its bottom edge unbraced
// over its whole length. The stretch is read off the bound's own moment at
// the stations (equally spaced over L), so that spans that mirror each other
// give mirrored lengths; a zero crossing between two stations lies where the
// moment line between them passes zero, as the values between stations are
// read.
double compressedLength(const double* moment, int n, double L, double sign) {
    if (n < 2) return 0.0;
    constexpr double none = 0.0001; // lb-in: no moment
    const double step = L / (n - 1);
    double longest = 0.0, start = -1.0;
    if (sign * moment[0] > none) start = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const double m0 = sign * moment[i], m1 = sign * moment[i + 1];
        const double x0 = i * step;
        const auto crossing = [&] {
            const double drop = m0 - m1;
            return std::fabs(drop) < 1e-300 ? x0 + step : x0 + step * std::clamp(m0 / drop, 0.0, 1.0);
        };
        if (start >= 0.0 && m1 <= none) {
            longest = std::max(longest, crossing() - start);
            start = -1.0;
        } else if (start < 0.0 && m1 > none) {
            start = m0 > none ? x0 : crossing();
        }
    }
    if (start >= 0.0) longest = std::max(longest, L - start);
    return longest;
}

// The share of a unit load at distance a from a support that the support
// takes: the simple span's (L - a) / L, or where the span's far end carries
// moment (a continuing span, a fixed end) the smaller share of a span fixed
// at that end, (L - a)^2 (2L + a) / 2L^3, which no restraint can undercut. A
// cantilever carries all of its load to its support.
double supportShare(double a, double L, bool cantilever, bool farEndContinues) {
    if (cantilever) return 1.0;
    if (L <= 0.0) return 1.0;
    const double b = std::clamp(L - a, 0.0, L);
    return farEndContinues ? b * b * (2 * L + a) / (2 * L * L * L) : b / L;
}

// The moment P e about the strong (0) and weak (1) axis of the axial loads
// set off the axis of member `member` within [from, to] along it (a load at
// a span's end acts on the span), for each combination of envelope j: the
// largest magnitude. Only the axial part of a concentrated load makes the
// eccentric moment of NDS 1997 15.4; the analysis turns the member's local
// load (fx, fy, fz along the axis) with offsets (ex, ey) into the moments
// ey fz about x and -ex fz about y, and so does this.
std::array<double, 2> eccentricAxialMoments(const Structure& s, int member, double from, double to, int j) {
    std::array<double, 2> largest{0.0, 0.0};
    const elinfo* e = s.elementByNumber(member);
    if (e == nullptr || j < 0 || j >= static_cast<int>(s.envelopes.size())) return largest;
    const int cases = s.cases.count();
    if (cases <= 0) return largest;
    const double L = e->length;
    constexpr double tol = 0.001; // in: a load at a span's end belongs to it
    // The moments of each load case.
    std::vector<std::array<double, 2>> ofCase(static_cast<std::size_t>(cases) + 1, {0.0, 0.0});
    bool any = false;
    for (int i = 0; i < s.elementLoads.count() && i < static_cast<int>(s.elementLoads.size()); ++i) {
        const el_loads& load = s.elementLoads[static_cast<std::size_t>(i)];
        if (load.activity != 1 || static_cast<int>(load.ldtype) != 0 || (load.ex == 0.0 && load.ey == 0.0)) continue;
        if (load.caselist.empty() || load.caselist[0] == '0') continue;
        bool onMember = false;
        kel::forEachListValue(load.elemlist.c_str(), member, [&](int n) { onMember = onMember || n == member; });
        if (!onMember) continue;
        // The force along the member's axis.
        double axial = 0.0;
        const int system = static_cast<int>(load.ldsys);
        if (system == SYS_LOCAL) {
            axial = load.load_value[3];
        } else {
            double v[6] = {load.load_value[1], load.load_value[2], load.load_value[3], 0.0, 0.0, 0.0};
            if (system == SYS_PROJECTED) kel::projld(e->proj_x, e->proj_y, e->proj_z, L, e->length_xz, v);
            double local[6] = {};
            kel::vrmat(&e->rot[0][0], v, local);
            axial = local[2];
        }
        if (axial == 0.0) continue;
        int placed = 0;
        kel::forEachLoadPosition(load.dist_list.c_str(), [&](double p) {
            const double x = static_cast<int>(load.dist_spec) == 1 ? p * L : p;
            if (x >= from - tol && x <= to + tol) ++placed;
            return true;
        });
        if (placed == 0) continue;
        const std::array<double, 2> moment{load.ey * axial * placed, -load.ex * axial * placed};
        kel::forEachListValue(load.caselist.c_str(), cases, [&](int c) {
            if (c < 1 || c > cases) return;
            ofCase[static_cast<std::size_t>(c)][0] += moment[0];
            ofCase[static_cast<std::size_t>(c)][1] += moment[1];
            any = true;
        });
    }
    if (!any) return largest;
    // Each combination of the envelope: its factors times the cases' moments.
    const int highest = s.combinations.count();
    kel::forEachListValue(s.envelopes[static_cast<std::size_t>(j)].comb_list.c_str(), highest, [&](int N) {
        for (int i = 0; i < s.combinations.count() && i < static_cast<int>(s.combinations.size()); ++i) {
            const st_combs& comb = s.combinations[static_cast<std::size_t>(i)];
            if (comb.number != N || comb.activity != 1) continue;
            std::array<double, 2> total{0.0, 0.0};
            const char* rest = comb.factors.c_str();
            while (rest != nullptr && *rest != 0) {
                double factor = 0, last = 0, step = 1, count = 0;
                rest = kel::pars_list(rest, &factor, &last, &step, &count);
                const int c = static_cast<int>(count);
                if (c < 1 || c > cases) continue;
                total[0] += factor * ofCase[static_cast<std::size_t>(c)][0];
                total[1] += factor * ofCase[static_cast<std::size_t>(c)][1];
            }
            largest[0] = std::max(largest[0], std::fabs(total[0]));
            largest[1] = std::max(largest[1], std::fabs(total[1]));
        }
    });
    return largest;
}

// The load columns of span k's station rows that the combinations of
// envelope j name, in the order the envelope lists them.
std::vector<int> envelopeColumns(const Structure& s, const std::vector<int>& numbers, int k, int j) {
    std::vector<int> found;
    if (j < 0 || j >= static_cast<int>(s.envelopes.size()) || k < 0 || k >= static_cast<int>(s._xp.size()))
        return found;
    const int columns = static_cast<int>(s._xp[static_cast<std::size_t>(k)].size());
    int highest = columns;
    if (!numbers.empty()) highest = *std::max_element(numbers.begin(), numbers.end());
    // The last column that holds each combination number.
    std::vector<int> columnOf(static_cast<std::size_t>(std::max(highest, 0)) + 1, -1);
    for (int i = 0; i < std::min(columns, static_cast<int>(numbers.size())); ++i) {
        const int N = numbers[static_cast<std::size_t>(i)];
        if (N >= 0 && N <= highest) columnOf[static_cast<std::size_t>(N)] = i;
    }
    kel::forEachListValue(s.envelopes[static_cast<std::size_t>(j)].comb_list.c_str(), highest, [&](int N) {
        int c = -1;
        if (numbers.empty())
            c = N >= 1 && N <= columns ? N - 1 : -1;
        else if (N >= 0 && N <= highest)
            c = columnOf[static_cast<std::size_t>(N)];
        if (c >= 0) found.push_back(c);
    });
    return found;
}

// The distance from the face of a support of span k (at its end when atEnd)
// of the nearest station inside the span at which a combination of envelope
// j (its load columns in `found`) has a concentrated load: a step between
// the shear left and right of the station. Infinite when there is none.
double nearestConcentratedLoad(const Structure& s, const std::vector<int>& found, int k, bool atEnd, double face) {
    double nearest = std::numeric_limits<double>::infinity();
    if (k < 0 || k >= static_cast<int>(s._xp.size())) return nearest;
    const auto ks = static_cast<std::size_t>(k);
    for (const int c : found) {
        const auto cs = static_cast<std::size_t>(c);
        // Only columns whose station rows are whole.
        if (cs >= s._nbrks[ks].size() || cs >= s._xp[ks].size() || cs >= s._vl[ks].size() ||
            cs >= s._vr[ks].size())
            continue;
        const int m = s._nbrks[ks][cs];
        if (m < 2 || static_cast<int>(s._xp[ks][cs].size()) < m ||
            static_cast<int>(s._vl[ks][cs][1].size()) < m || static_cast<int>(s._vr[ks][cs][1].size()) < m ||
            cs >= s._ml[ks].size() || cs >= s._mr[ks].size())
            continue;
        if (static_cast<int>(s._ml[ks][cs][0].size()) < m || static_cast<int>(s._mr[ks][cs][0].size()) < m)
            continue;
        const std::vector<double>& xp = s._xp[ks][cs];
        const auto vl = s._vl[ks][cs][1];
        const auto vr = s._vr[ks][cs][1];
        for (int i = 1; i + 1 < m; ++i) {
            const double at = xp[static_cast<std::size_t>(i)];
            const double x = atEnd ? face - at : at - face;
            if (x <= 0.0 || x >= nearest) continue;
            if (!(std::fabs(vl[static_cast<std::size_t>(i)] - vr[static_cast<std::size_t>(i)]) < 0.0001))
                nearest = x;
        }
    }
    return nearest;
}

// The strong-axis shear of the bound `bound` (0 largest, 1 smallest) of
// envelope j at one support of span k, with the loads near it taken as the
// timber standard allows: a concentrated load at x from the face, within the
// depth d of it, acts with x/d of its value, and distributed load within d
// is left out. Worked per combination of the envelope (its load columns in
// `found`) from the span's own station rows, where a concentrated load is the
// step between the shear left and right of its station. `nearest` is the
// distance of the nearest such load from the face
// (nearestConcentratedLoad). False when no combination has a concentrated
// load within d of the face; `shear` is then left alone.
bool shearNearSupport(Structure& s, const std::vector<int>& found, int k, int j, int bound, bool atEnd,
                      double face, double d, double L, bool cantilever, double nearest, double& shear) {
    if (j < 0 || j >= static_cast<int>(s.envelopes.size()) || k < 0 || k >= static_cast<int>(s._xp.size()))
        return false;
    const auto ks = static_cast<std::size_t>(k);
    // Most members carry no concentrated load within d of a face: then no
    // combination changes the shear and nothing more is worked.
    if (!(nearest < d)) return false;
    bool any = false, first = true;
    double chosen = 0.0;
    // Walking from the section to the face, the shear gains a load's step
    // at the start of the span and loses it at the end.
    const double sign = atEnd ? -1.0 : 1.0;
    const double section = atEnd ? face - d : face + d;
    for (const int c : found) {
        const auto cs = static_cast<std::size_t>(c);
        if (cs >= s._nbrks[ks].size() || cs >= s._xp[ks].size() || cs >= s._vl[ks].size() ||
            cs >= s._vr[ks].size())
            continue;
        const int m = s._nbrks[ks][cs];
        const std::vector<double>& xp = s._xp[ks][cs];
        const auto vl = s._vl[ks][cs][1];
        const auto vr = s._vr[ks][cs][1];
        if (m < 2 || static_cast<int>(xp.size()) < m || static_cast<int>(vl.size()) < m ||
            static_cast<int>(vr.size()) < m || cs >= s._ml[ks].size() || cs >= s._mr[ks].size())
            continue;
        // The far end of the span holds moment when it is continuous or fixed.
        const auto ml = s._ml[ks][cs][0];
        const auto mr = s._mr[ks][cs][0];
        if (static_cast<int>(ml.size()) < m || static_cast<int>(mr.size()) < m) continue;
        double largest = 0.0;
        for (int i = 0; i < m; ++i)
            largest = std::max({largest, std::fabs(ml[static_cast<std::size_t>(i)]),
                                std::fabs(mr[static_cast<std::size_t>(i)])});
        const double farMoment = atEnd ? mr[0] : ml[static_cast<std::size_t>(m - 1)];
        const bool farEndContinues = std::fabs(farMoment) > 1e-5 * largest + 0.0001;
        // The shear at the section d from the face, between the right value
        // of one station and the left value of the next; at a station, on
        // its face side, so that a load standing exactly d from the face
        // counts whole at either end of the span.
        double atSection = vr[0];
        bool onStation = false;
        for (int i = 0; i < m && !onStation; ++i) {
            if (std::fabs(xp[static_cast<std::size_t>(i)] - section) > 1e-6) continue;
            atSection = atEnd ? vr[static_cast<std::size_t>(i)] : vl[static_cast<std::size_t>(i)];
            onStation = true;
        }
        for (int i = 0; i + 1 < m && !onStation; ++i) {
            if (section < xp[static_cast<std::size_t>(i)] || section > xp[static_cast<std::size_t>(i + 1)])
                continue;
            const double span = xp[static_cast<std::size_t>(i + 1)] - xp[static_cast<std::size_t>(i)];
            const double t = span > 0.0 ? (section - xp[static_cast<std::size_t>(i)]) / span : 0.0;
            atSection = vr[static_cast<std::size_t>(i)] +
                        t * (vl[static_cast<std::size_t>(i + 1)] - vr[static_cast<std::size_t>(i)]);
            break;
        }
        double value = atSection;
        bool near = false;
        for (int i = 1; i + 1 < m; ++i) {
            const double at = xp[static_cast<std::size_t>(i)];
            const double x = atEnd ? face - at : at - face;
            if (x <= 0.0 || x >= d) continue;
            const double step = vl[static_cast<std::size_t>(i)] - vr[static_cast<std::size_t>(i)];
            if (std::fabs(step) < 0.0001) continue;
            // The section d away does not see the load; the face sees its
            // share, here cut to x/d.
            const double share = supportShare(atEnd ? L - at : at, L, cantilever, farEndContinues);
            value += sign * step * (1.0 - share * (1.0 - x / d));
            near = true;
        }
        any = any || near;
        if (first || (bound == 0 ? value > chosen : value < chosen)) chosen = value;
        first = false;
    }
    if (!any) return false;
    shear = chosen;
    return true;
}

// Each combination of an envelope (its load columns in `found`) on span k
// on its own: the compressed length of one edge (sign as for
// compressedLength) off the combination's moment at the n equally spaced
// stations the envelope's curves are read at, and x, axial force, Mx and My
// at the span's ends, at the combination's own largest moments about both
// axes and at its station that bends the edge most. Empty when a column has
// no station rows.
std::vector<TimberCheckRequest::BoundValues::Pattern> patternBending(Structure& s, const std::vector<int>& found,
                                                                     int k, int n, double L, double sign) {
    std::vector<TimberCheckRequest::BoundValues::Pattern> patterns;
    if (k < 0 || k >= static_cast<int>(s._nbrks.size()) || n < 2) return patterns;
    const auto ks = static_cast<std::size_t>(k);
    std::vector<double> m(static_cast<std::size_t>(n)), axial(m.size()), minor(m.size());
    patterns.reserve(found.size());
    for (const int c : found) {
        const auto cs = static_cast<std::size_t>(c);
        if (c < 0 || cs >= s._nbrks[ks].size() || s._nbrks[ks][cs] < 2 || cs >= s._maxmom[ks][0].size() ||
            cs >= s._maxmom[ks][1].size())
            return {};
        // One walk along the column's stations: the points are read in
        // order, each stepping on from the last instead of searching the
        // span's 100-odd stations afresh, and reads the same values.
        kel::spans::SpanWalk walk(s, k, c);
        auto at = [&](double x, double& a, double& mx, double& my) {
            double v[10];
            walk.values(x, 4, v);
            a = v[0];
            mx = v[3];
            my = v[7];
        };
        TimberCheckRequest::BoundValues::Pattern p;
        int most = -1;
        for (int i = 0; i < n; ++i) {
            const auto is = static_cast<std::size_t>(i);
            at(i == n - 1 ? L : L * i / (n - 1), axial[is], m[is], minor[is]);
            if (i > 0 && i < n - 1 && (most < 0 || sign * m[is] > sign * m[static_cast<std::size_t>(most)])) most = i;
        }
        p.compressed = compressedLength(m.data(), n, L, sign);
        const auto last = static_cast<std::size_t>(n - 1);
        p.points.push_back({0.0, axial[0], m[0], minor[0]});
        p.points.push_back({L, axial[last], m[last], minor[last]});
        if (most > 0) {
            const auto ms = static_cast<std::size_t>(most);
            p.points.push_back({L * most / (n - 1), axial[ms], m[ms], minor[ms]});
        }
        for (int d = 0; d < 2; ++d) {
            const double x = s._xdist[ks][static_cast<std::size_t>(d)][cs];
            if (std::fabs(s._maxmom[ks][static_cast<std::size_t>(d)][cs]) < 0.0001 || !(x > 0.0 && x < L)) continue;
            std::array<double, 4> point{x, 0.0, 0.0, 0.0};
            at(x, point[1], point[2], point[3]);
            p.points.push_back(point);
        }
        patterns.push_back(std::move(p));
    }
    return patterns;
}

} // namespace

const std::vector<int>& TimberCheckRequest::columnsOfEnvelope(const Structure& s, int k, int j) const {
    const std::size_t at = static_cast<std::size_t>(k) * static_cast<std::size_t>(std::max(envelopes, 1)) +
                           static_cast<std::size_t>(j);
    if (k < 0 || j < 0 || j >= std::max(envelopes, 1)) {
        static const std::vector<int> none;
        return none;
    }
    if (at >= columnsFound.size()) {
        columnsFound.resize(at + 1, 0);
        columnsOfEnvelopes.resize(at + 1);
    }
    if (!columnsFound[at]) {
        if (!columnNumbersFound) {
            columnNumbers = s.combinationColumnNumbers();
            columnNumbersFound = true;
        }
        columnsOfEnvelopes[at] = envelopeColumns(s, columnNumbers, k, j);
        columnsFound[at] = 1;
    }
    return columnsOfEnvelopes[at];
}

const std::array<double, 2>& TimberCheckRequest::eccentricMoments(const Structure& s, int member, int k,
                                                                   int j) const {
    static const std::array<double, 2> none{0.0, 0.0};
    if (k < 0 || k >= tdes::Spans || j < 0 || j >= std::max(envelopes, 1)) return none;
    const std::size_t at = static_cast<std::size_t>(k) * static_cast<std::size_t>(std::max(envelopes, 1)) +
                           static_cast<std::size_t>(j);
    if (at >= eccentricFound.size()) {
        eccentricFound.resize(at + 1, 0);
        eccentricOfEnvelopes.resize(at + 1, {0.0, 0.0});
    }
    if (!eccentricFound[at]) {
        const tdes& r = TimberOption::memberDesign;
        double from = 0.0;
        for (int i = 0; i < k && i < tdes::Spans; ++i) from += r.spanlength[i];
        eccentricOfEnvelopes[at] = eccentricAxialMoments(s, member, from, from + r.spanlength[k], j);
        eccentricFound[at] = 1;
    }
    return eccentricOfEnvelopes[at];
}

TimberCheckRequest::BoundValues& TimberCheckRequest::boundValues(int k, int j, int b) const {
    const std::size_t at =
        (static_cast<std::size_t>(k) * static_cast<std::size_t>(std::max(envelopes, 1)) + static_cast<std::size_t>(j)) *
            2 +
        static_cast<std::size_t>(b);
    if (at >= boundsOfEnvelopes.size()) boundsOfEnvelopes.resize(at + 1);
    return boundsOfEnvelopes[at];
}

void TimberOption::CheckSection(const TimberCheckRequest& q) {
    tdes& r = memberDesign;
    Structure* s = PStructure();
    const int slot = r.num_sols < tdes::Solutions ? r.num_sols : tdes::Solutions - 1;
    const int spans = r.numspans;
    const bool force = StressTypeFlag == FORCE_GRADE;
    const int plies = q.plies > 0 ? q.plies : 1;

    // Start values of the slot.
    r.section_name[slot] = q.name;
    r.status[slot] = 1;
    r.numberunits[slot] = static_cast<short>(plies);
    // clang-format off
    const struct {
        float* field;
        double value;
    } sectionValues[] = {
        {r.area, q.area}, {r.depth, q.depth}, {r.width, q.width}, {r.plyspacing, q.plySpacing}, {r.ix, q.Ix},
        {r.iy, q.Iy}, {r.iz, q.J}, {r.sx, q.Sx}, {r.sy, q.Sy}, {r.ixy, 0.0}, {r.sfx, q.sfx}, {r.sfy, q.sfy},
        {r.modx, q.Emodx}, {r.mody, q.Emody}, {r.modz, q.Emoda}, {r.shearmodx, q.shearmodx},
        {r.shearmody, q.shearmody}};
    // clang-format on
    for (const auto& v : sectionValues) v.field[slot] = static_cast<float>(v.value);
    for (int k = 0; k < tdes::Spans; ++k) {
        r.critical_ratio[slot][k] = 0;
        r.critical_comb[slot][k] = 1;
        r.critical_equation[slot][k][0] = '\0';
        r.axratio[slot][k] = r.fbxratio[slot][k] = r.fbyratio[slot][k] = r.fvxratio[slot][k] =
            r.fvyratio[slot][k] = 0;
        r.axcomb[slot][k] = r.fbxcomb[slot][k] = r.fbycomb[slot][k] = r.fvxcomb[slot][k] =
            r.fvycomb[slot][k] = 0;
        r.llratiox[slot][k] = r.llratioy[slot][k] = r.tlratiox[slot][k] = r.tlratioy[slot][k] = 0;
        r.llcombx[slot][k] = r.llcomby[slot][k] = r.tlcombx[slot][k] = r.tlcomby[slot][k] = 0;
        r.mlldeflx[slot][k] = r.mlldefly[slot][k] = r.mtldeflx[slot][k] = r.mtldefly[slot][k] = 0;
        r.fa[slot][k] = r.fbx[slot][k] = r.fby[slot][k] = r.fvx[slot][k] = r.fvy[slot][k] = 0;
        r.AxialCapactity[slot][k] = 0;
    }
    for (int p = 0; p < tdes::Points; ++p) {
        r.brglen[slot][p] = 0;
        r.reactratiox[slot][p] = r.reactratioy[slot][p] = 0;
        r.fbc[slot][p] = r.Fbc[slot][p] = r.fbc_loc[slot][p] = 0;
    }
    // This candidate's own cantilever limits, found by its check below.
    r.maxlclen[slot] = r.maxrclen[slot] = 0;
    capacityPending.fill(false);
    deferAxialCapacity = true;
    deferredSlot = slot;
    r.timber_type_name = timberTypeName;
    r.timber_class_name = timberClassName;
    r.timber_grade = timberGradeName;
    r.timber_description = description;
    if (PProject()) {
        char status[160];
        std::snprintf(status, sizeof status, "Checking %s", q.name.c_str());
        PProject()->SetMessage1(status);
    }

    // Reference values, with the Southern Pine size adjustment of the sawn grades.
    double FaTens = q.FaTens, FaComp = q.FaComp, Fbx = q.Fbx, Fvx = q.Fvx, Fby = q.Fby, Fvy = q.Fvy;
    const bool sawnPine = (timberType == TT_SAWN || timberType == TT_FLAT || timberType == TT_SPACED ||
                           timberType == TT_USPACED) &&
                          timberClassName == "Southern Pine";
    if (sawnPine) {
        SouthernPineAdjustValues(timberGradeName, std::max(q.depth, q.width), FaTens, FaComp, Fbx, Fvx);
        // The values of a width are one row of the table: bent flatwise or
        // sheared across, the piece has the same Fb and Fv as on edge.
        double unusedFt = 0, unusedFc = 0;
        SouthernPineAdjustValues(timberGradeName, std::max(q.depth, q.width), unusedFt, unusedFc, Fby, Fvy);
    }
    float* g = r.gradevalue[slot];
    g[0] = static_cast<float>(q.Emoda);
    g[1] = static_cast<float>(q.Emodx);
    g[2] = static_cast<float>(q.Emody);
    if (!force) {
        const double values[] = {FaTens, FaComp, Fbx, q.Fbrgx, Fvx, Fby, q.Fbrgy, Fvy};
        for (int i = 0; i < 8; ++i) g[3 + i] = static_cast<float>(values[i]);
    } else {
        const double n = plies;
        const double values[] = {q.FaTens / n, q.FaTens / n, q.Fb * 12 / n,    q.FcExternal / n,
                                 q.Fv / n,     0.0001,       q.FcInternal / n, 0.0001};
        for (int i = 0; i < 8; ++i) g[3 + i] = static_cast<float>(values[i]);
    }
    g[11] = g[12] = 0;
    CheckMaxLoad(slot, q.depth, q.width);

    // Factors that do not depend on the load.
    TimberFactorSet f;
    GetCM(f.CM);
    f.Cr = GetCr(plies, q.JoistSeries, q.RepetitiveUseFactor);
    f.shear = GetShearFactor();
    double Emodx = q.Emodx, Emody = q.Emody;
    double cfuX = 1, cfuY = 1, cfBy = 1;
    if (!force) {
        cfuX = GetCfu(q.depth, q.width);
        cfuY = GetCfu(q.width, q.depth);
        // A square section has its size factor too: a 4x4 its 1.5 and 1.15,
        // a 14x14 timber (12/d)^(1/9) on Fb.
        GetCf(q.depth, q.width, r.length, f.CFb, f.CFt, f.CFc);
        cfBy = f.CFb;
        CheckCM(f.CFc, f.CFb, FaComp, Fbx, f.CM);
        Emodx *= f.CM[5];
        Emody *= f.CM[5];
    }
    const double faCompA = f.CM[4] * f.CFc * FaComp;
    const double faTensA = f.CM[1] * f.CFt * FaTens;
    const double fbxA = f.Cr * f.CM[0] * f.CFb * cfuX * Fbx;
    const double fbyA = f.Cr * cfuY * f.CM[0] * cfBy * Fby;
    // The opposite face of an unbalanced layup is the same wood in the same
    // service: it takes every factor that does not depend on the load.
    const double fbxNegA = f.Cr * f.CM[0] * f.CFb * cfuX * q.FbxNeg;
    const double fvxA = f.CM[2] * f.shear * Fvx;
    const double fvyA = f.CM[2] * f.shear * Fvy;
    const double fbrgxA = f.CM[3] * q.Fbrgx;
    const double fbrgyA = f.CM[3] * q.Fbrgy;
    const double area = guard(q.area);

    // Deflections of the analysis are scaled to this candidate's stiffness.
    const double scaleX = memberEIx / guard(q.Ix * Emodx);
    const double scaleY = memberEIy / guard(q.Iy * Emody);
    // Half-dimensions of one ply for the torsional shear stress.
    const double ha = std::min(q.width, q.depth) / 2, hb = std::max(q.width, q.depth) / 2;
    const double torsionFactor = (1.8 * ha + 3 * hb) / guard(8 * ha * ha * hb * hb * plies);
    const int n = q.stations;
    const bool leftCant = r.isleftcant != 0, rightCant = r.isrightcant != 0;

    for (int j = 0; j < q.envelopes; ++j) {
        const double CD = CDs.empty() ? 1.0 : CDs[static_cast<std::size_t>(j)];
        if (CD == 0) continue;
        f.CD = CD;
        if (force && timberType != TT_FMWI) cantileverLengths(slot, q, j);
        const int dead = s ? s->GetDeadLoadEnvelope(j) : -1;
        double X = 0;
        for (int k = 0; k < spans; ++k) {
            const double L = r.spanlength[k];
            const bool leftCantSpan = k == 0 && leftCant;
            const bool rightCantSpan = k == spans - 1 && rightCant;
            // P e of the loads set off the axis on this span (NDS 1997 15.4).
            const std::array<double, 2> eccentric =
                force || !s ? std::array<double, 2>{0.0, 0.0} : q.eccentricMoments(*s, r.elemno, k, j);
            // Both bounds' values made at once: a bound's pass reads the
            // other's, and growing the store would move the first.
            q.boundValues(k, j, 1);
            for (int b = 0; b < 2; ++b) {
                double* const* v = q.values[k][j] + 6 * b;
                TimberCheckRequest::BoundValues& alike = q.boundValues(k, j, b);
                auto& inf = b == 0 ? s->MaxENVinf : s->MinENVinf;
                auto& maxmom = b == 0 ? s->MaxENVmaxmom : s->MinENVmaxmom;
                auto& xdist = b == 0 ? s->MaxENVxdist : s->MinENVxdist;
                const double i1 = inf[k][0][2 * j], i2 = inf[k][0][2 * j + 1];
                const double mmax = clean(maxmom[k][0][j]);

                // Deflections: the larger of the two bounds, scaled to the candidate.
                const bool takeMaxX = std::fabs(s->MaxENVmaxd[k][0][j]) >= std::fabs(s->MinENVmaxd[k][0][j]);
                const bool takeMaxY = std::fabs(s->MaxENVmaxd[k][1][j]) >= std::fabs(s->MinENVmaxd[k][1][j]);
                double tx = (takeMaxX ? s->MaxENVmaxd : s->MinENVmaxd)[k][0][j] * scaleX;
                double ty = (takeMaxY ? s->MaxENVmaxd : s->MinENVmaxd)[k][1][j] * scaleY;
                const double txAt = X + (takeMaxX ? s->MaxENVxd : s->MinENVxd)[k][0][j];
                const double tyAt = X + (takeMaxY ? s->MaxENVxd : s->MinENVxd)[k][1][j];
                const bool liveMaxX =
                    std::fabs(s->MaxENVllmaxd[k][0][j]) >= std::fabs(s->MinENVllmaxd[k][0][j]);
                const bool liveMaxY =
                    std::fabs(s->MaxENVllmaxd[k][1][j]) >= std::fabs(s->MinENVllmaxd[k][1][j]);
                double lx = (liveMaxX ? s->MaxENVllmaxd : s->MinENVllmaxd)[k][0][j] * scaleX;
                const double ly = (liveMaxY ? s->MaxENVllmaxd : s->MinENVllmaxd)[k][1][j] * scaleY;
                const double lxAt = X + (liveMaxX ? s->MaxENVxd : s->MinENVxd)[k][0][j];
                const double lyAt = X + (liveMaxY ? s->MaxENVxd : s->MinENVxd)[k][1][j];

                double FcStar = 0, Fc = 0, Fbx1 = 0, Fbxn1 = 0, Fbs = 0, Fbss = 0, Fbsn = 0, Fby1 = 0,
                       Fbys = 0, Fbyss = 0;
                const int passes = force ? 1 : 2;
                // The shears read near each support of the bound, loads near
                // the face included: the same for both passes and for every
                // point that checks that support, so worked once.
                bool sideRead[2] = {false, false};
                double sideVy[2] = {0.0, 0.0}, sideVx[2] = {0.0, 0.0};
                // The beam stability factor of an unbraced length. Fb* is that of
                // the face the pass puts in tension: pass 1 bends the member the
                // other way (NDS 1997 3.3.3.8 takes the reference value of the
                // bending at hand). A beam buckles sideways by bending about its
                // weak axis (and twisting): FbE = KbE E' / RB^2 takes the modulus
                // of that bending, Ey. NDS 1997 3.3.3.8 writes E' without naming an
                // axis; sawn lumber has one E, glulam (Supplement Table 5A) gives
                // Ey below Ex, and the smaller value is the safe one where the text
                // does not decide (later editions name Ey,min).
                const auto stability = [&](double length, int bendingPass, double& FbE, double& RB) {
                    const double fbStar = (bendingPass == 1 ? fbxNegA : fbxA) / guard(cfuX);
                    return GetCl(k, q.depth, q.width, length, Emody, CD * fbStar, plies, FbE, RB);
                };
                for (int pass = 0; pass < passes; ++pass) {
                    if (force) {
                        if (!memberShearFactor) {
                            // I-joist shear deflection (published Kv form).
                            const double md = dead >= 0 && dead < static_cast<int>(s->_maxmom[k][0].size())
                                                  ? s->_maxmom[k][0][static_cast<std::size_t>(dead)]
                                                  : 0.0;
                            tx -= 8 * mmax / guard(12 * q.Kv);
                            lx -= 8 * (mmax - md) / guard(12 * q.Kv);
                        }
                        const double moment = CD * q.Fb * f.Cr * 12;
                        Fc = CD * q.FaComp;
                        Fbx1 = Fbxn1 = Fbs = Fbss = Fbsn = moment;
                        f.FcEx = moment;
                        f.FcEy = 0.0001;
                        Fby1 = Fbys = Fbyss = 0.0001;
                        f.FbE = 1000000;
                        f.CL = f.Cv = f.Cpx = f.Cpy = 1;
                        f.Cfu = 1;
                        f.CFb = f.CFt = f.CFc = 1;
                        f.slendernessLimit = 0;
                    } else {
                        FcStar = CD * faCompA;
                        f.FcStar = FcStar;
                        // Unbraced length of the compression edge of the pass: pass 0
                        // the top edge under positive moment, pass 1 the bottom edge
                        // under negative moment.
                        auto unbraced = [&](int edge) {
                            const int brace = edge == 0 ? topFlgBraceOpt : botFlgBraceOpt;
                            switch (brace) {
                            case BRACE_FULL:
                                return 0.0;
                            case BRACE_AT_SUPPORTS:
                                return L;
                            case BRACE_AT_SPECIFIED_POINTS: {
                                const std::string& points = edge == 0 ? topFlgBracePts.GetStringInternal()
                                                                      : botFlgBracePts.GetStringInternal();
                                return GetMaxUnbracedLength(k, r.spanlength, points.empty() ? nullptr : points.c_str());
                            }
                            default:
                                if (leftCantSpan || rightCantSpan) return L;
                                if (!alike.compressedFound[edge]) {
                                    alike.compressed[edge] = compressedLength(v[3], n, L, edge == 0 ? 1.0 : -1.0);
                                    alike.compressedFound[edge] = true;
                                }
                                return alike.compressed[edge];
                            }
                        };
                        const double lu = unbraced(pass);
                        // Sideways column buckling of a beam is held by the bracing of
                        // its edge in compression: the pass's own edge when the bound
                        // bends it that way, else the other edge. A member without
                        // bending (a post) has no compression edge and stays unbraced
                        // over its span. An edge braced over its whole length (a
                        // sheathed rafter) holds a bent member sideways at every point
                        // whichever edge is in compression: under uplift its other
                        // edge may still buckle with the member's twist, which the
                        // beam stability factor of that edge checks.
                        if (!alike.signsFound) {
                            for (int i = 0; i < n; ++i) {
                                alike.positive = alike.positive || v[3][i] > 0.0001;
                                alike.negative = alike.negative || v[3][i] < -0.0001;
                            }
                            alike.signsFound = true;
                        }
                        const bool positive = alike.positive, negative = alike.negative;
                        const bool ownEdge = pass == 0 ? positive : negative;
                        const bool sheathed = topFlgBraceOpt == BRACE_FULL || botFlgBraceOpt == BRACE_FULL;
                        const double emptyLy = !positive && !negative ? -1.0
                                               : sheathed             ? 0.0
                                               : ownEdge              ? lu
                                                                      : unbraced(1 - pass);
                        const double cp =
                            GetCp(k, plies, L, q.plySpacing, q.depth, q.width, Emodx, Emody, FcStar, f.FcEx,
                                  f.FcEy, f.slendernessX, f.slendernessY, f.KcE, f.c, f.Cpx, f.Cpy, emptyLy);
                        Fc = cp * FcStar;
                        f.slendernessLimit = ExceededSlendernessLimit(f.slendernessX, f.slendernessY);
                        double le;
                        if (rightCantSpan && k > 0)
                            le = r.spanlength[k - 1] + L - i2;
                        else if (leftCantSpan)
                            le = i1 + L;
                        else
                            le = std::max({i1, i2 - i1, L - i2});
                        if (le <= 0) le = L;
                        f.CL = stability(lu, pass, f.FbE, f.RB);
                        f.Cv = timber::isGlulam(timberType) ? GetCv(le, q.depth, q.width) : 1.0;
                        f.Cfu = cfuX;
                        Fbx1 = CD * std::min(f.CL, f.Cv) * fbxA;
                        Fbxn1 = CD * std::min(f.CL, f.Cv) * fbxNegA;
                        Fbs = CD * f.Cv * fbxA;
                        Fbss = CD * f.CL * fbxA;
                        Fbsn = CD * f.Cv * fbxNegA;
                        // The volume factor is for bending about the strong axis only
                        // (loads across the wide faces of the laminations).
                        Fby1 = Fbys = Fbyss = CD * fbyA;
                    }
                    const double Ft = CD * faTensA;

                    // Braced at the inflection points, an edge is unbraced over
                    // a stretch that each combination of the envelope sets with
                    // its own moment: a combination is checked in bending with
                    // its own moments and its own unbraced length, never with
                    // the largest moment of one and the longest stretch of
                    // another, as the envelope's bounds would pair them.
                    const int brace = pass == 0 ? topFlgBraceOpt : botFlgBraceOpt;
                    const std::vector<TimberCheckRequest::BoundValues::Pattern>* patterns = nullptr;
                    if (!force && !leftCantSpan && !rightCantSpan && brace != BRACE_FULL &&
                        brace != BRACE_AT_SUPPORTS && brace != BRACE_AT_SPECIFIED_POINTS) {
                        const std::vector<int>& found = q.columnsOfEnvelope(*s, k, j);
                        TimberCheckRequest::BoundValues& edge = q.boundValues(k, j, pass);
                        if (found.size() > 1 && !edge.patternsFound) {
                            edge.patterns = patternBending(*s, found, k, n, L, pass == 0 ? 1.0 : -1.0);
                            edge.patternsFound = true;
                        }
                        if (found.size() > 1 && !edge.patterns.empty()) patterns = &edge.patterns;
                    }

                    for (int point = 0; point < 4; ++point) {
                        double x, axial, mx, my;
                        if (point == 0) {
                            x = 0;
                            axial = v[2][0];
                            mx = v[3][0];
                            my = v[4][0];
                        } else if (point == 1) {
                            x = L;
                            axial = v[2][n - 1];
                            mx = v[3][n - 1];
                            my = v[4][n - 1];
                        } else {
                            const int d = point - 2;
                            const double m = maxmom[k][d][j];
                            if (std::fabs(m) < 0.0001) continue;
                            x = xdist[k][d][j];
                            axial = (v[2][0] + v[2][n - 1]) / 2;
                            if (!alike.otherMomentFound[d]) {
                                alike.otherMoment[d] = s->ValueAtX(j, n, b, d == 0 ? v[4] : v[3], x, L);
                                alike.otherMomentFound[d] = true;
                            }
                            if (d == 0) {
                                mx = m;
                                my = alike.otherMoment[d];
                            } else {
                                my = m;
                                mx = alike.otherMoment[d];
                            }
                        }
                        mx = clean(mx);
                        my = clean(my);
                        if (!force) {
                            if (pass == 0 && mx < -0.0001) mx = 0;
                            if (pass == 1 && mx > 0.0001) mx = 0;
                        }
                        double fa, fbx, fby;
                        if (force) {
                            fa = 0;
                            fbx = mx;
                            fby = my;
                        } else {
                            fa = axial / area;
                            fbx = mx / guard(q.Sx);
                            fby = my / guard(q.Sy);
                        }
                        if (patterns) {
                            // Checked combination by combination below.
                        } else if (axial > 0.0001 && !force)
                            CheckAxialTension(slot, j, k, fa, Ft, fbx, fby, Fbs, Fbsn, Fbys, Fbss, Fbyss,
                                              X + x, f);
                        else
                            CheckAxialCompression(slot, j, k, fa, Fc, fbx, fby, Fbx1, Fbxn1, Fby1, f.FcEx,
                                                  f.FcEy, f.FbE, X + x, f, eccentric[0] / guard(q.Sx),
                                                  eccentric[1] / guard(q.Sy));

                        // Support shear, read a bearing half-width plus a depth from the support.
                        const double ws = supportStart[static_cast<std::size_t>(k)][2];
                        const double we = supportEnd[static_cast<std::size_t>(k)][2];
                        double w, at;
                        bool end = false;
                        if (leftCantSpan) {
                            // A left cantilever bears at its end; its start is the free tip.
                            w = we;
                            end = true;
                        } else if (rightCantSpan) {
                            w = ws;
                        } else if (point == 0) {
                            w = ws;
                        } else {
                            w = we;
                            end = true;
                        }
                        double dist = w / 2;
                        if (!force && q.depth < (L - w) / 2) dist += q.depth;
                        at = end ? L - dist : dist;
                        const bool endSupport =
                            !leftCant && !rightCant && ((!end && k == 0) || (end && k == spans - 1));
                        const int side = end ? 1 : 0;
                        if (!sideRead[side]) {
                            // Sections of the same depth read the same point.
                            const auto read = std::find_if(
                                alike.shearsAt[side].begin(), alike.shearsAt[side].end(),
                                [&](const std::array<double, 3>& e) { return e[0] == at; });
                            const std::array<double, 3> shears =
                                read != alike.shearsAt[side].end()
                                    ? *read
                                    : alike.shearsAt[side].emplace_back(std::array<double, 3>{
                                          at, clean(s->ValueAtX(j, n, b, v[1], at, L)),
                                          clean(s->ValueAtX(j, n, b, v[0], at, L))});
                            double vy = shears[1];
                            if (!force && q.depth < (L - w) / 2) {
                                // A concentrated load within d of the face is not
                                // dropped with the distributed load there: it acts
                                // with x/d of its value.
                                double near = 0.0;
                                const double face = end ? L - w / 2 : w / 2;
                                const std::vector<int>& found = q.columnsOfEnvelope(*s, k, j);
                                if (!alike.nearestFound[side] || alike.nearestFace[side] != face) {
                                    alike.nearestLoad[side] = nearestConcentratedLoad(*s, found, k, end, face);
                                    alike.nearestFace[side] = face;
                                    alike.nearestFound[side] = true;
                                }
                                if (shearNearSupport(*s, found, k, j, b, end, face, q.depth, L,
                                                     leftCantSpan || rightCantSpan, alike.nearestLoad[side],
                                                     near) &&
                                    std::fabs(near) > std::fabs(vy))
                                    vy = clean(near);
                            }
                            sideVx[side] = shears[2];
                            sideVy[side] = vy;
                            sideRead[side] = true;
                        }
                        const double vy = sideVy[side], vx = sideVx[side];
                        double fvStrong, fvMinor, torsion = 0, FvStrong, FvMinor;
                        if (force) {
                            fvStrong = vy;
                            fvMinor = vx;
                            FvStrong = CD * q.Fv;
                            if (endSupport && q.FcExternal < q.Fv && w < 3.5)
                                FvStrong =
                                    w > 1.75 ? CD * (q.FcExternal + (q.Fv - q.FcExternal) * (w - 1.75) / 1.75)
                                             : CD * q.FcExternal;
                            FvMinor = CD * 0.0001;
                        } else {
                            fvStrong = 1.5 * vy / area;
                            fvMinor = 1.5 * vx / area;
                            const double T = point == 0 ? v[5][0] : v[5][n - 1];
                            torsion = std::fabs(T) * torsionFactor;
                            FvStrong = CD * fvxA;
                            FvMinor = CD * fvyA;
                        }
                        CheckShear(slot, j, k, fvStrong, fvMinor, torsion, FvStrong, FvMinor, X + at, plies,
                                   q.ShearCantReinf, CD);
                        // The deflections are the bound's, the same at every
                        // point: checked once, as a second look changes nothing.
                        if (point == 0) CheckDeflection(slot, j, k, tx, ty, lx, ly, L, txAt, tyAt, lxAt, lyAt);
                        checkHolesOfSpan(slot, j, k, b, q, FvStrong, plies, L);
                    }
                    // Each combination once, with the bound whose pass checks its edge.
                    if (patterns && b == pass) {
                        // Combinations that bend the edge alike share their
                        // unbraced length, and so the stability factor.
                        double lastLength = 0.0, lastCL = 0.0, lastFbE = 0.0, lastRB = 0.0;
                        bool anyLast = false;
                        for (const TimberCheckRequest::BoundValues::Pattern& p : *patterns) {
                            TimberFactorSet own = f;
                            if (!anyLast || !(p.compressed == lastLength)) {
                                lastCL = stability(p.compressed, pass, lastFbE, lastRB);
                                lastLength = p.compressed;
                                anyLast = true;
                            }
                            own.CL = lastCL;
                            own.FbE = lastFbE;
                            own.RB = lastRB;
                            const double Fbx1Own = CD * std::min(own.CL, own.Cv) * fbxA;
                            const double Fbxn1Own = CD * std::min(own.CL, own.Cv) * fbxNegA;
                            const double FbssOwn = CD * own.CL * fbxA;
                            for (const std::array<double, 4>& point : p.points) {
                                double mx = clean(point[2]);
                                const double my = clean(point[3]), axial = point[1];
                                if (pass == 0 && mx < -0.0001) mx = 0;
                                if (pass == 1 && mx > 0.0001) mx = 0;
                                const double fa = axial / area, fbx = mx / guard(q.Sx), fby = my / guard(q.Sy);
                                if (axial > 0.0001)
                                    CheckAxialTension(slot, j, k, fa, Ft, fbx, fby, Fbs, Fbsn, Fbys, FbssOwn, Fbyss,
                                                      X + point[0], own);
                                else
                                    CheckAxialCompression(slot, j, k, fa, Fc, fbx, fby, Fbx1Own, Fbxn1Own, Fby1,
                                                          own.FcEx, own.FcEy, own.FbE, X + point[0], own);
                            }
                        }
                    }
                }
            }
            X += L;
        }

        // Supports of the envelope. A member whose ends stand on plates (a
        // post, a stud) bears its axial force on its whole end, checked at
        // its ends below, and not along a bearing length at its supports.
        const bool endsOnPlates = s->MemberEndsBearOnPlates() && !force;
        for (int p = 0; p <= spans; ++p) {
            if (p == 0 && leftCant) continue;
            if (p == spans && rightCant) break;
            const double w = p == 0 ? supportStart[0][2] : supportEnd[static_cast<std::size_t>(p - 1)][2];
            const bool interior = p > 0 && p < spans;
            const double capacity = force ? (interior ? CD * q.FcInternal : CD * q.FcExternal) : fbrgxA;
            if (capacity == 0) continue;
            double position = 0;
            for (int k = 0; k < p; ++k) position += r.spanlength[k];
            const double ry = larger(s->MaxENVReacts[p][j][1], s->MinENVReacts[p][j][1]);
            const double rx = larger(s->MaxENVReacts[p][j][0], s->MinENVReacts[p][j][0]);
            float& brg = r.brglen[slot][p];
            if (force) {
                CheckIReact(slot, j, p, interior ? 1 : 0, CD, w, q.MinBearingLengthInternal,
                            q.MinBearingLengthExternal, ry, capacity, q.FcWebInternalStiffener,
                            q.FcWebExternalStiffener, q.FcCantReinf, position);
            } else {
                const double need =
                    std::max({static_cast<double>(brg),
                              std::fabs(ry) / guard(fbrgxA * factorOfSafety * 0.99 * plies * q.width),
                              endsOnPlates ? 0.0 : std::fabs(rx) / guard(factorOfSafety * 0.99 * fbrgyA * q.depth)});
                brg = static_cast<float>(need);
            }
            // A stress grade keeps the length its reactions need, which the
            // report prints beside the least length a bearing may have
            // (timberMinimumBearingLength); a product's own least lengths are
            // its required ones.
            const double minimum =
                force ? (interior ? q.MinBearingLengthInternal : q.MinBearingLengthExternal) : timberMinimumBearingLength;
            if (force && (brg < minimum || brg == 0)) brg = static_cast<float>(minimum);
            const double length = std::max(static_cast<double>(brg), minimum);
            double used = w;
            if (!force) {
                double cb = 1;
                if (w >= 0.0001) {
                    // Bearing area factor (NDS 2.3.10) for bearings shorter than 6 in
                    // and not nearer than 3 in to the end of the member: the support
                    // of an overhang shorter than that counts as an end.
                    double toEnd = 1e30;
                    if (leftCant && p == 1) toEnd = r.spanlength[0] - w / 2;
                    if (rightCant && p == spans - 1) toEnd = std::min(toEnd, r.spanlength[spans - 1] - w / 2);
                    if (interior && w < 5.9999 && toEnd >= 3 - 0.0001) cb = (w + 0.375) / w;
                } else {
                    used = 0.0001 + length;
                }
                if (p < tdes::Spans) r.c[slot][p][21] = static_cast<short>(cb * 1000 + 0.0001);
                CheckReaction(slot, j, p, 1, ry, used * cb * fbrgxA * plies * q.width, position);
                if (!endsOnPlates) CheckReaction(slot, j, p, 0, rx, cb * fbrgyA * q.depth * used, position);
            } else if (w < 0.0001) {
                used = brg;
            }
            if (used >= 0.0001) {
                const int span = p == 0 ? 0 : p - 1;
                if (span < spans) {
                    raiseCritical(r, slot, span, r.reactratioy[slot][p], static_cast<short>(j + 1),
                                  "reaction");
                    if (!endsOnPlates)
                        raiseCritical(r, slot, span, r.reactratiox[slot][p], static_cast<short>(j + 1),
                                      "reaction minor axis");
                }
            }
        }

        // The ends of a post or stud bear on their plates across the
        // plates' grain (NDS 1997 3.10.2): the end's compression over the
        // whole end area against Fc perp', taken as the member's own grade,
        // with no bearing area factor (how far the end stands from a
        // plate's end is not known) and, as for every bearing, no CD.
        if (endsOnPlates && spans > 0 && n > 0) {
            double length = 0;
            for (int k = 0; k < spans; ++k) length += r.spanlength[k];
            for (const int p : {0, spans}) {
                const int k = p == 0 ? 0 : spans - 1;
                const int at = p == 0 ? 0 : n - 1;
                double compression = 0;
                for (int b = 0; b < 2; ++b) compression = std::min(compression, q.values[k][j][6 * b + 2][at]);
                if (compression > -0.0001) continue;
                CheckReaction(slot, j, p, 0, compression, fbrgxA * area, p == 0 ? 0.0 : length);
                raiseCritical(r, slot, k, r.reactratiox[slot][p], static_cast<short>(j + 1), "end bearing fc perp");
            }
        }
    }

    settleAxialCapacities();

    // The cantilever limits apply when this candidate's own check found any.
    const bool limitedProduct =
        timberType == TT_ORLTLI || timberType == TT_FMI || timberType == TT_QJI || timberType == TT_ASHCOM;
    r.cantflag[slot] = limitedProduct && (r.maxlclen[slot] != 0 || r.maxrclen[slot] != 0) ? 1 : 0;

    // The governing check of every span: the shear, deflection and bearing
    // ratios compete with the combined-stress entries.
    for (int k = 0; k < spans; ++k) {
        raiseCritical(r, slot, k, r.fvyratio[slot][k], r.fvycomb[slot][k], "shear fv/Fv");
        raiseCritical(r, slot, k, r.fvxratio[slot][k], r.fvxcomb[slot][k], "shear fv/Fv minor axis");
        raiseCritical(r, slot, k, r.tlratiox[slot][k], r.tlcombx[slot][k], "total deflection");
        raiseCritical(r, slot, k, r.tlratioy[slot][k], r.tlcomby[slot][k], "total deflection minor axis");
        raiseCritical(r, slot, k, r.llratiox[slot][k], r.llcombx[slot][k], "live load deflection");
        raiseCritical(r, slot, k, r.llratioy[slot][k], r.llcomby[slot][k], "live load deflection minor axis");
    }
}

void TimberOption::cantileverLengths(int slot, const TimberCheckRequest& q, int j) {
    tdes& r = memberDesign;
    const int spans = r.numspans;
    if (spans < 2) return;
    auto limit = [&](bool left) {
        const int k = left ? 0 : spans - 1;
        const double lc = r.spanlength[k];
        const double back = left ? r.spanlength[1] : r.spanlength[spans - 2];
        double* const* v = q.values[k][j];
        double* const* w = q.values[k][j] + 6;
        const int at = left ? 0 : q.stations - 1;
        const double V = larger(v[1][at], w[1][at]);
        const bool wide = timberType == TT_QVAPRI || (timberType == TT_KVI && left);
        const double part = wide ? 4.0 : 3.0;
        const double reach = wide ? (left ? 48.333331 : 48.3333331) : (left ? 24.333331 : 24.3333331);
        float& keep = left ? r.maxlclen[slot] : r.maxrclen[slot];
        if (std::fabs(V) < 199.9999) {
            if (lc > back / part + 0.1) keep = static_cast<float>(back / part);
        } else if (lc > reach) {
            keep = wide ? 48.0f : 24.0f;
        }
    };
    if (r.isleftcant) limit(true);
    if (r.isrightcant) limit(false);
}
