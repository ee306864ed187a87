// The beam's result view: the case caption, the diagram panels of shear,
// moment, torsion, deflection and loads with their labels and peaks, and the
// beam panel under them. The results of a solution are read from the text
// results file once and kept for every later paint of the same solution.

#include "app/graphics/graphics.h"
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
using beam_drawing::PlotResults;

// Widens extents by a y value, keeping both ends.
void widenY(double* min, double* max, double y) {
    min[1] = std::min(min[1], y);
    max[1] = std::max(max[1], y);
}

void zero(double* min, double* max) {
    for (int i = 0; i < 3; ++i) min[i] = max[i] = 0.0;
}

// Scales both ends of an extent by the decade that brings it into 100..1000.
double normalise(double* min, double* max, int axis) {
    const double k = beam_drawing::decadeScale(max[axis] - min[axis]);
    min[axis] *= k;
    max[axis] *= k;
    return k;
}

// "%g %s" of a value in internal units shown in the unit of `quantity`,
// rounded to `decimals`; the rounded value comes back in `shown`.
template <class Quantity> std::string valueText(double internal, int decimals, bool withUnit, double& shown) {
    Quantity q(internal);
    shown = kel::pround(q.conv(), decimals);
    char text[96];
    if (withUnit)
        std::snprintf(text, sizeof text, "%g %s", shown, q.abbr());
    else
        std::snprintf(text, sizeof text, "%g", shown);
    return text;
}

// The drawing state every diagram starts from: line and fill colour, labels
// in white Arial 10, level.
void diagramStyle(Graphics& g, gfx::Colour colour, const char* alignment) {
    g.setLineType(Graphics::FILL_SOLID, colour);
    g.SetBrushColor(colour);
    g.setFontType("Arial", 10, 400, 0);
    g.setTextAngle(1, 0);
    g.setTextColor(gfx::WHITE);
    g.setTextAlignment(alignment);
}

// Where the results file of this structure stands: its path, size and time
// of writing. Empty when there is none.
std::string solutionStamp(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return {};
    return path + "|" + std::to_string(size) + "|" + std::to_string(time.time_since_epoch().count());
}

} // namespace

bool contBeam::loadPlotResults(int number, LoadDisplayMode mode) {
    if (!project || !project->PFileSystem()) return false;
    std::string outPath = project->PFileSystem()->GetFname() + "struct";
    std::string idxPath = outPath;
    kel::ckext(outPath, "out");
    kel::ckext(idxPath, "idx");
    const std::string stamp = solutionStamp(outPath);
    if (stamp.empty()) {
        // The solution is gone, and with it what was read of it.
        plot.clear();
        return false;
    }
    if (plot.solution == stamp && plot.number == number && plot.mode == mode && !plot.elements.empty()) return true;
    plot.clear();

    std::ifstream out(outPath, std::ios::binary);
    if (!out) return false;
    std::ifstream idx(idxPath, std::ios::binary);
    if (!idx) return false;
    if (ReadVMD(out, idx, number, FIRST_ORDER_ANALYSIS, mode) == -1) {
        FreeVMD();
        return false;
    }
    const int spans = std::max(1, GetMaxSpans());
    const int columns = std::max(elementCount, elementMapCount);
    out.clear();
    idx.clear();
    idx.seekg(0);
    if (ReadBUVM(out, idx, number, spans, FIRST_ORDER_ANALYSIS, mode) == -1) {
        _free3spc(spans, columns);
        FreeVMD();
        return false;
    }
    PlotResults fresh;
    fresh.solution = stamp;
    fresh.number = number;
    fresh.mode = mode;
    fresh.envelope = mode == DISPLAY_ENVELOPES;
    const int records = std::min(elementMapCount, static_cast<int>(elements.size()));
    fresh.elements.resize(static_cast<std::size_t>(std::max(records, 0)));
    for (int r = 0; r < records; ++r) {
        const std::size_t rr = static_cast<std::size_t>(r);
        ElementResults& e = fresh.elements[rr];
        e.group = elements[rr].activity ? elements[rr].group : 0;
        if (rr < results().vmd.size()) e.spans = results().vmd[rr];
        if (rr < results().pts.size())
            for (std::size_t j = 0; j < e.spans.size() && j < results().pts[rr].size(); ++j)
                e.spans[j].resize(static_cast<std::size_t>(std::max(0, results().pts[rr][j])));
        e.stations.resize(e.spans.empty() ? 1 : e.spans.size());
        for (std::size_t j = 0; j < e.stations.size(); ++j) {
            if (j >= _nbrks.size() || rr >= _nbrks[j].size()) continue;
            const int n = _nbrks[j][rr];
            beam_drawing::SpanStations& st = e.stations[j];
            for (int k = 0; k < n; ++k) {
                const std::size_t kk = static_cast<std::size_t>(k);
                st.x.push_back(_xp[j][rr][kk]);
                st.co.push_back(_co[j][rr][1][kk]);
                st.wl.push_back(_wl[j][rr][1][kk]);
                st.wr.push_back(_wr[j][rr][1][kk]);
            }
        }
    }
    _free3spc(spans, columns);
    FreeVMD();
    plot = std::move(fresh);
    return true;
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
    g.setLineType(Graphics::FILL_SOLID, yellow);
    g.setViewport(2, 90, 98, 100);
    g.calculateViewportScale(0, 0, 100, 100, 0);
    g.setFontType("Arial", 11, 700, 0);
    g.setTextAngle(1, 0);
    g.setTextAlignment("TOP_LEFT");
    g.setTextColor(magenta);
    const char* format = "Load Case : %-128s";
    std::string name = g.GetLoadCaseToPlot();
    if (g.GetCaseOrComb() == DISPLAY_COMBINATIONS) {
        format = "Low Level Combination : %-128s";
        name = g.GetLoadCombToPlot();
    } else if (g.GetCaseOrComb() == DISPLAY_ENVELOPES) {
        format = "Design Combination (Min/Max Envelope) : %-128s";
        name = g.GetLoadEnvelopeToPlot();
    }
    std::vector<char> text(name.size() + 200);
    std::snprintf(text.data(), text.size(), format, name.c_str());
    // The padding of the caption is for a fixed-width field; the text ends at the name.
    std::string caption = text.data();
    caption.erase(caption.find_last_not_of(' ') + 1);
    g.DrawpositiveText(2, 8, caption);
    drawProjectLines(g, 240, 8);
}

void contBeam::drawBeamLine(Graphics& g, const char* label, double k, double x1, double x2) {
    // Twenty device units in logical units: the view maps them one to one.
    CRect offset{0, 0, 20, 20};
    g.calculateDistance(offset);
    const double a = -static_cast<double>(offset.bottom - offset.top);
    g.setFontType("Arial", 10, 400, 0);
    g.setTextAngle(1, 0);
    g.setTextColor(gfx::WHITE);
    g.setTextAlignment("TOP_LEFT");
    g.DrawTextWithSprite(0.05 * std::fabs(x2 - x1), 0, label);
    g.setLineType(Graphics::FILL_SOLID, red);
    g.drawLine(x1, 0, x2, 0);
    g.setLineType(Graphics::FILL_SOLID, gfx::WHITE);
    g.SetBrushColor(gfx::WHITE);
    double c, s;
    slope(c, s);
    const double length = g.deflectionPanel ? std::fabs(std::fabs(a) - 180.0) : std::fabs(a);
    for (const ninfo* n : drawingNodes()) {
        if (n->code[1] == 0 || n->y < 0.0) continue;
        const double X = n->x * k / c;
        g.drawArrow(X, -length, X, 0);
    }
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
    const int firstSlot = which == Diagram::Shear ? VY : which == Diagram::Moment ? MX : TORSION;
    const int secondSlot = which == Diagram::Shear ? 10 : which == Diagram::Moment ? MIN_MX : DY;
    const bool envelope = plot.envelope;
    const int components = envelope ? 2 : 1;
    auto beamRecords = [&] {
        std::vector<const ElementResults*> list;
        for (const ElementResults& e : plot.elements)
            if (e.group == 1 && !e.spans.empty()) list.push_back(&e);
        return list;
    };
    const auto records = beamRecords();

    if (min && max) {
        zero(min, max);
        for (const ElementResults* e : records)
            for (const auto& span : e->spans) {
                for (const auto& p : span) {
                    widenY(min, max, p[firstSlot]);
                    if (envelope) widenY(min, max, p[secondSlot]);
                }
                if (!span.empty()) max[0] += span.back()[LOC];
            }
        min[1] = std::min({min[1], -0.2 * max[1], -100.0});
        ys = normalise(min, max, 1);
        xs = normalise(min, max, 0);
        return;
    }

    const double M = threshold * ys;
    auto label = [&](int component, double x, double y, const char* align, bool withUnit) {
        double shown = 0.0;
        const double internal = y / ys;
        const std::string text = which == Diagram::Shear ? valueText<Force>(internal, 2, withUnit, shown)
                                                         : valueText<Moment>(internal, 2, withUnit, shown);
        if (shown == 0.0) return;
        if (envelope && component == 0 && shown < 0.0) return;
        if (envelope && component == 1 && shown >= 0.0) return;
        g.setTextAlignment(align);
        g.DrawTextWithSprite(x, y, text);
    };
    auto bySign = [](double y, const char* up, const char* down) { return y > 0 ? up : down; };

    for (int pass = 0; pass < 2; ++pass) {
        for (int component = 0; component < components; ++component) {
            const int slot = component == 0 ? firstSlot : secondSlot;
            // The envelope minimum combines with the maximum under it.
            diagramStyle(g, component == 0 ? blue : magenta, "TOP_LEFT");
            g.setBlendCombine(component != 0);
            double offset = 0.0;
            // Shear: the previous end value N; moment and torsion: the
            // previous end value P and slope u; all: the last labelled value m.
            double N = 0.0, Nx = 0.0, m = 0.0, u = 0.0, P = 0.0, Px = 0.0;
            for (std::size_t r = 0; r < records.size(); ++r) {
                const ElementResults& e = *records[r];
                for (std::size_t sp = 0; sp < e.spans.size(); ++sp) {
                    const auto& pts = e.spans[sp];
                    const bool lastSpan = r + 1 == records.size() && sp + 1 == e.spans.size();
                    if (which != Diagram::Shear) P = 0.0;
                    for (std::size_t j = 1; j < pts.size(); ++j) {
                        const double x1 = offset + pts[j - 1][LOC] * xs, x2 = offset + pts[j][LOC] * xs;
                        const double y1 = pts[j - 1][slot] * ys, y2 = pts[j][slot] * ys;
                        const bool step = std::fabs(x2 - x1) < 0.0001;
                        const bool first = j == 1, last = j + 1 == pts.size();
                        if (pass == 0) {
                            if (!step) g.drawFilledPolygon(x1, 0, x1, y1, x2, y2, x2, 0);
                            continue;
                        }
                        if (which == Diagram::Shear) {
                            if (step) {
                                if (std::fabs(y1 - y2) > M && std::fabs(y1) > 1) {
                                    label(component, x1, y1, bySign(y1, "BOTTOM_CENTER", "TOP_CENTER"), true);
                                    m = y1;
                                }
                                continue;
                            }
                            if (first) {
                                if (std::fabs(y1) > M && std::fabs(y1 - N) > M) {
                                    label(component, x1, y1, bySign(y1, "BOTTOM_LEFT", "TOP_LEFT"), true);
                                    m = y1;
                                }
                            } else if (std::fabs(y1 - N) > M) {
                                if (std::fabs(N) > 1 && std::fabs(N - m) > M) {
                                    label(component, Nx, N, bySign(N, "BOTTOM_CENTER", "TOP_CENTER"), false);
                                    m = y1;
                                }
                                if (std::fabs(y1) > 1) {
                                    label(component, x1, y1, bySign(y1, "BOTTOM_CENTER", "TOP_CENTER"), true);
                                    m = y1;
                                }
                            }
                            if (last && std::fabs(y2) > 1 && std::fabs(y2 - m) > M) {
                                label(component, x2, y2, bySign(y2, "BOTTOM_RIGHT", "TOP_RIGHT"), true);
                                m = y1;
                            }
                            N = y2;
                            Nx = x2;
                            continue;
                        }
                        // Moment and torsion.
                        const double K = y2 - y1;
                        if (step) {
                            if (which == Diagram::Moment && u * K < 0) u = P = m = 0.0;
                            continue;
                        }
                        if (first) u = K;
                        if (first && r == 0 && sp == 0) {
                            if (std::fabs(y1) > 1) label(component, x1, y1, bySign(y1, "BOTTOM_LEFT", "TOP_LEFT"), true);
                        } else if (which == Diagram::Moment) {
                            if (std::fabs(y1 - P) > 1) {
                                if (std::fabs(P) >= 0.0001 && std::fabs(P - m) >= 0.0001)
                                    label(component, Px, P, bySign(P, "BOTTOM_CENTER", "TOP_CENTER"), true);
                                if (std::fabs(y1) >= 0.0001)
                                    label(component, x1, y1, bySign(y1, "BOTTOM_CENTER", "TOP_CENTER"), true);
                                m = y1;
                            } else if (u * K <= 0 && !(u == 0 && K == 0) && std::fabs(y1) > 1) {
                                label(component, x1, y1, bySign(y1, "BOTTOM_CENTER", "TOP_CENTER"), true);
                            }
                        } else if (std::fabs(y1 - P) > 1) {
                            if (std::fabs(P) > 1 && std::fabs(P - m) > 1)
                                label(component, Px, P, bySign(P, "BOTTOM_CENTER", "TOP_CENTER"), true);
                            if (std::fabs(y1) > 1)
                                label(component, x1, y1, bySign(y1, "BOTTOM_CENTER", "TOP_CENTER"), true);
                            m = y1;
                        }
                        if (last && std::fabs(y2) > 1 && std::fabs(y2 - m) > 1) {
                            if (lastSpan)
                                label(component, x2, y2, bySign(y2, "BOTTOM_RIGHT", "TOP_RIGHT"), true);
                            else
                                label(component, x2, y2, bySign(y2, "BOTTOM_CENTER", "TOP_CENTER"), true);
                            m = y1;
                        }
                        u = K;
                        P = y2;
                        Px = x2;
                    }
                    if (!pts.empty()) offset += pts.back()[LOC] * xs;
                }
            }
        }
    }
    g.setBlendCombine(false);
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
    using namespace beam_drawing;
    double c, s;
    slope(c, s);
    double R[9];
    kel::rot3d(c, s, 0.0, 1.0, c, 0.0, R);
    auto value = [&](const std::array<double, 13>& p) { return R[3] * p[XCOOR] + R[4] * p[YCOOR] + R[5] * p[ZCOOR]; };
    std::vector<const ElementResults*> records;
    for (const ElementResults& e : plot.elements)
        if (e.group == 1) records.push_back(&e);

    if (min && max) {
        zero(min, max);
        for (const ElementResults* e : records)
            for (const auto& span : e->spans) {
                for (const auto& p : span) widenY(min, max, value(p));
                if (!span.empty()) max[0] += span.back()[LOC];
            }
        const double A = std::max(std::fabs(min[1]), std::fabs(max[1]));
        if (A > 0.0) {
            min[1] = -A;
            max[1] = A;
            ys = 1000.0 / A;
        } else {
            min[1] = std::min(-0.2 * max[1], -100.0);
            ys = 1.0;
        }
        min[1] *= ys;
        max[1] *= ys;
        xs = normalise(min, max, 0);
        return;
    }

    diagramStyle(g, blue, "TOP_LEFT");
    auto label = [&](double x, double y, const char* align) {
        Displacement d(y / ys);
        const double shown = kel::pround(d.conv(), 5);
        if (shown == 0.0) return;
        char text[96];
        std::snprintf(text, sizeof text, "%.4f %s", shown, d.abbr());
        g.setTextAlignment(align);
        g.DrawTextWithSprite(x, y, text);
    };
    for (int pass = 0; pass < 2; ++pass) {
        double offset = 0.0, u = 0.0;
        bool veryFirst = true;
        for (std::size_t r = 0; r < records.size(); ++r) {
            const ElementResults& e = *records[r];
            for (std::size_t sp = 0; sp < e.spans.size(); ++sp) {
                const auto& pts = e.spans[sp];
                const bool lastSpan = r + 1 == records.size() && sp + 1 == e.spans.size();
                for (std::size_t j = 1; j < pts.size(); ++j) {
                    const double x1 = offset + pts[j - 1][LOC] * xs, x2 = offset + pts[j][LOC] * xs;
                    const double y1 = value(pts[j - 1]) * ys, y2 = value(pts[j]) * ys;
                    if (pass == 0) {
                        if (std::fabs(x2 - x1) >= 0.0001) g.drawFilledPolygon(x1, 0, x1, y1, x2, y2, x2, 0);
                        continue;
                    }
                    const double K = y2 - y1;
                    if (veryFirst) {
                        label(x1, y1, y1 > 0 ? "BOTTOM_LEFT" : "TOP_LEFT");
                        veryFirst = false;
                    } else if (j > 1 && u * K <= 0 && !(u == 0 && K == 0)) {
                        label(x1, y1, y1 > 0 ? "BOTTOM_CENTER" : "TOP_CENTER");
                    }
                    if (j + 1 == pts.size()) {
                        if (lastSpan)
                            label(x2, y2, y2 > 0 ? "BOTTOM_RIGHT" : "TOP_RIGHT");
                        else
                            label(x2, y2, y2 > 0 ? "BOTTOM_CENTER" : "TOP_CENTER");
                    }
                    u = K;
                }
                if (!pts.empty()) offset += pts.back()[LOC] * xs;
            }
        }
    }
}

void contBeam::drawVMLoads(Graphics& g, std::istream*, double& xs, double* min, double* max) {
    using namespace beam_drawing;
    std::vector<ElementResults*> records;
    for (ElementResults& e : plot.elements)
        if (e.group == 1) records.push_back(&e);
    const double sign = PCode() && PCode()->GetLoadsActDown() ? -1.0 : 1.0;

    if (min && max) {
        zero(min, max);
        for (const ElementResults* e : records)
            for (const auto& st : e->stations)
                if (!st.x.empty()) max[0] += st.x.back();
        max[1] = std::max(max[0] / 3.0, 150.0);
        min[1] = std::min(-0.2 * max[1], -100.0);
        xs = normalise(min, max, 0);
        return;
    }

    double w = 0.0, v = 0.0, a = 0.0, b = 0.0;
    for (const ElementResults* e : records)
        for (const auto& st : e->stations)
            for (std::size_t k = 0; k < st.x.size(); ++k) {
                for (double q : {-st.wl[k], -st.wr[k]}) {
                    w = std::min(w, q);
                    v = std::max(v, q);
                }
                a = std::min(a, -st.co[k]);
                b = std::max(b, -st.co[k]);
            }
    const beam_drawing::LoadScales scales = beam_drawing::loadScales(a, b, w, v);
    const double Bc = scales.concentrated, Cd = scales.distributed;

    diagramStyle(g, blue, "BOTTOM_LEFT");
    for (int pass = 0; pass < 2; ++pass) {
        double offset = 0.0, lastLabel = 0.0;
        for (const ElementResults* e : records)
            for (const auto& st : e->stations) {
                for (std::size_t k = 0; k + 1 < st.x.size(); ++k) {
                    const double qa = -st.wr[k], qb = -st.wl[k + 1];
                    if (qa == 0.0 && qb == 0.0) continue;
                    const double x1 = offset + st.x[k] * xs, x2 = offset + st.x[k + 1] * xs;
                    const double y1 = qa * Cd, y2 = qb * Cd;
                    if (pass == 0) {
                        g.drawFilledPolygon(x1, 0, x1, y1, x2, y2, x2, 0);
                        continue;
                    }
                    auto label = [&](double q, double x, double y) {
                        if (q == lastLabel) return;
                        lastLabel = q;
                        Load l(-(q * sign));
                        char text[96];
                        std::snprintf(text, sizeof text, "%g %s", kel::pround(l.conv(), 2), l.abbr());
                        g.DrawTextWithSprite(x, y, text);
                    };
                    label(qa, x1, y1);
                    label(qb, x2, y2);
                }
                if (!st.x.empty()) offset += st.x.back() * xs;
            }
    }

    g.setLineType(Graphics::FILL_SOLID, red);
    g.SetBrushColor(red);
    g.setTextAlignment("BOTTOM_RIGHT");
    g.setTextColor(gfx::WHITE);
    double offset = 0.0;
    for (const ElementResults* e : records)
        for (const auto& st : e->stations) {
            for (std::size_t k = 0; k < st.x.size(); ++k) {
                const double py = st.co[k];
                if (std::fabs(py) < 0.0001) continue;
                const double x = offset + st.x[k] * xs;
                double y1 = 0.0, y2 = 0.0;
                if (py < 0) {
                    y1 = -Bc * py;
                    g.drawArrow(x, y1, x, 0);
                } else {
                    y2 = Bc * py;
                    g.drawArrow(x, 0, x, y2);
                }
                Force f(py * sign);
                char text[96];
                std::snprintf(text, sizeof text, "%g %s", kel::pround(f.conv(), 2), f.abbr());
                g.DrawTextWithSprite(x, (y1 + y2) / 2, text);
            }
            if (!st.x.empty()) offset += st.x.back() * xs;
        }
}

void contBeam::drawResultView(Graphics& g) {
    const LoadDisplayMode mode = g.GetCaseOrComb();
    const std::string name = mode == DISPLAY_CASES          ? g.GetLoadCaseToPlot()
                             : mode == DISPLAY_COMBINATIONS ? g.GetLoadCombToPlot()
                                                            : g.GetLoadEnvelopeToPlot();
    const int number = GetLoadCaseNumberToPlot(mode, name.c_str());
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
        g.setViewport(v.x1, v.y1, v.x2, v.y2);
        const double dx = max[0] - min[0], dy = max[1] - min[1];
        g.calculateViewportScale(min[0] - 0.05 * dx, min[1] - 0.2 * dy, max[0] + 0.05 * dx, max[1] + 0.2 * dy, 0);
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
