// A concentrated load exactly at the braced point between two spans of a
// column belongs to one span: the analysis gives it to the span below, and
// the forces along the spans (the station arrays of the results file that
// the report and the diagrams read) must carry it there and nowhere else.

#include "column_model_fixture.h"

#include "results/member_span_results.h"
#include "solver/results_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace column_model_test {
namespace {

using testing_support::readFile;

class ColumnJointLoad : public ColumnModelFixture {
protected:
    void TearDown() override {
        if (columns > 0) column->spanResults()._free3spc(readSpans, columns);
        ColumnModelFixture::TearDown();
    }

    // Sets up and analyses the column, then reads the station arrays of its
    // one member from the results file, one column per load case.
    void analyseAndRead(int spans = 2) {
        Structure& s = *column;
        ASSERT_EQ(column->setup(), 1) << messages();
        ASSERT_EQ(s.feopts(), 1);
        ASSERT_EQ(s.mksegs(), 1);
        ASSERT_EQ(s.fp_open(""), 1);
        s.SetSolutionErrorCount(0);
        ASSERT_EQ(s.aamain(), 1) << readFile(folder() + "telkan.err");
        std::ifstream out(folder() + "struct.out", std::ios::binary),
            index(folder() + "struct.idx", std::ios::binary);
        ASSERT_EQ(s.ReadBUVM(out, index, 1, FIRST_ORDER_ANALYSIS, DISPLAY_CASES, columns), 1);
        readSpans = s.elements[0].span_count;
        ASSERT_EQ(readSpans, spans);
        s.fp_close();
    }

    // Force row r (0 along local x, 1 along local y, 2 axial) right of the
    // first station and left of the last one of a span, in load case c.
    double startForce(int span, int c, int r) const { return column->spanResults()._vr[span][c - 1][r][0]; }
    double endForce(int span, int c, int r) const {
        const auto last = static_cast<std::size_t>(column->spanResults()._nbrks[span][c - 1] - 1);
        return column->spanResults()._vl[span][c - 1][r][last];
    }
    double endMoment(int span, int c, int r) const {
        const auto last = static_cast<std::size_t>(column->spanResults()._nbrks[span][c - 1] - 1);
        return column->spanResults()._ml[span][c - 1][r][last];
    }

    int columns = 0;
    int readSpans = 0;
};

// Axial force (compression negative) of a column on a pinned base, braced
// at every joint of its members, under 500 lb down in Dead (case 4) at a
// distance from the base. Only the base holds the column along its axis, so
// a span carries 500 lb from the load down to the base, and nothing above
// it. Three stories of 120 in put the floor at 240 in, a third of the way
// down from the top, which no six-figure fraction of the height gives
// exactly.
TEST_F(ColumnJointLoad, AnAxialLoadLoadsTheSpansBelowIt) {
    struct Case {
        const char* lengths;
        const char* at;
        std::vector<std::array<double, 2>> spans; // right of each span's start, left of its end
    };
    const double P = 500.0;
    for (const Case& c :
         {Case{"96, 48", "96", {{-P, -P}, {0.0, 0.0}}}, Case{"96, 48", "90", {{-P, 0.0}, {0.0, 0.0}}},
          Case{"96, 48", "144", {{-P, -P}, {-P, -P}}}, Case{"96, 48", "100", {{-P, -P}, {-P, 0.0}}},
          Case{"3@120", "240", {{-P, -P}, {-P, -P}, {0.0, 0.0}}},
          Case{"3@120", "120", {{-P, -P}, {0.0, 0.0}, {0.0, 0.0}}}}) {
        SCOPED_TRACE(std::string(c.lengths) + ", load at " + c.at);
        geometry(c.lengths);
        userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, c.at, P);
        const int spans = static_cast<int>(c.spans.size());
        analyseAndRead(spans);
        if (HasFatalFailure()) return;
        const auto support = supportForces(*column, 4);
        EXPECT_NEAR(support[1][1], -P, 1e-6) << "the base takes the load";
        for (int n = 2; n <= spans + 1; ++n) EXPECT_NEAR(support[static_cast<std::size_t>(n)][1], 0.0, 1e-6);
        for (int span = 0; span < spans; ++span) {
            SCOPED_TRACE("span " + std::to_string(span + 1));
            const auto& expected = c.spans[static_cast<std::size_t>(span)];
            EXPECT_NEAR(startForce(span, 4, 2), expected[0], 1e-6);
            EXPECT_NEAR(endForce(span, 4, 2), expected[1], 1e-6);
            // Nothing acts across the column.
            EXPECT_NEAR(startForce(span, 4, 1), 0.0, 1e-6);
            EXPECT_NEAR(endForce(span, 4, 1), 0.0, 1e-6);
        }
        column->spanResults()._free3spc(readSpans, columns);
        columns = 0;
    }
}

// Wind across the column in its plane, 10 lb/in over the whole height,
// with 300 lb more of the same wind at the braced point at 96 in. The
// braced point takes the 300 lb itself; the spans keep the shears of the
// distributed load alone: two continuous spans 96 and 48 on three pins give
// the moment over the middle -w (96^3 + 48^3) / (8 (96 + 48)) = -8640 in-lb
// and the end shears 390, 570 | 420, 60 lb. Either side of the braced point
// the shears are 570 and 420 lb; the upper span starts with the shear of the
// distributed load, not with the 300 lb that went into the support. The
// results file keeps six figures, and the shear of the members moves the
// supports' shares by a few parts in ten million.
TEST_F(ColumnJointLoad, AShearAtTheBracedPointGoesIntoItsSupport) {
    const double w = 10.0, P = 300.0;
    geometry("96, 48");
    userLoad(0, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", w, "144");
    userLoad(1, CASE_W, LOAD_CONC, COMP_SHEAR_IN, "96", P);
    analyseAndRead();
    if (HasFatalFailure()) return;
    const auto support = supportForces(*column, 7);
    EXPECT_NEAR(std::fabs(support[1][0]), 390.0, 1e-3);
    EXPECT_NEAR(std::fabs(support[2][0]), 570.0 + 420.0 + P, 1e-3);
    EXPECT_NEAR(std::fabs(support[3][0]), 60.0, 1e-3);
    // Shear along local y; the load acts in -y, so the shear falls along
    // each span by w per inch.
    const double lower[2] = {startForce(0, 7, 1), endForce(0, 7, 1)};
    const double upper[2] = {startForce(1, 7, 1), endForce(1, 7, 1)};
    EXPECT_NEAR(std::fabs(lower[0]), 390.0, 1e-3);
    EXPECT_NEAR(std::fabs(lower[1]), 570.0, 1e-3);
    EXPECT_NEAR(std::fabs(upper[0]), 420.0, 1e-3);
    EXPECT_NEAR(std::fabs(upper[1]), 60.0, 1e-3);
    // Statics of each span: the shear changes by the load on it.
    EXPECT_NEAR(lower[0] - lower[1], w * 96.0, 1e-3);
    EXPECT_NEAR(upper[0] - upper[1], w * 48.0, 1e-3);
    // The moment over the braced point is the same on either side.
    EXPECT_NEAR(std::fabs(endMoment(0, 7, 0)), 8640.0, 0.05);
    EXPECT_NEAR(std::fabs(column->spanResults()._mr[1][6][0][0]), 8640.0, 0.05);
    EXPECT_NEAR(std::fabs(endMoment(1, 7, 0)), 0.0, 0.05);
}

} // namespace
} // namespace column_model_test
