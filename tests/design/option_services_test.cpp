// The services that the design algorithms take from every option: column
// stability lengths and factors per span, the longest unbraced length between
// bracing points, and the wind and earthquake flags of the envelopes.

#include "core/units.h"
#include "design/timber_option.h"
#include "support/counting_structure.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

class OptionServices : public ::testing::Test {
protected:
    void SetUp() override {
        Units reset(US);
        Units::SetArchitecturalNotation(0);
        Units::PutUnit(US, LENGTH, 1); // lengths typed in inches: display text = internal text
    }
    void TearDown() override { Units reset(US); }
};

TEST_F(OptionServices, StabilityFactorsTakeTheItemThatCoversTheSpan) {
    struct Case {
        const char* lx;
        const char* kx;
        int span;
        double expectedLx, expectedKx;
    };
    const Case cases[] = {
        {"10,12", "1.0", 0, 10, 1.0},   {"10,12", "1.0", 1, 12, 1.0},   {"10,12", "0.8,2.1", 5, 12, 2.1},
        {"2@10,12", "1.0", 1, 10, 1.0}, {"2@10,12", "1.0", 2, 12, 1.0}, {"10,7", "1.5*3,2", 2, 7, 1.5},
        {"10,7", "1.5*3,2", 3, 7, 2},   {"10,7", "3@0.5,2", 2, 7, 0.5}, {"", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Lx ") + c.lx + " Kx " + c.kx + " span " + std::to_string(c.span));
        TimberOption option(nullptr);
        option.setColumnLx(c.lx);
        option.setColumnKx(c.kx);
        option.setColumnLy("144");
        option.setColumnKy("2.0");
        double lx = -1, kx = -1, ly = -1, ky = -1;
        option.GetStabilityFactors(c.span, 500.0, lx, kx, ly, ky);
        EXPECT_DOUBLE_EQ(lx, c.expectedLx);
        EXPECT_DOUBLE_EQ(kx, c.expectedKx);
        EXPECT_DOUBLE_EQ(ly, 144);
        EXPECT_DOUBLE_EQ(ky, 2.0);
    }
}

TEST_F(OptionServices, LongestUnbracedLengthBetweenBracingPoints) {
    struct Case {
        const char* points;
        int span;
        double expected;
    };
    const float spans[] = {20, 30, 10};
    const Case cases[] = {
        {"5,12,20", 0, 8},   // segments 5, 7 and 8
        {"5,12", 0, 8},      // the span end braces like its start: 12..20
        {"25", 0, 20},       // a point beyond the span braces its end
        {"", 0, 20},         // no point inside the span
        {"5,12,20", 1, 30},  // nothing inside the second span
        {"4@10", 1, 10},     // points 10, 20, 30, 40: segments of 10 in span 1
        {"30,35,60", 1, 15}, // 20..30, 30..35, 35..50
        {"55,60", 2, 5},     // 50..55, 55..60
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.points) + " span " + std::to_string(c.span));
        EXPECT_DOUBLE_EQ(DesignOption::GetMaxUnbracedLength(c.span, spans, c.points), c.expected);
    }
    EXPECT_DOUBLE_EQ(DesignOption::GetMaxUnbracedLength(1, spans, nullptr), 30);
}

TEST_F(OptionServices, FlagsMarkEnvelopesWithWindOrEarthquakeCombinations) {
    testing_support::CountingStructure structure;
    structure.combinations.resize(3);
    structure.combinations[0].kinds[CASE_WNZ] = 1;
    structure.combinations[1].kinds[CASE_EZ] = 1;
    structure.combinations[2].kinds[CASE_D] = 1;
    structure.envelopes.resize(4);
    const char* lists[] = {"1-2", "3", "1", "2,3"};
    const int activity[] = {1, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        structure.envelopes[i].activity = activity[i];
        structure.envelopes[i].comb_list = lists[i];
    }
    TimberOption option(nullptr);
    option.SetStructure(&structure);

    option.GetFlags(4, 3, nullptr);
    const int wind[] = {1, 0, 0, 0}, quake[] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(option.GetWindFlags()[i], wind[i]);
        EXPECT_EQ(option.GetEarthquakeFlags()[i], quake[i]);
    }

    // With combination numbers, number 7 is record 1 and number 1 is no record.
    const int numbers[] = {5, 7, 9};
    structure.envelopes[0].comb_list = "1,7";
    option.GetFlags(1, 3, numbers);
    EXPECT_EQ(option.GetWindFlags()[0], 0);
    EXPECT_EQ(option.GetEarthquakeFlags()[0], 1);
    option.FreeFlags();
    EXPECT_EQ(option.GetWindFlags(), nullptr);
}

// An envelope's load duration factor (NDS table 2.3.2) and whether it holds
// wind alone follow every combination it gathers, whatever their order in
// its list: the shortest load governs, and a proprietary glulam (Halvard GLB)
// takes 1.0 for dead and live loads.
TEST_F(OptionServices, EnvelopeFactorsFollowAllItsCombinationsInAnyOrder) {
    testing_support::CountingStructure structure;
    structure.combinations.resize(5);
    structure.combinations[0].kinds[CASE_D] = structure.combinations[0].kinds[CASE_L] = 1; // 1: D + L
    structure.combinations[1].kinds[CASE_S] = 1;                                             // 2: S
    structure.combinations[2].kinds[CASE_D] = structure.combinations[2].kinds[CASE_W] = 1; // 3: D + W
    structure.combinations[3].kinds[CASE_C] = 1;                                             // 4: C
    structure.combinations[4].kinds[CASE_WNX] = 1;                                           // 5: W alone
    struct Case {
        const char* list;
        double sawn, glulam; // CD
        char windAlone;
    };
    const Case cases[] = {
        {"1", 1.0, 1.0, 0},     {"1,2", 1.15, 1.15, 0}, {"2,1", 1.15, 1.15, 0}, {"1,4", 1.25, 1.0, 0},
        {"4,1", 1.25, 1.0, 0},  {"4", 1.25, 1.25, 0},   {"3", -1, -1, 1},       {"5", -1, -1, 1},
        {"5,1", -1, -1, 0},     {"2,5", -1, -1, 0},
    };
    structure.envelopes.setCount(static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        structure.envelopes[i].activity = 1;
        structure.envelopes[i].comb_list = cases[i].list;
    }
    TimberOption sawn(nullptr), glulam(nullptr);
    glulam.setTimberTypeName("Halvard GLB");
    ASSERT_EQ(glulam.GetTimberType(), TT_GLB);
    sawn.SetStructure(&structure);
    glulam.SetStructure(&structure);
    const std::vector<double> sawnCD = sawn.loadDurationFactors(), glulamCD = glulam.loadDurationFactors();
    const std::vector<char> alone = sawn.windAloneEnvelopes();
    ASSERT_EQ(sawnCD.size(), std::size(cases));
    ASSERT_EQ(glulamCD.size(), std::size(cases));
    ASSERT_EQ(alone.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.list);
        if (c.sawn > 0) EXPECT_DOUBLE_EQ(sawnCD[i], c.sawn);
        if (c.glulam > 0) EXPECT_DOUBLE_EQ(glulamCD[i], c.glulam);
        EXPECT_EQ(alone[i], c.windAlone);
    }
}

} // namespace
