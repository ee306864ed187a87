// The end of a second-order cycle: the convergence test on the change of the
// displacements and on the out-of-balance force, the recovery of the member
// end forces and support forces of a finished combination, and the listing
// of a cycle's displacements on request.

#include "core/number_routines.h"
#include "core/rep_error.h"
#include "core/units.h"
#include "model/frame_analysis.h"
#include "platform/project_dialogs.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/element_work.h"
#include "solver/numerics/matrix.h"
#include "solver/numerics/transform.h"
#include "solver/pdelta_increment.h"
#include "solver/results_state.h"
#include "solver/stage_support.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

using kel::stages::formatEntry;
using kel::stages::positionOf;
using kel::stages::readRows;
using kel::stages::removeScratch;
using kel::stages::WorkMatrix;

// A run-away iteration: the message stays on the solve window for a moment
// (when one is showing) and is listed with the solution errors.
void divergence(FrameAnalysis& s, const char* text) {
    // The second message line on the solve window is the one that stage 1 of the next cycle would
    // overwrite with the norms, so the wait below is what gives the text time to be read.
    Project* project = s.PProject();
    project->SetMessage2(text);
    project->UpdateSolve();
    if (project->GetSolveDialog().started != 0) kel::ewait(5);
    s.log_err((std::string(text) + "\n").c_str());
}

// The elements whose end forces the cycles compute: formed, and not a
// member split into segments.
template <typename Visit> void forEachFormedElement(FrameAnalysis& s, Visit visit) {
    // The count is capped by the real size of the map, so a larger elementMapCount cannot index
    // past its end. Map entries are one-based positions in `elements`, with 0 for a number that
    // has no element.
    const int count = std::min<int>(s.elementMapCount, static_cast<int>(s.elementMap.size()));
    for (int e = 1; e <= count; ++e) {
        const int slot = s.elementMap[static_cast<std::size_t>(e - 1)];
        if (slot == 0) continue;
        const elinfo& element = s.elements[static_cast<std::size_t>(slot - 1)];
        if (element.nt1_record == 0 || element.nt2_record == 0 || element.segment_count != 0) continue;
        // A visitor that returns false ends the walk at once. The walk reports nothing back, so
        // the caller has to record a failure itself.
        if (!visit(e, slot)) return;
    }
}

} // namespace

namespace kel::pdelta {

// One place per thread: pdconvg clears and fills it, and pdelta reads it to name the node in its
// message about a combination that has not converged. Both must therefore run on the same thread.
IncrementPlace& largestIncrement() {
    thread_local IncrementPlace place;
    return place;
}

} // namespace kel::pdelta

// Ends a cycle with the next stage: 1 for another cycle, 16 to recover the forces, -1 on failure.
// Stage 16 is also returned at the cycle limit, so it does not by itself mean convergence; pdelta
// compares both norms with the tolerance again.
int FrameAnalysis::pckconvg(int j, int C, double& dnorm, double& fnorm) {
    // Stage 1 has already raised the counter, so the first cycle is 1. With `held` at 3 the
    // earliest cycle that can be accepted is 4; with `held` at 0 it is 2.
    const int n = run().pdeltaCycle;
    // With a stiffness added to every diagonal the first cycles are
    // deliberately held back, so they are never accepted.
    const int held = outputOptions.power != 0.0 || outputOptions.min_stif != 0.0 ? 3 : 0;
    dnorm = 0.0;
    // The force norm stays 0 until the displacement test has passed, so a 0 shown beside a large
    // displacement norm means that the force test was not reached.
    fnorm = 0.0;
    if (pdconvg(j, C, dnorm) == -1) return -1;
    // The force test is the out-of-balance force of the state the cycle
    // started from: a step held back by the stabilising addend leaves the
    // unbalance standing, so it is never taken for convergence.
    if (n > held && n > 1 && dnorm <= outputOptions.tol) {
        fnorm = run().outOfBalance;
        if (fnorm <= outputOptions.tol) return 16;
    }
    // The limit holds whatever it is, also below the cycles held back.
    if (n >= outputOptions.cycle) return 16;

    // Reached only when another cycle follows. On the way to stage 16 the scratch files must stay,
    // because pcalcf still reads the geometry file under entry 2 and removes all three itself.
    removeScratch(*this, run().scratchNames[1]);
    // From cycle 2 on, entry 0 names the geometry file handed over by the line below one cycle
    // earlier. In cycle 1 no such handover has taken place for this combination.
    if (n > 1) removeScratch(*this, run().scratchNames[0]);
    run().scratchNames[0] = run().scratchNames[2];
    return 1;
}

// The norm is the root of the sum of squared changes over the sum of squared totals, taken over
// translations only. With totals 3 and 4 and changes 0.03 and 0.04, it is sqrt(0.0025 / 25) =
// 0.01.
int FrameAnalysis::pdconvg(int j, int C, double& dnorm) {
    run().maxDisplacementIncrement = 0.0;
    run().maxTotalDisplacement = 0.0;
    kel::pdelta::IncrementPlace& place = kel::pdelta::largestIncrement();
    place = {};
    BFile displacements(project);
    if (!kel::stages::openRunFile(displacements, "PDDIS")) return -1;
    int status = 0;
    kel::KeptMatrix& D = run().matrices.pdconvgDisplacements;
    status = D.take(6, static_cast<unsigned>(C)) ? 1 : -1;
    if (status != 1) return -1;
    double sumD = 0.0, sumU = 0.0;
    for (int i = 1; i <= maxNodeNumber; ++i) {
        const int e = positionOf(*this, i);
        if (e == 0) continue;
        double t[3];
        if (kel::stages::readGlobalDisplacement(*this, displacements, D.rows, C, i, e, j, t, nullptr) < 0)
            return -1;
        for (int k = 0; k < 3; ++k) {
            // Equation number 0 marks a direction without an equation, which would add nothing but
            // noise. Negative numbers point to a master node and are counted, since such a
            // direction does move.
            if (run().equationTable[static_cast<std::size_t>(k)][static_cast<std::size_t>(e - 1)] == 0)
                continue;
            const double u = t[k];
            // preform stored the totals at the start of the cycle in global axes, and `t` is read
            // in global axes too, so the difference is the movement of this cycle alone.
            const double d = std::fabs(
                u -
                run().pdeltaTranslations[static_cast<std::size_t>(e - 1) * 3 + static_cast<std::size_t>(k)]);
            // The test on the node lets the first counted direction in even when its change is 0,
            // so the place names a real node whenever any direction is counted. On a tie the
            // earlier node stays.
            if (d > run().maxDisplacementIncrement || place.node == 0) {
                run().maxDisplacementIncrement = d;
                place = {i, k};
            }
            run().maxTotalDisplacement = std::max(run().maxTotalDisplacement, std::fabs(u));
            sumD += d * d;
            sumU += u * u;
        }
    }
    // Only a structure that does not move at all has no scale of its own.
    if (sumU == 0.0) sumU = 1.0;
    // The limit applies to the sum of squares, so it corresponds to a root of 1e25. The number in
    // the message is that sum, not a displacement.
    if (sumD > 1e50) {
        std::snprintf(run().messageText, sizeof run().messageText,
                      "ERROR - Very Large Displacements Di=%g for %d Cycles Load Comb. %d", sumD,
                      run().pdeltaCycle, j + 1);
        divergence(*this, run().messageText);
        dnorm = 0.0;
        return -1;
    }
    dnorm = std::sqrt(sumD / sumU);
    return 1;
}

// Works in two passes. First every formed element, segments included, writes column j of its own
// block in PDFOR; then each split member is put together from the finished blocks of its segments.
// The second pass depends on the first.
int FrameAnalysis::pcalcf(int j, int C) {
    BFile geometry(project);
    if (!kel::stages::openRunFile(geometry, run().scratchNames[2])) return -1;
    BFile forces(project);
    if (!kel::stages::openRunFile(forces, "PDFOR")) return -1;
    BFile reactions(project);
    if (!kel::stages::openRunFile(reactions, "PDR")) return -1;
    int status = 0;
    kel::KeptMatrix& nodal = run().matrices.pcalcfNodal;
    kel::KeptMatrix& block = run().matrices.pcalcfBlock;
    status = nodal.take(6, static_cast<unsigned>(C)) ? 1 : -1;
    if (status != 1) return -1;
    std::vector<double> work;
    // Tested before the conversion to size_t, which would turn a negative count into an enormous
    // request.
    if (run().maxElementDofs <= 0) {
        kel::rep_error(ERR_ALLOCATING_MEMORY, "p", 0u);
        return -1;
    }
    try {
        work.assign(static_cast<std::size_t>(run().maxElementDofs), 0.0);
    } catch (const std::bad_alloc&) {
        kel::rep_error(ERR_ALLOCATING_MEMORY, "p", static_cast<unsigned>(8 * run().maxElementDofs));
        return -1;
    }
    // At least 12 rows, because a PDFOR block has 12 rows whatever the element's own number of
    // freedoms.
    status = block.take(static_cast<unsigned>(std::max(run().maxElementDofs, 12)), static_cast<unsigned>(C)) ? 1 : -1;
    if (status != 1) return -1;
    if (geometry.sqrewind() < 0 || forces.sqrewind() < 0) return -1;

    bool failed = false;
    forEachFormedElement(*this, [&](int, int slot) {
        kel::ElementWork cur;
        cur.element = elements[static_cast<std::size_t>(slot - 1)];
        if (cur.element.group < 1 || cur.element.group > 9) return true;
        const int prop = cur.element.prop;
        cur.property = prop >= 1 && prop <= static_cast<int>(properties.size())
                           ? properties[static_cast<std::size_t>(prop - 1)]
                           : gp_prop{};
        if (pcalc_bm(cur, reactions, geometry, forces, nodal.rows, block.rows, work.data(), j, C) == -1) {
            failed = true;
            return false;
        }
        return true;
    });
    if (failed) return -1;

    // A member split into segments: end 1 of its first segment and end 2 of
    // its last.
    const int elementsInMap = std::min<int>(elementMapCount, static_cast<int>(elementMap.size()));
    for (int e = 1; e <= elementsInMap; ++e) {
        const int slot = elementMap[static_cast<std::size_t>(e - 1)];
        if (slot == 0) continue;
        const elinfo& master = elements[static_cast<std::size_t>(slot - 1)];
        if (master.segment_count <= 0 || master.pdelta_record == 0) continue;
        // Holds the gathered end forces apart, because block.rows serves for reading the segments
        // and is then overwritten by the member's own block.
        double column[12] = {};
        const int read = kel::stages::readSegmentEnds(*this, forces, master, &elinfo::pdelta_record, block.rows, C,
                                                      [&](int firstRow) {
                                                          for (int r = firstRow; r < firstRow + 6; ++r)
                                                              column[r] = block.rows[r][j];
                                                      });
        if (read == -1) return -1;
        if (read == 0) continue;
        // The record number points at the two leading values, group and row count, so the rows
        // start 2 further on: for record 101 they start at 103.
        if (forces.sqseek(static_cast<unsigned long>(master.pdelta_record) + 2) < 0 ||
            forces.sqmatread(block.rows, 12, C) < 0)
            return -1;
        for (int r = 0; r < 12; ++r) block.rows[r][j] = column[r];
        // Steps back over the block just read, 48 values for C = 4, and rewrites it whole, so the
        // columns of the other combinations keep their values.
        if (forces.sqskip(-12L * C) < 0 || forces.sqmatwrite(block.rows, 12, C) < 0) return -1;
    }

    // The geometry file is the one entry 2 names, so it is closed before that entry is removed
    // below.
    geometry.cclose();
    forces.cclose();
    reactions.cclose();
    removeScratch(*this, run().scratchNames[0]);
    removeScratch(*this, run().scratchNames[1]);
    removeScratch(*this, run().scratchNames[2]);
    return 17;
}

// Takes one element's end forces from the geometry file into column j of its PDFOR block. The
// order matters: fuse limits first, then the share of the supports, then the turning of cable
// forces, then the write.
int FrameAnalysis::pcalc_bm(const kel::ElementWork& cur, BFile& reactions, BFile& geometry, BFile& forces,
                        double** nodal, double** block, double* work, int j, int C) {
    const int na = std::abs(cur.element.node1), nb = std::abs(cur.element.node2);
    const int e1 = positionOf(*this, na), e2 = positionOf(*this, nb);
    // An end node without a position is not an error: the element is passed over and its block
    // stays as it was.
    if (e1 == 0 || e2 == 0) return 1;

    double count = 0.0;
    if (geometry.sqseek(static_cast<unsigned long>(cur.element.nt2_record)) < 0 ||
        geometry.sqread(&count, 1) < 0)
        return -1;
    if (count != 12.0 || cur.element.pdelta_record < 1) {
        log_err(results().screenStrings[365]);
        return -1;
    }
    double* f = work;
    double T[9], Tt[9];
    // The reads follow on from the count: 12 end forces in member axes, then the 9 values of the
    // rotation.
    if (geometry.sqread(f, 12) < 0 || geometry.sqread(T, 9) < 0) return -1;
    kel::mattrn(T, Tt, 3, 3);

    if (forces.sqseek(static_cast<unsigned long>(cur.element.pdelta_record) + 2) < 0 ||
        forces.sqmatread(block, 12, C) < 0)
        return -1;
    for (int r = 0; r < 12; ++r) block[r][j] = f[r];

    if (cur.element.group == 8) {
        // A fuse passes no more than its capacities: compression Pc, tension Pt.
        const double Pc = cur.property.value[1], Pt = cur.property.value[3];
        // Compression is positive at end 1 and negative at end 2. With Pc = 10 and Pt = 4, a
        // compression of 15 becomes 10 and -10, and a tension of 6 becomes -4 and 4. std::clamp
        // requires the lower bound not to exceed the upper.
        block[2][j] = std::clamp(block[2][j], -Pt, Pc);
        block[8][j] = std::clamp(block[8][j], -Pc, Pt);
    }

    // What the member passes to a support node, in the node's axes.
    if (kel::stages::gatherSupportForces(*this, cur.element, Tt, block, j, j, reactions, nodal, C) < 0)
        return -1;

    // Done after the supports are served, since that call receives Tt along with forces still in
    // member axes; turning them earlier would apply the rotation twice.
    if (cur.element.group == 9) {
        // Cable forces are reported in global components.
        for (int first : {0, 6}) {
            // Copied first because the result goes back into the same rows. Only the forces of
            // each end are turned; rows 3 to 5 and 9 to 11 stay as they are.
            const double v[3] = {block[first][j], block[first + 1][j], block[first + 2][j]};
            double g[3];
            // Multiplying by the transpose takes local components to global ones, although the
            // routine is normally given R for the opposite direction.
            kel::vgl_rot(Tt, v, g);
            for (int k = 0; k < 3; ++k) block[first + k][j] = g[k];
        }
    }

    if (forces.sqskip(-12L * C) < 0 || forces.sqmatwrite(block, 12, C) < 0) return -1;
    return 1;
}

// Called only when pckconvg has asked for another cycle, so the last cycle of a combination is not
// listed. A failure here ends the run.
int FrameAnalysis::debugdis(int j, double dnorm) {
    BFile displacements(project);
    if (!kel::stages::openRunFile(displacements, "PDDIS")) return -1;
    const int C = results().combinationColumns;
    int status = 0;
    WorkMatrix D;
    D.rows = kel::dim_mat(6, static_cast<unsigned>(C), status);
    if (status != 1) return -1;

    char** header = &results().screenStrings[177];
    fnpage(header, 4, 1, 0);
    const Displacement displacementUnit;
    const Units rotationUnit(0.0, ROTATION, 1);
    const std::string d = displacementUnit.abbr(), r = rotationUnit.abbr();
    fnprint(formatEntry(results().screenStrings[174], d.c_str(), d.c_str(), d.c_str(), r.c_str(), r.c_str(),
                        r.c_str())
                .c_str());
    fnprint(formatEntry(results().screenStrings[649], run().pdeltaCycle).c_str());
    fnprint(formatEntry("D-NORM = %11.4le\n\n", dnorm).c_str());

    for (int i = 1; i <= maxNodeNumber; ++i) {
        const int e = positionOf(*this, i);
        if (e == 0) continue;
        // The rows are printed as the file holds them, without the conversion to global axes that
        // pdconvg uses; the star marks nodes with a nonzero axis angle.
        if (readRows(displacements, D.rows, 6, C, static_cast<unsigned long>(i)) < 0) return -1;
        const ninfo& node = nodes[static_cast<std::size_t>(e - 1)];
        const char* marker = node.alpha != 0.0 || node.beta != 0.0 || node.gamma != 0.0 ? "*" : " ";
        double v[6];
        for (int k = 0; k < 3; ++k) {
            v[k] = Displacement(D.rows[k][j]).conv();
            v[3 + k] = Units(D.rows[3 + k][j], ROTATION, 1).conv();
        }
        fnpage(header, 1, 0, 0);
        fnprint(
            formatEntry(results().screenStrings[175], i, marker, j + 1, v[0], v[1], v[2], v[3], v[4], v[5])
                .c_str());
        fnpage(header, 1, 0, 0);
        fnprint("\n");
    }
    return 1;
}
