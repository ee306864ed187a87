// The user loads of a column's analysis model: element loads on the column's
// one element by force component, measured along the column from its base;
// pattern copies of live-type loads span by span; the self weight; and the
// load combinations on top. A load position off the column is reported and
// the model is not solved.

#include "column/cont_column.h"

#include "codes/codes.h"
#include "column/column_load_direction.h"
#include "core/list_parser.h"
#include "core/number_routines.h"
#include "model/load_case_table.h"
#include "project/project.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* correctIt = "Please correct before attempting to solve";

using column_loads::Placement;

} // namespace

void contColumn::refusePosition(const char* what) {
    ++refusedPositions;
    project->ShowMessageBox(what, correctIt);
}

int contColumn::GetSpan(double d, double& start, double& end) const {
    start = end = 0.0;
    if (nodes.count() < 2) return -1;
    int span = -1;
    for (int i = 1; i < nodes.count(); ++i) {
        const ninfo& a = nodes[static_cast<std::size_t>(i - 1)];
        const ninfo& b = nodes[static_cast<std::size_t>(i)];
        start = std::hypot(a.x, a.y);
        end = std::hypot(b.x, b.y);
        span = i;
        if (end > d) break;
    }
    return span;
}

void contColumn::GetLoads() {
    spans = nodes.count() - 1;
    refusedPositions = 0;
    GetCodeLoads();

    const double sign = codes->GetLoadsActDown() ? -1.0 : 1.0;
    const unsigned percent = codes->GetPatternPerCent();
    const bool patternsOn = spans > 1 && codes->GetPatternLive() != 0 && percent != 0;
    const double L = columnLength();
    const double Lp = kel::check0(L);
    // Lengths typed in feet and inches may round a little past the top: a
    // concentrated load within the next whole inch is taken at the top.
    const double Lceil = std::ceil(L);
    const bool vertical = isVertical();

    for (int slot = 0; slot < loadSlots; ++slot) {
        const contColumnLoads& ul = *loads[static_cast<std::size_t>(slot)];
        const int kind = ul.GetLoadCase();
        const int type = ul.GetType();
        const int comp = ul.GetComponent();
        const double ell = ul.lengthValue();
        const double w = ul.unifValue(), w1 = ul.linrBegValue(), w2 = ul.linrEndValue();
        const double P = ul.concValue();
        const int kindSystem = kel::loadSystemOfKind(kind);

        if (!ul.carriesLoad(P)) continue;

        const Placement place = column_loads::placementOf(comp, kind, vertical);
        const double factor = place.signedValue ? sign : 1.0;
        // Live-type shear in the plane is laid span by span as well.
        const bool patterned = patternsOn && comp == COMP_SHEAR_IN && kindSystem == SYS_PROJECTED;

        el_loads base;
        base.activity = 1;
        base.group = 1;
        base.description = ul.GetDescr();
        assignLCase(static_cast<LoadCases>(kind), base.caselist, 0, 0);
        base.elemlist = "1";
        base.ex = ul.offsetXValue();
        base.ey = ul.offsetYValue();
        base.ez = 0.0;
        base.ldtype = type;
        base.dist_spec = 1;
        base.ldsys = place.ldsys;
        auto add = [this](el_loads load) {
            load.number = elementLoads.count() + 1;
            addElementLoad(load);
        };
        // The pattern case of a span, empty when the kind has none.
        auto patternCase = [&](int span) {
            std::string text;
            if (span != -1) assignLCase(static_cast<LoadCases>(kind), text, 1, span);
            return text;
        };

        const std::string& starts = ul.startText();
        for (const kel::ListItem& item : kel::listItems(starts.c_str())) {
            const double first = item.first, count = item.count;
            for (int repeat = 0; repeat < static_cast<int>(count); ++repeat) {
                const double a = first;
                if (type == LOAD_CONC) {
                    if (a < 0.0) {
                        refusePosition("Concentrated load has a negative distance");
                        continue;
                    }
                    if (a > Lceil) {
                        refusePosition("Concentrated load is beyond end of member");
                        continue;
                    }
                    el_loads load = base;
                    load.dist_list = kel::loadFraction(std::min(a, L), L);
                    load.load_value[1 + place.component] = P * factor;
                    add(load);
                    if (patterned) {
                        double sa = 0, sb = 0;
                        const std::string text = patternCase(GetSpan(a, sa, sb));
                        if (!text.empty()) {
                            load.caselist = text;
                            add(load);
                        }
                    }
                    continue;
                }

                // A distributed load needs some part of it on the column.
                const double b = a + ell;
                const bool uniform = type == LOAD_UNIF;
                if (b <= 0.0) {
                    refusePosition(uniform ? "End of uniform load is before start of member"
                                           : "End of linear load is before start of member");
                    continue;
                }
                if (a >= L) {
                    refusePosition(uniform ? "Start of uniform load beyond end of member"
                                           : "Start of linear load beyond end of member");
                    continue;
                }
                // A load that runs past the top would be cut there without a
                // word; the rounding of a feet-inch length is allowed for as
                // for a point load.
                if (b > Lceil) {
                    refusePosition(uniform ? "End of uniform load beyond end of member"
                                           : "End of linear load beyond end of member");
                    continue;
                }
                el_loads load = base;
                load.load_value[0] = a / Lp;
                load.load_value[1] = b / Lp;
                if (uniform) {
                    load.load_value[2 + place.component] = w * factor;
                } else {
                    load.load_value[2 + 2 * place.component] = w1 * factor;
                    load.load_value[3 + 2 * place.component] = w2 * factor;
                }
                add(load);
                if (!patterned) continue;

                // Pattern copies: the load cut at the span ends, each part in
                // the full-span pattern case of its span.
                const double ellP = kel::check0(ell);
                double z = a, y = b, u1 = w1, u2 = w2, sa = 0, sb = 0;
                int span = GetSpan(z, sa, sb);
                while (span != -1) {
                    const std::string text = patternCase(span);
                    if (text.empty()) break;
                    if (uniform) {
                        y = std::min(std::min(y, sb), L);
                    } else if (b > L || b > sb) {
                        u2 = w2 - (b - sb) * (w2 - w1) / ellP;
                        y = sb;
                    }
                    el_loads copy = load;
                    copy.caselist = text;
                    copy.load_value[0] = z / Lp;
                    copy.load_value[1] = y / Lp;
                    if (!uniform) {
                        copy.load_value[2 + 2 * place.component] = u1 * factor;
                        copy.load_value[3 + 2 * place.component] = u2 * factor;
                    }
                    add(copy);
                    if (b <= y || L <= y) break;
                    z = y + 0.0001;
                    y = b;
                    u1 = u2;
                    u2 = w2;
                    span = GetSpan(z, sa, sb);
                }
            }
        }
    }

    kel::addSelfWeight(*this, *codes, PGlobal());
    GetCombinations();
}
