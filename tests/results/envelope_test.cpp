#include "results/member_span_results.h"
#include "results/results_text.h"
#include "solver/results_state.h"
#include "span_fixture.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using results_test::Beam;
using results_test::bendingEnds;
using results_test::SpanStructure;

constexpr double q = 10.0;

st_envls envelope(const char* list, const char* fit = "N") {
    st_envls e;
    e.activity = 1;
    e.comb_list = list;
    e.curve_fit = fit;
    return e;
}

void setEnvelopes(Structure& s, const std::vector<st_envls>& records) {
    s.envelopes = records;
    s.envelopes.setCount(static_cast<int>(records.size()));
}

// One simply supported span under q (column 0) and under -q/2 (column 1).
class TwoCombinations : public ::testing::Test {
protected:
    TwoCombinations() : s(b, 1, {{1.0}, {-0.5}}) {}
    void SetUp() override {
        s.addUniformY(-q, 0.0, b.L);
        ASSERT_EQ(s.Get3spc(1, 2), 1);
        const double R = q * b.L / 2;
        ASSERT_EQ(s.build(bendingEnds({R, -R / 2}, {0.0, 0.0}, {R, -R / 2}, {0.0, 0.0}), &code0, &code1), 1);
        setEnvelopes(s, {envelope("1,2"), envelope("2"), envelope("7")});
        ASSERT_EQ(s.GetEnv(1), 1);
        ASSERT_EQ(s._bu_env(0, 2, nullptr, code0, code1), 1);
    }
    Beam b;
    SpanStructure s;
    int code0 = 0, code1 = 0;
};

TEST_F(TwoCombinations, StationsAndSideValuesAreTheLargestAndSmallest) {
    const double L = b.L;
    // Span ends, the moment extreme at L/2 and the twenty points L/21 apart.
    ASSERT_EQ(s.spanResults().ENVnbrks[0][0], 23);
    EXPECT_EQ(s.spanResults().ENVxp[0][0].front(), 0.0);
    EXPECT_EQ(s.spanResults().ENVxp[0][0].back(), L);
    EXPECT_TRUE(std::is_sorted(s.spanResults().ENVxp[0][0].begin(), s.spanResults().ENVxp[0][0].end()));
    EXPECT_EQ(s.spanResults().ENVNumCombs[0], 2);
    EXPECT_EQ(s.spanResults().ENVNumCombs[1], 1);
    EXPECT_EQ(s.spanResults().ENVNumCombs[2], 0);
    const auto& xp = s.spanResults().ENVxp[0][0];
    const int mid = static_cast<int>(std::find(xp.begin(), xp.end(), L / 2) - xp.begin());
    ASSERT_LT(mid, 23);
    EXPECT_NEAR(s.spanResults().MaxENVmr[0][0][0][mid], q * L * L / 8, 1e-6);
    EXPECT_NEAR(s.spanResults().MinENVmr[0][0][0][mid], -q * L * L / 16, 1e-6);
    EXPECT_NEAR(s.spanResults().MaxENVvr[0][0][1][0], q * L / 2, 1e-9);
    EXPECT_NEAR(s.spanResults().MinENVvr[0][0][1][0], -q * L / 4, 1e-9);
    // Extremes of the envelope curves.
    EXPECT_NEAR(s.spanResults().MaxENVmaxmom[0][0][0], q * L * L / 8, 1.0);
    EXPECT_NEAR(s.spanResults().MaxENVxdist[0][0][0], L / 2, 0.5);
    EXPECT_NEAR(s.spanResults().MinENVmaxmom[0][0][0], -q * L * L / 16, 1.0);
    // Deflections: downward in column 0, upward half as much in column 1.
    const double d0 = s.spanResults()._maxd[0][0][0];
    ASSERT_LT(d0, 0.0);
    EXPECT_NEAR(s.spanResults().MaxENVmaxd[0][0][0], -d0 / 2, 1e-9);
    EXPECT_NEAR(s.spanResults().MinENVmaxd[0][0][0], d0, 1e-9);
    EXPECT_NEAR(s.spanResults().MinENVxd[0][0][0], L / 2, 1e-6);
    // Without a dead-only combination the live part is the whole deflection.
    EXPECT_DOUBLE_EQ(s.spanResults().MinENVllmaxd[0][0][0], s.spanResults().MinENVmaxd[0][0][0]);
}

TEST_F(TwoCombinations, OneCombinationTakesItsOwnExtremesAndAMissingOneStaysEmpty) {
    for (int d = 0; d < 2; ++d) {
        EXPECT_DOUBLE_EQ(s.spanResults().MaxENVmaxmom[0][d][1], s.spanResults()._maxmom[0][d][1]);
        EXPECT_DOUBLE_EQ(s.spanResults().MinENVmaxmom[0][d][1], s.spanResults()._maxmom[0][d][1]);
        EXPECT_DOUBLE_EQ(s.spanResults().MaxENVinf[0][d][2], s.spanResults()._inf[0][d][2]);
        EXPECT_DOUBLE_EQ(s.spanResults().MinENVinf[0][d][3], s.spanResults()._inf[0][d][3]);
    }
    EXPECT_NEAR(s.spanResults().MaxENVmaxmom[0][0][1], -q * b.L * b.L / 16, 1e-6);
    // Combination 7 is not among the columns: two stations with no value
    // merged, and extremes of 0.
    EXPECT_EQ(s.spanResults().ENVnbrks[0][2], 2);
    EXPECT_EQ(s.spanResults().MaxENVml[0][2][0][1], -1e50);
    EXPECT_EQ(s.spanResults().MinENVvr[0][2][1][0], 1e50);
    EXPECT_EQ(s.spanResults().MaxENVmaxmom[0][0][2], 0.0);
    EXPECT_EQ(s.spanResults().MinENVmaxmom[0][0][2], 0.0);
    EXPECT_EQ(s.spanResults().MaxENVmaxd[0][0][2], 0.0);
}

TEST_F(TwoCombinations, EndReactionsFromOneSideEach) {
    s._bu_env_reacts(1, 2, nullptr);
    for (int node = 0; node < 2; ++node) {
        SCOPED_TRACE(node);
        EXPECT_NEAR(s.spanResults().MaxENVReacts[node][0][1], q * b.L / 2, 1e-9);
        EXPECT_NEAR(s.spanResults().MinENVReacts[node][0][1], -q * b.L / 4, 1e-9);
        EXPECT_EQ(s.spanResults().MaxENVReacts[node][0][0], 0.0);
    }
    // A nodal load acting at the node is not part of the reaction.
    s.spanResults()._nvecs[0][1][0] = -100.0;
    s._bu_env_reacts(1, 2, nullptr);
    EXPECT_NEAR(s.spanResults().MaxENVReacts[0][0][1], q * b.L / 2 + 100.0, 1e-9);
}

// What a hanger holds up: the support's force along the vertical, from the
// member's x and y reactions and its axial force, each by the vertical's
// component along that axis. The span carries no axial force here; a nodal
// load of -80 along the member at the first support is held by the support
// as +80 along it. Without a vertical it is the y reaction.
TEST_F(TwoCombinations, TheHangerForceIsTheSupportsForceAlongTheVertical) {
    const double R = q * b.L / 2, c = std::cos(0.5), sn = std::sin(0.5);
    s.spanResults()._nvecs[0][2][0] = -80.0;
    struct Case {
        const char* name;
        std::vector<double> up; // empty: none given
        double first, last;     // the largest hanger force at each end
    };
    for (const Case& k : {Case{"none", {}, R, R}, Case{"level", {0.0, 1.0, 0.0}, R, R},
                          Case{"sloped", {0.0, c, sn}, c * R + sn * 80.0, c * R},
                          Case{"rolled", {sn, c, 0.0}, c * R, c * R}}) {
        SCOPED_TRACE(k.name);
        s._bu_env_reacts(1, 2, nullptr, k.up.empty() ? nullptr : k.up.data());
        EXPECT_NEAR(s.spanResults().MaxENVReacts[0][0][2], k.first, 1e-9);
        EXPECT_NEAR(s.spanResults().MaxENVReacts[1][0][2], k.last, 1e-9);
        // The x and y reactions do not change with the vertical.
        EXPECT_NEAR(s.spanResults().MaxENVReacts[0][0][1], R, 1e-9);
        EXPECT_EQ(s.spanResults().MaxENVReacts[0][0][0], 0.0);
    }
}

TEST_F(TwoCombinations, ResampledCurvesEndExactlyAtTheSpanEnd) {
    const double L = b.L;
    std::vector<double> out(21, -7.0);
    ASSERT_EQ(s.buildSpline(0, 0, 0, 3, 21, L, L / 20, out.data()), 1);
    EXPECT_NEAR(out[10], q * L * L / 8, 1e-6);
    EXPECT_NEAR(out[20], 0.0, 1e-9);
    EXPECT_NEAR(out[0], 0.0, 1e-9);
    // A step that falls just short of L still writes the end value last.
    std::vector<double> shortStep(21, -7.0);
    ASSERT_EQ(s.buildSpline(0, 0, 1, 3, 21, L, L / 20 - 1e-5, shortStep.data()), 1);
    EXPECT_NEAR(shortStep[20], 0.0, 1e-9);
    EXPECT_NEAR(shortStep[10], -q * L * L / 16, 1.0);
}

TEST(SingleCombinationEnvelope, EverySpanTakesTheExtremesOfTheCombinationFound) {
    const Beam b;
    SpanStructure s(b, 1, {{1.0}, {-0.5}});
    s.addUniformY(-q, 0.0, b.L);
    ASSERT_EQ(s.Get3spc(2, 2), 1);
    const double R = q * b.L / 2;
    int code0 = 0, code1 = 0;
    // Both spans simply supported, the second with hogging ends as well.
    ASSERT_EQ(s.build(bendingEnds({R, -R / 2}, {0, 0}, {R, -R / 2}, {0, 0}), &code0, &code1, 0), 1);
    ASSERT_EQ(s.build(bendingEnds({R, -R / 2}, {-1000, 500}, {R, -R / 2}, {1000, -500}), &code0, &code1, 1),
              1);
    setEnvelopes(s, {envelope("9,2")}); // 9 is no column: the envelope of combination 2 alone
    ASSERT_EQ(s.GetEnv(2), 1);
    for (int span = 0; span < 2; ++span) {
        SCOPED_TRACE(span);
        ASSERT_EQ(s._bu_env(span, 2, nullptr, code0, code1), 1);
        for (int d = 0; d < 2; ++d) {
            EXPECT_EQ(s.spanResults().MaxENVmaxmom[span][d][0], s.spanResults()._maxmom[span][d][1]);
            EXPECT_EQ(s.spanResults().MinENVmaxmom[span][d][0], s.spanResults()._maxmom[span][d][1]);
            EXPECT_EQ(s.spanResults().MaxENVxdist[span][d][0], s.spanResults()._xdist[span][d][1]);
            EXPECT_EQ(s.spanResults().MaxENVinf[span][d][0], s.spanResults()._inf[span][d][2]);
            EXPECT_EQ(s.spanResults().MinENVinf[span][d][1], s.spanResults()._inf[span][d][3]);
        }
    }
    EXPECT_NE(s.spanResults()._inf[1][0][2], 0.0)
        << "the second span turns its moment: the copy is not trivial";
}

// Three load columns of one simply supported span under q times the
// column's factor; the run's combinations give their columns by number.
class NumberedColumns : public ::testing::Test {
protected:
    NumberedColumns() : s(b, 1, {{1.0}, {-4.0}, {-0.5}}) {}
    void build(const std::vector<int>& numbers, const char* list) {
        s.results().combinationNumbers = numbers;
        s.results().combinationColumns = 3;
        s.addUniformY(-q, 0.0, b.L);
        ASSERT_EQ(s.Get3spc(1, 3), 1);
        const double R = q * b.L / 2;
        ASSERT_EQ(s.build(bendingEnds({R, -4 * R, -R / 2}, {0, 0, 0}, {R, -4 * R, -R / 2}, {0, 0, 0}), &code0,
                          &code1),
                  1);
        setEnvelopes(s, {envelope(list)});
        ASSERT_EQ(s.GetEnv(1), 1);
        ASSERT_EQ(s._bu_env(0, 3, nullptr, code0, code1), 1);
    }
    Beam b;
    SpanStructure s;
    int code0 = 0, code1 = 0;
};

TEST_F(NumberedColumns, AColumnWithoutAnActiveCombinationIsNotEnveloped) {
    // Combination 2 is not active: its column holds nothing to envelope,
    // whatever its values.
    build({1, 0, 3}, "All");
    const auto& xp = s.spanResults().ENVxp[0][0];
    const int mid = static_cast<int>(std::find(xp.begin(), xp.end(), b.L / 2) - xp.begin());
    ASSERT_LT(mid, s.spanResults().ENVnbrks[0][0]);
    EXPECT_NEAR(s.spanResults().MaxENVmr[0][0][0][mid], q * b.L * b.L / 8, 1e-6);
    EXPECT_NEAR(s.spanResults().MinENVmr[0][0][0][mid], -q * b.L * b.L / 16, 1e-6)
        << "column 2, not column 1";
    EXPECT_EQ(s.spanResults().ENVNumCombs[0], 2);
}

TEST_F(NumberedColumns, TheDeadOnlyCombinationIsFoundByItsNumber) {
    // The record of the dead-only combination is the second one, and it
    // is combination 3: its column (the third, -q/2) is the dead load.
    s.combinations.assign(2, st_combs());
    s.combinations[0].number = 1;
    s.combinations[1].number = 3;
    s.deadOnlyCombination = 1;
    build({1, 3}, "1");
    const double x = s.spanResults()._xd[0][0][0];
    ASSERT_NEAR(x, b.L / 2, 1e-6);
    double rotation = 0.0, other = 0.0;
    s._d3rot(0, 2, b.L, &rotation, &other);
    const double dead = s._d3_at_x(0, 0, 2, rotation, x);
    ASSERT_NE(dead, 0.0);
    EXPECT_NEAR(s.spanResults().MinENVllmaxd[0][0][0], s.spanResults()._maxd[0][0][0] - dead, 1e-12);
    EXPECT_NEAR(dead, -0.5 * s.spanResults()._maxd[0][0][0], 1e-9);
}

TEST(EnvelopeMerge, ZeroIsAValueLikeAnyOther) {
    testing_support::CountingStructure s;
    setEnvelopes(s, {envelope("1")});
    ASSERT_EQ(s.GetEnv(1), 1);
    s.spanResults().presetENVValues(0, 0, 0);
    s.spanResults().setENVValues(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    s.spanResults().setENVValues(0, 0, 0, -5, 5, -5, 5, -5, 5, -5, 5, -5, 5, -5, 5);
    EXPECT_EQ(s.spanResults().MaxENVvl[0][0][2][0], 0.0);
    EXPECT_EQ(s.spanResults().MinENVvl[0][0][2][0], -5.0);
    EXPECT_EQ(s.spanResults().MaxENVml[0][0][2][0], 5.0);
    EXPECT_EQ(s.spanResults().MinENVml[0][0][2][0], 0.0);
    EXPECT_EQ(s.spanResults().MaxENVmr[0][0][1][0], 5.0);
    EXPECT_EQ(s.spanResults().MinENVmr[0][0][1][0], 0.0);
}

TEST(EnvelopeArrays, NoSpansOrNoEnvelopesIsReported) {
    testing_support::CountingStructure s;
    testing_support::ScriptedMessageBox boxes;
    setEnvelopes(s, {});
    EXPECT_EQ(s.GetEnv(2), -1);
    setEnvelopes(s, {envelope("1")});
    EXPECT_EQ(s.GetEnv(0), -1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_NE(boxes.lastText().find("GetEnv"), std::string::npos);
    ASSERT_EQ(s.GetEnv(2), 1);
    s.spanResults().ENVnbrks[1][0] = 3;
    ASSERT_EQ(s.spanResults()._reGetEnv(1, 0), 1);
    EXPECT_EQ(s.spanResults().MinENVmr[1][0][2].size(), 3u);
    EXPECT_EQ(s.spanResults().ENVxp[1][0].back(), 0.0);
    s.spanResults()._freeEnv(2);
    EXPECT_TRUE(s.spanResults().ENVxp.empty());
    EXPECT_TRUE(s.spanResults().MaxENVReacts.empty());
}

TEST(EnvelopeStations, MergedWithinOneHundredth) {
    const Beam b;
    SpanStructure s(b, 1, {{1.0}});
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    const double L = 210.0;
    s.spanResults()._xp[0][0] = {0.0, L};
    s.spanResults()._nbrks[0][0] = 3;
    ASSERT_EQ(s.spanResults().reGet3spc(0, 0), 1);
    s.spanResults()._xp[0][0] = {0.0, 5.0, L};
    s.spanResults()._xdist[0][0][0] = 5.004;   // within 0.01 of the station at 5: dropped
    s.spanResults()._xdist[0][1][0] = 0.00005; // at the start: not a position
    setEnvelopes(s, {envelope("1")});
    ASSERT_EQ(s.GetEnv(1), 1);
    ASSERT_EQ(s._bu_env(0, 1, nullptr, 0, 0), 1);
    std::vector<double> expected = {0.0, 5.0};
    for (int k = 1; k <= 20; ++k) expected.push_back(10.0 * k);
    expected.push_back(L);
    ASSERT_EQ(s.spanResults().ENVnbrks[0][0], static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(s.spanResults().ENVxp[0][0][i], expected[i], 1e-9);

    s.spanResults()._xdist[0][0][0] = 5.02; // far enough: a station of its own
    ASSERT_EQ(s.GetEnv(1), 1);
    ASSERT_EQ(s._bu_env(0, 1, nullptr, 0, 0), 1);
    EXPECT_EQ(s.spanResults().ENVnbrks[0][0], static_cast<int>(expected.size()) + 1);
    EXPECT_DOUBLE_EQ(s.spanResults().ENVxp[0][0][2], 5.02);
}

TEST(CurveFit, ParabolaThroughThreePointsAndTurningDataKept) {
    double x[3] = {0.0, 1.0, 4.0}, y[3] = {1.0, 3.0, 1.0};
    Structure::MakeCurveToFit(x, y, 3, 0);
    // Through (0,1), (1,3), (4,1): 1 + 8/3 x - 2/3 x^2.
    EXPECT_NEAR(y[1], 3.0, 1e-12);
    EXPECT_EQ(y[0], 1.0);
    EXPECT_NEAR(y[2], 1.0, 1e-12);

    double xs[5] = {0, 1, 2, 3, 4}, ys[5] = {0, 10, 4, 9, 0};
    const std::vector<double> before(ys, ys + 5);
    Structure::MakeCurveToFit(xs, ys, 5, 0);
    EXPECT_EQ(std::vector<double>(ys, ys + 5), before);

    // Smooth data of a parabola are replaced by the parabola itself.
    double xp[5] = {0, 1, 2, 3, 4}, yp[5];
    for (int i = 0; i < 5; ++i) yp[i] = 2 + 3 * xp[i] - 0.5 * xp[i] * xp[i];
    yp[2] -= 0.001; // a little under the curve: the maximum parabola covers it
    Structure::MakeCurveToFit(xp, yp, 5, 0);
    EXPECT_NEAR(yp[2], 2 + 6 - 2, 1e-9);
    EXPECT_DOUBLE_EQ(Structure::CalcB(0.0, 1.0, 1.0, 2.0, 0.0), 2.0);
    EXPECT_DOUBLE_EQ(Structure::CalcC(0.0, 2.0, 2.0, 0.0), -1.0);
}

TEST(ValueAtX, EndsInterpolationAndTheEvaluatedEnvelopesSwitch) {
    testing_support::CountingStructure s;
    setEnvelopes(s, {envelope("1", "N"), envelope("1", "Y")});
    s.curEnvelope = s.envelopes[0];
    const double v[3] = {0.0, 10.0, 0.0};
    EXPECT_EQ(s.ValueAtX(3, 0, v, 0.00005, 100.0), 0.0);
    EXPECT_EQ(s.ValueAtX(3, 0, v, 100.0 - 0.00005, 100.0), 0.0);
    EXPECT_DOUBLE_EQ(s.ValueAtX(3, 0, v, 25.0, 100.0), 5.0);
    EXPECT_DOUBLE_EQ(s.ValueAtX(0, 3, 0, v, 25.0, 100.0), 5.0);
    // Envelope 1 fits its curves, whatever the working record says: the
    // natural spline through (0, 0), (50, 10), (100, 0) gives 6.875 at 25.
    EXPECT_NEAR(s.ValueAtX(1, 3, 0, v, 25.0, 100.0), 6.875, 1e-9);
    // A curve whose values changed in place is built again.
    double w[3] = {0.0, 10.0, 0.0};
    EXPECT_NEAR(s.ValueAtX(1, 3, 0, w, 25.0, 100.0), 6.875, 1e-9);
    w[1] = 20.0;
    EXPECT_NEAR(s.ValueAtX(1, 3, 0, w, 25.0, 100.0), 13.75, 1e-9);
}

// Without a curve fit the value between stations lies on the straight line
// between them; within 0.0001 of a station it is the station's value, and
// beyond the span the last stretch runs on. Five stations over 100 in, 25 in
// apart.
TEST(ValueAtX, StraightLinesBetweenStationsOfTheValuesAsTheyStandNow) {
    testing_support::CountingStructure s;
    setEnvelopes(s, {envelope("1", "N")});
    double v[5] = {0.0, 10.0, 30.0, 20.0, -10.0};
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {12.5, 5.0},       // halfway up the first stretch
        {25.0, 10.0},      // on a station
        {25.00005, 10.0},  // a station's value, not the line's 10.00002
        {62.5, 25.0},      // 30 + (20 - 30) x 12.5 / 25
        {87.5, 5.0},       // 20 + (-10 - 20) x 12.5 / 25
        {0.00005, 0.0},    // the start
        {99.99995, -10.0}, // the end
        {120.0, -34.0},    // 20 - 30 x 45 / 25
        {-10.0, -4.0},     // 0 + 10 x -10 / 25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(s.ValueAtX(0, 5, 0, v, c.x, 100.0), c.expected, 1e-12);
    }
    // The same row with other values: read as they are now.
    v[2] = 50.0;
    EXPECT_NEAR(s.ValueAtX(0, 5, 0, v, 62.5, 100.0), 35.0, 1e-12);
    EXPECT_NEAR(s.ValueAtX(0, 5, 1, v, 37.5, 100.0), 30.0, 1e-12);
}

TEST(ShortSpanEnvelope, EveryPointTheEntryAnnouncesIsWritten) {
    // A span of 0.01 in: its 21 points lie closer together than the
    // tolerance by which a point counts as the span end.
    Beam b;
    b.L = 0.01;
    SpanStructure s(b, 1, {{1.0}, {-0.5}});
    s.addUniformY(-q, 0.0, b.L);
    ASSERT_EQ(s.Get3spc(1, 2), 1);
    const double R = q * b.L / 2;
    int code0 = 0, code1 = 0;
    ASSERT_EQ(s.build(bendingEnds({R, -R / 2}, {0.0, 0.0}, {R, -R / 2}, {0.0, 0.0}), &code0, &code1), 1);
    setEnvelopes(s, {envelope("1,2")});
    ASSERT_EQ(s.GetEnv(1), 1);
    ASSERT_EQ(s._bu_env(0, 2, nullptr, code0, code1), 1);
    testing_support::TempFolder folder;
    const int announced = std::max(21, s.spanResults().ENVnbrks[0][0]);
    struct Case {
        const char* name;
        bool envelope;
        int points;
    };
    for (const Case& c :
         {Case{"envelope of two combinations", true, announced}, Case{"one combination", false, 21}}) {
        SCOPED_TRACE(c.name);
        kel::ResultsText out;
        ASSERT_TRUE(out.open(folder.file("points")));
        double minimum[11] = {}, maximum[11] = {};
        if (c.envelope)
            s.PrintEnvelope(out, 0, 0, minimum, maximum);
        else
            s.PrintMinMax(out, 0, 0, minimum, maximum);
        ASSERT_TRUE(out.close());
        const std::string text = testing_support::readFile(folder.file("points"));
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * c.points)
            << "a maximum and a minimum line each";
        // The last pair stands at the span end.
        EXPECT_NE(text.rfind(" 0.01\r\n"), std::string::npos) << text;
    }
}

} // namespace

namespace {

// The envelope's stations of a span: the span ends, then every station of
// each listed combination, its moment extremes and the twenty points L/21
// apart, each unless a station within 0.01 in is already there. Stations of
// different combinations just within and just beyond 0.01 in of each other
// and of the twentieth points, against the rule applied one station at a
// time from the span start.
TEST(EnvelopeStations, NearStationsOfSeveralCombinationsAreKeptOnceEach) {
    Beam b;
    const double L = b.L;
    SpanStructure s(b, 3, {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}});
    const double third = 3 * (L / 21); // near the third of the points L/21 apart
    el_loads point;
    point.activity = 1;
    point.group = 1;
    point.elemlist = "1";
    point.ldtype = 0;
    point.ldsys = 1;
    point.load_value[2] = -500.0;
    const struct {
        const char* cases;
        double at;
    } loads[] = {{"1", third + 0.005}, {"2", third + 0.0149}, {"2", third + 0.0151}, {"3", third - 0.0099},
                 {"3", 100.0},         {"1", 100.0101},       {"2", 99.99},          {"3", L - 0.009},
                 {"1", 200.0},         {"2", 200.00999}};
    for (const auto& l : loads) {
        point.caselist = l.cases;
        point.dist_list = std::to_string(l.at);
        s.addElementLoad(point);
    }
    s.addUniformY(-q, 0.0, L, "1,2,3");
    ASSERT_EQ(s.Get3spc(1, 3), 1);
    int code0 = 0, code1 = 0;
    const double R = q * L / 2 + 1000;
    ASSERT_EQ(s.build(bendingEnds({R, R, R}, {0.0, 0.0, 0.0}, {R, R, R}, {0.0, 0.0, 0.0}), &code0, &code1),
              1);
    setEnvelopes(s, {envelope("1,2,3"), envelope("3,1")});
    ASSERT_EQ(s.GetEnv(1), 1);
    ASSERT_EQ(s._bu_env(0, 3, nullptr, code0, code1), 1);

    for (int e = 0; e < 2; ++e) {
        SCOPED_TRACE(e);
        std::vector<double> expected = {0.0, L};
        auto insert = [&](double x) {
            std::size_t k = expected.size();
            for (std::size_t j = 0; j < expected.size(); ++j) {
                if (std::fabs(expected[j] - x) <= 0.01) return;
                if (expected[j] > x) {
                    k = j;
                    break;
                }
            }
            expected.insert(expected.begin() + static_cast<long>(k), x);
        };
        for (int c : e == 0 ? std::vector<int>{0, 1, 2} : std::vector<int>{2, 0}) {
            for (int k = 0; k < s.spanResults()._nbrks[0][c]; ++k) insert(s.spanResults()._xp[0][c][k]);
            for (int d = 0; d < 2; ++d)
                if (std::fabs(s.spanResults()._xdist[0][d][c]) > 0.0001)
                    insert(s.spanResults()._xdist[0][d][c]);
            for (double x = L / 21; x < L; x += L / 21) insert(x);
        }
        ASSERT_EQ(s.spanResults().ENVnbrks[0][e], static_cast<int>(expected.size()));
        for (std::size_t j = 0; j < expected.size(); ++j)
            EXPECT_EQ(s.spanResults().ENVxp[0][e][j], expected[j]) << j;
        // The stations within 0.01 in of one already kept are not kept again.
        EXPECT_TRUE(std::adjacent_find(expected.begin(), expected.end(),
                                       [](double a, double c) { return c - a <= 0.01; }) == expected.end());
    }
    // By hand: near the third point the first combination's station
    // (third + 0.005) stays, third + 0.0149 is within 0.01 of it, third +
    // 0.0151 and third - 0.0099 are not and stay, and the point itself is
    // within 0.01 of the first.
    const std::vector<double>& xp = s.spanResults().ENVxp[0][0];
    const int near = static_cast<int>(std::count_if(xp.begin(), xp.begin() + s.spanResults().ENVnbrks[0][0],
                                                    [&](double x) { return std::fabs(x - third) < 0.05; }));
    EXPECT_EQ(near, 3);
}

} // namespace
