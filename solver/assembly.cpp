// Assembly of the global equations: the element matrices with their end
// releases, the nodal loads, the support settlements and springs, and the
// test of every diagonal term before the factorisation.

#include "solver/assembly.h"

#include "core/rep_error.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/beam_element.h"
#include "solver/element_work.h"
#include "solver/list_walk.h"
#include "solver/listing_entry.h"
#include "solver/nodal_load_file.h"
#include "solver/numerics/matrix.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"
#include "solver/rigid_link.h"
#include "solver/stage_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using kel::stages::formatEntryTo;

constexpr double rigidSpring = 1e100; // settlement freedoms and rigid terms

// The length a fixity factor at an end of `e` is taken over: the end span of
// the member `e` belongs to. Only the first segment of a split member carries
// its end-1 joint and only the last its end-2 joint; a segment node stored
// negative is a span end (a braced point or inner support).
double fixityLength(const FrameAnalysis& s, const elinfo& e) {
    const int g = e.segment_count == 0 ? e.segment_link : 0;
    const elinfo* whole = g >= 1 ? s.elementByNumber(g) : nullptr;
    if (whole == nullptr) return e.length;
    const int first = whole->segment_link, count = whole->segment_count;
    if (count < 2 || first < 1) return whole->length;
    const int last = first + count - 1;
    if (e.number != first && e.number != last) return whole->length;
    const bool forward = e.number == first;
    double length = 0.0;
    for (int i = 0; i < count; ++i) {
        const elinfo* segment = s.elementByNumber(forward ? first + i : last - i);
        if (segment == nullptr || segment->length <= 0.0) return whole->length;
        length += segment->length;
        if ((forward ? segment->node2 : segment->node1) < 0) break;
    }
    return length;
}

// Reads the element's stiffness record; false when it is not a 12-freedom record.
int readStiffness(FrameAnalysis& s, const elinfo& element, BFile& nt1, int* equations, double K[12][12]) {
    double head[13];
    if (nt1.sqseek(static_cast<unsigned long>(element.nt1_record)) < 0 || nt1.sqread(head, 1) < 0) return -1;
    if (head[0] != 12.0) {
        s.log_err(s.results().screenStrings[365]);
        return -1;
    }
    if (nt1.sqread(head + 1, 12) < 0 || nt1.sqread(&K[0][0], 144) < 0) return -1;
    for (int i = 0; i < 12; ++i) equations[i] = static_cast<int>(head[1 + i]);
    return 1;
}

int readLoadSlots(FrameAnalysis& s, const elinfo& element, BFile& nt2, double** readLoads, int columns) {
    double count = 0;
    if (nt2.sqseek(static_cast<unsigned long>(element.nt2_record)) < 0 || nt2.sqread(&count, 1) < 0)
        return -1;
    if (count != 12.0) {
        s.log_err(s.results().screenStrings[365]);
        return -1;
    }
    for (int i = 0; i < 12; ++i)
        if (columns > 0 && nt2.sqread(readLoads[i], static_cast<unsigned long>(columns)) < 0) return -1;
    return 1;
}

// An element's stiffness record and the load columns of its geometry
// record as the assembly takes them: m load columns (one in a cycle); a
// dynamic run has none to read and passes over them.
struct ElementRecords {
    int m = 0;
    bool dynamic = false;
    int equations[12] = {};
    double K[12][12] = {};
};

int readRecords(FrameAnalysis& s, const elinfo& element, BFile& nt1, BFile& nt2, double** loads,
                ElementRecords& r) {
    r.m = s.run().pdeltaCycle > 0 ? 1 : s.results().loadCaseCount;
    r.dynamic = s.outputOptions.anatype == 3;
    if (readStiffness(s, element, nt1, r.equations, r.K) < 0) return -1;
    if (!r.dynamic) return readLoadSlots(s, element, nt2, loads, r.m);
    return nt2.sqseek(static_cast<unsigned long>(element.nt2_record) + 1 +
                      12 * static_cast<unsigned long>(r.m)) < 0
               ? -1
               : 1;
}

} // namespace

int FrameAnalysis::vec1(const kel::ElementWork& cur, int element, BFile& nt1, BFile& nt2, double** readLoads,
                    double** workLoads) {
    ElementRecords r;
    if (readRecords(*this, cur.element, nt1, nt2, readLoads, r) < 0) return -1;

    double** loads = readLoads;
    if (cur.element.release1 != 0 || cur.element.release2 != 0) {
        bool released[12];
        kel::releaseFlags(cur.element.release1, released);
        kel::releaseFlags(cur.element.release2, released + 6);
        const double EI[3] = {cur.material.emod[0] * cur.property.value[1],
                              cur.material.emod[1] * cur.property.value[2],
                              cur.material.emod[2] * cur.property.value[3]};
        // A fixity factor is a property of the member's joint, and the joint
        // restrains the span it stands at: a segment of a member split at
        // inner nodes takes the length of its end span (the whole member
        // when no inner node is a span end). A column's base fixed 50 % under
        // two stories thus holds the story it carries, not the full height.
        const double length = fixityLength(*this, cur.element);
        double s[12];
        kel::releaseSprings(&r.K[0][0], released, cur.element.node1_stiffness, cur.element.node2_stiffness,
                            EI, length, cur.element.group == 1, s);
        if (!r.dynamic)
            for (int i = 0; i < 12; ++i) std::fill(workLoads[i], workLoads[i] + r.m, 0.0);
        if (!kel::condenseReleases(&r.K[0][0], released, s, readLoads, r.dynamic ? nullptr : workLoads,
                                   r.m)) {
            formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[366], element);
            log_err(run().messageText);
            return -1;
        }
        loads = workLoads;
    }
    return global(cur.element, nt1, nt2, element, std::abs(cur.element.node1), std::abs(cur.element.node2),
                  r.equations, r.K, loads, loads);
}

int FrameAnalysis::vec3_9(const kel::ElementWork& cur, int element, BFile& nt1, BFile& nt2, double** readLoads,
                      double** workLoads) {
    ElementRecords records;
    if (readRecords(*this, cur.element, nt1, nt2, readLoads, records) < 0) return -1;
    const int m = records.m;
    int* equations = records.equations;
    double(&K)[12][12] = records.K;
    const int g = cur.element.group;
    const int a = std::abs(cur.element.node1), b = std::abs(cur.element.node2);
    if (g == 9) return global(cur.element, nt1, nt2, element, a, b, equations, K, readLoads, readLoads);
    if (g < 3 || g > 8) return 1;
    if (!records.dynamic) {
        // A bar carries no moment: the fixed-end moments go to the ends as
        // shears of the same couple, the torsion to end 1.
        const double L = cur.element.length;
        for (int c = 0; c < m; ++c) {
            const double** r = const_cast<const double**>(readLoads);
            const double sa = (r[4][c] + r[10][c]) / L;
            const double sb = (r[3][c] + r[9][c]) / L;
            for (int i = 0; i < 12; ++i) workLoads[i][c] = 0.0;
            workLoads[0][c] = r[0][c] - sa;
            workLoads[6][c] = r[6][c] + sa;
            workLoads[1][c] = r[1][c] + sb;
            workLoads[7][c] = r[7][c] - sb;
            workLoads[5][c] = r[5][c] - r[11][c];
            workLoads[2][c] = r[2][c];
            if ((g == 5 || g == 6 || g == 7) && K[2][2] < 0.00001)
                workLoads[2][c] += r[8][c];
            else
                workLoads[8][c] = r[8][c];
        }
    }
    return global(cur.element, nt1, nt2, element, a, b, equations, K, workLoads, workLoads);
}

int FrameAnalysis::vec() {
    const int m = run().pdeltaCycle > 0 ? 1 : results().loadCaseCount;
    long count = 0;
    BFile nt1(project, run().scratchNames[1], &count);
    if (!nt1.isOkHandle()) {
        kel::rep_error(32816, run().scratchNames[1]);
        return -1;
    }
    BFile nt2(project, run().scratchNames[2], &count);
    if (!nt2.isOkHandle()) {
        kel::rep_error(32816, run().scratchNames[2]);
        return -1;
    }
    if (nt1.sqseek(1) < 0 || nt2.sqseek(1) < 0) return -1;
    const unsigned rows = static_cast<unsigned>(std::max(run().maxElementDofs, 12));
    const unsigned columns = static_cast<unsigned>(std::max(m, 1));
    if (!run().matrices.vecRead.take(rows, columns) || !run().matrices.vecWork.take(rows, columns)) return -1;
    double** readLoads = run().matrices.vecRead.rows;
    double** workLoads = run().matrices.vecWork.rows;
    int result = 13;
    for (int j = 1; j <= elementMapCount && result == 13; ++j) {
        const int slot = elementMap[static_cast<std::size_t>(j - 1)];
        if (slot == 0) continue;
        kel::ElementWork cur;
        cur.element = elements[static_cast<std::size_t>(slot - 1)];
        if (cur.element.segment_count != 0 || cur.element.nt1_record == 0 || cur.element.nt2_record == 0)
            continue;
        cur.property = properties[static_cast<std::size_t>(cur.element.prop - 1)];
        cur.material = materials[static_cast<std::size_t>(cur.element.mat - 1)];
        int r = 1;
        if (cur.element.group == 1 || cur.element.group == 2) // tapered: without the fixity-factor rule
            r = vec1(cur, j, nt1, nt2, readLoads, workLoads);
        else if (cur.element.group >= 3 && cur.element.group <= 9)
            r = vec3_9(cur, j, nt1, nt2, readLoads, workLoads);
        if (r != 1) result = -1;
    }
    return result;
}

int FrameAnalysis::storestf(int n, int stride, const int* codes, const double* matrix) {
    if (run().reuseFactors) return 1;
    const bool collect = run().pdeltaCycle == 0 || (run().pdeltaCycle == 1 && run().pdeltaOnly);
    double* K = run().stiffness.data();
    for (int i = 0; i < n; ++i) {
        const int e = codes[i];
        if (e < 1 || e > run().equationCount) continue;
        for (int j = 0; j < n; ++j) {
            const int f = codes[j];
            if (f < e || f > run().equationCount) continue;
            const double v = matrix[static_cast<std::ptrdiff_t>(i) * stride + j];
            if (v == 0.0) continue;
            double& term = K[run().diagonalAddresses[static_cast<std::size_t>(f - 1)] -
                             static_cast<std::uint32_t>(f - e) - 1];
            // A settlement's rigid spring is a device for imposing the
            // settlement, not a stiffness of the structure: it stays out of
            // the base of the second-order addend.
            if (v >= 1e90) {
                term = rigidSpring;
                continue;
            }
            term += v;
            if (collect) run().maxStiffnessTerm = std::max(run().maxStiffnessTerm, std::fabs(v));
        }
    }
    return 1;
}

int FrameAnalysis::nodestf() {
    for (int number = 1; number <= maxNodeNumber; ++number) {
        const int p = nodeMap[static_cast<std::size_t>(number - 1)];
        if (p == 0 || !kel::stages::supportNode(*this, p)) continue;
        const ninfo& node = nodes[static_cast<std::size_t>(p - 1)];
        double block[12 * 12] = {};
        int codes[12] = {};
        bool any = false, slaved = false;
        for (int d = 0; d < 6; ++d) {
            const int e = run().equationTable[static_cast<std::size_t>(d)][static_cast<std::size_t>(p - 1)];
            codes[d] = e;
            double k = node.stiffness[d];
            // A restrained freedom that has an equation carries a settlement:
            // it is held by a spring that dwarfs the structure.
            if (e > 0 && node.code[d] == 1) k = rigidSpring;
            block[d * 12 + d] = k;
            any = any || k != 0.0;
            slaved = slaved || e < 0;
        }
        if (!any) continue;
        if (!slaved) {
            storestf(6, 12, codes, block);
            continue;
        }
        // Rigid terms cannot be carried through the lever arms of a link.
        for (int d = 0; d < 6; ++d)
            if (block[d * 12 + d] >= 1e90) block[d * 12 + d] = 0.0;
        int n = 6;
        for (int d = 0; d < 6; ++d) {
            if (codes[d] >= 0) continue;
            const int t = kel::stages::slavedMaster(*this, codes[d]);
            if (t == -1) return -1;
            if (t == 0) continue;
            const auto masterEq = [&](int k) { return kel::stages::equationEntry(*this, k, t); };
            codes[d] = masterEq(d);
            if (d >= 3) continue;
            double r[3];
            kel::stages::rigidLinkArm(*this, p, t, true, r);
            const kel::stages::RigidLinkTerms terms = kel::stages::rigidLinkTerms(d, r);
            kel::stages::linkBlock(block, 12, n, d, terms);
            for (int a = 0; a < 2; ++a) codes[n + a] = masterEq(terms.rotation[a]);
            n += 2;
        }
        storestf(n, 12, codes, block);
    }
    return 1;
}

int FrameAnalysis::nodeset(double* factors) {
    const int m = run().pdeltaCycle > 0 ? 1 : results().loadCaseCount;
    for (int r = 0; r < settlements.count() && r < static_cast<int>(settlements.size()); ++r) {
        const nd_settl& s = settlements[static_cast<std::size_t>(r)];
        if (s.activity != 1 || s.list.empty() || s.cases.empty()) continue;
        const double v[6] = {s.dx, s.dy, s.dz, s.ox, s.oy, s.oz};
        kel::forEachListValue(s.list.c_str(), maxNodeNumber, [&](int number) {
            if (number < 1 || number > maxNodeNumber) return;
            const int p = nodeMap[static_cast<std::size_t>(number - 1)];
            if (p == 0) return;
            int eq[6];
            bool any = false;
            for (int d = 0; d < 6; ++d) {
                eq[d] = run().equationTable[static_cast<std::size_t>(d)][static_cast<std::size_t>(p - 1)];
                any = any || (eq[d] >= 1 && eq[d] <= run().equationCount);
            }
            if (!any) return;
            kel::forEachListValue(s.cases.c_str(), results().loadCaseCount, [&](int c) {
                if (c < 1 || c > results().loadCaseCount) return;
                if (run().pdeltaCycle > 0 && factors[c - 1] == 0.0) return;
                for (int d = 0; d < 6; ++d) {
                    if (eq[d] < 1 || eq[d] > run().equationCount || v[d] == 0.0) continue;
                    const std::size_t row = static_cast<std::size_t>(eq[d] - 1) * static_cast<std::size_t>(m);
                    if (run().pdeltaCycle > 0)
                        run().loadVectors[row] += v[d] * rigidSpring * factors[c - 1];
                    else
                        run().loadVectors[row + static_cast<std::size_t>(c - 1)] += v[d] * rigidSpring;
                }
            });
        });
    }
    return 1;
}

int FrameAnalysis::addstf(double* factors) {
    // The stabilising addend of a second-order cycle: the minimum stiffness,
    // fading with the cycles as 1 / cycle^power when a power is given. It
    // holds a freedom that has lost its stiffness (a slack bar) in the first
    // cycles without damping the rest. A share of the structure's largest
    // term would dwarf the sway stiffness of a timber frame and hold it near
    // its linear displacements for the whole cycle limit (and a settlement's
    // rigid spring would make that share 1e100).
    const double addend =
        run().pdeltaCycle == 0
            ? 0.0
            : outputOptions.min_stif /
                  (outputOptions.power != 0.0
                       ? std::pow(static_cast<double>(run().pdeltaCycle), outputOptions.power)
                       : 1.0);

    if (outputOptions.anatype != 3) {
        const int m = run().pdeltaCycle > 0 ? 1 : results().loadCaseCount;
        if (!run().matrices.addstfRows.take(6, static_cast<unsigned>(std::max(m, 1)))) return -1;
        double** rows = run().matrices.addstfRows.rows;
        kel::stages::showStage(*this, "Adding Nodal Vectors");
        long count = 0;
        const char* vectors = kel::stages::nodalLoadFile(*this);
        BFile fevec(project, vectors, &count);
        if (!fevec.isOkHandle()) {
            kel::rep_error(32816, vectors);
            return -1;
        }
        for (int number = 1; number <= maxNodeNumber; ++number) {
            const int p = nodeMap[static_cast<std::size_t>(number - 1)];
            if (p == 0) continue;
            // inl writes only the records of loaded nodes: a position past the
            // last one written carries no nodal load (gaps are zero-filled).
            if (static_cast<unsigned long>(p) > fevec.records()) continue;
            if (fevec.matread(rows, 6, m, static_cast<unsigned long>(p)) < 0) return -1;
            for (int d = 0; d < 6; ++d) {
                const int e =
                    run().equationTable[static_cast<std::size_t>(d)][static_cast<std::size_t>(p - 1)];
                if (e < 1 || e > run().equationCount) continue;
                double* row =
                    &run().loadVectors[static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(m)];
                for (int c = 0; c < m; ++c) row[c] += rows[d][c];
                if (static_cast<std::size_t>(e) <= run().forceScale.size())
                    run().forceScale[static_cast<std::size_t>(e - 1)] += std::fabs(rows[d][0]);
            }
        }
        fevec.cclose();
        if (settlements.count() != 0 && (run().pdeltaCycle == 0 || (run().pdeltaOnly && run().pdeltaCycle == 1)))
            if (nodeset(factors) < 0) return -1;
    }
    if (!run().reuseFactors && nodestf() < 0) return -1;

    // The out-of-balance force of the cycle's starting state: the load
    // column as assembled, over the free equations (a settlement's rigid
    // spring carries a reaction, not an unbalance).
    if (run().pdeltaCycle != 0 && outputOptions.anatype != 3) {
        double unbalanced = 0.0, scale = 0.0;
        for (int e = 1; e <= run().equationCount && static_cast<std::size_t>(e) <= run().forceScale.size();
             ++e) {
            if (run().stiffness[run().diagonalAddresses[static_cast<std::size_t>(e - 1)] - 1] >= 1e90)
                continue;
            const double r = run().loadVectors[static_cast<std::size_t>(e - 1)];
            const double f = run().forceScale[static_cast<std::size_t>(e - 1)];
            unbalanced += r * r;
            scale += f * f;
        }
        scale += run().elementForceScale;
        run().outOfBalance = scale > 0.0 ? std::sqrt(unbalanced / scale) : 0.0;
    }

    int result = 14;
    if (!run().reuseFactors) {
        for (int e = 1; e <= run().equationCount; ++e) {
            double& d = run().stiffness[run().diagonalAddresses[static_cast<std::size_t>(e - 1)] - 1];
            if (d < 1e90) d += addend;
            if (d < 1e-20) {
                findeqn(e);
                result = -1;
            }
        }
    }

    if (outputOptions.anatype > 2 && !outputOptions.save_stiff.empty() &&
        outputOptions.save_stiff[0] == 'Y') {
        std::snprintf(run().messageText, sizeof run().messageText, "Creating NT4 File %ld Mb",
                      static_cast<long>(8.0 * run().skylineLength / 1048576.0));
        if (project != nullptr) {
            project->SetMessage3(run().messageText);
            project->UpdateSolve();
        }
        BFile nt4(project, "NT4", 8);
        if (!nt4.isOkHandle() || nt4.sqseek(1) < 0 ||
            nt4.sqwrite(run().stiffness.data(), static_cast<unsigned long>(run().skylineLength)) < 0) {
            nt4.cclose();
            kel::stages::removeScratch(*this, "NT4");
            outputOptions.save_stiff = "N";
        }
    }
    return result;
}
