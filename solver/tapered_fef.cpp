#include "solver/tapered_fef.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kel {

namespace {

constexpr int kIntervals = 21;

double k(const TaperedMember& m, int i, int j) {
    return m.K[i * 12 + j];
}

// Internal actions at the 22 stations of the cantilever fixed at end 2.
struct Actions {
    double Mx[22] = {}, My[22] = {}, N[22] = {}, T[22] = {};
};

// Load totals for the statics of end 2: sums of each component and the
// moments of px and py about end 2.
struct Totals {
    double p[6] = {};
    double pxLever = 0, pyLever = 0;
};

// Section factor of entry `which` at relative position xi.
double factorAt(const TaperedSection& s, int which, double xi) {
    const double r = s.value[4 + which];
    return r == 0.0 ? 1.0 : std::pow(1.0 + r * xi, s.value[8 + which]);
}

// End-1 forces from the integrated end displacements, end 2 by statics. The
// actions are given at 22 points from x0 to the end of the member; nothing
// acts before x0.
void endForces(const TaperedMember& m, const Actions& a, const Totals& t, double f[12], double x0 = 0.0) {
    const TaperedSection& s = *m.section;
    const double L = m.L;
    const double c = 0.375 * (L - x0) / kIntervals;
    double Sx = 0, Tx = 0, Sy = 0, Ty = 0, Sz = 0, St = 0;
    for (int i = 0; i <= kIntervals; ++i) {
        const double wk = m.weights[i];
        const double xi = (x0 + i * (L - x0) / kIntervals) / L;
        const double fIx = x0 == 0.0 ? taperFactor(s, 1, i) : factorAt(s, 1, xi);
        const double fIy = x0 == 0.0 ? taperFactor(s, 2, i) : factorAt(s, 2, xi);
        const double fA = x0 == 0.0 ? taperFactor(s, 0, i) : factorAt(s, 0, xi);
        const double fJ = x0 == 0.0 ? taperFactor(s, 3, i) : factorAt(s, 3, xi);
        Sx += wk * a.Mx[i] / fIx;
        Tx += wk * xi * a.Mx[i] / fIx;
        Sy += wk * a.My[i] / fIy;
        Ty -= wk * xi * a.My[i] / fIy;
        Sz += wk * a.N[i] / fA;
        St += wk * a.T[i] / fJ;
    }
    const double EIx = m.E[0] * s.value[1];
    const double EIy = m.E[1] * s.value[2];
    const double thx = c * Sx / EIx;
    const double dy = c * L * Tx / EIx;
    const double thy = c * Sy / EIy;
    const double dx = c * L * Ty / EIy;
    double g[12] = {};
    g[0] = -(k(m, 0, 4) * thy + k(m, 0, 0) * dx);
    g[4] = -(k(m, 4, 0) * dx + k(m, 4, 4) * thy);
    g[1] = -(k(m, 1, 1) * dy + k(m, 1, 3) * thx);
    g[3] = -(k(m, 3, 1) * dy + k(m, 3, 3) * thx);
    g[2] = -c * Sz * k(m, 2, 2) / (m.E[2] * s.value[0]);
    g[5] = -c * St * k(m, 5, 5) / (m.G[0] * s.value[3]);
    g[6] = -(g[0] + t.p[0]);
    g[10] = -(t.p[4] + g[4] - L * g[0] - t.pxLever);
    g[7] = -(g[1] + t.p[1]);
    g[9] = -(t.p[3] + t.pyLever + L * g[1] + g[3]);
    g[8] = -(g[2] + t.p[2]);
    g[11] = -(g[5] + t.p[5]);
    for (int i = 0; i < 12; ++i) f[i] += g[i];
}

} // namespace

void npclds(const TaperedMember& m, double x, const double P[6], double f[12]) {
    const double L = m.L;
    if (x < 0.0001) {
        for (int i = 0; i < 6; ++i) f[i] -= P[i];
        return;
    }
    if (L - x < 0.0001) {
        for (int i = 0; i < 6; ++i) f[6 + i] -= P[i];
        return;
    }
    // The actions jump (axial force, torque, moments) or kink (bending under
    // a force) at the load: integrated from the load on, where they are
    // smooth, the rule stays as accurate as for a load at an end.
    Actions a;
    for (int i = 0; i <= kIntervals; ++i) {
        const double arm = i * (L - x) / kIntervals;
        a.Mx[i] = P[1] * arm + P[3];
        a.My[i] = P[4] - P[0] * arm;
        a.N[i] = P[2];
        a.T[i] = P[5];
    }
    Totals t;
    for (int i = 0; i < 6; ++i) t.p[i] = P[i];
    t.pxLever = P[0] * (L - x);
    t.pyLever = P[1] * (L - x);
    endForces(m, a, t, f, x);
}

void nplinlds(const TaperedMember& m, double x1, double x2, const double P1[6], const double P2[6],
              double f[12]) {
    if (x1 == x2) return;
    const double* p1 = P1;
    const double* p2 = P2;
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(p1, p2);
    }
    const double L = m.L;
    const double d = x2 - x1;
    auto at = [&](int comp, double t) { return p1[comp] + (p2[comp] - p1[comp]) * (t - x1) / d; };
    Actions a;
    for (int i = 1; i <= kIntervals; ++i) {
        const double xk = i * L / kIntervals;
        if (xk <= x1) continue;
        const double e = std::min(x2, xk);
        const double mid = 0.5 * (x1 + e);
        const double len = e - x1;
        // The load and its lever arm are at most quadratic over [x1, e]:
        // Simpson's rule integrates them exactly.
        auto total = [&](int comp) { return len * (at(comp, x1) + at(comp, e)) / 2.0; };
        auto moment = [&](int comp) {
            return len / 6.0 *
                   (at(comp, x1) * (xk - x1) + 4.0 * at(comp, mid) * (xk - mid) + at(comp, e) * (xk - e));
        };
        a.Mx[i] = moment(1) + total(3);
        a.My[i] = total(4) - moment(0);
        a.N[i] = total(2);
        a.T[i] = total(5);
    }
    Totals t;
    for (int i = 0; i < 6; ++i) t.p[i] = (p1[i] + p2[i]) * d / 2.0;
    auto lever = [&](int comp) {
        return p1[comp] * d * (2.0 * L - x1 - x2) / 2.0 +
               (p2[comp] - p1[comp]) * d * (3.0 * L - 2.0 * x2 - x1) / 6.0;
    };
    t.pxLever = lever(0);
    t.pyLever = lever(1);
    endForces(m, a, t, f);
}

void taperedSelfWeight(const TaperedMember& m, double w, const double s[3], double f[12]) {
    const TaperedSection& sec = *m.section;
    const double L = m.L;
    const double h = L / kIntervals;
    const double c = 0.375 * L / kIntervals;
    double fA[22];
    for (int i = 0; i <= kIntervals; ++i) fA[i] = taperFactor(sec, 0, i);
    // Shear and moment of the unit-intensity weight (times the area factor) on
    // cantilevers free at end 1 and free at end 2.
    double V1[22] = {}, M1[22] = {}, V2[22] = {}, M2[22] = {};
    for (int i = 1; i <= kIntervals; ++i) {
        M1[i] = M1[i - 1] + h * V1[i - 1] + h * h * (fA[i - 1] + fA[i]) / 4.0;
        V1[i] = V1[i - 1] + h * (fA[i - 1] + fA[i]) / 2.0;
    }
    for (int i = kIntervals - 1; i >= 0; --i) {
        M2[i] = M2[i + 1] + h * V2[i + 1] + h * h * (fA[i] + fA[i + 1]) / 4.0;
        V2[i] = V2[i + 1] + h * (fA[i] + fA[i + 1]) / 2.0;
    }
    const double q = w * sec.value[0] * c;
    const double EIx = m.E[0] * sec.value[1];
    const double EIy = m.E[1] * sec.value[2];
    double Sx1 = 0, Tx1 = 0, Sy1 = 0, Ty1 = 0, Sx2 = 0, Tx2 = 0, Sy2 = 0, Ty2 = 0, Sz = 0, Sz2 = 0;
    for (int i = 0; i <= kIntervals; ++i) {
        const double wk = m.weights[i];
        const double xi = double(i) / kIntervals;
        const double fx = taperFactor(sec, 1, i);
        const double fy = taperFactor(sec, 2, i);
        Sx1 += wk * M1[i] / fx;
        Tx1 += wk * xi * M1[i] / fx;
        Sy1 += wk * M1[i] / fy;
        Ty1 += wk * xi * M1[i] / fy;
        Sx2 += wk * M2[i] / fx;
        Tx2 += wk * (1.0 - xi) * M2[i] / fx;
        Sy2 += wk * M2[i] / fy;
        Ty2 += wk * (1.0 - xi) * M2[i] / fy;
        Sz += wk * V1[i] / fA[i];
        Sz2 += wk * V2[i] / fA[i];
    }
    Sx1 *= q / EIx;
    Tx1 *= q * L / EIx;
    Sy1 *= -q / EIy;
    Ty1 *= q * L / EIy;
    Sx2 *= -q / EIx;
    Tx2 *= q * L / EIx;
    Sy2 *= q / EIy;
    Ty2 *= q * L / EIy;
    Sz *= w * c / m.E[2];
    Sz2 *= w * c / m.E[2];
    const double sx = s[0], sy = s[1], sz = s[2];
    f[0] -= sx * (k(m, 0, 0) * Ty1 + k(m, 0, 4) * Sy1);
    f[4] -= sx * (k(m, 4, 0) * Ty1 + k(m, 4, 4) * Sy1);
    f[1] -= sy * (k(m, 1, 3) * Sx1 + k(m, 1, 1) * Tx1);
    f[3] -= sy * (k(m, 3, 1) * Tx1 + k(m, 3, 3) * Sx1);
    f[6] -= sx * (k(m, 6, 10) * Sy2 + k(m, 6, 6) * Ty2);
    f[10] -= sx * (k(m, 10, 6) * Ty2 + k(m, 10, 10) * Sy2);
    f[7] -= sy * (k(m, 7, 9) * Sx2 + k(m, 7, 7) * Tx2);
    f[9] -= sy * (k(m, 9, 7) * Tx2 + k(m, 9, 9) * Sx2);
    f[2] -= sz * Sz * k(m, 2, 2);
    // Each end's axial force comes from the weight on its own side: the
    // cantilever free at end 2 carries the weight beyond each station, so
    // that the two ends together hold the whole weight of a tapered member.
    f[8] -= sz * Sz2 * k(m, 8, 8);
}

double taperedThermalForce(const TaperedMember& m, double t) {
    // The restrained member carries one constant axial force, the free thermal
    // elongation divided by the axial flexibility: t scaled by the member's
    // axial stiffness over that of a prismatic member with the end-1 area.
    const double prismatic = m.section->value[0] * m.E[2] / m.L;
    return t * k(m, 2, 2) / prismatic;
}

} // namespace kel
