/*
 * Fits a natural cubic spline through station values, evaluates it and searches it for extremes
 * and zero crossings. makespline has to run first, because evalspline, findMinMax and findZeroPts
 * read the second derivatives M and the intervals h that it fills. Both searches take their values
 * from evalspline, so they agree with it at every position. evalline interpolates the same kind of
 * stations by straight lines and needs no preparation.
 */
#include "solver/numerics/spline.h"

#include "solver/numerics/roots.h"

#include <algorithm>
#include <cmath>

namespace kel {

// The stations must be strictly ascending, since each interval becomes a divisor. With one or two
// stations the loops do nothing and M is all zero, which leaves a constant or a straight line.
void makespline(const double* x, const double* y, int n, double* M, double* h, double* work1, double* work2) {
    if (n < 1) return;
    double* rhs = work1;
    double* diagonal = work2;
    for (int j = 0; j + 1 < n; ++j) h[j] = x[j + 1] - x[j];
    for (int j = 1; j + 1 < n; ++j) {
        // For x = 0, 1, 2 and y = 0, 1, 0 the single inner equation is 4 M[1] = 6 (-1 - 1), so
        // M[1] = -3.
        diagonal[j] = 2.0 * (x[j + 1] - x[j - 1]);
        rhs[j] = 6.0 * ((y[j + 1] - y[j]) / h[j] - (y[j] - y[j - 1]) / h[j - 1]);
    }
    // The tridiagonal system of the inner second derivatives: forward
    // elimination, then back substitution with zero curvature at both ends.
    for (int j = 1; j + 2 < n; ++j) {
        // Row j has to be final before it is taken from row j + 1, hence the ascending order.
        rhs[j + 1] -= h[j] * rhs[j] / diagonal[j];
        diagonal[j + 1] -= h[j] * h[j] / diagonal[j];
    }
    // The end values are set first because the back substitution starts by reading M[n - 1].
    M[0] = 0.0;
    M[n - 1] = 0.0;
    for (int j = n - 2; j >= 1; --j) M[j] = (rhs[j] - h[j] * M[j + 1]) / diagonal[j];
}

double evalspline(double t, const double* x, const double* y, int n, const double* M, const double* h) {
    if (n < 2) return n == 1 ? y[0] : 0.0;
    int i = 0;
    while (i < n - 1 && t > x[i + 1]) ++i;
    // Only a t past the last station gets here; t = x[n - 1] stays in the last interval, with b =
    // 1.
    if (i == n - 1) return y[n - 1];
    const double b = (t - x[i]) / h[i];
    const double c = 1.0 - b;
    // The cubic terms vanish at b = 0 and b = 1, so the curve meets both stations whatever M is.
    // In the example of makespline, t = 0.5 gives 0.5 + 0.1875 = 0.6875.
    return b * y[i + 1] + c * y[i] +
           ((b * b * b - b) * M[i + 1] + (c * c * c - c) * M[i]) * h[i] * h[i] / 6.0;
}

double evalline(int n, double t, const double* x, const double* y) {
    int i = 1;
    while (i < n - 1 && !(t < x[i])) ++i;
    if (std::fabs(t - x[i - 1]) < 0.0001) return y[i - 1];
    return y[i - 1] + (y[i] - y[i - 1]) * (t - x[i - 1]) / (x[i] - x[i - 1]);
}

double evalf(double t) {
    return t * t * t - t;
}

// ymax and ymin are compared before they are written, so the caller must set them beforehand, and
// station values are not considered here unless the slope is zero there.
int findMinMax(const double* x, const double* y, int n, const double* M, const double* h, double& ymax,
               double& tmax, double& ymin, double& tmin) {
    if (n < 2) return 0;
    int examined = 0;
    for (int k = 1; k < n; ++k) {
        // The spline's slope on [x[k-1], x[k]] times 6 h as a quadratic in t.
        const double x0 = x[k - 1], x1 = x[k];
        // With x = 0, 1, y = 0, 1 and M = 0, -3 this gives -9 t^2 + 9, zero at -1 and 1; -1 is
        // skipped and 1 examined.
        const double a = 3.0 * (M[k] - M[k - 1]);
        const double b = 6.0 * (M[k - 1] * x1 - M[k] * x0);
        const double c = 6.0 * (y[k] - y[k - 1]) - M[k - 1] * (2.0 * x1 * x1 + 2.0 * x1 * x0 - x0 * x0) +
                         M[k] * (2.0 * x0 * x0 + 2.0 * x1 * x0 - x1 * x1);
        double roots[2];
        quadratic(a, b, c, roots);
        for (const double t : roots) {
            // 0 also stands for a missing root, so a root there is never examined.
            if (t <= 0.0 || t < x0 - 0.0001 || t > x1 + 0.0001) continue;
            examined = 1;
            const double v = evalspline(t, x, y, n, M, h);
            if (v > ymax) {
                ymax = v;
                tmax = t;
            }
            if (v < ymin) {
                ymin = v;
                tmin = t;
            }
        }
    }
    return examined;
}

int findZeroPts(const double* x, const double* y, int n, const double* M, const double* h, double* zeros) {
    if (n < 2) return 0;
    const auto S = [&](double t) { return evalspline(t, x, y, n, M, h); };
    // A value below 1e-8 in magnitude has no sign.
    const auto sign = [](double v) { return std::fabs(v) < 1e-8 ? 0 : (v < 0.0 ? -1 : 1); };
    // The scan uses n - 1 equal segments, which need not coincide with the station intervals.
    const double width = (x[n - 1] - x[0]) / (n - 1);
    int found = 0;
    int segments = 0;
    for (int d = 0; d < n - 1 && found < 2; ++d) {
        ++segments;
        double start = std::max(x[0] + width * d, 0.0001);
        double end = std::min(x[0] + width * (d + 1), x[n - 1] - 0.0001);
        const double v = S(start);
        const double w = S(end);
        if (v == 0.0) {
            zeros[found++] = start;
        } else if (w == 0.0) {
            zeros[found++] = end;
        } else if (sign(v) * sign(w) < 0) {
            int low = sign(v);
            bool evaluated = false;
            double middle = start;
            // Each pass halves the bracket and keeps the sign of its start equal to low. A segment
            // of length 1 is evaluated at 13 midpoints, the last with f about 0.00012.
            for (int halving = 0; halving < 100; ++halving) {
                const double f = (end - start) / 2.0;
                if (f <= 0.0001) break;
                middle = start + f;
                const double E = S(middle);
                evaluated = true;
                if (std::fabs(E) < 1e-8) break;
                if (sign(E) == low) {
                    start = middle;
                } else {
                    end = middle;
                }
            }
            // A segment no longer than 0.0002 yields no midpoint, and so no zero.
            if (evaluated) zeros[found++] = middle;
        }
    }
    return segments;
}

} // namespace kel
