// The factorisation on wide vectors held against the portable code: the same
// factors to round-off (to the last bit where no column is tall enough for
// the wide kernels), the same failed pivot, the same solutions.

#include "core/parallel.h"
#include "solver/numerics/skyline.h"
#include "solver/numerics/skyline_wide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace kel;

namespace {

// A positive definite system in skyline form from the top row of each column
// (1-based; top == column for a column with nothing above its diagonal):
// every term inside the profile non-zero, the diagonal above its row's sum.
struct System {
    std::string name;
    int size = 0;
    std::vector<int> tops; // tops[c - 1]
    std::vector<std::uint32_t> addresses;
    std::vector<double> stiffness;

    System(std::string what, std::vector<int> topRows) : name(std::move(what)), tops(std::move(topRows)) {
        size = static_cast<int>(tops.size());
        addresses.resize(tops.size());
        for (int c = 1; c <= size; ++c) addresses[c - 1] = static_cast<std::uint32_t>(c - tops[c - 1] + 1);
        stiffness.assign(static_cast<std::size_t>(skylineAddresses(addresses.data(), size)), 0.0);
        std::vector<double> rowSum(size + 1, 0.0);
        unsigned seed = 977u * static_cast<unsigned>(size);
        for (int c = 1; c <= size; ++c)
            for (int r = tops[c - 1]; r < c; ++r) {
                seed = seed * 1664525u + 1013904223u;
                const double v = static_cast<double>(seed >> 8) / 16777216.0 * 2.0 - 1.0; // -1 .. 1
                const double term = v == 0.0 ? 0.5 : v;
                at(r, c) = term;
                rowSum[r] += std::fabs(term);
                rowSum[c] += std::fabs(term);
            }
        for (int c = 1; c <= size; ++c) at(c, c) = rowSum[c] + 1.0;
    }
    double& at(int r, int c) { return stiffness[addresses[c - 1] - (c - r) - 1]; }
    double at(int r, int c) const {
        return r < tops[c - 1] ? 0.0 : stiffness[addresses[c - 1] - (c - r) - 1];
    }
    double k(int r, int c) const { return r <= c ? at(r, c) : at(c, r); }
    int tallest() const {
        int h = 0;
        for (int c = 1; c <= size; ++c) h = std::max(h, c - tops[c - 1]);
        return h;
    }
};

// A frame of nx x nz nodes a floor over `floors` floors, six equations a
// node, numbered floor by floor: each node's columns reach up to the first
// equation of its lowest-numbered neighbour (the node below it, or on the
// first floor the one before it in its row or line).
System frame(int nx, int nz, int floors) {
    std::vector<int> tops;
    const int perFloor = nx * nz;
    for (int f = 0; f < floors; ++f)
        for (int z = 0; z < nz; ++z)
            for (int x = 0; x < nx; ++x) {
                const int node = x + nx * z + perFloor * f;
                int lowest = node;
                if (x > 0) lowest = node - 1;
                if (z > 0) lowest = node - nx;
                if (f > 0) lowest = node - perFloor;
                for (int d = 0; d < 6; ++d) tops.push_back(6 * lowest + 1);
            }
    return System("frame " + std::to_string(nx) + "x" + std::to_string(nz) + "x" + std::to_string(floors),
                  std::move(tops));
}

System banded(int size, int band) {
    std::vector<int> tops;
    for (int c = 1; c <= size; ++c) tops.push_back(std::max(1, c - band));
    return System("band " + std::to_string(size) + "/" + std::to_string(band), std::move(tops));
}

// Groups of 1 to 6 columns sharing a top row at a random height up to
// `reach`, among them columns with nothing above the diagonal.
System ragged(int size, int reach, unsigned seed) {
    std::vector<int> tops;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    while (static_cast<int>(tops.size()) < size) {
        const int first = static_cast<int>(tops.size()) + 1;
        const int count = std::min(1 + next(6), size - first + 1);
        const int top = next(7) == 0 ? first : std::max(1, first - next(reach + 1));
        for (int b = 0; b < count; ++b) tops.push_back(top);
    }
    return System("ragged " + std::to_string(size) + "/" + std::to_string(reach), std::move(tops));
}

std::vector<SkylinePath> widePaths() { return {SkylinePath::avx2, SkylinePath::avx512}; }

const char* nameOf(SkylinePath path) { return path == SkylinePath::avx512 ? "avx512" : "avx2"; }

// Every term of the two factorisations within 1e-14 of the largest term of
// its column. Past a replaced pivot terms may overflow: an infinity (or
// what is left of two) must then be the same in both.
void expectSameFactors(const System& s, const std::vector<double>& expected, const std::vector<double>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (int c = 1; c <= s.size; ++c) {
        const std::size_t first = c == 1 ? 0 : s.addresses[c - 2], last = s.addresses[c - 1];
        double largest = 0.0;
        for (std::size_t a = first; a < last; ++a)
            if (std::isfinite(expected[a])) largest = std::max(largest, std::fabs(expected[a]));
        for (std::size_t a = first; a < last; ++a) {
            if (!std::isfinite(expected[a])) {
                ASSERT_TRUE(actual[a] == expected[a] || (std::isnan(actual[a]) && std::isnan(expected[a])))
                    << "column " << c << ": " << actual[a] << " against " << expected[a];
                continue;
            }
            ASSERT_LE(std::fabs(actual[a] - expected[a]), 1e-14 * largest)
                << "column " << c << ", row " << c - static_cast<int>(last - 1 - a) << ": " << actual[a]
                << " against " << expected[a];
        }
    }
}

struct Factors {
    std::vector<double> terms;
    int result = 0, failed = -1;
    std::vector<std::pair<int, int>> progress;
};

Factors factorOn(SkylinePath path, const System& s, bool replace) {
    Factors f;
    f.terms = s.stiffness;
    f.result = skylineFactorOn(path, f.terms.data(), s.addresses.data(), s.size, replace, f.failed,
                               [&f](int a, int b) { f.progress.emplace_back(a, b); });
    return f;
}

} // namespace

TEST(SkylineWide, FactorsAgreeWithThePortableCodeToRoundOff) {
    const System systems[] = {
        frame(4, 4, 4), frame(3, 5, 3),  banded(301, 97),          banded(130, 70),
        banded(90, 80), ragged(517, 150, 7), ragged(203, 120, 1234), ragged(96, 90, 42),
    };
    for (const SkylinePath path : widePaths()) {
        SCOPED_TRACE(nameOf(path));
        if (!skylinePathAvailable(path)) {
            std::printf("[ SKIPPED  ] this processor has no %s: that path is not tested\n", nameOf(path));
            continue;
        }
        for (const System& s : systems) {
            SCOPED_TRACE(s.name);
            ASSERT_GT(s.tallest(), 64) << "the system should reach the wide kernels";
            const Factors portable = factorOn(SkylinePath::portable, s, false);
            const Factors wide = factorOn(path, s, false);
            ASSERT_EQ(portable.result, 1);
            ASSERT_EQ(wide.result, 1);
            EXPECT_EQ(wide.failed, 0);
            EXPECT_EQ(wide.progress, portable.progress);
            expectSameFactors(s, portable.terms, wide.terms);
            EXPECT_NE(wide.terms, portable.terms) << "the wide kernels were not used";
        }
    }
}

TEST(SkylineWide, ShortColumnsGiveTheVeryFactorsOfThePortableCode) {
    // No column reaches more than 64 rows above its diagonal: the wide paths
    // leave everything to the portable code, as the golden structures need.
    const System systems[] = {frame(3, 3, 4), banded(200, 64), ragged(150, 58, 9)};
    for (const SkylinePath path : {SkylinePath::best, SkylinePath::avx2, SkylinePath::avx512}) {
        for (const System& s : systems) {
            SCOPED_TRACE(s.name);
            ASSERT_LE(s.tallest(), 64);
            const Factors portable = factorOn(SkylinePath::portable, s, false);
            const Factors wide = factorOn(path, s, false);
            ASSERT_EQ(wide.result, 1);
            EXPECT_EQ(wide.terms, portable.terms);
        }
    }
}

TEST(SkylineWide, SolutionsOnTheWideFactorsSatisfyTheEquations) {
    const System systems[] = {frame(4, 4, 4), ragged(517, 150, 7)};
    const int columns = 3;
    for (const SkylinePath path : widePaths()) {
        if (!skylinePathAvailable(path)) continue;
        SCOPED_TRACE(nameOf(path));
        for (const System& s : systems) {
            SCOPED_TRACE(s.name);
            Factors wide = factorOn(path, s, false);
            Factors portable = factorOn(SkylinePath::portable, s, false);
            ASSERT_EQ(wide.result, 1);
            std::vector<double> f(static_cast<std::size_t>(s.size) * columns);
            for (std::size_t e = 0; e < f.size(); ++e) f[e] = std::cos(0.37 * static_cast<double>(e));
            std::vector<double> x = f, y = f;
            skylineReduce(wide.terms.data(), x.data(), s.addresses.data(), s.size, columns);
            skylineBack(wide.terms.data(), x.data(), s.addresses.data(), s.size, columns);
            skylineReduce(portable.terms.data(), y.data(), s.addresses.data(), s.size, columns);
            skylineBack(portable.terms.data(), y.data(), s.addresses.data(), s.size, columns);
            for (int j = 0; j < columns; ++j) {
                double largest = 0.0;
                for (int e = 0; e < s.size; ++e) largest = std::max(largest, std::fabs(y[e * columns + j]));
                for (int e = 0; e < s.size; ++e)
                    ASSERT_NEAR(x[e * columns + j], y[e * columns + j], 1e-13 * largest) << "equation " << e + 1;
                // K x = f, row by row.
                for (int r = 1; r <= s.size; ++r) {
                    double sum = 0.0, scale = 0.0;
                    for (int c = 1; c <= s.size; ++c) {
                        const double term = s.k(r, c) * x[(c - 1) * columns + j];
                        sum += term;
                        scale = std::max(scale, std::fabs(term));
                    }
                    ASSERT_NEAR(sum, f[(r - 1) * columns + j], 1e-13 * scale) << "row " << r;
                }
            }
        }
    }
}

TEST(SkylineWide, AFailedPivotIsFoundAtTheSameEquation) {
    // The diagonal of one equation lowered by its own pivot leaves it a
    // mechanism (round-off left), by twice its pivot an unstable structure
    // (a negative pivot). Both paths stop there; carrying on, both make it
    // 1e-20 and finish, the columns after it alike.
    const System base = frame(4, 4, 4);
    const Factors sound = factorOn(SkylinePath::portable, base, false);
    ASSERT_EQ(sound.result, 1);
    struct Case {
        int equation;
        double lowered; // times the pivot
    };
    for (const SkylinePath path : widePaths()) {
        if (!skylinePathAvailable(path)) continue;
        SCOPED_TRACE(nameOf(path));
        for (const Case& c : {Case{base.size - 3, 1.0}, Case{base.size - 9, 2.0}, Case{base.size, 1.0},
                              Case{base.size / 2 + 4, 2.0}}) {
            SCOPED_TRACE(testing::Message() << "equation " << c.equation << " lowered by " << c.lowered);
            System s = base;
            ASSERT_GT(c.equation - s.tops[c.equation - 1], 64);
            s.at(c.equation, c.equation) -= c.lowered * sound.terms[s.addresses[c.equation - 1] - 1];

            const Factors portable = factorOn(SkylinePath::portable, s, false);
            const Factors wide = factorOn(path, s, false);
            EXPECT_EQ(portable.result, -1);
            EXPECT_EQ(portable.failed, c.equation);
            EXPECT_EQ(wide.result, -1);
            EXPECT_EQ(wide.failed, c.equation);
            const double d = wide.terms[s.addresses[c.equation - 1] - 1];
            if (c.lowered == 2.0) {
                EXPECT_LT(d, 0.0) << "the failed pivot is left in place";
            }

            const Factors portableOn = factorOn(SkylinePath::portable, s, true);
            const Factors wideOn = factorOn(path, s, true);
            EXPECT_EQ(wideOn.result, 1);
            EXPECT_EQ(wideOn.failed, 0);
            EXPECT_EQ(wideOn.terms[s.addresses[c.equation - 1] - 1], 1e-20);
            expectSameFactors(s, portableOn.terms, wideOn.terms);
        }
    }
}

TEST(SkylineWide, BestIsTheWidestPathTheProcessorRuns) {
    const SkylinePath best = skylineBestPath();
    EXPECT_TRUE(skylinePathAvailable(best));
    EXPECT_TRUE(skylinePathAvailable(SkylinePath::portable));
    if (skylinePathAvailable(SkylinePath::avx512))
        EXPECT_EQ(best, SkylinePath::avx512);
    else if (skylinePathAvailable(SkylinePath::avx2))
        EXPECT_EQ(best, SkylinePath::avx2);
    else
        EXPECT_EQ(best, SkylinePath::portable);
    // skylineFactor itself runs on it.
    const System s = ragged(203, 120, 1234);
    const Factors chosen = factorOn(best, s, false);
    std::vector<double> terms = s.stiffness;
    int failed = -1;
    ASSERT_EQ(skylineFactor(terms.data(), s.addresses.data(), s.size, false, failed), 1);
    EXPECT_EQ(terms, chosen.terms);
}

TEST(SkylineWide, FactorsDoNotDependOnTheThreadsSharingThem) {
    // Large enough for the tall groups to be shared out: each thread's
    // groups make the very sums that one thread makes, so every term, the
    // progress and a failed pivot are the same to the last bit. Among the
    // ragged system's tall groups lie short ones and columns with nothing
    // above them, which wait for all before them.
    struct Threads {
        explicit Threads(int n) { setParallelThreads(n); }
        ~Threads() { setParallelThreads(0); }
    };
    const System systems[] = {frame(5, 5, 5), ragged(1200, 220, 77)};
    for (const System& base : systems) {
        SCOPED_TRACE(base.name);
        Factors alone;
        {
            const Threads one(1);
            alone = factorOn(SkylinePath::best, base, false);
        }
        ASSERT_EQ(alone.result, 1);
        // A mechanism part way down stops both at the same equation, and
        // carrying on past it both end alike.
        System broken = base;
        const int equation = base.size * 2 / 3;
        broken.at(equation, equation) -= alone.terms[base.addresses[equation - 1] - 1];
        Factors brokenAlone, carriedAlone;
        {
            const Threads one(1);
            brokenAlone = factorOn(SkylinePath::best, broken, false);
            carriedAlone = factorOn(SkylinePath::best, broken, true);
        }
        ASSERT_EQ(brokenAlone.result, -1);
        for (const int threads : {2, 3}) {
            SCOPED_TRACE(testing::Message() << threads << " threads");
            const Threads shared(threads);
            for (int repeat = 0; repeat < 2; ++repeat) {
                const Factors f = factorOn(SkylinePath::best, base, false);
                ASSERT_EQ(f.result, 1);
                EXPECT_EQ(f.failed, 0);
                ASSERT_TRUE(f.terms == alone.terms) << "the factors differ from one thread's";
                EXPECT_EQ(f.progress, alone.progress);

                const Factors b = factorOn(SkylinePath::best, broken, false);
                EXPECT_EQ(b.result, -1);
                EXPECT_EQ(b.failed, brokenAlone.failed);
                EXPECT_EQ(b.progress, brokenAlone.progress);
                // The columns up to the failed one, which the mechanism is
                // traced from, as one thread leaves them.
                const std::size_t through = base.addresses[static_cast<std::size_t>(brokenAlone.failed) - 1];
                EXPECT_TRUE(std::equal(b.terms.begin(), b.terms.begin() + static_cast<std::ptrdiff_t>(through),
                                       brokenAlone.terms.begin()));

                const Factors c = factorOn(SkylinePath::best, broken, true);
                EXPECT_EQ(c.result, 1);
                EXPECT_TRUE(c.terms == carriedAlone.terms);
            }
        }
    }
}

TEST(SkylineWide, TheReductionSumsEveryLoadColumnRowByRowInOrder) {
    // y_i -= the sum of l_ki y_k taken row by row from the top of column i,
    // one multiply-add at a time, then y_i /= d_i: the order every results
    // file was made with, kept to the last bit whatever the number of load
    // columns.
    const auto mulAdd = [](double a, double b, double c) {
#ifdef __FMA__
        return std::fma(a, b, c);
#else
        return a * b + c;
#endif
    };
    const System s = frame(4, 4, 4);
    const Factors f = factorOn(SkylinePath::best, s, false);
    ASSERT_EQ(f.result, 1);
    for (const int columns : {2, 3, 4, 5, 7}) {
        SCOPED_TRACE(testing::Message() << columns << " load columns");
        std::vector<double> loads(static_cast<std::size_t>(s.size) * columns);
        for (std::size_t e = 0; e < loads.size(); ++e) loads[e] = std::sin(0.61 * static_cast<double>(e) + 0.2);
        std::vector<double> expected = loads;
        for (int i = 2; i <= s.size; ++i) {
            const int top = s.tops[i - 1];
            const double* l = f.terms.data() + s.addresses[i - 1] - 1 - (i - top);
            for (int j = 0; j < columns; ++j) {
                double sum = 0.0;
                for (int k = top; k < i; ++k) sum = mulAdd(l[k - top], expected[(k - 1) * columns + j], sum);
                expected[(i - 1) * columns + j] -= sum;
            }
        }
        for (int i = 1; i <= s.size; ++i)
            for (int j = 0; j < columns; ++j) expected[(i - 1) * columns + j] /= f.terms[s.addresses[i - 1] - 1];
        skylineReduce(f.terms.data(), loads.data(), s.addresses.data(), s.size, columns);
        EXPECT_TRUE(loads == expected) << "the reduction summed in another order";
    }
}
