// The load-case table of a beam and its building-code loads: the area loads
// over the whole beam, then span by span the roof live, snow and roof-force
// loads with their patterns and the roof wind, or the floor live and floor
// force loads. Every code load is placed over its whole span: fractions,
// tributary area and force positions are those of the span, and each load is
// then split over the elements that make up the span.

#include "beam/cont_beam.h"
#include "beam/model_arrays.h"

#include "codes/codes.h"
#include "core/global_data.h"
#include "core/number_routines.h"
#include "model/design_option.h"
#include "model/load_case_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using beam_model::recordAt;

namespace {

constexpr double roofTestArea = 28800.0; // in^2: 200 ft^2, the UBC roof force applies above it

double internalPressure(double display) {
    Pressure p;
    p.conv(display);
    return static_cast<double>(p);
}

// Line load of a concentrated code force F (lb) over a strip of spacing s:
// the share of the force that a beam of the strip takes, spread over the
// load's length. a bounds the width over which the force spreads.
double forceLineLoad(double F, double divisor, double s, double a) {
    double twoS2 = 2.0 * s * s;
    if (std::fabs(twoS2) < 1e-8) twoS2 = 0.0001;
    return (2.0 * F / divisor) * a * (2.0 * s - a) / twoS2;
}

// Where a code force spread over a patch of length hi - lo goes on a span of
// length Ls, and the factor on its intensity. The force is carried whole: a
// patch that runs past an end of the span is moved back onto it, and on a
// span shorter than the patch (a short overhang) the force is spread over the
// whole span at the intensity that keeps its total.
struct Patch {
    double lo, hi, scale;
};
Patch fitPatch(double lo, double hi, double Ls) {
    const double c = hi - lo;
    if (Ls <= c) return {0.0, Ls, c / kel::check0(Ls)};
    if (lo < 0.0) return {0.0, c, 1.0};
    if (hi > Ls) return {Ls - c, Ls, 1.0};
    return {lo, hi, 1.0};
}

} // namespace

void contBeam::addCodeLoad(const char* descr, const std::string& caseList, const std::string& elemList, int ldsys,
                           double beg, double end, double py) {
    el_loads l;
    l.activity = 1;
    l.number = elementLoads.count() + 1;
    l.group = 1;
    l.description = descr;
    l.caselist = caseList;
    l.elemlist = elemList;
    l.ldtype = 1;
    l.dist_spec = 1;
    l.ldsys = ldsys;
    l.load_value[0] = beg;
    l.load_value[1] = end;
    l.load_value[3] = py;
    addElementLoad(l);
}

std::vector<contBeam::SpanWalk> contBeam::walkSpans() const {
    std::vector<SpanWalk> walks;
    std::size_t p = 0;
    double xs = 0.0, xa = 0.0, ya = 0.0;
    const double s = spacingValue();
    for (int k = 1; k <= spans; ++k) {
        double xb = xa, yb = ya;
        bool stopped = false;
        while (p < nodeOrder.size()) {
            const ninfo* n = nodeNumbered(nodeOrder[p]);
            if (!n || n->activity != 1) {
                ++p;
                continue;
            }
            if (n->code[1] != 0 && n->x > xs) {
                xs = n->x;
                xb = n->x;
                yb = n->y;
                stopped = true;
                break;
            }
            if (n->y < 0.0) {
                const ninfo* before = p > 0 ? nodeNumbered(nodeOrder[p - 1]) : nullptr;
                if (before && before->code[1] == 0) {
                    xb = before->x;
                    yb = before->y;
                }
                stopped = true;
                break;
            }
            ++p;
        }
        if (!stopped && !nodeOrder.empty()) {
            const ninfo* lastNode = nodeNumbered(nodeOrder.back());
            if (lastNode && lastNode->code[1] == 0) {
                xb = lastNode->x;
                yb = lastNode->y;
            }
        }

        SpanWalk walk;
        walk.span = k;
        walk.xa = xa;
        walk.ya = ya;
        walk.xb = xb;
        walk.yb = yb;
        walk.area = std::hypot(xb - xa, yb - ya) * s;
        if (xa < xb) {
            for (int i = 1; i <= elementMapCount; ++i) {
                const elinfo& el =
                    elements[static_cast<std::size_t>(elementMap[static_cast<std::size_t>(i - 1)] - 1)];
                if (el.activity != 1 || el.group != 1) continue;
                const ninfo* a = nodeNumbered(el.node1);
                const ninfo* b = nodeNumbered(el.node2);
                if (!a || !b || !(b->x >= xa + 0.0001 && a->x <= xb - 0.0001)) continue;
                SpanPiece piece;
                piece.element = i;
                piece.x1 = a->x;
                piece.y1 = a->y;
                piece.x2 = b->x;
                piece.y2 = b->y;
                piece.node1Support = a->code[1] != 0;
                piece.node2Support = b->code[1] != 0;
                piece.length = std::hypot(b->x - a->x, b->y - a->y);
                const double Lp = kel::check0(piece.length);
                const double d0 = std::hypot(std::max(0.0, xa - a->x), std::max(0.0, ya - a->y));
                const double d1 = std::hypot(std::min(xb - a->x, b->x - a->x), std::min(yb - a->y, b->y - a->y));
                piece.f0 = d0 / Lp;
                piece.f1 = std::min(1.0, d1 / Lp);
                piece.area = (d1 - d0) * s;
                walk.pieces.push_back(piece);
            }
        }
        walks.push_back(walk);
        if (p < nodeOrder.size()) ++p;
        xa = xb;
        ya = yb;
    }
    return walks;
}

void contBeam::GetCodeLoads() {
    int leading = 0;
    for (int i = 1; i <= elementMapCount; ++i) {
        if (elements[static_cast<std::size_t>(elementMap[static_cast<std::size_t>(i - 1)] - 1)].group != 1) break;
        ++leading;
    }
    allElements = leading <= 1 ? "1" : "1-" + std::to_string(leading);

    cases.setCount(0);
    const kel::CodeForceRows rows = kel::appendLoadCaseTable(*this, *codes, PGlobal(), spans, false);
    roofForce = rows.roofForce;
    codeForce = rows.codeForce;
    codeSection = rows.codeSection;
    codeGarage = rows.garage;

    areaLoads();
    if (beamType == BEAM_ROOF)
        roofLoads(walkSpans());
    else if (beamType == BEAM_FLOOR)
        floorLoads(walkSpans());
}

void contBeam::areaLoads() {
    const GlobalData* names = PGlobal();
    auto caseName = [names](int kind) -> std::string { return names ? names->GetLoadCaseName(kind) : ""; };
    const double s = spacingValue();
    const DesignOption* first = option(1);
    const bool composite = first && first->GetAllowComposite() == 1;

    const double preConstruction = internalPressure(codes->GetPreCompConstruction());
    const double preDead = internalPressure(codes->GetPreCompDead());
    const double construction = internalPressure(codes->GetConstruction());
    const double dead = internalPressure(codes->GetPostCompDead());

    if (composite && preConstruction != 0.0 && s != 0.0) {
        switchCaseOn(1);
        addCodeLoad(caseName(CASE_PC).c_str(), "1", allElements, SYS_PROJECTED, 0.0, 1.0, -preConstruction * s);
    }
    if (composite && preDead != 0.0 && s != 0.0) {
        switchCaseOn(2);
        addCodeLoad(caseName(CASE_PD).c_str(), "2", allElements, SYS_GLOBAL, 0.0, 1.0, -preDead * s);
    }
    if (construction != 0.0 && s != 0.0) {
        switchCaseOn(3);
        addCodeLoad(caseName(CASE_C).c_str(), "3", allElements, SYS_PROJECTED, 0.0, 1.0, -construction * s);
    }
    // The Dead case is always on, even with no dead pressure.
    switchCaseOn(4);
    addCodeLoad(caseName(CASE_D).c_str(), "4", allElements, SYS_GLOBAL, 0.0, 1.0, -dead * s);
    // The dead load of the live-load reduction's limit 0.231 (1 + D/L) is
    // what the floor carries: the pre-composite dead load only where it was
    // placed.
    deadPressure = (composite ? preDead : 0.0) + dead;
}

double contBeam::spanLength(const SpanWalk& walk) {
    return std::hypot(walk.xb - walk.xa, walk.yb - walk.ya);
}

int contBeam::spanPlace(const SpanWalk& walk) const {
    if (walk.pieces.empty()) return 0;
    const SpanPiece& first = walk.pieces.front();
    const SpanPiece& last = walk.pieces.back();
    if (std::fabs(walk.xa) < 0.0001 && std::fabs(first.x1) < 0.0001 && !first.node1Support) return 1;
    if (std::fabs(walk.xb - totalLengthValue) < 0.0001 && std::fabs(last.x2 - totalLengthValue) < 0.0001 &&
        !last.node2Support)
        return 2;
    return 0;
}

void contBeam::placeOnSpan(const SpanWalk& walk, double lo, double hi, const std::string& descr,
                           const std::string& caseList, int ldsys, double py) {
    const double along = spanLength(walk) / kel::check0(walk.xb - walk.xa); // sloped per horizontal inch
    for (const SpanPiece& piece : walk.pieces) {
        // The piece's part of the span, as distances from the span start.
        const double from = (std::max(piece.x1, walk.xa) - walk.xa) * along;
        const double to = (std::min(piece.x2, walk.xb) - walk.xa) * along;
        const double a = std::max(lo, from);
        const double b = std::min(hi, to);
        if (b - a <= 1e-9) continue;
        const double Lp = kel::check0(piece.length);
        addCodeLoad(descr.c_str(), caseList, std::to_string(piece.element), ldsys, piece.f0 + (a - from) / Lp,
                    piece.f0 + (b - from) / Lp, py);
    }
}

void contBeam::roofLoads(const std::vector<SpanWalk>& walks) {
    const GlobalData* names = PGlobal();
    auto caseName = [names](int kind) -> std::string { return names ? names->GetLoadCaseName(kind) : ""; };
    const int n = spans;
    const double s = spacingValue();
    const double slope = rise / kel::check0(run);
    const int code = codes->GetBldgCode();
    const double roofLive = internalPressure(codes->GetRoof());
    double snow1 = 0.0, snow2 = 0.0;
    if (code == 3) {
        snow1 = internalPressure(codes->GetUserSnow());
    } else {
        snow1 = internalPressure(codes->GetSnow(0, slope));
        snow2 = internalPressure(codes->GetSnow(1, slope));
        if (std::fabs(snow1 - snow2) < 0.0001) snow2 = 0.0;
    }
    const bool patternLive = codes->GetPatternLive() != 0;
    const bool patternCases = n > 1 && patternLive && codes->GetPatternPerCent() != 0;
    const double wc = forceLineLoad(roofForce, 900.0, s, std::min(s, 15.0));
    Force shown(roofForce);
    const double forceShown = shown.conv();
    const std::string unit = shown.abbr(CURRENT_UNITS, Units::system, FORCE);
    const std::string roofName = caseName(CASE_R);
    auto caseNumber = [n](int group, int k) { return 14 + group * n + k; };

    for (const SpanWalk& walk : walks) {
        if (walk.pieces.empty()) continue;
        const int k = walk.span;
        const double Ls = spanLength(walk);
        const double A = walk.area;

        const double wr = codes->designRoofLL(roofLive, deadPressure, A, slope);

        struct Full {
            double w;
            int baseCase;
            int kind;
            int patternGroup;
        };
        const Full fulls[3] = {{wr, 13, CASE_R, 0}, {snow1, 5, CASE_S, 24}, {snow2, 6, CASE_S2, 31}};
        for (const Full& f : fulls) {
            if (f.w == 0.0 || s == 0.0) continue;
            switchCaseOn(f.baseCase);
            std::string list = std::to_string(f.baseCase);
            if (patternCases) {
                list += "," + std::to_string(caseNumber(f.patternGroup, k));
                switchCaseOn(caseNumber(f.patternGroup, k));
            }
            placeOnSpan(walk, 0.0, Ls, caseName(f.kind) + " Full Span", list, SYS_PROJECTED, -f.w * s);
        }

        const bool forces = code == 0 && A > roofTestArea && s != 0.0 && wc != 0.0;
        // The force's 30 in are measured along the sloping member, so its
        // intensity is per length of the member (global system), not per
        // horizontal length, which would drop the cosine of the slope.
        auto force = [&](int place, double lo, double hi) {
            const int c = caseNumber(14 + place, k);
            switchCaseOn(c);
            const Patch p = fitPatch(lo, hi, Ls);
            placeOnSpan(walk, p.lo, p.hi,
                        roofName + kel::forceText(place, k, forceShown, unit.c_str(), "1605.2(3)"),
                        std::to_string(c), SYS_GLOBAL, -wc * s * p.scale);
        };
        const int place = spanPlace(walk);
        if (place == 1) {
            if (forces) force(3, 0.0, 30.0);
            continue;
        }
        if (place == 2) {
            if (forces) force(4, Ls - 30.0, Ls);
            continue;
        }
        for (const Full& f : fulls) {
            if (!patternLive || f.w == 0.0 || s == 0.0) continue;
            const double ranges[6][2] = {{0, Ls / 3}, {0, Ls / 2}, {0, 2 * Ls / 3},
                                         {Ls / 3, Ls}, {Ls / 2, Ls}, {2 * Ls / 3, Ls}};
            for (int pattern = 2; pattern <= 7; ++pattern) {
                const int c = caseNumber(f.patternGroup + pattern - 1, k);
                switchCaseOn(c);
                placeOnSpan(walk, ranges[pattern - 2][0], ranges[pattern - 2][1],
                            caseName(f.kind) + kel::patternText(pattern, k), std::to_string(c), SYS_PROJECTED,
                            -f.w * s);
            }
        }
        if (forces) {
            force(0, Ls / 3 - 15.0, Ls / 3 + 15.0);
            force(1, Ls / 2 - 15.0, Ls / 2 + 15.0);
            force(2, 2 * Ls / 3 - 15.0, 2 * Ls / 3 + 15.0);
            force(3, 0.0, 30.0);
            force(4, Ls - 30.0, Ls);
        }
    }
    roofWind(walks);
}

void contBeam::roofWind(const std::vector<SpanWalk>& walks) {
    const GlobalData* names = PGlobal();
    const std::string posX = names ? names->GetLoadCaseName(CASE_W) : "";
    const std::string negX = names ? names->GetLoadCaseName(CASE_WNX) : "";
    const double s = spacingValue();
    const int code = codes->GetBldgCode();
    if (code == 3) {
        const double w = internalPressure(codes->GetUserWind());
        if (w == 0.0 || s == 0.0) return;
        for (int c : {7, 8, 9, 10}) switchCaseOn(c);
        addCodeLoad(posX.c_str(), "8,9,10", allElements, SYS_LOCAL, 0.0, 1.0, -w * s);
        addCodeLoad(posX.c_str(), "7", allElements, SYS_LOCAL, 0.0, 1.0, w * s);
        return;
    }
    const double slope = rise / kel::check0(run);
    const double L = totalLengthValue;
    const double eave = eaveValue();
    // Mean roof height: the eave plus half the rise of the roof over its
    // horizontal length.
    const double h = eave + 0.5 * L * slope;
    auto wind = [&](bool positive, double p, int element, double beg, double end) {
        if (p == 0.0 || s == 0.0 || end - beg <= 1e-9) return;
        switchCaseOn(positive ? 7 : 8);
        addCodeLoad(positive ? posX.c_str() : negX.c_str(), positive ? "7" : "8", std::to_string(element),
                    SYS_LOCAL, beg, end, p * s);
    };
    for (const SpanWalk& walk : walks) {
        const int place = spanPlace(walk);
        for (const SpanPiece& piece : walk.pieces) {
            double a = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
            codes->GetRoofWind(piece.area, h, eave + piece.y1 + 0.5 * (piece.y2 - piece.y1), L, 1200.0, slope, a, p1,
                               p2, p3, p4);
            // An overhang at either end takes the inward roof pressure with
            // the inward case and the overhang's own uplift with the outward
            // one: a beam drawn the other way round carries the same loads.
            // (The left overhang took uplift in both cases before, so a steep
            // roof's left overhang was never pressed down by the wind.)
            if (place == 1 || place == 2) {
                const double from = place == 1 ? 0.0 : piece.f0;
                wind(true, p1, piece.element, from, piece.f1);
                wind(false, p4, piece.element, from, piece.f1);
                continue;
            }
            const double dx = kel::check0(piece.x2 - piece.x1);
            double lo = piece.f0, hi = piece.f1;
            if (walk.xa < a) {
                const double m = std::clamp((a - piece.x1) / dx, piece.f0, piece.f1);
                wind(true, p1, piece.element, piece.f0, m);
                wind(false, p3, piece.element, piece.f0, m);
                lo = m;
            }
            if (L - a < walk.xb) {
                const double M = std::clamp((L - a - piece.x1) / dx, piece.f0, piece.f1);
                wind(true, p1, piece.element, M, piece.f1);
                wind(false, p3, piece.element, M, piece.f1);
                hi = M;
            }
            // Edge zones that overlap leave no interior.
            if (hi - lo >= 0.0001) {
                wind(true, p1, piece.element, lo, hi);
                wind(false, p2, piece.element, lo, hi);
            }
        }
    }
}

void contBeam::floorLoads(const std::vector<SpanWalk>& walks) {
    const GlobalData* names = PGlobal();
    const std::string liveName = names ? names->GetLoadCaseName(CASE_L) : "";
    const int n = spans;
    const double s = spacingValue();
    const int code = codes->GetBldgCode();
    const double floorLive = internalPressure(codes->GetFloor());
    const bool patternLive = codes->GetPatternLive() != 0;
    const bool patternCases = n > 1 && patternLive && codes->GetPatternPerCent() != 0;
    // A garage force spreads over the width of a wheel's footprint: 10 in,
    // or the spacing when that is smaller, so the load never turns upward.
    const double c = codeGarage ? 1.0 : 30.0;
    const double wc = codeGarage ? forceLineLoad(codeForce, 20.0, s, std::min(s, 10.0))
                                 : forceLineLoad(codeForce, 900.0, s, std::min(s, 15.0));
    Force shown(codeForce);
    const double forceShown = shown.conv();
    const std::string unit = shown.abbr(CURRENT_UNITS, Units::system, FORCE);
    auto caseNumber = [n](int group, int k) { return 14 + group * n + k; };

    for (const SpanWalk& walk : walks) {
        if (walk.pieces.empty()) continue;
        const int k = walk.span;
        const double Ls = spanLength(walk);
        double wf = floorLive;
        if (codes->GetUseLLReduction())
            wf = (1.0 - codes->reductionFactorFloorLL(floorLive, deadPressure, walk.area, 1, spanPlace(walk) != 0)) *
                 floorLive;

        if (wf != 0.0 && s != 0.0) {
            switchCaseOn(14);
            std::string list = "14";
            if (patternCases) {
                list += "," + std::to_string(caseNumber(7, k));
                switchCaseOn(caseNumber(7, k));
            }
            placeOnSpan(walk, 0.0, Ls, liveName + " Full Span", list, SYS_PROJECTED, -wf * s);
        }
        const bool forces = code <= 2 && s != 0.0 && wc != 0.0;
        auto force = [&](int place, double lo, double hi) {
            const int cs = caseNumber(19 + place, k);
            switchCaseOn(cs);
            const Patch p = fitPatch(lo, hi, Ls);
            placeOnSpan(walk, p.lo, p.hi,
                        liveName + kel::forceText(place, k, forceShown, unit.c_str(), codeSection),
                        std::to_string(cs), SYS_PROJECTED, -wc * s * p.scale);
        };
        const int place = spanPlace(walk);
        if (place == 1) {
            if (forces) force(3, 0.0, c);
            continue;
        }
        if (place == 2) {
            if (forces) force(4, Ls - c, Ls);
            continue;
        }
        if (patternLive && wf != 0.0 && s != 0.0) {
            const double ranges[6][2] = {{0, Ls / 3}, {0, Ls / 2}, {0, 2 * Ls / 3},
                                         {Ls / 3, Ls}, {Ls / 2, Ls}, {2 * Ls / 3, Ls}};
            for (int pattern = 2; pattern <= 7; ++pattern) {
                const int cs = caseNumber(7 + pattern - 1, k);
                switchCaseOn(cs);
                placeOnSpan(walk, ranges[pattern - 2][0], ranges[pattern - 2][1],
                            liveName + kel::patternText(pattern, k), std::to_string(cs), SYS_PROJECTED, -wf * s);
            }
        }
        if (forces) {
            force(0, Ls / 3 - c / 2, Ls / 3 + c / 2);
            force(1, Ls / 2 - c / 2, Ls / 2 + c / 2);
            force(2, 2 * Ls / 3 - c / 2, 2 * Ls / 3 + c / 2);
            force(3, 0.0, c);
            force(4, Ls - c, Ls);
        }
    }
}
