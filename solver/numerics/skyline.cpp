#include "solver/numerics/skyline.h"

#include "solver/numerics/skyline_wide.h"

#include "core/parallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace kel {
namespace {

// A pivot fails when it is not above this share of its column's diagonal as
// assembled: what is left of the diagonal after elimination is then round-off
// (a mechanism) or negative (an unstable structure). Relative, so that the
// test means the same in any units and at any load level.
constexpr double pivotRatio = 1e-10;
// What a failed pivot becomes when the caller carries on.
constexpr double smallestPivot = 1e-20;

inline bool pivotFails(double pivot, double diagonal) {
    return !(pivot > pivotRatio * std::max(diagonal, 0.0));
}
// Columns reduced together: a node's six DOFs.
constexpr int maxGroup = 6;

// a * b + c, fused where the processor has it.
inline double mulAdd(double a, double b, double c) {
#ifdef __FMA__
    return std::fma(a, b, c);
#else
    return a * b + c;
#endif
}

// Doubles side by side in one vector register: four with AVX, two with SSE. The
// compiler fuses a * b + c into one multiply-add where the processor has it.
#ifdef __AVX__
typedef double Vec __attribute__((vector_size(32)));
#else
typedef double Vec __attribute__((vector_size(16)));
#endif
constexpr int width = sizeof(Vec) / sizeof(double);

inline Vec load(const double* p) {
    Vec v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline double total(Vec v) {
    double sum = 0.0;
    for (int q = 0; q < width; ++q) sum += v[q];
    return sum;
}

// Sum of a[k] * b[k] over k < n. Four independent vector sums keep the
// multiply-add units busy over the contiguous column segments.
inline double dot(const double* a, const double* b, std::ptrdiff_t n) {
    Vec s0 = {}, s1 = {}, s2 = {}, s3 = {};
    std::ptrdiff_t k = 0;
    for (; k + 4 * width <= n; k += 4 * width) {
        s0 += load(a + k) * load(b + k);
        s1 += load(a + k + width) * load(b + k + width);
        s2 += load(a + k + 2 * width) * load(b + k + 2 * width);
        s3 += load(a + k + 3 * width) * load(b + k + 3 * width);
    }
    for (; k + width <= n; k += width) s0 += load(a + k) * load(b + k);
    double sum = total((s0 + s2) + (s1 + s3));
    for (; k < n; ++k) sum = mulAdd(a[k], b[k], sum);
    return sum;
}

// out[b] = sum of a[k] * g[b][k] over k < n for B segments at once: each term
// of a is loaded once for B products, which divides the memory traffic of the
// factorisation, bound by reading the columns above, by up to B.
template <int B> inline void dotMany(const double* a, double* const* g, std::ptrdiff_t n, double* out) {
    Vec s[B][2] = {};
    std::ptrdiff_t k = 0;
    for (; k + 2 * width <= n; k += 2 * width) {
        const Vec a0 = load(a + k), a1 = load(a + k + width);
        for (int b = 0; b < B; ++b) {
            s[b][0] += a0 * load(g[b] + k);
            s[b][1] += a1 * load(g[b] + k + width);
        }
    }
    for (int b = 0; b < B; ++b) {
        double sum = total(s[b][0] + s[b][1]);
        for (std::ptrdiff_t m = k; m < n; ++m) sum = mulAdd(a[m], g[b][m], sum);
        out[b] = sum;
    }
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

// What a forward or a backward sweep works on: the columns of the skyline,
// the load columns it treats, whether those are all of them, and the width
// of a row of loads.
struct Sweep {
    Columns col;
    std::vector<int> treated;
    bool all;
    std::ptrdiff_t m;
};

Sweep sweepOf(const std::uint32_t* diagonalAddresses, int columns, const char* flags, int flagCount) {
    std::vector<int> treated = treatedColumns(columns, flags, flagCount);
    const bool all = static_cast<int>(treated.size()) == columns;
    return {Columns{diagonalAddresses}, std::move(treated), all, columns};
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

namespace {

// Columns that reach no higher than this above their diagonal are left to
// the portable code also on the wide paths: their blocks would be too short
// to pay, and a small structure keeps the very factors it always had, on any
// processor. Its results file prints even the round-off of displacements that
// are zero (1e-20 and the like), which any other order of the sums changes.
constexpr int shortestWideGroup = 64;

// Consecutive columns factorised together: a column with nothing above its
// diagonal alone, up to a wide path's group of tall columns, or up to six
// columns with the same top row on the portable code. Which columns go
// together follows from the profile alone.
struct ColumnGroup {
    enum Kind : unsigned char { bare, wideGroup, portableGroup };
    int first;
    int count;
    Kind kind;
};

std::vector<ColumnGroup> groupsOf(const SkylineWideKernels* wide, const Columns& col, int size) {
    std::vector<ColumnGroup> groups;
    int i = 2;
    while (i <= size) {
        const int hi = col.height(i);
        if (hi == 0) {
            groups.push_back({i, 1, ColumnGroup::bare});
            ++i;
            continue;
        }
        int count = 1;
        if (wide && hi > shortestWideGroup) {
            // Up to 16 columns at once on the wide kernels (nearly three
            // nodes; 8 on 256-bit vectors), whatever their top rows: each
            // column above is read once for all of them.
            while (count < wide->group && i + count <= size && col.height(i + count) > shortestWideGroup)
                ++count;
            groups.push_back({i, count, ColumnGroup::wideGroup});
        } else {
            // Consecutive columns with the same top row (the six DOFs of a
            // node usually) are reduced together against each column above them.
            const int top = i - hi;
            while (count < maxGroup && i + count <= size && i + count - col.height(i + count) == top &&
                   col.height(i + count) > 0)
                ++count;
            groups.push_back({i, count, ColumnGroup::portableGroup});
        }
        i += count;
    }
    return groups;
}

// The factorisation of the columns after the first, group by group.
class Factorisation {
public:
    Factorisation(const SkylineWideKernels* wide, double* stiffness, const std::uint32_t* diagonalAddresses,
                  int size, bool replaceFailedPivots)
        : wide(wide), stiffness(stiffness), diagonalAddresses(diagonalAddresses), col{diagonalAddresses},
          replaceFailedPivots(replaceFailedPivots), pivots(static_cast<std::size_t>(size) + 1) {
        pivots[1] = stiffness[col.last(1)];
    }

    // Factorises the columns of `group`, reading the columns before it once
    // `ready` (null: they are) says they are factorised: 1 when done, 0 when
    // ready said they never will be, -1 when a pivot failed and the caller
    // stops (failedEquation names it).
    int run(const ColumnGroup& group, const SkylineColumnsReady* ready) {
        const auto wait = [&](int column) { return ready == nullptr || ready->wait(ready->context, column); };
        int i = group.first;
        const int count = group.count;
        if (group.kind == ColumnGroup::bare) { // nothing above the diagonal: neither reduced nor tested
            pivots[i] = stiffness[col.last(i)];
            return 1;
        }
        if (group.kind == ColumnGroup::wideGroup) {
            double* g[skylineWideGroup]; // row r of column i + b at g[b][r - tops[b]]
            int tops[skylineWideGroup];
            for (int b = 0; b < count; ++b) {
                tops[b] = i + b - col.height(i + b);
                g[b] = stiffness + col.last(i + b) - col.height(i + b);
            }
            if (!wide->reduceAbove(stiffness, diagonalAddresses, i, count, g, ready)) return 0;
            // The pivots of every row above the group are read below.
            if (!wait(i - 1)) return 0;
            for (int b = 0; b < count; ++b, ++i) {
                // Then by the columns of the group before this one, already factorised.
                for (int a = 0; a < b; ++a) {
                    const int j = i - b + a, shared = std::max(tops[a], tops[b]);
                    g[b][j - tops[b]] -= wide->dot(g[a] + (shared - tops[a]), g[b] + (shared - tops[b]), j - shared);
                }
                const int h = i - tops[b];
                double* column = g[b];
                if (!settle(column, h, wide->scale(column, pivots.data() + tops[b], h), i)) return -1;
            }
            return 1;
        }

        // Short columns: their few rows above are read once all are factorised.
        if (!wait(i - 1)) return 0;
        const int top = i - col.height(i);
        double* g[maxGroup]; // row r of column i + b at g[b][r - top]
        for (int b = 0; b < count; ++b) g[b] = stiffness + col.last(i + b) - (i + b - top);
        // g_jc := k_jc - sum of l_kj g_kc over the rows k shared by columns c
        // and j above j, first for the columns j above the group: about
        // height^2 multiply-adds per column, the cost of the whole solution.
        double sums[maxGroup];
        for (int j = top + 1; j < i; ++j) {
            const int shared = std::min(j - top, col.height(j));
            if (shared == 0) continue;
            const double* lj = stiffness + col.last(j) - shared;
            const std::ptrdiff_t first = j - top - shared;
            double* rows[maxGroup];
            for (int b = 0; b < count; ++b) rows[b] = g[b] + first;
            switch (count) {
            case 1:
                sums[0] = dot(lj, rows[0], shared);
                break;
            case 2:
                dotMany<2>(lj, rows, shared, sums);
                break;
            case 3:
                dotMany<3>(lj, rows, shared, sums);
                break;
            case 4:
                dotMany<4>(lj, rows, shared, sums);
                break;
            case 5:
                dotMany<5>(lj, rows, shared, sums);
                break;
            default:
                dotMany<6>(lj, rows, shared, sums);
                break;
            }
            for (int b = 0; b < count; ++b) g[b][j - top] -= sums[b];
        }

        for (int b = 0; b < count; ++b, ++i) {
            // Then for the columns of the group before this one, already factorised.
            for (int a = 0; a < b; ++a) {
                const int j = i - b + a;
                g[b][j - top] -= dot(g[a], g[b], j - top);
            }
            // l_ki := g_ki / d_k and d_i := k_ii - sum of g_ki l_ki.
            const int h = i - top;
            double* column = g[b];
            double s = 0.0;
            const double* d = pivots.data() + top;
            for (int k = 0; k < h; ++k) {
                const double l = column[k] / d[k];
                s = mulAdd(column[k], l, s);
                column[k] = l;
            }
            if (!settle(column, h, s, i)) return -1;
        }
        return 1;
    }

    int failedEquation = 0;

private:
    // d_i := k_ii - s for column i, whose h terms above the diagonal are
    // scaled and gave s; false when the pivot failed and the caller stops.
    bool settle(double* column, int h, double s, int i) {
        double pivot = column[h] - s;
        if (pivotFails(pivot, column[h])) {
            if (!replaceFailedPivots) {
                column[h] = pivot;
                failedEquation = i;
                return false;
            }
            pivot = smallestPivot;
        }
        column[h] = pivot;
        pivots[i] = pivot;
        return true;
    }

    const SkylineWideKernels* wide;
    double* stiffness;
    const std::uint32_t* diagonalAddresses;
    Columns col;
    bool replaceFailedPivots;
    // The pivots again in one contiguous row, for the scaling of each column.
    std::vector<double> pivots;
};

// A large system's groups of tall columns are factorised on every core, each
// group on one thread, the next groups taken while the earlier ones are still
// being finished: a group reads a column above it only once that column is
// factorised, and most of what it reads lies far above the groups still in
// hand. Each group does the very sums it does alone, so the factors do not
// depend on the number of threads. Below this many multiply-adds (about the
// sum of the squared heights of the tall columns) the cores cost more to
// wake than they save.
constexpr double leastSharedWork = 4.0e6;

// How the threads that share a factorisation keep step: the groups are taken
// in order, and each is counted factorised only once all before it are, so
// that "columns 1 .. c factorised" is one number that only grows (or turns
// negative when a pivot failed and the factorisation stops).
class SharedFactorisation {
public:
    // `report` is called with each group as it counts as begun (all before
    // it factorised), in order, on the thread that makes this object only.
    SharedFactorisation(Factorisation& work, const std::vector<ColumnGroup>& groups,
                        const std::function<void(const ColumnGroup&)>& report)
        : work(work), groups(groups), report(report), caller(std::this_thread::get_id()) {}

    // Takes groups until none is left or the factorisation stopped.
    // A group that cannot be finished (a failure, such as memory that its
    // work room could not have) stops the others, which would otherwise wait
    // for it without end; the failure is thrown again where the threads are
    // joined.
    void take() {
        try {
            takeGroups();
        } catch (...) {
            stop();
            throw;
        }
    }

    // After the threads have ended: reports the groups not reported yet
    // that the factorisation on one thread would have begun (every group
    // when it ended, else up to the one whose pivot failed); false when a
    // pivot failed.
    bool finish() {
        const int stopped = stopAt.load(std::memory_order_relaxed);
        const std::size_t begun = stopped < 0 ? groups.size() : static_cast<std::size_t>(stopped) + 1;
        for (; reported < begun; ++reported) report(groups[reported]);
        return stopped < 0;
    }

private:
    static bool waitFor(const void* self, int column) {
        return static_cast<const SharedFactorisation*>(self)->wait(column);
    }

    // Returns once columns 1 .. column are factorised (true) or the
    // factorisation stopped (false). A short spin first (a few thousand
    // pauses, well under a millisecond): the column is most often a moment
    // away, a group's last rows, and a sleep and a wake for each of a
    // large frame's hundreds of groups would cost more than the spin.
    bool wait(int column) const {
        int now = through.load(std::memory_order_acquire);
        for (int spins = 0; now >= 0 && now < column && spins < 2048; ++spins) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
            now = through.load(std::memory_order_acquire);
        }
        while (now >= 0 && now < column) {
            through.wait(now, std::memory_order_acquire);
            now = through.load(std::memory_order_acquire);
        }
        return now >= 0;
    }

    void takeGroups() {
        const SkylineColumnsReady ready{&SharedFactorisation::waitFor, this};
        const bool reporting = std::this_thread::get_id() == caller;
        for (;;) {
            if (reporting) reportBegun();
            const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
            if (k >= groups.size()) return;
            const ColumnGroup& group = groups[k];
            const int result = work.run(group, &ready);
            if (result == 0) return;
            if (result == -1) {
                // Every group before this one is factorised (its pivots were
                // read) and none after it can be: the first pivot that fails.
                stopAt.store(static_cast<int>(k), std::memory_order_relaxed);
                stop();
                return;
            }
            if (!wait(group.first - 1)) return;
            // Counted factorised unless the factorisation stopped meanwhile.
            int now = through.load(std::memory_order_relaxed);
            while (now >= 0 && !through.compare_exchange_weak(now, group.first + group.count - 1,
                                                             std::memory_order_release, std::memory_order_relaxed)) {
            }
            if (now < 0) return;
            through.notify_all();
        }
    }

    void stop() {
        through.store(-1, std::memory_order_release);
        through.notify_all();
    }

    // The groups whose columns before them are all factorised, on the
    // calling thread.
    void reportBegun() {
        const int done = through.load(std::memory_order_acquire);
        for (; reported < groups.size() && groups[reported].first - 1 <= done; ++reported)
            report(groups[reported]);
    }

    Factorisation& work;
    const std::vector<ColumnGroup>& groups;
    const std::function<void(const ColumnGroup&)>& report;
    const std::thread::id caller;
    std::size_t reported = 0; // the calling thread's
    std::atomic<std::size_t> next{0};
    // Columns 1 .. through are factorised; -1 once a pivot failed.
    mutable std::atomic<int> through{1};
    std::atomic<int> stopAt{-1};
};

// The factorisation, on the portable code alone (wide null) or with the
// heavy parts of the taller groups on the wide kernels.
int factorise(const SkylineWideKernels* wide, double* stiffness, const std::uint32_t* diagonalAddresses, int size,
              bool replaceFailedPivots, int& failedEquation, const SkylineProgress& progress) {
    failedEquation = 0;
    if (size <= 0) return 1;
    const Columns col{diagonalAddresses};
    if (pivotFails(stiffness[col.last(1)], stiffness[col.last(1)])) {
        if (!replaceFailedPivots) {
            failedEquation = 1;
            return -1;
        }
        stiffness[col.last(1)] = smallestPivot;
    }
    if (size <= 1) return 1;

    const std::vector<ColumnGroup> groups = groupsOf(wide, col, size);
    Factorisation work(wide, stiffness, diagonalAddresses, size, replaceFailedPivots);
    // Each group's columns are reported as it begins.
    const std::function<void(const ColumnGroup&)> report = [&](const ColumnGroup& group) {
        for (int c = group.first; c < group.first + group.count; ++c) reportUpwards(progress, c, size);
    };

    double sharedWork = 0.0;
    std::size_t tallGroups = 0;
    for (const ColumnGroup& group : groups)
        if (group.kind == ColumnGroup::wideGroup) {
            ++tallGroups;
            const double h = col.height(group.first);
            sharedWork += h * h * group.count;
        }
    const int threads = parallelThreads();
    if (threads > 1 && tallGroups >= 2 * static_cast<std::size_t>(threads) && sharedWork >= leastSharedWork) {
        SharedFactorisation shared(work, groups, report);
        parallelFor(threads, [&](int) { shared.take(); });
        if (!shared.finish()) {
            failedEquation = work.failedEquation;
            return -1;
        }
        return 1;
    }

    for (const ColumnGroup& group : groups) {
        report(group);
        if (work.run(group, nullptr) == -1) {
            failedEquation = work.failedEquation;
            return -1;
        }
    }
    return 1;
}

const SkylineWideKernels* kernelsOf(SkylinePath path) {
    if (path == SkylinePath::best) path = skylineBestPath();
    if (!skylinePathAvailable(path)) return nullptr;
    switch (path) {
    case SkylinePath::avx512:
        return skylineAvx512Kernels();
    case SkylinePath::avx2:
        return skylineAvx2Kernels();
    default:
        return nullptr;
    }
}

} // namespace

int skylineFactorOn(SkylinePath path, double* stiffness, const std::uint32_t* diagonalAddresses, int size,
                    bool replaceFailedPivots, int& failedEquation, const SkylineProgress& progress) {
    return factorise(kernelsOf(path), stiffness, diagonalAddresses, size, replaceFailedPivots, failedEquation,
                     progress);
}

int skylineFactor(double* stiffness, const std::uint32_t* diagonalAddresses, int size,
                  bool replaceFailedPivots, int& failedEquation, const SkylineProgress& progress) {
    return skylineFactorOn(SkylinePath::best, stiffness, diagonalAddresses, size, replaceFailedPivots,
                           failedEquation, progress);
}

namespace {

// y_i -= sum of l[k] y_k over the hi rows k from the column's top, for M load
// columns side by side (rows of M values from yt on): each column's sum
// taken row by row in order, as the general loop takes it, but in registers,
// where the general loop keeps its sums in memory and waits on each one.
template <int M> void reduceRow(const double* l, const double* yt, int hi, double* yi) {
    double s[M] = {};
    for (int k = 0; k < hi; ++k) {
        const double lk = l[k];
        const double* yk = yt + static_cast<std::ptrdiff_t>(k) * M;
        for (int j = 0; j < M; ++j) s[j] = mulAdd(lk, yk[j], s[j]);
    }
    for (int j = 0; j < M; ++j) yi[j] -= s[j];
}

void reduceRowOf(int m, const double* l, const double* yt, int hi, double* yi) {
    switch (m) {
    case 2: reduceRow<2>(l, yt, hi, yi); break;
    case 3: reduceRow<3>(l, yt, hi, yi); break;
    case 4: reduceRow<4>(l, yt, hi, yi); break;
    case 5: reduceRow<5>(l, yt, hi, yi); break;
    case 6: reduceRow<6>(l, yt, hi, yi); break;
    case 7: reduceRow<7>(l, yt, hi, yi); break;
    default: reduceRow<8>(l, yt, hi, yi); break;
    }
}

} // namespace

void skylineReduce(const double* stiffness, double* loads, const std::uint32_t* diagonalAddresses, int size,
                   int columns, const char* columnFlags, int flagCount, const SkylineProgress& progress) {
    if (size <= 0 || columns <= 0) return;
    const auto [col, treated, all, m] = sweepOf(diagonalAddresses, columns, columnFlags, flagCount);
    if (treated.empty()) return;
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
        if (all && m <= 8) {
            reduceRowOf(static_cast<int>(m), l, yt, hi, yi);
            continue;
        }
        if (all) { // contiguous rows of load values: vectorised along the columns
            for (std::ptrdiff_t j = 0; j < m; ++j) sums[j] = 0.0;
            for (int k = 0; k < hi; ++k) {
                const double lk = l[k];
                const double* yk = yt + k * m;
                for (std::ptrdiff_t j = 0; j < m; ++j) sums[j] += lk * yk[j];
            }
            for (std::ptrdiff_t j = 0; j < m; ++j) yi[j] -= sums[j];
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
    const auto [col, treated, all, m] = sweepOf(diagonalAddresses, columns, columnFlags, flagCount);
    if (treated.empty()) return;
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
        if (all) {
            for (int k = 0; k < hi; ++k) {
                const double lk = l[k];
                double* xk = xt + k * m;
                for (std::ptrdiff_t j = 0; j < m; ++j) xk[j] -= xi[j] * lk;
            }
            continue;
        }
        for (int k = 0; k < hi; ++k)
            for (int j : treated) xt[k * m + j] = mulAdd(-xi[j], l[k], xt[k * m + j]);
    }
}

void skylineMechanism(const double* stiffness, const std::uint32_t* diagonalAddresses, int failedEquation,
                      std::vector<double>& mode) {
    mode.assign(static_cast<std::size_t>(std::max(failedEquation, 0)), 0.0);
    if (failedEquation < 1) return;
    const Columns col{diagonalAddresses};
    mode[static_cast<std::size_t>(failedEquation - 1)] = 1.0;
    // Back substitution of L-transpose x = 0 above the failed equation.
    for (int c = failedEquation; c >= 2; --c) {
        const int h = col.height(c);
        const double x = mode[static_cast<std::size_t>(c - 1)];
        if (h == 0 || x == 0.0) continue;
        const double* l = stiffness + col.last(c) - h;
        double* above = mode.data() + (c - h - 1);
        for (int k = 0; k < h; ++k) above[k] -= x * l[k];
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
