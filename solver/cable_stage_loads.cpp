// Loads on cables. A cable takes no fixed-end forces: its load column holds
// the distributed load per unit length in global X, Y, Z (rows 0-2) and its
// temperature change (row 3), from which the catenary of each second-order
// cycle finds the cable's end forces.

#include "core/number_routines.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/cable_loads.h"
#include "solver/element_work.h"
#include "solver/list_walk.h"
#include "solver/results_state.h"
#include "solver/stage_support.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Visits each load case (0-based column) of a case list, once per mention.
template <typename Visit> void forEachCableCase(const std::string& list, int caseCount, Visit visit) {
    kel::forEachListValue(list.c_str(), caseCount, [&](int c) {
        if (c >= 1 && c <= caseCount) visit(c - 1);
    });
}

} // namespace

void FrameAnalysis::cableld(kel::ElementWork& cur, double w, double T, double** matrix) {
    if (w != 0.0) {
        const el_slfw& sw = cur.selfWeight;
        // Global components, whatever the cable's direction: the catenary
        // finds its own plane from them.
        const double g[3] = {w * sw.x_mult, w * sw.y_mult, w * sw.z_mult};
        if (g[0] == 0.0 && g[1] == 0.0 && g[2] == 0.0) return;
        forEachCableCase(sw.cases, results().loadCaseCount, [&](int k) {
            if (cur.element.load_flag == 0) cur.element.load_flag = 1;
            for (int r = 0; r < 3; ++r) matrix[r][k] += g[r];
        });
    }
    if (T != 0.0) {
        const el_therm& th = cur.thermal;
        const double t = T * th.multiplier;
        if (t == 0.0) return;
        forEachCableCase(th.cases, results().loadCaseCount, [&](int k) { matrix[3][k] += t; });
    }
}

int FrameAnalysis::__cableld(kel::ElementWork& cur, BFile& geometry, double, double, double** matrix,
                         double* factors) {
    // The chord as the cable hangs now: moved ends in a cycle, else as input.
    double chord[3] = {cur.element.proj_x, cur.element.proj_y, cur.element.proj_z};
    double Lxz = cur.element.length_xz;
    if (run().pdeltaCycle != 0) {
        const int p1 = nodeMap[static_cast<std::size_t>(std::abs(cur.element.node1) - 1)];
        const int p2 = nodeMap[static_cast<std::size_t>(std::abs(cur.element.node2) - 1)];
        const ninfo& a = nodes[static_cast<std::size_t>(p1 - 1)];
        const ninfo& b = nodes[static_cast<std::size_t>(p2 - 1)];
        auto moved = [&](int position, int k) {
            const std::size_t at = static_cast<std::size_t>(position - 1) * 3 + static_cast<std::size_t>(k);
            return at < run().pdeltaTranslations.size() ? run().pdeltaTranslations[at] : 0.0;
        };
        chord[0] = (b.x + moved(p2, 0) + cur.element.dx2) - (a.x + moved(p1, 0) + cur.element.dx1);
        chord[1] = (b.y + moved(p2, 1) + cur.element.dy2) - (a.y + moved(p1, 1) + cur.element.dy1);
        chord[2] = (b.z + moved(p2, 2) + cur.element.dz2) - (a.z + moved(p1, 2) + cur.element.dz1);
        Lxz = std::hypot(chord[2], chord[0]);
    }
    const el_loads& load = cur.load;
    kel::CableWeather weather;
    weather.pressure = load.wpress;
    weather.angle = load.walpha;
    weather.iceThickness = load.ice_thick;
    weather.iceDensity = load.load_value[0];
    double q[3];
    kel::cableWindIce(chord, Lxz, cur.property.value[1], weather, q);
    forEachCableCase(load.caselist, results().loadCaseCount, [&](int k) {
        if (cur.element.load_flag == 0) cur.element.load_flag = 1;
        for (int r = 0; r < 3; ++r) matrix[r][k] += q[r];
    });

    // The cycle's single load column: the combination of the case columns.
    const int n = kel::stages::readLoadRecordCount(*this, geometry, cur.element, 1, 12);
    if (n < 0) return -1;
    double values[12];
    if (geometry.sqread(values, static_cast<unsigned long>(n)) < 0) return -1;
    for (int k = 0; k < results().loadCaseCount && factors != nullptr; ++k) {
        if (factors[k] == 0.0) continue;
        for (int r = 0; r < n; ++r) values[r] += factors[k] * matrix[r][k];
    }
    if (geometry.sqskip(-static_cast<long>(n)) < 0) return -1;
    if (geometry.sqwrite(values, static_cast<unsigned long>(n)) < 0) return -1;
    return 1;
}
