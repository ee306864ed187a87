// Printed report: the tables of the report options: end forces with the
// span extremes (type 1), values along the span (type 7) and the deflection
// summary of beams (type 8).

#include "model/structure.h"
#include "results/member_span_results.h"
#include "results/report_text.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int printOrder[6] = {2, 0, 1, 3, 4, 5}; // Axial, Vx, Vy, Mx, My, Torsion
constexpr double extremeTolerance = 0.0001;
constexpr double endTolerance = 0.001; // inch: a station this near an end is the end
constexpr double pointSpacing = 0.01;  // inch: closer points add no row of their own

void printTitle(Structure& s, const roptions& option, int textEntry) {
    s.fnpage(nullptr, 3, 0, 0);
    kel::printEntry(s, 46, s.results().screenStrings[textEntry], option.elemlist.c_str());
}

} // namespace

void Structure::_prn_rep(const roptions& option, int element, int span, int startNode, int endNode, int group,
                         double** forces, int& started, int cases, int combinations, const int* numbers,
                         char** header) {
    auto& arrays = spanResults();
    const int j = span;
    if (group == 9) {
        if (started == 0) {
            const std::string f = kel::unitName(FORCE);
            fnpage(header, 2, 1, 0);
            kel::printEntry(*this, 503, f.c_str(), f.c_str(), f.c_str(), f.c_str());
            printTitle(*this, option, 6);
            started = 1;
        }
        _prn_for(element, startNode, endNode, group, forces, started, nullptr, cases, combinations, numbers,
                 header);
        return;
    }
    bool firstColumn = true;
    kel::forEachPrintedColumn(*this, cases, combinations, numbers, [&](int c, int n) {
        if (started == 0) {
            fnpage(header, 2, 1, 0);
            if (group <= 2) {
                const std::string f = kel::unitName(FORCE), m = kel::unitName(MOMENT),
                                  d = kel::unitName(DISPLACEMENT), l = kel::unitName(LENGTH);
                kel::printEntry(*this, 262, f.c_str(), m.c_str(), f.c_str(), m.c_str(), m.c_str(), d.c_str(),
                                l.c_str(), f.c_str(), m.c_str(), m.c_str(), d.c_str(), l.c_str());
            }
            printTitle(*this, option, 6);
            started = 1;
        }
        double a[6], b[6];
        for (int k = 0; k < 6; ++k) {
            const UnitsType kind = k < 3 ? FORCE : MOMENT;
            a[k] = kel::shown(forces[printOrder[k]][c], kind);
            b[k] = kel::shown(forces[6 + printOrder[k]][c], kind);
        }
        // a/b: Axial, Vx, Vy, Mx, My, Torsion.
        auto extreme = [&](double value, double at, UnitsType kind, bool filler) {
            if (std::fabs(value) > extremeTolerance)
                kel::printEntry(*this, 319, kel::shown(value, kind), kel::shown(at, LENGTH));
            else if (filler)
                fnprint(results().screenStrings[320]);
        };
        fnpage(header, 3, 0, 0);
        if (group <= 2) {
            if (firstColumn)
                kel::printEntry(*this, 318, element, n, startNode, a[0], a[5], a[1], a[4]);
            else
                kel::printEntry(*this, 322, n, startNode, a[0], a[5], a[1], a[4]);
            extreme(arrays._maxmom[j][1][c], arrays._xdist[j][1][c], MOMENT, true);
            kel::printEntry(*this, 321, a[2], a[3]);
            extreme(arrays._maxmom[j][0][c], arrays._xdist[j][0][c], MOMENT, false);
            fnprint("\n");
            kel::printEntry(*this, 323, endNode, b[0], b[5], b[1], b[4]);
            extreme(arrays._maxd[j][1][c], arrays._xd[j][1][c], DISPLACEMENT, true);
            kel::printEntry(*this, 321, b[2], b[3]);
            extreme(arrays._maxd[j][0][c], arrays._xd[j][0][c], DISPLACEMENT, false);
            fnprint("\n\n");
        } else {
            if (firstColumn)
                kel::printEntry(*this, 483, element, n, startNode, a[0], a[1]);
            else
                kel::printEntry(*this, 487, n, startNode, a[0], a[1]);
            extreme(arrays._maxmom[j][1][c], arrays._xdist[j][1][c], MOMENT, true);
            kel::printEntry(*this, 486, a[2]);
            extreme(arrays._maxmom[j][0][c], arrays._xdist[j][0][c], MOMENT, false);
            fnprint("\n");
            kel::printEntry(*this, 488, endNode, b[0], b[1]);
            fnprint(results().screenStrings[320]);
            kel::printEntry(*this, 486, b[2]);
            fnprint("\n\n");
        }
        firstColumn = false;
    });
}

void Structure::_prn_def(const roptions& option, int element, int span, int group, int& started, int cases,
                         int combinations, const int* numbers) {
    auto& arrays = spanResults();
    if (group != 1 && group != 2) return;
    const int j = span;
    const int entry = group == 1 ? (combinations > 0 ? 666 : 655) : (combinations > 0 ? 670 : 659);
    char** header = &results().screenStrings[entry];
    bool firstColumn = true;
    kel::forEachPrintedColumn(*this, cases, combinations, numbers, [&](int c, int n) {
        if (started == 0) {
            fnpage(header, 2, 1, 0);
            const std::string d = kel::unitName(DISPLACEMENT), l = kel::unitName(LENGTH);
            kel::printEntry(*this, 674, d.c_str(), d.c_str(), l.c_str(), d.c_str(), l.c_str(), l.c_str(),
                            d.c_str(), d.c_str(), l.c_str(), d.c_str(), l.c_str(), l.c_str());
            printTitle(*this, option, 749);
            started = 1;
        }
        const double v[12] = {kel::shown(arrays._maxd[j][1][c], DISPLACEMENT),
                              kel::shown(arrays._tmaxd[j][1][c], DISPLACEMENT),
                              kel::shown(arrays._txd[j][1][c], LENGTH),
                              kel::shown(arrays._drift[j][0][c], DISPLACEMENT),
                              kel::shown(arrays._inf[j][1][2 * c], LENGTH),
                              kel::shown(arrays._inf[j][1][2 * c + 1], LENGTH),
                              kel::shown(arrays._maxd[j][0][c], DISPLACEMENT),
                              kel::shown(arrays._tmaxd[j][0][c], DISPLACEMENT),
                              kel::shown(arrays._txd[j][0][c], LENGTH),
                              kel::shown(arrays._drift[j][1][c], DISPLACEMENT),
                              kel::shown(arrays._inf[j][0][2 * c], LENGTH),
                              kel::shown(arrays._inf[j][0][2 * c + 1], LENGTH)};
        fnpage(header, 1, 0, 0);
        if (firstColumn)
            kel::printEntry(*this, 663, element, j + 1, n, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                            v[8], v[9], v[10], v[11]);
        else
            kel::printEntry(*this, 664, n, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
                            v[11]);
        firstColumn = false;
    });
    if (!firstColumn) {
        fnpage(header, 1, 0, 0);
        fnprint("\n");
    }
}

void Structure::_prn_rep7(const roptions& option, int element, int span, int group, int& started, int cases,
                          int combinations, const int* numbers, int codeA, int codeB) {
    auto& arrays = spanResults();
    if (group < 1 || group > 8) return;
    const int s = span;
    char** header = Gethead2(group, combinations);
    const int n = std::clamp(static_cast<int>(option.value[19]), 2, 99);
    const int m0 = arrays._nbrks[s][0];
    const double L = m0 > 0 ? arrays._xp[s][0][m0 - 1] : 0.0;
    if (L <= 0.0) return;
    const double step = L / (n - 1);

    bool firstColumn = true;
    kel::forEachPrintedColumn(*this, cases, combinations, numbers, [&](int c, int number) {
        if (started == 0) {
            fnpage(header, 2, 1, 0);
            const std::string f = kel::unitName(FORCE), mo = kel::unitName(MOMENT),
                              d = kel::unitName(DISPLACEMENT), l = kel::unitName(LENGTH);
            kel::printEntry(*this, 685, f.c_str(), mo.c_str(), f.c_str(), mo.c_str(), d.c_str(), f.c_str(),
                            mo.c_str(), d.c_str(), l.c_str());
            printTitle(*this, option, 12);
            started = 1;
        }
        double rotationA = 0.0, rotationB = 0.0;
        _d3rot(s, c, L, &rotationA, &rotationB);
        const double driftX = arrays._drift[s][0][c];
        const double driftY = arrays._drift[s][1][c];
        rotationA += driftY / L;
        rotationB += driftX / L;

        // Total deflection at x: the start node's translation plus the
        // bending line; a span with a free end follows the straight line
        // from its start to its end displacement.
        auto deflection = [&](int code, int direction, double rotation, double drift, double startTranslation,
                              double x) {
            if (code == 0) return startTranslation + _d3_at_x(direction, s, c, rotation, x);
            return startTranslation + drift * x / L;
        };
        bool firstRow = true;
        auto row = [&](double x, int mode) {
            double axial = 0, torsion = 0, fy = 0, mx = 0, ly = 0, dmx = 0, fx = 0, my = 0, lx = 0, dmy = 0;
            arrays._vm3_at_x(x, &axial, &torsion, &fy, &mx, &ly, &dmx, &fx, &my, &lx, &dmy, c, s, mode);
            double dx, dy;
            if (x <= endTolerance) {
                dy = arrays._disp[s][1][c];
                dx = arrays._disp[s][0][c];
            } else if (x >= L - endTolerance) {
                dy = arrays._disp[s + 1][1][c];
                dx = arrays._disp[s + 1][0][c];
            } else {
                dy = deflection(codeA, 0, rotationA, driftY, arrays._disp[s][1][c], x);
                dx = deflection(codeB, 1, rotationB, driftX, arrays._disp[s][0][c], x);
            }
            const double v[9] = {
                kel::shown(axial, FORCE), kel::shown(torsion, MOMENT),  kel::shown(fx, FORCE),
                kel::shown(my, MOMENT),   kel::shown(dx, DISPLACEMENT), kel::shown(fy, FORCE),
                kel::shown(mx, MOMENT),   kel::shown(dy, DISPLACEMENT), kel::shown(x, LENGTH)};
            fnpage(header, 1, 0, 0);
            if (firstRow && firstColumn)
                kel::printEntry(*this, 686, element, s + 1, number, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                v[7], v[8]);
            else if (firstRow)
                kel::printEntry(*this, 687, number, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
            else
                kel::printEntry(*this, 688, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
            firstRow = false;
        };
        auto forcesAt = [&](double x, int mode, double out[6]) {
            double ly = 0, dmx = 0, lx = 0, dmy = 0;
            arrays._vm3_at_x(x, &out[0], &out[1], &out[2], &out[3], &ly, &dmx, &out[4], &out[5], &lx, &dmy, c,
                             s, mode);
        };
        auto jumps = [&](double x) {
            double left[6], right[6];
            forcesAt(x, 0, left);
            forcesAt(x, 1, right);
            for (int k = 0; k < 6; ++k)
                if (std::fabs(left[k] - right[k]) > extremeTolerance) return true;
            return false;
        };

        // The points between regular stations: load stations (where values
        // may jump) and the positions of the extremes.
        struct Point {
            double x;
            bool station;
        };
        std::vector<Point> points;
        const int m = arrays._nbrks[s][c];
        for (int k = 1; k < m; ++k) points.push_back({arrays._xp[s][c][k], true});
        if (arrays._maxmom[s][0][c] != 0.0) points.push_back({arrays._xdist[s][0][c], false});
        if (arrays._maxmom[s][1][c] != 0.0) points.push_back({arrays._xdist[s][1][c], false});
        if (arrays._tmaxd[s][0][c] != 0.0) points.push_back({arrays._txd[s][0][c], false});
        if (arrays._tmaxd[s][1][c] != 0.0) points.push_back({arrays._txd[s][1][c], false});
        std::stable_sort(points.begin(), points.end(),
                         [](const Point& a, const Point& b) { return a.x < b.x; });

        double previous = 0.0;
        for (int i = 0; i < n; ++i) {
            double x = i * step;
            bool last = false;
            if (std::fabs(x - L) <= endTolerance || x > L - endTolerance) {
                x = L;
                last = true;
            }
            if (i > 0 && x < L - endTolerance) {
                for (const Point& p : points) {
                    if (!(p.x > previous + pointSpacing && p.x < x - pointSpacing)) continue;
                    if (!p.station) {
                        row(p.x, 0);
                        previous = p.x;
                    } else if (jumps(p.x)) {
                        row(p.x, 0);
                        row(p.x, 1);
                        previous = p.x;
                    }
                }
            }
            row(x, i == 0 ? 1 : 0);
            if (!last && i > 0 && jumps(x)) row(x, 1);
            previous = x;
            if (last) break;
        }
        fnpage(header, 1, 0, 0);
        fnprint("\n");
        firstColumn = false;
    });
}
