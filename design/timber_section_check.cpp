// The check of one candidate section of a timber member over every envelope,
// span, envelope bound and point of interest, written into the record's
// current solution slot.

#include "core/list_parser.h"
#include "design/timber_option.h"

#include "model/structure.h"
#include "project/project.h"
#include "results/member_span_results.h"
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
std::array<double, 6> eccentricAxialMoments(const Structure& s, int member, double from, double to, int j) {
    std::array<double, 6> largest{};
    const elinfo* e = s.elementByNumber(member);
    if (e == nullptr || j < 0 || j >= static_cast<int>(s.envelopes.size())) return largest;
    const int cases = s.cases.count();
    if (cases <= 0) return largest;
    const double L = e->length;
    constexpr double tol = 0.001; // in: a load at a span's end belongs to it
    // The moments of each load case: of all the span's loads, of those at
    // its start and of those at its end.
    std::vector<std::array<double, 6>> ofCase(static_cast<std::size_t>(cases) + 1, std::array<double, 6>{});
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
        int placed = 0, atStart = 0, atEnd = 0;
        kel::forEachLoadPosition(load.dist_list.c_str(), [&](double p) {
            const double x = static_cast<int>(load.dist_spec) == 1 ? p * L : p;
            if (x >= from - tol && x <= to + tol) ++placed;
            if (std::fabs(x - from) <= tol)
                ++atStart;
            else if (std::fabs(x - to) <= tol)
                ++atEnd;
            return true;
        });
        if (placed == 0) continue;
        const std::array<double, 2> moment{load.ey * axial, -load.ex * axial};
        kel::forEachListValue(load.caselist.c_str(), cases, [&](int c) {
            if (c < 1 || c > cases) return;
            auto& of = ofCase[static_cast<std::size_t>(c)];
            for (int a = 0; a < 2; ++a) {
                of[static_cast<std::size_t>(a)] += moment[static_cast<std::size_t>(a)] * placed;
                of[static_cast<std::size_t>(2 + a)] += moment[static_cast<std::size_t>(a)] * atStart;
                of[static_cast<std::size_t>(4 + a)] += moment[static_cast<std::size_t>(a)] * atEnd;
            }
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
            std::array<double, 6> total{};
            kel::forEachCombinationTerm(comb.factors.c_str(), [&](double factor, int c) {
                if (c < 1 || c > cases) return;
                for (std::size_t a = 0; a < total.size(); ++a)
                    total[a] += factor * ofCase[static_cast<std::size_t>(c)][a];
            });
            for (std::size_t a = 0; a < total.size(); ++a) largest[a] = std::max(largest[a], std::fabs(total[a]));
        }
    });
    return largest;
}

// The load columns of span k's station rows that the combinations of
// envelope j name, in the order the envelope lists them.
std::vector<int> envelopeColumns(const Structure& s, const std::vector<int>& numbers, int k, int j) {
    std::vector<int> found;
    if (j < 0 || j >= static_cast<int>(s.envelopes.size()) || k < 0 ||
        k >= static_cast<int>(s.spanResults()._xp.size()))
        return found;
    const int columns = static_cast<int>(s.spanResults()._xp[static_cast<std::size_t>(k)].size());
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

// The station rows of load column c of span k: x of each station and the
// strong-axis shear left and right of it. `count` is the number of
// stations when the rows (and the moments left and right of each station)
// are whole, else 0, as it is when they hold fewer than two.
struct WholeRows {
    using Row = kel::StationRows::RowOf<const double>;
    int count = 0;
    const std::vector<double>* x = nullptr;
    Row shearLeft{nullptr, 0}, shearRight{nullptr, 0};
};

WholeRows wholeStationRows(const Structure& s, std::size_t ks, std::size_t cs) {
    auto& arrays = s.spanResults();
    if (cs >= arrays._nbrks[ks].size() || cs >= arrays._xp[ks].size() || cs >= arrays._vl[ks].size() ||
        cs >= arrays._vr[ks].size())
        return {};
    const int m = arrays._nbrks[ks][cs];
    if (m < 2 || static_cast<int>(arrays._xp[ks][cs].size()) < m ||
        static_cast<int>(arrays._vl[ks][cs][1].size()) < m ||
        static_cast<int>(arrays._vr[ks][cs][1].size()) < m || cs >= arrays._ml[ks].size() ||
        cs >= arrays._mr[ks].size())
        return {};
    if (static_cast<int>(arrays._ml[ks][cs][0].size()) < m ||
        static_cast<int>(arrays._mr[ks][cs][0].size()) < m)
        return {};
    return {m, &arrays._xp[ks][cs], arrays._vl[ks][cs][1], arrays._vr[ks][cs][1]};
}

// The distance from the face of a support of span k (at its end when atEnd)
// of the nearest station inside the span at which a combination of envelope
// j (its load columns in `found`) has a concentrated load: a step between
// the shear left and right of the station. Infinite when there is none.
double nearestConcentratedLoad(const Structure& s, const std::vector<int>& found, int k, bool atEnd, double face) {
    double nearest = std::numeric_limits<double>::infinity();
    if (k < 0 || k >= static_cast<int>(s.spanResults()._xp.size())) return nearest;
    const auto ks = static_cast<std::size_t>(k);
    for (const int c : found) {
        const WholeRows rows = wholeStationRows(s, ks, static_cast<std::size_t>(c));
        const int m = rows.count;
        if (m == 0) continue;
        const std::vector<double>& xp = *rows.x;
        const WholeRows::Row vl = rows.shearLeft, vr = rows.shearRight;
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
    auto& arrays = s.spanResults();
    if (j < 0 || j >= static_cast<int>(s.envelopes.size()) || k < 0 ||
        k >= static_cast<int>(arrays._xp.size()))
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
        const WholeRows rows = wholeStationRows(s, ks, cs);
        if (rows.count == 0) continue;
        const int m = rows.count;
        const std::vector<double>& xp = *rows.x;
        const WholeRows::Row vl = rows.shearLeft, vr = rows.shearRight;
        // The far end of the span holds moment when it is continuous or fixed.
        const auto ml = arrays._ml[ks][cs][0];
        const auto mr = arrays._mr[ks][cs][0];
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

// The strong-axis shear at the support of span k (at its end when atEnd) of
// the combinations among the load columns `found` (numbered by `numbers`)
// that carry the building code's moving concentrated force (the roof or
// floor force, kinds 15 and 17): the largest (bound 0) or smallest (bound 1)
// of them. The codes place that force where it does the most harm, and for
// the shear a depth from the face that is the force standing whole at that
// depth; the force's positions near a support, made once for every section,
// cannot follow each section's depth, and those inside the depth are left
// out of the shear there, so that a force reaches the checked shear with
// only a part of it, or none of it (a garage wheel). A force moving away from
// the support only loses reaction: the shear of the position beside the
// support, read at the support itself, bounds what the force gives at any
// depth. False when no such combination holds a load column of the span.
bool movingForceShearAtSupport(const Structure& s, const std::vector<int>& found,
                               const std::vector<int>& numbers, int k, int bound, bool atEnd, double& shear) {
    if (k < 0 || k >= static_cast<int>(s.spanResults()._xp.size())) return false;
    const auto ks = static_cast<std::size_t>(k);
    bool any = false;
    for (const int c : found) {
        // Without numbers the columns are the combinations in order.
        int number = c + 1;
        if (!numbers.empty())
            number = c >= 0 && c < static_cast<int>(numbers.size()) ? numbers[static_cast<std::size_t>(c)] : 0;
        if (number < 1 || number > static_cast<int>(s.combinations.size())) continue;
        const unsigned char* kinds = s.combinations[static_cast<std::size_t>(number - 1)].kinds;
        if (!kinds[CASE_RCLS] && !kinds[CASE_FCLS]) continue;
        const WholeRows rows = wholeStationRows(s, ks, static_cast<std::size_t>(c));
        if (rows.count == 0) continue;
        // Inside the span, beside the support's reaction.
        const double value =
            atEnd ? rows.shearLeft[static_cast<std::size_t>(rows.count - 1)] : rows.shearRight[0];
        if (!any || (bound == 0 ? value > shear : value < shear)) shear = value;
        any = true;
    }
    return any;
}

// Each combination of an envelope (its load columns in `found`) on span k
// on its own: the compressed length of one edge (sign as for
// compressedLength) off the combination's moment at the n equally spaced
// stations the envelope's curves are read at, and x, axial force, Mx and My
// at the span's ends, at the combination's own largest moments about both
// axes and at its station that bends the edge most (on both sides of a
// step of the axial force there). Empty when a column has no station rows.
std::vector<TimberCheckRequest::BoundValues::Pattern>
patternBending(Structure& s, const std::vector<int>& found, int k, int n, double L, double sign) {
    auto& arrays = s.spanResults();
    std::vector<TimberCheckRequest::BoundValues::Pattern> patterns;
    if (k < 0 || k >= static_cast<int>(arrays._nbrks.size()) || n < 2) return patterns;
    const auto ks = static_cast<std::size_t>(k);
    std::vector<double> m(static_cast<std::size_t>(n)), axial(m.size()), minor(m.size());
    patterns.reserve(found.size());
    for (const int c : found) {
        const auto cs = static_cast<std::size_t>(c);
        if (c < 0 || cs >= arrays._nbrks[ks].size() || arrays._nbrks[ks][cs] < 2 ||
            cs >= arrays._maxmom[ks][0].size() || cs >= arrays._maxmom[ks][1].size())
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
        // A point within the span, and where a load along the member makes
        // the axial force step there, the same moments with the force of the
        // other side too: the reading takes the side of the larger force,
        // and the other may be compression where that is tension (a rafter's
        // point load above its middle), which the amplified bending of
        // compression makes the worse.
        auto interior = [&](const std::array<double, 4>& point) {
            p.points.push_back(point);
            double left[10], right[10];
            if (!walk.bothSides(point[0], left, right)) return;
            const double other = std::fabs(right[0]) > std::fabs(left[0]) ? left[0] : right[0];
            if (other != point[1]) p.points.push_back({point[0], other, point[2], point[3]});
        };
        if (most > 0) {
            const auto ms = static_cast<std::size_t>(most);
            interior({L * most / (n - 1), axial[ms], m[ms], minor[ms]});
        }
        for (int d = 0; d < 2; ++d) {
            const double x = arrays._xdist[ks][static_cast<std::size_t>(d)][cs];
            if (std::fabs(arrays._maxmom[ks][static_cast<std::size_t>(d)][cs]) < 0.0001 ||
                !(x > 0.0 && x < L))
                continue;
            std::array<double, 4> point{x, 0.0, 0.0, 0.0};
            at(x, point[1], point[2], point[3]);
            interior(point);
        }
        patterns.push_back(std::move(p));
    }
    return patterns;
}

// The loading-condition coefficient KL of the volume factor (NDS 1997 Table
// 5.3.2) of span k under the combinations of an envelope (their load columns
// in `found`). A single span carrying two or more concentrated loads bends
// more of its length near its largest moment than a uniform load does (two
// equal loads at the third points: 0.96); one concentrated load (1.09 at
// midspan), a uniform load, or a continuous or cantilevered beam take 1.0.
// Loads the table does not name take the smallest value it gives for loads
// of their kind, as a design may not rest on a factor the standard does not
// grant.
double volumeLoadingCondition(const Structure& s, const std::vector<int>& found, int k,
                              bool singleSimpleSpan) {
    if (!singleSimpleSpan || k < 0 || k >= static_cast<int>(s.spanResults()._xp.size())) return 1.0;
    for (const int c : found) {
        const WholeRows rows = wholeStationRows(s, static_cast<std::size_t>(k), static_cast<std::size_t>(c));
        int concentrated = 0;
        for (int i = 1; i + 1 < rows.count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (!(std::fabs(rows.shearLeft[at] - rows.shearRight[at]) < 0.0001)) ++concentrated;
        }
        if (concentrated >= 2) return 0.96;
    }
    return 1.0;
}

// How far the moment at the support end of a back span (its start when
// fromStart, else its end) reaches into it before it falls to zero or turns
// over, read off the moment at its n equally spaced stations as the
// compressed lengths are; the whole span when it keeps its sign, and 0 when
// the support holds no moment.
double momentReach(const double* moment, int n, double L, bool fromStart) {
    constexpr double none = 0.0001; // lb-in: no moment
    if (moment == nullptr || n < 2) return L;
    const auto at = [&](int i) { return moment[fromStart ? i : n - 1 - i]; };
    if (std::fabs(at(0)) <= none) return 0.0;
    const double sign = at(0) > 0 ? 1.0 : -1.0;
    const double step = L / (n - 1);
    for (int i = 0; i + 1 < n; ++i) {
        const double m0 = sign * at(i), m1 = sign * at(i + 1);
        if (m1 > none) continue;
        const double drop = m0 - m1;
        return step * i + (drop > 0 ? step * std::clamp(m0 / drop, 0.0, 1.0) : step);
    }
    return L;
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
        columnsOfEnvelopes[at] = envelopeColumns(s, combinationNumbersOfColumns(s), k, j);
        columnsFound[at] = 1;
    }
    return columnsOfEnvelopes[at];
}

const std::vector<int>& TimberCheckRequest::combinationNumbersOfColumns(const Structure& s) const {
    if (!columnNumbersFound) {
        columnNumbers = s.combinationColumnNumbers();
        columnNumbersFound = true;
    }
    return columnNumbers;
}

// Of the moment P e about axis `axis` (0 strong, 1 weak), the part the
// analysis moment at x within a span of length L lacks: NDS 1997 15.4-1 adds
// fc (6 e / d) in whole to the bending of the side loads where they peak,
// while the end moment of a column pinned at both ends fades to nothing at
// its other end. A load at neither end is counted in whole. At the span's
// ends the analysis moment stands as it is: there the end moment is whole,
// or the side loads of a pinned column give none, and a continuous
// column's moment over a floor is the end moment's own.
namespace {

double missingEccentricMoment(const std::array<double, 6>& moments, int axis, double x, double L) {
    constexpr double tol = 0.001; // in
    if (L <= 0 || x <= tol || x >= L - tol) return 0.0;
    const double along = std::clamp(x / L, 0.0, 1.0);
    const auto a = static_cast<std::size_t>(axis);
    return std::max(0.0, moments[a] - moments[2 + a] * (1 - along) - moments[4 + a] * along);
}

// The axial force of bound `bound` (0 the envelope's largest values, 1 its
// smallest) of envelope j on span k at x, as the analysis gives it at the
// envelope's own stations: a load along the member (a sloped member's share
// of a point load, a load on part of the span) changes the force within the
// span, so the mean of the two ends can miss the force where the moment
// peaks, and on the unsafe side. At a station both sides are read and the
// bound's worse one is taken, as a point load there makes the force step;
// between stations the force runs straight. False when the envelope has no
// stations on the span.
bool envelopeAxialAt(const kel::MemberSpanResults& arrays, int k, int j, int bound, double x, double& axial) {
    const auto ks = static_cast<std::size_t>(k), js = static_cast<std::size_t>(j);
    const auto& left = bound == 0 ? arrays.MaxENVvl : arrays.MinENVvl;
    const auto& right = bound == 0 ? arrays.MaxENVvr : arrays.MinENVvr;
    if (k < 0 || j < 0 || ks >= arrays.ENVnbrks.size() || js >= arrays.ENVnbrks[ks].size() ||
        ks >= arrays.ENVxp.size() || js >= arrays.ENVxp[ks].size() || ks >= left.size() ||
        js >= left[ks].size() || ks >= right.size() || js >= right[ks].size() || left[ks][js].size() < 3 ||
        right[ks][js].size() < 3)
        return false;
    constexpr std::size_t axialRow = 2;
    const std::vector<double>& xp = arrays.ENVxp[ks][js];
    const std::vector<double>& l = left[ks][js][axialRow];
    const std::vector<double>& r = right[ks][js][axialRow];
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(arrays.ENVnbrks[ks][js], 0)), xp.size(),
                                    l.size(), r.size()});
    if (n < 2) return false;
    const auto worse = [bound](double a, double b) { return bound == 0 ? std::max(a, b) : std::min(a, b); };
    constexpr double sameStation = 0.01; // in, as the envelope's stations are merged
    for (std::size_t i = 0; i < n; ++i) {
        if (std::fabs(xp[i] - x) <= sameStation) {
            axial = i == 0 ? r[i] : i == n - 1 ? l[i] : worse(l[i], r[i]);
            return true;
        }
    }
    std::size_t i = 0;
    while (i + 2 < n && !(x < xp[i + 1])) ++i;
    const double from = r[i], to = l[i + 1], span = xp[i + 1] - xp[i];
    const double along = span > 0 ? std::clamp((x - xp[i]) / span, 0.0, 1.0) : 0.0;
    axial = from + (to - from) * along;
    return true;
}

// Where within span k the bound's moment about `axis` (0 x, 1 y) with the
// part of P e that the analysis lacks there is largest, with the axial
// force and both moments there (`at`: x, axial force, Mx, My): the side
// loads' own peak, which NDS 1997 15.4-1 takes with the whole end moment.
// Where the end moment outweighs the side loads, the analysis moment peaks
// at the loaded end, where the side loads make none, and the largest moment
// alone never finds that peak. The lacking part is added with the sign of
// the end moment (the analysis moment at the loaded end), and only where
// the moment bends alike: where it bends the other way, as a continuous
// column's carry-over does near a floor, the two do not add. False for
// loads set off the axis within the span (no loaded end to take the sign
// from), for a pass (`edge` +1 or -1; 0 either edge) whose edge the end
// moment does not compress, and when no station lies within the span. The
// envelope's stations are read, and the peak between the two around it
// found on the parabola through three: exact for uniform side loads. False
// too where the moment within the span stands no higher than at its ends.
bool wholeEccentricPeak(const kel::MemberSpanResults& arrays, int k, int j, int bound, int axis, int edge,
                        const std::array<double, 6>& eccentric, double L, std::array<double, 4>& at) {
    const auto a = static_cast<std::size_t>(axis);
    const auto ks = static_cast<std::size_t>(k), js = static_cast<std::size_t>(j);
    const bool atStart = eccentric[2 + a] >= 0.0001, atEnd = eccentric[4 + a] >= 0.0001;
    if (eccentric[a] < 0.0001 || !(atStart || atEnd) || L <= 0 || k < 0 || j < 0 ||
        ks >= arrays.ENVnbrks.size() || js >= arrays.ENVnbrks[ks].size() || ks >= arrays.ENVxp.size() ||
        js >= arrays.ENVxp[ks].size())
        return false;
    const auto& ml = bound == 0 ? arrays.MaxENVml : arrays.MinENVml;
    const auto& mr = bound == 0 ? arrays.MaxENVmr : arrays.MinENVmr;
    const auto& vl = bound == 0 ? arrays.MaxENVvl : arrays.MinENVvl;
    const auto& vr = bound == 0 ? arrays.MaxENVvr : arrays.MinENVvr;
    const auto rowsHeld = [&](const kel::MemberSpanResults::Rows4<double>& rows) {
        return ks < rows.size() && js < rows[ks].size() && rows[ks][js].size() >= 3;
    };
    if (!rowsHeld(ml) || !rowsHeld(mr) || !rowsHeld(vl) || !rowsHeld(vr)) return false;
    const std::vector<double>& xp = arrays.ENVxp[ks][js];
    std::size_t n = std::min(static_cast<std::size_t>(std::max(arrays.ENVnbrks[ks][js], 0)), xp.size());
    for (std::size_t r = 0; r < 3; ++r)
        n = std::min({n, ml[ks][js][r].size(), mr[ks][js][r].size(), vl[ks][js][r].size(), vr[ks][js][r].size()});
    if (n < 3) return false;
    // Either side of a station, the side the bound makes worse.
    const auto worse = [bound](double p, double q) { return bound == 0 ? std::max(p, q) : std::min(p, q); };
    const auto moment = [&](std::size_t i, std::size_t row) {
        return i == 0 ? mr[ks][js][row][i] : i == n - 1 ? ml[ks][js][row][i] : worse(ml[ks][js][row][i], mr[ks][js][row][i]);
    };
    const double endMoment = atEnd ? moment(n - 1, a) : moment(0, a);
    if (std::fabs(endMoment) < 0.0001) return false;
    const double sign = endMoment > 0 ? 1.0 : -1.0;
    if (edge != 0 && edge * sign < 0) return false;
    // The moment bending alike with the whole end moment, 0 where the
    // analysis moment bends the other way.
    const auto value = [&](std::size_t i) {
        const double m = sign * moment(i, a);
        if (m < -0.0001) return 0.0;
        const double along = std::clamp(xp[i] / L, 0.0, 1.0);
        const double lacking =
            std::max(0.0, eccentric[a] - eccentric[2 + a] * (1 - along) - eccentric[4 + a] * along);
        return std::max(m, 0.0) + lacking;
    };
    constexpr double tol = 0.001; // in: the span's ends are points of their own
    double largest = 0;
    std::size_t best = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (xp[i] <= tol || xp[i] >= L - tol) continue;
        const double v = value(i);
        if (v > largest) {
            largest = v;
            best = i;
        }
    }
    if (best == 0) return false;
    // Where the moment with the whole end moment stands no higher within
    // the span than at its ends (no side load: P e alone, the same
    // everywhere), the ends' own check holds it already.
    const auto endValue = [&](std::size_t i) { return std::max(sign * moment(i, a), 0.0); };
    const double ends = std::max(endValue(0), endValue(n - 1));
    if (largest <= ends * (1 + 1e-6) + 0.0001) return false;
    const double x0 = xp[best - 1], x1 = xp[best], x2 = xp[best + 1];
    // Quadratic through the three stations (Lagrange), of any row.
    double x = x1;
    const double f0 = value(best - 1), f1 = largest, f2 = value(best + 1);
    const double h0 = x1 - x0, h1 = x2 - x1;
    if (h0 > 0 && h1 > 0 && moment(best - 1, a) * sign >= 0 && moment(best + 1, a) * sign >= 0) {
        const double s0 = (f1 - f0) / h0, s1 = (f2 - f1) / h1, curve = (s1 - s0) / (h0 + h1);
        if (curve < 0) x = std::clamp(x1 - (s0 * h1 + s1 * h0) / (h0 + h1) / (2 * curve), x0, x2);
        x = std::clamp(x, tol * 2, L - tol * 2);
    }
    const auto through = [&](double y0, double y1, double y2) {
        return y0 * (x - x1) * (x - x2) / ((x0 - x1) * (x0 - x2)) + y1 * (x - x0) * (x - x2) / ((x1 - x0) * (x1 - x2)) +
               y2 * (x - x0) * (x - x1) / ((x2 - x0) * (x2 - x1));
    };
    const auto row = [&](std::size_t r) { return through(moment(best - 1, r), moment(best, r), moment(best + 1, r)); };
    const auto axialAt = [&](std::size_t i) {
        return i == 0 ? vr[ks][js][2][i] : worse(vl[ks][js][2][i], vr[ks][js][2][i]);
    };
    // The axial force runs straight between stations; the worse of the two
    // around x is taken, as a point load at a station makes it step.
    const double axial = x <= x1 ? worse(axialAt(best - 1), axialAt(best)) : worse(axialAt(best), axialAt(best + 1));
    at = {x, x == x1 ? axialAt(best) : axial, x == x1 ? moment(best, 0) : row(0), x == x1 ? moment(best, 1) : row(1)};
    return true;
}

} // namespace

const std::array<double, 6>& TimberCheckRequest::eccentricMoments(const Structure& s, int member, int k,
                                                                   int j) const {
    static const std::array<double, 6> none{};
    if (k < 0 || k >= tdes::Spans || j < 0 || j >= std::max(envelopes, 1)) return none;
    const std::size_t at = static_cast<std::size_t>(k) * static_cast<std::size_t>(std::max(envelopes, 1)) +
                           static_cast<std::size_t>(j);
    if (at >= eccentricFound.size()) {
        eccentricFound.resize(at + 1, 0);
        eccentricOfEnvelopes.resize(at + 1, std::array<double, 6>{});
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

// ---- The check of one candidate, step by step. CheckSection runs the
// steps in the order below; each reads and writes the state named in its
// arguments, and the checks it calls keep their largest ratios in the
// record's solution slot. The order of the checks matters where two ratios
// tie: the first one found keeps its envelope and its position.

// What every step of one candidate's check reads: the candidate, the slot it
// is written into, and its design values with every factor that does not
// depend on the load.
struct TimberOption::CandidateCheck {
    CandidateCheck(const TimberCheckRequest& request, Structure* structure, tdes& record)
        : q(request), s(structure), r(record) {}
    const TimberCheckRequest& q;
    Structure* s;
    tdes& r;
    int slot = 0;
    int spans = 0;
    int plies = 1;
    int stations = 0;   // of the envelope curves along every span
    bool force = false; // a force-graded product: capacities in lb-in and lb, not stresses
    bool leftCantilever = false, rightCantilever = false;
    // Reference values after the Southern Pine size adjustment (psi).
    struct Reference {
        double FaTens = 0, FaComp = 0, Fbx = 0, Fvx = 0, Fby = 0, Fvy = 0;
        double FbxNeg = 0; // of the face opposite Fbx's (an unbalanced layup's own value)
    } reference;
    // The design values times the factors that do not depend on the load
    // (C_M, C_F, C_fu, C_r and the shear factor), psi: times C_D and the
    // stability factors of a load they become the allowable values.
    struct Adjusted {
        double Fc = 0, Ft = 0, Fbx = 0, FbxNegative = 0, Fby = 0, Fvx = 0, Fvy = 0, FcPerpX = 0, FcPerpY = 0;
    } adjusted;
    double flatUseX = 1;   // C_fu of bending about the strong axis
    double Ex = 0, Ey = 0; // moduli in wet service
    double area = 1;       // guarded against 0
    // The analysis deflections times these are this candidate's.
    double deflectionScaleX = 1, deflectionScaleY = 1;
    // The torsional shear stress per unit of torque, on the half-dimensions
    // of one ply.
    double torsionFactor = 0;
    // The factors of the point being checked, which the checks record.
    TimberFactorSet f;
};

// One envelope on one span: what its bounds and passes share.
struct TimberOption::EnvelopeSpan {
    int j = 0;     // envelope, 0-based
    double CD = 1; // its load-duration factor
    int dead = -1; // the envelope's dead-load column, -1 when none
    int k = 0;     // span, 0-based
    double L = 0;  // span length, in
    double X = 0;  // distance of the span's start from the member's start, in
    bool leftCantilever = false, rightCantilever = false; // the span is that cantilever
    // P e about the strong (0) and weak (1) axis of the loads set off the
    // axis on this span (NDS 1997 15.4), lb-in; then of those at the span's
    // start (2, 3) and at its end (4, 5).
    std::array<double, 6> eccentric{};
};

// One bound of an envelope on a span: its curves and what its passes share.
struct TimberOption::BoundCheck {
    BoundCheck(int bound, double* const* curves, TimberCheckRequest::BoundValues& kept,
               const kel::MemberSpanResults::Rows3<double>& moments,
               const kel::MemberSpanResults::Rows3<double>& momentsAt)
        : b(bound), v(curves), alike(kept), largestMoment(moments), largestMomentAt(momentsAt) {}
    int b = 0; // 0 the envelope's largest values, 1 its smallest
    // The bound's curves at the stations: 0 minor-axis shear, 1 strong-axis
    // shear, 2 axial force, 3 Mx, 4 My, 5 torque.
    double* const* v = nullptr;
    TimberCheckRequest::BoundValues& alike;
    const kel::MemberSpanResults::Rows3<double>& largestMoment; // about x (0) and y (1), per envelope
    const kel::MemberSpanResults::Rows3<double>& largestMomentAt;
    double firstInflection = 0, secondInflection = 0; // in from the span's start
    // Deflections scaled to the candidate (in) and where they occur along
    // the member.
    double totalX = 0, totalY = 0, liveX = 0, liveY = 0;
    double totalXAt = 0, totalYAt = 0, liveXAt = 0, liveYAt = 0;
    // The shears read near the start (0) and end (1) support, loads near
    // the face included: the same for both passes and every point.
    bool shearRead[2] = {false, false};
    double shearStrong[2] = {0.0, 0.0}, shearMinor[2] = {0.0, 0.0};
    // The strong-axis shear is the building code's moving force read at the
    // support itself, which is where the report places it.
    bool shearAtSupport[2] = {false, false};
};

// The allowable values of one pass of a bound (psi; a force grade's moments
// in lb-in). F' takes the smaller of C_L and C_V, Fb* (tension with bending)
// C_V alone and Fb** (the compression edge under tension with bending) C_L
// alone; the negative values are those of the opposite face of an
// unbalanced layup.
struct TimberOption::PassAllowables {
    int pass = 0; // 0 the top edge in compression (positive moment), 1 the bottom edge
    double Ft = 0, Fc = 0;
    double FbxPrime = 0, FbxPrimeNegative = 0, FbxStar = 0, FbxStarNegative = 0, FbxStarStar = 0;
    double FbyPrime = 0, FbyStar = 0, FbyStarStar = 0;
    // Each combination on its own, where its unbraced length is its own;
    // null when the bound's values are checked.
    const std::vector<TimberCheckRequest::BoundValues::Pattern>* patterns = nullptr;
};

// The forces at one point of interest of a span.
struct TimberOption::PointForces {
    double x = 0; // in from the span's start
    double axial = 0, mx = 0, my = 0;
};

// Where the shear of a support is read for a point of the span.
struct TimberOption::ShearSection {
    double bearing = 0; // the support's bearing width, in
    bool atEnd = false; // the span's end support, not its start support
    // A depth past the bearing's face, the loads within it taken as the
    // standard allows.
    bool awayFromFace = false;
    double x = 0; // in from the span's start
};

void TimberOption::CheckSection(const TimberCheckRequest& q) {
    tdes& r = memberDesign;
    CandidateCheck c(q, PStructure(), r);
    c.slot = r.num_sols < tdes::Solutions ? r.num_sols : tdes::Solutions - 1;
    c.spans = r.numspans;
    c.force = StressTypeFlag == FORCE_GRADE;
    c.plies = q.plies > 0 ? q.plies : 1;
    c.stations = q.stations;
    c.leftCantilever = r.isleftcant != 0;
    c.rightCantilever = r.isrightcant != 0;

    startSolutionSlot(c);
    recordGradeValues(c);
    adjustForService(c);
    for (int j = 0; j < q.envelopes; ++j) {
        const double CD = CDs.empty() ? 1.0 : CDs[static_cast<std::size_t>(j)];
        if (CD == 0) continue;
        c.f.CD = CD;
        if (c.force && timberType != TT_FMWI) cantileverLengths(c.slot, q, j);
        checkAlongMember(c, j, CD);
        checkBearings(c, j, CD);
        checkEndBearingOnPlates(c, j);
    }
    settleAxialCapacities();
    noteGoverningChecks(c);
}

// Section properties, names and cleared ratios of the slot.
void TimberOption::startSolutionSlot(CandidateCheck& c) {
    const TimberCheckRequest& q = c.q;
    tdes& r = c.r;
    const int slot = c.slot;
    r.section_name[slot] = q.name;
    r.status[slot] = 1;
    r.numberunits[slot] = static_cast<short>(c.plies);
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
    // This candidate's own cantilever limits, found by its check.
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
}

// The reference values of the candidate, with the Southern Pine size
// adjustment of the sawn grades, as the report prints them; and the flags
// of the largest load a product's size takes (CheckMaxLoad).
void TimberOption::recordGradeValues(CandidateCheck& c) {
    const TimberCheckRequest& q = c.q;
    CandidateCheck::Reference& v = c.reference;
    v = {q.FaTens, q.FaComp, q.Fbx, q.Fvx, q.Fby, q.Fvy, q.FbxNeg};
    const bool sawnPine = (timberType == TT_SAWN || timberType == TT_FLAT || timberType == TT_SPACED ||
                           timberType == TT_USPACED) &&
                          timberClassName == "Southern Pine";
    if (sawnPine) {
        SouthernPineAdjustValues(timberGradeName, std::max(q.depth, q.width), v.FaTens, v.FaComp, v.Fbx,
                                 v.Fvx);
        // The width's row holds for the piece bent either way: the face in
        // tension under negative moment takes the same reduction.
        v.FbxNeg -= q.Fbx - v.Fbx;
        // The values of a width are one row of the table: bent flatwise or
        // sheared across, the piece has the same Fb and Fv as on edge.
        double unusedFt = 0, unusedFc = 0;
        SouthernPineAdjustValues(timberGradeName, std::max(q.depth, q.width), unusedFt, unusedFc, v.Fby,
                                 v.Fvy);
    }
    float* g = c.r.gradevalue[c.slot];
    g[0] = static_cast<float>(q.Emoda);
    g[1] = static_cast<float>(q.Emodx);
    g[2] = static_cast<float>(q.Emody);
    if (!c.force) {
        const double values[] = {v.FaTens, v.FaComp, v.Fbx, q.Fbrgx, v.Fvx, v.Fby, q.Fbrgy, v.Fvy};
        for (int i = 0; i < 8; ++i) g[3 + i] = static_cast<float>(values[i]);
    } else {
        // A product's capacities are those of all its plies: the report
        // prints one ply's.
        const double n = c.plies;
        const double values[] = {q.FaTens / n, q.FaTens / n, q.Fb * 12 / n,    q.FcExternal / n,
                                 q.Fv / n,     0.0001,       q.FcInternal / n, 0.0001};
        for (int i = 0; i < 8; ++i) g[3 + i] = static_cast<float>(values[i]);
    }
    g[11] = g[12] = 0;
    // The report names the value negative moment was checked on.
    const bool ownOppositeValue = !c.force && std::fabs(v.FbxNeg - v.Fbx) >= 0.5 && v.FbxNeg > 0 &&
                                  v.FbxNeg < std::numeric_limits<short>::max();
    for (auto& span : c.r.c[c.slot])
        span[tdes::OppositeFaceBending] = ownOppositeValue ? static_cast<short>(-std::lround(v.FbxNeg)) : 1000;
    CheckMaxLoad(c.slot, q.depth, q.width);
}

// The factors that do not depend on the load (wet service, size, flat use,
// repetitive member, shear) and the values they adjust; the stiffness that
// scales the analysis deflections; the torsional shear factor.
void TimberOption::adjustForService(CandidateCheck& c) {
    const TimberCheckRequest& q = c.q;
    TimberFactorSet& f = c.f;
    GetCM(f.CM);
    f.Cr = GetCr(c.plies, q.JoistSeries, q.RepetitiveUseFactor);
    f.shear = GetShearFactor();
    double Emodx = q.Emodx, Emody = q.Emody;
    double cfuX = 1, cfuY = 1, cfBy = 1;
    if (!c.force) {
        cfuX = GetCfu(q.depth, q.width);
        cfuY = GetCfu(q.width, q.depth);
        // A square section has its size factor too: a 4x4 its 1.5 and 1.15,
        // a 14x14 timber (12/d)^(1/9) on Fb.
        GetCf(q.depth, q.width, c.r.length, f.CFb, f.CFt, f.CFc);
        cfBy = f.CFb;
        CheckCM(f.CFc, f.CFb, c.reference.FaComp, c.reference.Fbx, f.CM);
        Emodx *= f.CM[5];
        Emody *= f.CM[5];
    }
    CandidateCheck::Adjusted& a = c.adjusted;
    a.Fc = f.CM[4] * f.CFc * c.reference.FaComp;
    a.Ft = f.CM[1] * f.CFt * c.reference.FaTens;
    a.Fbx = f.Cr * f.CM[0] * f.CFb * cfuX * c.reference.Fbx;
    a.Fby = f.Cr * cfuY * f.CM[0] * cfBy * c.reference.Fby;
    // The opposite face of an unbalanced layup is the same wood in the same
    // service: it takes every factor that does not depend on the load.
    a.FbxNegative = f.Cr * f.CM[0] * f.CFb * cfuX * c.reference.FbxNeg;
    a.Fvx = f.CM[2] * f.shear * c.reference.Fvx;
    a.Fvy = f.CM[2] * f.shear * c.reference.Fvy;
    a.FcPerpX = f.CM[3] * q.Fbrgx;
    a.FcPerpY = f.CM[3] * q.Fbrgy;
    c.flatUseX = cfuX;
    c.Ex = Emodx;
    c.Ey = Emody;
    c.area = guard(q.area);
    // A member bent on its wide face deflects with the flat-use E (Beams and
    // Stringers); its buckling keeps the tabulated E.
    const double flatE[2] = {c.force ? 1.0 : GetCfuModulus(q.depth, q.width),
                             c.force ? 1.0 : GetCfuModulus(q.width, q.depth)};
    c.deflectionScaleX = memberEIx / guard(q.Ix * Emodx * flatE[0]);
    c.deflectionScaleY = memberEIy / guard(q.Iy * Emody * flatE[1]);
    const double ha = std::min(q.width, q.depth) / 2, hb = std::max(q.width, q.depth) / 2;
    c.torsionFactor = (1.8 * ha + 3 * hb) / guard(8 * ha * ha * hb * hb * c.plies);
}

// Every span of the member under envelope j: both bounds of the envelope.
void TimberOption::checkAlongMember(CandidateCheck& c, int j, double CD) {
    Structure* s = c.s;
    EnvelopeSpan e;
    e.j = j;
    e.CD = CD;
    e.dead = s ? s->GetDeadLoadEnvelope(j) : -1;
    for (int k = 0; k < c.spans; ++k) {
        e.k = k;
        e.L = c.r.spanlength[k];
        e.leftCantilever = k == 0 && c.leftCantilever;
        e.rightCantilever = k == c.spans - 1 && c.rightCantilever;
        e.eccentric =
            c.force || !s ? std::array<double, 6>{} : c.q.eccentricMoments(*s, c.r.elemno, k, j);
        // Both bounds' values made at once: a bound's pass reads the
        // other's, and growing the store would move the first.
        c.q.boundValues(k, j, 1);
        for (int b = 0; b < 2; ++b) checkBound(c, e, b);
        e.X += e.L;
    }
}

// One bound of the envelope on the span: its deflections, then each pass
// (the top edge, then the bottom edge in compression) at the span's ends and
// largest moments.
void TimberOption::checkBound(CandidateCheck& c, const EnvelopeSpan& e, int b) {
    Structure& s = *c.s;
    const auto k = static_cast<std::size_t>(e.k);
    BoundCheck bound{b, c.q.values[e.k][e.j] + 6 * b, c.q.boundValues(e.k, e.j, b),
                     b == 0 ? s.spanResults().MaxENVmaxmom : s.spanResults().MinENVmaxmom,
                     b == 0 ? s.spanResults().MaxENVxdist : s.spanResults().MinENVxdist};
    const auto& inflections = b == 0 ? s.spanResults().MaxENVinf : s.spanResults().MinENVinf;
    bound.firstInflection = inflections[k][0][static_cast<std::size_t>(2 * e.j)];
    bound.secondInflection = inflections[k][0][static_cast<std::size_t>(2 * e.j + 1)];
    boundDeflections(c, e, bound);
    const int passes = c.force ? 1 : 2;
    for (int pass = 0; pass < passes; ++pass) {
        PassAllowables a = c.force ? forceGradeAllowables(c, e) : stressGradeAllowables(c, e, bound, pass);
        a.pass = pass;
        a.patterns = combinationPatterns(c, e, pass);
        for (int point = 0; point < 6; ++point) {
            PointForces forces;
            if (!forcesAtPoint(c, e, bound, point, pass, forces)) continue;
            // The moment with the envelope's other axial force first, then
            // with the bound's own: a later ratio replaces one of the same
            // hundredths, so where the two tie the bound's own pairing names
            // the check, as it did before the other was checked.
            PointForces paired = forces;
            if (!a.patterns && otherBoundAxial(c, e, bound, point, forces, paired.axial))
                checkBendingAndAxial(c, e, a, paired);
            checkBendingAndAxial(c, e, a, forces);
            // The peaks with the whole end moment check bending and axial
            // force alone: their shears and holes are those of the points
            // before them.
            if (point >= 4) continue;
            const double FvStrong = checkSupportShear(c, e, bound, point);
            // The deflections are the bound's, the same at every point:
            // checked once, as a second look changes nothing.
            if (point == 0)
                CheckDeflection(c.slot, e.j, e.k, bound.totalX, bound.totalY, bound.liveX, bound.liveY, e.L,
                                bound.totalXAt, bound.totalYAt, bound.liveXAt, bound.liveYAt);
            checkHolesOfSpan(c.slot, e.j, e.k, b, c.q, FvStrong, c.plies, e.L);
        }
        // Each combination once, with the bound whose pass checks its edge.
        if (a.patterns && b == pass) checkCombinationsOnTheirOwn(c, e, a);
    }
}

// The deflections of the bound: of each axis the larger of the envelope's
// two bounds, scaled to the candidate's stiffness. An I-joist whose analysis
// left out shear deformation takes its shear deflection here (the
// product's published Kv form).
void TimberOption::boundDeflections(const CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound) const {
    const Structure& s = *c.s;
    const auto k = static_cast<std::size_t>(e.k);
    const auto j = static_cast<std::size_t>(e.j);
    // Of one axis (0 x, 1 y): the bound of larger magnitude, scaled, and
    // where along the member it stands.
    const auto ofBound = [&](const kel::MemberSpanResults::Rows3<double>& largest,
                             const kel::MemberSpanResults::Rows3<double>& smallest, std::size_t axis,
                             double scale, double& deflection, double& at) {
        const bool takeLargest = std::fabs(largest[k][axis][j]) >= std::fabs(smallest[k][axis][j]);
        deflection = (takeLargest ? largest : smallest)[k][axis][j] * scale;
        at = e.X + (takeLargest ? s.spanResults().MaxENVxd : s.spanResults().MinENVxd)[k][axis][j];
    };
    ofBound(s.spanResults().MaxENVmaxd, s.spanResults().MinENVmaxd, 0, c.deflectionScaleX, bound.totalX,
            bound.totalXAt);
    ofBound(s.spanResults().MaxENVmaxd, s.spanResults().MinENVmaxd, 1, c.deflectionScaleY, bound.totalY,
            bound.totalYAt);
    ofBound(s.spanResults().MaxENVllmaxd, s.spanResults().MinENVllmaxd, 0, c.deflectionScaleX, bound.liveX,
            bound.liveXAt);
    ofBound(s.spanResults().MaxENVllmaxd, s.spanResults().MinENVllmaxd, 1, c.deflectionScaleY, bound.liveY,
            bound.liveYAt);
    if (c.force && !memberShearFactor) {
        const double mmax = clean(bound.largestMoment[k][0][j]);
        const double md = e.dead >= 0 && e.dead < static_cast<int>(s.spanResults()._maxmom[k][0].size())
                              ? s.spanResults()._maxmom[k][0][static_cast<std::size_t>(e.dead)]
                              : 0.0;
        bound.totalX -= 8 * mmax / guard(12 * c.q.Kv);
        bound.liveX -= 8 * (mmax - md) / guard(12 * c.q.Kv);
    }
}

// A force-graded product's capacities: its moment (lb-in) and axial
// capacities times C_D, with no stability factor (the product's bracing
// rules hold it) and nothing about the minor axis.
TimberOption::PassAllowables TimberOption::forceGradeAllowables(CandidateCheck& c,
                                                                const EnvelopeSpan& e) const {
    TimberFactorSet& f = c.f;
    PassAllowables a;
    const double moment = e.CD * c.q.Fb * f.Cr * 12;
    a.Fc = e.CD * c.q.FaComp;
    a.FbxPrime = a.FbxPrimeNegative = a.FbxStar = a.FbxStarStar = a.FbxStarNegative = moment;
    f.FcEx = moment;
    f.FcEy = 0.0001;
    a.FbyPrime = a.FbyStar = a.FbyStarStar = 0.0001;
    f.FbE = 1000000;
    f.CL = f.Cv = f.Cpx = f.Cpy = 1;
    f.Cfu = 1;
    f.CFb = f.CFt = f.CFc = 1;
    f.slendernessLimit = 0;
    a.Ft = e.CD * c.adjusted.Ft;
    return a;
}

// A stress grade's allowable values in the pass: column stability (C_P) of
// the span, beam stability (C_L) of the pass's compression edge over its
// unbraced length, and the volume factor (C_V) of a glulam over the length
// between inflection points.
TimberOption::PassAllowables TimberOption::stressGradeAllowables(CandidateCheck& c, const EnvelopeSpan& e,
                                                                 BoundCheck& bound, int pass) {
    const TimberCheckRequest& q = c.q;
    TimberFactorSet& f = c.f;
    const CandidateCheck::Adjusted& v = c.adjusted;
    const double CD = e.CD;
    PassAllowables a;
    const double FcStar = CD * v.Fc;
    f.FcStar = FcStar;
    const double lu = unbracedLength(c, e, bound, pass);
    a.Fc = columnStability(c, e, bound, pass, lu) * FcStar;
    f.slendernessLimit = ExceededSlendernessLimit(f.slendernessX, f.slendernessY);
    // The length between inflection points (or from a cantilever's tip to
    // the first one beyond its support) that the volume factor takes.
    const double i1 = bound.firstInflection, i2 = bound.secondInflection, L = e.L;
    double le;
    if ((e.rightCantilever && e.k > 0) || (e.leftCantilever && e.k + 1 < c.spans))
        le = L + cantileverMomentReach(c, e, bound.b);
    else
        le = std::max({i1, i2 - i1, L - i2});
    if (le <= 0) le = L;
    f.CL = beamStability(c, e, lu, pass, f.FbE, f.RB);
    if (timber::isGlulam(timberType)) {
        const bool singleSimpleSpan = c.spans == 1 && !c.leftCantilever && !c.rightCantilever && c.s;
        const double KL = singleSimpleSpan
                              ? volumeLoadingCondition(*c.s, q.columnsOfEnvelope(*c.s, e.k, e.j), e.k, true)
                              : 1.0;
        f.Cv = GetCv(le, q.depth, q.width, KL);
    } else {
        f.Cv = 1.0;
    }
    f.Cfu = c.flatUseX;
    a.FbxPrime = CD * std::min(f.CL, f.Cv) * v.Fbx;
    a.FbxPrimeNegative = CD * std::min(f.CL, f.Cv) * v.FbxNegative;
    a.FbxStar = CD * f.Cv * v.Fbx;
    a.FbxStarStar = CD * f.CL * v.Fbx;
    a.FbxStarNegative = CD * f.Cv * v.FbxNegative;
    // The volume factor is for bending about the strong axis only (loads
    // across the wide faces of the laminations).
    a.FbyPrime = a.FbyStar = a.FbyStarStar = CD * v.Fby;
    a.Ft = CD * v.Ft;
    return a;
}

// How far the moment over a cantilever's support reaches into the member
// beyond it, so that the cantilever's volume factor takes the whole length
// between its tip and the next point of zero moment (NDS 1997 5.3.2), as
// the same beam mirrored would: into the back span up to its first zero of
// moment, and over every span beyond when the back span keeps the sign.
double TimberOption::cantileverMomentReach(const CandidateCheck& c, const EnvelopeSpan& e, int b) const {
    const bool left = e.leftCantilever;
    const int back = left ? e.k + 1 : e.k - 1;
    if (back < 0 || back >= c.spans) return 0.0;
    const double Lb = c.r.spanlength[back];
    double* const* curves = c.q.values[back][e.j] + 6 * b;
    const double reach = momentReach(curves ? curves[3] : nullptr, c.stations, Lb, left);
    if (reach < Lb - 0.0001) return reach;
    // Past the back span: the rest of the member, the most it can reach.
    double rest = 0.0;
    for (int k = 0; k < c.spans; ++k)
        if (k != e.k) rest += c.r.spanlength[k];
    return rest;
}

// The unbraced length of an edge (0 the top, 1 the bottom) by its bracing:
// none when braced over its whole length, the span when braced at the
// supports, the longest stretch between given points, or, braced at the
// supports and inflection points, the longest stretch the bound's moment
// puts the edge in compression over (a cantilever: its whole length).
double TimberOption::unbracedLength(const CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound,
                                    int edge) {
    const int brace = edge == 0 ? topFlgBraceOpt : botFlgBraceOpt;
    switch (brace) {
    case BRACE_FULL:
        return 0.0;
    case BRACE_AT_SUPPORTS:
        return e.L;
    case BRACE_AT_SPECIFIED_POINTS: {
        const std::string& points =
            edge == 0 ? topFlgBracePts.GetStringInternal() : botFlgBracePts.GetStringInternal();
        return GetMaxUnbracedLength(e.k, c.r.spanlength, points.empty() ? nullptr : points.c_str());
    }
    default:
        if (e.leftCantilever || e.rightCantilever) return e.L;
        TimberCheckRequest::BoundValues& alike = bound.alike;
        if (!alike.compressedFound[edge]) {
            alike.compressed[edge] = compressedLength(bound.v[3], c.stations, e.L, edge == 0 ? 1.0 : -1.0);
            alike.compressedFound[edge] = true;
        }
        return alike.compressed[edge];
    }
}

// The column stability factor C_P of the span (the smaller of its two axes);
// sets FcE, the slenderness and the axis factors in the factor set.
// Sideways column buckling of a beam is held by the bracing of its edge in
// compression: the pass's own edge when the bound bends it that way, else
// the other edge. A member without bending (a post) has no compression edge
// and stays unbraced over its span. An edge braced over its whole length (a
// sheathed rafter) holds a bent member sideways at every point whichever
// edge is in compression: under uplift its other edge may still buckle with
// the member's twist, which the beam stability factor of that edge checks.
double TimberOption::columnStability(CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound, int pass,
                                     double lu) {
    const TimberCheckRequest& q = c.q;
    TimberFactorSet& f = c.f;
    TimberCheckRequest::BoundValues& alike = bound.alike;
    if (!alike.signsFound) {
        for (int i = 0; i < c.stations; ++i) {
            alike.positive = alike.positive || bound.v[3][i] > 0.0001;
            alike.negative = alike.negative || bound.v[3][i] < -0.0001;
        }
        alike.signsFound = true;
    }
    const bool positive = alike.positive, negative = alike.negative;
    const bool ownEdge = pass == 0 ? positive : negative;
    const bool sheathed = topFlgBraceOpt == BRACE_FULL || botFlgBraceOpt == BRACE_FULL;
    const double emptyLy = !positive && !negative ? -1.0
                           : sheathed             ? 0.0
                           : ownEdge              ? lu
                                                  : unbracedLength(c, e, bound, 1 - pass);
    return GetCp(e.k, c.plies, e.L, q.plySpacing, q.depth, q.width, c.Ex, c.Ey, f.FcStar, f.FcEx, f.FcEy,
                 f.slendernessX, f.slendernessY, f.KcE, f.c, f.Cpx, f.Cpy, emptyLy);
}

// The beam stability factor C_L of an unbraced length. Fb* is that of the
// face the pass puts in tension: pass 1 bends the member the other way (NDS
// 1997 3.3.3.8 takes the reference value of the bending at hand). A beam
// buckles sideways by bending about its weak axis (and twisting): FbE = KbE
// E' / RB^2 takes the modulus of that bending, Ey. NDS 1997 3.3.3.8 writes
// E' without naming an axis; sawn lumber has one E, glulam (Supplement Table
// 5A) gives Ey below Ex, and the smaller value is the safe one where the text
// does not decide (later editions name Ey,min).
double TimberOption::beamStability(const CandidateCheck& c, const EnvelopeSpan& e, double length, int pass,
                                   double& FbE, double& RB) const {
    const double fbStar = (pass == 1 ? c.adjusted.FbxNegative : c.adjusted.Fbx) / guard(c.flatUseX);
    return GetCl(e.k, c.q.depth, c.q.width, length, c.Ey, e.CD * fbStar, c.plies, FbE, RB);
}

// Braced at the inflection points, an edge is unbraced over a stretch that
// each combination of the envelope sets with its own moment: a combination
// is checked in bending with its own moments and its own unbraced length,
// never with the largest moment of one and the longest stretch of another,
// as the envelope's bounds would pair them. The combinations of the
// envelope when that holds and it has more than one; else null.
const std::vector<TimberCheckRequest::BoundValues::Pattern>*
TimberOption::combinationPatterns(const CandidateCheck& c, const EnvelopeSpan& e, int pass) const {
    const int brace = pass == 0 ? topFlgBraceOpt : botFlgBraceOpt;
    if (c.force || e.leftCantilever || e.rightCantilever || brace == BRACE_FULL ||
        brace == BRACE_AT_SUPPORTS || brace == BRACE_AT_SPECIFIED_POINTS)
        return nullptr;
    const std::vector<int>& found = c.q.columnsOfEnvelope(*c.s, e.k, e.j);
    TimberCheckRequest::BoundValues& edge = c.q.boundValues(e.k, e.j, pass);
    if (found.size() > 1 && !edge.patternsFound) {
        edge.patterns = patternBending(*c.s, found, e.k, c.stations, e.L, pass == 0 ? 1.0 : -1.0);
        edge.patternsFound = true;
    }
    return found.size() > 1 && !edge.patterns.empty() ? &edge.patterns : nullptr;
}

// The forces at point `point` of the span: 0 its start, 1 its end, 2 and 3
// the bound's largest moment about x and about y (false when that moment is
// nil: the point is not checked), 4 and 5 the peak about x and about y of
// the moment with the whole end moment of loads set off the axis (false
// when there is none). A stress grade's pass sees only the moment that
// puts its own edge in compression.
bool TimberOption::forcesAtPoint(const CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound, int point,
                                 int pass, PointForces& at) const {
    const int n = c.stations;
    double* const* v = bound.v;
    if (point >= 4) {
        const int axis = point - 4;
        const int edge = c.force || axis == 1 ? 0 : pass == 0 ? 1 : -1;
        std::array<double, 4> peak{};
        if (!wholeEccentricPeak(c.s->spanResults(), e.k, e.j, bound.b, axis, edge, e.eccentric, e.L, peak))
            return false;
        at = {peak[0], peak[1], peak[2], peak[3]};
    } else if (point == 0) {
        at = {0, v[2][0], v[3][0], v[4][0]};
    } else if (point == 1) {
        at = {e.L, v[2][n - 1], v[3][n - 1], v[4][n - 1]};
    } else {
        const int d = point - 2;
        const auto k = static_cast<std::size_t>(e.k), j = static_cast<std::size_t>(e.j);
        const double m = bound.largestMoment[k][static_cast<std::size_t>(d)][j];
        if (std::fabs(m) < 0.0001) return false;
        at.x = bound.largestMomentAt[k][static_cast<std::size_t>(d)][j];
        // Where the stations cannot be read, the ends' force the bound makes
        // worse: a point between them is never taken for less.
        if (!envelopeAxialAt(c.s->spanResults(), e.k, e.j, bound.b, at.x, at.axial))
            at.axial = bound.b == 0 ? std::max(v[2][0], v[2][n - 1]) : std::min(v[2][0], v[2][n - 1]);
        TimberCheckRequest::BoundValues& alike = bound.alike;
        if (!alike.otherMomentFound[d]) {
            alike.otherMoment[d] = c.s->ValueAtX(e.j, n, bound.b, d == 0 ? v[4] : v[3], at.x, e.L);
            alike.otherMomentFound[d] = true;
        }
        at.mx = d == 0 ? m : alike.otherMoment[d];
        at.my = d == 0 ? alike.otherMoment[d] : m;
    }
    at.mx = clean(at.mx);
    at.my = clean(at.my);
    if (!c.force) {
        if (pass == 0 && at.mx < -0.0001) at.mx = 0;
        if (pass == 1 && at.mx > 0.0001) at.mx = 0;
    }
    return true;
}

// Where the envelope holds more than one combination, the axial force of
// the bound other than `bound` at point `point` (at.x): the bound's moment
// may be one combination's and its axial force another's, and either of the
// envelope's forces may be the one that makes the check worse. More
// compression grows 3.9-3, more tension grows 3.9-1 but eases 3.9-2, so the
// moment is checked with both; every combination's own pair then checks no
// worse than one of the two. False with one combination (its bounds are its
// own forces), for a force grade (checked on moments alone) and when the
// other force is the same.
bool TimberOption::otherBoundAxial(const CandidateCheck& c, const EnvelopeSpan& e, const BoundCheck& bound,
                                   int point, const PointForces& at, double& axial) const {
    if (c.force || !c.s || c.q.columnsOfEnvelope(*c.s, e.k, e.j).size() < 2) return false;
    const int other = 1 - bound.b;
    double* const* v = c.q.values[e.k][e.j] + 6 * other;
    const int n = c.stations;
    if (point == 0)
        axial = v[2][0];
    else if (point == 1)
        axial = v[2][n - 1];
    else if (!envelopeAxialAt(c.s->spanResults(), e.k, e.j, other, at.x, axial))
        axial = other == 0 ? std::max(v[2][0], v[2][n - 1]) : std::min(v[2][0], v[2][n - 1]);
    return axial != at.axial;
}

// Bending with axial tension (NDS 1997 3.9-1, 3.9-2) or with axial
// compression (3.9-3, with the eccentric loads of 15.4) at a point, unless
// the pass checks each combination on its own. A force grade is checked on
// moments, not stresses.
void TimberOption::checkBendingAndAxial(CandidateCheck& c, const EnvelopeSpan& e, const PassAllowables& a,
                                        const PointForces& at) {
    if (a.patterns) return;
    const TimberCheckRequest& q = c.q;
    double fa = 0, fbx = at.mx, fby = at.my;
    if (!c.force) {
        fa = at.axial / c.area;
        fbx = at.mx / guard(q.Sx);
        fby = at.my / guard(q.Sy);
    }
    if (at.axial > 0.0001 && !c.force)
        CheckAxialTension(c.slot, e.j, e.k, fa, a.Ft, fbx, fby, a.FbxStar, a.FbxStarNegative, a.FbyStar,
                          a.FbxStarStar, a.FbyStarStar, e.X + at.x, c.f);
    else
        CheckAxialCompression(c.slot, e.j, e.k, fa, a.Fc, fbx, fby, a.FbxPrime, a.FbxPrimeNegative,
                              a.FbyPrime, c.f.FcEx, c.f.FcEy, c.f.FbE, e.X + at.x, c.f,
                              e.eccentric[0] / guard(q.Sx), e.eccentric[1] / guard(q.Sy),
                              missingEccentricMoment(e.eccentric, 0, at.x, e.L) / guard(q.Sx),
                              missingEccentricMoment(e.eccentric, 1, at.x, e.L) / guard(q.Sy));
}

// Each combination of the envelope with its own unbraced length, and so its
// own beam stability factor, at its own points (patternBending).
void TimberOption::checkCombinationsOnTheirOwn(CandidateCheck& c, const EnvelopeSpan& e,
                                               const PassAllowables& a) {
    const TimberCheckRequest& q = c.q;
    const int pass = a.pass;
    // Combinations that bend the edge alike share their unbraced length,
    // and so the stability factor.
    double lastLength = 0.0, lastCL = 0.0, lastFbE = 0.0, lastRB = 0.0;
    bool anyLast = false;
    for (const TimberCheckRequest::BoundValues::Pattern& p : *a.patterns) {
        TimberFactorSet own = c.f;
        if (!anyLast || !(p.compressed == lastLength)) {
            lastCL = beamStability(c, e, p.compressed, pass, lastFbE, lastRB);
            lastLength = p.compressed;
            anyLast = true;
        }
        own.CL = lastCL;
        own.FbE = lastFbE;
        own.RB = lastRB;
        const double FbxPrime = e.CD * std::min(own.CL, own.Cv) * c.adjusted.Fbx;
        const double FbxPrimeNegative = e.CD * std::min(own.CL, own.Cv) * c.adjusted.FbxNegative;
        const double FbxStarStar = e.CD * own.CL * c.adjusted.Fbx;
        for (const std::array<double, 4>& point : p.points) {
            double mx = clean(point[2]);
            const double my = clean(point[3]), axial = point[1];
            if (pass == 0 && mx < -0.0001) mx = 0;
            if (pass == 1 && mx > 0.0001) mx = 0;
            const double fa = axial / c.area, fbx = mx / guard(q.Sx), fby = my / guard(q.Sy);
            if (axial > 0.0001)
                CheckAxialTension(c.slot, e.j, e.k, fa, a.Ft, fbx, fby, a.FbxStar, a.FbxStarNegative,
                                  a.FbyStar, FbxStarStar, a.FbyStarStar, e.X + point[0], own);
            else
                CheckAxialCompression(c.slot, e.j, e.k, fa, a.Fc, fbx, fby, FbxPrime, FbxPrimeNegative,
                                      a.FbyPrime, own.FcEx, own.FcEy, own.FbE, e.X + point[0], own,
                                      e.eccentric[0] / guard(q.Sx), e.eccentric[1] / guard(q.Sy),
                                      missingEccentricMoment(e.eccentric, 0, point[0], e.L) / guard(q.Sx),
                                      missingEccentricMoment(e.eccentric, 1, point[0], e.L) / guard(q.Sy));
        }
    }
}

// Where a point's support shear is read: a bearing half-width plus a depth
// from the support (the depth only for a stress grade whose span is long
// enough), at the start support for the span's start and at the end
// support for its other points; a cantilever at its one support.
TimberOption::ShearSection TimberOption::shearSection(const CandidateCheck& c, const EnvelopeSpan& e,
                                                      int point) const {
    const double ws = supportStart[static_cast<std::size_t>(e.k)][2];
    const double we = supportEnd[static_cast<std::size_t>(e.k)][2];
    ShearSection at;
    if (e.leftCantilever) {
        // A left cantilever bears at its end; its start is the free tip.
        at.bearing = we;
        at.atEnd = true;
    } else if (e.rightCantilever) {
        at.bearing = ws;
    } else if (point == 0) {
        at.bearing = ws;
    } else {
        at.bearing = we;
        at.atEnd = true;
    }
    at.awayFromFace = !c.force && c.q.depth < (e.L - at.bearing) / 2;
    double dist = at.bearing / 2;
    if (at.awayFromFace) dist += c.q.depth;
    at.x = at.atEnd ? e.L - dist : dist;
    return at;
}

// The strong- and minor-axis shear of the bound at a support's section,
// read once for the support. A concentrated load within d of the face is
// not dropped with the distributed load there: it acts with x/d of its
// value (shearNearSupport).
void TimberOption::readSupportShears(const CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound,
                                     const ShearSection& at) {
    Structure& s = *c.s;
    const int side = at.atEnd ? 1 : 0;
    if (bound.shearRead[side]) return;
    TimberCheckRequest::BoundValues& alike = bound.alike;
    // Sections of the same depth read the same point.
    const auto read = std::find_if(alike.shearsAt[side].begin(), alike.shearsAt[side].end(),
                                   [&](const std::array<double, 3>& known) { return known[0] == at.x; });
    const std::array<double, 3> shears =
        read != alike.shearsAt[side].end()
            ? *read
            : alike.shearsAt[side].emplace_back(std::array<double, 3>{
                  at.x, clean(s.ValueAtX(e.j, c.stations, bound.b, bound.v[1], at.x, e.L)),
                  clean(s.ValueAtX(e.j, c.stations, bound.b, bound.v[0], at.x, e.L))});
    double vy = shears[1];
    if (at.awayFromFace) {
        double near = 0.0;
        const double face = at.atEnd ? e.L - at.bearing / 2 : at.bearing / 2;
        const std::vector<int>& found = c.q.columnsOfEnvelope(s, e.k, e.j);
        if (!alike.nearestFound[side] || alike.nearestFace[side] != face) {
            alike.nearestLoad[side] = nearestConcentratedLoad(s, found, e.k, at.atEnd, face);
            alike.nearestFace[side] = face;
            alike.nearestFound[side] = true;
        }
        if (shearNearSupport(s, found, e.k, e.j, bound.b, at.atEnd, face, c.q.depth, e.L,
                             e.leftCantilever || e.rightCantilever, alike.nearestLoad[side], near) &&
            std::fabs(near) > std::fabs(vy))
            vy = clean(near);
    }
    if (!alike.movingFound[side]) {
        alike.movingCarried[side] =
            movingForceShearAtSupport(s, c.q.columnsOfEnvelope(s, e.k, e.j), c.q.combinationNumbersOfColumns(s),
                                      e.k, bound.b, at.atEnd, alike.movingShear[side]);
        alike.movingFound[side] = true;
    }
    if (alike.movingCarried[side] && std::fabs(alike.movingShear[side]) > std::fabs(vy)) {
        vy = clean(alike.movingShear[side]);
        bound.shearAtSupport[side] = true;
    }
    bound.shearMinor[side] = shears[2];
    bound.shearStrong[side] = vy;
    bound.shearRead[side] = true;
}

// The shear check at the support of a point: a stress grade's fv = 1.5 V / A
// with the torsional shear stress, against F'v; a product's shear force
// against its capacity, which at an end support on a short bearing is its
// end reaction capacity (the web crushes before it shears). The strong-axis
// capacity, which the web holes take.
double TimberOption::checkSupportShear(CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound,
                                       int point) {
    const TimberCheckRequest& q = c.q;
    const ShearSection at = shearSection(c, e, point);
    readSupportShears(c, e, bound, at);
    const int side = at.atEnd ? 1 : 0;
    const double vy = bound.shearStrong[side], vx = bound.shearMinor[side];
    const double w = at.bearing, CD = e.CD;
    const bool endSupport = !c.leftCantilever && !c.rightCantilever &&
                            ((!at.atEnd && e.k == 0) || (at.atEnd && e.k == c.spans - 1));
    double fvStrong, fvMinor, torsion = 0, FvStrong, FvMinor;
    if (c.force) {
        fvStrong = vy;
        fvMinor = vx;
        FvStrong = CD * q.Fv;
        if (endSupport && q.FcExternal < q.Fv && w < 3.5)
            FvStrong = w > 1.75 ? CD * (q.FcExternal + (q.Fv - q.FcExternal) * (w - 1.75) / 1.75)
                                : CD * q.FcExternal;
        FvMinor = CD * 0.0001;
    } else {
        fvStrong = 1.5 * vy / c.area;
        fvMinor = 1.5 * vx / c.area;
        const double T = point == 0 ? bound.v[5][0] : bound.v[5][c.stations - 1];
        torsion = std::fabs(T) * c.torsionFactor;
        FvStrong = CD * c.adjusted.Fvx;
        FvMinor = CD * c.adjusted.Fvy;
    }
    const double x = bound.shearAtSupport[side] ? (at.atEnd ? e.L : 0.0) : at.x;
    CheckShear(c.slot, e.j, e.k, fvStrong, fvMinor, torsion, FvStrong, FvMinor, e.X + x, c.plies,
               q.ShearCantReinf, CD);
    return FvStrong;
}

// The bearing of every support under envelope j. A member whose ends stand
// on plates (a post, a stud) bears its axial force on its whole end, checked
// at its ends (checkEndBearingOnPlates), and not along a bearing length at
// its supports.
void TimberOption::checkBearings(CandidateCheck& c, int j, double CD) {
    const bool endsOnPlates = c.s->MemberEndsBearOnPlates() && !c.force;
    for (int p = 0; p <= c.spans; ++p) {
        if (p == 0 && c.leftCantilever) continue;
        if (p == c.spans && c.rightCantilever) break;
        checkBearingAt(c, j, CD, p, endsOnPlates);
    }
}

// Support p (0 the member's start): a stress grade's bearing length that its
// reactions need and its reactions against Fc perp' on the bearing (no C_D);
// a product's end or interior reaction capacity.
void TimberOption::checkBearingAt(CandidateCheck& c, int j, double CD, int p, bool endsOnPlates) {
    const TimberCheckRequest& q = c.q;
    tdes& r = c.r;
    Structure& s = *c.s;
    const int slot = c.slot, spans = c.spans;
    const double FcPerpX = c.adjusted.FcPerpX, FcPerpY = c.adjusted.FcPerpY;
    const double w = p == 0 ? supportStart[0][2] : supportEnd[static_cast<std::size_t>(p - 1)][2];
    const bool interior = p > 0 && p < spans;
    const double capacity = c.force ? (interior ? CD * q.FcInternal : CD * q.FcExternal) : FcPerpX;
    if (capacity == 0) return;
    double position = 0;
    for (int k = 0; k < p; ++k) position += r.spanlength[k];
    const double ry = larger(s.spanResults().MaxENVReacts[p][j][1], s.spanResults().MinENVReacts[p][j][1]);
    const double rx = larger(s.spanResults().MaxENVReacts[p][j][0], s.spanResults().MinENVReacts[p][j][0]);
    // Plies laid flat (wider than deep, no gap) stack on one another, as the
    // section's properties take them: only the lowest bears on the support.
    const bool stacked = c.plies > 1 && q.depth + 0.0001 <= q.width && std::fabs(q.plySpacing) < 0.0001;
    const double bearingWidth = stacked ? q.width : c.plies * q.width;
    float& brg = r.brglen[slot][p];
    const double least = interior ? q.MinBearingLengthInternal : q.MinBearingLengthExternal;
    if (c.force && w >= 0.0001 && w < least - 0.0001) {
        // A maker publishes reaction capacities for bearings of at least its
        // least lengths; on a shorter bearing the joist has no capacity that
        // its values support, and fails there whatever its reaction.
        CheckReaction(slot, j, p, 1, ry, 0.0, position);
    } else if (c.force) {
        CheckIReact(slot, j, p, interior ? 1 : 0, CD, w, q.MinBearingLengthInternal,
                    q.MinBearingLengthExternal, ry, capacity, q.FcWebInternalStiffener,
                    q.FcWebExternalStiffener, q.FcCantReinf, position);
    } else {
        const double need =
            std::max({static_cast<double>(brg),
                      std::fabs(ry) / guard(FcPerpX * factorOfSafety * 0.99 * bearingWidth),
                      endsOnPlates ? 0.0 : std::fabs(rx) / guard(factorOfSafety * 0.99 * FcPerpY * q.depth)});
        brg = static_cast<float>(need);
    }
    // A stress grade keeps the length its reactions need, which the report
    // prints beside the least length a bearing may have
    // (timberMinimumBearingLength); a product's own least lengths are its
    // required ones.
    const double minimum = c.force ? least : timberMinimumBearingLength;
    if (c.force && (brg < minimum || brg == 0)) brg = static_cast<float>(minimum);
    const double length = std::max(static_cast<double>(brg), minimum);
    // A support given no width bears on the length its reactions need.
    double used = w;
    if (!c.force) {
        double cb = 1;
        if (w >= 0.0001)
            cb = bearingAreaFactor(c, p, w);
        else
            used = 0.0001 + length;
        if (p < tdes::Spans) r.c[slot][p][21] = static_cast<short>(cb * 1000 + 0.0001);
        CheckReaction(slot, j, p, 1, ry, used * cb * FcPerpX * bearingWidth, position);
        if (!endsOnPlates) CheckReaction(slot, j, p, 0, rx, cb * FcPerpY * q.depth * used, position);
    } else if (w < 0.0001) {
        used = brg;
    }
    if (used < 0.0001) return;
    const int span = p == 0 ? 0 : p - 1;
    if (span >= spans) return;
    raiseCritical(r, slot, span, r.reactratioy[slot][p], static_cast<short>(j + 1), "reaction");
    if (!endsOnPlates)
        raiseCritical(r, slot, span, r.reactratiox[slot][p], static_cast<short>(j + 1),
                      "reaction minor axis");
}

// The bearing area factor C_b (NDS 1997 2.3.10) of support p on a bearing w
// long: (w + 0.375) / w for bearings shorter than 6 in and not nearer than
// 3 in to the end of the member (the support of an overhang shorter than
// that counts as an end); 1 at the member's ends.
double TimberOption::bearingAreaFactor(const CandidateCheck& c, int p, double w) const {
    const tdes& r = c.r;
    const int spans = c.spans;
    const bool interior = p > 0 && p < spans;
    double toEnd = 1e30;
    if (c.leftCantilever && p == 1) toEnd = r.spanlength[0] - w / 2;
    if (c.rightCantilever && p == spans - 1) toEnd = std::min(toEnd, r.spanlength[spans - 1] - w / 2);
    return interior && w < 5.9999 && toEnd >= 3 - 0.0001 ? (w + 0.375) / w : 1.0;
}

// The ends of a post or stud bear on their plates across the plates' grain
// (NDS 1997 3.10.2): the end's compression over the whole end area against
// Fc perp', taken as the member's own grade, with no bearing area factor
// (how far the end stands from a plate's end is not known) and, as for
// every bearing, no C_D.
void TimberOption::checkEndBearingOnPlates(CandidateCheck& c, int j) {
    const bool endsOnPlates = c.s->MemberEndsBearOnPlates() && !c.force;
    const int spans = c.spans, n = c.stations;
    if (!endsOnPlates || spans <= 0 || n <= 0) return;
    tdes& r = c.r;
    double length = 0;
    for (int k = 0; k < spans; ++k) length += r.spanlength[k];
    for (const int p : {0, spans}) {
        const int k = p == 0 ? 0 : spans - 1;
        const int at = p == 0 ? 0 : n - 1;
        double compression = 0;
        for (int b = 0; b < 2; ++b) compression = std::min(compression, c.q.values[k][j][6 * b + 2][at]);
        if (compression > -0.0001) continue;
        CheckReaction(c.slot, j, p, 0, compression, c.adjusted.FcPerpX * c.area, p == 0 ? 0.0 : length);
        raiseCritical(r, c.slot, k, r.reactratiox[c.slot][p], static_cast<short>(j + 1),
                      "end bearing fc perp");
    }
}

// What the report notes of the candidate: whether a product's cantilever
// limits apply (they do when this candidate's own check found any), and the
// governing check of every span, where the shear, deflection and bearing
// ratios compete with the combined-stress entries.
void TimberOption::noteGoverningChecks(CandidateCheck& c) {
    tdes& r = c.r;
    const int slot = c.slot;
    const bool limitedProduct =
        timberType == TT_ORLTLI || timberType == TT_FMI || timberType == TT_QJI || timberType == TT_ASHCOM;
    r.cantflag[slot] = limitedProduct && (r.maxlclen[slot] != 0 || r.maxrclen[slot] != 0) ? 1 : 0;
    for (int k = 0; k < c.spans; ++k) {
        raiseCritical(r, slot, k, r.fvyratio[slot][k], r.fvycomb[slot][k], "shear fv/Fv");
        raiseCritical(r, slot, k, r.fvxratio[slot][k], r.fvxcomb[slot][k], "shear fv/Fv minor axis");
        raiseCritical(r, slot, k, r.tlratiox[slot][k], r.tlcombx[slot][k], "total deflection");
        raiseCritical(r, slot, k, r.tlratioy[slot][k], r.tlcomby[slot][k], "total deflection minor axis");
        // The deflection beyond the dead load's is the live load's, or the
        // wind's where the envelope holds wind and dead load alone (a wall
        // stud under wind): named for what it is.
        const auto windAloneIn = [&](short envelope) {
            return envelope >= 1 && static_cast<std::size_t>(envelope) <= windAlone.size() &&
                   windAlone[static_cast<std::size_t>(envelope - 1)] != 0;
        };
        raiseCritical(r, slot, k, r.llratiox[slot][k], r.llcombx[slot][k],
                      windAloneIn(r.llcombx[slot][k]) ? "wind deflection" : "live load deflection");
        raiseCritical(r, slot, k, r.llratioy[slot][k], r.llcomby[slot][k],
                      windAloneIn(r.llcomby[slot][k]) ? "wind deflection minor axis"
                                                      : "live load deflection minor axis");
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
