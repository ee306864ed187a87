// The column's pictures: the frame of every paint (mode, measuring, viewports
// and model windows), the column outline, its supports and dimensions, its
// cross-section with the axes, and the title and notes.

#include "graphics/graphics.h"
#include "column/column_layout.h"
#include "column/cont_column.h"
#include "core/measured_distance.h"
#include "design/timber_option.h"
#include "materials/section.h"
#include "model/design_option.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/numerics/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using namespace diagrams::colour;

using diagrams::Extents;

// The elevation and roll values the margin tables are written in: the angle
// in radians scaled so that a quarter turn reads about 90.
double tableValue(double radians) {
    return radians * 90.0 / 1.57;
}

} // namespace

const ninfo* contColumn::nodeNumbered(int number) const {
    number = std::abs(number);
    if (number < 1 || number > static_cast<int>(nodeMap.size())) return nullptr;
    const int position = nodeMap[static_cast<std::size_t>(number - 1)];
    if (position < 1 || position > nodes.count() || position > static_cast<int>(nodes.size())) return nullptr;
    return &nodes[static_cast<std::size_t>(position - 1)];
}

const elinfo* contColumn::columnElement() const {
    if (elementCount < 1 || elements.empty()) return nullptr;
    const elinfo& el = elements[0];
    if (!nodeNumbered(el.node1) || !nodeNumbered(el.node2)) return nullptr;
    return &el;
}

std::vector<const ninfo*> contColumn::drawingNodes() const {
    std::vector<const ninfo*> list;
    for (int i = 0; i < nodes.count() && i < static_cast<int>(nodes.size()); ++i)
        if (nodes[static_cast<std::size_t>(i)].activity) list.push_back(&nodes[static_cast<std::size_t>(i)]);
    return list;
}

const Section* contColumn::chosenSection() {
    const elinfo* el = columnElement();
    if (!el || el->prop < 1 || el->prop > static_cast<int>(properties.size())) return nullptr;
    const int number = properties[static_cast<std::size_t>(el->prop - 1)].section_id;
    if (number == -1) return nullptr;
    DesignOption* o = option(number);
    return o ? o->GetSectionPtr() : nullptr;
}

double contColumn::GetMaxDepth() {
    const Section* section = chosenSection();
    const double depth = section ? section->GetDepthValue() : 0.0;
    return depth > 0.0 ? depth : 12.0;
}

void contColumn::drawColumn(Graphics& g, int labels, int inPlane, double* min, double* max) {
    const Extents ext{min, max};
    const elinfo* el = columnElement();
    if (!el) return;
    const double theta = inPlane ? elevationValue() : 0.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const ninfo* n1 = nodeNumbered(el->node1);
    const ninfo* n2 = nodeNumbered(el->node2);
    const double L = std::hypot(n2->x - n1->x, n2->y - n1->y);
    const Section* section = chosenSection();
    double D = GetMaxDepth(), A = 12.0;
    if (section && section->GetDepthValue() > 0.0) {
        A = std::max(section->GetDepthValue(), 7.0);
        D = std::max(D, 7.0);
    }
    const double p1x = n1->x, p1y = n1->y;
    const double p2x = inPlane ? n2->x : p1x + L, p2y = inPlane ? n2->y : p1y;
    const diagrams::MemberBand band = diagrams::memberBand(p1x, p1y, p2x, p2y, -s, c, D, A);
    if (ext.measuring()) {
        ext.widen(band);
        return;
    }
    // The outline is asked for before the depth is measured: a band drawn as
    // a line leaves it to the next polygon.
    g.RequestOutline();
    const std::size_t m = static_cast<std::size_t>(std::max(el->mat, 1) - 1);
    diagrams::drawMemberBand(g, band, A, m < materials.size() ? materials[m].GetMatlColor() : gfx::WHITE, p1x,
                             p1y, p2x, p2y, false);
    const auto [b1x, b1y, t1x, t1y, b2x, b2y, t2x, t2y] = band;
    if (labels != 1) return;
    g.setFontType("Arial", 12, 400, 0);
    g.setTextColor(magenta);
    g.setTextAngle(b2x - b1x, b2y - b1y);
    g.setTextAlignment("BOTTOM_CENTER");
    const std::size_t p = static_cast<std::size_t>(std::max(el->prop, 1) - 1);
    if (p < properties.size()) g.DrawTextWithSprite((t1x + t2x) / 2, (t1y + t2y) / 2, shownDesignation(properties[p]));
    g.setTextAlignment("TOP_CENTER");
    const std::vector<const ninfo*> list = drawingNodes();
    for (std::size_t i = 1; i < list.size(); ++i) {
        const ninfo* a = list[i - 1];
        const ninfo* b = list[i];
        double ax = a->x, ay = a->y, bx = b->x, by = b->y;
        if (!inPlane) {
            ax = std::hypot(a->x, a->y), ay = 0.0;
            bx = std::hypot(b->x, b->y), by = 0.0;
        }
        g.setTextAngle(bx - ax, by - ay);
        char text[32];
        std::snprintf(text, sizeof text, "Span %d", static_cast<int>(i));
        g.DrawTextWithSprite((ax + bx) / 2, (ay + by) / 2, text);
    }
    g.setTextAlignment("BOTTOM_CENTER");
}

void contColumn::drawSupports(Graphics& g, int inPlane, double* min, double* max) {
    const Extents ext{min, max};
    const double theta = inPlane ? elevationValue() : 0.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const double phi = theta + std::numbers::pi / 4;
    const Section* section = chosenSection();
    const double wall = section ? std::max(section->GetDepthValue(), 12.0) : 12.0;
    const double nx = -s, ny = c;
    if (!ext.measuring()) {
        g.setLineType(Graphics::FILL_SOLID, cyan);
        g.SetBrushColor(cyan);
    }
    auto line = [&](double x1, double y1, double x2, double y2) { ext.line(g, x1, y1, x2, y2); };
    for (int i = 0; i < static_cast<int>(nodeMap.size()); ++i) {
        const ninfo* n = nodeNumbered(i + 1);
        if (!n || !n->activity || !(n->code[0] || n->code[1] || n->code[2])) continue;
        const double px = inPlane ? n->x : std::hypot(n->x, n->y), py = inPlane ? n->y : 0.0;
        if (n->code[5]) {
            // A fixed base: a wall across the column, hatched away from it.
            const double wx1 = px + (wall + 6) * nx, wy1 = py + (wall + 6) * ny;
            const double wx2 = px - 6 * nx, wy2 = py - 6 * ny;
            line(wx2, wy2, wx1, wy1);
            const double dir = std::fabs(n->x) < 0.0001 ? -1.0 : 1.0;
            for (int j = 0; j <= 6; ++j) {
                const double sx = wx1 + (wx2 - wx1) * j / 6.0, sy = wy1 + (wy2 - wy1) * j / 6.0;
                line(sx, sy, sx + dir * 6 * std::cos(phi), sy - 6 * std::sin(phi));
            }
        } else {
            const double bx = px - 10.3992 * nx, by = py - 10.3992 * ny;
            const double ax = bx + 6 * c, ay = by + 6 * s, zx = bx - 6 * c, zy = by - 6 * s;
            if (ext.measuring()) {
                ext.widen(px, py);
                ext.widen(ax, ay);
                ext.widen(zx, zy);
            } else {
                g.drawFilledPolygon(px, py, ax, ay, zx, zy);
            }
        }
    }
}

void contColumn::drawDimensions(Graphics& g, int inPlane, double* min, double* max) {
    const Extents ext{min, max};
    const elinfo* el = columnElement();
    if (!el) return;
    const double alpha = elevationValue();
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    const ninfo* n1 = nodeNumbered(el->node1);
    const ninfo* n2 = nodeNumbered(el->node2);
    const double L = std::hypot(n2->x - n1->x, n2->y - n1->y);
    const double ux = sa, uy = -ca;
    const double v = std::min(L / 2, 100.0);
    const double phi = std::acos(ca) + std::numbers::pi / 4;
    if (!ext.measuring()) {
        g.setFontType("Arial", 12, 400, 0);
        g.setTextColor(gfx::WHITE);
        g.setTextAlignment("BOTTOM_CENTER");
        g.setLineType(Graphics::FILL_SOLID, gfx::WHITE);
    }
    auto line = [&](double x1, double y1, double x2, double y2) {
        if (!ext.measuring()) g.drawLine(x1, y1, x2, y2);
    };
    auto tick = [&](double x, double y) {
        line(x - 4 * std::cos(phi), y - 4 * std::sin(phi), x + 4 * std::cos(phi), y + 4 * std::sin(phi));
    };
    auto length = [&](double x1, double y1, double x2, double y2, double raise) {
        if (ext.measuring()) return;
        g.setTextAngle(x2 - x1, y2 - y1);
        MeasuredDistance distance(LENGTH, std::hypot(x2 - x1, y2 - y1));
        g.DrawTextWithSprite((x1 + x2) / 2, (y1 + y2) / 2 + raise, distance.createString());
    };

    // The overall length, outside the column on the side away from its outline.
    const double d1x = n1->x + 1.15 * v * ux, d1y = n1->y + 1.15 * v * uy;
    const double d2x = n2->x + 1.15 * v * ux, d2y = n2->y + 1.15 * v * uy;
    line(d1x, d1y, d2x, d2y);
    tick(d1x, d1y);
    tick(d2x, d2y);
    for (const ninfo* p : {n1, n2}) {
        const double ex = 4 * sa, ey = -6 * ca;
        const double ix = p->x + 0.15 * v * ux + ex, iy = p->y + 0.15 * v * uy + ey;
        line(ix, iy, p->x + 1.15 * v * ux + ex, p->y + 1.15 * v * uy + ey);
        if (ext.measuring()) ext.widen(ix, iy);
    }
    length(d1x, d1y, d2x, d2y, 0.1 * v);
    if (ext.measuring()) {
        ext.widen(std::min(d1x, d2x) - 4, std::min(d1y, d2y));
        ext.widen(std::max(d1x, d2x) + 4, std::max(d1y, d2y) + 14);
    }

    // The spans between braced points.
    const std::vector<const ninfo*> list = drawingNodes();
    if (list.size() > 2 && !ext.measuring()) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            const ninfo* a = list[i];
            const ninfo* b = list[i + 1];
            const double ax = a->x + 0.75 * v * ux, ay = a->y + 0.75 * v * uy;
            const double bx = b->x + 0.75 * v * ux, by = b->y + 0.75 * v * uy;
            line(ax, ay, bx, by);
            tick(ax, ay);
            tick(bx, by);
            length(ax, ay, bx, by, 0.0);
            line(b->x + 0.15 * v * ux, b->y + 0.15 * v * uy, b->x + 0.85 * v * ux, b->y + 0.85 * v * uy);
        }
    }

    // The elevation angle at the top, for a column that is not horizontal.
    if (!inPlane || std::fabs(alpha) < 0.0001) return;
    const ninfo* top = list.empty() ? n2 : list.back();
    const double kx = top->x + 0.1 * v * ca, ky = top->y + 0.1 * v * sa;
    if (ext.measuring()) {
        ext.widen(kx, ky);
        ext.widen(kx + 0.2 * v, ky);
        ext.widen(kx + 0.2 * v * ca, ky + 0.2 * v * sa);
        return;
    }
    line(kx, ky, kx + 0.2 * v, ky);
    line(kx, ky, kx + 0.2 * v * ca, ky + 0.2 * v * sa);
    Rotation angle(alpha);
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", angle.conv());
    std::string value = number;
    value.erase(0, value.find_first_not_of('0'));
    value.erase(value.find_last_not_of('0') + 1);
    char text[96];
    std::snprintf(text, sizeof text, "%s %s", value.c_str(), angle.abbr());
    g.setTextAngle(1, 0);
    g.setTextAlignment("BOTTOM_LEFT");
    g.DrawTextWithSprite(kx + 0.1 * v, ky + 0.1 * v * sa, text);
    g.setTextAlignment("BOTTOM_CENTER");
}

void contColumn::drawShape(Graphics& g, jt2* points, int count, double* min, double* max) {
    const Extents ext{min, max};
    double R[9];
    kel::trans3d(0.0, 0.0, rollValue(), R);
    for (int i = 0; i < count; ++i) {
        // The section's own axes turned by the roll angle, in global terms.
        const double local[3] = {points[i].x, points[i].y, 0.0};
        double global[3];
        kel::vlg_rot(R, local, global);
        points[i].x = global[0] * 100.0;
        points[i].y = global[1] * 100.0;
        if (ext.measuring()) ext.widen(points[i].x, points[i].y);
    }
    if (ext.measuring()) return;
    const elinfo* el = columnElement();
    const std::size_t m = el ? static_cast<std::size_t>(std::max(el->mat, 1) - 1) : 0;
    g.SetBrushColor(m < materials.size() ? materials[m].GetMatlColor() : gfx::WHITE);
    g.setLineType(Graphics::FILL_SOLID, memberLine);
    g.RequestOutline();
    g.drawFilledPolygon(points, static_cast<unsigned>(count));
}

void contColumn::drawSection(Graphics& g, double* min, double* max) {
    const Extents ext{min, max};
    const double gamma = rollValue();
    double lowX = 1e30, lowY = 1e30, highX = -1e30, highY = -1e30, m = 0.0;
    auto ply = [&](jt2* points, int count) {
        for (int i = 0; i < count; ++i) {
            lowX = std::min(lowX, points[i].x);
            lowY = std::min(lowY, points[i].y);
            highX = std::max(highX, points[i].x);
            highY = std::max(highY, points[i].y);
            m = std::max({m, points[i].x, points[i].y});
        }
        drawShape(g, points, count, min, max);
    };
    const Section* section = chosenSection();
    if (section && section->GetNumberOfSections() > 0) {
        for (int i = 0; i < section->GetNumberOfSections(); ++i) {
            jt2 points[20];
            const int count = section->GetSectionPoints(i, points, 20);
            if (count > 0) ply(points, std::min(count, 20));
        }
    }
    if (lowX > highX) {
        // No chosen section: a 4 x 12 rectangle stands for it.
        jt2 points[5] = {{-2, -6}, {2, -6}, {2, 6}, {-2, 6}, {-2, -6}};
        ply(points, 5);
    }
    const double a = (m + 6) * 100;
    double minorX = 0, minorY = a, majorX = a, majorY = 0;
    const bool turned = std::fabs(gamma) >= 0.0001;
    if (turned) {
        double R[9];
        kel::trans3d(0.0, 0.0, gamma, R);
        const double minor[3] = {0, a, 0}, major[3] = {a, 0, 0};
        double t[3];
        kel::vlg_rot(R, minor, t);
        minorX = t[0], minorY = t[1];
        kel::vlg_rot(R, major, t);
        majorX = t[0], majorY = t[1];
    }
    const double captionX = (lowX + highX) * 75 * 0.5;
    const double captionY = (lowY - (highY - lowY) * 0.5) * 100;
    if (ext.measuring()) {
        ext.widen(0, a);
        ext.widen(a, 0);
        ext.widen(minorX, minorY);
        ext.widen(majorX, majorY);
        ext.widen(captionX, captionY);
        return;
    }
    g.setLineType(Graphics::FILL_SOLID, blue);
    g.setFontType("Arial", 10, 400, 0);
    g.setTextAngle(1, 0);
    g.setTextColor(gfx::WHITE);
    g.setTextAlignment("BOTTOM_LEFT");
    g.drawLine(0, 0, 0, a);
    g.drawLine(0, 0, a, 0);
    if (!turned) {
        g.DrawTextWithSprite(0, a, "Minor(y)");
        g.DrawTextWithSprite(a, 0, "Major(x)");
    } else {
        g.setLineType(Graphics::FILL_SOLID, red);
        g.SetBrushColor(red);
        g.SetArrowVariantA(true);
        g.drawArrow(0, 0, minorX, minorY);
        g.drawArrow(0, 0, majorX, majorY);
        g.SetArrowVariantA(false);
        g.DrawTextWithSprite(minorX, minorY, "Minor");
        g.DrawTextWithSprite(majorX, majorY, "Major");
        g.setLineType(Graphics::FILL_SOLID, gfx::WHITE);
        g.SetBrushColor(gfx::WHITE);
        g.drawArcEx(0, 0, 0, gamma, 0.8 * a, 1, 1);
    }
    g.setFontType("Arial", 14, 700, 0);
    g.setTextColor(grey);
    g.setTextAlignment("BOTTOM_CENTER");
    g.DrawTextWithSprite(captionX, captionY, "Section");
}

void contColumn::drawTitle(Graphics& g) {
    // The foot line names the structure as the column's result pictures and
    // the beam's pictures do: "Structure" and its name.
    diagrams::drawTitle(g, project, GetDescription(), "Structure ");
}

void contColumn::drawNotes(Graphics& g) {
    if (GetDesignMode() != MATL_TIMBER) return;
    auto* timber = dynamic_cast<TimberOption*>(option(1));
    if (!timber) return;
    diagrams::startNotes(g, 70);
    const GlobalData* names = project ? project->PGlobal() : nullptr;
    auto braceName = [&](int kind) { return names ? std::string(names->GetFlangeBraceOptName(kind)) : std::string(); };
    std::string bracing;
    const int top = timber->GetTopFlgBraceOpt(), bottom = timber->GetBotFlgBraceOpt();
    if (top >= 0 && top <= 3) {
        bracing = "For Bending, Member is " + braceName(top);
        if (top == BRACE_AT_SPECIFIED_POINTS) bracing += "@" + timber->GetTopFlgBracePts();
        bracing += " (Top)";
        if (bottom >= 0 && bottom <= 3) {
            bracing += " and " + braceName(bottom);
            if (bottom == BRACE_AT_SPECIFIED_POINTS) bracing += "@" + timber->GetBotFlgBracePts();
            bracing += " (Bottom).";
        }
    }
    // Each note is broken where the window is too narrow for it, and the next
    // note and the panels move down under it.
    const double next = std::max(90.0, diagrams::drawNoteLines(g, 2, 70, 20, bracing));
    // An empty list is buckled over each member's own length, as the check
    // completes it: the note names those lengths, not nothing.
    const std::string members = GetMemberLengthList();
    auto braced = [&](const std::string& list) { return list.empty() ? members : list; };
    diagrams::drawNoteLines(g, 2, next, 20,
                            "For Axial Buckling, Braced Lengths are " + braced(timber->GetColumnLx()) + " (x) and " +
                                braced(timber->GetColumnLy()) + " (y).");
}

void contColumn::drawObjects() {
    Graphics* g = PGraphics();
    if (!g) return;
    double min[3], max[3];
    diagrams::startPicture(*g, *this, plot, min, max);
    const double alpha = elevationValue();
    const platform::ScreenSize screen = platform::screenSize();
    auto size = [&] { return std::max(max[0] - min[0], max[1] - min[1]); };
    auto window = [&](const column_drawing::Margins& m) {
        g->calculateViewportScale(min[0] - m.left, min[1] - m.bottom, max[0] + m.right, max[1] + m.top, 1);
    };
    switch (g->GetPlotMode()) {
    case PLOT_GEOMETRY: {
        drawSupports(*g, 1, min, max);
        drawColumn(*g, 1, 1, min, max);
        drawDimensions(*g, 1, min, max);
        const double S = size();
        drawTitle(*g);
        drawNotes(*g);
        g->sectionPanelRequest = false;
        g->columnPanelRequest = true;
        g->SetReferenceAngle(alpha);
        g->setViewport(2, 10, 58, 80);
        window(column_drawing::geometryMargins(screen, drawingLength() / 12.0, tableValue(alpha), S));
        drawSupports(*g, 1, nullptr, nullptr);
        drawColumn(*g, 1, 1, nullptr, nullptr);
        drawDimensions(*g, 1, nullptr, nullptr);
        drawSection(*g, min, max);
        const double S2 = size();
        g->sectionPanelRequest = true;
        g->columnPanelRequest = false;
        g->setViewport(60, 10, 98, 80);
        window(column_drawing::sectionMargins(screen, tableValue(rollValue()), S2));
        drawSection(*g, nullptr, nullptr);
        g->EndDraw();
        g->sectionPanelRequest = false;
        g->columnPanelRequest = false;
        break;
    }
    case PLOT_LOAD: {
        g->ClearViewPort();
        const bool weak = hasWeakAxisUserLoads();
        if (weak) g->halfWidthColumnPanel = true;
        drawSupports(*g, 1, min, max);
        drawColumn(*g, 0, 1, min, max);
        drawLoads(*g, 1, min, max);
        const double S = size();
        drawTitle(*g);
        const bool twoStory = project && project->wizardColumnKind == COLUMN_TWO_STORY;
        if (twoStory || weak) {
            g->sectionPanelRequest = false;
            g->columnPanelRequest = true;
        }
        g->SetReferenceAngle(alpha);
        g->setViewport(2, 10, weak ? 50 : 98, 90);
        window(column_drawing::loadMargins(twoStory, weak, S));
        drawSupports(*g, 1, nullptr, nullptr);
        drawColumn(*g, 0, 1, nullptr, nullptr);
        drawLoads(*g, 1, nullptr, nullptr);
        if (weak) {
            for (int i = 0; i < 3; ++i) min[i] = max[i] = 0.0;
            drawSupports(*g, 0, min, max);
            drawColumn(*g, 0, 0, min, max);
            drawLoads(*g, 0, min, max);
            const double S2 = size();
            g->sectionPanelRequest = true;
            g->columnPanelRequest = false;
            g->halfWidthColumnPanel = true;
            g->setViewport(50, 10, 98, 90);
            window(column_drawing::sideViewMargins(tableValue(alpha), S2));
            drawSupports(*g, 0, nullptr, nullptr);
            drawColumn(*g, 0, 0, nullptr, nullptr);
            drawLoads(*g, 0, nullptr, nullptr);
        }
        g->sectionPanelRequest = false;
        g->columnPanelRequest = false;
        g->halfWidthColumnPanel = false;
        g->EndDraw();
        break;
    }
    case PLOT_DISPLAY: drawResultView(*g); break;
    default:
        // Detail and Render draw nothing and present nothing.
        break;
    }
    g->currentColumn = 0;
    g->currentRow = 0;
}
