// Envelope curves resampled at equal spacing, the parabola fit of a curve
// and the value of an equally spaced curve at any point.

#include "model/structure.h"
#include "results/envelope_work.h"
#include "results/member_span_results.h"
#include "solver/numerics/allocation_report.h"
#include "solver/numerics/spline.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

// Curves already prepared for ValueAtX, so that the stations of a candidate
// section are evaluated on one fitted spline instead of rebuilding it for
// every station asked for.
struct ValueCurveCache {
    struct Curve {
        const double* source = nullptr;
        int n = 0;
        int kind = 0;
        bool fit = false;
        double L = 0.0;
        std::vector<double> values; // the source values the curve was built from
        std::vector<double> x, y, M, h;
    };
    static constexpr std::size_t capacity = 64;
    std::vector<Curve> curves;
    std::size_t next = 0;
};

namespace {

bool fitIsOn(const std::string& text) {
    return !text.empty() && text[0] == 'Y';
}

} // namespace

double Structure::CalcB(double y0, double x1, double y1, double xL, double yL) {
    const double g = x1 * x1;
    const double denominator = x1 - g / xL;
    if (denominator == 0.0) return 0.0;
    const double b = (y1 - g * yL / (xL * xL) - (1 - g / (xL * xL)) * y0) / denominator;
    return std::fabs(b) < 0.0001 ? 0.0 : b;
}

double Structure::CalcC(double y0, double b, double xL, double yL) {
    return (yL - y0 - b * xL) / xL / xL;
}

void Structure::MakeCurveToFit(double* x, double* y, int n, int kind) {
    if (n < 3) return;
    const double y0 = y[0], xL = x[n - 1], yL = y[n - 1];
    double b = CalcB(y0, x[1], y[1], xL, yL);
    double c = CalcC(y0, b, xL, yL);
    auto f = [&](double t) { return y0 + b * t + c * t * t; };
    for (int i = 2; i <= n - 2; ++i) {
        const double d = f(x[i]) - y[i];
        // The parabola must stay on the safe side of the data: above a
        // maximum curve, below a minimum curve.
        if ((kind == 0 && d < 0) || (kind == 1 && d > 0)) {
            const double b2 = CalcB(y0, x[i], y[i], xL, yL);
            if ((kind == 0 && b < b2) || (kind == 1 && b > b2)) {
                b = b2;
                c = CalcC(y0, b, xL, yL);
            }
        }
        const double s1 = (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        const double s2 = (y[i + 1] - y[i]) / (x[i + 1] - x[i]);
        if (s1 * s2 < 0) {
            // The data turn here: a parabola that misses the turn, or does
            // not turn with it, would misstate the extreme.
            if (y[i] != 0.0 && std::fabs((f(x[i]) - y[i]) / y[i]) > 0.005) return;
            const double p1 = (f(x[i]) - f(x[i - 1])) / (x[i] - x[i - 1]);
            const double p2 = (f(x[i + 1]) - f(x[i])) / (x[i + 1] - x[i]);
            if (p1 * p2 > 0) return;
        }
    }
    for (int k = 0; k < n; ++k) y[k] = f(x[k]);
}

int Structure::buildSpline(int envelope, int span, int kind, int quantity, int n, double L, double step,
                           double* out, std::vector<kel::AllocationFailure>* failures) {
    auto& arrays = spanResults();
    const int s = span, e = envelope;
    const int m = arrays.ENVnbrks[s][e];
    const char* names[] = {"y", "p", "u", "d", "w", "x"};
    // The work rows of the curve are kept by each thread from one curve to
    // the next: a member's curves are many and short.
    thread_local std::vector<double> rows[6];
    for (int r = 0; r < 6; ++r) {
        try {
            rows[r].assign(static_cast<std::size_t>(std::max(m, 1)), 0.0);
        } catch (const std::bad_alloc&) {
            if (failures != nullptr)
                failures->push_back({names[r], 8u * static_cast<std::size_t>(m)});
            else
                kel::reportAllocationFailure(names[r], 8u * static_cast<std::size_t>(m));
            return -1;
        }
    }
    std::vector<double>&y = rows[0], &M = rows[1], &h = rows[2], &w1 = rows[3], &w2 = rows[4], &x = rows[5];
    const bool moment = quantity >= 3;
    const int row = moment ? quantity - 3 : quantity;
    const auto& left = (kind == 0 ? (moment ? arrays.MaxENVml : arrays.MaxENVvl)
                                  : (moment ? arrays.MinENVml : arrays.MinENVvl))[s][e][row];
    const auto& right = (kind == 0 ? (moment ? arrays.MaxENVmr : arrays.MaxENVvr)
                                   : (moment ? arrays.MinENVmr : arrays.MinENVvr))[s][e][row];
    for (int i = 0; i < m; ++i) {
        x[i] = arrays.ENVxp[s][e][i];
        y[i] = i == 0
                   ? right[i]
                   : (i == m - 1 ? left[i]
                                 : (kind == 0 ? std::max(left[i], right[i]) : std::min(left[i], right[i])));
    }
    const bool fit = e < static_cast<int>(envelopes.size()) && fitIsOn(envelopes[e].curve_fit);
    if (fit) {
        MakeCurveToFit(x.data(), y.data(), m, kind);
        kel::makespline(x.data(), y.data(), m, M.data(), h.data(), w1.data(), w2.data());
    }
    double g = 0.0;
    for (int i = 0; i < n; ++i) {
        out[i] = 0.0;
        if (std::fabs(g - L) <= 0.001 || g > L - 0.001) {
            g = L;
            i = n - 1;
        }
        out[i] = fit ? kel::evalspline(g, x.data(), y.data(), m, M.data(), h.data())
                     : kel::evalline(m, g, x.data(), y.data());
        g += step;
    }
    return 1;
}

double Structure::ValueAtX(int n, int kind, const double* v, double x, double L) {
    return ValueAtX(-1, n, kind, v, x, L);
}

double Structure::ValueAtX(int envelope, int n, int kind, const double* v, double x, double L) {
    if (std::fabs(x) < 0.0001) return v[0];
    if (std::fabs(L - x) < 0.0001) return v[n - 1];
    const st_envls& record =
        envelope >= 0 && envelope < static_cast<int>(envelopes.size()) ? envelopes[envelope] : curEnvelope;
    const bool fit = fitIsOn(record.curve_fit);
    if (!fit && n >= 2) {
        // A straight line between stations needs no curve: the stations are
        // laid out as the curve would hold them (each one step past the last)
        // and the line between the two around x read at once.
        const double step = L / (n - 1);
        double before = 0.0, after = step;
        int i = 1;
        while (i < n - 1 && !(x < after)) {
            before = after;
            after += step;
            ++i;
        }
        if (std::fabs(x - before) < 0.0001) return v[i - 1];
        return v[i - 1] + (v[i] - v[i - 1]) * (x - before) / (after - before);
    }
    if (!valueCurves) valueCurves = std::make_shared<ValueCurveCache>();
    ValueCurveCache& cache = *valueCurves;
    ValueCurveCache::Curve* curve = nullptr;
    for (ValueCurveCache::Curve& c : cache.curves)
        if (c.source == v && c.n == n && c.kind == kind && c.fit == fit && c.L == L &&
            std::equal(c.values.begin(), c.values.end(), v)) {
            curve = &c;
            break;
        }
    if (curve == nullptr) {
        try {
            if (cache.curves.size() < ValueCurveCache::capacity) {
                cache.curves.emplace_back();
                curve = &cache.curves.back();
            } else {
                curve = &cache.curves[cache.next];
                cache.next = (cache.next + 1) % ValueCurveCache::capacity;
            }
            const std::size_t size = static_cast<std::size_t>(n);
            curve->source = v;
            curve->n = n;
            curve->kind = kind;
            curve->fit = fit;
            curve->L = L;
            curve->values.assign(v, v + n);
            curve->x.assign(size, 0.0);
            curve->y.assign(v, v + n);
            curve->M.assign(size, 0.0);
            curve->h.assign(size, 0.0);
            double at = 0.0;
            for (int i = 0; i < n; ++i, at += L / (n - 1)) curve->x[i] = at;
            if (fit) {
                std::vector<double> w1(size), w2(size);
                MakeCurveToFit(curve->x.data(), curve->y.data(), n, kind);
                kel::makespline(curve->x.data(), curve->y.data(), n, curve->M.data(), curve->h.data(),
                                w1.data(), w2.data());
            }
        } catch (const std::bad_alloc&) {
            cache.curves.clear();
            cache.next = 0;
            kel::reportAllocationFailure("ValueAtX", 8u * static_cast<std::size_t>(n));
            return 0.0;
        }
    }
    if (curve->fit)
        return kel::evalspline(x, curve->x.data(), curve->y.data(), n, curve->M.data(), curve->h.data());
    return kel::evalline(n, x, curve->x.data(), curve->y.data());
}
