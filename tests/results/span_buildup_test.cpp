#include "results/member_span_results.h"
#include "results/span_internal.h"
#include "span_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using results_test::Beam;
using results_test::bendingEnds;
using results_test::SpanStructure;
using results_test::valuesAt;

// q downward (negative along local y) over the whole span.
constexpr double q = 10.0;

TEST(SpanBuildUp, SimplySupportedSpanUnderUniformLoad) {
    const Beam b;
    const double L = b.L;
    SpanStructure s(b, 1, {{1.0}});
    s.addUniformY(-q, 0.0, L);
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    int code0 = -1, code1 = -1;
    ASSERT_EQ(s.build(bendingEnds({q * L / 2}, {0.0}, {q * L / 2}, {0.0}), &code0, &code1), 1);
    // The load begins and ends at the span ends: no station is added.
    EXPECT_EQ(s.spanResults()._nbrks[0][0], 2);
    EXPECT_EQ(code0, 0);
    EXPECT_EQ(code1, 0);
    // Moment parabola and linear shear between the two stations.
    for (double x : {0.0, 30.0, 120.0, 200.0, L}) {
        SCOPED_TRACE(x);
        const auto v = valuesAt(s, x, 0, 1);
        EXPECT_NEAR(v.momentX(), q * x * (L - x) / 2, 1e-6);
        EXPECT_NEAR(v.forceY(), q * L / 2 - q * x, 1e-9);
    }
    EXPECT_NEAR(s.spanResults()._maxmom[0][0][0], q * L * L / 8, 1e-6);
    EXPECT_NEAR(s.spanResults()._xdist[0][0][0], L / 2, 1e-9);
    const double bending = 5 * q * std::pow(L, 4) / (384 * b.E * b.I);
    const double shear = q * L * L / 8 * b.shear / (b.A * b.G());
    double rx = 0, ry = 0;
    s._d3rot(0, 0, L, &rx, &ry);
    EXPECT_NEAR(rx, -q * std::pow(L, 3) / (24 * b.E * b.I), 1e-12);
    EXPECT_NEAR(s._d3_at_x(0, 0, 0, rx, L / 2), -(bending + shear), 1e-9);
    EXPECT_NEAR(s._d3_at_x(0, 0, 0, rx, L), 0.0, 1e-9);
    EXPECT_NEAR(s.spanResults()._maxd[0][0][0], -(bending + shear), 1e-9);
    EXPECT_NEAR(s.spanResults()._xd[0][0][0], L / 2, 1e-6);
    // No inflection point: 0 and L.
    EXPECT_EQ(s.spanResults()._inf[0][0][0], 0.0);
    EXPECT_EQ(s.spanResults()._inf[0][0][1], L);
}

TEST(SpanBuildUp, CantileverHasAFreeEndAndDeflectsByItsDrift) {
    const Beam b;
    const double L = b.L;
    SpanStructure s(b, 1, {{1.0}});
    s.addUniformY(-q, 0.0, L);
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    s.spanResults()._disp[1][1][0] = -0.75; // the free end has come down
    int code0 = -1, code1 = -1;
    // Fixed at the start: the support carries qL up and the hogging moment.
    ASSERT_EQ(s.build(bendingEnds({q * L}, {-q * L * L / 2}, {0.0}, {0.0}), &code0, &code1), 1);
    EXPECT_EQ(code0, 2);
    EXPECT_EQ(code1, 0); // nothing acts in the other plane: both ends free
    EXPECT_NEAR(valuesAt(s, L, 0, 0).momentX(), 0.0, 1e-6);
    EXPECT_NEAR(valuesAt(s, 0, 0, 1).momentX(), -q * L * L / 2, 1e-6);
    EXPECT_DOUBLE_EQ(s.spanResults()._maxd[0][0][0], -0.75);
    EXPECT_DOUBLE_EQ(s.spanResults()._xd[0][0][0], L);
    EXPECT_DOUBLE_EQ(s.spanResults()._drift[0][1][0], -0.75);
    // The support moment at the first station is never the span moment.
    EXPECT_LT(std::fabs(s.spanResults()._maxmom[0][0][0]), q * L * L / 2 - 1.0);
    EXPECT_DOUBLE_EQ(s.spanResults()._tmaxd[0][0][0], -0.75);
}

TEST(SpanBuildUp, InteriorSpanWithHoggingEndsHasTwoInflectionPoints) {
    const Beam b;
    const double L = b.L;
    SpanStructure s(b, 1, {{1.0}});
    s.addUniformY(-q, 0.0, L);
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    int code0 = -1, code1 = -1;
    const double fixedEnd = q * L * L / 12;
    ASSERT_EQ(s.build(bendingEnds({q * L / 2}, {-fixedEnd}, {q * L / 2}, {fixedEnd}), &code0, &code1), 1);
    EXPECT_NEAR(valuesAt(s, L, 0, 0).momentX(), -fixedEnd, 1e-6);
    EXPECT_NEAR(s.spanResults()._maxmom[0][0][0], q * L * L / 24, 1e-6);
    const double offset = L / (2 * std::sqrt(3.0));
    EXPECT_NEAR(s.spanResults()._inf[0][0][0], L / 2 - offset, 1e-6);
    EXPECT_NEAR(s.spanResults()._inf[0][0][1], L / 2 + offset, 1e-6);
    // Fixed ends: no slope and no deflection relative to the chord at them;
    // the largest relative deflection is at mid-span.
    double rx = 0, ry = 0;
    s._d3rot(0, 0, L, &rx, &ry);
    EXPECT_NEAR(rx, 0.0, 1e-12);
    EXPECT_NEAR(s.spanResults()._xd[0][0][0], L / 2, 1e-6);
    const double bending = q * std::pow(L, 4) / (384 * b.E * b.I);
    const double shear = (q * L * L / 8) * b.shear / (b.A * b.G());
    EXPECT_NEAR(s.spanResults()._maxd[0][0][0], -(bending + shear), 1e-9);
}

TEST(SpanBuildUp, PinnedStartAndContinuousEndHasOneInflectionPoint) {
    const Beam b;
    const double L = b.L;
    SpanStructure s(b, 1, {{1.0}});
    s.addUniformY(-q, 0.0, L);
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    int code0 = -1, code1 = -1;
    // Propped cantilever: 3qL/8 at the pin, qL^2/8 hogging at the end.
    ASSERT_EQ(s.build(bendingEnds({3 * q * L / 8}, {0.0}, {5 * q * L / 8}, {q * L * L / 8}), &code0, &code1),
              1);
    EXPECT_EQ(s.spanResults()._inf[0][0][0], 0.0);
    EXPECT_NEAR(s.spanResults()._inf[0][0][1], 3 * L / 4, 1e-6);
    EXPECT_NEAR(s.spanResults()._maxmom[0][0][0], 9 * q * L * L / 128, 1e-6);
    EXPECT_NEAR(s.spanResults()._xdist[0][0][0], 3 * L / 8, 1e-6);
}

TEST(SpanBuildUp, InflectionPointsAndExtremesDoNotDependOnTheLoadScale) {
    // The propped cantilever and the span with fixed ends of the tests
    // above, under a millionth and a billionth of the load: the points are
    // where they were, the values scaled.
    const Beam b;
    const double L = b.L;
    for (const double scale : {1.0, 1e-6, 1e-9}) {
        SCOPED_TRACE(scale);
        const double w = q * scale;
        {
            SpanStructure s(b, 1, {{1.0}});
            s.addUniformY(-w, 0.0, L);
            ASSERT_EQ(s.Get3spc(1, 1), 1);
            int code0 = -1, code1 = -1;
            ASSERT_EQ(s.build(bendingEnds({3 * w * L / 8}, {0.0}, {5 * w * L / 8}, {w * L * L / 8}), &code0,
                              &code1),
                      1);
            EXPECT_EQ(s.spanResults()._inf[0][0][0], 0.0);
            EXPECT_NEAR(s.spanResults()._inf[0][0][1], 3 * L / 4, 1e-6);
            EXPECT_NEAR(s.spanResults()._maxmom[0][0][0], 9 * w * L * L / 128, 1e-9 * w * L * L);
            EXPECT_NEAR(s.spanResults()._xdist[0][0][0], 3 * L / 8, 1e-6);
        }
        {
            SpanStructure s(b, 1, {{1.0}});
            s.addUniformY(-w, 0.0, L);
            ASSERT_EQ(s.Get3spc(1, 1), 1);
            int code0 = -1, code1 = -1;
            const double fixedEnd = w * L * L / 12;
            ASSERT_EQ(s.build(bendingEnds({w * L / 2}, {-fixedEnd}, {w * L / 2}, {fixedEnd}), &code0, &code1),
                      1);
            const double offset = L / (2 * std::sqrt(3.0));
            EXPECT_NEAR(s.spanResults()._inf[0][0][0], L / 2 - offset, 1e-6);
            EXPECT_NEAR(s.spanResults()._inf[0][0][1], L / 2 + offset, 1e-6);
            EXPECT_NEAR(s.spanResults()._xd[0][0][0], L / 2, 1e-6);
        }
    }
}

TEST(SpanBuildUp, PartialLoadAddsStationsAndMidSpanPointLoadGivesTheMaximum) {
    const Beam b;
    const double L = b.L;
    SpanStructure s(b, 1, {{1.0}});
    s.addUniformY(-q, L / 4, L / 2);
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    int c0, c1;
    // Reactions of q L/4 placed on [L/4, L/2]: resultant at 3L/8.
    const double P = q * L / 4;
    ASSERT_EQ(s.build(bendingEnds({P * 5 / 8}, {0.0}, {P * 3 / 8}, {0.0}), &c0, &c1), 1);
    ASSERT_EQ(s.spanResults()._nbrks[0][0], 4);
    EXPECT_DOUBLE_EQ(s.spanResults()._xp[0][0][1], L / 4);
    EXPECT_DOUBLE_EQ(s.spanResults()._xp[0][0][2], L / 2);
    // The forces balance at the far end: the left values at L equal the end forces.
    EXPECT_NEAR(s.spanResults()._vl[0][0][1][3], -P * 3 / 8, 1e-9);
    EXPECT_NEAR(s.spanResults()._ml[0][0][0][3], 0.0, 1e-6);

    SpanStructure p(b, 1, {{1.0}});
    el_loads point;
    point.activity = 1;
    point.group = 1;
    point.caselist = "1";
    point.elemlist = "1";
    point.ldtype = 0;
    point.ldsys = 1;
    point.dist_list = "120";
    point.load_value[2] = -1000.0;
    p.addElementLoad(point);
    ASSERT_EQ(p.Get3spc(1, 1), 1);
    ASSERT_EQ(p.build(bendingEnds({500.0}, {0.0}, {500.0}, {0.0}), &c0, &c1), 1);
    ASSERT_EQ(p.spanResults()._nbrks[0][0], 3);
    EXPECT_NEAR(p.spanResults()._maxmom[0][0][0], 500.0 * 120, 1e-6);
    EXPECT_DOUBLE_EQ(p.spanResults()._xdist[0][0][0], 120.0);
    EXPECT_NEAR(p.spanResults()._vr[0][0][1][1], -500.0, 1e-9);
}

// Every array a writer reads of span 0, and the end codes, as one list of
// values compared to the bit.
std::vector<double> spanSnapshot(const Structure& s, int code0, int code1) {
    auto& arrays = s.spanResults();
    std::vector<double> all{static_cast<double>(code0), static_cast<double>(code1)};
    for (const auto* a : {&arrays._maxmom, &arrays._xdist, &arrays._maxd, &arrays._tmaxd, &arrays._xd,
                          &arrays._txd, &arrays._drift, &arrays._inf})
        for (const auto& row : (*a)[0]) all.insert(all.end(), row.begin(), row.end());
    for (std::size_t c = 0; c < arrays._xp[0].size(); ++c) {
        all.insert(all.end(), arrays._xp[0][c].begin(), arrays._xp[0][c].end());
        for (const kel::StationRows* a : {&arrays._co, &arrays._wl, &arrays._wr, &arrays._vl, &arrays._vr,
                                          &arrays._ml, &arrays._mr, &arrays._st})
            for (const auto row : (*a)[0][c]) all.insert(all.end(), row.begin(), row.end());
    }
    return all;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) {
               return std::memcmp(&x, &y, sizeof x) == 0;
           });
}

// A writer that builds a span again under the holder lays out its stations
// and takes the extremes its first integration found: what it then holds is
// what a build from nothing holds, to the bit, whatever another member left
// in the arrays.
TEST(KeptSpanExtremes, ASpanBuiltAgainHoldsWhatItsIntegrationFound) {
    const Beam b;
    const double L = b.L;
    SpanStructure s(b, 2, {{1.0, 0.0}, {0.0, 1.0}});
    s.elements.resize(static_cast<std::size_t>(s.elements.count()));
    s.elements.push_back(s.curElement);
    s.elements.add();
    s.addUniformY(-q, L / 4, L / 2, "1");
    s.addUniformY(-2 * q, 0.0, L, "2");
    // Reactions of q L/4 on [L/4, L/2] (resultant at 3L/8), and of 2q L.
    const double P = q * L / 4;
    const auto ends = bendingEnds({P * 5 / 8, q * L}, {0.0, 0.0}, {P * 3 / 8, q * L}, {0.0, 0.0});
    int code0 = -1, code1 = -1;
    ASSERT_EQ(s.Get3spc(1, 2), 1);
    ASSERT_EQ(s.build(ends, &code0, &code1), 1);
    const std::vector<double> fresh = spanSnapshot(s, code0, code1);
    ASSERT_GT(s.spanResults()._maxmom[0][0][1], 0.0);

    kel::spans::KeptSpanExtremes held(s, 2, s.combination());
    ASSERT_EQ(kel::spans::KeptSpanExtremes::of(s), &held);
    held.prepare(1, 1, 2, s.combination());
    ASSERT_NE(held.span(s, 1, 0, 2, s.combination()), nullptr);
    EXPECT_FALSE(held.span(s, 1, 0, 2, s.combination())->found);
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(s.Get3spc(1, 2), 1);
        // What the member built before left behind.
        for (auto* a : {&s.spanResults()._maxmom, &s.spanResults()._xdist, &s.spanResults()._maxd,
                        &s.spanResults()._tmaxd, &s.spanResults()._xd, &s.spanResults()._txd,
                        &s.spanResults()._drift, &s.spanResults()._inf})
            for (auto& row : (*a)[0]) std::fill(row.begin(), row.end(), std::nan(""));
        code0 = code1 = -1;
        ASSERT_EQ(s.build(ends, &code0, &code1), 1);
        EXPECT_TRUE(held.span(s, 1, 0, 2, s.combination())->found) << "the first build keeps what it found";
        EXPECT_TRUE(sameBits(spanSnapshot(s, code0, code1), fresh));
    }
}

TEST(KeptSpanExtremes, ServesOnlyTheColumnsAndOrderItWasMadeFor) {
    const Beam b;
    SpanStructure s(b, 2, {{1.0, 0.0}, {0.0, 1.0}});
    s.elements.resize(static_cast<std::size_t>(s.elements.count()));
    s.elements.push_back(s.curElement);
    s.elements.add();
    std::vector<double> other{1.2, 1.6};
    double* otherRows[1] = {other.data()};
    kel::spans::KeptSpanExtremes held(s, 2, s.combination());
    held.prepare(1, 1, 2, s.combination());
    EXPECT_NE(held.span(s, 1, 0, 2, s.combination()), nullptr);
    EXPECT_EQ(held.span(s, 1, 1, 2, s.combination()), nullptr) << "a span the member does not have";
    EXPECT_EQ(held.span(s, 2, 0, 2, s.combination()), nullptr) << "a member not prepared";
    EXPECT_EQ(held.span(s, 1, 0, 1, otherRows), nullptr) << "other factors";
    held.prepare(3, 1, 1, otherRows);
    EXPECT_EQ(held.span(s, 3, 0, 1, otherRows), nullptr);
    s.results().resultsPass = 1;
    EXPECT_EQ(held.span(s, 1, 0, 2, s.combination()), nullptr) << "the other order of results";
    s.results().resultsPass = 0;
    testing_support::CountingStructure another;
    EXPECT_EQ(kel::spans::KeptSpanExtremes::of(another), nullptr);
    EXPECT_EQ(held.span(another, 1, 0, 2, s.combination()), nullptr);
}

TEST(SpanLoads, StationsMatchWithinTheTolerance) {
    const Beam b;
    SpanStructure s(b, 1, {{1.0}, {0.0}});
    ASSERT_EQ(s.Get3spc(1, 2), 1);
    for (int c = 0; c < 2; ++c) s.spanResults()._xp[0][c] = {0.0, 100.0};
    const double load[6] = {0, -50, 0, 0, 0, 0};
    ASSERT_EQ(s._c3bks(0, "1", 40.0, 100.0, load, s.combination(), 2), 1);
    ASSERT_EQ(s._c3bks(0, "1", 40.00005, 100.0, load, s.combination(), 2), 1);
    EXPECT_EQ(s.spanResults()._nbrks[0][0], 3);
    EXPECT_DOUBLE_EQ(s.spanResults()._co[0][0][1][1], -100.0);
    ASSERT_EQ(s._c3bks(0, "1", 40.0002, 100.0, load, s.combination(), 2), 1);
    EXPECT_EQ(s.spanResults()._nbrks[0][0], 4);
    EXPECT_DOUBLE_EQ(s.spanResults()._xp[0][0][2], 40.0002);
    // The case has factor 0 in the second column: nothing lands there.
    EXPECT_EQ(s.spanResults()._nbrks[0][1], 2);

    // A distributed load given backwards is placed forwards; a new station
    // inside a load keeps the load's straight line.
    const double w5[6] = {0, -5, 0, 0, 0, 0}, w10[6] = {0, -10, 0, 0, 0, 0};
    ASSERT_EQ(s._lin3bks(0, "1", 90.0, 60.0, 100.0, w10, w5, s.combination(), 2), 1);
    const int k60 = 3, k90 = 4;
    ASSERT_DOUBLE_EQ(s.spanResults()._xp[0][0][k60], 60.0);
    ASSERT_DOUBLE_EQ(s.spanResults()._xp[0][0][k90], 90.0);
    EXPECT_DOUBLE_EQ(s.spanResults()._wr[0][0][1][k60], -5.0);
    EXPECT_DOUBLE_EQ(s.spanResults()._wl[0][0][1][k90], -10.0);
    ASSERT_EQ(s._c3bks(0, "1", 70.0, 100.0, load, s.combination(), 2), 1);
    ASSERT_DOUBLE_EQ(s.spanResults()._xp[0][0][4], 70.0);
    EXPECT_NEAR(s.spanResults()._wl[0][0][1][4], -5.0 - 5.0 / 3, 1e-12);
    EXPECT_NEAR(s.spanResults()._wr[0][0][1][4], -5.0 - 5.0 / 3, 1e-12);
    // Wholly before the span: clamped to one point, nothing placed.
    const int before = s.spanResults()._nbrks[0][0];
    ASSERT_EQ(s._lin3bks(0, "1", -5.0, -1.0, 100.0, w5, w5, s.combination(), 2), 1);
    EXPECT_EQ(s.spanResults()._nbrks[0][0], before);
}

TEST(SpanValues, StationModesAndBeyondTheSpan) {
    const Beam b;
    SpanStructure s(b, 1, {{1.0}});
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    s.spanResults()._nbrks[0][0] = 3;
    ASSERT_EQ(s.spanResults().reGet3spc(0, 0), 1);
    s.spanResults()._xp[0][0] = {0.0, 50.0, 100.0};
    for (auto [row, values] : {std::pair{s.spanResults()._vl[0][0][1], std::array{9.0, 4.0, -3.0}},
                               std::pair{s.spanResults()._vr[0][0][1], std::array{7.0, -6.0, 8.0}}}) {
        ASSERT_EQ(row.size(), values.size());
        std::copy(values.begin(), values.end(), row.begin());
    }
    struct Case {
        double x;
        int mode;
        double expected;
    };
    for (const Case& c : {Case{0.0, 0, 7.0}, Case{100.0, 1, -3.0}, Case{50.0, 0, 4.0}, Case{50.0, 1, -6.0},
                          Case{50.0, 3, -6.0}, Case{50.0, 2, 4.0}, Case{50.0, 4, -6.0}}) {
        SCOPED_TRACE(testing::Message() << c.x << " mode " << c.mode);
        EXPECT_DOUBLE_EQ(valuesAt(s, c.x, 0, c.mode).forceY(), c.expected);
    }
    const auto beyond = valuesAt(s, 100.5, 0, 1);
    for (double v : beyond.v) EXPECT_EQ(v, 0.0);
}

TEST(SpanValues, MomentRootsAndNoInflectionWhenTheSignStays) {
    const Beam b;
    SpanStructure s(b, 1, {{1.0}});
    s.addUniformY(-q, 0.0, b.L);
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    int c0, c1;
    ASSERT_EQ(s.build(bendingEnds({q * b.L / 2}, {0.0}, {q * b.L / 2}, {0.0}), &c0, &c1), 1);
    EXPECT_EQ(s.spanResults()._in3flec(0, 0, 0, 0.02, b.L - 0.02), -1.0);
    double roots[3];
    // M = 1200 s - 5 s^2 reaches 64000 at 80 and 160.
    ASSERT_EQ(s.spanResults()._find3m(0, 0, 0, 0, 1, 64000.0, roots), 2);
    EXPECT_NEAR(roots[0], 80.0, 1e-6);
    EXPECT_NEAR(roots[1], 160.0, 1e-6);
    EXPECT_EQ(s.spanResults()._find3m(0, 0, 0, 0, 1, q * b.L * b.L / 8 + 1.0, roots), 0);
}

} // namespace

namespace {

// The end forces of a span combined by add3mom: 12 rows of `cases` values.
struct EndForces {
    double raw[12][3];
    double printed[12][3];
    double* rawRows[12];
    double* printedRows[12];
    double combined[12][2] = {};
    double printedCombined[12][2] = {};
    double* combinedRows[12];
    double* printedCombinedRows[12];
    explicit EndForces(double scale) {
        for (int k = 0; k < 12; ++k) {
            for (int j = 0; j < 3; ++j) raw[k][j] = printed[k][j] = scale * (10.0 * (k + 1) + j + 1);
            rawRows[k] = raw[k];
            printedRows[k] = printed[k];
            combinedRows[k] = combined[k];
            printedCombinedRows[k] = printedCombined[k];
        }
    }
    void combine(SpanStructure& s, double** table) {
        ASSERT_EQ(s.add3mom(3, 2, 2, 12, 0, combinedRows, rawRows, table, printedCombinedRows, printedRows,
                            nullptr),
                  1);
    }
};

// Column c of a table of two: the sum over the cases of factor times force.
double byHand(const EndForces& f, const std::vector<std::vector<double>>& table, int k, int c) {
    double sum = 0.0;
    for (int j = 0; j < 3; ++j) sum += table[c][j] * f.raw[k][j];
    return sum;
}

void expectCombined(const EndForces& f, const std::vector<std::vector<double>>& table) {
    for (int k = 0; k < 12; ++k)
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << k << " column " << c);
            EXPECT_DOUBLE_EQ(f.combined[k][c], byHand(f, table, k, c));
            // The report's rows 2, 4, 6, 7, 9 and 11 are turned round.
            const bool turned = k == 2 || k == 4 || k == 6 || k == 7 || k == 9 || k == 11;
            EXPECT_DOUBLE_EQ(f.printedCombined[k][c], (turned ? -1.0 : 1.0) * byHand(f, table, k, c));
        }
}

} // namespace

TEST(SpanEndForces, SpansReadUnderOneHolderCombineAsEachAlone) {
    // 1.2 D + 1.6 L, and 0.9 D + W: cases 1 to 3 are D, L, W.
    std::vector<std::vector<double>> first = {{1.2, 1.6, 0.0}, {0.9, 0.0, 1.0}};
    std::vector<std::vector<double>> second = {{1.0, 0.0, 0.0}, {0.0, 0.5, 0.7}};
    SpanStructure s(Beam{}, 3, first);
    s.curElement.load_flag = 0;
    double* firstRows[2] = {first[0].data(), first[1].data()};
    double* secondRows[2] = {second[0].data(), second[1].data()};
    {
        const kel::spans::HeldCombinationTerms held;
        // Several spans of one table, then a span of another table.
        for (const double scale : {1.0, -2.5, 4.0}) {
            SCOPED_TRACE(scale);
            EndForces span(scale);
            span.combine(s, firstRows);
            expectCombined(span, first);
        }
        EndForces other(3.0);
        other.combine(s, secondRows);
        expectCombined(other, second);
    }
    // Once the holder has ended, the same table with other factors is read
    // afresh.
    first[0] = {0.0, 0.0, 2.0};
    EndForces after(1.0);
    after.combine(s, firstRows);
    expectCombined(after, first);
    {
        const kel::spans::HeldCombinationTerms held;
        first[1] = {0.0, 1.0, 0.0};
        EndForces again(1.0);
        again.combine(s, firstRows);
        expectCombined(again, first);
    }
}
