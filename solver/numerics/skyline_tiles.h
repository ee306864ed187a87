// The register-tiled kernels of the skyline factorisation, written once for
// every instruction set: skyline_wide.cpp includes this file once per set,
// inside a namespace of its own, after defining
//   KEL_WIDE       the function attribute that names the instructions,
//   V, W           the vector type and the doubles it holds,
//   zero(), load(p), loadPart(p, n) (the first n < W doubles, the rest 0),
//   store(p, v), fma(a, b, c) (a * b + c), total(v) (the sum of the lanes),
//   sumsInRegisters  how many vector sums a tile may keep in the registers.
// No include guard: each inclusion makes another set of functions.

// The rows of the group's columns are worked through in chunks of this many,
// copied side by side: a chunk of every column stays in the first-level
// cache while all the columns above stream past it once.
constexpr int chunkRows = 256;
constexpr int maxWideGroup = skylineWideGroup;

// The most columns above that one tile reduces at once, for `count` columns
// of the group: J x count sums, J + 1 operands and the loop in the registers.
constexpr int mostAbove(int count) { return std::min(4, std::max(1, sumsInRegisters / count)); }

// out[t][b] += sum of l[t][k] * g[b * chunkRows + k] over k < n: J columns
// above against B columns of the group, every vector loaded serving J or B
// multiply-adds. The cost of the whole solution is here: about height^2
// multiply-adds per column.
template <int J, int B>
KEL_WIDE void tile(const double* const* l, const double* g, std::ptrdiff_t n, double (*out)[maxWideGroup]) {
    V acc[J][B];
    for (int t = 0; t < J; ++t)
        for (int b = 0; b < B; ++b) acc[t][b] = zero();
    std::ptrdiff_t k = 0;
    for (; k + W <= n; k += W) {
        V lt[J];
        for (int t = 0; t < J; ++t) lt[t] = load(l[t] + k);
        for (int b = 0; b < B; ++b) {
            V gb = load(g + b * chunkRows + k);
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
            const V gb = loadPart(g + b * chunkRows + k, rest);
            for (int t = 0; t < J; ++t) acc[t][b] = fma(lt[t], gb, acc[t][b]);
        }
    }
    for (int t = 0; t < J; ++t)
        for (int b = 0; b < B; ++b) out[t][b] += total(acc[t][b]);
}

template <int B>
KEL_WIDE void tileOf(int columns, const double* const* l, const double* g, std::ptrdiff_t n,
                     double (*out)[maxWideGroup]) {
    switch (columns) {
    case 1:
        tile<1, B>(l, g, n, out);
        break;
    case 2:
        if constexpr (mostAbove(B) >= 2) tile<2, B>(l, g, n, out);
        break;
    case 3:
        if constexpr (mostAbove(B) >= 3) tile<3, B>(l, g, n, out);
        break;
    default:
        if constexpr (mostAbove(B) >= 4) tile<4, B>(l, g, n, out);
        break;
    }
}

KEL_WIDE void tiles(int columns, int count, const double* const* l, const double* g, std::ptrdiff_t n,
                    double (*out)[maxWideGroup]) {
    static_assert(maxWideGroup == 12, "one case per count below");
    switch (count) {
    case 1: tileOf<1>(columns, l, g, n, out); break;
    case 2: tileOf<2>(columns, l, g, n, out); break;
    case 3: tileOf<3>(columns, l, g, n, out); break;
    case 4: tileOf<4>(columns, l, g, n, out); break;
    case 5: tileOf<5>(columns, l, g, n, out); break;
    case 6: tileOf<6>(columns, l, g, n, out); break;
    case 7: tileOf<7>(columns, l, g, n, out); break;
    case 8: tileOf<8>(columns, l, g, n, out); break;
    case 9: tileOf<9>(columns, l, g, n, out); break;
    case 10: tileOf<10>(columns, l, g, n, out); break;
    case 11: tileOf<11>(columns, l, g, n, out); break;
    default: tileOf<12>(columns, l, g, n, out); break;
    }
}

// The 0-based place of the diagonal of column c and the terms above it.
inline std::ptrdiff_t lastOf(const std::uint32_t* diagonal, int c) {
    return static_cast<std::ptrdiff_t>(diagonal[c - 1]) - 1;
}
inline int heightOf(const std::uint32_t* diagonal, int c) {
    return c == 1 ? 0 : static_cast<int>(diagonal[c - 1] - diagonal[c - 2]) - 1;
}

// Below this many rows shared by all the columns of a tile, the columns above
// are reduced one at a time: a short tile spends more on its sums than it saves.
constexpr int shortestTile = 2 * W;

// For the rows j = jFrom .. jTo - 1 of the `count` chunk columns:
//   g_j -= sum of l_kj g_k over the rows k from kFrom to kTo - 1 that column j
//   also holds, k < j,
// with g row k (kFrom <= k < kTo) of chunk column b at chunk[b * chunkRows +
// k - kFrom] and its row j at target[b][j - jFrom]. Where the rows overlap
// (the chunk against itself), row j is final before the rows after it use it.
KEL_WIDE void reduceRows(const double* stiffness, const std::uint32_t* diagonal, int jFrom, int jTo, int kFrom,
                         int kTo, int count, const double* chunk, double* const* target) {
    double sums[4][maxWideGroup];
    const double* l[4];
    const int most = mostAbove(count);
    int j = jFrom;
    while (j < jTo) {
        const int h = heightOf(diagonal, j);
        const int start = std::max(kFrom, j - h), end = std::min(kTo, j);
        if (h == 0 || start >= end) { // nothing shared with the chunk
            ++j;
            continue;
        }
        // Columns j .. j + columns - 1 hold the rows from `common` to end - 1;
        // each may reach above `common` (its head), and below end, where the
        // chunk overlaps them, into the rows of the tile's earlier columns.
        int columns = 1, common = start;
        while (columns < most && j + columns < jTo) {
            const int c = j + columns, hc = heightOf(diagonal, c);
            const int s = std::max(kFrom, c - hc);
            if (hc == 0 || s > end) break;
            common = std::max(common, s);
            ++columns;
        }
        if (end - common < shortestTile) {
            columns = 1;
            common = start;
        }
        for (int t = 0; t < columns; ++t)
            for (int b = 0; b < count; ++b) sums[t][b] = 0.0;
        for (int t = 0; t < columns; ++t) { // the heads, one column at a time
            const int c = j + t, s = std::max(kFrom, c - heightOf(diagonal, c));
            if (s >= common) continue;
            const double* column = stiffness + lastOf(diagonal, c) - (c - s);
            tiles(1, count, &column, chunk + (s - kFrom), common - s, sums + t);
        }
        for (int t = 0; t < columns; ++t) l[t] = stiffness + lastOf(diagonal, j + t) - (j + t - common);
        tiles(columns, count, l, chunk + (common - kFrom), end - common, sums);
        for (int t = 0; t < columns; ++t) {
            const int c = j + t;
            const int below = std::min(kTo, c) - end; // the overlap: rows end .. of the tile's columns
            const double* column = stiffness + lastOf(diagonal, c) - (c - end);
            for (int b = 0; b < count; ++b) {
                double sum = sums[t][b];
                const double* g = chunk + b * chunkRows + (end - kFrom);
                for (int r = 0; r < below; ++r) sum = __builtin_fma(column[r], g[r], sum);
                target[b][c - jFrom] -= sum;
            }
        }
        j += columns;
    }
}

// The group's columns first .. first + count - 1 (count <= maxWideGroup, each
// with terms above its diagonal), g[b] holding column first + b from its top
// row down: every row above `first` reduced by the columns above it.
KEL_WIDE void reduceAbove(const double* stiffness, const std::uint32_t* diagonal, int first, int count,
                          double* const* g) {
    // The columns in the order of their top rows, so that the columns a chunk
    // reaches are always the first ones.
    int order[maxWideGroup], tops[maxWideGroup];
    for (int b = 0; b < count; ++b) {
        tops[b] = first + b - heightOf(diagonal, first + b);
        int a = b; // insertion, stable: a dozen columns at most
        for (; a > 0 && tops[order[a - 1]] > tops[b]; --a) order[a] = order[a - 1];
        order[a] = b;
    }
    alignas(64) double chunk[maxWideGroup * chunkRows];
    double* target[maxWideGroup];
    // Chunks of rows k0 .. k1 - 1 from the highest top down; a column whose
    // top falls inside a chunk goes through the rest of it in a pass of its
    // own (with the other columns of that top), so that no pass is cut short
    // where the next column begins.
    int k0 = tops[order[0]];
    while (k0 < first - 1) { // row first - 1 is no row k of any row j above first
        const int k1 = std::min(k0 + chunkRows, first);
        for (int a = 0, next = 0; a < count && tops[order[a]] < k1; a = next) {
            const int kFrom = std::max(k0, tops[order[a]]);
            for (next = a; next < count && std::max(k0, tops[order[next]]) == kFrom;) ++next;
            const int active = next - a, rows = k1 - kFrom;
            double* const* g0 = g; // the pass's columns: g[order[a + p]]
            const int* pass = order + a;
            for (int p = 0; p < active; ++p) {
                const double* from = g0[pass[p]] + (kFrom - tops[pass[p]]);
                std::copy(from, from + rows, chunk + p * chunkRows);
            }
            // The chunk against itself, in the copy, then back into the columns.
            for (int p = 0; p < active; ++p) target[p] = chunk + p * chunkRows + 1;
            reduceRows(stiffness, diagonal, kFrom + 1, k1, kFrom, k1, active, chunk, target);
            for (int p = 0; p < active; ++p)
                std::copy(chunk + p * chunkRows, chunk + p * chunkRows + rows, g0[pass[p]] + (kFrom - tops[pass[p]]));
            // The rows below it, up to the group, against the final chunk.
            for (int p = 0; p < active; ++p) target[p] = g0[pass[p]] + (k1 - tops[pass[p]]);
            reduceRows(stiffness, diagonal, k1, first, kFrom, k1, active, chunk, target);
        }
        k0 = k1;
    }
}

KEL_WIDE double dot(const double* a, const double* b, std::ptrdiff_t n) {
    V s0 = zero(), s1 = zero();
    std::ptrdiff_t k = 0;
    for (; k + 2 * W <= n; k += 2 * W) {
        s0 = fma(load(a + k), load(b + k), s0);
        s1 = fma(load(a + k + W), load(b + k + W), s1);
    }
    for (; k + W <= n; k += W) s0 = fma(load(a + k), load(b + k), s0);
    if (k < n) s1 = fma(loadPart(a + k, n - k), loadPart(b + k, n - k), s1);
    return total(s0 + s1);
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
