// End releases and semi-rigid joints condensed into an element matrix.

#include "solver/assembly.h"

#include "solver/numerics/matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kel {

const int releaseSets[4][4] = {{0, 4, 6, 10}, {1, 3, 7, 9}, {2, 8, 0, 0}, {5, 11, 0, 0}};
const int releaseSetSizes[4] = {4, 4, 2, 2};

void releaseSprings(const double* K, const bool released[12], const double* springs1, const double* springs2,
                    const double modulusInertia[3], double L, bool fixityRule, double s[12]) {
    for (int k = 0; k < 6; ++k) {
        const double rigid = 1e8 * std::max(K[k * 12 + k], K[(k + 6) * 12 + k + 6]);
        for (int end = 0; end < 2; ++end) {
            const int i = k + 6 * end;
            const double spring = end == 0 ? springs1[k] : springs2[k];
            if (!released[i]) {
                s[i] = rigid;
            } else if (fixityRule && k >= 3 && spring != 0.0 && spring <= 1.0001) {
                // A fixity factor p: the joint carries p times the end moment
                // of a fixed end, so its spring is 3 p / (1 - p) E I / L.
                s[i] = std::fabs(spring - 1.0) >= 0.0001
                           ? (modulusInertia[k - 3] / L) * 3.0 * spring / (1.0 - spring)
                           : rigid;
            } else {
                s[i] = std::min(rigid, spring);
            }
        }
    }
}

bool condenseReleases(double* K, const bool released[12], const double s[12], double* const* loads,
                      double* const* work, int columns) {
    for (int set = 0; set < 4; ++set) {
        const int size = releaseSetSizes[set];
        const int* dofs = releaseSets[set];
        bool any = false;
        for (int a = 0; a < size; ++a) any = any || released[dofs[a]];
        if (!any) {
            if (work != nullptr)
                for (int a = 0; a < size; ++a)
                    std::memcpy(work[dofs[a]], loads[dofs[a]], sizeof(double) * columns);
            continue;
        }
        double M[16];
        for (int a = 0; a < size; ++a)
            for (int b = 0; b < size; ++b)
                M[a * size + b] = K[dofs[a] * 12 + dofs[b]] + (a == b ? s[dofs[a]] : 0.0);
        if (matinv(M, static_cast<unsigned>(size)) < 0) return false;
        for (int a = 0; a < size; ++a)
            for (int b = 0; b < size; ++b)
                K[dofs[a] * 12 + dofs[b]] =
                    (a == b ? s[dofs[a]] : 0.0) - s[dofs[a]] * M[a * size + b] * s[dofs[b]];
        if (work != nullptr)
            for (int c = 0; c < columns; ++c)
                for (int a = 0; a < size; ++a) {
                    double sum = 0.0;
                    for (int b = 0; b < size; ++b) sum += M[a * size + b] * loads[dofs[b]][c];
                    work[dofs[a]][c] = s[dofs[a]] * sum;
                }
    }
    return true;
}

} // namespace kel
