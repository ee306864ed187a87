// Tapered (non-prismatic) beam elements in the element stage: geometry,
// listing and records as for prismatic beams, the stiffness from the
// integrated flexibility of the power-law section.

#include "solver/tapered_stage.h"

#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/element_work.h"
#include "solver/listing_entry.h"
#include "solver/results_state.h"
#include "solver/stage_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kel {

TaperedSection taperedSection(const FrameAnalysis& s, const elinfo& e, const gp_prop& p) {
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

void FrameAnalysis::npbmstf(const kel::ElementWork& cur, double L, const double E[3], const double G[2],
                        double K[12][12]) {
    const kel::TaperedSection section = kel::taperedSection(*this, cur.element, cur.property);
    kel::npbmstf(section, L, E, G, run().integrationWeights, &K[0][0]);
}

int FrameAnalysis::npbeam(BFile& nt1, BFile& nt2) {
    int errors = 0;
    int listed = 0;
    char** block = &results().screenStrings[42];

    for (int j = 1; j <= elementMapCount; ++j) {
        elinfo* const stored = kel::stages::groupMember(*this, j, 2);
        if (stored == nullptr) continue;
        kel::ElementWork cur{*stored};
        cur.element.break_count = 2;
        cur.element.load_flag = 0;
        // A split member keeps its own records (the assembly passes over
        // them) and is listed without its segment nodes.
        if (run().pdeltaCycle == 0 && !beamGeometry(cur.element, j, block, listed, false)) {
            ++errors;
            continue;
        }

        kel::stages::loadMaterialAndProperty(*this, cur);
        const bool positive = taperStaysPositive(cur.property);
        if (run().pdeltaCycle == 0 && !positive) {
            // The integrals would divide by a vanishing section.
            std::snprintf(
                run().messageText, sizeof run().messageText,
                "ERROR - Element %d: its taper makes a section value zero or negative along the member", j);
            log_err(run().messageText);
            ++errors;
        }

        double R[9];
        beamRotation(cur.element, R);
        if (mknt2(nt2, 12, R, cur.element) < 0) return -1;

        // A P-delta-only run takes its first stiffness in the first cycle.
        double K[12][12] = {};
        if (positive && (run().pdeltaCycle != 0 || run().pdeltaOnly == 0)) {
            const double E[3] = {cur.material.emod[0], cur.material.emod[1], cur.material.emod[2]};
            const double G[2] = {E[0] * 0.5 / (cur.material.poiss[0] + 1.0),
                                 E[1] * 0.5 / (cur.material.poiss[1] + 1.0)};
            npbmstf(cur, cur.element.length, E, G, K);
        }

        int equations[12];
        beamEquations(cur.element, equations);
        if (local(j, nt1, 12, equations, &K[0][0], cur.element) < 0) return -1;
        if (run().pdeltaCycle < 2) *stored = cur.element;
    }

    if (listed > 0) kel::stages::listGroupTotal(*this, block, results().screenStrings[49], run().groupCounts[2]);
    return errors > 0 ? -1 : 1;
}
