// The second-order driver: every load combination is iterated on the deformed
// geometry. Each cycle re-forms the elements from the total displacements at
// its start, applies the combination's loads less the forces the deformed
// elements and springs already carry, and solves for the displacement
// increment, until the displacements and the element forces settle or the
// cycle limit is reached. Then the combination's member forces and reactions
// are recovered into the second-order files.

#include "core/rep_error.h"
#include "core/stage_clock.h"
#include "core/units.h"
#include "model/structure.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/element_work.h"
#include "solver/list_walk.h"
#include "solver/nodal_load_file.h"
#include "solver/numerics/allocation_report.h"
#include "solver/numerics/matrix.h"
#include "solver/numerics/transform.h"
#include "solver/pdelta_increment.h"
#include "solver/results_state.h"
#include "solver/rigid_link.h"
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
using kel::stages::ownAxes;
using kel::stages::positionOf;
using kel::stages::readRows;
using kel::stages::removeScratch;
using kel::stages::showStage;
using kel::stages::WorkMatrix;

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// The label of a combination column in the progress text and the summary:
// the column's own combination number.
int columnLabel(int j) {
    return j + 1;
}

// Reserves a PDFOR block for the element: its group and the row count, then
// 12 rows of C zeros filled as the combinations finish.
int reserveForceBlock(BFile& forces, elinfo& element, int C) {
    const unsigned long P = forces.sqtable();
    const double head[2] = {static_cast<double>(element.group), 12.0};
    if (forces.sqwrite(head, 2) < 0 || forces.sqskip(12L * C) < 0) return -1;
    element.pdelta_record = static_cast<int>(P);
    return 1;
}

// Makes the second-order end-force file with a block reserved for every
// member of the element map (with `formedOnly`, only for the members that
// have element records and those split into segments, whose block gathers
// the ends of their segments).
int reserveForceBlocks(Structure& s, int C, bool formedOnly) {
    BFile forces(s.PProject(), "PDFOR", 8);
    if (!forces.isOkHandle() || forces.sqrewind() < 0) return -1;
    const int count = std::min<int>(s.elementMapCount, static_cast<int>(s.elementMap.size()));
    for (int e = 1; e <= count; ++e) {
        const int slot = s.elementMap[static_cast<std::size_t>(e - 1)];
        if (slot == 0) continue;
        elinfo& element = s.elements[static_cast<std::size_t>(slot - 1)];
        const bool formed = element.nt1_record != 0 && element.nt2_record != 0;
        if (formedOnly && !formed && element.segment_count == 0) continue;
        if (reserveForceBlock(forces, element, C) == -1) return -1;
    }
    return 1;
}

int allocatePositions(Structure& s) {
    const std::size_t n = static_cast<std::size_t>(std::max(s.nodes.count(), 0)) * 3;
    if (!kel::allocateOrReport("pndt", static_cast<unsigned>(24 * s.nodes.count()),
                               [&] { s.run().pdeltaTranslations.assign(n, 0.0); })) {
        return -1;
    }
    if (!kel::allocateOrReport("pndr", static_cast<unsigned>(24 * s.nodes.count()),
                               [&] { s.run().pdeltaRotations.assign(n, 0.0); })) {
        return -1;
    }
    return 1;
}

// PDR: a zero record for every node number and the totals record.
int createReactions(Structure& s, int C) {
    BFile reactions(s.PProject(), "PDR", 48UL * static_cast<unsigned long>(C));
    if (!reactions.isOkHandle()) return -1;
    if (reactions.sqseek(static_cast<unsigned long>(s.maxNodeNumber) + 2) < 0) return -1;
    return 1;
}

// One combination's iteration, stage by stage: the next stage, 0 when the
// combination is finished, or -1.
struct Iteration {
    Structure& s;
    int j;
    int C;
    double* factors;
    double dnorm = 1.0;
    double fnorm = 1.0;
    int cycles = 0;

    int run(int stage);
};

int Iteration::run(int stage) {
    char** ss = s.results().screenStrings;
    Project* project = s.PProject();
    switch (stage) {
    case 1: {
        showStage(s, "Establish New Coordinates");
        ++s.run().pdeltaCycle;
        project->SetMessage1(formatEntry("Load Comb #%d - P-Delta Cycle #%d", columnLabel(j), s.run().pdeltaCycle));
        const double increment = Displacement(s.run().maxDisplacementIncrement).conv();
        const double total = Displacement(s.run().maxTotalDisplacement).conv();
        if (dnorm > fnorm)
            project->SetMessage2(
                formatEntry("DNorm %g - Dis.Inc. %g - Tot.Dis. %g", dnorm, increment, total));
        else
            project->SetMessage2(
                formatEntry("FNorm %g - Dis.Inc. %g - Tot.Dis. %g", fnorm, increment, total));
        project->UpdateSolve();
        return s.preform(j, C);
    }
    case 2:
    case 3:
    case 4:
        showStage(s, ss[326]);
        return s.eltype();
    case 5:
    case 6:
    case 7:
        showStage(s, "Reading Internal Loads");
        if (s.run().pdeltaCycle == 1 && j == 0) {
            project->SetMessage1(formatEntry("%u Eqns - Max Band %d - Stiff Array %ld",
                                             static_cast<unsigned>(s.run().equationCount),
                                             s.run().maxHalfBand, 8L * s.run().skylineLength));
            project->UpdateSolve();
        }
        return s.intlds(factors);
    case 8:
        showStage(s, ss[329]);
        return s.pelds(factors);
    case 9:
        showStage(s, ss[331]);
        return s.inl(factors);
    case 10:
        showStage(s, "Calculating Effective Nodal Loads");
        return s.pnodeld();
    case 11:
        showStage(s, "Form Cable Elements");
        if (s.run().groupCounts[9] == 0) return 12;
        return s.cable2();
    case 12: {
        showStage(s, ss[333]);
        const int next = s.vec();
        project->SetMessage3("");
        return next;
    }
    case 13:
        showStage(s, ss[337]);
        if (s.run().equationCount == 0) return 15;
        return s.addstf(factors);
    case 14:
        // A failed pivot (the factorisation names it and warns of buckling)
        // ends the run: the cycle's displacements would mean nothing.
        showStage(s, "LDL Factorization");
        {
            const kel::WorkTimer factorising(kel::TimedWork::Factorisation);
            if (s.colsol(s.run().stiffness.data(), s.run().diagonalAddresses.data(), s.run().equationCount,
                         s.run().equationCount) == -1)
                return -1;
        }
        showStage(s, "Forward Reduction");
        s.reduct(s.run().stiffness.data(), s.run().loadVectors.data(), s.run().diagonalAddresses.data(), s.run().equationCount, 1);
        showStage(s, "Back Substitution");
        s.back(s.run().stiffness.data(), s.run().loadVectors.data(), s.run().diagonalAddresses.data(), s.run().equationCount,
               s.run().equationCount, 1);
        return 15;
    case 15: {
        showStage(s, ss[340]);
        if (s.calcd(j) == -1) return -1;
        showStage(s, "Checking Convergence");
        int next = s.pckconvg(j, C, dnorm, fnorm);
        if (next == 1 && s.outputOptions.start <= s.run().pdeltaCycle &&
            s.run().pdeltaCycle <= s.outputOptions.stop)
            if (s.debugdis(j, dnorm) == -1) next = -1;
        cycles = s.run().pdeltaCycle;
        return next;
    }
    case 16:
        showStage(s, ss[342]);
        return s.pcalcf(j, C);
    case 17:
        showStage(s, ss[344]);
        return s.calcr(j) == -1 ? -1 : 0;
    default:
        s.log_err(formatEntry("ERROR - Second-order stage %d does not exist\n", stage).c_str());
        return -1;
    }
}

} // namespace

int Structure::pdelta() {
    if (results().loadCaseCount == 0 || results().combinationColumns == 0) {
        log_err("ERROR - A second-order analysis needs at least one load case and one load combination\n");
        return -1;
    }
    if (outputOptions.anatype != 2) return 23;
    const int C = results().combinationColumns;
    const int L = results().loadCaseCount;

    int status = 0;
    WorkMatrix factors;
    {
        BFile combs(project);
        if (!kel::stages::openRunFile(combs, "COMBS")) return -1;
        // One factor per load case of this run in every row.
        if (combs.size() != 8UL * static_cast<unsigned long>(L)) {
            log_err("ERROR - The load combination file does not match the load cases of this run\n");
            return -1;
        }
        factors.rows = kel::dim_mat(static_cast<unsigned>(C), static_cast<unsigned>(L), status);
        if (status != 1) return -1;
        for (int j = 0; j < C; ++j) {
            const unsigned long record = static_cast<unsigned long>(j) + 1;
            if (record > combs.records()) continue; // a column without a combination: all zero
            if (combs.cread(factors.rows[j], sizeof(double) * static_cast<std::size_t>(L), record) < 0) {
                std::snprintf(run().messageText, sizeof run().messageText,
                              "ERROR - The factors of load combination %d could not be read\n", j + 1);
                log_err(run().messageText);
                return -1;
            }
        }
    }

    showStage(*this, "Initializing P-Delta");
    const int started = run().pdeltaOnly != 0 ? pinitp(C) : pinit(L, C, factors.rows);
    if (started == -1) return -1;

    std::vector<int> cycleCounts;
    std::vector<double> norms;
    if (!kel::allocateOrReport("cyclc", static_cast<unsigned>(4 * C),
                               [&] { cycleCounts.assign(static_cast<std::size_t>(C), 0); })) {
        return -1;
    }
    if (!kel::allocateOrReport("norms", static_cast<unsigned>(16 * C),
                               [&] { norms.assign(static_cast<std::size_t>(2 * C), 0.0); })) {
        return -1;
    }
    // The input tables were listed by the linear pass; the cycles repeat
    // the same stages and must not list them again.
    outputOptions.echo = "N";
    const double tol = outputOptions.tol;
    bool unconverged = false;

    for (int j = 0; j < C; ++j) {
        run().pdeltaCombination = j;
        Iteration it{*this, j, C, factors.rows[j]};
        bool loaded = false;
        for (int c = 0; c < L; ++c) loaded = loaded || factors.rows[j][c] != 0.0;
        if (!loaded) continue;
        run().pdeltaCycle = 0;
        int stage = 1;
        while (stage != 0) {
            const int next = it.run(stage);
            if (next == -1) return -1;
            if (stage == 15) {
                norms[static_cast<std::size_t>(2 * j)] = it.dnorm;
                norms[static_cast<std::size_t>(2 * j + 1)] = it.fnorm;
                cycleCounts[static_cast<std::size_t>(j)] = it.cycles;
                if (next == 16 && !(tol >= it.dnorm && tol >= it.fnorm)) {
                    // The combination's forces will be those of its last
                    // cycle, which do not meet the tolerance: the engineer
                    // must be told, not only by the summary.
                    // The node that still moves most is where the structure
                    // lacks the stiffness to settle (a mechanism held only by
                    // a cable or a gap, say): it is named with its move.
                    static const char* const directions[3] = {"DX", "DY", "DZ"};
                    std::snprintf(run().messageText, sizeof run().messageText,
                                  "ERROR - Load Comb #%d has not converged after %d P-Delta cycles "
                                  "(D-Norm %.3e, F-Norm %.3e, tolerance %.3e): %s of node %d still changes "
                                  "by %.4g %s a cycle; check that the structure is stable there\n",
                                  columnLabel(j), it.cycles, it.dnorm, it.fnorm, tol,
                                  directions[std::clamp(kel::pdelta::largestIncrement().direction, 0, 2)],
                                  kel::pdelta::largestIncrement().node, Units(run().maxDisplacementIncrement, DISPLACEMENT, 1).conv(),
                                  std::string(Units(0.0, DISPLACEMENT, 1).abbr()).c_str());
                    log_err(run().messageText);
                    unconverged = true;
                }
            }
            if (next != 0 && (next < 1 || next > 17)) {
                log_err(formatEntry("ERROR - Second-order stage %d does not exist\n", next).c_str());
                return -1;
            }
            stage = next;
        }
    }

    // Convergence summary.
    fnpage(&results().screenStrings[491], C + 2, 1, 1);
    fnprint("\n");
    for (int j = 0; j < C; ++j) {
        const double dn = norms[static_cast<std::size_t>(2 * j)],
                     fn = norms[static_cast<std::size_t>(2 * j + 1)];
        const char* converged = tol >= dn && tol >= fn ? "YES" : " NO";
        fnprint(formatEntry(results().screenStrings[494], columnLabel(j), converged,
                            cycleCounts[static_cast<std::size_t>(j)], dn, fn, tol, outputOptions.cycle,
                            outputOptions.axial_effect.c_str(), outputOptions.min_stif, outputOptions.power)
                    .c_str());
        fnprint("\n");
    }
    fnprint("\n");

    {
        BFile summary(project, "PDDTOL", 8);
        if (summary.isOkHandle() && summary.sqrewind() >= 0) {
            bool ok = true;
            for (int j = 0; j < C && ok; ++j) {
                const double row[3] = {static_cast<double>(cycleCounts[static_cast<std::size_t>(j)]),
                                       norms[static_cast<std::size_t>(2 * j)],
                                       norms[static_cast<std::size_t>(2 * j + 1)]};
                ok = summary.sqwrite(row, 3) >= 0;
            }
            const double tail[4] = {tol, static_cast<double>(outputOptions.cycle), outputOptions.min_stif,
                                    outputOptions.power};
            if (ok) summary.sqwrite(tail, 4);
        }
    }

    // The summary and its file say which combinations failed; their
    // results are not an answer, so the run ends as failed.
    if (unconverged) return -1;

    showStage(*this, results().screenStrings[346]);
    // A listing that failed (-1) or stopped part way (0) leaves the report
    // without the second-order results the engineer expects.
    const int listed = fecombs();
    if (listed == -1) {
        log_err("ERROR - The second-order load combination results could not be printed\n");
        return -1;
    }
    return listed != 0 ? 23 : 0;
}

int Structure::pinitp(int C) {
    removeScratch(*this, run().scratchNames[1]);
    removeScratch(*this, run().scratchNames[2]);
    {
        BFile displacements(project, "PDDIS", 48UL * static_cast<unsigned long>(C));
        if (!displacements.isOkHandle()) return -1;
        if (displacements.sqseek(static_cast<unsigned long>(maxNodeNumber) + 1) < 0) return -1;
    }
    if (allocatePositions(*this) == -1) return -1;
    if (createReactions(*this, C) == -1) return -1;
    return reserveForceBlocks(*this, C, true);
}

int Structure::pinit(int caseCount, int C, double** factors) {
    int status = 0;
    WorkMatrix D, U;
    D.rows = kel::dim_mat(6, static_cast<unsigned>(caseCount), status);
    if (status != 1) return -1;
    U.rows = kel::dim_mat(6, static_cast<unsigned>(C), status);
    if (status != 1) return -1;
    BFile linear(project);
    if (!kel::stages::openRunFile(linear, "FEDIS")) return -1;
    BFile displacements(project, "PDDIS", 48UL * static_cast<unsigned long>(C));
    if (!displacements.isOkHandle()) return -1;
    if (allocatePositions(*this) == -1) return -1;

    for (int i = 1; i <= maxNodeNumber; ++i) {
        if (positionOf(*this, i) == 0) continue;
        if (readRows(linear, D.rows, 6, caseCount, static_cast<unsigned long>(i)) < 0) return -1;
        kel::matzero(U.rows, 6, static_cast<unsigned>(C));
        for (int k = 0; k < 6; ++k)
            for (int j = 0; j < C; ++j)
                for (int c = 0; c < caseCount; ++c) U.rows[k][j] += D.rows[k][c] * factors[j][c];
        if (displacements.matwrite(U.rows, 6, C, static_cast<unsigned long>(i)) < 0) return -1;
    }
    if (createReactions(*this, C) == -1) return -1;
    return reserveForceBlocks(*this, C, false);
}

int Structure::preform(int j, int C) {
    BFile displacements(project);
    if (!kel::stages::openRunFile(displacements, "PDDIS")) return -1;
    int status = 0;
    kel::KeptMatrix& D = run().matrices.preformDisplacements;
    status = D.take(6, static_cast<unsigned>(C)) ? 1 : -1;
    if (status != 1) return -1;
    for (int i = 1; i <= maxNodeNumber; ++i) {
        const int e = positionOf(*this, i);
        if (e == 0) continue;
        double t[3], r[3];
        if (kel::stages::readGlobalDisplacement(*this, displacements, D.rows, C, i, e, j, t, r) < 0) return -1;
        // Held in full precision: rounded to single precision, the end
        // translations of a stiff member would leave an out-of-balance force
        // of its axial stiffness times the rounding, which no cycle removes.
        for (int k = 0; k < 3; ++k) {
            const std::size_t q = static_cast<std::size_t>(e - 1) * 3 + static_cast<std::size_t>(k);
            run().pdeltaTranslations[q] = t[k];
            run().pdeltaRotations[q] = r[k];
        }
    }
    return 2;
}

int Structure::pelds(double* factors) {
    if (joinedLoadCount == 0) return 9;
    const int rows = std::max(run().maxElementDofs, 12);
    int status = 0;
    kel::KeptMatrix& work = run().matrices.peldsWork;
    status = work.take(static_cast<unsigned>(rows), static_cast<unsigned>(std::max(results().loadCaseCount, 1))) ? 1 : -1;
    if (status != 1) return -1;
    BFile nt1(project);
    if (!kel::stages::openRunFile(nt1, run().scratchNames[1])) return -1;
    BFile geometry(project);
    if (!kel::stages::openRunFile(geometry, run().scratchNames[2])) return -1;
    if (nt1.sqseek(1) < 0 || geometry.sqseek(1) < 0) return -1;

    const int highest = std::min<int>(elementCount, static_cast<int>(elementMap.size()));
    auto groupAt = [&](int slot) {
        return slot >= 1 && slot <= static_cast<int>(elementGroups.size())
                   ? static_cast<int>(elementGroups[static_cast<std::size_t>(slot - 1)])
                   : 0;
    };
    kel::ElementWork cur;
    // Applies the load record to one element (a member or one of its
    // segments): the combination's fixed-end forces go into its block of
    // the current geometry file.
    auto apply = [&](int number, int first, int ordinal) -> int {
        if (number < 1 || number > static_cast<int>(elementMap.size())) return 1;
        const int slot = elementMap[static_cast<std::size_t>(number - 1)];
        if (slot == 0) return 1;
        if (!kel::stages::loadElementWork(*this, number, cur)) return 1;
        kel::matzero(work.rows, static_cast<unsigned>(rows),
                     static_cast<unsigned>(std::max(results().loadCaseCount, 1)));
        const int group = cur.element.group;
        int result = 1;
        if (group == 1 || (group >= 3 && group <= 8)) {
            double R[9];
            std::copy(&cur.element.rot[0][0], &cur.element.rot[0][0] + 9, R);
            result = _bm3slv(cur, geometry, first, ordinal, work.rows, R, factors);
        } else if (group == 9) {
            result = __cableld(cur, geometry, 0.0, 0.0, work.rows, factors);
        } else if (group == 2) {
            double K[144];
            double R[9];
            std::copy(&cur.element.rot[0][0], &cur.element.rot[0][0] + 9, R);
            result = _npbmslv(cur, nt1, geometry, number, K, work.rows, R, factors);
        }
        if (result == -1) return -1;
        elements[static_cast<std::size_t>(slot - 1)] = cur.element;
        return 1;
    };

    for (int r = 1; r <= joinedLoadCount && r <= static_cast<int>(elementLoads.size()); ++r) {
        cur.load = elementLoads[static_cast<std::size_t>(r - 1)];
        const el_loads& load = cur.load;
        if (load.activity != 1 || blank(load.elemlist) || blank(load.caselist)) continue;
        int result = 1;
        kel::forEachListValue(load.elemlist.c_str(), highest, [&](int m) {
            if (result == -1 || m < 1 || m > highest) return;
            const int slot = elementMap[static_cast<std::size_t>(m - 1)];
            if (slot == 0 || groupAt(slot) != load.group) return;
            const elinfo& element = elements[static_cast<std::size_t>(slot - 1)];
            if (element.segment_count > 0) {
                const int link = element.segment_link, n = element.segment_count;
                for (int i = 0; i < n && result != -1; ++i) result = apply(link + i, m, i);
            } else {
                result = apply(m, m, 0);
            }
        });
        if (result == -1) return -1;
    }
    return 9;
}

int Structure::pnodeld() {
    BFile fevec(project);
    if (!kel::stages::openRunFile(fevec, kel::stages::nodalLoadFile(*this))) return -1;
    int status = 0;
    kel::KeptMatrix& F = run().matrices.pnodeldLoads;
    status = F.take(6, 1) ? 1 : -1;
    if (status != 1) return -1;
    auto equation = [&](int k, int e) {
        return run().equationTable[static_cast<std::size_t>(k)][static_cast<std::size_t>(e - 1)];
    };
    for (int i = 1; i <= maxNodeNumber; ++i) {
        const int e = positionOf(*this, i);
        if (e == 0 || !kel::stages::supportNode(*this, e)) continue;
        const ninfo& node = nodes[static_cast<std::size_t>(e - 1)];
        bool springs = false;
        for (double k : node.stiffness) springs = springs || k != 0.0;
        if (!springs) continue;

        // The springs already carry stiffness times the total displacement
        // at the start of the cycle; only the rest of the load is unbalanced.
        // The displacements are held in global axes; a node with axes of
        // its own has its springs, its equations and its loads in those axes.
        const double* u = &run().pdeltaTranslations[static_cast<std::size_t>(e - 1) * 3];
        const double* r = &run().pdeltaRotations[static_cast<std::size_t>(e - 1) * 3];
        double d[6] = {u[0], u[1], u[2], r[0], r[1], r[2]};
        double R[9] = {};
        const bool turned = ownAxes(*this, e);
        if (turned) {
            kel::trans3d(node.alpha, node.beta, node.gamma, R);
            const double global[6] = {d[0], d[1], d[2], d[3], d[4], d[5]};
            kel::vrmat(R, global, d);
        }
        double v[6];
        for (int k = 0; k < 6; ++k) v[k] = -node.stiffness[k] * d[k];

        if (readRows(fevec, F.rows, 6, 1, static_cast<unsigned long>(e)) < 0) return -1;
        for (int k = 0; k < 6; ++k)
            if (equation(k, e) >= 0) F.rows[k][0] += v[k];
        if (fevec.matwrite(F.rows, 6, 1, static_cast<unsigned long>(e)) < 0) return -1;

        bool slaved = false;
        for (int k = 0; k < 6; ++k) slaved = slaved || equation(k, e) < 0;
        if (!slaved) continue;
        for (int k = 0; k < 6; ++k) {
            const int m = -equation(k, e);
            if (v[k] == 0.0 || m <= 0) continue;
            const int M = positionOf(*this, m);
            if (M == 0) continue;
            double arm[3];
            kel::stages::rigidLinkArm(*this, e, M, true, arm);
            const kel::stages::RigidLinkTerms terms = kel::stages::rigidLinkTerms(k % 3, arm);
            if (readRows(fevec, F.rows, 6, 1, static_cast<unsigned long>(M)) < 0) return -1;
            F.rows[k][0] += v[k];
            if (k < 3)
                for (int a = 0; a < 2; ++a) F.rows[terms.rotation[a]][0] += terms.lever[a] * v[k];
            if (fevec.matwrite(F.rows, 6, 1, static_cast<unsigned long>(M)) < 0) return -1;
        }
    }
    return 11;
}
