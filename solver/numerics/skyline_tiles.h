// The register-tiled kernels of the skyline factorisation, written once for
// every instruction set: skyline_wide.cpp includes this file once per set,
// inside a namespace of its own, after defining
//   KEL_WIDE        the function attribute that names the instructions,
//   V, W            the vector type and the doubles it holds,
//   zero(), load(p), loadPart(p, n) (the first n < W doubles, the rest 0),
//   store(p, v), broadcast(x), fma(a, b, c) (a * b + c), total(v) (the sum
//   of the lanes), fmaWhere(a, b, c, bits) (a * b + c in the lanes whose
//   bit is set, c in the others: lane q of the vector at bit q),
//   lanes           how many columns the group holds side by side (a
//                   multiple of W, at most skylineWideGroup),
//   mostRows        how many rows one block reduces at once.
// No include guard: each inclusion makes another set of functions.

// The group's columns side by side: row r of the group is one row of
// `lanes` doubles, column b in lane b, so that a term l_kj of a column above
// multiplies a whole row of the group in a few vector multiply-adds and no
// sum across the lanes of a vector is ever needed.
constexpr int perRow = lanes / W; // vectors a row
static_assert(lanes % W == 0 && lanes <= skylineWideGroup, "whole vectors a row");

// Which lanes of a row take part: bit b for column b of the group.
using Lanes = std::uint32_t;

// Rows j .. j + J - 1 of the group (in rows), reduced by the columns j .. j +
// J - 1 above it, whose terms from row `from` on lie at l[t] (column j + t,
// row from + k at l[t][k]):
//   row j + t -= sum over rows k from `from` to j + t - 1 of l_k,j+t row k,
// the rows from `from` to j - 1 (n of them) in J x perRow sums in the
// registers, then the rows j .. j + t - 1 in order, each final before the next
// uses it. sums[t] holds what the columns' heads above `from` gave. Rows
// `from` + k with k < masked take part only in the lanes of which[k]
// (columns that reach that row); the rest in every lane.
// The cost of the whole solution is here: about height^2 multiply-adds per
// column, J x perRow of them for each row read.
template <int J>
KEL_WIDE void block(const double* const* l, double* rows, std::ptrdiff_t n, std::ptrdiff_t masked,
                    const Lanes* which, const double (*sums)[lanes]) {
    V acc[J][perRow];
    for (int t = 0; t < J; ++t)
        for (int v = 0; v < perRow; ++v) acc[t][v] = load(sums[t] + v * W);
    std::ptrdiff_t k = 0;
    for (; k < std::min(masked, n); ++k) {
        const double* row = rows + k * lanes;
        for (int t = 0; t < J; ++t) {
            const V x = broadcast(l[t][k]);
            for (int v = 0; v < perRow; ++v) acc[t][v] = fmaWhere(x, load(row + v * W), acc[t][v], which[k] >> (v * W));
        }
    }
    for (; k < n; ++k) {
        const double* row = rows + k * lanes;
        V g[perRow];
        for (int v = 0; v < perRow; ++v) g[v] = load(row + v * W);
        for (int t = 0; t < J; ++t) {
            V x = broadcast(l[t][k]);
            // Kept in a register: folded into each multiply-add instead, the
            // term would be loaded perRow times, and the loads would be the limit.
            asm("" : "+v"(x));
            for (int v = 0; v < perRow; ++v) acc[t][v] = fma(x, g[v], acc[t][v]);
        }
    }
    // The block's own rows, in order.
    double* own = rows + n * lanes;
    for (int t = 0; t < J; ++t) {
        for (int r = 0; r < t; ++r) {
            const std::ptrdiff_t kr = n + r;
            const V x = broadcast(l[t][kr]);
            const double* row = own + r * lanes;
            for (int v = 0; v < perRow; ++v)
                acc[t][v] = kr < masked ? fmaWhere(x, load(row + v * W), acc[t][v], which[kr] >> (v * W))
                                        : fma(x, load(row + v * W), acc[t][v]);
        }
        double* row = own + t * lanes;
        for (int v = 0; v < perRow; ++v) store(row + v * W, load(row + v * W) - acc[t][v]);
    }
}

KEL_WIDE void blockOf(int J, const double* const* l, double* rows, std::ptrdiff_t n, std::ptrdiff_t masked,
                      const Lanes* which, const double (*sums)[lanes]) {
    static_assert(mostRows >= 1 && mostRows <= 8, "one case per count below");
    switch (J) {
    case 1: block<1>(l, rows, n, masked, which, sums); break;
    case 2: if constexpr (mostRows >= 2) block<2>(l, rows, n, masked, which, sums); break;
    case 3: if constexpr (mostRows >= 3) block<3>(l, rows, n, masked, which, sums); break;
    case 4: if constexpr (mostRows >= 4) block<4>(l, rows, n, masked, which, sums); break;
    case 5: if constexpr (mostRows >= 5) block<5>(l, rows, n, masked, which, sums); break;
    case 6: if constexpr (mostRows >= 6) block<6>(l, rows, n, masked, which, sums); break;
    case 7: if constexpr (mostRows >= 7) block<7>(l, rows, n, masked, which, sums); break;
    default: if constexpr (mostRows >= 8) block<8>(l, rows, n, masked, which, sums); break;
    }
}

// sum += sum over k < n of l[k] row k, in the lanes of which[k] for k < masked.
KEL_WIDE void head(const double* l, const double* rows, std::ptrdiff_t n, std::ptrdiff_t masked,
                   const Lanes* which, double* sum) {
    V acc[perRow];
    for (int v = 0; v < perRow; ++v) acc[v] = load(sum + v * W);
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        const V x = broadcast(l[k]);
        const double* row = rows + k * lanes;
        for (int v = 0; v < perRow; ++v)
            acc[v] = k < masked ? fmaWhere(x, load(row + v * W), acc[v], which[k] >> (v * W))
                                : fma(x, load(row + v * W), acc[v]);
    }
    for (int v = 0; v < perRow; ++v) store(sum + v * W, acc[v]);
}

// The 0-based place of the diagonal of column c and the terms above it.
inline std::ptrdiff_t lastOf(const std::uint32_t* diagonal, int c) {
    return static_cast<std::ptrdiff_t>(diagonal[c - 1]) - 1;
}
inline int heightOf(const std::uint32_t* diagonal, int c) {
    return c == 1 ? 0 : static_cast<int>(diagonal[c - 1] - diagonal[c - 2]) - 1;
}

// Below this many rows shared by all the columns of a block, the columns above
// are taken one at a time.
constexpr int shortestBlock = 8;

KEL_WIDE bool reduceAbove(const double* stiffness, const std::uint32_t* diagonal, int first, int count,
                          double* const* g, const SkylineColumnsReady* ready) {
    int tops[lanes];
    int highest = first, lowest = 0; // the highest top row, and the lowest
    for (int b = 0; b < count; ++b) {
        tops[b] = first + b - heightOf(diagonal, first + b);
        highest = std::min(highest, tops[b]);
        lowest = std::max(lowest, tops[b]);
    }
    // The group's rows highest .. first - 1 side by side, 0 where a column
    // does not reach; which[r - highest]: the columns that reach row r, for
    // the rows above the lowest top.
    static thread_local std::vector<double> work;
    static thread_local std::vector<Lanes> reach;
    const std::ptrdiff_t height = first - highest;
    if (work.size() < static_cast<std::size_t>(height) * lanes) work.resize(static_cast<std::size_t>(height) * lanes);
    reach.assign(static_cast<std::size_t>(lowest - highest) + 1, 0);
    double* rows = work.data();
    for (int r = highest; r < first; ++r) {
        double* row = rows + (r - highest) * lanes;
        for (int b = 0; b < lanes; ++b) row[b] = b < count && r >= tops[b] ? g[b][r - tops[b]] : 0.0;
    }
    for (int b = 0; b < count; ++b)
        for (int r = tops[b]; r <= lowest; ++r) reach[r - highest] |= Lanes{1} << b;
    const std::ptrdiff_t masked = lowest - highest; // rows highest + k, k < masked, take part in some lanes only
    const Lanes* which = reach.data();

    alignas(64) double sums[mostRows][lanes];
    const double* l[mostRows];
    int j = highest + 1;
    while (j < first) {
        const int h = heightOf(diagonal, j);
        const int start = std::max(highest, j - h);
        if (h == 0 || start >= j) { // nothing shared with the group
            ++j;
            continue;
        }
        // Columns j .. j + columns - 1 share the rows from `common` to j - 1
        // with the group; each may reach above `common` (its head), and each
        // reaches the rows j .. of the block's earlier columns.
        int columns = 1, common = start;
        while (columns < mostRows && j + columns < first) {
            const int c = j + columns, hc = heightOf(diagonal, c);
            const int s = std::max(highest, c - hc);
            if (hc == 0 || s > j) break;
            common = std::max(common, s);
            ++columns;
        }
        if (j - common < shortestBlock) {
            columns = 1;
            common = start;
        }
        // The block reads columns j .. j + columns - 1 whole.
        if (ready != nullptr && !ready->wait(ready->context, j + columns - 1)) return false;
        for (int t = 0; t < columns; ++t) {
            for (int b = 0; b < lanes; ++b) sums[t][b] = 0.0;
            const int c = j + t, s = std::max(highest, c - heightOf(diagonal, c));
            if (s < common)
                head(stiffness + lastOf(diagonal, c) - (c - s), rows + (s - highest) * lanes, common - s,
                     masked - (s - highest), which + std::min<std::ptrdiff_t>(s - highest, masked), sums[t]);
        }
        for (int t = 0; t < columns; ++t) l[t] = stiffness + lastOf(diagonal, j + t) - (j + t - common);
        const std::ptrdiff_t above = common - highest;
        blockOf(columns, l, rows + above * lanes, j - common, std::max<std::ptrdiff_t>(masked - above, 0),
                which + std::min(above, masked), sums);
        j += columns;
    }
    for (int b = 0; b < count; ++b)
        for (int r = tops[b]; r < first; ++r) g[b][r - tops[b]] = rows[(r - highest) * lanes + b];
    return true;
}

KEL_WIDE double dot(const double* a, const double* b, std::ptrdiff_t n) {
    V s0 = zero(), s1 = zero(), s2 = zero(), s3 = zero();
    std::ptrdiff_t k = 0;
    for (; k + 4 * W <= n; k += 4 * W) {
        s0 = fma(load(a + k), load(b + k), s0);
        s1 = fma(load(a + k + W), load(b + k + W), s1);
        s2 = fma(load(a + k + 2 * W), load(b + k + 2 * W), s2);
        s3 = fma(load(a + k + 3 * W), load(b + k + 3 * W), s3);
    }
    for (; k + W <= n; k += W) s0 = fma(load(a + k), load(b + k), s0);
    if (k < n) s1 = fma(loadPart(a + k, n - k), loadPart(b + k, n - k), s1);
    return total((s0 + s2) + (s1 + s3));
}

KEL_WIDE double scale(double* column, const double* pivots, std::ptrdiff_t n) {
    V acc = zero();
    std::ptrdiff_t k = 0;
    for (; k + W <= n; k += W) {
        const V c = load(column + k);
        const V l = c / load(pivots + k);
        acc = fma(c, l, acc);
        store(column + k, l);
    }
    double sum = total(acc);
    for (; k < n; ++k) {
        const double l = column[k] / pivots[k];
        sum = __builtin_fma(column[k], l, sum);
        column[k] = l;
    }
    return sum;
}
