// An element from its local axes into the global equations: rotation to
// global axes, rigid end offsets, skew supports, slaved freedoms expressed
// through their master node, and the addition into the skyline stiffness and
// the load columns.

#include "core/number_routines.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/bar_element.h"
#include "solver/listing_entry.h"
#include "solver/numerics/matrix.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"
#include "solver/rigid_link.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using kel::stages::formatEntryTo;
using kel::stages::linkBlock;
using kel::stages::rigidLinkArm;
using kel::stages::RigidLinkTerms;
using kel::stages::rigidLinkTerms;

// rows := M rows, for the three rows of a triad, every column (M is 3 x 3).
void turnTriad(const double* M, bool transpose, double** rows, int first, int columns) {
    // Each column's three values are copied before any is replaced, since the result goes into the
    // same rows. With M as the quarter turn (0,1,0), (-1,0,0), (0,0,1), the column (5,0,0) becomes
    // (0,-5,0), and (0,5,0) when the transpose is asked for.
    for (int c = 0; c < columns; ++c) {
        const double v[3] = {rows[first][c], rows[first + 1][c], rows[first + 2][c]};
        for (int r = 0; r < 3; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += (transpose ? M[k * 3 + r] : M[r * 3 + k]) * v[k];
            rows[first + r][c] = sum;
        }
    }
}

} // namespace

// Saves what global has at the halfway point. The record in nt1 is n, then the n equation numbers
// as doubles, then the matrix row by row: 1 + 12 + 144 = 157 values for n = 12, which is the size
// of the buffer and the reason a larger n is refused.
int FrameAnalysis::golocal(const elinfo& member, BFile& nt1, BFile& nt2, int n, int* equations, double* matrix,
                       double** localLoads) {
    const int m = run().pdeltaCycle > 0 ? 1 : results().loadCaseCount;
    double record[1 + 12 + 144];
    if (n > 12) return -1;
    record[0] = n;
    for (int i = 0; i < n; ++i) record[1 + i] = equations[i];
    std::memcpy(record + 1 + n, matrix, sizeof(double) * static_cast<std::size_t>(n * n));
    if (nt1.sqseek(static_cast<unsigned long>(member.nt1_record)) < 0 ||
        nt1.sqwrite(record, static_cast<unsigned long>(1 + n + n * n)) < 0)
        return -1;
    if (outputOptions.anatype != 3) {
        // The loads start one value after the beginning of the record, so its first value is left
        // as it is. They are written row by row, m values for each freedom.
        if (nt2.sqseek(static_cast<unsigned long>(member.nt2_record) + 1) < 0) return -1;
        for (int i = 0; i < n; ++i)
            if (m > 0 && nt2.sqwrite(localLoads[i], static_cast<unsigned long>(m)) < 0) return -1;
    }
    return 1;
}

// Adds to the local loads the end forces that the displacements reached so far cause in the
// member. It builds the deformations d in local axes and adds K times d, so it must run while K is
// still in local axes. If either node is missing it returns 1 and leaves the loads unchanged.
int FrameAnalysis::peffld(const elinfo& member, double K[12][12], double** localLoads, double R[3][3],
                      double* offsets) {
    const int a = std::abs(member.node1), b = std::abs(member.node2);
    const int p1 = a >= 1 && a <= maxNodeNumber ? nodeMap[static_cast<std::size_t>(a - 1)] : 0;
    const int p2 = b >= 1 && b <= maxNodeNumber ? nodeMap[static_cast<std::size_t>(b - 1)] : 0;
    if (p1 == 0 || p2 == 0) return 1;
    const ninfo& n1 = nodes[static_cast<std::size_t>(p1 - 1)];
    const ninfo& n2 = nodes[static_cast<std::size_t>(p2 - 1)];
    const double* t1 = &run().pdeltaTranslations[static_cast<std::size_t>(p1 - 1) * 3];
    const double* t2 = &run().pdeltaTranslations[static_cast<std::size_t>(p2 - 1) * 3];
    const double x1[3] = {n1.x, n1.y, n1.z}, x2[3] = {n2.x, n2.y, n2.z};
    double c[3], v[3];
    // The chord runs between the displaced offset points, not between the nodes, which is why both
    // offsets and translations enter.
    for (int k = 0; k < 3; ++k) c[k] = (x2[k] + t2[k] + offsets[3 + k]) - (x1[k] + t1[k] + offsets[k]);
    kel::vgl_rot(&member.rot[0][0], c, v);
    // The chord's turn however small, as the element routines take it.
    const double phi1 = v[1] == 0.0 ? 0.0 : std::atan2(-v[1], v[2]);
    // With the chord in local axes as v = (0.03, 0, 3), this angle is about 0.01 and phi1 is 0.
    // The test for an exact zero also keeps atan2 from returning half a turn when v[2] is
    // negative.
    const double phi2 = v[0] == 0.0 ? 0.0 : std::atan2(v[0], v[2]);
    const double d0[3] = {member.proj_x, member.proj_y, member.proj_z};
    // The change of the chord's length, not over the effective length of a
    // hook or gap.
    double moved[3];
    for (int k = 0; k < 3; ++k) moved[k] = t2[k] - t1[k];
    double delta = kel::barElongation(moved, d0, kel::hypot3(d0[0], d0[1], d0[2]));
    // Only the part of the length change that strains the member may cause a force. Group 7 takes
    // half the gap off on either side: with a gap of 0.02, a change of 0.05 leaves 0.04. Group 8
    // holds the change between its two limits.
    if (delta != 0.0) {
        const double gap = member.gap;
        switch (member.group) {
        case 5:
            delta -= gap;
            break;
        case 6:
            delta += gap;
            break;
        case 7:
            delta = delta > 0.0 ? delta - gap / 2.0 : delta + gap / 2.0;
            break;
        case 8:
            delta = delta > 0.0 ? std::min(delta, member.fuse_limits[0])
                                : std::max(delta, -member.fuse_limits[2]);
            break;
        default:
            break;
        }
    }
    double r1[3], r2[3];
    kel::vgl_rot(&R[0][0], &run().pdeltaRotations[static_cast<std::size_t>(p1 - 1) * 3], r1);
    kel::vgl_rot(&R[0][0], &run().pdeltaRotations[static_cast<std::size_t>(p2 - 1) * 3], r2);
    double d[12] = {};
    // End rotations count only as far as they differ from the turn of the chord. If the chord and
    // both ends turn by 0.01, the entries are zero and the member takes no force from it. The
    // transverse translations stay zero for the same reason, and the whole stretch is put on the
    // second end.
    d[3] = r1[0] - phi1;
    d[4] = r1[1] - phi2;
    d[5] = r1[2];
    d[8] = delta;
    d[9] = r2[0] - phi1;
    d[10] = r2[1] - phi2;
    d[11] = r2[2];
    for (int j = 0; j < 12; ++j) {
        double sum = 0.0;
        for (int k = 0; k < 12; ++k) sum += K[j][k] * d[k];
        // The squares of the load and of the displacement force are added separately, so this must
        // come before sum goes into the load.
        run().elementForceScale += localLoads[j][0] * localLoads[j][0] + sum * sum;
        localLoads[j][0] += sum;
    }
    // A fuse at its limit keeps a tiny axial stiffness instead of none, which leaves the diagonal
    // terms nonzero. The change follows the loop above because the force held at the limit is
    // worked out with the full stiffness.
    if (member.group == 8 && (delta >= member.fuse_limits[0] || delta <= -member.fuse_limits[2])) {
        K[2][2] = K[8][8] = 1e-6;
        K[2][8] = K[8][2] = -1e-6;
    }
    return 1;
}

// The order of the steps matters, since K is changed in place: displacement forces in local axes,
// the first half of the rotation with the offsets, the record for golocal, the second half, the
// offset moments, the load totals, and the skew supports. The result then goes to slave and from
// there to calban.
int FrameAnalysis::global(const elinfo& member, BFile& nt1, BFile& nt2, int element, int node1, int node2,
                      int* equations, double K[12][12], double** globalLoads, double** localLoads) {
    const int m = run().pdeltaCycle > 0 ? 1 : results().loadCaseCount;
    const bool dynamic = outputOptions.anatype == 3;
    // In a dynamic analysis the rotation comes from the element. Otherwise nt2 must already stand
    // at the nine rotation terms of this element when the method is called.
    double R[3][3];
    if (dynamic)
        std::memcpy(R, member.rot, sizeof R);
    else if (nt2.sqread(&R[0][0], 9) < 0)
        return -1;
    double offsets[6] = {member.dx1, member.dy1, member.dz1, member.dx2, member.dy2, member.dz2};
    // Left out for cables (group 9) and in the linear pass, where there are no displacements from
    // an earlier cycle to account for.
    if (run().pdeltaCycle > 0 && member.group != 9) peffld(member, K, localLoads, R, offsets);

    double* k = &K[0][0];
    const double* r = &R[0][0];
    for (int i = 0; i < 12; i += 3)
        for (int j = 0; j < 12; j += 3) kel::srmat(k, r, i, j);
    kel::otrans(k, offsets);
    // This has to stand between the two halves of the rotation, because the loops that follow
    // overwrite the matrix being stored.
    if (golocal(member, nt1, nt2, 12, equations, k, localLoads) < 0) return -1;

    for (int i = 0; i < 12; i += 3)
        for (int j = 0; j < 12; j += 3) kel::tsmat(k, r, i, j);
    if (!dynamic) {
        // The loads are copied first and only the copy is turned, so localLoads keeps its values
        // in local axes.
        for (int i = 0; i < 12; ++i) std::memcpy(globalLoads[i], localLoads[i], sizeof(double) * m);
        for (int t = 0; t < 12; t += 3) turnTriad(r, true, globalLoads, t, m);
    }

    // Rigid offsets: the end forces act at the offset point, so the node
    // carries their moment about itself as well.
    for (int end = 0; end < 2; ++end) {
        const double* e = offsets + 3 * end;
        if (e[0] == 0.0 && e[1] == 0.0 && e[2] == 0.0) continue;
        const int t = 6 * end, q = t + 3;
        for (int j = 0; j < 12; ++j) {
            // This is the cross product of offset and force. An offset of (0,0,2) and a force of
            // (3,0,0) add 2 x 3 = 6 to the second moment row. The force rows are only read, so the
            // three lines do not disturb each other.
            K[q][j] += e[1] * K[t + 2][j] - e[2] * K[t + 1][j];
            K[q + 1][j] += e[2] * K[t][j] - e[0] * K[t + 2][j];
            K[q + 2][j] += e[0] * K[t + 1][j] - e[1] * K[t][j];
        }
        if (!dynamic)
            for (int c = 0; c < m; ++c) {
                double** g = globalLoads;
                g[q][c] += e[1] * g[t + 2][c] - e[2] * g[t + 1][c];
                g[q + 1][c] += e[2] * g[t][c] - e[0] * g[t + 2][c];
                g[q + 2][c] += e[0] * g[t + 1][c] - e[1] * g[t][c];
            }
    }

    if (!dynamic) {
        // Fixed-end forces oppose the applied load, hence the minus sign. The sums must be taken
        // before the skew supports, after which the rows of such a node are no longer in global
        // axes.
        for (int c = 0; c < m && c < static_cast<int>(run().loadTotals[0].size()); ++c) {
            run().loadTotals[0][static_cast<std::size_t>(c)] -= globalLoads[0][c] + globalLoads[6][c];
            run().loadTotals[1][static_cast<std::size_t>(c)] -= globalLoads[1][c] + globalLoads[7][c];
            run().loadTotals[2][static_cast<std::size_t>(c)] -= globalLoads[2][c] + globalLoads[8][c];
        }
    }

    // Skew supports: the node's freedoms are in its own axes.
    const int ends[2] = {node1, node2};
    for (int end = 0; end < 2; ++end) {
        const int n = ends[end];
        if (n < 1 || n > maxNodeNumber) continue;
        const int p = nodeMap[static_cast<std::size_t>(n - 1)];
        if (p == 0 || (results().nodeFlags[static_cast<std::size_t>(p - 1)] & 0x80) == 0) continue;
        const ninfo& node = nodes[static_cast<std::size_t>(p - 1)];
        if (node.alpha == 0.0 && node.beta == 0.0 && node.gamma == 0.0) continue;
        double T[9], P[9];
        kel::trans3d(node.alpha, node.beta, node.gamma, T);
        // The matrix routines are given the transpose, while turnTriad below uses T itself for the
        // loads. Stiffness and loads must end up in the same node axes.
        kel::mattrn(T, P, 3, 3);
        const int first = 6 * end;
        for (int i = 0; i < 12; i += 3) {
            kel::srmat(k, P, i, first);
            kel::srmat(k, P, i, first + 3);
        }
        for (int j = 0; j < 12; j += 3) {
            kel::tsmat(k, P, first, j);
            kel::tsmat(k, P, first + 3, j);
        }
        if (!dynamic) {
            turnTriad(T, false, globalLoads, first, m);
            turnTriad(T, false, globalLoads, first + 3, m);
        }
    }
    return slave(member, element, node1, node2, equations, K, globalLoads);
}

// Replaces freedoms tied to a master node by the freedoms of that master. A negative equation
// entry marks such a freedom; without one the element goes to calban unchanged. A slaved rotation
// simply takes the master's equation, while a slaved translation also depends on two of the
// master's rotations and so adds two rows and columns.
int FrameAnalysis::slave(const elinfo& member, int element, int node1, int node2, int* equations,
                     double K[12][12], double** loads) {
    bool anySlaved = false;
    for (int i = 0; i < 12; ++i)
        if (equations[i] < 0) anySlaved = true;
    if (!anySlaved) return calban(member, 12, 12, element, node1, node2, equations, &K[0][0], loads);

    const int m = run().pdeltaCycle > 0 ? 1 : results().loadCaseCount;
    const bool dynamic = outputOptions.anatype == 3;
    // 24 is the largest size possible: 12 freedoms plus two for each of the six translations.
    double big[24 * 24] = {};
    for (int i = 0; i < 12; ++i) std::memcpy(big + i * 24, K[i], sizeof(double) * 12);
    double** wide = nullptr;
    if (!dynamic) {
        if (!run().matrices.transformWide.take(24, static_cast<unsigned>(std::max(m, 1)))) return -1;
        wide = run().matrices.transformWide.rows;
        for (int i = 0; i < 12; ++i) std::memcpy(wide[i], loads[i], sizeof(double) * m);
    }
    // The equation numbers are exchanged in a copy, so the caller's array keeps its negative
    // entries.
    int slots[24] = {};
    std::memcpy(slots, equations, sizeof(int) * 12);
    int n = 12;
    const int ends[2] = {node1, node2};
    for (int end = 0; end < 2; ++end) {
        const int sn = ends[end];
        const int sp = sn >= 1 && sn <= maxNodeNumber ? nodeMap[static_cast<std::size_t>(sn - 1)] : 0;
        if (sp == 0) continue;
        for (int k = 0; k < 6; ++k) {
            const int i = 6 * end + k;
            if (slots[i] >= 0) continue;
            const int mp = kel::stages::slavedMaster(*this, slots[i]);
            if (mp == -1) return -1;
            // With no master found the entry stays negative, and calban then passes over that
            // freedom.
            if (mp == 0) continue;
            const auto masterEq = [&](int d) { return kel::stages::equationEntry(*this, d, mp); };
            if (k >= 3) {
                slots[i] = masterEq(k);
                continue;
            }
            double r[3];
            rigidLinkArm(*this, sp, mp, true, r);
            const RigidLinkTerms terms = rigidLinkTerms(k, r);
            slots[i] = masterEq(k);
            // The new rows go in at n and n + 1, so n may be raised only after the matrix, the
            // slots and the loads have been filled. A force of 5 with a lever of 2 puts 10 into
            // the added rotation row.
            linkBlock(big, 24, n, i, terms);
            for (int a = 0; a < 2; ++a) {
                slots[n + a] = masterEq(terms.rotation[a]);
                if (!dynamic)
                    for (int c = 0; c < m; ++c) wide[n + a][c] = terms.lever[a] * wide[i][c];
            }
            n += 2;
        }
    }
    return calban(member, n, 24, element, node1, node2, slots, big, dynamic ? loads : wide);
}

// Adds one element to the global equations. Entries below 1 or above equationCount have no
// equation and are passed over, both as rows and as columns. stride is the row length of the
// matrix, which is larger than n when slave hands over its 24-wide array.
int FrameAnalysis::calban(const elinfo& member, int n, int stride, int element, int node1, int node2,
                      int* equations, double* matrix, double** loads) {
    const int m = run().pdeltaCycle > 0 ? 1 : results().loadCaseCount;
    const bool dynamic = outputOptions.anatype == 3;
    // The largest stiffness term is gathered only in the first assembly, which is cycle 1 when the
    // linear results are not wanted.
    const bool collect = run().pdeltaCycle == 0 || (run().pdeltaCycle == 1 && run().pdeltaOnly);
    double* K = run().stiffness.data();
    const std::uint32_t* diag = run().diagonalAddresses.data();
    for (int i = 0; i < n; ++i) {
        const int e = equations[i];
        if (e < 1 || e > run().equationCount) continue;
        if (!dynamic) {
            double* row = &run().loadVectors[static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(m)];
            // The loads are fixed-end forces, so they enter the right-hand side with the opposite
            // sign.
            for (int c = 0; c < m; ++c) row[c] -= loads[i][c];
            // A bent element's loads are scaled apart (elementForceScale).
            if (static_cast<std::size_t>(e) <= run().forceScale.size() && member.group == 9)
                run().forceScale[static_cast<std::size_t>(e - 1)] += std::fabs(loads[i][0]);
        }
        const double* mi = matrix + static_cast<std::ptrdiff_t>(i) * stride;
        for (int j = 0; j < n; ++j) {
            const int f = equations[j];
            const double v = mi[j];
            // The matrix is symmetric and only the half with f >= e is stored. Two freedoms may
            // share one equation after slaving; both of their cross terms then land on the
            // diagonal, as they should.
            if (f < e || v == 0.0) continue;
            if (collect) run().maxStiffnessTerm = std::max(run().maxStiffnessTerm, std::fabs(v));
            // diag gives the 1-based place of a column's diagonal, and row e lies f - e places
            // before it. For f = 5, e = 3 and a diagonal address of 10 the index is 10 - 2 - 1 =
            // 7. With reuseFactors set the stiffness is left alone and only the loads are added.
            if (!run().reuseFactors) K[diag[f - 1] - static_cast<std::uint32_t>(f - e) - 1] += v;
        }
    }

    if (run().assembledCount == 0) run().assemblyPercent = 0;
    ++run().assembledCount;
    if (run().geometryRecordCount > 0) {
        // Whole percent, cut down: 25 of 200 elements give 12. The product is formed in 64 bits so
        // that a large model does not overflow it, and the message changes only with the number.
        const int percent =
            static_cast<int>(static_cast<long long>(run().assembledCount) * 100 / run().geometryRecordCount);
        if (percent != run().assemblyPercent) {
            run().assemblyPercent = percent;
            formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[396], percent);
            if (project != nullptr) {
                project->SetMessage3(run().messageText);
                project->UpdateSolve();
            }
        }
    }

    const bool axial = !outputOptions.axial_effect.empty() && outputOptions.axial_effect[0] == 'Y';
    // The check starts with cycle 1, or with cycle 2 when only second-order results are wanted,
    // and covers groups 1 and 2 alone.
    if (axial && run().pdeltaCycle >= (run().pdeltaOnly ? 2 : 1) &&
        (member.group == 1 || member.group == 2)) {
        const int ends[2] = {node1, node2};
        for (int end = 0; end < 2; ++end)
            for (int d = 0; d < 6; ++d) {
                const int i = 6 * end + d;
                if (equations[i] <= 0) continue;
                // A clearly negative diagonal term means the axial effect has outweighed the
                // member's own stiffness in that direction. It is reported with element, node,
                // direction, combination and cycle, but the run goes on, as the method still
                // returns 1.
                if (matrix[static_cast<std::ptrdiff_t>(i) * stride + i] < -10.0) {
                    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[680], element, ends[end],
                                  results().screenStrings[20 + d], run().pdeltaCombination + 1, run().pdeltaCycle);
                    log_err(run().messageText);
                }
            }
    }
    return 1;
}
