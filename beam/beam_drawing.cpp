// The beam's pictures: the frame of every paint (mode, measuring, viewports
// and model windows), the beam outline, its supports and dimensions, and the
// title and notes.

#include "beam/beam_drawing.h"

#include "graphics/graphics.h"
#include "beam/cont_beam.h"
#include "core/measured_distance.h"
#include "materials/section.h"
#include "model/design_option.h"
#include "project/file_system.h"
#include "project/project.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace beam_drawing {

PanelLayout panelLayout(int panels) {
    PanelLayout layout;
    const int n = std::max(1, panels);
    layout.columns = n > 3 ? 2 : 1;
    layout.rows = layout.columns == 2 ? 3 : n;
    const int rows = layout.rows;
    const double h = std::floor((78.0 - 8.0 * (rows - 1)) / rows);
    const double g = n > 1 && rows > 1 ? std::max(0.0, (78.0 - rows * h) / (rows - 1)) : 0.0;
    const double width = layout.columns == 2 ? 48.0 : 96.0;
    double y = 88.0;
    int i = 0;
    for (int d = 0; d < n - 1; ++d) {
        const double x1 = i < rows ? 2.0 : 52.0;
        layout.diagrams.push_back({x1, y - h, x1 + width, y});
        y -= h;
        ++i;
        y = i == rows ? 88.0 : y - g;
    }
    const double x1 = i < rows ? 2.0 : 52.0;
    layout.beam = {x1, 8.0, x1 + width, y};
    return layout;
}

Margins geometryMargins(bool flat, double lengthFeet, double S) {
    if (flat) {
        if (lengthFeet >= 100.0) return {S / 8, S / 8, S / 4, S / 4};
        return {S / 2, S / 2, S / 6, S / 6};
    }
    if (lengthFeet < 500.0) return {S / 2, S / 2, S / 6, S / 6};
    return {S / 20, S / 6, S / 20, S / 12};
}

Margins loadMargins(double lengthFeet, double S) {
    const double mx = lengthFeet < 100.0 ? S / 2 : S / 8;
    return {mx, mx, S / 6, S / 6};
}

Margins beamPanelMargins(const PanelLayout& layout, int panels, bool sloped, double S) {
    double mx = S, my = S / 4;
    if (layout.columns == 1) {
        switch (layout.rows) {
        case 1: mx = S, my = S / 4; break;
        case 2: mx = 2 * S, my = sloped ? S / 15 : S / 8; break;
        default: mx = 3 * S, my = sloped ? S / 15 : S / 12; break;
        }
    } else {
        switch (panels) {
        case 4: mx = sloped ? 2 * S / 5 : S, my = sloped ? S / 5 : S / 2; break;
        case 5: mx = sloped ? S : 2 * S, my = sloped ? S / 5 : S / 24; break;
        default: mx = sloped ? S : S / 2, my = sloped ? S / 5 : S / 4; break;
        }
    }
    return {mx, mx, my, my};
}

} // namespace beam_drawing

namespace {

using namespace beam_drawing::colour;

using diagrams::Extents;

} // namespace

void contBeam::slope(double& c, double& s) const {
    c = 1.0;
    s = 0.0;
    if (beamType == BEAM_ROOF && rise != 0.0) {
        const double h = std::hypot(run, rise);
        c = run / h;
        s = rise / h;
    }
}

double contBeam::chosenDepth(const elinfo& el) {
    if (el.prop < 1 || el.prop > static_cast<int>(properties.size())) return 0.0;
    const gp_prop& p = properties[static_cast<std::size_t>(el.prop - 1)];
    if (p.section_id < 1) return 0.0;
    DesignOption* opt = option(p.section_id);
    if (!opt || !opt->GetSectionPtr()) return 0.0;
    const double depth = opt->GetSectionPtr()->GetDepthValue();
    return depth >= 0.0001 ? depth : 0.0;
}

std::vector<const elinfo*> contBeam::beamElements() const {
    std::vector<const elinfo*> list;
    for (int i = 0; i < elementMapCount && i < static_cast<int>(elements.size()); ++i) {
        const elinfo& el = elements[static_cast<std::size_t>(i)];
        if (el.activity && el.group == 1) list.push_back(&el);
    }
    return list;
}

std::vector<const ninfo*> contBeam::drawingNodes() const {
    std::vector<const ninfo*> list;
    for (int position : nodeOrder) {
        if (position < 1 || position > static_cast<int>(nodes.size())) continue;
        const ninfo& n = nodes[static_cast<std::size_t>(position - 1)];
        if (n.activity) list.push_back(&n);
    }
    if (list.empty())
        for (int i = 0; i < nodes.count() && i < static_cast<int>(nodes.size()); ++i)
            if (nodes[static_cast<std::size_t>(i)].activity) list.push_back(&nodes[static_cast<std::size_t>(i)]);
    return list;
}

double contBeam::deepestAt(const ninfo& node) {
    double deepest = 0.0;
    for (const elinfo* el : beamElements())
        if (node.isElementConnected(el->number)) deepest = std::max(deepest, chosenDepth(*el));
    return deepest > 0.0 ? deepest : 12.0;
}

double contBeam::GetMaxDepth() {
    double D = 0.0;
    for (const elinfo* el : beamElements()) {
        const double depth = chosenDepth(*el);
        D = std::max(D, depth > 0.0 ? depth : 12.0);
    }
    return D;
}

void contBeam::drawBeam(Graphics& g, int labels, double* min, double* max) {
    const Extents ext{min, max};
    double c, s;
    slope(c, s);
    double D = GetMaxDepth();
    for (const elinfo* el : beamElements()) {
        const ninfo* p1 = nodeNumbered(el->node1);
        const ninfo* p2 = nodeNumbered(el->node2);
        if (!p1 || !p2) continue;
        const double chosen = chosenDepth(*el);
        double A = 12.0, Wt = D;
        if (chosen > 0.0) {
            A = std::max(chosen, 7.0);
            Wt = std::max(D, 7.0);
            D = Wt;
        }
        const diagrams::MemberBand band = diagrams::memberBand(p1->x, p1->y, p2->x, p2->y, -s, c, Wt, A);
        if (ext.measuring()) {
            ext.widen(band);
            continue;
        }
        const std::size_t m = static_cast<std::size_t>(std::max(el->mat, 1) - 1);
        diagrams::drawMemberBand(g, band, A, m < materials.size() ? materials[m].GetMatlColor() : gfx::WHITE,
                                 p1->x, p1->y, p2->x, p2->y, true);
        const auto [b1x, b1y, t1x, t1y, b2x, b2y, t2x, t2y] = band;
        if (labels == 1) {
            g.setFontType("Arial", 12, 400, 0);
            g.setTextAngle(b2x - b1x, b2y - b1y);
            g.setTextColor(magenta);
            char text[32];
            std::snprintf(text, sizeof text, "%d", el->number);
            g.setTextAlignment("TOP_CENTER");
            g.DrawTextWithSprite((b1x + b2x) / 2, (b1y + b2y) / 2, text);
            const std::size_t p = static_cast<std::size_t>(std::max(el->prop, 1) - 1);
            g.setTextAlignment("BOTTOM_CENTER");
            if (p < properties.size()) g.DrawTextWithSprite((t1x + t2x) / 2, (t1y + t2y) / 2, shownDesignation(properties[p]));
        }
    }
}

void contBeam::drawSupports(Graphics& g, double* min, double* max) {
    const Extents ext{min, max};
    double c, s;
    slope(c, s);
    const double D = GetMaxDepth();
    const double phi = std::acos(c) + std::numbers::pi / 4;
    if (!ext.measuring()) {
        g.setLineType(Graphics::FILL_SOLID, cyan);
        g.SetBrushColor(cyan);
    }
    for (const ninfo* n : drawingNodes()) {
        if (!n->code[1] || n->y < 0.0) continue;
        const double F = D - deepestAt(*n);
        if (n->code[5]) {
            const double wx1 = n->x - s * (D + 6), wy1 = n->y + c * (D + 6);
            const double wx2 = n->x - s * (F - 6), wy2 = n->y + c * (F - 6);
            const double dir = std::fabs(n->x) < 0.0001 ? -1.0 : 1.0;
            if (ext.measuring()) {
                ext.widen(wx1, wy1);
                ext.widen(wx2, wy2);
            } else {
                g.drawLine(wx1, wy1, wx2, wy2);
            }
            for (int j = 0; j <= 6; ++j) {
                const double px = wx1 + (wx2 - wx1) * j / 6.0, py = wy1 + (wy2 - wy1) * j / 6.0;
                const double ex = px + dir * 6 * std::cos(phi), ey = py - 6 * std::sin(phi);
                if (ext.measuring())
                    ext.widen(ex, ey);
                else
                    g.drawLine(px, py, ex, ey);
            }
        } else {
            const double ax = n->x + F * s, ay = n->y - F * c;
            if (ext.measuring()) {
                ext.widen(ax, ay);
                ext.widen(ax + 6, ay - 10.3923);
                ext.widen(ax - 6, ay - 10.3923);
            } else {
                g.drawFilledPolygon(ax, ay, ax + 6, ay - 10.3923, ax - 6, ay - 10.3923);
            }
        }
    }
}

void contBeam::drawDimensions(Graphics& g, int slopeFlag, double* min, double* max) {
    const Extents ext{min, max};
    double c, s;
    slope(c, s);
    const double D = GetMaxDepth();
    const std::vector<const elinfo*> members = beamElements();
    const int E = static_cast<int>(members.size());
    const bool widths = !supportWidthsText().empty();
    if (!ext.measuring()) {
        g.setFontType("Arial", 12, 400, 0);
        g.setTextAngle(1, 0);
        g.setTextColor(gfx::WHITE);
        g.setTextAlignment("BOTTOM_CENTER");
        g.setLineType(Graphics::FILL_SOLID, gfx::WHITE);
    }
    auto line = [&](double x1, double y1, double x2, double y2) { ext.line(g, x1, y1, x2, y2); };
    auto text = [&](double x, double y, double length) {
        if (ext.measuring()) return;
        MeasuredDistance distance(LENGTH, length);
        g.DrawTextWithSprite(x, y, distance.createString());
    };
    // A dimension between two x at a level: ticks, line and the length.
    auto dimension = [&](double xa, double xb, double level, double tickLow, double tickHigh) {
        line(xa - 4, level + tickLow, xa + 4, level + tickHigh);
        line(xb - 4, level + tickLow, xb + 4, level + tickHigh);
        line(xa, level, xb, level);
        text((xa + xb) / 2, level, std::fabs(xb - xa));
    };

    // Nodes above grade, up to the first spring node below it.
    std::vector<const ninfo*> above;
    for (const ninfo* n : drawingNodes()) {
        if (n->y < 0.0) break;
        above.push_back(n);
    }
    if (above.empty()) return;
    auto connected = [&](const ninfo& n) {
        return std::any_of(members.begin(), members.end(),
                           [&](const elinfo* el) { return n.isElementConnected(el->number) != 0; });
    };
    struct Foot {
        const ninfo* node;
        double V, Y0;
    };
    std::vector<Foot> feet;
    for (const ninfo* n : above) {
        const double F = D - deepestAt(*n);
        feet.push_back({n, n->x + F * s, n->y - F * c - 15});
    }
    const double L = feet.front().Y0 - 75 - (widths ? 40 : 0);
    const double bearingLevel = E >= 2 ? L + 75 : L + 35;
    // Span row.
    double previous = 0.0;
    int supportsSeen = 0;
    int supportCount = 0;
    for (const Foot& f : feet) supportCount += f.node->code[1] ? 1 : 0;
    for (std::size_t i = 0; i < feet.size(); ++i) {
        const Foot& f = feet[i];
        const bool first = i == 0, last = i + 1 == feet.size(), support = f.node->code[1] != 0;
        if (connected(*f.node)) line(f.V, f.Y0, f.V, first || last || support ? L : L + 35);
        if (support) {
            ++supportsSeen;
            const double w = f.node->support_width[0];
            if (w >= 0.0001) {
                if (supportsSeen > 1) line(f.V - w / 2, f.Y0, f.V - w / 2, bearingLevel);
                if (supportsSeen < supportCount) line(f.V + w / 2, f.Y0, f.V + w / 2, bearingLevel);
            }
        }
        if (!first && (support || last)) {
            dimension(previous, f.V, L + 10, -4, 4);
            previous = f.V;
        }
    }
    if (ext.measuring()) {
        ext.widen(feet.back().V, feet.back().Y0);
        ext.widen(0.0, L + 14);
    }
    // Member row: the members that do not run from support to support.
    if (!ext.measuring() && E >= 2) {
        for (const elinfo* el : members) {
            const ninfo* a = nodeNumbered(el->node1);
            const ninfo* b = nodeNumbered(el->node2);
            if (!a || !b || (a->code[1] && b->code[1])) continue;
            dimension(a->x, b->x, L + 40, -4, 4);
        }
    }
    // Bearing row: the clear distance between the faces of the supports.
    if (widths) {
        double rightFace = 0.0;
        bool firstSupport = true;
        for (const Foot& f : feet) {
            if (!f.node->code[1]) continue;
            const double w = f.node->support_width[0];
            if (firstSupport) {
                rightFace = f.node->x + w / 2;
                firstSupport = false;
                continue;
            }
            dimension(rightFace, f.V - w / 2, bearingLevel, -4, 4);
            rightFace = f.V + w / 2;
        }
        if (ext.measuring()) ext.widen(0.0, bearingLevel);
    }
    if (slopeFlag != 1 || s == 0.0) return;
    // Sloped lengths along the top of the members, and the slope triangle.
    const double phi = std::acos(c) + std::numbers::pi / 4;
    auto tick = [&](double x, double y) {
        line(x - 4 * std::cos(phi), y - 4 * std::sin(phi), x + 4 * std::cos(phi), y + 4 * std::sin(phi));
    };
    const double nx = -s, ny = c;
    bool firstMember = true;
    for (const elinfo* el : members) {
        const ninfo* a = nodeNumbered(el->node1);
        const ninfo* b = nodeNumbered(el->node2);
        if (!a || !b) continue;
        const double ax = a->x + (D + 15) * nx, ay = a->y + (D + 15) * ny;
        const double bx = b->x + (D + 15) * nx, by = b->y + (D + 15) * ny;
        if (firstMember) {
            line(ax, ay, ax + 75 * nx, ay + 75 * ny);
            tick(ax + 50 * nx, ay + 50 * ny);
        }
        line(bx, by, bx + 75 * nx, by + 75 * ny);
        tick(bx + 50 * nx, by + 50 * ny);
        line(ax + 50 * nx, ay + 50 * ny, bx + 50 * nx, by + 50 * ny);
        if (!ext.measuring()) {
            g.setTextAngle(bx - ax, by - ay);
            text((ax + bx) / 2 + 50 * nx, (ay + by) / 2 + 50 * ny, std::hypot(b->x - a->x, b->y - a->y));
            g.setTextAngle(1, 0);
        }
        firstMember = false;
    }
    const Foot& last = feet.back();
    const double U = last.V + 10, Vb = last.Y0 + 15;
    line(U, Vb, U + 10, Vb);
    line(U + 10, Vb, U + 10, Vb + 10);
    if (!ext.measuring()) {
        g.setFontType("Arial", 11, 400, 0);
        char value[64];
        std::snprintf(value, sizeof value, "%g", run);
        g.setTextAlignment("TOP_CENTER");
        g.DrawTextWithSprite(U + 5, Vb - 1, value);
        std::snprintf(value, sizeof value, "%g", rise);
        g.setTextAlignment("BOTTOM_LEFT");
        g.DrawTextWithSprite(U + 11, Vb + 2, value);
    }
}

void contBeam::drawTitle(Graphics& g) {
    diagrams::drawTitle(g, project, GetDescription(), "Structure ");
}

void contBeam::drawProjectLines(Graphics& g, double windowTop, double bandY) {
    diagrams::drawProjectLines(g, project, windowTop, bandY, "Structure ");
}

void contBeam::drawNotes(Graphics& g) {
    diagrams::startNotes(g, 26);
    const Length unitOf;
    const std::string lengthUnit = unitOf.abbr();
    // Feet-inch texts carry their own units.
    const bool feetInch = Units::GetIOSystem() == US && Units::IsArchitecturalNotation();
    auto lengthText = [&](const char* label, Length& value) {
        const std::string text = value.createString();
        return std::string(label) + " : " + text + (feetInch ? "" : " " + lengthUnit);
    };
    // A note too long for the window breaks onto further lines, and the notes
    // after it move down: a list of support widths or a spacing typed in full
    // can be wider than a narrow window.
    double y = diagrams::drawNoteLines(g, 2, 70, 20, std::string("Type : ") + GetBeamName());
    y = diagrams::drawNoteLines(g, 2, y, 20, lengthText("Spacing", spacing));
    // Support widths are section sizes: they are shown in the unit of sizes
    // (mm, in), not in that of spans (m, ft).
    const std::string widthUnit = supportWidths.abbr();
    y = diagrams::drawNoteLines(g, 2, y, 20,
                                std::string("Support Widths : ") + supportWidths.aconv() +
                                    (feetInch ? "" : " " + widthUnit));
    if (beamType == BEAM_ROOF) {
        diagrams::drawNoteLines(g, 2, y, 20, lengthText("Eave Height", eaveHt));
    } else if (beamType == BEAM_GRADE) {
        char text[128];
        std::snprintf(text, sizeof text, "Soil Modulus : %g %s", subgradeModulus.conv(), subgradeModulus.abbr());
        diagrams::drawNoteLines(g, 2, y, 20, text);
    }
}

void contBeam::drawObjects() {
    Graphics* g = PGraphics();
    if (!g) return;
    double min[3], max[3];
    diagrams::startPicture(*g, *this, plot, min, max);
    const double lengthFeet = drawingLength() / 12.0;
    auto size = [&] { return std::max(max[0] - min[0], max[1] - min[1]); };
    auto window = [&](const beam_drawing::Margins& m, int centre) {
        g->calculateViewportScale(min[0] - m.left, min[1] - m.bottom, max[0] + m.right, max[1] + m.top, centre);
    };
    switch (g->GetPlotMode()) {
    case PLOT_GEOMETRY: {
        drawSupports(*g, min, max);
        drawBeam(*g, 1, min, max);
        drawDimensions(*g, 1, min, max);
        const double S = size();
        drawTitle(*g);
        drawNotes(*g);
        g->setViewport(2, 10, 98, 80);
        const bool flat = project && (project->wizardBeamKind == WIZARD_QUICK || project->wizardBeamKind == WIZARD_FLOOR) &&
                          project->beamKind != BEAM_ROOF;
        window(beam_drawing::geometryMargins(flat, lengthFeet, S), 1);
        drawSupports(*g, nullptr, nullptr);
        drawBeam(*g, 1, nullptr, nullptr);
        drawDimensions(*g, 1, nullptr, nullptr);
        g->EndDraw();
        break;
    }
    case PLOT_LOAD: {
        drawSupports(*g, min, max);
        drawBeam(*g, 0, min, max);
        drawDimensions(*g, 0, min, max);
        drawLoads(*g, min, max);
        const double S = size();
        drawTitle(*g);
        g->setViewport(2, 10, 98, 90);
        window(beam_drawing::loadMargins(lengthFeet, S), 1);
        drawSupports(*g, nullptr, nullptr);
        drawBeam(*g, 0, nullptr, nullptr);
        drawDimensions(*g, 0, nullptr, nullptr);
        drawLoads(*g, nullptr, nullptr);
        g->EndDraw();
        break;
    }
    case PLOT_DISPLAY: drawResultView(*g); break;
    default:
        // Detail and Render draw nothing and present nothing.
        break;
    }
}
