// Prismatic beam elements: their geometry, their local stiffness and the two
// element record writers that every element kind shares.

#include "solver/beam_element.h"

#include "core/units.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/element_work.h"
#include "solver/listing_entry.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"
#include "solver/rigid_link.h"
#include "solver/stage_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using kel::stages::formatEntryTo;

bool echoOn(const options& o) {
    return !o.echo.empty() && o.echo[0] == 'Y';
}

std::string releaseText(long code) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%06ld", code < 0 ? -code : code);
    std::string text(digits);
    for (char& c : text) c = c == '0' ? '.' : 'R';
    return text;
}

} // namespace

int FrameAnalysis::mknt2(BFile& nt2, int n, double* rotation, elinfo& element) {
    const int m = run().pdeltaCycle > 0 ? 1 : results().loadCaseCount;
    const unsigned long position = nt2.sqtable();
    run().maxElementDofs = std::max(run().maxElementDofs, n);
    const double count = n;
    if (nt2.sqwrite(&count, 1) < 0) return -1;
    std::vector<double>& zeros = run().matrices.elementZeros;
    zeros.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(std::max(m, 0)), 0.0);
    if (!zeros.empty() && nt2.sqwrite(zeros.data(), zeros.size()) < 0) return -1;
    if (nt2.sqwrite(rotation, 9) < 0) return -1;
    ++run().geometryRecordCount;
    element.nt2_record = static_cast<int>(position);
    return 1;
}

int FrameAnalysis::local(int element, BFile& nt1, int n, int* equations, double* matrix, elinfo& member) {
    const unsigned long position = nt1.sqtable();
    double record[1 + 12 + 144];
    const int total = 1 + n + n * n;
    if (n > 12) return -1;
    record[0] = n;
    for (int i = 0; i < n; ++i) record[1 + i] = equations[i];
    std::memcpy(record + 1 + n, matrix, sizeof(double) * static_cast<std::size_t>(n * n));
    if (nt1.sqwrite(record, static_cast<unsigned long>(total)) < 0) return -1;
    member.nt1_record = static_cast<int>(position);
    // The column heights are gathered on a restart too: they are what tells
    // whether a saved factorisation still fits this model.

    // The equations this element couples: its own, and for a slaved
    // translation the master's two rotations that carry it through the link.
    int list[24];
    int count = n;
    bool broken = false;
    for (int i = 0; i < n; ++i) list[i] = equations[i];
    for (int end = 0; end < 2 && end * 6 < n; ++end) {
        for (int k = 0; k < 6; ++k) {
            int& entry = list[end * 6 + k];
            if (entry >= 0) continue;
            const int t = kel::stages::slavedMaster(*this, entry);
            if (t == -1) return -1;
            if (t == 0) continue;
            entry = kel::stages::equationEntry(*this, k, t);
            if (entry < 0) broken = true;
            if (k < 3) {
                const double noArm[3] = {};
                for (int extra : kel::stages::rigidLinkTerms(k, noArm).rotation) {
                    const int e = kel::stages::equationEntry(*this, extra, t);
                    if (e < 0) broken = true;
                    list[count++] = e;
                }
            }
        }
    }
    if (broken) {
        formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[407], element);
        log_err(run().messageText);
        return -1;
    }
    // Column heights: the top of column c is the smallest equation it meets.
    int lowest = 0;
    for (int i = 0; i < count; ++i)
        if (list[i] > 0 && (lowest == 0 || list[i] < lowest)) lowest = list[i];
    for (int i = 0; i < count; ++i) {
        const int c = list[i];
        if (c <= 0 || c > run().equationCount) continue;
        const auto height = static_cast<std::uint32_t>(c - lowest + 1);
        std::uint32_t& entry = run().diagonalAddresses[static_cast<std::size_t>(c - 1)];
        if (height > entry) entry = height;
        if (static_cast<int>(height) > run().maxHalfBand) run().maxHalfBand = static_cast<int>(height);
    }
    return 1;
}

bool FrameAnalysis::beamGeometry(elinfo& element, int j, char* const* header, int& listed, bool segmentNodes) {
    const bool echo = echoOn(outputOptions);
    const int n1 = std::abs(element.node1), n2 = std::abs(element.node2);
    const double offsets[6] = {element.dx1, element.dy1, element.dz1, element.dx2, element.dy2, element.dz2};
    const double L = kel::stages::setChord(*this, element, element.gamma);
    if (L == 0.0) {
        formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[369], j);
        log_err(run().messageText);
        return false;
    }
    element.length = L;

    if (!echo || j > elementCount) return true;
    if (listed == 0) {
        fnpage(header, 2, 1, 0);
        const Units rot(0.0, ROTATION, 1), len(0.0, LENGTH, 1), temp(0.0, TEMPERATURE, 1),
            force(0.0, FORCE, 1);
        const std::string r = rot.abbr(), l = len.abbr(), t = temp.abbr(), f = force.abbr();
        formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[30], r.c_str(), r.c_str(), r.c_str(),
                      l.c_str(), t.c_str(), l.c_str(), l.c_str(), f.c_str(), l.c_str(), r.c_str(), f.c_str(),
                      l.c_str(), r.c_str());
        fnprint(run().messageText);
    }
    double plan = 0.0, slope = 0.0;
    kel::stages::startElementRow(*this, header, listed, element, plan, slope);
    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[34], j, n1, n2,
                  Units(plan, ROTATION, 1).conv(), Units(slope, ROTATION, 1).conv(),
                  Units(element.gamma, ROTATION, 1).conv(), Units(L, LENGTH, 1).conv(), element.mat,
                  element.prop);
    fnprint(run().messageText);
    std::string tail;
    tail += element.release1 != 0 ? releaseText(element.release1) + " " : std::string(7, ' ');
    tail += element.release2 != 0 ? releaseText(element.release2) + " " : std::string(7, ' ');
    if (element.temp != 0.0) {
        char t[32];
        std::snprintf(t, sizeof t, "%7.2lf", Temperature(element.temp).conv());
        tail += t;
    } else {
        tail += std::string(7, ' ');
    }
    fnprint(tail.c_str());
    const double* s1 = element.node1_stiffness;
    const double* s2 = element.node2_stiffness;
    bool first = true;
    for (int d = 0; d < 6; ++d) {
        const bool offset = d < 3 && (offsets[d] != 0.0 || offsets[d + 3] != 0.0);
        if (!offset && s1[d] == 0.0 && s2[d] == 0.0) continue;
        std::string line;
        if (first) {
            line = std::string("  ") + results().screenStrings[20 + d];
        } else {
            formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[31], results().screenStrings[20 + d]);
            line = std::string("\n") + run().messageText;
        }
        first = false;
        char part[48];
        if (d < 3) {
            if (offsets[d] != 0.0) {
                std::snprintf(part, sizeof part, " %9.3f ", Units(offsets[d], LENGTH, 1).conv());
                line += part;
            } else {
                line += std::string(11, ' ');
            }
            if (offsets[d + 3] != 0.0) {
                std::snprintf(part, sizeof part, " %9.3lf", Units(offsets[d + 3], LENGTH, 1).conv());
                line += part;
            } else {
                line += std::string(10, ' ');
            }
        } else {
            line += std::string(21, ' ');
        }
        auto shown = [d](double v) { return d < 3 ? Stiffness(v).conv() : RotStiffness(v).conv(); };
        if (s1[d] != 0.0) {
            std::snprintf(part, sizeof part, " %10.3lg", shown(s1[d]));
            line += part;
        } else {
            line += std::string(11, ' ');
        }
        if (s2[d] != 0.0) {
            std::snprintf(part, sizeof part, "  %10.3lg", shown(s2[d]));
            line += part;
        }
        fnprint(line.c_str());
    }
    fnprint("\n");
    if (segmentNodes && element.segment_count != 0) {
        kel::stages::listSegmentNodes(*this, element, header, "        Segment Nodes: ");
    }
    return true;
}

void FrameAnalysis::beamRotation(const elinfo& element, double R[9]) const {
    std::memcpy(R, &element.rot[0][0], 9 * sizeof(double));
    if (run().pdeltaCycle > 0) {
        // The chord turns with the end translations: the axes turn with it.
        double c[3], v[3];
        kel::stages::movedChord(*this, element, c);
        kel::vgl_rot(&element.rot[0][0], c, v);
        // The chord's turn however small: a floor in inches would drop the
        // turn of a lightly loaded member and leave its forces unbalanced.
        const double a1 = v[1] == 0.0 ? 0.0 : std::atan2(-v[1], v[2]);
        const double a2 = v[0] == 0.0 ? 0.0 : std::atan2(v[0], v[2]);
        if (a1 != 0.0 || a2 != 0.0) {
            double turn[9];
            kel::Get_r(a1, a2, 0.0, turn);
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) {
                    double sum = 0.0;
                    for (int m = 0; m < 3; ++m) sum += turn[r * 3 + m] * element.rot[m][k];
                    R[r * 3 + k] = sum;
                }
        }
    }
}

void FrameAnalysis::beamEquations(const elinfo& element, int equations[12]) const {
    const int p1 = nodeMap[static_cast<std::size_t>(std::abs(element.node1) - 1)];
    const int p2 = nodeMap[static_cast<std::size_t>(std::abs(element.node2) - 1)];
    for (int d = 0; d < 6; ++d) {
        equations[d] = run().equationTable[static_cast<std::size_t>(d)][static_cast<std::size_t>(p1 - 1)];
        equations[d + 6] = run().equationTable[static_cast<std::size_t>(d)][static_cast<std::size_t>(p2 - 1)];
    }
}

int FrameAnalysis::beam(BFile& nt1, BFile& nt2) {
    int errors = 0;
    int listed = 0;
    char** block = &results().screenStrings[26];

    for (int j = 1; j <= elementMapCount; ++j) {
        elinfo* const stored = kel::stages::groupMember(*this, j, 1);
        if (stored == nullptr) continue;
        kel::ElementWork cur{*stored};
        const int p1 = nodeMap[static_cast<std::size_t>(std::abs(cur.element.node1) - 1)];
        const int p2 = nodeMap[static_cast<std::size_t>(std::abs(cur.element.node2) - 1)];
        cur.element.break_count = 2;
        cur.element.load_flag = 0;

        if (run().pdeltaCycle == 0 && !beamGeometry(cur.element, j, block, listed, true)) {
            ++errors;
            continue;
        }

        if (kel::stages::keepSplitMember(*this, cur.element, *stored)) continue;
        kel::stages::loadMaterialAndProperty(*this, cur);

        double R[9];
        beamRotation(cur.element, R);
        if (mknt2(nt2, 12, R, cur.element) < 0) return -1;

        double K[144] = {};
        if (run().pdeltaCycle != 0 || run().pdeltaOnly == 0) {
            kel::BeamSection s;
            s.E1 = cur.material.emod[0];
            s.E2 = cur.material.emod[1];
            s.E3 = cur.material.emod[2];
            s.G1 = s.E1 * 0.5 / (cur.material.poiss[0] + 1.0);
            s.G2 = s.E2 * 0.5 / (cur.material.poiss[1] + 1.0);
            const double* v = cur.property.value;
            s.area = v[0];
            s.ix = v[1];
            s.iy = v[2];
            s.iz = v[3];
            s.ixy = v[4];
            s.sfx = v[5];
            s.sfy = v[6];
            s.cw = v[7];
            bool r1[6], r2[6];
            kel::releaseFlags(cur.element.release1, r1);
            kel::releaseFlags(cur.element.release2, r2);
            const bool bending = r1[0] || r1[1] || r1[3] || r1[4] || r2[0] || r2[1] || r2[3] || r2[4];
            const double L = cur.element.length;
            if (!kel::beamStiffness(s, L, bending, K)) {
                formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[648], j);
                log_err(run().messageText);
                ++errors;
            }
            const bool axial = !outputOptions.axial_effect.empty() && outputOptions.axial_effect[0] == 'Y';
            if (axial && run().pdeltaCycle >= (run().pdeltaOnly ? 2 : 1)) {
                const std::size_t q1 = static_cast<std::size_t>(p1 - 1) * 3,
                                  q2 = static_cast<std::size_t>(p2 - 1) * 3;
                const double d[3] = {cur.element.proj_x, cur.element.proj_y, cur.element.proj_z};
                double delta = 0.0;
                for (int k = 0; k < 3; ++k) {
                    const double D = run().pdeltaTranslations[q2 + k] - run().pdeltaTranslations[q1 + k];
                    delta += D * (D + 2.0 * d[k]);
                }
                delta /= 2.0 * L;
                kel::addGeometricStiffness(K, s.area * s.E3 / L * delta / 30.0, L);
            }
        }

        int equations[12];
        beamEquations(cur.element, equations);
        if (local(j, nt1, 12, equations, K, cur.element) < 0) return -1;
        if (run().pdeltaCycle < 2) *stored = cur.element;
    }

    if (listed > 0) kel::stages::listGroupTotal(*this, block, results().screenStrings[36], run().groupCounts[1]);
    return errors > 0 ? -1 : 1;
}
