// The beam's load view: the load diagram of every load case built from the
// analysis model's load records, and the picture of one case above the beam
// with its bands, arrows, legend and title.

#include "graphics/graphics.h"
#include "graphics/result_diagrams.h"
#include "beam/cont_beam.h"
#include "solver/results_state.h"
#include "codes/codes.h"
#include "core/number_routines.h"
#include "core/text_routines.h"
#include "solver/list_walk.h"
#include "solver/numerics/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace beam_drawing::colour;

// Where a load case's diagram stands: over the beam's highest point, along
// the sloped member, or out from it like the wind.
enum class Placement { Projected, AlongMember, Normal };

// A kind not listed here is drawn on the level line over the highest point, so a new kind that
// follows the slope or the normal needs its own case.
Placement placementOf(int kind) {
    switch (kind) {
    case 2:
    case 3: return Placement::AlongMember;
    case 9:
    case 10:
    case 12:
    case 13: return Placement::Normal;
    default: return Placement::Projected;
    }
}

} // namespace

// The stations run along the sloped member, so the horizontal length is turned into the sloped
// one: with length 120, rise 5 and run 12 the end rises 50 and the sloped length is 130. Beams
// other than roofs have slope 0 and keep their length.
void contBeam::buildLoads() {
    const double t = beamType == BEAM_ROOF && rise != 0.0 ? rise / kel::check0(run) : 0.0;
    const double X = totalLengthValue;
    diagrams::buildLoadStations(*this, std::sqrt(X * X + (t * X) * (t * X)));
}

// Works in two passes: with high given it only reserves room for the diagram and draws nothing;
// with high null it draws. Without a chosen load case, or with no cases at all, neither happens.
void contBeam::drawLoads(Graphics& g, double*, double* high) {
    const std::string name = g.GetLoadModeCase();
    if (name.empty() || cases.count() < 1) return;
    if (high) {
        // The room is a third of high[0] but at least 150: 300 gives 150, 900 gives 300.
        high[1] += std::max(high[0] / 3.0, 150.0);
        return;
    }
    diagrams::CaseStations stations;
    // buildLoads is handed over as a callback for building the stations; if the case cannot be
    // read, nothing is drawn.
    if (!diagrams::readCaseStations(*this, name, [this] { buildLoads(); }, stations)) return;
    const std::vector<double>& xs = stations.x;
    const std::vector<double>& co = stations.co[1];
    const std::vector<double>& wl = stations.wl[1];
    const std::vector<double>& wr = stations.wr[1];

    double minD = 1e6, maxD = -1e6, minC = 1e6, maxC = -1e6;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        // Values are negated for drawing, so a negative load stands above the base line. Both
        // sides of a station count, since a load may jump there.
        for (double q : {-wr[k], -wl[k]}) {
            minD = std::min(minD, q);
            maxD = std::max(maxD, q);
        }
        minC = std::min(minC, -co[k]);
        maxC = std::max(maxC, -co[k]);
    }
    const beam_drawing::LoadScales scales = beam_drawing::loadScales(minC, maxC, minD, maxD);
    const double kC = scales.concentrated, kD = scales.distributed;
    // The lowest drawn offset. Subtracting it lifts the base line so that the diagram clears the
    // beam: with minD -2 and scale 10, o is -20, the base lies at D + 25 and the lowest point at D
    // + 5.
    const double o = minD * kD;

    const double t = beamType == BEAM_ROOF && rise != 0.0 ? rise / kel::check0(run) : 0.0;
    const double angle = std::atan(t), c = std::cos(angle), s = std::sin(angle);
    // Turns drawn values back into the user's sign for the labels: a drawn 50 with loads acting
    // down is labelled -50 times -1, that is 50.
    const double sign = PCode() && PCode()->GetLoadsActDown() ? -1.0 : 1.0;
    const double X = totalLengthValue;
    const double D = GetMaxDepth();
    const Placement placement = placementOf(stations.kind);
    const double b = D + 5 - o;
    double nx = 0.0, ny = 1.0;
    // The unit normal of a member running along (c, s). The other placements keep the vertical (0,
    // 1).
    if (placement == Placement::Normal) nx = -s, ny = c;
    // Here p is measured along the slope, so p * c is its horizontal place. The Normal case starts
    // from the member line and moves out by b along the normal.
    auto base = [&](double p, double& x, double& y) {
        switch (placement) {
        case Placement::Projected: x = p * c, y = X * t + 5 + D - o; break;
        case Placement::AlongMember: x = p * c, y = p * s + 5 + D - o; break;
        case Placement::Normal: x = p * c - b * s, y = p * s + b * c; break;
        }
    };

    g.setFontType("Arial", 12, 400, 0);
    g.setTextAngle(1, 0);
    g.setTextColor(gfx::WHITE);
    g.setTextAlignment("BOTTOM_RIGHT");
    g.setLineType(Graphics::FILL_SOLID, blue);
    g.SetBrushColor(blue);
    double lastLabel = 0.0;
    auto loadLabel = [&](double drawn, double x, double y) {
        // Equal neighbouring values share one label: a uniform load over several segments is
        // labelled once. Starting from 0 also leaves a leading zero end without a label.
        if (drawn == lastLabel) return;
        lastLabel = drawn;
        g.DrawTextWithSprite(x, y, diagrams::distributedLabel(-drawn * sign));
    };
    for (std::size_t j = 0; j + 1 < xs.size(); ++j) {
        // A segment takes the value right of its first station and left of its second, so a jump
        // at a station stays a vertical step instead of becoming a slope.
        const double va = -wr[j], vb = -wl[j + 1];
        if (va == 0.0 && vb == 0.0) continue;
        double ax, ay, bx, by;
        base(xs[j], ax, ay);
        base(xs[j + 1], bx, by);
        const double tax = ax + va * kD * nx, tay = ay + va * kD * ny;
        const double tbx = bx + vb * kD * nx, tby = by + vb * kD * ny;
        g.drawFilledPolygon(ax, ay + 2, tax, tay, tbx, tby, bx, by + 2);
        loadLabel(va, tax, tay);
        loadLabel(vb, tbx, tby);
    }

    g.setLineType(Graphics::FILL_SOLID, red);
    g.SetBrushColor(red);
    g.setTextAlignment("BOTTOM_RIGHT");
    g.setTextColor(gfx::WHITE);
    if (placement == Placement::Normal) g.setTextAngle(1, t);
    for (std::size_t j = 0; j < xs.size(); ++j) {
        const double value = co[j];
        if (std::fabs(value) < 0.0001) continue;
        double px, py;
        base(xs[j], px, py);
        // The size alone sets the arrow's length, so both directions stand on the same side of the
        // base line; the sign only decides which end carries the head. A value of -10 at scale 3
        // starts 30 out and points at the base.
        const double qx = px + std::fabs(value) * kC * nx, qy = py + std::fabs(value) * kC * ny;
        double tailX = px, tailY = py, headX = qx, headY = qy;
        if (value < 0) tailX = qx, tailY = qy, headX = px, headY = py;
        g.drawArrow(tailX, tailY, headX, headY);
        g.DrawTextWithSprite(tailX, (tailY + headY) / 2, diagrams::forceLabel(value * sign));
    }
    g.setTextAngle(1, 0);

    // The legend: which way the loads of this case act.
    const double B = X * t + 5 + D - o;
    // When both minima are zero no drawn value falls below the base line, so the legend needs only
    // one direction.
    const bool second = o != 0.0 || minC != 0.0;
    switch (placement) {
    case Placement::Projected: {
        diagrams::drawLegendLine(g, 0, B, X, B);
        diagrams::drawLegendLine(g, X - 15, B, X - 45, B);
        // Y + 40 lies above B whatever B is, so the arrow points down: B = 100 gives Y = 90 and an
        // arrow from 130 to 100.
        const double xa = X + 10, Y = std::fabs(B - 60) + B / 2;
        diagrams::drawLegendArrow(g, xa, Y + 40, xa, B, "Down", "BOTTOM_LEFT", xa + 3, Y + 20);
        diagrams::drawLegendLine(g, xa - 5, B, xa + 5, B);
        if (second) diagrams::drawLegendArrow(g, xa, B - 60, xa, B, "Up", "TOP_LEFT", xa, B - 60);
        break;
    }
    case Placement::AlongMember: {
        diagrams::drawLegendLine(g, 0, D + 5 - o, X, B);
        diagrams::drawLegendLine(g, X + 15, B, X + 5, B);
        // The arrow grows with the beam so that it stays visible on long ones: a drawing length of
        // 240 adds 12 to the basic 60.
        const double xa = X + 10, T = drawingLengthValue;
        diagrams::drawLegendArrow(g, xa, B + 60 + T / 20, xa, B, "Down", "BOTTOM_LEFT", xa, B + 60 + T / 20);
        if (second) diagrams::drawLegendArrow(g, X - 30, B - 60, X - 30, B, "Up", "TOP_LEFT", X - 30, B - 60);
        break;
    }
    case Placement::Normal: {
        // The far end of the base line that the Normal case of base() gives, so the legend line
        // lies exactly under the diagram.
        const double P0x = X - b * s, P0y = X * t + b * c;
        diagrams::drawLegendLine(g, -b * s, b * c, P0x, P0y);
        diagrams::drawLegendLine(g, P0x + 45 - 15 * c, P0y + 15 - 15 * s, P0x + 45 - 45 * c,
                                 P0y + 15 - 45 * s);
        g.setTextAngle(1, t);
        const double Ax = P0x - 30 * c, Ay = P0y - 30 * s;
        const double ix = Ax + 25, iy = Ay + 75;
        // The arrow follows the normal towards the member and is 60 long at every slope; on a flat
        // beam it points straight down. The outward arrow below is its reverse.
        diagrams::drawLegendArrow(g, ix, iy, ix + 60 * s, iy - 60 * c, "Inward", "BOTTOM_LEFT", ix, iy);
        if (second) {
            const double ox = Ax + 65, oy = Ay - 40;
            diagrams::drawLegendArrow(g, ox, oy, ox - 60 * s, oy + 60 * c, "Outward", "TOP_LEFT", ox, oy);
        }
        break;
    }
    }

    g.setLineType(Graphics::FILL_SOLID, yellow);
    g.setTextAlignment("TOP_LEFT");
    // The Normal legend leaves the text turned with the roof, so the angle is reset before the
    // title.
    g.setTextAngle(1, 0);
    // The title has its own viewport and scale, which are not restored here. Anything placed in
    // beam coordinates must therefore be drawn before this line.
    g.setViewport(2, 70, 200, 90);
    g.calculateViewportScale(0, 0, 100, 100, 0);
    g.setFontType("Arial", 14, 700, 1);
    g.setTextColor(yellow);
    g.DrawpositiveText(2, 75, "Loads");
    g.setFontType("Arial", 11, 700, 0);
    g.setTextColor(magenta);
    g.DrawpositiveText(2, 98, "Case : " + stations.description);
}
