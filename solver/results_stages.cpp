// The solved equations turned into the result files that everything after
// the analysis reads: nodal displacements (FEDIS), member end forces (FEFOR)
// with the end forces gathered at supports, and the support reactions with
// the load and reaction totals (FER).

#include "core/rep_error.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/nodal_load_file.h"
#include "solver/numerics/matrix.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"
#include "solver/rigid_link.h"
#include "solver/stage_support.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using kel::stages::readRows;
using kel::stages::WorkMatrix;

bool startsWithY(const std::string& text) {
    return !text.empty() && text[0] == 'Y';
}

// Writes the factorised stiffness and its diagonal addresses for a later
// re-solve. A file that cannot be written is removed; the run goes on.
void saveFactors(FrameAnalysis& s) {
    Project* p = s.PProject();
    {
        BFile nt4(p, "NT4", 8);
        if (!nt4.isOkHandle()) return;
        if (nt4.sqrewind() < 0 ||
            (s.run().skylineLength > 0 &&
             nt4.sqwrite(s.run().stiffness.data(), static_cast<unsigned long>(s.run().skylineLength)) < 0)) {
            nt4.cclose();
            kel::stages::removeScratch(s, "NT4");
            return;
        }
    }
    BFile diag(p, "DIAG", 4);
    if (!diag.isOkHandle()) return;
    bool failed = diag.sqrewind() < 0;
    for (int e = 0; e < s.run().equationCount && !failed; ++e)
        failed = diag.sqwrite(&s.run().diagonalAddresses[static_cast<std::size_t>(e)], 1) < 0;
    if (failed) {
        diag.cclose();
        kel::stages::removeScratch(s, "NT4");
        kel::stages::removeScratch(s, "DIAG");
    }
}

} // namespace

int FrameAnalysis::calcd(int col) {
    const bool cycle = run().pdeltaCycle > 0;
    if (!cycle && startsWithY(outputOptions.save_stiff) && outputOptions.anatype < 3 &&
        run().stiffness.size() >= static_cast<std::size_t>(run().skylineLength) &&
        run().diagonalAddresses.size() >= static_cast<std::size_t>(run().equationCount))
        saveFactors(*this);
    // The solution is in the load vectors; the skyline is done with, but its
    // memory is kept for the next pass or second-order cycle, which would
    // otherwise fault in tens of megabytes afresh. The solve gives it back
    // when it ends (freeArrays).
    run().diagonalAddresses.clear();
    run().stiffness.clear();

    int L = results().loadCaseCount;
    BFile file(project);
    if (!cycle) {
        if (file.ccreat("FEDIS", 48UL * static_cast<unsigned long>(L)) != 1) return -1;
    } else {
        L = results().combinationColumns;
        long count = 0;
        if (file.copen("PDDIS", &count) != 1) {
            kel::rep_error(ERR_OPEN_FILE, "PDDIS");
            return -1;
        }
    }
    // With every freedom held the nodes do not move; their records are still
    // written (zeros) below, because the result tables read one for each node.
    if (run().equationCount == 0 && L < 1) {
        run().loadVectors.clear();
        return 16;
    }
    const int columns = cycle ? 1 : L;
    if (L < 1 || run().loadVectors.size() <
                     static_cast<std::size_t>(run().equationCount) * static_cast<std::size_t>(columns))
        return -1;

    kel::KeptMatrix& D = run().matrices.calcdDisplacements;
    kel::KeptMatrix& Mm = run().matrices.calcdMaster;
    if (!D.take(6, static_cast<unsigned>(L)) || !Mm.take(6, static_cast<unsigned>(L))) return -1;

    auto position = [&](int t) {
        return t >= 1 && t <= static_cast<int>(nodeMap.size()) ? nodeMap[static_cast<std::size_t>(t - 1)] : 0;
    };
    auto equation = [&](int k, int e) {
        return run().equationTable[static_cast<std::size_t>(k)][static_cast<std::size_t>(e - 1)];
    };

    for (int t = 1; t <= maxNodeNumber; ++t) {
        const int e = position(t);
        if (e == 0) continue;
        if (readRows(file, D.rows, 6, L, static_cast<unsigned long>(t)) < 0) return -1;
        for (int k = 0; k < 6; ++k) {
            const int q = equation(k, e);
            if (q < 1) continue;
            const double* u =
                &run().loadVectors[static_cast<std::size_t>(q - 1) * static_cast<std::size_t>(columns)];
            if (!cycle)
                for (int c = 0; c < L; ++c) D.rows[k][c] += u[c];
            else
                D.rows[k][col] += u[0]; // this cycle's increment adds to the total
        }
        if (file.matwrite(D.rows, 6, L, static_cast<unsigned long>(t)) < 0) return -1;
    }

    // A slaved freedom moves with its master, and a slaved translation also
    // with the master's rotation about the master node.
    for (int t = 1; t <= maxNodeNumber; ++t) {
        const int e = position(t);
        if (e == 0) continue;
        bool slaved = false;
        for (int k = 0; k < 6; ++k) slaved = slaved || equation(k, e) < 0;
        if (!slaved) continue;
        if (readRows(file, D.rows, 6, L, static_cast<unsigned long>(t)) < 0) return -1;
        for (int k = 0; k < 6; ++k) {
            const int m = -equation(k, e);
            if (m <= 0 || m > maxNodeNumber) continue;
            if (readRows(file, Mm.rows, 6, L, static_cast<unsigned long>(m)) < 0) return -1;
            const int first = cycle ? col : 0, last = cycle ? col : L - 1;
            for (int c = first; c <= last; ++c) D.rows[k][c] = Mm.rows[k][c];
            const int M = position(m);
            if (M == 0 || k >= 3) continue;
            // The arm of the undisplaced nodes: a cycle's displacements are
            // totals, turned by the master's total rotation.
            double r[3];
            kel::stages::rigidLinkArm(*this, e, M, false, r);
            for (int c = first; c <= last; ++c) {
                const double theta[3] = {Mm.rows[3][c], Mm.rows[4][c], Mm.rows[5][c]};
                D.rows[k][c] += kel::stages::rigidLinkMotion(k, r, theta);
            }
        }
        if (file.matwrite(D.rows, 6, L, static_cast<unsigned long>(t)) < 0) return -1;
    }
    // Used up; the memory stays for the next pass's loads (a second-order
    // cycle's are the same size every time).
    run().loadVectors.clear();
    return 16;
}

int FrameAnalysis::calc_bm(elinfo& member, BFile& displacements, BFile& reactions, BFile& stiffnessFile,
                       BFile& geometry, BFile& forces, double** nodal, double** result, double** fixedEnd) {
    const int L = results().loadCaseCount;
    const int na = std::abs(member.node1), nb = std::abs(member.node2);
    auto position = [&](int t) {
        return t >= 1 && t <= static_cast<int>(nodeMap.size()) ? nodeMap[static_cast<std::size_t>(t - 1)] : 0;
    };
    const int e1 = position(na), e2 = position(nb);
    if (e1 == 0 || e2 == 0) return 1;

    double Tt[9];
    kel::mattrn(&member.rot[0][0], Tt, 3, 3);

    double count = 0.0;
    if (stiffnessFile.sqseek(static_cast<unsigned long>(member.nt1_record)) < 0 ||
        stiffnessFile.sqread(&count, 1) < 0)
        return -1;
    if (count != 12.0) {
        log_err(results().screenStrings[365]);
        return -1;
    }
    double S[144];
    if (stiffnessFile.sqskip(12) < 0 || stiffnessFile.sqread(S, 144) < 0) return -1;

    if (geometry.sqseek(static_cast<unsigned long>(member.nt2_record)) < 0 || geometry.sqread(&count, 1) < 0)
        return -1;
    if (count != 12.0) {
        log_err(results().screenStrings[365]);
        return -1;
    }
    if (geometry.sqmatread(fixedEnd, 12, L) < 0) return -1;
    kel::matCopy(fixedEnd, result, 12, static_cast<unsigned>(L));

    // End forces = recovery matrix x end displacements (global axes) + fixed-end forces.
    const int ends[2][2] = {{na, e1}, {nb, e2}};
    for (int end = 0; end < 2; ++end) {
        const int t = ends[end][0], e = ends[end][1];
        if (readRows(displacements, nodal, 6, L, static_cast<unsigned long>(t)) < 0) return -1;
        if (kel::stages::ownAxes(*this, e)) {
            const ninfo& node = nodes[static_cast<std::size_t>(e - 1)];
            double R[9], Rt[9];
            kel::trans3d(node.alpha, node.beta, node.gamma, R);
            kel::mattrn(R, Rt, 3, 3);
            for (int c = 0; c < L; ++c) {
                const double v[6] = {nodal[0][c], nodal[1][c], nodal[2][c],
                                     nodal[3][c], nodal[4][c], nodal[5][c]};
                double g[6];
                kel::vrmat(Rt, v, g);
                for (int k = 0; k < 6; ++k) nodal[k][c] = g[k];
            }
        }
        for (int i = 0; i < 12; ++i)
            for (int c = 0; c < L; ++c) {
                double sum = 0.0;
                for (int j = 0; j < 6; ++j) sum += S[i * 12 + 6 * end + j] * nodal[j][c];
                result[i][c] += sum;
            }
    }

    // What the member passes to a support node, in the node's axes.
    if (kel::stages::gatherSupportForces(*this, member, Tt, result, 0, L - 1, reactions, nodal, L) < 0)
        return -1;

    const unsigned long P = forces.sqtable();
    const double head[2] = {static_cast<double>(member.group), 12.0};
    if (forces.sqwrite(head, 2) < 0 || forces.sqmatwrite(result, 12, L) < 0) return -1;
    member.force_record = static_cast<int>(P);
    return 1;
}

int FrameAnalysis::calcf() {
    const int L = results().loadCaseCount;
    if (L < 1) return -1;
    BFile displacements(project);
    if (!kel::stages::openRunFile(displacements, "FEDIS")) return -1;
    BFile stiffnessFile(project);
    if (!kel::stages::openRunFile(stiffnessFile, run().scratchNames[1])) return -1;
    BFile geometry(project);
    if (!kel::stages::openRunFile(geometry, run().scratchNames[2])) return -1;
    BFile forces(project, "FEFOR", 8);
    if (!forces.isOkHandle()) return -1;
    const unsigned rows = static_cast<unsigned>(std::max(run().maxElementDofs, 12));
    kel::KeptMatrix& nodal = run().matrices.calcfNodal;
    kel::KeptMatrix& result = run().matrices.calcfResult;
    kel::KeptMatrix& fixedEnd = run().matrices.calcfFixedEnd;
    if (!nodal.take(6, static_cast<unsigned>(L)) || !result.take(rows, static_cast<unsigned>(L)) ||
        !fixedEnd.take(rows, static_cast<unsigned>(L)))
        return -1;
    BFile reactions(project, "FER", 48UL * static_cast<unsigned long>(L));
    if (!reactions.isOkHandle()) return -1;
    if (stiffnessFile.sqrewind() < 0 || geometry.sqrewind() < 0 || forces.sqrewind() < 0) return -1;

    const int elementsInMap = std::min<int>(elementMapCount, static_cast<int>(elementMap.size()));
    for (int j = 1; j <= elementsInMap; ++j) {
        const int slot = elementMap[static_cast<std::size_t>(j - 1)];
        if (slot == 0) continue;
        elinfo& member = elements[static_cast<std::size_t>(slot - 1)];
        if (member.activity == 1 && member.segment_count == 0 && member.nt1_record != 0 &&
            member.nt2_record != 0 && member.group >= 1 && member.group <= 8) {
            if (calc_bm(member, displacements, reactions, stiffnessFile, geometry, forces, nodal.rows,
                        result.rows, fixedEnd.rows) == -1)
                return -1;
        }
    }

    // A member split into segments gets one block: end 1 of its first
    // segment and end 2 of its last, after all element blocks.
    for (int j = 1; j <= elementsInMap; ++j) {
        const int slot = elementMap[static_cast<std::size_t>(j - 1)];
        if (slot == 0) continue;
        elinfo& master = elements[static_cast<std::size_t>(slot - 1)];
        if (master.segment_count <= 0) continue;
        const int read = kel::stages::readSegmentEnds(*this, forces, master, &elinfo::force_record, fixedEnd.rows, L,
                                                      [&](int firstRow) {
                                                          for (int r = firstRow; r < firstRow + 6; ++r)
                                                              for (int c = 0; c < L; ++c)
                                                                  result.rows[r][c] = fixedEnd.rows[r][c];
                                                      });
        if (read == -1) return -1;
        if (read == 0) continue;
        const unsigned long P = forces.records() + 1;
        const double head[2] = {static_cast<double>(master.group), 12.0};
        if (forces.sqseek(P) < 0 || forces.sqwrite(head, 2) < 0 || forces.sqmatwrite(result.rows, 12, L) < 0)
            return -1;
        master.force_record = static_cast<int>(P);
    }

    stiffnessFile.cclose();
    geometry.cclose();
    kel::stages::removeScratch(*this, run().scratchNames[1]);
    kel::stages::removeScratch(*this, run().scratchNames[2]);
    return 17;
}

int FrameAnalysis::calcr(int col) {
    const bool cycle = run().pdeltaCycle > 0;
    const int W = cycle ? results().combinationColumns : results().loadCaseCount;
    const int F = cycle ? 1 : results().loadCaseCount;
    if (W < 1 || F < 1) return -1;
    const char* reactionName = cycle ? "PDR" : "FER";
    const char* displacementName = cycle ? "PDDIS" : "FEDIS";
    BFile reactions(project);
    if (!kel::stages::openRunFile(reactions, reactionName)) return -1;
    BFile displacements(project);
    if (!kel::stages::openRunFile(displacements, displacementName)) return -1;
    BFile fevec(project);
    if (!kel::stages::openRunFile(fevec, kel::stages::nodalLoadFile(*this))) return -1;
    kel::KeptMatrix& Rm = run().matrices.calcrReactions;
    kel::KeptMatrix& Lm = run().matrices.calcrLoads;
    kel::KeptMatrix& Dm = run().matrices.calcrDisplacements;
    if (!Rm.take(6, static_cast<unsigned>(W)) || !Lm.take(6, static_cast<unsigned>(F)) ||
        !Dm.take(6, static_cast<unsigned>(W)))
        return -1;
    for (auto& row : run().loadTotals)
        if (row.size() < static_cast<std::size_t>(F)) row.resize(static_cast<std::size_t>(F), 0.0);
    for (auto& row : run().reactionTotals)
        if (row.size() < static_cast<std::size_t>(F)) row.resize(static_cast<std::size_t>(F), 0.0);

    for (int t = 1; t <= maxNodeNumber && t <= static_cast<int>(nodeMap.size()); ++t) {
        const int e = nodeMap[static_cast<std::size_t>(t - 1)];
        if (e == 0 || !kel::stages::supportNode(*this, e)) continue;
        if (readRows(fevec, Lm.rows, 6, F, static_cast<unsigned long>(e)) < 0 ||
            readRows(reactions, Rm.rows, 6, W, static_cast<unsigned long>(t)) < 0 ||
            readRows(displacements, Dm.rows, 6, W, static_cast<unsigned long>(t)) < 0)
            return -1;
        const ninfo& node = nodes[static_cast<std::size_t>(e - 1)];
        double Rt[9], R[9];
        kel::trans3d(node.alpha, node.beta, node.gamma, R);
        kel::mattrn(R, Rt, 3, 3);
        for (int i = 0; i < F; ++i) {
            const int j = cycle ? col : i;
            for (int k = 0; k < 6; ++k) {
                if (node.code[k] == 1) {
                    Rm.rows[k][j] += Lm.rows[k][i];
                } else {
                    // A spring carries stiffness times displacement; a free
                    // freedom without a spring carries nothing.
                    const double s = node.stiffness[k];
                    Rm.rows[k][j] = s == 0.0 ? 0.0 : s * Dm.rows[k][j];
                }
            }
            const double local[3] = {Rm.rows[0][j], Rm.rows[1][j], Rm.rows[2][j]};
            double global[3];
            kel::vgl_rot(Rt, local, global);
            for (int q = 0; q < 3; ++q)
                run().reactionTotals[static_cast<std::size_t>(q)][static_cast<std::size_t>(i)] += global[q];
        }
        if (reactions.matwrite(Rm.rows, 6, W, static_cast<unsigned long>(t)) < 0) return -1;
    }

    const unsigned long totals = static_cast<unsigned long>(maxNodeNumber) + 1;
    if (cycle) {
        if (readRows(reactions, Rm.rows, 6, W, totals) < 0) return -1;
    } else {
        kel::matzero(Rm.rows, 6, static_cast<unsigned>(W));
    }
    for (int i = 0; i < F; ++i) {
        const int j = cycle ? col : i;
        for (int q = 0; q < 3; ++q) {
            Rm.rows[q][j] += run().loadTotals[static_cast<std::size_t>(q)][static_cast<std::size_t>(i)];
            Rm.rows[3 + q][j] += run().reactionTotals[static_cast<std::size_t>(q)][static_cast<std::size_t>(i)];
        }
    }
    if (reactions.matwrite(Rm.rows, 6, W, totals) < 0) return -1;
    for (auto& row : run().loadTotals) std::vector<double>().swap(row);
    for (auto& row : run().reactionTotals) std::vector<double>().swap(row);
    return 18;
}
