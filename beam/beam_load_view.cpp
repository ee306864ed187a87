// The beam's load view: the load diagram of every load case built from the
// analysis model's load records, and the picture of one case above the beam
// with its bands, arrows, legend and title.

#include "app/graphics/graphics.h"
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

void contBeam::buildLoads() {
    const int n = cases.count();
    if (n < 1) return;
    results().loadCaseCount = n;
    const double t = beamType == BEAM_ROOF && rise != 0.0 ? rise / kel::check0(run) : 0.0;
    const double X = totalLengthValue;
    const double L = std::sqrt(X * X + (t * X) * (t * X));

    // Every load goes, unscaled, into the columns of the cases it names.
    std::vector<std::vector<double>> identity;
    std::vector<double*> factors;
    try {
        identity.assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0.0));
        for (int i = 0; i < n; ++i) {
            identity[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 1.0;
            factors.push_back(identity[static_cast<std::size_t>(i)].data());
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    double** table = factors.data();

    for (int c = 0; c < n && c < static_cast<int>(_nbrks[0].size()); ++c) {
        _nbrks[0][static_cast<std::size_t>(c)] = 2;
        if (reGet3spc(0, c) == -1) return;
        _xp[0][static_cast<std::size_t>(c)][0] = 0.0;
        _xp[0][static_cast<std::size_t>(c)][1] = L;
    }

    // An active beam element of the model by its number, with its start's
    // distance from the origin and its length.
    struct Member {
        const elinfo* el = nullptr;
        double h = 0.0, length = 0.0, dx = 0.0, dy = 0.0;
    };
    auto memberNumbered = [&](int number, Member& m) {
        if (number < 1 || number > static_cast<int>(elementMap.size())) return false;
        const int at = elementMap[static_cast<std::size_t>(number - 1)];
        if (at < 1 || at > static_cast<int>(elements.size())) return false;
        const elinfo& el = elements[static_cast<std::size_t>(at - 1)];
        if (el.activity != 1 || el.group != 1) return false;
        const ninfo* a = nodeNumbered(std::abs(el.node1));
        const ninfo* b = nodeNumbered(std::abs(el.node2));
        if (!a || !b) return false;
        m.el = &el;
        m.h = std::hypot(a->x, a->y);
        m.dx = b->x - a->x;
        m.dy = b->y - a->y;
        m.length = std::hypot(m.dx, m.dy);
        return true;
    };
    bool failed = false;
    auto check = [&](int result) {
        if (result == -1) failed = true;
        return !failed;
    };

    for (int i = 0; i < selfWeights.count() && i < static_cast<int>(selfWeights.size()) && !failed; ++i) {
        const el_slfw& sw = selfWeights[static_cast<std::size_t>(i)];
        if (sw.activity != 1 || sw.elem_list.empty() || sw.cases.empty()) continue;
        if (sw.x_mult == 0.0 && sw.y_mult == 0.0 && sw.z_mult == 0.0) continue;
        kel::forEachListValue(sw.elem_list.c_str(), elementCount, [&](int number) {
            Member m;
            if (failed || !memberNumbered(number, m)) return;
            const elinfo& el = *m.el;
            if (el.mat < 1 || el.mat > static_cast<int>(materials.size()) || el.prop < 1 ||
                el.prop > static_cast<int>(properties.size()))
                return;
            const double w = materials[static_cast<std::size_t>(el.mat - 1)].wden *
                             properties[static_cast<std::size_t>(el.prop - 1)].value[0];
            double R[9];
            kel::rot3d(m.dx, m.dy, 0.0, m.length, std::fabs(m.dx), 0.0, R);
            const double g[3] = {sw.x_mult * w, sw.y_mult * w, sw.z_mult * w};
            double local[6] = {};
            for (int r = 0; r < 3; ++r) local[r] = R[3 * r] * g[0] + R[3 * r + 1] * g[1] + R[3 * r + 2] * g[2];
            if (local[0] == 0.0 && local[1] == 0.0 && local[2] == 0.0) return;
            check(_lin3bks(0, sw.cases.c_str(), m.h, m.h + m.length, L, local, local, table, n));
        });
    }

    for (int i = 0; i < elementLoads.count() && i < static_cast<int>(elementLoads.size()) && !failed; ++i) {
        const el_loads& ld = elementLoads[static_cast<std::size_t>(i)];
        if (ld.activity != 1 || ld.group != 1 || ld.elemlist.empty() || ld.caselist.empty()) continue;
        const int type = static_cast<int>(ld.ldtype);
        const bool fraction = static_cast<int>(ld.dist_spec) != 0;
        const double* v = ld.load_value;
        kel::forEachListValue(ld.elemlist.c_str(), elementCount, [&](int number) {
            Member m;
            if (failed || !memberNumbered(number, m)) return;
            const double f = fraction ? m.length : 1.0;
            if (type == 0) {
                // The positions the analysis places the load at.
                kel::forEachLoadPosition(ld.dist_list.c_str(), [&](double p) {
                    return check(_c3bks(0, ld.caselist.c_str(), m.h + p * f, L, v + 1, table, n));
                });
            } else if (type == 1) {
                check(_lin3bks(0, ld.caselist.c_str(), m.h + v[0] * f, m.h + v[1] * f, L, v + 2, v + 2, table, n));
            } else if (type == 2) {
                double w0[6], w1[6];
                for (int r = 0; r < 6; ++r) {
                    w0[r] = v[2 + 2 * r];
                    w1[r] = v[3 + 2 * r];
                }
                check(_lin3bks(0, ld.caselist.c_str(), m.h + v[0] * f, m.h + v[1] * f, L, w0, w1, table, n));
            }
        });
    }

    for (int i = 0; i < nodalLoads.count() && i < static_cast<int>(nodalLoads.size()) && !failed; ++i) {
        const nd_loads& nl = nodalLoads[static_cast<std::size_t>(i)];
        if (nl.activity != 1) continue;
        const int number = std::atoi(nl.node_list.c_str());
        const ninfo* node = nodeNumbered(number);
        if (!node) continue;
        const double force[6] = {0.0, nl.py, 0.0, 0.0, 0.0, 0.0};
        check(_c3bks(0, nl.caselist.c_str(), std::hypot(node->x, node->y), L, force, table, n));
    }
    if (failed) return;

    // A zero crossing of a distributed load becomes a station of its own, so
    // that every interval is drawn as one simple band.
    for (int c = 0; c < n && c < static_cast<int>(_nbrks[0].size()); ++c) {
        const std::size_t cc = static_cast<std::size_t>(c);
        for (int k = 0; k + 1 < _nbrks[0][cc]; ++k) {
            for (int r : {0, 1, 3, 4, 5}) {
                const std::size_t rr = static_cast<std::size_t>(r);
                const double right = _wr[0][cc][rr][static_cast<std::size_t>(k)];
                const double left = _wl[0][cc][rr][static_cast<std::size_t>(k + 1)];
                if (!(right * left < 0.0)) continue;
                const double xa = _xp[0][cc][static_cast<std::size_t>(k)];
                const double xb = _xp[0][cc][static_cast<std::size_t>(k + 1)];
                const double x0 = xa - (xb - xa) * right / (left - right);
                const double f = (x0 - xa) / (xb - xa);
                const int count = _nbrks[0][cc];
                _nbrks[0][cc] = count + 1;
                if (reGet3spc(0, c) == -1) return;
                auto& xp = _xp[0][cc];
                std::move_backward(xp.begin() + k + 1, xp.begin() + count, xp.begin() + count + 1);
                xp[static_cast<std::size_t>(k + 1)] = x0;
                for (Rows4<double>* a : {&_co, &_wl, &_wr})
                    for (auto& row : (*a)[0][cc])
                        std::move_backward(row.begin() + k + 1, row.begin() + count, row.begin() + count + 1);
                const std::size_t at = static_cast<std::size_t>(k + 1);
                for (std::size_t q = 0; q < 6; ++q) {
                    _co[0][cc][q][at] = 0.0;
                    const double rq = _wr[0][cc][q][static_cast<std::size_t>(k)];
                    const double lq = _wl[0][cc][q][static_cast<std::size_t>(k + 2)];
                    const double value = q == rr ? 0.0 : rq + f * (lq - rq);
                    _wl[0][cc][q][at] = value;
                    _wr[0][cc][q][at] = value;
                }
            }
        }
    }
}

void contBeam::drawLoads(Graphics& g, double*, double* high) {
    const std::string name = g.GetLoadModeCase();
    if (name.empty() || cases.count() < 1) return;
    if (high) {
        high[1] += std::max(high[0] / 3.0, 150.0);
        return;
    }
    const st_cases* shown = nullptr;
    for (int i = 0; i < cases.count() && !shown; ++i) {
        const st_cases& c = cases[static_cast<std::size_t>(i)];
        if (c.activity == 1 && kel::iequals(c.description, name)) shown = &c;
    }
    for (int i = 0; i < cases.count() && !shown; ++i)
        if (cases[static_cast<std::size_t>(i)].activity == 1) shown = &cases[static_cast<std::size_t>(i)];
    if (!shown) return;

    // The station arrays of one span are borrowed for this one drawing; the
    // current element decides how many stations a fresh column starts with.
    const elinfo keptElement = curElement;
    curElement = elinfo();
    const int columns = cases.count();
    if (Get3spc(1, columns) == -1) {
        _free3spc(1, columns);
        curElement = keptElement;
        return;
    }
    buildLoads();
    const int column = shown->number - 1;
    std::vector<double> xs, co, wl, wr;
    if (column >= 0 && column < columns) {
        const std::size_t cc = static_cast<std::size_t>(column);
        for (int k = 0; k < _nbrks[0][cc]; ++k) {
            const std::size_t kk = static_cast<std::size_t>(k);
            xs.push_back(_xp[0][cc][kk]);
            co.push_back(_co[0][cc][1][kk]);
            wl.push_back(_wl[0][cc][1][kk]);
            wr.push_back(_wr[0][cc][1][kk]);
        }
    }
    _free3spc(1, columns);
    curElement = keptElement;

    double minD = 1e6, maxD = -1e6, minC = 1e6, maxC = -1e6;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        for (double q : {-wr[k], -wl[k]}) {
            minD = std::min(minD, q);
            maxD = std::max(maxD, q);
        }
        minC = std::min(minC, -co[k]);
        maxC = std::max(maxC, -co[k]);
    }
    const beam_drawing::LoadScales scales = beam_drawing::loadScales(minC, maxC, minD, maxD);
    const double kC = scales.concentrated, kD = scales.distributed;
    const double o = minD * kD;

    const double t = beamType == BEAM_ROOF && rise != 0.0 ? rise / kel::check0(run) : 0.0;
    const double angle = std::atan(t), c = std::cos(angle), s = std::sin(angle);
    const double sign = PCode() && PCode()->GetLoadsActDown() ? -1.0 : 1.0;
    const double X = totalLengthValue;
    const double D = GetMaxDepth();
    const Placement placement = placementOf(shown->kind);
    const double b = D + 5 - o;
    double nx = 0.0, ny = 1.0;
    if (placement == Placement::Normal) nx = -s, ny = c;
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
        if (drawn == lastLabel) return;
        lastLabel = drawn;
        Load l(-drawn * sign);
        char text[96];
        std::snprintf(text, sizeof text, "%g %s", l.conv(), l.abbr());
        g.DrawTextWithSprite(x, y, text);
    };
    for (std::size_t j = 0; j + 1 < xs.size(); ++j) {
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
        const double qx = px + std::fabs(value) * kC * nx, qy = py + std::fabs(value) * kC * ny;
        double tailX = px, tailY = py, headX = qx, headY = qy;
        if (value < 0) tailX = qx, tailY = qy, headX = px, headY = py;
        g.drawArrow(tailX, tailY, headX, headY);
        Force f(value * sign);
        char text[96];
        std::snprintf(text, sizeof text, "%g %s", f.conv(), f.abbr());
        g.DrawTextWithSprite(tailX, (tailY + headY) / 2, text);
    }
    g.setTextAngle(1, 0);

    // The legend: which way the loads of this case act.
    const double B = X * t + 5 + D - o;
    const bool second = o != 0.0 || minC != 0.0;
    auto baseLine = [&](double x1, double y1, double x2, double y2) {
        g.setLineType(Graphics::FILL_SOLID, red);
        g.drawLine(x1, y1, x2, y2);
    };
    auto arrow = [&](double x1, double y1, double x2, double y2, const char* text, const char* align, double tx,
                     double ty) {
        g.setLineType(Graphics::FILL_SOLID, cyan);
        g.SetBrushColor(cyan);
        g.drawArrow(x1, y1, x2, y2);
        g.setTextAlignment(align);
        g.DrawTextWithSprite(tx, ty, text);
    };
    switch (placement) {
    case Placement::Projected: {
        baseLine(0, B, X, B);
        baseLine(X - 15, B, X - 45, B);
        const double xa = X + 10, Y = std::fabs(B - 60) + B / 2;
        arrow(xa, Y + 40, xa, B, "Down", "BOTTOM_LEFT", xa + 3, Y + 20);
        baseLine(xa - 5, B, xa + 5, B);
        if (second) arrow(xa, B - 60, xa, B, "Up", "TOP_LEFT", xa, B - 60);
        break;
    }
    case Placement::AlongMember: {
        baseLine(0, D + 5 - o, X, B);
        baseLine(X + 15, B, X + 5, B);
        const double xa = X + 10, T = drawingLengthValue;
        arrow(xa, B + 60 + T / 20, xa, B, "Down", "BOTTOM_LEFT", xa, B + 60 + T / 20);
        if (second) arrow(X - 30, B - 60, X - 30, B, "Up", "TOP_LEFT", X - 30, B - 60);
        break;
    }
    case Placement::Normal: {
        const double P0x = X - b * s, P0y = X * t + b * c;
        baseLine(-b * s, b * c, P0x, P0y);
        baseLine(P0x + 45 - 15 * c, P0y + 15 - 15 * s, P0x + 45 - 45 * c, P0y + 15 - 45 * s);
        g.setTextAngle(1, t);
        const double Ax = P0x - 30 * c, Ay = P0y - 30 * s;
        const double ix = Ax + 25, iy = Ay + 75;
        arrow(ix, iy, ix + 60 * s, iy - 60 * c, "Inward", "BOTTOM_LEFT", ix, iy);
        if (second) {
            const double ox = Ax + 65, oy = Ay - 40;
            arrow(ox, oy, ox - 60 * s, oy + 60 * c, "Outward", "TOP_LEFT", ox, oy);
        }
        break;
    }
    }

    g.setLineType(Graphics::FILL_SOLID, yellow);
    g.setTextAlignment("TOP_LEFT");
    g.setTextAngle(1, 0);
    g.setViewport(2, 70, 200, 90);
    g.calculateViewportScale(0, 0, 100, 100, 0);
    g.setFontType("Arial", 14, 700, 1);
    g.setTextColor(yellow);
    g.DrawpositiveText(2, 75, "Loads");
    g.setFontType("Arial", 11, 700, 0);
    g.setTextColor(magenta);
    g.DrawpositiveText(2, 98, "Case : " + shown->description);
}
