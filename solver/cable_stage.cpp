// Cable elements (group 9) in the staged analysis. A cable's stiffness
// depends on its tension, so stage 4 only fixes each cable's geometry, lists
// it and reserves its geometry and stiffness records; in every second-order
// cycle `cable2` solves the elastic catenary on the deformed chord and writes
// the cable's end forces and tangent stiffness over those records.

#include "core/number_routines.h"
#include "core/rep_error.h"
#include "core/units.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/cable_element.h"
#include "solver/element_work.h"
#include "solver/listing_entry.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"
#include "solver/stage_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using kel::stages::formatEntryTo;

// Freedom indices of the catenary plane in an end's six: local y (against
// the load) and local z (the horizontal span).
constexpr int kVertical = 1;
constexpr int kHorizontal = 2;

} // namespace

void FrameAnalysis::rotcable(double chord[3], double load[3], double R[3][3]) {
    kel::rotcable(chord, load, &R[0][0]);
}

int FrameAnalysis::cablelu(double l, double v, double A, double E, double w, double H, double* L0) {
    int code = 0;
    const int result = kel::cablelu(l, v, A, E, w, H, L0, code);
    if (result < 0) feerr(code);
    return result;
}

int FrameAnalysis::cablefk(double l, double v, double A, double E, double dT, double alpha, double L0, double w,
                       int stations, double forces[4], double stiffness[4], double profile[][3]) {
    int code = 0;
    const int result = kel::cablefk(l, v, A, E, dT, alpha, L0, w, stations, forces, stiffness, profile, code);
    // A catenary that did not converge keeps its last iterate: the cycle goes
    // on with it, but the run reports it as a solution error.
    if (code != 0) feerr(code);
    return result;
}

int FrameAnalysis::cable1(BFile& nt1, BFile& nt2) {
    int errors = 0;
    int listed = 0;
    const bool echo = !outputOptions.echo.empty() && outputOptions.echo[0] == 'Y';
    char** block = &results().screenStrings[415];

    for (int j = 1; j <= elementMapCount && j <= static_cast<int>(elementMap.size()); ++j) {
        elinfo* const stored = kel::stages::groupMember(*this, j, 9);
        if (stored == nullptr) continue;
        kel::ElementWork cur{*stored};
        const int n1 = std::abs(cur.element.node1), n2 = std::abs(cur.element.node2);
        cur.element.load_flag = 0;

        // The undeformed chord between the offset points: the cycles turn the
        // cable themselves from the moved ends.
        // A cable has no roll angle: its plane follows its load.
        const double L = kel::stages::setChord(*this, cur.element, 0.0);
        if (L == 0.0) {
            formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[369], j);
            log_err(run().messageText);
            ++errors;
            continue;
        }
        cur.element.length = L;

        if (echo) {
            if (listed == 0) {
                fnpage(block, 2, 1, 0);
                const std::string r = Units(0.0, ROTATION, 1).abbr(), l = Units(0.0, LENGTH, 1).abbr(),
                                  f = Force().abbr(), t = Units(0.0, TEMPERATURE, 1).abbr();
                formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[419], r.c_str(), r.c_str(),
                              l.c_str(), f.c_str(), l.c_str(), l.c_str(), t.c_str(), l.c_str(), l.c_str(),
                              l.c_str(), l.c_str(), l.c_str());
                fnprint(run().messageText);
            }
            double plan = 0.0, slope = 0.0;
            kel::stages::startElementRow(*this, block, listed, cur.element, plan, slope);
            // Only the value that defines the cable is shown: the initial
            // tension when one is given, else the unstressed length.
            const bool byTension = cur.element.initial_tension != 0.0;
            const double tension = byTension ? Force(cur.element.initial_tension).conv() : 0.0;
            const double unstressed =
                byTension ? 0.0 : Units(cur.element.unstressed_length, LENGTH, 1).conv();
            formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[420], j, n1,
                          n2, Units(plan, ROTATION, 1).conv(), Units(slope, ROTATION, 1).conv(),
                          Units(L, LENGTH, 1).conv(), cur.element.mat, cur.element.prop, tension, unstressed);
            std::string line = run().messageText;
            const double offsets[6] = {cur.element.dx1, cur.element.dy1, cur.element.dz1,
                                       cur.element.dx2, cur.element.dy2, cur.element.dz2};
            kel::stages::appendTemperatureAndOffsets(line, cur.element.temp, offsets, 6, 7, 2);
            line += "\n";
            fnprint(line.c_str());
        }

        cur.property = properties[static_cast<std::size_t>(cur.element.prop - 1)];
        double R[9];
        std::memcpy(R, &cur.element.rot[0][0], sizeof R);
        if (mknt2(nt2, 12, R, cur.element) < 0) return -1;
        int equations[12];
        beamEquations(cur.element, equations);
        // The stiffness comes from the tension, known only in a cycle (cable2);
        // the zero record reserves its place and the skyline profile.
        double K[144] = {};
        if (local(j, nt1, 12, equations, K, cur.element) < 0) return -1;
        if (run().pdeltaCycle < 2) *stored = cur.element;
    }

    if (listed > 0) kel::stages::listGroupTotal(*this, block, results().screenStrings[421], run().groupCounts[9]);
    return errors > 0 ? -1 : 1;
}

int FrameAnalysis::cable2() {
    const int dofs = run().maxElementDofs;
    std::vector<double> values;
    try {
        if (dofs <= 0) throw std::bad_alloc();
        values.assign(static_cast<std::size_t>(dofs), 0.0);
    } catch (const std::bad_alloc&) {
        kel::rep_error(ERR_ALLOCATING_MEMORY, "p1", static_cast<unsigned>(8 * std::max(dofs, 0)));
        return -1;
    }
    BFile nt1(project);
    if (!kel::stages::openRunFile(nt1, run().scratchNames[1])) return -1;
    BFile geometry(project);
    if (!kel::stages::openRunFile(geometry, run().scratchNames[2])) return -1;
    if (nt1.sqseek(1) < 0 || geometry.sqseek(1) < 0) return -1;

    for (int j = 1; j <= elementMapCount && j <= static_cast<int>(elementMap.size()); ++j) {
        elinfo* const stored = kel::stages::groupMember(*this, j, 9);
        if (stored == nullptr) continue;
        if (stored->nt1_record == 0 || stored->nt2_record == 0) continue;
        kel::ElementWork cur{*stored};
        double chord[3];
        kel::stages::movedChord(*this, cur.element, chord);
        kel::stages::loadMaterialAndProperty(*this, cur);

        // Each cable's own stiffness block: the blocks of the cables follow one
        // another, but seeking each keeps the cable and its record together.
        if (nt1.sqseek(static_cast<unsigned long>(cur.element.nt1_record)) < 0) return -1;
        if (geometry.sqseek(static_cast<unsigned long>(cur.element.nt2_record)) < 0) return -1;
        double n = 0.0;
        if (geometry.sqread(&n, 1) < 0) return -1;
        const int m = static_cast<int>(n);
        if (m != 12 || m > dofs) {
            log_err(results().screenStrings[365]);
            return -1;
        }
        if (geometry.sqread(values.data(), static_cast<unsigned long>(m)) < 0) return -1;
        // The combined load column: distributed load per unit length in global
        // X, Y, Z, then the temperature change.
        double load[3] = {values[0], values[1], values[2]};
        const double dT = values[3];
        const double w = kel::hypot3(load[0], load[1], load[2]);

        const double A = cur.property.value[0];
        const double E = cur.material.emod[2];
        // A cable without load has no plane to hang in and no catenary.
        if (w <= 1e-8) {
            feerr(kel::kCableZeroWeight);
            return -1;
        }
        double R[3][3];
        rotcable(chord, load, R);
        double inPlane[3];
        kel::vgl_rot(&R[0][0], chord, inPlane);

        if (cur.element.initial_tension != 0.0) {
            // The cable is cut to hang with the given tension between its
            // undeformed ends; from then on it is a cable of that length.
            double original[3] = {cur.element.proj_x, cur.element.proj_y, cur.element.proj_z};
            double R0[3][3], span0[3];
            rotcable(original, load, R0);
            kel::vgl_rot(&R0[0][0], original, span0);
            double L0 = 0.0;
            if (cablelu(span0[kHorizontal], span0[kVertical], A, E, cur.material.wden * A,
                        cur.element.initial_tension, &L0) < 0)
                return -1;
            cur.element.unstressed_length = L0;
        }
        double forces[4] = {}, stiffness2[4] = {};
        if (cablefk(inPlane[kHorizontal], inPlane[kVertical], A, E, dT, cur.material.thermal,
                    cur.element.unstressed_length, w, 0, forces, stiffness2, nullptr) < 0)
            return -1;

        // The 2 x 2 tangent stiffness in (horizontal, vertical) of each end,
        // with its negative coupling the two ends.
        double K[12][12] = {};
        const int freedom[2] = {kHorizontal, kVertical};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                const double k = stiffness2[r * 2 + c];
                const int i = freedom[r], q = freedom[c];
                K[i][q] = k;
                K[i + 6][q + 6] = k;
                K[i][q + 6] = -k;
                K[i + 6][q] = -k;
            }
        // The end forces of the catenary in cable axes: (H1, V1) at end 1,
        // (H2, V2) at end 2.
        std::fill(values.begin(), values.begin() + m, 0.0);
        values[kHorizontal] = forces[0];
        values[kVertical] = forces[1];
        values[6 + kHorizontal] = forces[2];
        values[6 + kVertical] = forces[3];
        if (geometry.sqskip(-static_cast<long>(m)) < 0) return -1;
        if (geometry.sqwrite(values.data(), static_cast<unsigned long>(m)) < 0) return -1;
        if (geometry.sqwrite(&R[0][0], 9) < 0) return -1;

        int equations[12];
        beamEquations(cur.element, equations);
        // The skyline was laid out in stage 4 from the same equations, so the
        // column heights noted again here change nothing.
        if (local(j, nt1, 12, equations, &K[0][0], cur.element) < 0) return -1;
        *stored = cur.element;
    }
    return 12;
}
