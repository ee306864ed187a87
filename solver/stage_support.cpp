#include "solver/stage_support.h"

#include "core/number_routines.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/numerics/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kel::stages {

void removeScratch(FrameAnalysis& s, const std::string& name) {
    Project* project = s.PProject();
    FileSystem* files = project != nullptr ? project->PFileSystem() : nullptr;
    if (!name.empty() && files != nullptr) files->cunlink(name);
}

bool loadElementWork(const FrameAnalysis& s, int number, ElementWork& cur) {
    const int slot = s.elementMap[static_cast<std::size_t>(number - 1)];
    cur.element = s.elements[static_cast<std::size_t>(slot - 1)];
    if (cur.element.nt2_record == 0) return false;
    const int mat = cur.element.mat, prop = cur.element.prop;
    cur.material = mat >= 1 && mat <= static_cast<int>(s.materials.size())
                       ? s.materials[static_cast<std::size_t>(mat - 1)]
                       : gp_mat{};
    cur.property = prop >= 1 && prop <= static_cast<int>(s.properties.size())
                       ? s.properties[static_cast<std::size_t>(prop - 1)]
                       : gp_prop{};
    return true;
}

int readLoadRecordCount(FrameAnalysis& s, BFile& geometry, const elinfo& element, int least, int most) {
    if (geometry.sqseek(static_cast<unsigned long>(element.nt2_record)) < 0) return -1;
    double count = 0.0;
    if (geometry.sqread(&count, 1) < 0) return -1;
    const int n = static_cast<int>(count);
    if (n < least || n > most) {
        s.log_err(s.results().screenStrings[365]);
        return -1;
    }
    return n;
}

elinfo* groupMember(FrameAnalysis& s, int j, int group) {
    const int slot = s.elementMap[static_cast<std::size_t>(j - 1)];
    if (slot == 0 || s.elementGroups[static_cast<std::size_t>(slot - 1)] != group) return nullptr;
    return &s.elements[static_cast<std::size_t>(slot - 1)];
}

int readSegmentBlock(const FrameAnalysis& s, BFile& forces, const elinfo& master, int number, int elinfo::*record,
                     double** rows, int columns) {
    if (number < 1 || number > static_cast<int>(s.elementMap.size())) return 0;
    const int slot = s.elementMap[static_cast<std::size_t>(number - 1)];
    if (slot == 0) return 0;
    const elinfo& segment = s.elements[static_cast<std::size_t>(slot - 1)];
    if (segment.*record == 0) return 0;
    double head[2];
    if (forces.sqseek(static_cast<unsigned long>(segment.*record)) < 0 || forces.sqread(head, 2) < 0) return -1;
    if (head[0] != static_cast<double>(master.group) || head[1] != 12.0) return 0;
    if (forces.sqmatread(rows, 12, columns) < 0) return -1;
    return 1;
}

void loadMaterialAndProperty(const FrameAnalysis& s, ElementWork& cur) {
    cur.material = s.materials[static_cast<std::size_t>(cur.element.mat - 1)];
    cur.property = s.properties[static_cast<std::size_t>(cur.element.prop - 1)];
}

bool keepSplitMember(const FrameAnalysis& s, const elinfo& member, elinfo& stored) {
    if (member.segment_count == 0) return false;
    if (s.run().pdeltaCycle < 2) stored = member;
    return true;
}

double setChord(const FrameAnalysis& s, elinfo& member, double roll) {
    const ninfo& a = s.nodes[static_cast<std::size_t>(positionOf(s, std::abs(member.node1)) - 1)];
    const ninfo& b = s.nodes[static_cast<std::size_t>(positionOf(s, std::abs(member.node2)) - 1)];
    const double dx = (b.x + member.dx2) - (a.x + member.dx1);
    const double dy = (b.y + member.dy2) - (a.y + member.dy1);
    const double dz = (b.z + member.dz2) - (a.z + member.dz1);
    const double L = kel::hypot3(dx, dy, dz);
    if (L == 0.0) return 0.0;
    const double Lxz = std::hypot(dz, dx);
    member.proj_x = dx;
    member.proj_y = dy;
    member.proj_z = dz;
    member.length_xz = Lxz;
    kel::rot3d(dx, dy, dz, L, Lxz, roll, &member.rot[0][0]);
    return L;
}

void movedChord(const FrameAnalysis& s, const elinfo& member, double chord[3]) {
    const int p1 = positionOf(s, std::abs(member.node1)), p2 = positionOf(s, std::abs(member.node2));
    const ninfo& a = s.nodes[static_cast<std::size_t>(p1 - 1)];
    const ninfo& b = s.nodes[static_cast<std::size_t>(p2 - 1)];
    auto moved = [&](int position, int k) {
        const std::size_t at = static_cast<std::size_t>(position - 1) * 3 + static_cast<std::size_t>(k);
        return at < s.run().pdeltaTranslations.size() ? s.run().pdeltaTranslations[at] : 0.0;
    };
    chord[0] = (b.x + moved(p2, 0) + member.dx2) - (a.x + moved(p1, 0) + member.dx1);
    chord[1] = (b.y + moved(p2, 1) + member.dy2) - (a.y + moved(p1, 1) + member.dy1);
    chord[2] = (b.z + moved(p2, 2) + member.dz2) - (a.z + moved(p1, 2) + member.dz1);
}

void listSegmentNodes(FrameAnalysis& s, const elinfo& member, char* const* header, const std::string& lead) {
    std::string line = lead;
    for (int k = 0; k < member.segment_count - 1; ++k) {
        const int slot = s.elementMap[static_cast<std::size_t>(member.segment_link + k - 1)];
        if (slot == 0) continue;
        char number[24];
        const bool last = k == member.segment_count - 2;
        std::snprintf(number, sizeof number, last ? "%d" : "%d,",
                      std::abs(s.elements[static_cast<std::size_t>(slot - 1)].node2));
        if (line.size() + std::strlen(number) >= 132) {
            s.fnpage(header, 1, 0, 0);
            s.fnprint((line + "\n").c_str());
            line = std::string(lead.size(), ' ');
        }
        line += number;
    }
    s.fnpage(header, 1, 0, 0);
    s.fnprint((line + "\n").c_str());
}

void startElementRow(FrameAnalysis& s, char* const* header, int& listed, const elinfo& member, double& plan,
                     double& slope) {
    ++listed;
    s.fnpage(header, 1, 0, 0);
    plan = 0.0;
    slope = 0.0;
    kel::CalcAngles(plan, slope, member.proj_x, member.proj_y, member.proj_z, member.length_xz);
}

void listGroupTotal(FrameAnalysis& s, char* const* header, const char* entry, int count) {
    s.fnpage(header, 3, 0, 0);
    formatEntryTo(s.run().messageText, sizeof s.run().messageText, entry, count);
    s.fnprint(s.run().messageText);
}

int readGlobalDisplacement(const FrameAnalysis& s, BFile& file, double** rows, int columns, int number, int position,
                           int j, double t[3], double* r) {
    if (readRows(file, rows, 6, columns, static_cast<unsigned long>(number)) < 0) return -1;
    for (int k = 0; k < 3; ++k) {
        t[k] = rows[k][j];
        if (r != nullptr) r[k] = rows[3 + k][j];
    }
    if (!ownAxes(s, position)) return 1;
    const ninfo& node = s.nodes[static_cast<std::size_t>(position - 1)];
    double R[9], Rt[9], turned[3];
    kel::trans3d(node.alpha, node.beta, node.gamma, R);
    kel::mattrn(R, Rt, 3, 3);
    kel::vgl_rot(Rt, t, turned);
    std::copy(turned, turned + 3, t);
    if (r != nullptr) {
        kel::vgl_rot(Rt, r, turned);
        std::copy(turned, turned + 3, r);
    }
    return 1;
}

int gatherSupportForces(FrameAnalysis& s, const elinfo& member, const double Tt[9], double** endForces, int first,
                        int last, BFile& reactions, double** nodal, int columns) {
    const int numbers[2] = {std::abs(member.node1), std::abs(member.node2)};
    const double offsets[2][3] = {{member.dx1, member.dy1, member.dz1}, {member.dx2, member.dy2, member.dz2}};
    for (int end = 0; end < 2; ++end) {
        const int e = positionOf(s, numbers[end]);
        if (e == 0 || !supportNode(s, e)) continue;
        const unsigned long record = static_cast<unsigned long>(numbers[end]);
        if (readRows(reactions, nodal, 6, columns, record) < 0) return -1;
        const bool turned = ownAxes(s, e);
        double R[9];
        if (turned) {
            const ninfo& node = s.nodes[static_cast<std::size_t>(e - 1)];
            kel::trans3d(node.alpha, node.beta, node.gamma, R);
        }
        const double* o = offsets[end];
        for (int c = first; c <= last; ++c) {
            double local[6], g[6];
            for (int k = 0; k < 6; ++k) local[k] = endForces[6 * end + k][c];
            kel::vrmat(Tt, local, g);
            g[3] += o[1] * g[2] - o[2] * g[1];
            g[4] += o[2] * g[0] - o[0] * g[2];
            g[5] += o[0] * g[1] - o[1] * g[0];
            if (turned) {
                double inNodeAxes[6];
                kel::vrmat(R, g, inNodeAxes);
                for (int k = 0; k < 6; ++k) g[k] = inNodeAxes[k];
            }
            for (int k = 0; k < 6; ++k) nodal[k][c] -= g[k];
        }
        if (reactions.matwrite(nodal, 6, columns, record) < 0) return -1;
    }
    return 1;
}

} // namespace kel::stages
