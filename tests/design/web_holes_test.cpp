// Web holes of I-joists: where a hole may stand, and how much shear capacity
// each product's rule leaves the web at a hole.

#include "core/units.h"
#include "design/timber_option.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WebHoles : public ::testing::Test {
protected:
    void SetUp() override {
        Units reset(US);
        Units::PutUnit(US, LENGTH, 1);
    }
    void TearDown() override { Units reset(US); }

    // Hole i at `distance` in, of `size` in, "C" or "S".
    static void hole(TimberOption& option, int i, double distance, double size, const char* type = "C") {
        option._hole(i)->setDistToHole(distance);
        option._hole(i)->setHoleSize(size);
        option._hole(i)->setHoleType(type);
    }
};

TEST_F(WebHoles, LocationAtTheSupportLimit) {
    TimberOption option(nullptr);
    // A 4 in hole: its centre 12 in + 2 in from either support.
    struct Case {
        double distance;
        int expected;
    };
    for (const Case& c : {Case{14.0, 1}, Case{13.99, -1}, Case{226.0, 1}, Case{226.01, -1}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(option.CheckHoleLoc(c.distance, 4, 0, 240), c.expected);
    }
    // In the second span the limits count from that span's start.
    EXPECT_EQ(option.CheckHoleLoc(254.0, 4, 240, 480), 1);
    EXPECT_EQ(option.CheckHoleLoc(253.99, 4, 240, 480), -1);
}

TEST_F(WebHoles, SpacingBetweenHoles) {
    struct Case {
        double apart;
        int expected;
    };
    // Two 4 in holes: clear distance at least 2 x 4 in.
    for (const Case& c : {Case{12.0, 1}, Case{11.9, -1}, Case{20.0, 1}}) {
        SCOPED_TRACE(c.apart);
        TimberOption option(nullptr);
        hole(option, 0, 60, 4);
        hole(option, 1, 60 + c.apart, 4);
        EXPECT_EQ(option.CheckHoleLoc(60, 4, 0, 240), c.expected);
    }
    // A hole below 1.5 in is not a neighbour.
    TimberOption option(nullptr);
    hole(option, 0, 60, 4);
    hole(option, 1, 63, 1.4);
    EXPECT_EQ(option.CheckHoleLoc(60, 4, 0, 240), 1);
}

TEST_F(WebHoles, ShearLeftByACircularHoleInAnIJoist) {
    TimberOption option(nullptr);
    option.setTimberTypeName("Orlith TLI");
    struct Case {
        double depth, size;
        const char* type;
        double left; // fraction of the shear capacity at the hole
    };
    const Case cases[] = {
        {11.875, 6, "C", 1 - 0.486},       // 0.081 x 6
        {11.875, 9, "C", 0.000001},        // larger than the 8 in limit
        {9.5, 4.5, "S", 1 - 0.1377 * 4.5}, // square hole in a 9-1/2 in joist
        {12.0, 4, "C", 0.000001},          // a depth without published holes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + " " + std::to_string(c.size) + c.type);
        hole(option, 0, 120, c.size, c.type);
        EXPECT_NEAR(option.HoleCapacity(TT_ORLTLI, *option._hole(0), c.depth, 1000, 240, 0, 240), 1000 * c.left,
                    1e-9);
    }
    // Too near the support: nearly nothing left.
    hole(option, 0, 14.99, 6);
    EXPECT_NEAR(option.HoleCapacity(TT_ORLTLI, *option._hole(0), 11.875, 1000, 240, 0, 240), 0.001, 1e-9);
}

TEST_F(WebHoles, OtherProductRules) {
    TimberOption option(nullptr);
    hole(option, 0, 120, 6);
    // Drumlin YRI: (0.95 - 0.69 D / (d - 3)) of the shear value.
    EXPECT_NEAR(option.HoleCapacity(TT_YRI, *option._hole(0), 14, 1000, 240, 0, 240), 1000 * (0.95 - 0.69 * 6 / 11),
                1e-9);
    // QVA: G = D L / 2 / (d - 3) - 2 = 6 x 240 / 2 / 11 - 2 = 63.45; 1 - 2 G / L.
    const double G = 6 * 240 / 2.0 / 11 - 2;
    EXPECT_NEAR(option.HoleCapacity(TT_QVAPRI, *option._hole(0), 14, 1000, 240, 0, 240), 1000 * (1 - 2 * G / 240),
                1e-9);
    // Harwick QJI, circular, narrow flange: 1234 R + 45 with R = (d - D) / d.
    EXPECT_NEAR(option.HoleCapacity(TT_QJI, *option._hole(0), 11.875, 1.75, 240, 0, 240),
                1234 * (11.875 - 6) / 11.875 + 45, 1e-9);
    EXPECT_EQ(option.AllowHoles("Harwick QJI"), 1);
    EXPECT_EQ(option.AllowHoles("QVA PRI-Joists"), 0);
}

// A hole the rule does not allow is refused, not merely given a small
// capacity: a small capacity still passes where the shear is nil, and the
// QJI formula turns negative (and so never fails) for a hole deeper than the
// joist, or leaves hundreds of pounds for a hole too near the support.
TEST_F(WebHoles, AHoleTheRuleDoesNotAllowIsRefused) {
    struct Case {
        int code;
        double depth, argument, distance, size;
        bool refused;
        const char* what;
    };
    const Case cases[] = {
        {TT_ORLTLI, 11.875, 1000, 120, 6, false, "TLI 6 in"},
        {TT_ORLTLI, 11.875, 1000, 120, 9, true, "TLI past the 8 in limit"},
        {TT_ORLTLI, 12.0, 1000, 120, 4, true, "TLI depth without published holes"},
        {TT_ORLTLI, 11.875, 1000, 14.99, 6, true, "TLI too near the support"},
        {TT_YRI, 14, 1000, 120, 6, false, "YRI 6 in"},
        {TT_YRI, 14, 1000, 120, 16, true, "YRI past its limit"},
        {TT_QVAPRI, 14, 1000, 10, 6, true, "QVA too near the support"},
        {TT_QJI, 9.5, 1.75, 120, 6, false, "QJI 6 in"},
        {TT_QJI, 9.5, 1.75, 120, 12, true, "QJI deeper than the joist"},
        {TT_QJI, 11.875, 1.75, 120, 11, true, "QJI past the published sizes of its depth"},
        {TT_QJI, 11.875, 1.75, 120, 9.9, false, "QJI 9.9 in in an 11-7/8 in joist"},
        {TT_QJI, 9.5, 1.75, 4, 4, true, "QJI too near the support"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimberOption option(nullptr);
        hole(option, 0, c.distance, c.size);
        bool refused = !c.refused;
        const double left = option.HoleCapacity(c.code, *option._hole(0), c.depth, c.argument, 240, 0, 240, &refused);
        EXPECT_EQ(refused, c.refused) << left;
        if (!c.refused) {
            EXPECT_GT(left, 0.0);
        }
    }
}

} // namespace
