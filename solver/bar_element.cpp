#include "solver/bar_element.h"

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

double barElongation(const double d[3], const double chord[3], double effectiveLength) {
    double s = 0;
    for (int i = 0; i < 3; ++i) s += d[i] * (d[i] + 2.0 * chord[i]);
    return s / (2.0 * effectiveLength);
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
