// The column's result view: the case caption and the diagram panels of the
// plotted results, a column of panels for the major axis, one for the minor
// axis when the results have weak-axis forces, and the torsion panel.

#include "graphics/graphics.h"
#include "codes/codes.h"
#include "column/column_layout.h"
#include "column/cont_column.h"
#include "solver/numerics/transform.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace diagrams::colour;

} // namespace

void contColumn::FindMidPoint(float a, float b, float c, float d, float e, float f, float g, float h) {
    diagrams::lineIntersection(a, b, c, d, e, f, g, h, labelX, labelY);
}

int contColumn::GetIsWeakAxisLoads() {
    const int vx = plot.envelope ? diagrams::MIN_VX : diagrams::VX;
    const int my = plot.envelope ? diagrams::MIN_MY : diagrams::MY;
    for (const diagrams::ElementResults* e : diagrams::memberRecords(plot))
        for (const auto& span : e->spans)
            for (const auto& p : span)
                if (std::fabs(p[vx]) >= 0.0001 || std::fabs(p[my]) >= 0.0001) return 1;
    return 0;
}

void contColumn::drawCase(Graphics& g) {
    diagrams::startCaseBand(g);
    g.DrawpositiveText(2, 40, diagrams::caseCaption(g));
    diagrams::drawProjectLines(g, project, 240, 8, "Structure ");
}

void contColumn::drawColumnLine(Graphics& g, const char* label, double k, double x1, double x2) {
    // Twenty device units in logical units: the view maps them one to one.
    CRect offset{0, 0, 20, 20};
    g.calculateDistance(offset);
    const double a = std::fabs(static_cast<double>(offset.bottom - offset.top));
    const double c = std::cos(elevationValue());
    std::vector<double> supports;
    for (const ninfo* n : drawingNodes()) {
        if (!(n->code[0] || n->code[1] || n->code[2])) continue;
        // The distance along the column; a vertical column has it in y alone.
        const double X = std::fabs(c) < 1e-8 ? n->y : n->x / c;
        supports.push_back(X * k);
    }
    diagrams::drawPanelBaseline(g, label, 12, x1, x2, supports, a);
}

void contColumn::drawVMLoads(Graphics& g, std::istream*, int component, double& xs, double* min, double* max) {
    diagrams::LoadDiagram d;
    d.component = component;
    d.sign = PCode() && PCode()->GetLoadsActDown() ? -1.0 : 1.0;
    d.shiftBaseline = true;
    d.tolerance = 0.0001;
    diagrams::drawLoadDiagram(g, plot, d, xs, min, max);
}

void contColumn::drawShear(Graphics& g, double& ys, double& xs, double threshold, int component, double* min,
                           double* max) {
    diagrams::ForceDiagram d;
    d.kind = diagrams::ForceDiagram::Shear;
    d.slot = component == 1 ? diagrams::VY : diagrams::VX;
    d.minimumSlot = component == 1 ? diagrams::MIN_VY : diagrams::MIN_VX;
    d.fontSize = 12;
    d.crossingX = &labelX;
    d.crossingY = &labelY;
    diagrams::drawForceDiagram(g, plot, d, ys, xs, threshold, min, max);
}

void contColumn::drawMoment(Graphics& g, double& ys, double& xs, int component, double* min, double* max) {
    diagrams::ForceDiagram d;
    d.kind = diagrams::ForceDiagram::Moment;
    d.slot = component == 3 ? diagrams::MX : diagrams::MY;
    d.minimumSlot = component == 3 ? diagrams::MIN_MX : diagrams::MIN_MY;
    d.fontSize = 12;
    diagrams::drawForceDiagram(g, plot, d, ys, xs, 1.0, min, max);
}

void contColumn::drawTorsion(Graphics& g, double& ys, double& xs, double* min, double* max) {
    diagrams::ForceDiagram d;
    d.kind = diagrams::ForceDiagram::Torsion;
    d.slot = diagrams::TORSION;
    d.minimumSlot = diagrams::MIN_TORSION;
    d.fontSize = 12;
    diagrams::drawForceDiagram(g, plot, d, ys, xs, 1.0, min, max);
}

void contColumn::drawDeflection(Graphics& g, double& ys, double& xs, int component, double* min, double* max) {
    const std::vector<const ninfo*> list = drawingNodes();
    if (list.empty()) return;
    // The column's own axes: along it from the first node to the last, the
    // section turned by the roll angle.
    const double dx = list.back()->x - list.front()->x, dy = list.back()->y - list.front()->y,
                 dz = list.back()->z - list.front()->z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length <= 0.0) return;
    double R[9];
    kel::rot3d(dx, dy, dz, length, std::hypot(dz, dx), rollValue(), R);
    diagrams::drawDeflectionDiagram(g, plot, R, component == 0 ? 0 : 1, 12, ys, xs, min, max);
}

void contColumn::drawResultView(Graphics& g) {
    const LoadDisplayMode mode = g.GetCaseOrComb();
    const int number = diagrams::plottedNumber(*this, g);
    if (number == 0) return;
    if (!diagrams::readPlotResults(*this, number, mode, plot)) return;
    const bool envelope = mode == DISPLAY_ENVELOPES;
    const bool showLoads = g.GetPlotLoads() && !envelope;
    const bool showDeflection = g.GetPlotDeflection() && !envelope;
    const bool torsion = g.GetPlotTorsion() != 0;
    const bool weak = GetIsWeakAxisLoads() == 1;
    // A column's axial force, which governs its design, has a panel of its
    // own beside the torsion (an envelope keeps no minimum of it).
    bool axial = false;
    if (!envelope)
        for (const diagrams::ElementResults* e : diagrams::memberRecords(plot))
            for (const auto& span : e->spans)
                for (const auto& p : span) axial = axial || std::fabs(p[diagrams::AXIAL]) >= 0.0001;
    const int axisPanels = (showLoads ? 1 : 0) + (g.GetPlotShear() ? 1 : 0) + (g.GetPlotMoment() ? 1 : 0) +
                           (showDeflection ? 1 : 0);
    const column_drawing::ResultGrid grid = column_drawing::resultGrid(weak, axisPanels, torsion, axial);
    if (grid.panels == 0) return;

    g.panelsInColumn = grid.rows;
    g.currentColumn = 0;
    g.currentRow = 0;
    g.panelColumns = grid.columns;
    drawCase(g);
    g.currentColumn = 1;

    enum Panel { Loads, Shear, Moment, Deflection, Torsion, Axial };
    // The jump in shear worth a label: a column has no springs to add.
    const double threshold = 1.0;
    auto panel = [&](Panel which, int component, const char* label, const diagrams::Viewport& v) {
        double ys = 1.0, xs = 1.0;
        double min[3] = {}, max[3] = {};
        auto draw = [&](double* lo, double* hi) {
            switch (which) {
            case Loads: drawVMLoads(g, nullptr, component, xs, lo, hi); break;
            case Shear: drawShear(g, ys, xs, threshold, component, lo, hi); break;
            case Moment: drawMoment(g, ys, xs, component, lo, hi); break;
            case Deflection: drawDeflection(g, ys, xs, component, lo, hi); break;
            case Torsion: drawTorsion(g, ys, xs, lo, hi); break;
            case Axial: {
                // Drawn as a shear is: constant between the loads, labelled in force units.
                diagrams::ForceDiagram d;
                d.kind = diagrams::ForceDiagram::Shear;
                d.slot = diagrams::AXIAL;
                d.minimumSlot = diagrams::AXIAL;
                diagrams::drawForceDiagram(g, plot, d, ys, xs, threshold, lo, hi);
                break;
            }
            }
        };
        draw(min, max);
        diagrams::setPanelWindow(g, v, min, max);
        draw(nullptr, nullptr);
        drawColumnLine(g, label, xs, min[0], max[0]);
    };
    struct AxisPanel {
        Panel which;
        bool on;
        int major, minor;
        const char *majorLabel, *minorLabel;
    };
    const AxisPanel panels[] = {
        {Loads, showLoads, 1, 0, "Shearing Loads - Y", "Shearing Loads - X"},
        {Shear, g.GetPlotShear() != 0, 1, 0, "Shear - Y", "Shear - X"},
        {Moment, g.GetPlotMoment() != 0, 3, 4, "Moment - X", "Moment - Y"},
        {Deflection, showDeflection, 1, 0, "Deflection - Y", "Deflection - X"},
    };
    for (int axis = 0; axis < (weak ? 2 : 1); ++axis) {
        if (axis == 1) {
            g.currentColumn = 2;
            g.currentRow = 0;
        }
        int row = 0;
        for (const AxisPanel& p : panels) {
            if (!p.on) continue;
            panel(p.which, axis == 0 ? p.major : p.minor, axis == 0 ? p.majorLabel : p.minorLabel,
                  grid.panel(axis, row++));
        }
    }
    if (torsion) {
        g.currentColumn = grid.columns;
        g.currentRow = 0;
        panel(Torsion, 0, "Torsion", grid.torsion());
    }
    if (axial) {
        g.currentColumn = grid.columns;
        g.currentRow = torsion ? 1 : 0;
        panel(Axial, 0, "Axial Force", grid.lastColumn(torsion ? 1 : 0));
    }
    g.EndDraw();
}
