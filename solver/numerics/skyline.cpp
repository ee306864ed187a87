#include "solver/numerics/skyline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kel {
namespace {

constexpr double smallestPivot = 1e-20;

// a * b + c, fused where the processor has it.
inline double mulAdd(double a, double b, double c) {
#ifdef __FMA__
    return std::fma(a, b, c);
#else
    return a * b + c;
#endif
}

// Sum of a[k] * b[k] over k < n: the cost of the whole solution lies here.
// Eight independent partial sums let the compiler keep two vector registers
// of products in flight over the contiguous column segments.
inline double dot(const double* a, const double* b, std::ptrdiff_t n) {
    double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::ptrdiff_t k = 0;
    for (; k + 8 <= n; k += 8)
        for (int q = 0; q < 8; ++q) s[q] = mulAdd(a[k + q], b[k + q], s[q]);
    double sum = ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]));
    for (; k < n; ++k) sum = mulAdd(a[k], b[k], sum);
    return sum;
}

// The column layout seen from 1-based equation numbers.
struct Columns {
    const std::uint32_t* diagonal;
    // 0-based place of the diagonal of column c.
    std::ptrdiff_t last(int c) const { return static_cast<std::ptrdiff_t>(diagonal[c - 1]) - 1; }
    // Terms above the diagonal.
    int height(int c) const { return c == 1 ? 0 : static_cast<int>(diagonal[c - 1] - diagonal[c - 2]) - 1; }
};

// Progress blocks of 100 equations: 2-100, 101-200, ... upwards.
void reportUpwards(const SkylineProgress& progress, int i, int size) {
    if (!progress) return;
    if (i == 2 || i % 100 == 1) progress(i, std::min((i - 1) / 100 * 100 + 100, size));
}

// ... and size down to the highest multiple of 100 not above it, then 100
// lower each time, the last from 1.
void reportDownwards(const SkylineProgress& progress, int i, int size) {
    if (!progress) return;
    const int first = std::max(i / 100 * 100, 1);
    if (i == size || i % 100 == 99) progress(first, i);
}

// Which load columns the reduction and back substitution treat.
std::vector<int> treatedColumns(int columns, const char* flags, int flagCount) {
    std::vector<int> treated;
    for (int j = 0; j < columns; ++j)
        if (columns == 1 || !flags || (j < flagCount && flags[j] != 0)) treated.push_back(j);
    return treated;
}

} // namespace

std::int64_t skylineAddresses(std::uint32_t* entries, int size) {
    std::int64_t sum = 0;
    for (int c = 0; c < size; ++c) {
        sum += entries[c] == 0 ? 1 : entries[c];
        entries[c] = static_cast<std::uint32_t>(sum);
    }
    return sum;
}

int skylineFactor(double* stiffness, const std::uint32_t* diagonalAddresses, int size,
                  bool replaceFailedPivots, int& failedEquation, const SkylineProgress& progress) {
    failedEquation = 0;
    if (size <= 0) return 1;
    const Columns col{diagonalAddresses};
    if (stiffness[col.last(1)] <= smallestPivot) {
        if (!replaceFailedPivots) {
            failedEquation = 1;
            return -1;
        }
        stiffness[col.last(1)] = smallestPivot;
    }
    if (size <= 1) return 1;

    // The pivots again in one contiguous row, for the scaling of each column.
    std::vector<double> pivots(static_cast<std::size_t>(size) + 1);
    pivots[1] = stiffness[col.last(1)];
    for (int i = 2; i <= size; ++i) {
        reportUpwards(progress, i, size);
        const int hi = col.height(i);
        double* diagonal = stiffness + col.last(i);
        if (hi == 0) {
            pivots[i] = *diagonal;
            continue;
        }
        const int ti = i - hi;
        double* g = diagonal - hi; // row r of column i at g[r - ti]
        // g_ji := k_ji - sum of l_kj g_ki over the rows k shared by columns i
        // and j above j. About height^2 multiply-adds per column.
        for (int j = ti + 1; j < i; ++j) {
            const int shared = std::min(j - ti, col.height(j));
            if (shared > 0) {
                const double* lj = stiffness + col.last(j) - shared;
                g[j - ti] -= dot(lj, g + (j - ti - shared), shared);
            }
        }
        // l_ki := g_ki / d_k and d_i := k_ii - sum of g_ki l_ki.
        double s = 0.0;
        const double* d = pivots.data() + ti;
        for (int k = 0; k < hi; ++k) {
            const double l = g[k] / d[k];
            s = mulAdd(g[k], l, s);
            g[k] = l;
        }
        double pivot = *diagonal - s;
        if (std::fabs(pivot) < smallestPivot || pivot < -1.0) {
            if (!replaceFailedPivots) {
                *diagonal = pivot;
                failedEquation = i;
                return -1;
            }
            pivot = smallestPivot;
        }
        *diagonal = pivot;
        pivots[i] = pivot;
    }
    return 1;
}

void skylineReduce(const double* stiffness, double* loads, const std::uint32_t* diagonalAddresses, int size,
                   int columns, const char* columnFlags, int flagCount, const SkylineProgress& progress) {
    if (size <= 0 || columns <= 0) return;
    const Columns col{diagonalAddresses};
    const std::vector<int> treated = treatedColumns(columns, columnFlags, flagCount);
    if (treated.empty()) return;
    const std::ptrdiff_t m = columns;
    std::vector<double> sums(static_cast<std::size_t>(columns));
    for (int i = 2; i <= size; ++i) {
        reportUpwards(progress, i, size);
        const int hi = col.height(i);
        if (hi == 0) continue;
        const int ti = i - hi;
        const double* l = stiffness + col.last(i) - hi;
        double* yi = loads + (i - 1) * m;
        const double* yt = loads + (ti - 1) * m;
        if (m == 1) {
            yi[0] -= dot(l, yt, hi);
            continue;
        }
        for (int j : treated) sums[j] = 0.0;
        for (int k = 0; k < hi; ++k)
            for (int j : treated) sums[j] = mulAdd(l[k], yt[k * m + j], sums[j]);
        for (int j : treated) yi[j] -= sums[j];
    }
    for (int i = 1; i <= size; ++i) {
        const double d = stiffness[col.last(i)];
        double* yi = loads + (i - 1) * m;
        for (int j : treated) yi[j] /= d;
    }
}

void skylineBack(const double* stiffness, double* loads, const std::uint32_t* diagonalAddresses, int size,
                 int columns, const char* columnFlags, int flagCount, const SkylineProgress& progress) {
    if (size <= 0 || columns <= 0) return;
    const Columns col{diagonalAddresses};
    const std::vector<int> treated = treatedColumns(columns, columnFlags, flagCount);
    if (treated.empty()) return;
    const std::ptrdiff_t m = columns;
    for (int i = size; i >= 2; --i) {
        reportDownwards(progress, i, size);
        const int hi = col.height(i);
        if (hi == 0) continue;
        const int ti = i - hi;
        const double* l = stiffness + col.last(i) - hi;
        const double* xi = loads + (i - 1) * m;
        double* xt = loads + (ti - 1) * m;
        if (m == 1) {
            const double x = xi[0];
            for (int k = 0; k < hi; ++k) xt[k] = mulAdd(-x, l[k], xt[k]);
            continue;
        }
        for (int k = 0; k < hi; ++k)
            for (int j : treated) xt[k * m + j] = mulAdd(-xi[j], l[k], xt[k * m + j]);
    }
}

bool findEquationDof(int equation, const int* const* equationTable, const int* nodeMap, int maxNodeNumber,
                     EquationDof& where) {
    for (int n = 1; n <= maxNodeNumber; ++n) {
        const int position = nodeMap[n - 1];
        if (position == 0) continue;
        for (int d = 0; d < 6; ++d)
            if (equationTable[d][position - 1] == equation) {
                where.node = n;
                where.dof = d;
                return true;
            }
    }
    return false;
}

} // namespace kel
