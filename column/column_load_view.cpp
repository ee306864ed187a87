// The column's load view: the load stations of every case along the column,
// and the loads of one case in the in-plane panel or the out-of-plane side
// view, with their bands, arrows, moment arcs, legend and titles.

#include "graphics/graphics.h"
#include "graphics/result_diagrams.h"
#include "codes/codes.h"
#include "column/column_load_direction.h"
#include "column/cont_column.h"
#include "core/units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using namespace diagrams::colour;

// Where a load case's diagram stands, by the system the analysis lays the
// panel's shear in: over the column's top for projected loads, along the
// member for global ones, out from it for loads square to the column.
enum class Placement { Projected, AlongMember, Normal };

Placement placementOf(int ldsys) {
    switch (ldsys) {
    case SYS_GLOBAL: return Placement::AlongMember;
    case SYS_LOCAL: return Placement::Normal;
    default: return Placement::Projected;
    }
}

// Components of the station arrays the column's loads fill.
constexpr int OUT_OF_PLANE_SHEAR = 0, IN_PLANE_SHEAR = 1, AXIAL = 2, MAJOR_MOMENT = 3, MINOR_MOMENT = 4;

// Below this angle (radians, a little under 45 degrees) the legend has room beside the column.
constexpr double legendAngle = 0.7852981633974483;


} // namespace

bool contColumn::hasWeakAxisUserLoads() {
    for (int i = 0; i < loadSlots; ++i) {
        const contColumnLoads* l = load(i);
        if (!l) continue;
        const int component = l->GetComponent();
        if (component != 2 && component != 4) continue;
        switch (l->GetType()) {
        case LOAD_CONC:
            if (l->concValue() != 0.0) return true;
            break;
        case LOAD_UNIF:
            if (l->unifValue() != 0.0) return true;
            break;
        case LOAD_LINR:
            if (l->linrBegValue() != 0.0 || l->linrEndValue() != 0.0) return true;
            break;
        default: return true;
        }
    }
    return false;
}

void contColumn::buildLoads() {
    // The column runs from the origin: its length is that of its top node.
    double L = 0.0;
    if (nodes.count() > 0 && nodes.count() <= static_cast<int>(nodes.size())) {
        const ninfo& top = nodes[static_cast<std::size_t>(nodes.count() - 1)];
        L = std::hypot(top.x, top.y);
    }
    diagrams::buildLoadStations(*this, L);
}

void contColumn::drawLoads(Graphics& g, int plane, double* low, double* high) {
    const std::string name = g.GetLoadModeCase();
    if (name.empty() || cases.count() < 1) return;
    if (high) high[1] += std::max(high[0] / 3.0, 150.0);

    diagrams::CaseStations st;
    if (!diagrams::readCaseStations(*this, name, [this] { buildLoads(); }, st)) return;

    const bool inPlane = plane == 1;
    const int distributed = inPlane ? IN_PLANE_SHEAR : OUT_OF_PLANE_SHEAR;
    const int force = inPlane ? IN_PLANE_SHEAR : OUT_OF_PLANE_SHEAR;
    const int moment = inPlane ? MAJOR_MOMENT : MINOR_MOMENT;
    // The in-plane panel is drawn from the other side of the column.
    const double ps = inPlane ? -1.0 : 1.0;
    const double labelSign = inPlane && PCode() && PCode()->GetLoadsActDown() ? -1.0 : 1.0;
    const double D = inPlane ? GetMaxDepth() : 12.0;
    const double a = inPlane ? elevationValue() : 0.0;
    const double c = std::cos(a), s = std::sin(a), t = std::tan(a);

    double minD = 1e6, maxD = -1e6, minC = 1e6, maxC = -1e6, minM = 1e6, maxM = -1e6;
    for (std::size_t k = 0; k < st.x.size(); ++k) {
        for (double q : {ps * st.wr[distributed][k], ps * st.wl[distributed][k]}) {
            minD = std::min(minD, q);
            maxD = std::max(maxD, q);
        }
        minC = std::min(minC, ps * st.co[force][k]);
        maxC = std::max(maxC, ps * st.co[force][k]);
        if (inPlane) {
            minC = std::min(minC, ps * st.co[AXIAL][k]);
            maxC = std::max(maxC, ps * st.co[AXIAL][k]);
        }
        const double m = std::fabs(st.co[moment][k]) / 2;
        minM = std::min(minM, -m);
        maxM = std::max(maxM, m);
    }
    if (high) {
        if (high[1] == 0.0 && low && low[1] == 0.0) high[1] = 1000.0;
        if (maxM > -1e6 && low) low[1] -= std::max(high[0] / 9.0, 50.0);
        return;
    }

    const diagrams::LoadScales scales = diagrams::loadScales(minC, maxC, minD, maxD);
    const double kC = scales.concentrated, kD = scales.distributed;
    const double kM = diagrams::loadScales(minM, maxM, 0.0, 0.0).concentrated;
    const double o = minD * kD;
    double L = 0.0;
    if (nodes.count() > 0 && nodes.count() <= static_cast<int>(nodes.size())) {
        const ninfo& top = nodes[static_cast<std::size_t>(nodes.count() - 1)];
        L = std::hypot(top.x, top.y);
    }
    const double B0 = D + 5 - o;

    g.SetReferenceAngle(a);
    g.setFontType("Arial", 12, 400, 0);
    g.setTextAngle(1, 0);
    g.setTextColor(gfx::WHITE);

    // The shear is drawn the way the analysis applies it; the side view is
    // a plane of its own, across which the out-of-plane shear acts.
    const bool vertical = isVertical();
    const column_loads::Placement shear =
        column_loads::placementOf(inPlane ? COMP_SHEAR_IN : COMP_SHEAR_OUT, st.kind, vertical);
    const Placement placement = placementOf(shear.ldsys);
    const column_loads::Direction n =
        inPlane ? column_loads::directionOf(shear, a, L) : column_loads::Direction{0.0, 1.0};
    const double nx = n.x, ny = n.y;
    const column_loads::Direction along =
        column_loads::directionOf(column_loads::placementOf(COMP_AXIAL, st.kind, vertical), a, L);
    auto base = [&](double p, double& x, double& y) {
        x = p * c - B0 * s;
        y = placement == Placement::Projected ? L * s + B0 * c : p * s + B0 * c;
    };

    // The legend: which way the loads of this case act.
    if (a < legendAngle) {
        const double B = L * s + B0 * c, xa = L * c + 10;
        const bool second = o != 0.0 || minC != 0.0;
        if (placement == Placement::Normal) {
            const double P0x = L * c - B0 * s, P0y = B;
            const double Ax = P0x - 15 * c, Ay = P0y - 15 * s;
            const double Bx = Ax + 30 * s, By = Ay - 30 * c;
            const double q = 90 * a / 3.14, r = 90 * a / 4.71;
            diagrams::drawLegendLine(g, -B0 * s, B0 * c, P0x, P0y);
            diagrams::drawLegendLine(g, P0x + 25 - 7.5 * c - 90 * a / 23.55, P0y - 7.5 * s + 90 * a / 3.925,
                                     P0x + 25 - 22.5 * c - 90 * a / 23.55, P0y - 22.5 * s + 90 * a / 3.925);
            g.setTextAngle(1, t);
            const double tailX = Ax + 25 - q, tailY = Ay + 30 + r;
            if (inPlane)
                diagrams::drawLegendArrow(g, tailX, tailY, Bx + 25 - q, By + 30 + r, "Inward", "BOTTOM_LEFT",
                                          tailX, tailY);
            else
                diagrams::drawLegendArrow(g, tailX, tailY, Bx + 25 - q, By + 30 + r, "+", "BOTTOM_LEFT",
                                          Ax + 25, Ay + 25);
            if (second) {
                const double ox = Ax + 25 + q, oy = Ay + q - 25;
                diagrams::drawLegendArrow(g, ox, oy, ox - 30 * s, oy + 30 * c, inPlane ? "Outward" : nullptr,
                                          "TOP_LEFT", ox, oy);
            }
        } else {
            if (placement == Placement::Projected)
                diagrams::drawLegendLine(g, -B0 * s, B, L * c, B);
            else
                diagrams::drawLegendLine(g, -B0 * s, B0 * c, L * c - B0 * s, B);
            diagrams::drawLegendLine(g, L * c + 17.5, B, L * c + 2.5, B);
            diagrams::drawLegendArrow(g, xa, B + 30, xa, B, inPlane ? "Down" : "+", "BOTTOM_LEFT", xa,
                                      B + 30);
            if (second)
                diagrams::drawLegendArrow(g, xa, B - 30, xa, B, inPlane ? "Up" : nullptr, "TOP_LEFT", xa,
                                          B - 30);
        }
        g.setTextAngle(1, 0);
    }

    // Distributed loads: bands out from the base line, labelled at their tips.
    g.setTextAlignment("BOTTOM_RIGHT");
    g.setLineType(Graphics::FILL_SOLID, blue);
    g.SetBrushColor(blue);
    g.setTextColor(gfx::WHITE);
    double lastLabel = 0.0;
    auto loadLabel = [&](double stored, double x, double y) {
        if (stored == lastLabel) return;
        lastLabel = stored;
        g.DrawTextWithSprite(x, y, diagrams::distributedLabel(stored * labelSign));
    };
    for (std::size_t j = 0; j + 1 < st.x.size(); ++j) {
        const double va = ps * st.wr[distributed][j], vb = ps * st.wl[distributed][j + 1];
        if (va == 0.0 && vb == 0.0) continue;
        double ax, ay, bx, by;
        base(st.x[j], ax, ay);
        base(st.x[j + 1], bx, by);
        const double tax = ax + va * kD * nx, tay = ay + va * kD * ny;
        const double tbx = bx + vb * kD * nx, tby = by + vb * kD * ny;
        g.RequestOutline();
        if (g.drawFilledPolygon(ax, ay, tax, tay, tbx, tby, bx, by) != 1) continue;
        loadLabel(st.wr[distributed][j], tax, tay);
        loadLabel(st.wl[distributed][j + 1], tbx, tby);
    }

    // Concentrated forces and moments.
    const double degrees = a * 180.0 / std::numbers::pi;
    for (std::size_t j = 0; j < st.x.size(); ++j) {
        const double p = st.x[j];
        double px, py;
        base(p, px, py);
        const double qx = p * c - s * D / 2, qy = p * s + c * D / 2;
        const double F = st.co[force][j];
        if (std::fabs(F) >= 0.0001) {
            g.setLineType(Graphics::FILL_SOLID, red);
            g.SetBrushColor(red);
            const double ex = px + std::fabs(F) * kC * nx, ey = py + std::fabs(F) * kC * ny;
            double tailX = px, tailY = py, headX = ex, headY = ey;
            if (F < 0) tailX = ex, tailY = ey, headX = px, headY = py;
            g.drawArrow(tailX, tailY, headX, headY);
            g.setTextColor(gfx::WHITE);
            g.setTextAlignment("BOTTOM_RIGHT");
            if (placement == Placement::Normal) g.setTextAngle(std::cos(degrees * std::numbers::pi / 180.0),
                                                               std::sin(degrees * std::numbers::pi / 180.0));
            g.DrawTextWithSprite(tailX, (tailY + headY) / 2, diagrams::forceLabel(F * labelSign));
            g.setTextAngle(1, 0);
        }
        const double F2 = inPlane ? st.co[AXIAL][j] : 0.0;
        if (std::fabs(F2) >= 0.0001) {
            g.setLineType(Graphics::FILL_SOLID, red);
            g.SetBrushColor(red);
            g.setTextColor(red);
            const double hx = F2 > 0 ? qx + F2 * kC / 2 * along.x : qx;
            const double hy = F2 > 0 ? qy + F2 * kC / 2 * along.y : qy;
            const double tx = hx - F2 * kC / 2 * along.x, ty = hy - F2 * kC / 2 * along.y;
            g.drawArrow(tx, ty, hx, hy);
            g.setTextAlignment("BOTTOM_LEFT");
            g.DrawTextWithSprite(hx, hy, diagrams::forceLabel(F2 * labelSign));
        }
        const double M = st.co[moment][j];
        if (std::fabs(M) >= 0.0001) {
            g.setLineType(Graphics::FILL_SOLID, magenta);
            g.SetBrushColor(magenta);
            g.setTextColor(magenta);
            const double radius = M * kM / 2;
            const double quarter = 3 * std::numbers::pi / 4;
            if (M > 0)
                g.drawArcEx(qx, qy, a - quarter, 1.5 * std::numbers::pi, radius, 0, 1);
            else
                g.drawArcEx(qx, qy, a + quarter, -1.5 * std::numbers::pi, radius, 0, 1);
            const double sigma = M < 0 ? -1.0 : 1.0;
            const double shift = 0.707 * (5 * sigma + radius);
            g.setTextAlignment(M > 0 ? "BOTTOM_LEFT" : "BOTTOM_RIGHT");
            g.DrawTextWithSprite(qx + shift, qy + shift, diagrams::momentLabel(M));
        }
    }

    // Title block.
    g.setTextAngle(1, 0);
    g.calculateViewportScale(0, 0, 100, 100, 0);
    g.setFontType("Arial", 14, 700, 0);
    g.setTextColor(silver);
    g.setTextAlignment("BOTTOM_CENTER");
    g.DrawTextWithSprite(50, inPlane ? 10 : 5, inPlane ? "In-Plane Forces" : "Out-of-Plane Forces");
    if (inPlane) {
        g.setViewport(2, 70, 200, 90);
        g.calculateViewportScale(0, 0, 100, 100, 0);
        g.setTextColor(yellow);
        g.setTextAlignment("TOP_LEFT");
        g.setFontType("Arial", 14, 700, 1);
        g.DrawpositiveText(20, 115, "Loads");
        g.setFontType("Arial", 14, 700, 0);
        g.setTextColor(magenta);
        g.DrawpositiveText(20, 133, "Case : " + st.description);
    }
    g.halfWidthColumnPanel = false;
}
