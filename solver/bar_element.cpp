#include "solver/bar_element.h"
#include "core/number_routines.h"
#include "solver/analysis_run.h"
#include "solver/element_work.h"
#include "solver/listing_entry.h"
#include "solver/results_state.h"
#include "solver/stage_support.h"

#include <algorithm>

namespace kel {

double barEffectiveLength(int group, double L, double gap) {
    if (group == 5) return L + gap;
    if (group == 6) return std::max(L - gap, 0.0001);
    return L;
}

void fuseLimits(double k0, double tensionCapacity, double tensionDuctility, double compressionCapacity,
                double compressionDuctility, double limits[4]) {
    limits[0] = tensionCapacity / k0;
    limits[1] = limits[0] * tensionDuctility;
    limits[2] = compressionCapacity / k0;
    limits[3] = limits[2] * compressionDuctility;
}

double barElongation(const double d[3], const double chord[3], double chordLength) {
    // |c + d| - |c| written as (|c + d|^2 - |c|^2) / (|c + d| + |c|): exact
    // for any movement, free of cancellation for a small one. Half of it
    // over 2L alone would shorten a gap of 12 in closed by 0.5 in by 2 %.
    double s = 0, moved[3];
    for (int i = 0; i < 3; ++i) {
        s += d[i] * (d[i] + 2.0 * chord[i]);
        moved[i] = chord[i] + d[i];
    }
    const double sum = chordLength + kel::hypot3(moved[0], moved[1], moved[2]);
    return sum > 0.0 ? s / sum : 0.0;
}

bool barIsSlack(int group, double delta, double gap, const double fuse[4]) {
    switch (group) {
    case 4:
        return delta < 0.0;
    case 5:
        return gap - delta > 0.0;
    case 6:
        return delta + gap > 0.0;
    case 7:
        // The slot's dead band is centred: it is slack while |delta| < gap / 2.
        if (delta > 0.0) return gap - 2.0 * delta > 0.0;
        if (delta < 0.0) return gap + 2.0 * delta > 0.0;
        return gap > 0.0;
    case 8:
        return delta >= fuse[1] || delta <= -fuse[3];
    default:
        return false;
    }
}

void barStiffness(double k, double* K) {
    std::fill(K, K + 144, 0.0);
    K[2 * 12 + 2] = K[8 * 12 + 8] = k;
    K[2 * 12 + 8] = K[8 * 12 + 2] = -k;
}

} // namespace kel

// ---------------------------------------------------------------------------
// The element routine of the axial-only groups.

#include "core/number_routines.h"
#include "core/units.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "solver/numerics/transform.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using kel::stages::formatEntryTo;

// Screen strings of each group's table: header block, unit line, row, total.
struct BarScreens {
    int header, units, row, total;
};

BarScreens barScreens(int group) {
    switch (group) {
    case 3:
        return {50, 54, 55, 56};
    case 4:
        return {57, 61, 62, 63};
    case 5:
        return {64, 68, 69, 70};
    case 6:
        return {71, 75, 76, 77};
    case 7:
        return {78, 82, 83, 84};
    default:
        return {408, 412, 413, 414};
    }
}

} // namespace

int FrameAnalysis::bar(BFile& nt1, BFile& nt2, int group) {
    int errors = 0;
    int listed = 0;
    const bool echo = !outputOptions.echo.empty() && outputOptions.echo[0] == 'Y';
    const BarScreens screens = barScreens(group);
    char** block = &results().screenStrings[screens.header];
    const bool hasGap = group >= 5 && group <= 7;

    for (int j = 1; j <= elementMapCount; ++j) {
        elinfo* const stored = kel::stages::groupMember(*this, j, group);
        if (stored == nullptr) continue;
        kel::ElementWork cur{*stored};
        const int n1 = std::abs(cur.element.node1), n2 = std::abs(cur.element.node2);
        const int p1 = kel::stages::positionOf(*this, n1), p2 = kel::stages::positionOf(*this, n2);
        cur.element.break_count = 0;
        cur.element.load_flag = 0;
        const double offsets[6] = {cur.element.dx1, cur.element.dy1, cur.element.dz1,
                                   cur.element.dx2, cur.element.dy2, cur.element.dz2};

        if (run().pdeltaCycle == 0) {
            const double L = kel::stages::setChord(*this, cur.element, cur.element.gamma);
            if (L == 0.0) {
                formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[369], j);
                log_err(run().messageText);
                ++errors;
                continue;
            }
            cur.element.length = kel::barEffectiveLength(group, L, cur.element.gap);

            if (echo && j <= elementCount) {
                if (listed == 0) {
                    fnpage(block, 2, 1, 0);
                    const std::string r = Units(0.0, ROTATION, 1).abbr(), l = Units(0.0, LENGTH, 1).abbr(),
                                      t = Units(0.0, TEMPERATURE, 1).abbr();
                    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[screens.units], r.c_str(),
                                  r.c_str(), r.c_str(), l.c_str(), l.c_str(), t.c_str(), l.c_str(), l.c_str(),
                                  l.c_str(), l.c_str(), l.c_str(), l.c_str());
                    fnprint(run().messageText);
                }
                double plan = 0.0, slope = 0.0;
                kel::stages::startElementRow(*this, block, listed, cur.element, plan, slope);
                const double shownPlan = Units(plan, ROTATION, 1).conv();
                const double shownSlope = Units(slope, ROTATION, 1).conv();
                const double shownRoll = Units(cur.element.gamma, ROTATION, 1).conv();
                const double shownLength = Units(L, LENGTH, 1).conv();
                if (hasGap)
                    formatEntryTo(run().messageText, sizeof run().messageText,
                                  results().screenStrings[screens.row], j, n1, n2, shownPlan, shownSlope,
                                  shownRoll, shownLength, cur.element.mat, cur.element.prop,
                                  Units(cur.element.gap, LENGTH, 1).conv());
                else
                    formatEntryTo(run().messageText, sizeof run().messageText,
                                  results().screenStrings[screens.row], j, n1, n2, shownPlan, shownSlope,
                                  shownRoll, shownLength, cur.element.mat, cur.element.prop);
                std::string line = run().messageText;
                kel::stages::appendTemperatureAndOffsets(line, cur.element.temp, offsets, 7, 8, 3);
                line += "\n";
                fnprint(line.c_str());
                if (cur.element.segment_count != 0) {
                    kel::stages::listSegmentNodes(*this, cur.element, block, "       Segment Nodes: ");
                }
            }
        }

        if (kel::stages::keepSplitMember(*this, cur.element, *stored)) continue;
        kel::stages::loadMaterialAndProperty(*this, cur);

        // The axes turn with the chord between the moved ends.
        double R[9];
        beamRotation(cur.element, R);
        const double chord[3] = {cur.element.proj_x, cur.element.proj_y, cur.element.proj_z};
        double moved[3] = {};
        if (run().pdeltaCycle > 0) {
            const std::size_t q1 = static_cast<std::size_t>(p1 - 1) * 3,
                              q2 = static_cast<std::size_t>(p2 - 1) * 3;
            for (int k = 0; k < 3; ++k) moved[k] = run().pdeltaTranslations[q2 + k] - run().pdeltaTranslations[q1 + k];
        }
        if (mknt2(nt2, 12, R, cur.element) < 0) return -1;

        const double Le = cur.element.length;
        const double k0 = cur.property.value[0] * cur.material.emod[2] / Le;
        if (group == 8 && run().pdeltaCycle == 0) {
            // Fuse values: area, compression capacity, its ductility ratio,
            // tension capacity, its ductility ratio.
            const double* v = cur.property.value;
            kel::fuseLimits(k0, v[3], v[4], v[1], v[2], cur.element.fuse_limits);
        }
        bool slack = false;
        if (group >= 4 && ((run().pdeltaCycle != 0 && run().pdeltaOnly == 0) || run().pdeltaCycle > 1)) {
            // The elongation of the chord itself: a hook or gap closes when
            // its ends have moved by the gap, whatever its effective length.
            const double delta = kel::barElongation(moved, chord, kel::hypot3(chord[0], chord[1], chord[2]));
            slack = kel::barIsSlack(group, delta, cur.element.gap, cur.element.fuse_limits);
        }
        double K[144];
        kel::barStiffness(slack ? kel::kSlackBarStiffness : k0, K);

        int equations[12];
        for (int d = 0; d < 6; ++d) {
            equations[d] = run().equationTable[static_cast<std::size_t>(d)][static_cast<std::size_t>(p1 - 1)];
            equations[d + 6] =
                run().equationTable[static_cast<std::size_t>(d)][static_cast<std::size_t>(p2 - 1)];
        }
        if (local(j, nt1, 12, equations, K, cur.element) < 0) return -1;
        if (run().pdeltaCycle < 2) *stored = cur.element;
    }

    if (listed > 0)
        kel::stages::listGroupTotal(*this, block, results().screenStrings[screens.total], run().groupCounts[group]);
    return errors > 0 ? -1 : 1;
}
