// The user loads of the analysis model: element and nodal loads from the
// thirty beam loads, pattern copies of live-type loads span by span, the self
// weight, and the load combinations on top.

#include "beam/cont_beam.h"
#include "beam/model_arrays.h"

#include "codes/codes.h"
#include "core/global_data.h"
#include "core/list_parser.h"
#include "core/number_routines.h"
#include "model/load_case_table.h"

#include <algorithm>
#include <cmath>

using beam_model::recordAt;

namespace {

bool isWind(int kind) {
    return kel::loadSystemOfKind(kind) == SYS_LOCAL;
}

std::string numberText(int n) {
    return std::to_string(n);
}

} // namespace

void contBeam::switchCaseOn(int reference) {
    kel::switchCaseOn(*this, reference);
}

int contBeam::GetSpan(double x, double& start, double& end) const {
    start = end = 0.0;
    int span = 0;
    double last = 0.0;
    const ninfo* previous = nullptr;
    for (int entry : nodeOrder) {
        const ninfo* n = nodeNumbered(entry);
        if (!n || n->activity != 1) continue;
        // A grade beam's ground nodes, restrained in every freedom, lie below
        // the beam and end it; taken for supports they would each close a span.
        if (n->y < 0.0) {
            start = last;
            end = previous ? previous->x : last;
            if (previous && previous->code[1] == 0) ++span;
            return span > 0 ? span : -1;
        }
        if (n->code[1] != 0 && n->x > last) {
            start = last;
            end = n->x;
            ++span;
            last = n->x;
            if (x < n->x) return span;
        }
        previous = n;
    }
    start = last;
    end = previous ? previous->x : 0.0;
    if (previous && previous->code[1] == 0) ++span;
    return span > 0 ? span : -1;
}

int contBeam::countSpans() const {
    // Every support past the last one closes a span; a free end beyond the
    // last support is a span of its own.
    int count = 0;
    double last = 0.0;
    const ninfo* previous = nullptr;
    bool stopped = false;
    for (int entry : nodeOrder) {
        const ninfo* n = nodeNumbered(entry);
        if (!n || n->activity != 1) continue;
        if (n->y < 0.0) { // a grade beam's ground node: the beam ended before it
            if (previous && previous->code[1] == 0) ++count;
            stopped = true;
            break;
        }
        if (n->code[1] != 0 && n->x > last) {
            ++count;
            last = n->x;
        }
        previous = n;
    }
    if (!stopped && previous && previous->code[1] == 0) ++count;
    return count;
}

void contBeam::GetLoads() {
    spans = countSpans();

    GetCodeLoads();
    // The code loads come first; the user loads follow them.
    const int codeLoads = elementLoads.count();

    const double sign = codes->GetLoadsActDown() ? -1.0 : 1.0;
    const bool partialPatterns = codes->GetPatternLive() != 0 && codes->GetPatternPerCent() != 0;
    const bool patterns = spans >= 2 && partialPatterns;
    // Below 100 per cent the part of a span a partial pattern leaves unloaded
    // still carries a share of the live load (model/pattern_loads.cpp).
    const bool restLoaded = codes->GetPatternPerCent() < 100;
    droppedLoadSlot = 0;

    struct Member {
        int position;
        double x1, x2;
    };
    std::vector<Member> members;
    for (int i = 1; i <= elementMapCount; ++i) {
        const elinfo& el = elements[static_cast<std::size_t>(elementMap[static_cast<std::size_t>(i - 1)] - 1)];
        // Only the beam members carry loads; the ground springs of a grade
        // beam stand under it.
        if (el.activity != 1 || el.group != 1) continue;
        const ninfo* a = nodeNumbered(el.node1);
        const ninfo* b = nodeNumbered(el.node2);
        if (a && b) members.push_back({i, a->x, b->x});
    }
    // The beam's extent: a distributed load that runs past an end would be
    // cut there without a word, as a point load beyond it would be lost.
    double beamStart = 0.0, beamEnd = 0.0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        beamStart = i == 0 ? std::min(members[i].x1, members[i].x2) : std::min({beamStart, members[i].x1, members[i].x2});
        beamEnd = i == 0 ? std::max(members[i].x1, members[i].x2) : std::max({beamEnd, members[i].x1, members[i].x2});
    }
    // Lengths typed in feet, inches and fractions round a little (inches).
    constexpr double slack = 0.01;

    // A live load is part of every partial pattern of its span (the left or
    // right third, half or two thirds loaded) where it stands in the loaded
    // part. A pattern takes the place of the plain live case in its
    // combinations, and live load goes where it does the most harm: left
    // out, a load would be missing from the very combinations that load the
    // part of the span it stands on (the shear inside a span is worst under
    // them). The loaded parts are those of the code's pattern loads on the
    // same member (members end at the supports, so a member lies in one span).
    struct PatternPart {
        int type;                // 2 to 7
        std::string caseNumber;  // the pattern's case
        double begin, end;       // the loaded part, in inches from the member's end 1
    };
    auto patternParts = [&](int kind, const Member& m, double at) {
        std::vector<PatternPart> parts;
        double sa = 0, sb = 0;
        const int span = GetSpan(at, sa, sb);
        if (span == -1) return parts;
        const double L = m.x2 - m.x1;
        const std::string element = numberText(m.position);
        for (int type = 2; type <= 7; ++type) {
            const st_cases* row = kel::patternCase(*this, static_cast<LoadCases>(kind), type, span);
            if (!row || row->activity != 1) continue;
            const std::string number = numberText(row->number);
            for (int i = 0; i < codeLoads; ++i) {
                const el_loads& code = elementLoads[static_cast<std::size_t>(i)];
                if (code.activity != 1 || code.caselist != number || code.elemlist != element) continue;
                parts.push_back({type, number, code.load_value[0] * L, code.load_value[1] * L});
            }
        }
        return parts;
    };
    // A point load on the point between a loaded part and the rest stands in
    // both, unless the rest carries a share of the live load: then it counts
    // with the left part alone, so that no combination takes it twice.
    auto pointInPatterns = [&](const el_loads& piece, int kind, const Member& m, double a) {
        bool taken[8] = {};
        for (const PatternPart& part : patternParts(kind, m, a)) {
            if (taken[part.type] || (restLoaded && part.type >= 5 && taken[part.type - 3])) continue;
            const double at = a - m.x1;
            if (at < part.begin - slack || at > part.end + slack) continue;
            taken[part.type] = true;
            el_loads copy = piece;
            copy.caselist = part.caseNumber;
            addElementLoad(copy);
        }
    };
    // A distributed piece [p, q] (inches from the member's end 1, start and
    // end values v1 and v2 of a linear load) is cut to each loaded part.
    auto pieceInPatterns = [&](const el_loads& piece, int kind, const Member& m, double p, double q, double v1,
                               double v2) {
        if (q - p < 0.0001) return;
        const double Lp = kel::check0(m.x2 - m.x1);
        for (const PatternPart& part : patternParts(kind, m, m.x1 + (p + q) / 2)) {
            const double from = std::max(p, part.begin), to = std::min(q, part.end);
            if (to - from < 0.0001) continue;
            el_loads copy = piece;
            copy.caselist = part.caseNumber;
            copy.load_value[0] = from / Lp;
            copy.load_value[1] = to / Lp;
            if (static_cast<int>(piece.ldtype) == LOAD_LINR) {
                copy.load_value[4] = v1 + (v2 - v1) * (from - p) / (q - p);
                copy.load_value[5] = v1 + (v2 - v1) * (to - p) / (q - p);
            }
            addElementLoad(copy);
        }
    };

    for (int slot = 0; slot < loadSlots; ++slot) {
        const contBeamLoads& ul = *loads[static_cast<std::size_t>(slot)];
        const int kind = ul.GetLoadCase();
        const int type = ul.GetType();
        const double ell = ul.lengthValue();
        const double w = ul.unifValue(), w1 = ul.linrBegValue(), w2 = ul.linrEndValue();
        const double P = ul.concValue();
        const int ldsys = kel::loadSystemOfKind(kind);
        const bool patterned = patterns && ldsys == SYS_PROJECTED;
        std::string plainCase;

        el_loads base;
        base.activity = 1;
        base.group = 1;
        base.description = ul.GetDescr();
        base.ex = ul.offsetValue();
        base.dist_spec = 1;
        base.ldsys = ldsys;
        // The user load's piece on one member, in the load's plain case.
        auto pieceOn = [&](const auto& m) {
            el_loads piece = base;
            piece.number = elementLoads.count() + 1;
            assignLCase(static_cast<LoadCases>(kind), plainCase, 0, 0);
            piece.caselist = plainCase;
            piece.elemlist = numberText(m.position);
            return piece;
        };

        const std::string& starts = ul.startText();
        auto eachStart = [&](auto visit) {
            for (const kel::ListItem& item : kel::listItems(starts.c_str()))
                for (int i = 0; i < static_cast<int>(item.count); ++i) visit(item.first);
        };

        if (!ul.carriesLoad(P)) continue;
        if (type == LOAD_UNIF || type == LOAD_LINR) {
            const double ellP = kel::check0(ell);
            eachStart([&](double a) {
                const double b = a + ell;
                if (std::min(a, b) < beamStart - slack || std::max(a, b) > beamEnd + slack) {
                    if (droppedLoadSlot == 0) droppedLoadSlot = slot + 1;
                    return;
                }
                bool placed = false;
                for (const Member& m : members) {
                    if (!(m.x1 <= b && m.x2 >= a)) continue;
                    placed = true;
                    const double L = m.x2 - m.x1;
                    const double Lp = kel::check0(L);
                    const double p = std::max(a - m.x1, 0.0);
                    const double q = std::min(b - m.x1, L);
                    el_loads piece = pieceOn(m);
                    piece.ldtype = type;
                    piece.load_value[0] = p / Lp;
                    piece.load_value[1] = q / Lp;
                    double v2 = w2;
                    if (type == LOAD_UNIF) {
                        piece.load_value[3] = w * sign;
                    } else {
                        double v1 = w1;
                        if (a < m.x1) v1 = w1 + (w2 - w1) * (m.x1 - a) / ellP;
                        if (b - m.x1 > L) v2 = w2 - (w2 - w1) * (b - m.x1 - L) / ellP;
                        piece.load_value[4] = v1 * sign;
                        piece.load_value[5] = v2 * sign;
                    }
                    addElementLoad(piece);
                    if (patterned) {
                        // Pattern copies: the piece cut at the span ends, each part
                        // in the full-span pattern case of its span.
                        double z = 0, y = 0, u1 = 0, u2 = 0;
                        if (type == LOAD_UNIF) {
                            z = std::max(a, m.x1);
                            y = std::min(b, m.x2);
                        } else {
                            z = a;
                            y = b;
                            u1 = w1;
                            u2 = w2;
                            if (a < m.x1) {
                                z = m.x1;
                                u1 = w1 + (m.x1 - a) * (w2 - w1) / ellP;
                            }
                        }
                        double sa = 0, sb = 0;
                        int span = GetSpan(z, sa, sb);
                        while (span != -1) {
                            std::string patternCase;
                            assignLCase(static_cast<LoadCases>(kind), patternCase, 1, span);
                            if (patternCase.empty()) break;
                            if (type == LOAD_UNIF) {
                                y = std::min(std::min(y, sb), m.x2);
                            } else if (b > m.x2 || b > sb) {
                                if (sb > m.x2) {
                                    u2 = w2 - (b - m.x2) * (w2 - w1) / ellP;
                                    y = m.x2;
                                } else {
                                    u2 = w2 - (w2 - w1) * (b - sb) / ellP;
                                    y = sb;
                                }
                            }
                            el_loads copy = piece;
                            copy.caselist = patternCase;
                            copy.load_value[0] = (z - m.x1) / Lp;
                            copy.load_value[1] = std::min(y - m.x1, L) / Lp;
                            if (type == LOAD_LINR) {
                                copy.load_value[4] = u1 * sign;
                                copy.load_value[5] = u2 * sign;
                            }
                            addElementLoad(copy);
                            if (!(b > y && y < m.x2)) break;
                            z = y + 0.0001;
                            y = b;
                            if (type == LOAD_LINR) {
                                u1 = u2;
                                u2 = v2;
                            }
                            span = GetSpan(z, sa, sb);
                        }
                    }
                    if (partialPatterns && ldsys == SYS_PROJECTED)
                        pieceInPatterns(piece, kind, m, p, q, piece.load_value[4], piece.load_value[5]);
                }
                if (!placed && droppedLoadSlot == 0) droppedLoadSlot = slot + 1;
            });
        } else if (type == LOAD_CONC) {
            eachStart([&](double a) {
                if (!isWind(kind)) {
                    bool nodal = false;
                    for (int i = 1; i <= nodes.count(); ++i) {
                        const ninfo* n = nodeNumbered(i);
                        // Only a support on the beam line takes the load
                        // itself; a ground spring's foot is no place for it.
                        if (!n || n->code[1] == 0 || n->y < 0.0 || std::fabs(n->x - a) > 0.25) continue;
                        nodalLoads.add();
                        nd_loads& nl = recordAt(nodalLoads, nodalLoads.count());
                        nl = nd_loads();
                        nl.activity = 1;
                        nl.number = nodalLoads.count();
                        nl.description = ul.GetDescr();
                        assignLCase(static_cast<LoadCases>(kind), plainCase, 0, 0);
                        nl.caselist = plainCase;
                        nl.node_list = numberText(i);
                        nl.py = P * sign;
                        nodal = true;
                    }
                    if (nodal) return;
                }
                for (const Member& m : members) {
                    if (!(m.x1 <= a && a <= m.x2)) continue;
                    el_loads piece = pieceOn(m);
                    piece.ldtype = LOAD_CONC;
                    piece.dist_list = kel::loadFraction(a - m.x1, m.x2 - m.x1);
                    piece.load_value[2] = P * sign;
                    addElementLoad(piece);
                    if (patterned) {
                        double sa = 0, sb = 0;
                        const int span = GetSpan(a, sa, sb);
                        std::string patternCase;
                        if (span != -1) assignLCase(static_cast<LoadCases>(kind), patternCase, 1, span);
                        if (!patternCase.empty()) {
                            el_loads copy = piece;
                            copy.caselist = patternCase;
                            addElementLoad(copy);
                        }
                    }
                    if (partialPatterns && ldsys == SYS_PROJECTED) pointInPatterns(piece, kind, m, a);
                    return;
                }
                if (droppedLoadSlot == 0) droppedLoadSlot = slot + 1;
            });
        }
    }

    kel::addSelfWeight(*this, *codes, PGlobal());

    GetCombinations();
}
