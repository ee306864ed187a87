// The run state a structure owns: the tapered-beam integration weights and
// what a new analysis starts from.

#include "solver/analysis_run.h"

#include "driver_fixture.h"
#include "solver/results_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// With 22 points the 21 unit steps split into seven panels of three, as the rule needs; the sum
// has to come to 21^4 / 4 = 48620.25.
TEST(AnalysisRun, IntegrationWeightsIntegrateCubicsExactly) {
    const kel::AnalysisRun run;
    // Three-eighths rule with unit steps over [0, 21]: exact for x^3.
    double sum = 0;
    for (int i = 0; i < 22; ++i) sum += run.integrationWeights[i] * std::pow(i, 3);
    EXPECT_DOUBLE_EQ(3.0 / 8.0 * sum, std::pow(21.0, 4) / 4.0);
    // Each panel weighs its points 1, 3, 3, 1. Point 3 ends one panel and starts the next, so it
    // gets 1 + 1 = 2, while point 20 lies inside the last panel, 18 to 21.
    EXPECT_EQ(run.integrationWeights[0], 1.0);
    EXPECT_EQ(run.integrationWeights[3], 2.0);
    EXPECT_EQ(run.integrationWeights[20], 3.0);
}

using AnalysisRunState = driver_test::DriverFixture;

TEST_F(AnalysisRunState, FreeingTheWorkArraysStartsTheNextRunFromNothingButKeepsTheScreens) {
    Structure& s = *structure;
    loadScreens();
    const char* firstScreen = s.results().screenStrings[0];
    ASSERT_NE(firstScreen, nullptr);
    s.run().equationCount = 12;
    s.run().skylineLength = 78;
    s.run().pdeltaOnly = 1;
    s.run().pdeltaCycle = 3;
    s.run().stiffness.assign(78, 1.0);
    s.run().diagonalAddresses.assign(24, 1);
    s.results().loadCaseCount = 4;
    s.results().dynamicColumns = 1;
    s.results().stageCaption = "Assembling";
    // Nonzero readings here give the zeros after freeArrays() their meaning: the accessors do
    // follow the run's fields.
    EXPECT_EQ(s.SecondOrderCycle(), 3);
    EXPECT_EQ(s.SecondOrderOnly(), 1);

    s.freeArrays();
    EXPECT_EQ(s.run().equationCount, 0);
    EXPECT_EQ(s.run().skylineLength, 0);
    EXPECT_EQ(s.SecondOrderCycle(), 0);
    EXPECT_EQ(s.SecondOrderOnly(), 0);
    // Capacity is checked because clear() alone would leave size 0 but still hold room for 78
    // values.
    EXPECT_EQ(s.run().stiffness.capacity(), 0u) << "the skyline's memory is given back";
    EXPECT_EQ(s.run().diagonalAddresses.capacity(), 0u);
    EXPECT_EQ(s.results().loadCaseCount, 0);
    EXPECT_EQ(s.results().dynamicColumns, 0);
    EXPECT_EQ(s.results().stageCaption, nullptr);
    // This compares addresses, so a reloaded copy of the same text would not pass.
    EXPECT_EQ(s.results().screenStrings[0], firstScreen) << "the solve loop releases the screens itself";
}

TEST_F(AnalysisRunState, SolutionErrorsAreCountedForTheCodeAboveTheSolver) {
    Structure& s = *structure;
    EXPECT_EQ(s.AnySolutionErrors(), 0);
    s.SetSolutionErrorCount(2);
    EXPECT_EQ(s.run().errorCount, 2);
    // A count of 2 reads as 1: the accessor answers yes or no.
    EXPECT_EQ(s.AnySolutionErrors(), 1);
    s.ScratchNames()[0] = "STIFF";
    EXPECT_EQ(s.run().scratchNames[0], "STIFF");
}

} // namespace
