/*
 * Solves a single elastic catenary in the plane spanned by its chord and load. The axes from
 * rotcable turn a chord into the spans l and v that both solvers take. Given a horizontal force,
 * cablelu finds the unstressed length in closed form; given that length, cablefk iterates to the
 * end forces and tangent stiffness. Nothing is kept between calls, and failures come back as a
 * code that cableErrorText can put into words.
 */
#include "solver/cable_element.h"

#include <algorithm>
#include <cmath>

#include "core/number_routines.h"
#include "solver/numerics/transform.h"

namespace kel {

namespace {

constexpr double kPi = 3.141592653589793;

// ln((T2 + V2) / (T1 - V1)) with both guards against a vanishing denominator:
// the arc-length integral of the catenary between its two ends.
double logRatio(double T2, double V2, double T1, double V1) {
    // With H near 0, T1 - V1 vanishes for a positive V1 and T2 + V2 for a negative V2; the outer
    // floor keeps the logarithm's argument positive in the second case.
    return std::log(std::max((T2 + V2) / std::max(T1 - V1, 0.0001), 0.0001));
}

} // namespace

const char* cableErrorText(int code) {
    switch (code) {
    case kCableZeroWeight:
        return "Zero unit weight for cable in cablefk";
    case kCableZeroLength:
        return "Zero unstressed cable length in cablefk";
    case kCableNoConvergence:
        return "Cablefk does not converge after 2000 cycles";
    default:
        return "";
    }
}

// Chord and load must both have nonzero length, as each is divided by it. For chord (3, 4, 0) and
// load (0, -1, 0) the z row becomes (1, 0, 0), giving spans l = 3 and v = 4.
void rotcable(const double chord[3], const double load[3], double* R) {
    const double lc = kel::hypot3(chord[0], chord[1], chord[2]);
    const double lq = kel::hypot3(load[0], load[1], load[2]);
    double e[3], n[3];
    for (int i = 0; i < 3; ++i) {
        e[i] = chord[i] / lc;
        n[i] = load[i] / lq;
    }
    const double t = e[0] * n[0] + e[1] * n[1] + e[2] * n[2];
    // Near-parallel vectors make the cross product below vanish, leaving nothing to normalise. The
    // limit corresponds to an angle of about 0.00014 radians.
    if (1.0 - std::fabs(t) < 1e-8) {
        // The chord runs along the load: any plane through it will do, so the
        // axes follow from the chord's own angles.
        const double x = std::hypot(chord[2], chord[0]);
        double psi, theta;
        if (x > 0.01) {
            psi = std::atan2(chord[0], chord[2]);
            theta = std::atan2(-chord[1], x);
        } else {
            psi = kPi / 2;
            theta = chord[1] >= 0 ? -kPi / 2 : kPi / 2;
        }
        // For a vertical chord under a vertical load the quarter turn cancels theta, so the second
        // angle is 0 whichever end is higher.
        trans3d(psi, t > 0 ? theta - kPi / 2 : theta + kPi / 2, 0.0, R);
        return;
    }
    const double m[3] = {-n[0], -n[1], -n[2]};
    double a[3] = {m[1] * e[2] - m[2] * e[1], m[2] * e[0] - m[0] * e[2], m[0] * e[1] - m[1] * e[0]};
    const double la = kel::hypot3(a[0], a[1], a[2]);
    for (double& ai : a) ai /= la;
    const double b[3] = {a[1] * m[2] - a[2] * m[1], a[2] * m[0] - a[0] * m[2], a[0] * m[1] - a[1] * m[0]};
    for (int i = 0; i < 3; ++i) {
        R[i] = a[i];
        R[3 + i] = m[i];
        R[6 + i] = b[i];
    }
    for (int i = 0; i < 9; ++i)
        if (std::fabs(R[i]) <= 1e-8) R[i] = 0.0;
}

int cablelu(double l, double v, double A, double E, double w, double H, double* L0, int& errorCode) {
    if (w <= 1e-8) {
        errorCode = kCableZeroWeight;
        return -1;
    }
    const double lambda = w * std::fabs(l) / (2.0 * H);
    // Stretched arc length; the elastic elongation, tension integrated along the arc over EA, is
    // taken off at the end. Neither l nor H may be 0. With w = 1, l = 2, v = 0, H = 1, lambda is 1
    // and S is 2.35.
    const double S = std::sqrt(std::pow(l * std::sinh(lambda) / lambda, 2) + v * v);
    const double V1 = (S - v / std::tanh(lambda)) * w / 2.0;
    const double V2 = w * S - V1;
    const double T1 = std::sqrt(H * H + V1 * V1);
    const double T2 = std::sqrt(H * H + V2 * V2);
    *L0 = S - (H * H * logRatio(T2, V2, T1, V1) + T2 * V2 + T1 * V1) / (2.0 * w * E * A);
    return 1;
}

int cablefk(double l, double v, double A, double E, double dT, double alpha, double L0, double w,
            int stations, double forces[4], double stiffness[4], double (*profile)[3], int& errorCode) {
    errorCode = 0;
    if (w <= 1e-8) {
        errorCode = kCableZeroWeight;
        return -1;
    }
    if (L0 <= 1e-8) {
        errorCode = kCableZeroLength;
        return -1;
    }
    const double D = L0 * (1.0 + dT * alpha); // length after the thermal strain
    const double wd = w * L0 / D;             // the same weight over that length
    const double EA = E * A;
    const double l0 = l, v0 = v;
    // The iteration starts from end 1 as the upper end; a rising chord is solved
    // mirrored and its end forces swapped back.
    const bool mirror = v > 0;
    if (mirror) {
        l = -l;
        v = -v;
    }
    double lambda0;
    if (l == 0.0) {
        lambda0 = 1e6;
    } else {
        const double tau = (D * D - v * v) / (l * l);
        // Starting guess from (sinh x / x)^2 being about 1 + x^2 / 3 for small x. With D = 5, l =
        // 4, v = 0, tau is 1.5625 and lambda0 about 1.3. A taut cable has no such root and starts
        // at 0.2.
        lambda0 = (std::sqrt(l * l + v * v) >= D || tau <= 1.0) ? 0.2 : std::sqrt(3.0 * (tau - 1.0));
    }
    double H = -l * wd / (2.0 * lambda0);
    double V1 = (D - v / std::tanh(lambda0)) * wd / 2.0;

    double a = 0, b = 0, c = 0, det = 1, T1 = 0;
    bool converged = false;
    for (int pass = 0; pass < 2000 && !converged; ++pass) {
        const double V2 = D * wd - V1;
        T1 = std::sqrt(V1 * V1 + H * H);
        double T2 = std::sqrt(V2 * V2 + H * H);
        const double Lambda = logRatio(T2, V2, T1, V1) / wd + D / EA;
        const double fl = l + H * Lambda;
        const double fv = v - ((T2 * T2 - T1 * T1) / (2.0 * wd * EA) + (T2 - T1) / wd);
        converged = std::fabs(fl / D) <= 0.0001 && std::fabs(fv / D) <= 0.0001;
        T2 = std::max(T2, 0.0001);
        // Derivatives of the computed spans: a is vertical by V1, c horizontal by H, and b serves
        // both cross terms. They are also formed on the converged pass, because the stiffness
        // below needs them at the final H and V1.
        a = -D / EA - (V2 / T2 + V1 / T1) / wd;
        c = -Lambda - a - D / EA;
        b = (1.0 / T2 - 1.0 / T1) * H / wd;
        det = a * c - b * b;
        if (!converged) {
            V1 += (fv * c - fl * b) / det;
            H += (fl * a - fv * b) / det;
        }
    }
    if (!converged) errorCode = kCableNoConvergence;

    // The negated inverse of those derivatives, since moving end 1 forward shortens the span.
    stiffness[0] = -a / det;
    stiffness[1] = b / det;
    stiffness[2] = b / det;
    stiffness[3] = -c / det;
    const double V2 = D * wd - V1;
    if (!mirror) {
        forces[0] = H;
        forces[1] = V1;
        forces[2] = -H;
        forces[3] = V2;
    } else {
        forces[0] = -H;
        forces[1] = V2;
        forces[2] = H;
        forces[3] = V1;
    }
    if (stations > 1 && profile) {
        // Recomputed because an unconverged last pass still moves V1 and H after T1 was taken.
        T1 = std::sqrt(V1 * V1 + H * H);
        const double x0 = mirror ? l0 : 0.0;
        const double y0 = mirror ? v0 : 0.0;
        const double step = D / (stations - 1);
        for (int j = 0; j < stations; ++j) {
            const double s = j * step;
            const double Y = wd * s - V1;
            const double T = std::sqrt(Y * Y + H * H);
            // The mirrored solution starts at the real end 2, so rows are filled backwards: with 5
            // stations, j = 0 goes to row 4.
            const int at = mirror ? stations - 1 - j : j;
            profile[at][0] = x0 - (logRatio(T, Y, T1, V1) / wd + s / EA) * H;
            profile[at][1] = (T * T - T1 * T1) / (2.0 * wd * EA) + (T - T1) / wd + y0;
            profile[at][2] = 0.0;
        }
    }
    return 1;
}

} // namespace kel
