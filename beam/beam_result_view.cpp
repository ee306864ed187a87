// The beam's result view: the case caption, the diagram panels of shear,
// moment, torsion, deflection and loads with their labels and peaks, and the
// beam panel under them. The results of a solution are read from the text
// results file once and kept for every later paint of the same solution.

#include "graphics/graphics.h"
#include "beam/beam_drawing.h"
#include "beam/cont_beam.h"
#include "solver/results_state.h"
#include "codes/codes.h"
#include "core/number_routines.h"
#include "core/text_routines.h"
#include "model/design_option.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/list_walk.h"
#include "solver/numerics/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace beam_drawing::colour;

using beam_drawing::ElementResults;

} // namespace

bool contBeam::loadPlotResults(int number, LoadDisplayMode mode) {
    return diagrams::readPlotResults(*this, number, mode, plot);
}

double contBeam::GetMaxVDiff() {
    if (plot.thresholdSet) return plot.threshold;
    plot.thresholdSet = true;
    if (beamType != BEAM_GRADE) return plot.threshold = 1.0;
    const int records = static_cast<int>(plot.elements.size());
    auto nodeOf = [&](int number) { return nodeNumbered(std::abs(number)); };
    for (int r = 0; r < records; ++r) {
        const elinfo& spring = elements[static_cast<std::size_t>(r)];
        const ElementResults& se = plot.elements[static_cast<std::size_t>(r)];
        if (!spring.activity || spring.group == 1 || se.spans.empty() || se.spans[0].empty()) continue;
        const double axial = se.spans[0][0][beam_drawing::AXIAL];
        bool placed = false;
        for (int end = 0; end < 2 && !placed; ++end) {
            const ninfo* node = nodeOf(end == 0 ? spring.node1 : spring.node2);
            if (!node) continue;
            for (int b = 0; b < records && !placed; ++b) {
                const elinfo& member = elements[static_cast<std::size_t>(b)];
                ElementResults& be = plot.elements[static_cast<std::size_t>(b)];
                if (!member.activity || member.group != 1) continue;
                const ninfo* a = nodeOf(member.node1);
                const ninfo* z = nodeOf(member.node2);
                if (!a || !z) continue;
                if (!(node->x > std::min(a->x, z->x) && node->x < std::max(a->x, z->x))) continue;
                // Only the first beam element holding the node takes the reaction.
                placed = true;
                const double along = std::hypot(node->x - a->x, node->y - a->y);
                double before = 0.0;
                bool found = false;
                for (auto& st : be.stations) {
                    for (std::size_t k = 0; k < st.x.size() && !found; ++k)
                        if (std::fabs(before + st.x[k] - along) <= 0.0001) {
                            st.co[k] += axial;
                            found = true;
                        }
                    if (found || st.x.empty()) break;
                    before += st.x.back();
                }
            }
        }
    }
    double smallest = 1e10;
    for (const ElementResults& e : plot.elements) {
        if (e.group != 1) continue;
        for (const auto& st : e.stations)
            for (double co : st.co)
                if (std::fabs(co) >= 0.0001) smallest = std::min(smallest, std::fabs(co));
    }
    return plot.threshold = smallest < 1e10 ? 0.9 * smallest : 1e10;
}

void contBeam::drawCase(Graphics& g) {
    diagrams::startCaseBand(g);
    const std::string caption = diagrams::caseCaption(g);
    g.DrawpositiveText(2, 8, caption);
    drawProjectLines(g, 240, 8);
}

void contBeam::drawBeamLine(Graphics& g, const char* label, double k, double x1, double x2) {
    // Twenty device units in logical units: the view maps them one to one.
    CRect offset{0, 0, 20, 20};
    g.calculateDistance(offset);
    const double a = -static_cast<double>(offset.bottom - offset.top);
    double c, s;
    slope(c, s);
    const double length = g.deflectionPanel ? std::fabs(std::fabs(a) - 180.0) : std::fabs(a);
    std::vector<double> supports;
    for (const ninfo* n : drawingNodes())
        if (n->code[1] != 0 && n->y >= 0.0) supports.push_back(n->x * k / c);
    diagrams::drawPanelBaseline(g, label, 10, x1, x2, supports, length);
}

void contBeam::drawOthers(Graphics& g, double*, double*) {
    if (!project || !project->PFileSystem()) return;
    const int current = GetDesignRecord();
    const std::string path = project->PFileSystem()->GetFname() + "timber.out";
    for (int i = 1; i <= designSlots; ++i) {
        DesignOption* o = option(i);
        if (!o || o->GetDesignType() != MATL_TIMBER) continue;
        FILE* in = std::fopen(path.c_str(), "r");
        if (!in) continue;
        const std::string list = o->GetMemberList();
        kel::forEachListValue(list.c_str(), elementCount, [&](int member) {
            if (member >= 1 && member <= elementCount) o->ReadMemberDesign(in, member, i);
        });
        std::fclose(in);
    }
    g.setFontType("Arial", 12, 400, 0);
    g.setTextAngle(1, 0);
    g.setTextColor(gfx::WHITE);
    g.setTextAlignment("TOP_CENTER");
    option(current);
}

void contBeam::drawForceDiagram(Graphics& g, Diagram which, double& ys, double& xs, double threshold, double* min,
                                double* max) {
    using namespace beam_drawing;
    diagrams::ForceDiagram d;
    d.kind = which == Diagram::Shear    ? diagrams::ForceDiagram::Shear
             : which == Diagram::Moment ? diagrams::ForceDiagram::Moment
                                        : diagrams::ForceDiagram::Torsion;
    d.slot = which == Diagram::Shear ? VY : which == Diagram::Moment ? MX : TORSION;
    d.minimumSlot = which == Diagram::Shear ? diagrams::MIN_VY : which == Diagram::Moment ? MIN_MX : diagrams::MIN_TORSION;
    diagrams::drawForceDiagram(g, plot, d, ys, xs, threshold, min, max);
}

void contBeam::drawShear(Graphics& g, double& ys, double& xs, double threshold, double* min, double* max) {
    drawForceDiagram(g, Diagram::Shear, ys, xs, threshold, min, max);
}

void contBeam::drawMoment(Graphics& g, double& ys, double& xs, double* min, double* max) {
    drawForceDiagram(g, Diagram::Moment, ys, xs, 1.0, min, max);
}

void contBeam::drawTorsion(Graphics& g, double& ys, double& xs, double* min, double* max) {
    drawForceDiagram(g, Diagram::Torsion, ys, xs, 1.0, min, max);
}

void contBeam::drawDeflection(Graphics& g, double& ys, double& xs, double* min, double* max) {
    double c, s;
    slope(c, s);
    double R[9];
    kel::rot3d(c, s, 0.0, 1.0, c, 0.0, R);
    diagrams::drawDeflectionDiagram(g, plot, R, 1, 10, ys, xs, min, max);
}

void contBeam::drawVMLoads(Graphics& g, std::istream*, double& xs, double* min, double* max) {
    diagrams::LoadDiagram d;
    d.sign = PCode() && PCode()->GetLoadsActDown() ? -1.0 : 1.0;
    diagrams::drawLoadDiagram(g, plot, d, xs, min, max);
}

void contBeam::drawResultView(Graphics& g) {
    const LoadDisplayMode mode = g.GetCaseOrComb();
    const int number = diagrams::plottedNumber(*this, g);
    if (number == 0) return;
    const bool envelope = mode == DISPLAY_ENVELOPES;
    const bool showLoads = g.GetPlotLoads() && !envelope;
    const bool showDeflection = g.GetPlotDeflection() && !envelope;
    const int n = 1 + (showLoads ? 1 : 0) + (g.GetPlotShear() ? 1 : 0) + (g.GetPlotMoment() ? 1 : 0) +
                  (g.GetPlotTorsion() ? 1 : 0) + (showDeflection ? 1 : 0);
    if (!loadPlotResults(number, mode)) return;
    const double threshold = GetMaxVDiff();

    const beam_drawing::PanelLayout layout = beam_drawing::panelLayout(n);
    drawCase(g);
    g.panelColumns = layout.columns;
    g.panelsInColumn = layout.rows;
    g.panelCount = n;
    if (g.currentRow == layout.rows) g.currentRow = 1;

    enum Panel { Loads, Shear, Moment, Torsion, Deflection };
    const struct {
        Panel panel;
        bool on;
        const char* label;
    } panels[] = {{Loads, showLoads, "Loads"},
                  {Shear, g.GetPlotShear() != 0, "Shear"},
                  {Moment, g.GetPlotMoment() != 0, "Moment"},
                  {Torsion, g.GetPlotTorsion() != 0, "Torsion"},
                  {Deflection, showDeflection, "Deflection"}};
    std::size_t index = 0;
    for (const auto& p : panels) {
        if (!p.on) continue;
        double ys = 1.0, xs = 1.0;
        double min[3] = {}, max[3] = {};
        auto draw = [&](double* lo, double* hi) {
            switch (p.panel) {
            case Loads: drawVMLoads(g, nullptr, xs, lo, hi); break;
            case Shear: drawShear(g, ys, xs, threshold, lo, hi); break;
            case Moment: drawMoment(g, ys, xs, lo, hi); break;
            case Torsion: drawTorsion(g, ys, xs, lo, hi); break;
            case Deflection: drawDeflection(g, ys, xs, lo, hi); break;
            }
        };
        draw(min, max);
        const beam_drawing::Viewport& v = layout.diagrams[index++];
        diagrams::setPanelWindow(g, v, min, max);
        g.deflectionPanel = p.panel == Deflection;
        draw(nullptr, nullptr);
        drawBeamLine(g, p.label, xs, min[0], max[0]);
        g.deflectionPanel = false;
    }

    double min[3], max[3];
    GetMax(min, max);
    drawSupports(g, min, max);
    drawBeam(g, 1, min, max);
    drawDimensions(g, 1, min, max);
    const double S = std::max(max[0] - min[0], max[1] - min[1]);
    g.setViewport(layout.beam.x1, layout.beam.y1, layout.beam.x2, layout.beam.y2);
    const bool sloped = project && (project->wizardBeamKind == WIZARD_ROOF || project->beamKind == BEAM_ROOF);
    const beam_drawing::Margins m = beam_drawing::beamPanelMargins(layout, n, sloped, S);
    g.calculateViewportScale(min[0] - m.left, min[1] - m.bottom, max[0] + m.right, max[1] + m.top, 1);
    drawSupports(g, nullptr, nullptr);
    drawBeam(g, 1, nullptr, nullptr);
    drawDimensions(g, 1, nullptr, nullptr);
    drawOthers(g, nullptr, nullptr);

    g.EndDraw();
    g.panelColumns = 0;
    g.panelsInColumn = 0;
    g.currentRow = 1;
    g.currentColumn = 1;
}
