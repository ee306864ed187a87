#include "solver/rigid_link.h"

#include "model/frame_analysis.h"
#include "solver/analysis_run.h"
#include "solver/numerics/transform.h"
#include "solver/stage_support.h"

#include <cstddef>
#include <cstring>

namespace kel::stages {

RigidLinkTerms rigidLinkTerms(int k, const double r[3]) {
    // (theta x r)_k = theta_a r_b - theta_b r_a for the cyclic order k, a, b.
    const int a = (k + 1) % 3, b = (k + 2) % 3;
    return {{3 + b, 3 + a}, {-r[a], r[b]}};
}

double rigidLinkMotion(int k, const double r[3], const double theta[3]) {
    const RigidLinkTerms t = rigidLinkTerms(k, r);
    return t.lever[0] * theta[t.rotation[0] - 3] + t.lever[1] * theta[t.rotation[1] - 3];
}

int slavedMaster(FrameAnalysis& s, int entry) {
    const int master = -entry;
    if (master > s.maxNodeNumber) {
        s.log_err(s.results().screenStrings[362]);
        return -1;
    }
    return s.nodeMap[static_cast<std::size_t>(master - 1)];
}

int equationEntry(const FrameAnalysis& s, int d, int p) {
    return s.run().equationTable[static_cast<std::size_t>(d)][static_cast<std::size_t>(p - 1)];
}

void rigidLinkArm(const FrameAnalysis& s, int slaved, int master, bool displaced, double r[3]) {
    const ninfo& sn = s.nodes[static_cast<std::size_t>(slaved - 1)];
    const ninfo& mn = s.nodes[static_cast<std::size_t>(master - 1)];
    r[0] = sn.x - mn.x;
    r[1] = sn.y - mn.y;
    r[2] = sn.z - mn.z;
    const std::vector<double>& moved = s.run().pdeltaTranslations;
    if (displaced && s.run().pdeltaCycle > 0 &&
        moved.size() >= 3 * static_cast<std::size_t>(slaved > master ? slaved : master))
        for (int q = 0; q < 3; ++q)
            r[q] += moved[static_cast<std::size_t>(slaved - 1) * 3 + static_cast<std::size_t>(q)] -
                    moved[static_cast<std::size_t>(master - 1) * 3 + static_cast<std::size_t>(q)];
    // The link's freedoms are the master's: the arm goes into its axes.
    if (ownAxes(s, master)) {
        double T[9], turned[3];
        kel::trans3d(mn.alpha, mn.beta, mn.gamma, T);
        kel::vgl_rot(T, r, turned);
        std::memcpy(r, turned, sizeof turned);
    }
}

void linkBlock(double* block, int stride, int n, int i, const RigidLinkTerms& terms) {
    const double* c = terms.lever;
    const double kii = block[i * stride + i];
    for (int a = 0; a < 2; ++a) {
        const int t = n + a;
        for (int j = 0; j < n; ++j) {
            block[t * stride + j] = c[a] * block[i * stride + j];
            block[j * stride + t] = c[a] * block[j * stride + i];
        }
    }
    block[n * stride + n] = c[0] * c[0] * kii;
    block[(n + 1) * stride + n + 1] = c[1] * c[1] * kii;
    block[n * stride + n + 1] = block[(n + 1) * stride + n] = c[0] * c[1] * kii;
}

} // namespace kel::stages
