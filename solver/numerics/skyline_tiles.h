// The register-tiled kernels of the skyline factorisation, written once for
// every instruction set: skyline_wide.cpp includes this file once per set,
// inside a namespace of its own, after defining
//   KEL_WIDE       the function attribute that names the instructions,
//   V, W           the vector type and the doubles it holds,
//   zero(), load(p), loadPart(p, n) (the first n < W doubles, the rest 0),
//   store(p, v), fma(a, b, c) (a * b + c), total(v) (the sum of the lanes),
//   maxAbove       the columns above that one tile reduces at once.
// No include guard: each inclusion makes another set of functions.

constexpr int maxGroup = 6; // a node's six DOFs, as in the portable path

// The 0-based place of the diagonal of column c and the terms above it.
inline std::ptrdiff_t lastOf(const std::uint32_t* diagonal, int c) {
    return static_cast<std::ptrdiff_t>(diagonal[c - 1]) - 1;
}
inline int heightOf(const std::uint32_t* diagonal, int c) {
    return c == 1 ? 0 : static_cast<int>(diagonal[c - 1] - diagonal[c - 2]) - 1;
}

// out[t][b] += sum of l[t][k] * g[b][k] over k < n: J columns above against
// B columns of the group, J x B vector sums in registers, so that every
// vector loaded serves J or B multiply-adds. The cost of the whole solution
// is here: about 2 height^2 operations per column.
template <int J, int B>
KEL_WIDE void tile(const double* const* l, const double* const* g, std::ptrdiff_t n, double (*out)[maxGroup]) {
    V acc[J][B];
    for (int t = 0; t < J; ++t)
        for (int b = 0; b < B; ++b) acc[t][b] = zero();
    std::ptrdiff_t k = 0;
    for (; k + W <= n; k += W) {
        V lt[J];
        for (int t = 0; t < J; ++t) lt[t] = load(l[t] + k);
        for (int b = 0; b < B; ++b) {
            V gb = load(g[b] + k);
            // Kept in a register: folded into each multiply-add instead,
            // it would be loaded J times, and the loads would be the limit.
            if constexpr (J > 1) asm("" : "+v"(gb));
            for (int t = 0; t < J; ++t) acc[t][b] = fma(lt[t], gb, acc[t][b]);
        }
    }
    if (k < n) { // the last, partial vector: the lanes past n are zero
        const std::ptrdiff_t rest = n - k;
        V lt[J];
        for (int t = 0; t < J; ++t) lt[t] = loadPart(l[t] + k, rest);
        for (int b = 0; b < B; ++b) {
            const V gb = loadPart(g[b] + k, rest);
            for (int t = 0; t < J; ++t) acc[t][b] = fma(lt[t], gb, acc[t][b]);
        }
    }
    for (int t = 0; t < J; ++t)
        for (int b = 0; b < B; ++b) out[t][b] += total(acc[t][b]);
}

template <int J>
KEL_WIDE void tileOf(int count, const double* const* l, const double* const* g, std::ptrdiff_t n,
                     double (*out)[maxGroup]) {
    switch (count) {
    case 1:
        tile<J, 1>(l, g, n, out);
        break;
    case 2:
        tile<J, 2>(l, g, n, out);
        break;
    case 3:
        tile<J, 3>(l, g, n, out);
        break;
    case 4:
        tile<J, 4>(l, g, n, out);
        break;
    case 5:
        tile<J, 5>(l, g, n, out);
        break;
    default:
        tile<J, 6>(l, g, n, out);
        break;
    }
}

KEL_WIDE void tiles(int columns, int count, const double* const* l, const double* const* g, std::ptrdiff_t n,
                    double (*out)[maxGroup]) {
    static_assert(maxAbove >= 1 && maxAbove <= 4, "one case per width below");
    switch (columns) {
    case 1:
        tileOf<1>(count, l, g, n, out);
        break;
    case 2:
        if constexpr (maxAbove >= 2) tileOf<2>(count, l, g, n, out);
        break;
    case 3:
        if constexpr (maxAbove >= 3) tileOf<3>(count, l, g, n, out);
        break;
    default:
        if constexpr (maxAbove >= 4) tileOf<4>(count, l, g, n, out);
        break;
    }
}

// Row r of the shared rows of column c (above c) with a column of the group
// whose top row is `top`: from max(top, top of c) to c - 1.
inline int sharedStart(const std::uint32_t* diagonal, int top, int c) {
    const int h = heightOf(diagonal, c);
    return h == 0 ? c : std::max(top, c - h);
}

// Below this many rows shared by all the columns of a tile, the columns above
// are reduced one at a time: a short tile spends more on its sums than it saves.
constexpr int shortestTile = 2 * W;

KEL_WIDE void reduceAbove(const double* stiffness, const std::uint32_t* diagonal, int top, int first, int count,
                          double* const* g) {
    double sums[maxAbove][maxGroup];
    const double* l[maxAbove];
    const double* rows[maxGroup];
    int j = top + 1;
    while (j < first) {
        const int start = sharedStart(diagonal, top, j);
        if (start >= j) { // nothing shared with the group
            ++j;
            continue;
        }
        // Columns j .. j + J - 1 that share rows from `common` to j - 1 with
        // the group; each may reach above `common` (its own head) and reaches
        // the rows j .. of the tile's earlier columns (the triangle).
        int columns = 1, common = start;
        while (columns < maxAbove && j + columns < first) {
            const int s = sharedStart(diagonal, top, j + columns);
            if (s > j) break;
            common = std::max(common, s);
            ++columns;
        }
        if (j - common < shortestTile) columns = 1;
        for (int t = 0; t < columns; ++t)
            for (int b = 0; b < count; ++b) sums[t][b] = 0.0;
        if (columns == 1) common = start;
        // The heads, one column at a time.
        for (int t = 0; t < columns; ++t) {
            const int c = j + t, s = sharedStart(diagonal, top, c);
            if (s >= common) continue;
            const double* column = stiffness + lastOf(diagonal, c) - (c - s);
            for (int b = 0; b < count; ++b) rows[b] = g[b] + (s - top);
            tileOf<1>(count, &column, rows, common - s, sums + t);
        }
        // The rows all the tile's columns share.
        for (int t = 0; t < columns; ++t) l[t] = stiffness + lastOf(diagonal, j + t) - (j + t - common);
        for (int b = 0; b < count; ++b) rows[b] = g[b] + (common - top);
        tiles(columns, count, l, rows, j - common, sums);
        // The triangle, in order: row j + t of the group is final before the
        // columns after it use it.
        for (int t = 0; t < columns; ++t) {
            const int c = j + t;
            const double* column = stiffness + lastOf(diagonal, c) - (c - j); // row j of column c
            for (int b = 0; b < count; ++b) {
                double sum = sums[t][b];
                const double* gj = g[b] + (j - top);
                for (int r = 0; r < t; ++r) sum = __builtin_fma(column[r], gj[r], sum);
                g[b][c - top] -= sum;
            }
        }
        j += columns;
    }
}

KEL_WIDE double dot(const double* a, const double* b, std::ptrdiff_t n) {
    double sum[1][maxGroup] = {};
    const double* const g[1] = {b};
    tile<1, 1>(&a, g, n, sum);
    return sum[0][0];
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
