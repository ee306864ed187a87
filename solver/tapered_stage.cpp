// Tapered (non-prismatic) beam elements in the element stage: geometry,
// listing and records as for prismatic beams, the stiffness from the
// integrated flexibility of the power-law section.

#include "solver/tapered_stage.h"

#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/listing_entry.h"
#include "solver/results_state.h"
#include "solver/stage_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kel {

TaperedSection taperedSection(const Structure& s, const elinfo& e, const gp_prop& p) {
    TaperedSection section;
    for (int i = 0; i < 12; ++i) section.value[i] = p.value[i];
    double Lm = e.length;
    const double start = s.masterDistance(e, &Lm);
    if ((start == 0.0 && Lm == e.length) || Lm <= 0.0) return section;
    for (int w = 0; w < 4; ++w) {
        const double r = section.value[4 + w];
        if (r == 0.0) continue;
        const double atStart = 1.0 + r * start / Lm;
        section.value[w] *= std::pow(atStart, section.value[8 + w]);
        section.value[4 + w] = r * e.length / (Lm * atStart);
    }
    return section;
}

} // namespace kel

namespace {

// Each tapered value, base * (1 + r xi)^n, stays positive from end to end:
// 1 + r xi is linear, so its ends decide.
bool taperStaysPositive(const gp_prop& p) {
    for (int w = 0; w < 4; ++w) {
        const double r = p.value[4 + w], n = p.value[8 + w];
        if (r != 0.0 && n != 0.0 && 1.0 + r <= 0.0) return false;
    }
    return true;
}

} // namespace

void Structure::npbmstf(double L, const double E[3], const double G[2], double K[12][12]) {
    const kel::TaperedSection section = kel::taperedSection(*this, curElement, curProperty);
    kel::npbmstf(section, L, E, G, run().integrationWeights, &K[0][0]);
}

int Structure::npbeam(BFile& nt1, BFile& nt2) {
    int errors = 0;
    int listed = 0;
    char** block = &results().screenStrings[42];

    for (int j = 1; j <= elementMapCount; ++j) {
        const int slot = elementMap[static_cast<std::size_t>(j - 1)];
        if (slot == 0 || elementGroups[static_cast<std::size_t>(slot - 1)] != 2) continue;
        elinfo& stored = elements[static_cast<std::size_t>(slot - 1)];
        curElement = stored;
        curElement.break_count = 2;
        curElement.load_flag = 0;
        // A split member keeps its own records (the assembly passes over
        // them) and is listed without its segment nodes.
        if (run().pdeltaCycle == 0 && !beamGeometry(j, block, listed, false)) {
            ++errors;
            continue;
        }

        curMaterial = materials[static_cast<std::size_t>(curElement.mat - 1)];
        curProperty = properties[static_cast<std::size_t>(curElement.prop - 1)];
        const bool positive = taperStaysPositive(curProperty);
        if (run().pdeltaCycle == 0 && !positive) {
            // The integrals would divide by a vanishing section.
            std::snprintf(
                run().messageText, sizeof run().messageText,
                "ERROR - Element %d: its taper makes a section value zero or negative along the member", j);
            log_err(run().messageText);
            ++errors;
        }

        double R[9];
        beamRotation(R);
        if (mknt2(nt2, 12, R) < 0) return -1;

        // A P-delta-only run takes its first stiffness in the first cycle.
        double K[12][12] = {};
        if (positive && (run().pdeltaCycle != 0 || run().pdeltaOnly == 0)) {
            const double E[3] = {curMaterial.emod[0], curMaterial.emod[1], curMaterial.emod[2]};
            const double G[2] = {E[0] * 0.5 / (curMaterial.poiss[0] + 1.0),
                                 E[1] * 0.5 / (curMaterial.poiss[1] + 1.0)};
            npbmstf(curElement.length, E, G, K);
        }

        int equations[12];
        beamEquations(equations);
        if (local(j, nt1, 12, equations, &K[0][0]) < 0) return -1;
        if (run().pdeltaCycle < 2) stored = curElement;
    }

    if (listed > 0) kel::stages::listGroupTotal(*this, block, results().screenStrings[49], run().groupCounts[2]);
    return errors > 0 ? -1 : 1;
}
