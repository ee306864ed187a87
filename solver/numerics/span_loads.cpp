#include "solver/numerics/span_loads.h"

#include <cmath>
#include <utility>

namespace kel {

void c3lds(double a, double L, double phi1, double phi2, const double* P, double* F) {
    const double xi = a / L;
    const double lam = 1.0 - xi;
    const double u1 = 1.0 + 2.0 * phi1;
    const double u2 = 1.0 + 2.0 * phi2;

    if (const double p1 = P[0]; p1 != 0.0) { // force along 1, plane 1
        F[0] -= p1 * lam * lam * (lam + 3.0 * xi) / u1 + 2.0 * phi1 * lam * p1 / u1;
        F[6] -= p1 * xi * xi * (xi + 3.0 * lam) / u1 + 2.0 * phi1 * xi * p1 / u1;
        F[4] -= L * lam * lam * xi * p1 / u1 + L * phi1 * lam * xi * p1 / u1;
        F[10] += L * lam * xi * xi * p1 / u1 + L * phi1 * lam * xi * p1 / u1;
    }
    if (const double m2 = P[4]; m2 != 0.0) { // moment about 2, plane 1
        const double shear = 6.0 * lam * xi * m2 / (L * u1);
        F[0] += shear;
        F[6] -= shear;
        F[4] += (2.0 * xi - lam) * lam * m2 / u1 - 2.0 * phi1 * lam * m2 / u1;
        F[10] += (2.0 * lam - xi) * xi * m2 / u1 - 2.0 * phi1 * xi * m2 / u1;
    }
    if (const double p2 = P[1]; p2 != 0.0) { // force along 2, plane 2
        F[1] -= p2 * lam * lam * (lam + 3.0 * xi) / u2 + 2.0 * phi2 * lam * p2 / u2;
        F[7] -= p2 * xi * xi * (xi + 3.0 * lam) / u2 + 2.0 * phi2 * xi * p2 / u2;
        F[3] += L * lam * lam * xi * p2 / u2 + L * phi2 * lam * xi * p2 / u2;
        F[9] -= L * lam * xi * xi * p2 / u2 + L * phi2 * lam * xi * p2 / u2;
    }
    if (const double m1 = P[3]; m1 != 0.0) { // moment about 1, plane 2
        const double shear = 6.0 * lam * xi * m1 / (L * u2);
        F[1] -= shear;
        F[7] += shear;
        F[3] += (2.0 * xi - lam) * lam * m1 / u2 - 2.0 * phi2 * lam * m1 / u2;
        F[9] += (2.0 * lam - xi) * xi * m1 / u2 - 2.0 * phi2 * xi * m1 / u2;
    }
    if (const double p3 = P[2]; p3 != 0.0) { // axial force
        F[2] -= lam * p3;
        F[8] -= xi * p3;
    }
    if (const double m3 = P[5]; m3 != 0.0) { // torsion
        F[5] -= lam * m3;
        F[11] -= xi * m3;
    }
}

void swp3lds(double& x1, double& x2, double* w1, double* w2) {
    if (x2 > x1) return;
    std::swap(x1, x2);
    for (int k = 0; k < 6; ++k) std::swap(w1[k], w2[k]);
}

void lin3lds(double x1, double x2, double L, double phi1, double phi2, const double* w1, const double* w2,
             double* F) {
    if (x1 == x2) return;
    double start[6], end[6];
    for (int k = 0; k < 6; ++k) {
        start[k] = w1[k];
        end[k] = w2[k];
    }
    swp3lds(x1, x2, start, end);

    // The fixed-end forces of a point load are polynomials of degree 3 or less
    // in its position and the intensity is linear, so the integral over the
    // loaded length is a polynomial of degree 4: three-point Gauss-Legendre
    // quadrature (exact to degree 5) gives it exactly, distributed moments on
    // shear-flexible members included.
    static constexpr double node = 0.77459666924148337704; // sqrt(3/5)
    static constexpr double points[3] = {-node, 0.0, node};
    static constexpr double weights[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    const double half = (x2 - x1) / 2.0;
    const double middle = (x1 + x2) / 2.0;
    for (int g = 0; g < 3; ++g) {
        const double t = (1.0 + points[g]) / 2.0; // 0 at x1, 1 at x2
        double load[6];
        for (int k = 0; k < 6; ++k) load[k] = weights[g] * half * (start[k] + (end[k] - start[k]) * t);
        c3lds(middle + half * points[g], L, phi1, phi2, load, F);
    }
}

void projld(double dx, double dy, double dz, double L, double Lxz, double* w) {
    const double cy = dy / L;
    const double cxz = Lxz / L;
    double p = 1.0, q = 0.0; // vertical member
    if (Lxz > 1e-8) {
        p = dx / Lxz;
        q = dz / Lxz;
    }
    w[0] *= std::sqrt(cy * cy + q * q * cxz * cxz);
    w[1] *= cxz;
    w[2] *= std::sqrt(cy * cy + p * p * cxz * cxz);
}

int GetCode(int code, int* digits) {
    int place = 100000;
    for (int i = 0; i < 6; ++i) {
        digits[i] = code / place;
        code -= place * digits[i];
        place /= 10;
    }
    return code;
}

} // namespace kel
