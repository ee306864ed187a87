// Which station or interval the values at a point of a span come from, on
// stations set by hand: the first station within 0.0001 in of the point
// (two stations may lie that close), else the interval that holds the point;
// nothing beyond the span end. And the span arrays of one member handed on
// to the next: freed arrays are empty, and new ones are shaped and zeroed
// whatever the member before them held.

#include "results/member_span_results.h"
#include "span_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using results_test::Beam;
using results_test::SpanStructure;
using results_test::valuesAt;

// Stations 0, 10, 10.00005, 20 and 30 in; the axial force is 100 + k on the
// left of station k and 200 + k on its right, and no load lies on the span,
// so that inside an interval the axial force is that of the right of the
// station before it.
class SpanPoints : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(s.Get3spc(1, 1), 1);
        s.spanResults()._nbrks[0][0] = 5;
        ASSERT_EQ(s.spanResults().reGet3spc(0, 0), 1);
        const double stations[5] = {0.0, 10.0, 10.00005, 20.0, 30.0};
        for (int k = 0; k < 5; ++k) {
            s.spanResults()._xp[0][0][k] = stations[k];
            s.spanResults()._vl[0][0][2][k] = 100.0 + k;
            s.spanResults()._vr[0][0][2][k] = 200.0 + k;
        }
    }
    SpanStructure s{Beam{}, 1, {{1.0}}};
};

TEST_F(SpanPoints, ThePointTakesTheFirstStationNearItElseItsInterval) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double x;
        int mode; // 0 the left side at a station, 1 the right
        double axial;
    };
    const Case cases[] = {
        {"the span start shows its right side", 0.0, 0, 200.0},
        {"the span end shows its left side", 30.0, 1, 104.0},
        {"at a station, left", 10.0, 0, 101.0},
        {"at a station, right", 10.0, 1, 201.0},
        {"near two stations: the first", 10.00003, 0, 101.0},
        {"near two stations, 0.00009 from the first", 10.00009, 1, 201.0},
        {"near the second only", 10.00012, 0, 102.0},
        {"near the second only, right", 10.00012, 1, 202.0},
        {"inside the first interval", 5.0, 0, 200.0},
        {"inside the interval after the close pair", 15.0, 0, 202.0},
        {"inside the last interval", 29.9, 1, 203.0},
        {"before the span start: the first interval", -1.0, 0, 200.0},
        {"beyond the span end: nothing", 31.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(valuesAt(s, c.x, 0, c.mode).axial(), c.axial);
    }
    // A point that is no number matches no station and gives no number.
    EXPECT_TRUE(std::isnan(valuesAt(s, nan, 0, 0).axial()));
}

TEST_F(SpanPoints, ArraysHandedToTheNextMemberAreShapedAndZeroed) {
    s.spanResults()._free3spc(1, 1);
    EXPECT_TRUE(s.spanResults()._xp.empty());
    EXPECT_TRUE(s.spanResults()._vr.empty());
    EXPECT_TRUE(s.spanResults()._nbrks.empty());
    // Three spans of two columns after one span of one column of five stations.
    ASSERT_EQ(s.Get3spc(3, 2), 1);
    ASSERT_EQ(s.spanResults()._nbrks.size(), 3u);
    for (int span = 0; span < 3; ++span) {
        ASSERT_EQ(s.spanResults()._nbrks[span].size(), 2u);
        ASSERT_EQ(s.spanResults()._maxmom[span].size(), 2u);
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(s.spanResults()._nbrks[span][c], 2);
            ASSERT_EQ(s.spanResults()._xp[span][c].size(), 2u);
            EXPECT_EQ(s.spanResults()._xp[span][c][0], 0.0);
            EXPECT_EQ(s.spanResults()._xp[span][c][1], 0.0);
            ASSERT_EQ(s.spanResults()._vr[span][c].size(), 3u);
            ASSERT_EQ(s.spanResults()._st[span][c].size(), 6u);
            for (int r = 0; r < 3; ++r) {
                ASSERT_EQ(s.spanResults()._vr[span][c][r].size(), 2u);
                EXPECT_EQ(s.spanResults()._vr[span][c][r][0], 0.0);
                EXPECT_EQ(s.spanResults()._vl[span][c][r][1], 0.0);
            }
        }
    }
    ASSERT_EQ(s.spanResults()._disp.size(), 4u);
    ASSERT_EQ(s.spanResults()._disp[3].size(), 6u);
    EXPECT_EQ(s.spanResults()._disp[3][5].size(), 2u);
    // A station added to one span and column lengthens only its rows.
    s.spanResults()._nbrks[1][1] = 3;
    ASSERT_EQ(s.spanResults().reGet3spc(1, 1), 1);
    EXPECT_EQ(s.spanResults()._xp[1][1].size(), 3u);
    EXPECT_EQ(s.spanResults()._vr[1][1][2][2], 0.0);
    EXPECT_EQ(s.spanResults()._xp[1][0].size(), 2u);
}

} // namespace

namespace {

// Every value of the rows set to 7, as a member before the next one leaves them.
template <class Rows> void soil(Rows& rows) {
    if constexpr (std::is_arithmetic_v<typename Rows::value_type>) {
        for (auto& v : rows) v = 7;
    } else {
        for (auto& inner : rows) soil(inner);
    }
}

void soil(kel::StationRows& rows) {
    for (std::size_t s = 0; s < rows.size(); ++s)
        for (std::size_t c = 0; c < rows[s].size(); ++c)
            for (auto row : rows[s][c])
                for (double& v : row) v = 7;
}

// Whether every value of the rows is 0.
template <class Rows> bool allZero(const Rows& rows) {
    if constexpr (std::is_arithmetic_v<typename Rows::value_type>) {
        for (const auto& v : rows)
            if (v != 0) return false;
        return true;
    } else {
        for (const auto& inner : rows)
            if (!allZero(inner)) return false;
        return true;
    }
}

bool allZero(const kel::StationRows& rows) {
    for (std::size_t s = 0; s < rows.size(); ++s)
        for (std::size_t c = 0; c < rows[s].size(); ++c)
            for (auto row : rows[s][c])
                for (double v : row)
                    if (v != 0) return false;
    return true;
}

// Members of more and of fewer spans and load columns one after the other
// (the passes over cases and combinations): each gets exactly its own shape,
// zero-filled, whatever the rows the one before it dropped or left dirty.
TEST(SpanArrays, EveryShapeInTurnIsExactAndZeroedAfterLargerAndSmallerOnes) {
    SpanStructure s{Beam{}, 1, {{1.0}}};
    std::vector<st_envls> records(3);
    for (st_envls& e : records) {
        e.activity = 1;
        e.comb_list = "All";
    }
    s.envelopes = records;
    s.envelopes.setCount(3);
    const struct {
        int spans, columns;
    } shapes[] = {{1, 12}, {3, 2}, {2, 40}, {1, 1}, {4, 12}, {2, 3}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.spans) + " spans, " + std::to_string(shape.columns) + " columns");
        ASSERT_EQ(s.Get3spc(shape.spans, shape.columns), 1);
        ASSERT_EQ(s.GetEnv(shape.spans), 1);
        const std::size_t spans = static_cast<std::size_t>(shape.spans);
        const std::size_t columns = static_cast<std::size_t>(shape.columns);
        ASSERT_EQ(s.spanResults()._nbrks.size(), spans);
        for (std::size_t k = 0; k < spans; ++k) {
            ASSERT_EQ(s.spanResults()._nbrks[k].size(), columns);
            ASSERT_EQ(s.spanResults()._xp[k].size(), columns);
            ASSERT_EQ(s.spanResults()._vr[k].size(), columns);
            ASSERT_EQ(s.spanResults()._co[k].size(), columns);
            ASSERT_EQ(s.spanResults()._inf[k][1].size(), 2 * columns);
            ASSERT_EQ(s.spanResults()._maxd[k][0].size(), columns);
            for (std::size_t c = 0; c < columns; ++c) {
                EXPECT_EQ(s.spanResults()._nbrks[k][c], 2);
                ASSERT_EQ(s.spanResults()._vr[k][c].size(), 3u);
                ASSERT_EQ(s.spanResults()._vr[k][c][2].size(), 2u);
                ASSERT_EQ(s.spanResults()._st[k][c].size(), 6u);
            }
            ASSERT_EQ(s.spanResults().ENVnbrks[k].size(), 3u);
            ASSERT_EQ(s.spanResults().MaxENVvl[k].size(), 3u);
            ASSERT_EQ(s.spanResults().MaxENVvl[k][2].size(), 3u);
            ASSERT_EQ(s.spanResults().MaxENVvl[k][2][1].size(), 2u);
            ASSERT_EQ(s.spanResults().MinENVinf[k][1].size(), 6u);
            ASSERT_EQ(s.spanResults().MinENVdrift[k][1].size(), 3u);
        }
        ASSERT_EQ(s.spanResults()._disp.size(), spans + 1);
        ASSERT_EQ(s.spanResults()._disp[spans][5].size(), columns);
        ASSERT_EQ(s.spanResults().MaxENVReacts.size(), spans + 1);
        ASSERT_EQ(s.spanResults().ENVNumCombs.size(), 3u);
        for (const auto* rows :
             {&s.spanResults()._co, &s.spanResults()._wl, &s.spanResults()._wr, &s.spanResults()._vl,
              &s.spanResults()._vr, &s.spanResults()._ml, &s.spanResults()._mr, &s.spanResults()._st})
            EXPECT_TRUE(allZero(*rows));
        for (const auto* rows :
             {&s.spanResults()._xp, &s.spanResults()._inf, &s.spanResults()._maxmom, &s.spanResults()._maxd,
              &s.spanResults()._drift, &s.spanResults()._disp, &s.spanResults()._nvecs})
            EXPECT_TRUE(allZero(*rows));
        for (const auto* rows : {&s.spanResults().MaxENVvl, &s.spanResults().MinENVmr})
            EXPECT_TRUE(allZero(*rows));
        for (const auto* rows : {&s.spanResults().ENVxp, &s.spanResults().MaxENVinf,
                                 &s.spanResults().MinENVllmaxd, &s.spanResults().MaxENVReacts})
            EXPECT_TRUE(allZero(*rows));
        EXPECT_TRUE(allZero(s.spanResults().ENVnbrks));
        EXPECT_TRUE(allZero(s.spanResults().ENVNumCombs));
        // Left dirty for the next member.
        for (auto* rows : {&s.spanResults()._co, &s.spanResults()._vr, &s.spanResults()._st}) soil(*rows);
        for (auto* rows : {&s.spanResults().MaxENVvl, &s.spanResults().MinENVmr}) soil(*rows);
        for (auto* rows : {&s.spanResults()._xp, &s.spanResults()._inf, &s.spanResults()._disp,
                           &s.spanResults().ENVxp, &s.spanResults().MaxENVinf, &s.spanResults().MaxENVReacts})
            soil(*rows);
        soil(s.spanResults()._nbrks);
        soil(s.spanResults().ENVnbrks);
        soil(s.spanResults().ENVNumCombs);
        s.spanResults()._free3spc(shape.spans, shape.columns);
        s.spanResults()._freeEnv(shape.spans);
        EXPECT_TRUE(s.spanResults()._vr.empty());
        EXPECT_TRUE(s.spanResults().MaxENVvl.empty());
        EXPECT_TRUE(s.spanResults().ENVNumCombs.empty());
    }
}

} // namespace
