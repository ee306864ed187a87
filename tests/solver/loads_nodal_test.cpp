// Nodal loads into the nodal load file (node axes, slaved freedoms moved to
// their master, case lists, totals) and the table of combination factors.

#include "loads_fixture.h"

#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"

#include <cmath>

namespace loads_test {
namespace {

// Adds nodal loads to the model and reads back the records that inl writes for them.
class NodalLoads : public LoadsFixture {
protected:
    // The six rows of `columns` load columns of a record of a fixed file.
    std::vector<std::vector<double>> record(const char* name, int columns, unsigned long number) {
        long count = 0;
        BFile file(project.get(), name, &count);
        EXPECT_TRUE(file.isOkHandle());
        std::vector<std::vector<double>> rows(6, std::vector<double>(static_cast<std::size_t>(columns)));
        double* pointers[6];
        // matread fills rows through pointers, so each one is aimed at the storage of its own
        // vector. The checks are EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        for (int i = 0; i < 6; ++i) pointers[i] = rows[static_cast<std::size_t>(i)].data();
        EXPECT_EQ(file.matread(pointers, 6, columns, number), 1);
        return rows;
    }
    void addLoad(const char* nodes, const char* caselist, double px, double py, double mz) {
        nd_loads l;
        l.activity = 1;
        l.node_list = nodes;
        l.caselist = caselist;
        l.px = px;
        l.py = py;
        l.mz = mz;
        structure->nodalLoads.push_back(l);
        // The count has to follow each push_back, since it is kept apart from the array's size.
        structure->nodalLoads.setCount(static_cast<int>(structure->nodalLoads.size()));
    }
};

TEST_F(NodalLoads, LoadsGoToNodeAxesAndSlavedForcesToTheirMaster) {
    // Node 2 (position 1) is the master; node 3 at 2 in y has its ux slaved
    // to it; node 5 has its own axes.
    setNodes({{2, 0, 0, 0, {0, 0, 0, 0, 0, 0}},
              {3, 0, 2, 0, {2, 0, 0, 0, 0, 0}},
              {5, 10, 0, 0, {1, 1, 1, 0, 0, 0}}});
    // Index 2 is position 3, which is node 5; FEVEC records are numbered by position too, so its
    // loads are read from record 3.
    ninfo& skewed = structure->nodes[2];
    skewed.beta = std::acos(0.0); // 90 degrees
    // The bit is added with OR, so the 'Y' that setNodes stored for the fixed freedoms stays in
    // the same byte.
    structure->results().nodeFlags[2] |= 0x80;
    structure->results().loadCaseCount = 3;
    addLoad("3", "2", 10.0, 0.0, 0.0);
    // The range 1-3 puts the same load in all three columns. The totals below show that node 9
    // adds nothing: ux of case 1 is 4, not 8.
    addLoad("5,9", "1-3", 4.0, -6.0, 7.0); // node 9 does not exist
    addLoad("2", "4,1,0", 0.0, 3.0, 0.0); // cases 4 and 0 lie outside the run
    double one = 1.0;
    ASSERT_EQ(structure->inl(&one), 10);

    const auto master = record("FEVEC", 3, 1);
    EXPECT_DOUBLE_EQ(master[0][1], 10.0) << "the slave's force acts at the master";
    // The moment is r x F about z: 0 * 0 - 2 * 10 = -20.
    EXPECT_DOUBLE_EQ(master[5][1], -20.0) << "with its moment about the master: r = (0, 2, 0)";
    EXPECT_DOUBLE_EQ(master[1][0], 3.0);
    // Only node 5 is loaded in case 3, so the master's column for it stays empty.
    EXPECT_DOUBLE_EQ(master[1][2], 0.0);
    const auto slave = record("FEVEC", 3, 2);
    EXPECT_DOUBLE_EQ(slave[0][1], 0.0) << "the slaved row keeps nothing";

    // The expected values come from turning the global load by the same angle that was set as
    // beta. One vector serves for the three cases, because the load is the same in each.
    double R[9];
    kel::trans3d(0.0, std::acos(0.0), 0.0, R);
    const double g[6] = {4, -6, 0, 0, 0, 7};
    double v[6];
    kel::vrmat(R, g, v);
    const auto turned = record("FEVEC", 3, 3);
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(turned[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)], v[k], 1e-12);

    // Totals in global axes, unturned.
    EXPECT_DOUBLE_EQ(structure->run().loadTotals[0][0], 4.0);
    // Case 1 sums node 5 and node 2, case 2 sums node 5 and the slaved load of node 3, and case 3
    // holds node 5 alone.
    EXPECT_DOUBLE_EQ(structure->run().loadTotals[1][0], -6.0 + 3.0);
    EXPECT_DOUBLE_EQ(structure->run().loadTotals[0][1], 4.0 + 10.0);
    EXPECT_DOUBLE_EQ(structure->run().loadTotals[1][2], -6.0);
}

TEST_F(NodalLoads, CombinationTableHoldsFactorsByCombinationNumber) {
    structure->results().loadCaseCount = 3;
    auto comb = [](int number, int activity, const char* factors) {
        st_combs c;
        c.number = number;
        c.activity = activity;
        c.factors = factors;
        return c;
    };
    // A term reads factor*case, and terms for the same case add up: combination 2 gives 0.5 + 0.5
    // + 1.4 = 2.4 in case 1, where the term without a case number lands as well. Combination 4 is
    // inactive, and the 2*7 of combination 5 names a case beyond the three of the run.
    structure->combinations = {comb(1, 1, "1.2*1,1.6*2"), comb(2, 1, "0.5*1,0.5*1,1.4"), comb(4, 0, "9*1"),
                               comb(5, 1, "0.9*3,2*7")};
    structure->combinations.setCount(4);
    ASSERT_EQ(structure->combpr(), 12);
    // The table reaches up to the highest active number, 5, not the four entries given. The unused
    // number 3 and the inactive 4 keep rows of zeros.
    EXPECT_EQ(structure->results().combinationColumns, 5);
    // This list goes by entry, not by number: the inactive third entry shows as 0.
    EXPECT_EQ(structure->results().combinationNumbers, (std::vector<int>{1, 2, 0, 5}));
    long count = 0;
    BFile combs(project.get(), "COMBS", &count);
    ASSERT_TRUE(combs.isOkHandle());
    const std::vector<std::vector<double>> expected = {
        {1.2, 1.6, 0}, {2.4, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0.9}};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // The row starts at -1, so a value that the read does not fill cannot pass for a zero
        // factor.
        double row[3] = {-1, -1, -1};
        ASSERT_EQ(combs.cread(row, sizeof row, static_cast<unsigned long>(n)), 1);
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(row[c], expected[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(c)]);
    }
}

// The fixture leaves the list of combinations empty, so combpr writes unit rows: row 2 is {0, 1},
// factor 1 on case 2 alone.
TEST_F(NodalLoads, WithoutCombinationsEachCaseIsItsOwnCombination) {
    structure->results().loadCaseCount = 2;
    ASSERT_EQ(structure->combpr(), 12);
    EXPECT_EQ(structure->results().combinationColumns, 2);
    EXPECT_EQ(structure->results().combinationNumbers, (std::vector<int>{1, 2}));
    long count = 0;
    BFile combs(project.get(), "COMBS", &count);
    double row[2];
    ASSERT_EQ(combs.cread(row, sizeof row, 2), 1);
    EXPECT_EQ(row[0], 0.0);
    EXPECT_EQ(row[1], 1.0);

    structure->results().loadCaseCount = 0;
    EXPECT_EQ(structure->combpr(), -1) << "no load case at all";
}

TEST_F(NodalLoads, EchoListsLoadsSettlementsCasesAndCombinations) {
    setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}});
    structure->results().loadCaseCount = 1;
    // The echo option is switched on before the stages run, as their listing is what this test
    // reads.
    structure->outputOptions.echo = "Y";
    addLoad("1", "1", 0.0, -250.0, 0.0);
    structure->nodalLoads[0].description = "Crane wheel";
    nd_settl st;
    st.activity = 1;
    st.description = "Footing sinks";
    st.cases = "1";
    st.list = "1";
    st.dy = -0.5;
    structure->settlements = {st};
    structure->settlements.setCount(1);
    st_cases c;
    c.activity = 1;
    c.number = 1;
    c.description = "Dead load";
    structure->cases = {c};
    structure->cases.setCount(1);
    structure->casePrintFlags = {1};
    double one = 1.0;
    ASSERT_EQ(structure->inl(&one), 10);
    ASSERT_EQ(structure->insetl(), 11);
    ASSERT_EQ(structure->casepr(), 1);
    ASSERT_EQ(structure->combpr(), 12);
    const std::string text = listing();
    // Only the texts and numbers are searched for, so the layout of the listing can change without
    // breaking the test.
    for (const char* expected : {"Crane wheel", "-250", "Footing sinks", "-0.5", "Dead load"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

} // namespace
} // namespace loads_test
