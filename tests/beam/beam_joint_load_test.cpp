// A concentrated load exactly over an inner support of a beam member that
// runs over several spans goes into that support: the shears either side of it,
// in the station arrays of the results file, are those of the distributed
// load alone, and the next span does not start with the load a second time.

#include "beam_fixture.h"

#include "codes/codes.h"
#include "results/member_span_results.h"
#include "solver/results_state.h"

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace beam_test {
namespace {

using testing_support::readFile;

class BeamJointLoad : public BeamFixture {
protected:
    void TearDown() override {
        if (columns > 0) beam->spanResults()._free3spc(spans, columns);
        BeamFixture::TearDown();
    }

    int columns = 0;
    int spans = 0;
};

// One member on equal spans L, a uniform load w = 10 lb/in over its length
// and P = 1000 lb over the first inner support, both of one kind. A dead
// load there is a load on the support's node, a wind load a load on the
// member; either way the support takes P whole, and the spans keep the
// shears of the continuous beam under w alone: on two spans 3wL/8 at the
// ends and 5wL/8 beside the inner support, which takes 10wL/8 + P, with
// wL^2/8 over it; on three spans 0.4wL, 0.6wL | 0.5wL, 0.5wL | 0.6wL, 0.4wL,
// the first inner support taking 1.1wL + P, with 0.1wL^2 over it. On the
// 360 in member the first inner support lies at a third of its length,
// which no six-figure fraction gives.
TEST_F(BeamJointLoad, TheInnerSupportTakesALoadRightOverIt) {
    inches();
    struct Case {
        const char* name;
        LoadCases kind;
        int number; // the load case
        const char *length, *supports;
        double L;
        std::vector<std::array<double, 2>> shears; // per span, at its start and end, in wL
        double reaction, moment;                   // at the first inner support, in wL and wL^2
    };
    const double w = 10.0, P = 1000.0;
    const std::vector<std::array<double, 2>> two = {{3.0 / 8, 5.0 / 8}, {5.0 / 8, 3.0 / 8}};
    const std::vector<std::array<double, 2>> three = {{0.4, 0.6}, {0.5, 0.5}, {0.6, 0.4}};
    for (const Case& c :
         {Case{"dead, on the support's node", CASE_D, 4, "288", "0, 144, 288", 144, two, 1.25, 0.125},
          Case{"wind, on the member", CASE_W, 7, "288", "0, 144, 288", 144, two, 1.25, 0.125},
          Case{"wind, a third along the member", CASE_W, 7, "360", "0, 120, 240, 360", 120, three, 1.1,
               0.1}}) {
        SCOPED_TRACE(c.name);
        const double L = c.L;
        beam->setData(BEAM_FLOOR, "Continuous", c.length, c.supports, "4@3.5", "16", "0", 0.0, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        userLoadsOnly(*beam->PCode());
        userLoad(0, c.kind, LOAD_UNIF, "0", w, c.length);
        userLoad(1, c.kind, LOAD_CONC, std::to_string(L).c_str(), P);
        Structure& s = *beam;
        ASSERT_EQ(beam->setup(), 1);
        ASSERT_EQ(s.feopts(), 1);
        ASSERT_EQ(s.mksegs(), 1);
        ASSERT_EQ(s.fp_open(""), 1);
        s.SetSolutionErrorCount(0);
        ASSERT_EQ(s.aamain(), 1) << readFile(folder() + "telkan.err");
        const auto support = supportForces(s, c.number);
        s.fp_close();
        const int inner = nodeAt(L).number;
        EXPECT_NEAR(std::fabs(support[1][1]), c.shears[0][0] * w * L, 1e-3);
        EXPECT_NEAR(std::fabs(support[static_cast<std::size_t>(inner)][1]), c.reaction * w * L + P, 1e-3);

        std::ifstream out(folder() + "struct.out", std::ios::binary),
            index(folder() + "struct.idx", std::ios::binary);
        ASSERT_EQ(s.ReadBUVM(out, index, 1, FIRST_ORDER_ANALYSIS, DISPLAY_CASES, columns), 1);
        spans = s.elements[0].span_count;
        ASSERT_EQ(spans, static_cast<int>(c.shears.size()));
        const auto k = static_cast<std::size_t>(c.number - 1);
        for (std::size_t span = 0; span < c.shears.size(); ++span) {
            SCOPED_TRACE("span " + std::to_string(span + 1));
            const auto last = static_cast<std::size_t>(s.spanResults()._nbrks[span][k] - 1);
            // Shear along local y, right of the span's start and left of its end.
            const double start = s.spanResults()._vr[span][k][1][0],
                         end = s.spanResults()._vl[span][k][1][last];
            EXPECT_NEAR(std::fabs(start), c.shears[span][0] * w * L, 1e-3);
            EXPECT_NEAR(std::fabs(end), c.shears[span][1] * w * L, 1e-3);
            // Statics of the span: the shear changes by the load on it alone.
            EXPECT_NEAR(std::fabs(start - end), w * L, 1e-3);
        }
        // The moment over the first inner support is the same either side of it.
        const auto last = static_cast<std::size_t>(s.spanResults()._nbrks[0][k] - 1);
        EXPECT_NEAR(std::fabs(s.spanResults()._ml[0][k][0][last]), c.moment * w * L * L, 0.05);
        EXPECT_NEAR(std::fabs(s.spanResults()._mr[1][k][0][0]), c.moment * w * L * L, 0.05);
        beam->spanResults()._free3spc(spans, columns);
        columns = 0;
    }
}

} // namespace
} // namespace beam_test
