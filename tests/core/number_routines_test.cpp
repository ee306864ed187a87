#include "core/number_routines.h"

#include "platform/os.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NumberRoutines, RoundingHalvesAwayFromZeroOrDown) {
    struct Case {
        double x;
        int n;
        double pround, proundNew;
    };
    for (const Case& c : {Case{2.5, 0, 3, 2}, Case{-2.5, 0, -3, -2}, Case{1.23456, 3, 1.235, 1.235},
                          Case{0.0, 2, 0, 0}, Case{-1.2344, 3, -1.234, -1.234}, Case{2.6, 0, 3, 3},
                          Case{416231.4256, 0, 416231, 416231}, Case{1234.5, -1, 1230, 1230}}) {
        SCOPED_TRACE(c.x);
        EXPECT_DOUBLE_EQ(kel::pround(c.x, c.n), c.pround);
        EXPECT_DOUBLE_EQ(kel::pround_New(c.x, c.n), c.proundNew);
    }
    EXPECT_EQ(kel::pround(7), 7);
}

// The powers of ten are kept rather than worked out per value; a rounded
// value must still be the very one the power worked out at the time gives,
// to the last bit, or results files would change.
TEST(NumberRoutines, RoundingGivesTheValuesOfThePowerWorkedOut) {
    const auto direct = [](double x, int n, bool halfUp) {
        if (x == 0.0) return 0.0;
        volatile int exponent = n; // worked out when the program runs, as before
        const double scale = std::pow(10.0, static_cast<int>(exponent));
        const double t = std::fabs(x) * scale;
        const double fraction = t - std::floor(t);
        const bool up = halfUp ? fraction >= 0.5 : fraction > 0.5;
        const double r = (up ? std::ceil(t) : std::floor(t)) / scale;
        return x < 0 ? -r : r;
    };
    for (int n = -30; n <= 30; ++n) {
        SCOPED_TRACE(n);
        for (double x :
             {1.0, -2.5, 0.1, 1.23456789e-7, 987654.321, -3.14159265358979, 1e23, 4.99995e-5, 12.34565}) {
            EXPECT_EQ(kel::pround(x, n), direct(x, n, true)) << x;
            EXPECT_EQ(kel::pround_New(x, n), direct(x, n, false)) << x;
        }
    }
}

TEST(NumberRoutines, SignsAndGuards) {
    EXPECT_EQ(kel::roundup(1.2), 2);
    EXPECT_EQ(kel::roundup(-1.2), -2);
    EXPECT_EQ(kel::roundup(0.0), 0);
    EXPECT_EQ(kel::sgn(5e-9), 0);
    EXPECT_EQ(kel::sgn(-3), -1);
    EXPECT_EQ(kel::sgn(2e-8), 1);
    EXPECT_EQ(kel::sign(0.0), 1);
    EXPECT_EQ(kel::sign(-1e-12), -1);
    EXPECT_EQ(kel::check0(0.0), 0.0001);
    EXPECT_EQ(kel::check0(-9e-9), 0.0001);
    EXPECT_EQ(kel::check0(-2e-8), -2e-8);
    EXPECT_EQ(kel::checkTol(0.0001), 1);
    EXPECT_EQ(kel::checkTol(-0.00009), 0);
    EXPECT_EQ(kel::hypot3(0, 0, 0), 0);
    EXPECT_DOUBLE_EQ(kel::hypot3(2, -3, 6), 7);
    int a = 1, b = 2;
    kel::swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    float f = 1, g = 2;
    kel::swap(f, g);
    EXPECT_EQ(f, 2);
}

// A 4-column x 4-row table: column keys 10, 20, 30; row keys 1, 2, 3.
// Entry (row r, column c) = 100 r + c so that every pick is identifiable.
const double TABLE[] = {
    0, 10,  20,  30,  //
    1, 101, 102, 103, //
    2, 201, 202, 203, //
    3, 301, 302, 303, //
};

TEST(NumberRoutines, GetvalPicksOrInterpolates) {
    struct Case {
        double x, y;
        int interpolateColumns, interpolateRows;
        double expected;
    };
    for (const Case& c : {
             Case{5, 0.5, 0, 0, 101},    // below both first keys
             Case{40, 9, 1, 1, 303},     // above both last keys
             Case{20, 2, 0, 0, 202},     // on keys
             Case{12, 1, 0, 0, 102},     // between keys: the larger key's entry, not the nearer
             Case{15, 1, 1, 0, 101.5},   // interpolated across
             Case{20, 2.5, 0, 1, 252},   // interpolated down
             Case{25, 2.5, 1, 1, 252.5}, // both
             Case{25, 2.5, 1, 0, 302.5}, // across only: row 3
         }) {
        SCOPED_TRACE(testing::Message()
                     << c.x << "," << c.y << " " << c.interpolateColumns << c.interpolateRows);
        EXPECT_DOUBLE_EQ(kel::Getval(TABLE, c.x, c.y, 4, 4, c.interpolateColumns, c.interpolateRows),
                         c.expected);
    }
}

TEST(NumberRoutines, GetvalWithTwoRowsNeverInterpolatesDown) {
    const double table[] = {
        0, 10, 20, //
        5, 1,  2,  //
    };
    EXPECT_DOUBLE_EQ(kel::Getval(table, 15, 100, 3, 2, 1, 1), 1.5);
    EXPECT_DOUBLE_EQ(kel::Getval(table, 15, -100, 3, 2, 0, 1), 2);
}

TEST(NumberRoutines, EwaitSleepsTheWholeSeconds) {
    // The processor time spent must stay near zero while the wall clock moves.
    const double start = platform::monotonicSeconds();
    const std::clock_t cpu = std::clock();
    kel::ewait(1);
    const double wall = platform::monotonicSeconds() - start;
    const double busy = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    EXPECT_GE(wall, 0.99);
    EXPECT_LT(busy, 0.2);
    const double again = platform::monotonicSeconds();
    kel::ewait(0);
    kel::ewait(-3);
    EXPECT_LT(platform::monotonicSeconds() - again, 0.1);
}

} // namespace
