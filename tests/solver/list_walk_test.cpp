// The walks over list texts: the whole numbers of node, element and case
// lists, and the positions of a member's concentrated loads.

#include "solver/list_walk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ListWalk, NumbersRunInTheOrderOfTheTextWithinTheBound) {
    struct Case {
        const char* text;
        int maximum;
        std::vector<int> expected;
    } cases[] = {
        {"3, 1-4*2, 9-7", 0, {3, 1, 3, 9, 8, 7}},
        {"All", 3, {1, 2, 3}},
        {"2-10", 4, {2, 3, 4}},
        {"", 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> seen;
        kel::forEachListValue(c.text, c.maximum, [&](int v) { seen.push_back(v); });
        EXPECT_EQ(seen, c.expected);
    }
}

// Each value is a step from the load before. A load with an empty position
// list acts nowhere: the analysis applies none, so neither may the member
// results.
TEST(LoadPositions, EachValueStepsFromThePositionBefore) {
    struct Case {
        const char* text;
        std::vector<double> expected;
    } cases[] = {
        {"3@4", {4, 8, 12}},
        {"2, 3.5", {2, 5.5}},
        {"1.5*3", {1.5, 3.0, 4.5}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<double> seen;
        kel::forEachLoadPosition(c.text, [&](double p) {
            seen.push_back(p);
            return true;
        });
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(LoadPositions, AVisitThatFailsEndsTheWalk) {
    std::vector<double> seen;
    kel::forEachLoadPosition("5@1", [&](double p) {
        seen.push_back(p);
        return p < 2.0;
    });
    EXPECT_EQ(seen, (std::vector<double>{1.0, 2.0}));
}

} // namespace
