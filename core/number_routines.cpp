#include "core/number_routines.h"

#include "platform/os.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace kel {

double roundup(double x) {
    return x > 0 ? std::ceil(x) : std::floor(x);
}

double sgn(double x) {
    if (std::fabs(x) < 1e-8) return 0.0;
    return x < 0 ? -1.0 : 1.0;
}

double sign(double x) {
    return x < 0 ? -1.0 : 1.0;
}

void swap(char& a, char& b) {
    std::swap(a, b);
}
void swap(int& a, int& b) {
    std::swap(a, b);
}
void swap(unsigned& a, unsigned& b) {
    std::swap(a, b);
}
void swap(double& a, double& b) {
    std::swap(a, b);
}
void swap(float& a, float& b) {
    std::swap(a, b);
}

namespace {

// 10 to the power n, the very value std::pow gives. A results file rounds
// every value of its envelope lines to a few places, and working the power
// out again for each value cost more than the rounding itself.
double tenTo(int n) {
    constexpr int kept = 22;
    static const std::array<double, 2 * kept + 1> powers = [] {
        std::array<double, 2 * kept + 1> p{};
        for (int k = -kept; k <= kept; ++k) p[static_cast<std::size_t>(k + kept)] = std::pow(10.0, k);
        return p;
    }();
    return n >= -kept && n <= kept ? powers[static_cast<std::size_t>(n + kept)] : std::pow(10.0, n);
}

double roundTo(double x, int n, bool halfUp) {
    if (x == 0.0) return 0.0;
    const double scale = tenTo(n);
    const double t = std::fabs(x) * scale;
    const double fraction = t - std::floor(t);
    const bool up = halfUp ? fraction >= 0.5 : fraction > 0.5;
    const double r = (up ? std::ceil(t) : std::floor(t)) / scale;
    return x < 0 ? -r : r;
}

// The interpolation between (k1, v1) and (k2, v2) at key.
double between(double key, double k1, double v1, double k2, double v2) {
    if (k2 == k1) return v1;
    return v1 + (v2 - v1) * (key - k1) / (k2 - k1);
}

// The one or two keys of an ascending run keys[1..count-1] (stride apart) that
// a look-up at key uses: first and second are equal when one is enough.
void chooseKeys(const double* keys, std::ptrdiff_t stride, int count, double key, bool interpolate,
                int& first, int& second) {
    const int last = count - 1;
    if (count <= 2 || key <= keys[stride]) {
        first = second = 1;
        return;
    }
    if (key >= keys[last * stride]) {
        first = second = last;
        return;
    }
    int i = 2;
    while (i < last && keys[i * stride] < key) ++i;
    first = interpolate ? i - 1 : i;
    second = i;
}

} // namespace

double pround(double x, int n) {
    return roundTo(x, n, true);
}

double pround_New(double x, int n) {
    return roundTo(x, n, false);
}

double check0(double x) {
    return std::fabs(x) < 1e-8 ? 0.0001 : x;
}

int checkTol(double x) {
    return std::fabs(x) >= 0.0001 ? 1 : 0;
}

double hypot3(double a, double b, double c) {
    if (a == 0.0 && b == 0.0 && c == 0.0) return 0.0;
    return std::sqrt(a * a + b * b + c * c);
}

double Getval(const double* table, double x, double y, int columns, int rows, int interpolateColumns,
              int interpolateRows) {
    if (table == nullptr || columns < 2 || rows < 2) return 0.0;
    auto at = [&](int row, int column) { return table[static_cast<std::ptrdiff_t>(row) * columns + column]; };

    int row1 = 1, row2 = 1;
    // With two rows (one row key) there is nothing to interpolate between.
    if (rows > 2) chooseKeys(table, columns, rows, y, interpolateRows != 0, row1, row2);
    int col1 = 1, col2 = 1;
    chooseKeys(table, 1, columns, x, interpolateColumns != 0, col1, col2);

    auto rowValue = [&](int row) {
        if (col1 == col2) return at(row, col1);
        return between(x, at(0, col1), at(row, col1), at(0, col2), at(row, col2));
    };
    if (row1 == row2) return rowValue(row1);
    return between(y, at(row1, 0), rowValue(row1), at(row2, 0), rowValue(row2));
}

void ewait(int seconds) {
    if (seconds <= 0) return;
    platform::sleepMilliseconds(static_cast<unsigned>(seconds) * 1000u);
}

} // namespace kel
