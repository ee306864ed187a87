// The distance-list text of a concentrated load on a member: six figures
// where they put the load back within the joint tolerance of the analysis,
// more figures where the member is too long for them.

#include "core/list_parser.h"
#include "model/load_case_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace model_test {
namespace {

TEST(LoadFraction, SixFiguresUnlessTheyMoveTheLoadOffItsPlace) {
    struct Case {
        double a, L;
        const char* text;
    };
    for (const Case& c :
         {Case{72, 144, "0.5"}, Case{144, 144, "1"}, Case{0, 144, "0"}, Case{0.2, 144, "0.00138889"},
          // 96.000048: within 0.0001 in of the joint
          Case{96, 144, "0.666667"},
          // 240.00012 and 119.99988 would leave a 360 in member's joints
          Case{240, 360, "0.666666666667"}, Case{120, 360, "0.333333333333"},
          Case{1000, 1234.5, "0.81004455245"}}) {
        SCOPED_TRACE(std::to_string(c.a) + " on " + std::to_string(c.L));
        const std::string text = kel::loadFraction(c.a, c.L);
        EXPECT_EQ(text, c.text);
        double back = 0, last = 0, step = 0, count = 0;
        kel::pars_list(text.c_str(), &back, &last, &step, &count);
        EXPECT_LT(std::fabs(back * c.L - c.a), 0.0001);
    }
}

} // namespace
} // namespace model_test
