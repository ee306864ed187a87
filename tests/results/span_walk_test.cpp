// The values along a span read by a walk in order equal, to the last bit, the
// values of the same points read one by one, each from a search of its own
// and an integration from the span start (the reference below), for spans
// with point loads, partial, trapezoidal and triangular distributed loads,
// moments, several load columns and a tapered member, at points on, near and
// between the stations, beyond the span and not a number, read in order, in
// reverse and shuffled.

#include "span_fixture.h"

#include "results/member_span_results.h"
#include "results/span_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using kel::spans::guarded;
using kel::spans::samePosition;
using results_test::Beam;
using results_test::SpanStructure;

// ---- Reference: every point on its own --------------------------------------

void referenceValues(const Structure& st, int span, int column, double x, int mode, double out[10]) {
    auto& arrays = st.spanResults();
    const int n = arrays._nbrks[span][column];
    const std::vector<double>& xp = arrays._xp[span][column];
    const auto& vl = arrays._vl[span][column];
    const auto& vr = arrays._vr[span][column];
    const auto& ml = arrays._ml[span][column];
    const auto& mr = arrays._mr[span][column];
    const auto& wl = arrays._wl[span][column];
    const auto& wr = arrays._wr[span][column];
    // Lines up the ten values on one side of station k in the order that values() of the walk
    // returns them, such as the axial force first, the shear along y third and its moment fourth.
    // The tests compare index by index, so this order has to match the one used further down for a
    // point inside an interval.
    auto side = [&](int k, bool left, double* v) {
        const auto& V = left ? vl : vr;
        const auto& M = left ? ml : mr;
        const auto& W = left ? wl : wr;
        const double row[10] = {V[2][k], M[2][k], V[1][k], M[0][k], W[1][k],
                                W[3][k], V[0][k], M[1][k], W[0][k], W[4][k]};
        std::copy(row, row + 10, v);
    };
    // A linear search from the span start for the first station within
    // samePosition of x.
    for (int k = 0; k < n; ++k) {
        // Written as a negated <= so that a NaN, whether the point or the station, fails the
        // comparison and is passed over instead of matching.
        if (!(std::fabs(xp[k] - x) <= samePosition)) continue;
        double left[10], right[10];
        side(k, true, left);
        side(k, false, right);
        for (int i = 0; i < 10; ++i) {
            // The two span ends ignore the mode, since there is no interval beyond them to give
            // another side. Between them, mode 4 takes the value of larger magnitude with its
            // sign, so left 3 and right -5 give -5. Ties go to the left in modes 2, 3 and 4, which
            // matters for 0.0 against -0.0 because the results are compared by their bits.
            if (k == 0)
                out[i] = right[i];
            else if (k == n - 1)
                out[i] = left[i];
            else if (mode == 0)
                out[i] = left[i];
            else if (mode == 1)
                out[i] = right[i];
            else if (mode == 3)
                out[i] = std::min(left[i], right[i]);
            else if (mode == 4)
                out[i] = std::fabs(right[i]) > std::fabs(left[i]) ? right[i] : left[i];
            else
                out[i] = std::max(left[i], right[i]);
        }
        return;
    }
    // The zeros are the answer for a point beyond the last station and for a span of fewer than
    // two stations; both return before anything is read from an interval.
    std::fill(out, out + 10, 0.0);
    if (n < 2) return;
    int k = 1;
    while (k < n && !(x < xp[k])) ++k;
    // A NaN is less than no station, so the search runs to n and would give zeros like a point
    // beyond the end. Putting it in the first interval lets the NaN pass through the arithmetic
    // into the result.
    if (std::isnan(x)) k = 1;
    if (k == n) return;
    const double d = guarded(xp[k] - xp[k - 1]);
    // Negative for a point before the span start, which stays in the first interval: x = -1 with a
    // first station at 0 gives s = -1, and the formulas below extend backwards.
    const double s = x - xp[k - 1];
    // Load intensity at s, from the right side of the station before to the left side of the one
    // after. With -4 and -20 at the ends of 220 in, s = 55 gives -4 - 16 * 55 / 220 = -8.
    auto linear = [&](int row) {
        const double w0 = wr[row][k - 1];
        return w0 + (wl[row][k] - w0) * s / d;
    };
    // Load gathered from the station before up to s, the exact integral of the line above. For the
    // same -4 to -20 over 220 in, s = 55 gives -220 - 110 = -330, which is the mean of -4 and -8
    // times 55. The order of the operations counts too, since the results must agree to the last
    // bit.
    auto integral = [&](int row) {
        const double w0 = wr[row][k - 1];
        return w0 * s + (wl[row][k] - w0) * s * s / (2 * d);
    };
    // The axial force falls by the gathered load, while the other forces and the third moment grow
    // by it. Swapping the sign or the load row would still give the right values at the station
    // itself, where s is 0.
    out[0] = vr[2][k - 1] - integral(2);
    out[1] = mr[2][k - 1] + integral(5);
    out[2] = vr[1][k - 1] + integral(1);
    out[6] = vr[0][k - 1] + integral(0);
    out[4] = linear(1);
    out[8] = linear(0);
    out[5] = linear(3);
    out[9] = linear(4);
    // The two bending moments come from the same interval cubic that the span code offers, so this
    // reference tests which interval and distance are used and not the coefficients of the cubic.
    out[3] = kel::spans::intervalMoment(st.spanResults(), span, column, k, 0).at(s);
    out[7] = kel::spans::intervalMoment(st.spanResults(), span, column, k, 1).at(s);
}

double referenceDeflection(const Structure& st, int direction, int span, int column, double startRotation,
                           double x) {
    auto& arrays = st.spanResults();
    // Column 0 is tested as well as the column asked for, because the span length below is read
    // from the last station of column 0.
    const int n = arrays._nbrks[span][0] < 2 ? 0 : arrays._nbrks[span][column];
    if (n < 2) return 0.0;
    const kel::spans::Direction r = kel::spans::direction(direction);
    const std::vector<double>& xp = arrays._xp[span][column];
    const double L = arrays._xp[span][0][arrays._nbrks[span][0] - 1];
    const double E = st.curMaterial.emod[direction];
    const double G = E / (2 * (1 + st.curMaterial.poiss[direction]));
    // Section values are taken as constant over an interval, at the mean of its two stations. This
    // is what makes a tapered member depend on how finely it is divided.
    auto mean = [](kel::StationRows::ConstRow row, int k) { return (row[k - 1] + row[k]) / 2; };
    double bending = 0.0, shear = 0.0, theta = startRotation, slope = 0.0;
    // Sums the intervals that start before x, each from the state left by the one before. A point
    // at or before the start, or a NaN, enters no interval and gives 0; a point beyond the end
    // gives the deflection at the end.
    for (int k = 1; k < n && xp[k - 1] < x; ++k) {
        const double len = xp[k] - xp[k - 1];
        // Stations may coincide, for instance under two loads at one position. Such an interval
        // has no length to integrate over and adds nothing.
        if (xp[k] <= 0.0 || len <= 0.0) continue;
        const double A = mean(arrays._st[span][column][0], k);
        const double I = mean(arrays._st[span][column][r.inertia], k);
        const double f = mean(arrays._st[span][column][r.shear], k);
        const double AG = A * G;
        // A constant shear rotation from the difference of the end moments over the span length.
        // It is set once, with the section of the first interval, and then applied to all the
        // later ones even where the member tapers. Equal end moments give no rotation.
        if (k == 1 && AG > 0.0 && L > 0.0)
            slope = (arrays._mr[span][column][r.moment][0] - arrays._ml[span][column][r.moment][n - 1]) * f /
                    AG / L;
        // The whole interval if x lies past it, else the part up to x: between stations at 60 and
        // 120, x = 100 gives D = 40.
        const double D = std::min(x, xp[k]) - xp[k - 1];
        const kel::spans::Cubic M = kel::spans::intervalMoment(st.spanResults(), span, column, k, direction);
        if (E * I > 0.0) {
            // The deflection has to be advanced before the rotation. It uses the rotation at the
            // start of the interval, and the lever term already holds what the curvature inside
            // the interval adds, so updating theta first would count that curvature twice.
            bending += D * theta + M.lever(D) / (E * I);
            theta += M.area(D) / (E * I);
        } else {
            // Without bending stiffness no curvature can be worked out, so the interval continues
            // straight on at the rotation it started with.
            bending += D * theta;
        }
        if (AG > 0.0)
            shear -= kel::spans::shearArea(arrays._vr[span][column][r.force][k - 1],
                                           arrays._wr[span][column][r.load][k - 1],
                                           arrays._wl[span][column][r.load][k], len, D) *
                     f / AG;
        // Outside the test of AG on purpose of the sum: slope stays 0 unless the first interval
        // had shear stiffness, and once set it applies over the full length covered.
        shear -= D * slope;
    }
    return bending + shear;
}

// ---- Spans -----------------------------------------------------------------------

el_loads load(int type, const char* cases, std::initializer_list<double> values, int group = 1) {
    // The values fill load_value from index 0 without a bounds check. For type 1 they are the
    // start, the end and then the components, so the y intensity stands at index 3, as in
    // addUniformY of the fixture.
    el_loads l;
    l.activity = 1;
    // Has to equal the group of the current element. The tapered case moves the element to group 2
    // and therefore passes 2 here.
    l.group = group;
    l.caselist = cases;
    l.elemlist = "1";
    l.ldtype = type;
    l.ldsys = 1;
    int i = 0;
    for (double v : values) l.load_value[i++] = v;
    return l;
}

el_loads pointLoads(const char* cases, const char* positions, double fy, double mz = 0.0, double fx = 0.0,
                    int group = 1) {
    // A point load has its positions in dist_list as text, and one list gives the same load at
    // several places. The y force stands at index 2 and the z moment at index 6.
    el_loads l = load(0, cases, {0.0, fx, fy, 0.0, 0.0, 0.0, mz}, group);
    l.dist_list = positions;
    return l;
}

struct Case {
    const char* name;
    int cases;
    // The number of rows sets the number of columns, and a row needs one factor for each of the
    // load cases.
    std::vector<std::vector<double>> combination; // one row per column
    bool tapered;
    std::vector<el_loads> loads;
};

std::vector<Case> cases() {
    const double L = Beam{}.L; // 240 in
    std::vector<Case> table;
    // Two loads fall on the same position, and the one at 0.00005 in lies within the station
    // tolerance of the span start.
    table.push_back({"point loads at stations", 1, {{1.0}}, false,
                     {pointLoads("1", "60,60,0.00005", -800.0), pointLoads("1", "200", -300.0, 0.0, 150.0)}});
    table.push_back({"partial uniform", 1, {{1.0}}, false,
                     {load(1, "1", {30.0, 170.0, 0.0, -12.0, 0.0, 0.0, 0.0, 0.0})}});
    table.push_back({"trapezoidal and triangular", 1, {{1.0}}, false,
                     {load(2, "1", {10.0, 230.0, 0.0, 0.0, -4.0, -20.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}),
                      load(3, "1", {40.0, 100.0, 180.0, 0.0, -9.0, 0.0, 0.0, 0.0, 0.0})}});
    table.push_back({"distributed and point moments, axial and torsion", 1, {{1.0}}, false,
                     {load(1, "1", {0.0, L, 2.0, -5.0, 1.5, 30.0, 0.0, 8.0}),
                      pointLoads("1", "80", -200.0, 5000.0, 40.0),
                      load(2, "1", {50.0, 150.0, 0.0, 0.0, 3.0, -6.0, 0.0, 0.0, 0.0, 0.0, -40.0, 60.0, 0.0, 0.0})}});
    // The intensity rises by 24 over 240 in, so it passes through zero at 100 in, away from any
    // end of the load.
    table.push_back({"load changing sign inside the span", 1, {{1.0}}, false,
                     {load(2, "1", {0.0, L, 0.0, 0.0, -10.0, 14.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})}});
    // The first column combines 1.2 * -10 + 1.6 * -25 = -52 lb/in up to 120 in and -12 beyond. The
    // point loads at 120.00004 and 239.99995 lie within the tolerance of the end of that load and
    // of the span end.
    table.push_back({"several columns", 3, {{1.2, 1.6, 0.0}, {0.9, 0.0, 1.0}, {1.0, 1.0, 1.0}}, false,
                     {load(1, "1", {0.0, L, 0.0, -10.0, 0.0, 0.0, 0.0, 0.0}),
                      load(1, "2", {0.0, 120.0, 0.0, -25.0, 0.0, 0.0, 0.0, 0.0}),
                      pointLoads("3", "120.00004,47.5", -600.0), pointLoads("2", "239.99995", -100.0)}});
    table.push_back({"tapered member", 1, {{1.0}}, true,
                     {load(1, "1", {0.0, L, 0.0, -10.0, 0.0, 0.0, 0.0, 0.0}, 2),
                      pointLoads("1", "100", -400.0, 0.0, 0.0, 2)}});
    table.push_back({"no load", 1, {{1.0}}, false, {}});
    return table;
}

// The end forces of a span that are in balance with nothing in particular:
// the values along it need not be those of any analysis to be read alike.
std::vector<std::vector<double>> ends(int columns) {
    std::vector<std::vector<double>> e(12, std::vector<double>(static_cast<std::size_t>(columns), 0.0));
    for (int c = 0; c < columns; ++c) {
        // Scales the forces by column, so 35 becomes 60.9 in column 2. Equal columns would hide a
        // walk that reads the wrong one.
        const double f = 1.0 + 0.37 * c;
        const double row[12] = {35 * f, 1200 * f, -18 * f, 20000 * f, -3000 * f, 400 * f,
                                -30 * f, 900 * f, 11 * f, -15000 * f, 2500 * f, -350 * f};
        for (int r = 0; r < 12; ++r) e[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = row[r];
    }
    return e;
}

// Points on, near and between the stations of a column, and outside the span.
std::vector<double> pointsOf(const Structure& st, int column) {
    const int n = st.spanResults()._nbrks[0][column];
    const std::vector<double>& xp = st.spanResults()._xp[0][column];
    std::vector<double> points;
    for (int k = 0; k < n; ++k) {
        // Multiples below 1 fall inside the tolerance, 1 on its limit and those above outside. The
        // multiple 0 gives the station twice, so a repeated point is read as well.
        for (double f : {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0})
            for (double sign : {-1.0, 1.0}) points.push_back(xp[k] + sign * f * samePosition);
        // The next representable numbers outward from the limit, where a differently rounded
        // comparison would pick the other branch.
        points.push_back(std::nextafter(xp[k] + samePosition, 1e9));
        points.push_back(std::nextafter(xp[k] - samePosition, -1e9));
        if (k > 0) points.push_back((xp[k - 1] + xp[k]) / 2);
    }
    const double L = xp[n - 1];
    for (int i = 0; i <= 20; ++i) points.push_back(L * i / 20);
    for (double x : {-1.0, L + 1.0, L + 3 * samePosition, 1e300}) points.push_back(x);
    return points;
}

bool sameBits(double a, double b) {
    // Comparing bytes tells 0.0 from -0.0 and accepts a NaN against the same NaN; == would do the
    // opposite in both cases.
    return std::memcmp(&a, &b, sizeof a) == 0;
}


TEST(SpanWalk, ReadsEveryPointOfEverySpanAsThePointByPointReference) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int checked = 0;
    for (const Case& t : cases()) {
        SCOPED_TRACE(t.name);
        SpanStructure s(Beam{}, t.cases, t.combination);
        if (t.tapered) {
            // Set before the build, which reads the element and its properties. Entries 5 and 6
            // held the shear factor for group 1 and are overwritten here.
            s.curElement.group = 2;
            s.curProperty.value[4] = -0.4; // area and inertias fall off along the span
            s.curProperty.value[5] = -0.4;
            s.curProperty.value[6] = -0.4;
            s.curProperty.value[8] = 1.0;
            s.curProperty.value[9] = 3.0;
            s.curProperty.value[10] = 3.0;
        }
        for (const el_loads& l : t.loads) s.addElementLoad(l);
        const int columns = static_cast<int>(t.combination.size());
        // The arrays must be shaped for the number of columns before the build writes stations
        // into them.
        ASSERT_EQ(s.Get3spc(1, columns), 1);
        int code0 = 0, code1 = 0;
        ASSERT_EQ(s.build(ends(columns), &code0, &code1), 1);
        for (int c = 0; c < columns; ++c) {
            SCOPED_TRACE(c);
            if (t.tapered) {
                // The loads alone call for stations at 0, 100 and 240 in; the rest come from
                // dividing the tapered member.
                EXPECT_GE(s.spanResults()._nbrks[0][c], 22);
            }
            double rotation[2];
            // One start rotation for each direction. The reference and the walk both receive it,
            // so its own value is not under test here.
            s._d3rot(0, c, s.beam.L, &rotation[0], &rotation[1]);
            std::vector<double> ascending = pointsOf(s, c);
            std::sort(ascending.begin(), ascending.end());
            std::vector<double> descending(ascending.rbegin(), ascending.rend());
            std::vector<double> shuffled = ascending;
            std::mt19937 random(7);
            std::shuffle(shuffled.begin(), shuffled.end(), random);
            // The NaNs go in after the sort, whose ordering they would break. The one in the
            // middle shows that the points read after it are not disturbed.
            shuffled.insert(shuffled.begin() + static_cast<long>(shuffled.size() / 2), nan);
            shuffled.push_back(nan);
            for (const std::vector<double>* order : {&ascending, &descending, &shuffled}) {
                // One walk for all the values and one for the deflections, as
                // the results file and the envelopes read them.
                kel::spans::SpanWalk walk(s, 0, c);
                for (double x : *order)
                    for (int mode : {0, 1, 2, 3, 4}) {
                        double expected[10], got[10];
                        referenceValues(s, 0, c, x, mode, expected);
                        walk.values(x, mode, got);
                        for (int i = 0; i < 10; ++i)
                            if (!sameBits(expected[i], got[i]))
                                ADD_FAILURE() << "x " << x << " mode " << mode << " value " << i << ": "
                                              << expected[i] << " walked " << got[i];
                        ++checked;
                    }
                // Both sides from one search, as the envelopes read them,
                // equal the values, the station test and the right side
                // read apart.
                kel::spans::SpanWalk both(s, 0, c), apart(s, 0, c);
                // The two walks are separate so that the position kept by one cannot help or
                // disturb the other.
                for (double x : *order) {
                    double left[10], right[10], expectedLeft[10], expectedRight[10];
                    const bool station = both.bothSides(x, left, right);
                    apart.values(x, 0, expectedLeft);
                    const bool expectedStation = apart.atStation(x);
                    if (expectedStation) apart.values(x, 1, expectedRight);
                    EXPECT_EQ(station, expectedStation) << "x " << x;
                    for (int i = 0; i < 10; ++i) {
                        if (!sameBits(expectedLeft[i], left[i]))
                            ADD_FAILURE() << "x " << x << " left value " << i;
                        // The right side is compared at stations alone; elsewhere no expected
                        // right side has been read.
                        if (station && expectedStation && !sameBits(expectedRight[i], right[i]))
                            ADD_FAILURE() << "x " << x << " right value " << i;
                    }
                }
                kel::spans::SpanWalk deflections(s, 0, c);
                // The directions alternate at each point on one walk, so sums kept for one
                // direction must not leak into the other.
                for (double x : *order)
                    for (int d = 0; d < 2; ++d) {
                        const double expected = referenceDeflection(s, d, 0, c, rotation[d], x);
                        const double got = deflections.deflection(d, rotation[d], x);
                        if (!sameBits(expected, got))
                            ADD_FAILURE() << "x " << x << " direction " << d << ": " << expected << " walked "
                                          << got;
                        // The structure's own one-point readers agree as well.
                        EXPECT_TRUE(sameBits(expected, s._d3_at_x(d, 0, c, rotation[d], x)));
                    }
            }
        }
    }
    // Guards against loops that compare nothing. A column of two stations already gives 58 points,
    // or 60 with the NaNs, hence (58 + 58 + 60) * 5 = 880 checks.
    EXPECT_GT(checked, 1000);
}

TEST(SpanWalk, AWalkRestartsWithANewStartRotationOrAnEarlierPoint) {
    SpanStructure s(Beam{}, 1, {{1.0}});
    s.addElementLoad(load(1, "1", {0.0, 240.0, 0.0, -10.0, 0.0, 0.0, 0.0, 0.0}));
    s.addElementLoad(pointLoads("1", "60,60", -500.0));
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    int code0 = 0, code1 = 0;
    ASSERT_EQ(s.build(ends(1), &code0, &code1), 1);
    // One walk serves all the rotations, so sums carried from an earlier rotation or a farther
    // point would show as a difference.
    kel::spans::SpanWalk walk(s, 0, 0);
    // The rotations differ only in their last bit, or in the sign of zero.
    for (double rotation : {-0.004, std::nextafter(-0.004, 0.0), 0.0, -0.0})
        for (double x : {200.0, 130.0, 130.0, 60.0, 239.0}) {
            SCOPED_TRACE(x);
            EXPECT_TRUE(sameBits(walk.deflection(0, rotation, x), referenceDeflection(s, 0, 0, 0, rotation, x)));
        }
}

// A simply supported span of 240 in under 10 lb/in and 500 lb at 120 in.
void buildHandWorkedSpan(SpanStructure& s) {
    s.addElementLoad(load(1, "1", {0.0, 240.0, 0.0, -10.0, 0.0, 0.0, 0.0, 0.0}));
    s.addElementLoad(pointLoads("1", "120", -500.0));
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    int code0 = 0, code1 = 0;
    ASSERT_EQ(s.build(results_test::bendingEnds({2450.0}, {0.0}, {2450.0}, {0.0}), &code0, &code1), 1);
}

// A hand-worked point: a simply supported span of 240 in under 10 lb/in and
// 500 lb at 120 in carries at 60 in the shear 2450 - 600 = 1850 lb and the
// moment 2450 * 60 - 10 * 60^2 / 2 = 129000 lb-in, on either side.
TEST(SpanWalk, GivesTheHandWorkedShearAndMomentOfASimpleSpan) {
    SpanStructure s(Beam{}, 1, {{1.0}});
    // A failed ASSERT inside the helper returns from the helper only; this wrapper ends the test
    // too, before the walk reads unbuilt arrays.
    ASSERT_NO_FATAL_FAILURE(buildHandWorkedSpan(s));
    kel::spans::SpanWalk walk(s, 0, 0);
    double v[10];
    walk.values(60.0, 0, v);
    EXPECT_NEAR(v[2], 1850.0, 1e-9);
    EXPECT_NEAR(v[3], 129000.0, 1e-6);
    // Across the point load the shear jumps by 500 lb, the moment does not.
    double left[10], right[10];
    walk.values(120.0, 0, left);
    walk.values(120.0, 1, right);
    EXPECT_NEAR(left[2] - right[2], 500.0, 1e-9);
    EXPECT_NEAR(left[3], 2450.0 * 120 - 10 * 120.0 * 120 / 2, 1e-6);
    // Exact equality holds because no point moment acts at this station.
    EXPECT_EQ(left[3], right[3]);
    EXPECT_TRUE(walk.atStation(120.0 + samePosition / 2));
    EXPECT_FALSE(walk.atStation(119.0));
}

// A station that is not a number (a corrupted table) ends the station test's
// search but not the values' one: both sides read in one search follow each.
TEST(SpanWalk, BothSidesFollowTheStationTestPastAStationThatIsNotANumber) {
    SpanStructure s(Beam{}, 1, {{1.0}});
    ASSERT_NO_FATAL_FAILURE(buildHandWorkedSpan(s));
    // Makes sure that index 1 is the station between the two ends before it is overwritten.
    ASSERT_EQ(s.spanResults()._nbrks[0][0], 3);
    s.spanResults()._xp[0][0][1] = std::numeric_limits<double>::quiet_NaN();
    for (const double x : {0.0, 60.0, 120.0, 239.999, 240.0, 250.0}) {
        SCOPED_TRACE(x);
        // New walks for each point, so that the result comes from a search past the NaN station
        // and not from a position kept from the point before.
        kel::spans::SpanWalk both(s, 0, 0), apart(s, 0, 0);
        double left[10], right[10], expectedLeft[10], expectedRight[10];
        const bool station = both.bothSides(x, left, right);
        apart.values(x, 0, expectedLeft);
        const bool expectedStation = apart.atStation(x);
        EXPECT_EQ(station, expectedStation);
        if (expectedStation) apart.values(x, 1, expectedRight);
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(sameBits(expectedLeft[i], left[i])) << i;
            if (station) {
                EXPECT_TRUE(sameBits(expectedRight[i], right[i])) << i;
            }
        }
    }
}

} // namespace
