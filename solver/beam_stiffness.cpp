// Local stiffness of a prismatic beam: closed-form Timoshenko terms in two
// bending planes, axial, torsion with warping restraint, geometric stiffness.

#include "solver/beam_element.h"

#include "solver/numerics/transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kel {

namespace {

void setSym(double* K, int i, int j, double v) {
    K[i * 12 + j] = v;
    K[j * 12 + i] = v;
}

// A diagonal entry is its own mirror, so without the i != j test it would be added twice.
void addSym(double* K, int i, int j, double v) {
    K[i * 12 + j] += v;
    if (i != j) K[j * 12 + i] += v;
}

} // namespace

// Reads the code as six decimal digits, the last one belonging to released[5]; a nonzero digit
// means released. For example, 101 sets entries 3 and 5. The sign and higher digits are ignored.
void releaseFlags(long code, bool released[6]) {
    long rest = code < 0 ? -code : code;
    for (int i = 5; i >= 0; --i) {
        released[i] = rest % 10 != 0;
        rest /= 10;
    }
}

// Overwrites all 144 entries of K with terms built in principal axes, then turned by theta. K is
// filled even when the result is false, which reports a principal moment not above zero. L must
// not be 0.
bool beamStiffness(const BeamSection& s, double L, bool bendingReleased, double* K) {
    std::fill(K, K + 144, 0.0);
    double lambda = 0.0;
    if (s.E1 * s.cw != 0.0) lambda = std::sqrt(s.G1 * s.iz / (s.E1 * s.cw));
    double ixy = s.ixy;
    if (bendingReleased) {
        lambda = 0.0;
        ixy = 0.0;
    }
    double theta = 0.0, I1 = 0.0, I2 = 0.0;
    prin_axes(s.ix, s.iy, ixy, theta, I1, I2);
    const bool positive = I1 > 0.0 && I2 > 0.0;

    const double L2 = L * L, L3 = L2 * L;
    const double phiY = 12.0 * s.E1 * I1 * s.sfy / (s.area * s.G1 * L2);
    const double phiX = 12.0 * s.E2 * I2 * s.sfx / (s.area * s.G2 * L2);
    // A section without shear area (factor 0) gives 0 / 0 only when the area
    // or modulus is 0 as well; such a section has no stiffness to speak of.
    const double py = std::isfinite(phiY) ? phiY : 0.0;
    // Infinity is caught too: left in, it would turn (4 + px) / (1 + px) into NaN.
    const double px = std::isfinite(phiX) ? phiX : 0.0;

    const double bx = 12.0 * s.E2 * I2 / (L3 * (1.0 + px));
    const double by = 12.0 * s.E1 * I1 / (L3 * (1.0 + py));
    const double ax = s.area * s.E3 / L;
    setSym(K, 0, 0, bx);
    setSym(K, 6, 6, bx);
    setSym(K, 0, 6, -bx);
    setSym(K, 1, 1, by);
    setSym(K, 7, 7, by);
    setSym(K, 1, 7, -by);
    setSym(K, 2, 2, ax);
    setSym(K, 8, 8, ax);
    setSym(K, 2, 8, -ax);
    // Without shear deformation the factors are 4 here and 2 in the coupling terms; py = 1 gives
    // 2.5 and 0.5, and above 2 the coupling turns negative.
    const double ry = (4.0 + py) * s.E1 * I1 / (L * (1.0 + py));
    const double rx = (4.0 + px) * s.E2 * I2 / (L * (1.0 + px));
    setSym(K, 3, 3, ry);
    setSym(K, 9, 9, ry);
    setSym(K, 4, 4, rx);
    setSym(K, 10, 10, rx);
    setSym(K, 3, 9, (2.0 - py) * s.E1 * I1 / (L * (1.0 + py)));
    setSym(K, 4, 10, (2.0 - px) * s.E2 * I2 / (L * (1.0 + px)));
    const double cx = 6.0 * s.E2 * I2 / (L2 * (1.0 + px));
    setSym(K, 0, 4, cx);
    setSym(K, 0, 10, cx);
    setSym(K, 4, 6, -cx);
    setSym(K, 6, 10, -cx);
    // Opposite in sign to cx: in right-handed axes a positive rotation about x carries points
    // further along z towards negative y.
    const double cy = -6.0 * s.E1 * I1 / (L2 * (1.0 + py));
    setSym(K, 1, 3, cy);
    setSym(K, 1, 9, cy);
    setSym(K, 3, 7, -cy);
    setSym(K, 7, 9, -cy);
    double torsion = s.G1 * s.iz / L;
    // Warping restraint stiffens torsion; on a very short member the
    // denominator is floored so that the stiffness stays finite.
    if (lambda != 0.0) torsion = s.G1 * s.iz / std::max(L - std::tanh(lambda * L) / lambda, 0.0001);
    setSym(K, 5, 5, torsion);
    setSym(K, 11, 11, torsion);
    setSym(K, 5, 11, -torsion);

    if (std::fabs(theta) > 0.0001) {
        double T[9];
        trans3d(0.0, 0.0, theta, T);
        for (int i = 0; i < 12; i += 3)
            for (int j = 0; j < 12; j += 3) srmat(K, T, i, j);
        for (int i = 0; i < 12; i += 3)
            for (int j = 0; j < 12; j += 3) tsmat(K, T, i, j);
    }
    return positive;
}

// Accumulates, so K must already hold the elastic terms. These are the standard consistent
// geometric terms with c as axial force over 30. Both planes get equal values, which a turn about
// the beam axis leaves unchanged, so theta is not needed here.
void addGeometricStiffness(double* K, double c, double L) {
    for (int d : {0, 1, 6, 7}) addSym(K, d, d, 36.0 * c / L);
    addSym(K, 0, 6, -36.0 * c / L);
    addSym(K, 1, 7, -36.0 * c / L);
    for (int d : {3, 4, 9, 10}) addSym(K, d, d, 4.0 * c * L);
    addSym(K, 3, 9, -c * L);
    addSym(K, 4, 10, -c * L);
    for (auto [i, j] : {std::pair{0, 4}, {0, 10}, {3, 7}, {7, 9}}) addSym(K, i, j, 3.0 * c);
    for (auto [i, j] : {std::pair{1, 3}, {1, 9}, {4, 6}, {6, 10}}) addSym(K, i, j, -3.0 * c);
}

} // namespace kel
