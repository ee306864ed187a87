// The skyline stage wrappers: solution of small systems, and a failed pivot
// named by its node and freedom in the listing and the error log.

#include "driver_fixture.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"

namespace driver_test {
namespace {

using testing_support::readFile;

class EquationsTest : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        loadScreens();
        ASSERT_EQ(structure->fp_open(""), 1);
        structure->results().stageCaption = "LDL Factorization";
        // Node 4 at position 1 carries equations 1 and 2 in uy and rz.
        setNodes({{4, 0, 0, 0, {1, 0, 1, 1, 1, 0}}});
        structure->run().equationTable[1][0] = 1;
        structure->run().equationTable[5][0] = 2;
        structure->casePrintFlags = {1, 1};
    }
};

TEST_F(EquationsTest, ASmallSystemIsSolvedForEveryFlaggedCase) {
    Structure& s = *structure;
    // [[4, 2], [2, 3]]: column 1 is the diagonal 4; column 2 holds 2, then 3.
    std::vector<double> k = {4, 2, 3};
    std::vector<std::uint32_t> addresses = {1, 3};
    // Two load columns, row-major: (2, 1) and (8, 4).
    std::vector<double> loads = {2, 8, 1, 4};
    ASSERT_EQ(s.colsol(k.data(), addresses.data(), 2, 2), 1);
    EXPECT_DOUBLE_EQ(k[0], 4.0);
    EXPECT_DOUBLE_EQ(k[1], 0.5);
    EXPECT_DOUBLE_EQ(k[2], 2.0);
    s.reduct(k.data(), loads.data(), addresses.data(), 2, 2);
    s.back(k.data(), loads.data(), addresses.data(), 2, 2, 2);
    EXPECT_DOUBLE_EQ(loads[0], 0.5);
    EXPECT_DOUBLE_EQ(loads[2], 0.0);
    EXPECT_DOUBLE_EQ(loads[1], 2.0);
    EXPECT_DOUBLE_EQ(loads[3], 0.0);

    // A case that no load names stays as assembled.
    s.casePrintFlags = {1, 0};
    k = {4, 2, 3};
    loads = {2, 8, 1, 4};
    ASSERT_EQ(s.colsol(k.data(), addresses.data(), 2, 2), 1);
    s.reduct(k.data(), loads.data(), addresses.data(), 2, 2);
    s.back(k.data(), loads.data(), addresses.data(), 2, 2, 2);
    EXPECT_DOUBLE_EQ(loads[1], 8.0);
    EXPECT_DOUBLE_EQ(loads[3], 4.0);
    EXPECT_EQ(project->GetMessage3(), "") << "the progress line is cleared at the end";
}

TEST_F(EquationsTest, AFailedPivotNamesItsNodeAndFreedom) {
    Structure& s = *structure;
    struct Case {
        const char* name;
        std::vector<double> k;
        const char* freedom;
    };
    const Case cases[] = {
        {"first pivot zero", {0, 1, 3}, "node 4, freedom UY"},
        // The mechanism turns rz and moves uy by half as much: the
        // movement is what the engineer looks for.
        {"second pivot vanishes", {4, 2, 1}, "node 4, freedom UY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> k = c.k;
        std::vector<std::uint32_t> addresses = {1, 3};
        const int before = s.run().errorCount;
        EXPECT_EQ(s.colsol(k.data(), addresses.data(), 2, 2), -1);
        EXPECT_EQ(s.run().errorCount, before + 1);
        EXPECT_NE(std::string(s.run().logLine).find(c.freedom), std::string::npos) << s.run().logLine;
        EXPECT_NE(std::string(s.run().logLine).find("in Module LDL Factorization"), std::string::npos);
    }
    s.fp_close();
    const std::string log = readFile(folder() + "telkan.err");
    EXPECT_NE(log.find("ERROR - Zero or negative stiffness at node 4, freedom UY"), std::string::npos) << log;
    EXPECT_NE(readFile(folder() + "telkan.txt").find("node 4, freedom UY"), std::string::npos);
}

TEST_F(EquationsTest, ASecondOrderCycleNamesPossibleBuckling) {
    Structure& s = *structure;
    s.run().pdeltaCycle = 3;
    EXPECT_EQ(s.findeqn(2), -1);
    EXPECT_NE(std::string(s.run().logLine).find("ERROR -- Possible Structure Buckling at P-Delta Cycle 3"),
              std::string::npos);
    EXPECT_EQ(s.findeqn(9), 1) << "an equation no freedom carries is passed over";
}

} // namespace
} // namespace driver_test
