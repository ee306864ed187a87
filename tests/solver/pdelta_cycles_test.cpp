// The second-order iteration of whole runs: where it stops (tolerance,
// cycle limit, cycles held back by added stiffness), skipped combinations,
// a failing combination, the summary and its file, bars changing state, a
// fuse at its capacities, and a run without a linear solve.

#include "pdelta_fixture.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"

#include <cmath>
#include <cstdio>

namespace driver_test {
namespace {

using PDeltaCycles = PDeltaFixture;

constexpr double L = 120.0;
constexpr double E = PDeltaFixture::E;
constexpr double I = PDeltaFixture::I;

// The summary line of combination column j as the listing prints it.
std::string summaryLine(Structure& s, int comb, const char* converged, int cycles, double dnorm,
                        double fnorm) {
    char line[256];
    const options& o = s.outputOptions;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(line, sizeof line, s.results().screenStrings[494], comb, converged, cycles, dnorm, fnorm,
                  o.tol, o.cycle, o.axial_effect.c_str(), o.min_stif, o.power);
#pragma GCC diagnostic pop
    return line;
}

TEST_F(PDeltaCycles, WhereTheIterationStops) {
    struct Case {
        const char* name;
        double power, minStif;
        int cycle;
        int cycles; // cycles run
    };
    const Case cases[] = {
        {"no added stiffness: accepted in the second cycle", 0.0, 0.0, 10, 2},
        {"power: never accepted before the fourth", 2.0, 0.0, 10, 4},
        {"minimum stiffness: never accepted before the fourth", 0.0, 200.0, 10, 4},
        {"power with a limit of 2 stops at the limit", 2.0, 0.0, 2, 2},
        {"minimum stiffness with a limit of 3 stops at the limit", 0.0, 200.0, 3, 3},
        {"power with a limit of 1 stops at the limit", 2.0, 200.0, 1, 1},
        {"limit 1 without added stiffness", 0.0, 0.0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The load acts on the support only: every cycle finds the same
        // (zero) displacements and forces, so only the rules of the test
        // decide when the iteration stops.
        column(L, 2);
        nodalLoad("1", 0.0, -500.0);
        options& o = structure->outputOptions;
        o.power = c.power;
        o.min_stif = c.minStif;
        o.cycle = c.cycle;
        ASSERT_EQ(solve(), 1) << errors();
        EXPECT_EQ(structure->run().pdeltaCycle, c.cycles);
        EXPECT_EQ(recordValue("PDDTOL", 1), c.cycles);
        EXPECT_NE(listing().find(summaryLine(*structure, 1, "YES", c.cycles, 0.0, 0.0)), std::string::npos)
            << listing();
        EXPECT_FALSE(platform::fileExists(folder() + "telkan.err")) << errors();
    }
}

TEST_F(PDeltaCycles, ACombinationStoppedAtTheLimitIsReportedAsNotConverged) {
    struct Case {
        double power;
        int cycle;
    };
    for (const Case c : {Case{0.0, 1}, Case{2.0, 3}}) {
        SCOPED_TRACE(c.cycle);
        restart();
        column(L, 2);
        nodalLoad("3", 100.0, -5000.0);
        options& o = structure->outputOptions;
        o.pdelta_only = "Y";
        o.power = c.power;
        o.cycle = c.cycle;
        // Results that do not meet the tolerance are no answer: the run fails.
        ASSERT_EQ(solve(), -1) << errors();
        EXPECT_EQ(structure->run().pdeltaCycle, c.cycle);
        EXPECT_EQ(recordValue("PDDTOL", 1), c.cycle);
        const double dnorm = recordValue("PDDTOL", 2), fnorm = recordValue("PDDTOL", 3);
        EXPECT_GT(std::max(dnorm, fnorm), o.tol);
        EXPECT_NE(listing().find(summaryLine(*structure, 1, " NO", c.cycle, dnorm, fnorm)), std::string::npos)
            << listing();
        // Listed with the solution errors, so the engineer sees it after the solve.
        EXPECT_NE(errors().find("Load Comb #1 has not converged after " + std::to_string(c.cycle)),
                  std::string::npos)
            << errors();
        // It names where the structure still moves: the free top (node 3)
        // sways along X under its 100 lb side load.
        EXPECT_NE(errors().find("DX of node 3 still changes by"), std::string::npos) << errors();
        EXPECT_GT(structure->run().errorCount, 0);
        // The member forces and reactions are those of the last cycle (a
        // first cycle from zero displacements starts with no member forces).
        if (c.cycle > 1) {
            EXPECT_NE(memberForce(1, 2, 0), 0.0);
            EXPECT_NE(nodeValue("PDR", 1, 1, 0), 0.0);
        }
    }
}

// The results of a second-order run combine the nodal loads of each load
// case (FEVEC, one column per case); the cycles keep their own factored
// loads apart, so that the results file of a run of two load cases is
// written whole and the case loads read back as given.
TEST_F(PDeltaCycles, TheCyclesLeaveTheNodalLoadsOfEveryLoadCaseForTheResults) {
    column(L, 2);
    nodalLoad("3", 100.0, -5000.0, "1");
    nodalLoad("3", 40.0, -2000.0, "2");
    combination(1, "1*1,1*2");
    ASSERT_EQ(solve(), 1) << errors();
    EXPECT_TRUE(platform::fileExists(folder() + "struct.out"));
    FileSystem& files = *project->PFileSystem();
    long count = 0;
    const int slot = files.copen("FEVEC", &count);
    ASSERT_GE(slot, 0);
    double px[2] = {}, py[2] = {}, rest[4][2] = {};
    double* rows[6] = {px, py, rest[0], rest[1], rest[2], rest[3]};
    const unsigned long position = static_cast<unsigned long>(structure->nodeMap[2]);
    EXPECT_EQ(files.matread(slot, rows, 6, 2, position), 1);
    files.cclose(slot);
    EXPECT_DOUBLE_EQ(px[0], 100.0);
    EXPECT_DOUBLE_EQ(px[1], 40.0);
    EXPECT_DOUBLE_EQ(py[0], -5000.0);
    EXPECT_DOUBLE_EQ(py[1], -2000.0);
}

TEST_F(PDeltaCycles, FirstCycleWithoutLinearSolveIsTheLinearSolution) {
    column(L, 1);
    nodalLoad("2", 0.0, 0.0);
    structure->nodalLoads[0].px = -1000.0;
    options& o = structure->outputOptions;
    o.pdelta_only = "Y";
    o.cycle = 1;
    // One cycle cannot show convergence: the run fails, its files stay.
    ASSERT_EQ(solve(), -1) << errors();
    // P L^3 / 3EI and P L^2 / 2EI of the straight cantilever.
    EXPECT_NEAR(nodeValue("PDDIS", 2, 0, 0), -1000.0 * L * L * L / (3 * E * I), 1e-9);
    EXPECT_NEAR(nodeValue("PDDIS", 2, 5, 0), 1000.0 * L * L / (2 * E * I), 1e-12);
    // The increment is the whole displacement: D-Norm 1, and no linear
    // results were written.
    EXPECT_DOUBLE_EQ(recordValue("PDDTOL", 2), 1.0);
    EXPECT_FALSE(exists("FEDIS"));
    EXPECT_EQ(listing().find(structure->results().screenStrings[489]), std::string::npos);
    EXPECT_NE(listing().find("S E C O N D - O R D E R"), std::string::npos);
    // Iterated to convergence, the results file holds the second-order
    // results only.
    restart();
    column(L, 1);
    nodalLoad("2", -1000.0, 0.0);
    structure->outputOptions.pdelta_only = "Y";
    ASSERT_EQ(solve(), 1) << errors();
    EXPECT_FALSE(exists("FEDIS"));
    const std::string results = testing_support::readFile(folder() + "struct.out");
    EXPECT_NE(results.find("~P-DELTA SECOND-ORDER"), std::string::npos);
    EXPECT_EQ(results.find("~LINEAR FIRST-ORDER"), std::string::npos);
}

TEST_F(PDeltaCycles, AllZeroCombinationIsSkippedAndTheSummaryFileHoldsEveryColumn) {
    column(L, 2);
    nodalLoad("3", 100.0, -5000.0);
    combination(1, "1*1");
    combination(2, "0*1");
    combination(3, "2*1");
    options& o = structure->outputOptions;
    o.tol = 1e-4;
    o.cycle = 40;
    o.min_stif = 0.5;
    o.start = 2;
    o.stop = 3;
    ASSERT_EQ(solve(), 1) << errors();
    ASSERT_EQ(structure->results().combinationColumns, 3);

    // PDDTOL: cycles, D-Norm, F-Norm per column, then tol, cycle, min_stif, power.
    std::vector<double> values;
    for (unsigned long r = 1; r <= 13; ++r) values.push_back(recordValue("PDDTOL", r));
    FileSystem& files = *project->PFileSystem();
    long count = 0;
    const int slot = files.copen("PDDTOL", &count);
    files.cclose(slot);
    EXPECT_EQ(count, 13);
    EXPECT_EQ(values[3], 0.0);
    EXPECT_EQ(values[4], 0.0);
    EXPECT_EQ(values[5], 0.0);
    for (int j : {0, 2}) {
        SCOPED_TRACE(j);
        const double cycles = values[static_cast<std::size_t>(3 * j)];
        EXPECT_GE(cycles, 4.0) << "a minimum stiffness holds the first three cycles back";
        EXPECT_LT(cycles, 40.0);
        EXPECT_LE(values[static_cast<std::size_t>(3 * j + 1)], 1e-4);
        EXPECT_LE(values[static_cast<std::size_t>(3 * j + 2)], 1e-4);
        EXPECT_NE(listing().find(summaryLine(*structure, j + 1, "YES", static_cast<int>(cycles),
                                             values[static_cast<std::size_t>(3 * j + 1)],
                                             values[static_cast<std::size_t>(3 * j + 2)])),
                  std::string::npos);
    }
    EXPECT_EQ(values[9], 1e-4);
    EXPECT_EQ(values[10], 40.0);
    EXPECT_EQ(values[11], 0.5);
    EXPECT_EQ(values[12], 0.0);
    EXPECT_NE(listing().find(summaryLine(*structure, 2, "YES", 0, 0.0, 0.0)), std::string::npos);
    // The skipped column keeps zeros; the doubled load sways further.
    for (int row = 0; row < 12; ++row) EXPECT_EQ(memberForce(1, row, 1), 0.0) << row;
    EXPECT_EQ(nodeValue("PDDIS", 3, 0, 1), 0.0);
    EXPECT_GT(nodeValue("PDDIS", 3, 0, 2), 2.0 * nodeValue("PDDIS", 3, 0, 0));
    // The iteration left the displacement listing of cycles 2 and 3 only.
    const std::string text = listing();
    EXPECT_NE(text.find("Displacements after P-Delta cycle 2"), std::string::npos);
    EXPECT_NE(text.find("Displacements after P-Delta cycle 3"), std::string::npos);
    EXPECT_EQ(text.find("Displacements after P-Delta cycle 4"), std::string::npos);
    EXPECT_EQ(text.find("Displacements after P-Delta cycle 1"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(folder() + "telkan.err")) << errors();
}

TEST_F(PDeltaCycles, AFailingCombinationStopsTheRun) {
    column(L, 1);
    nodalLoad("2", 100.0, -1000.0, "1");
    nodalLoad("2", 1e30, 0.0, "2");
    combination(1, "1*1");
    combination(2, "1*2");
    combination(3, "1*1");
    structure->outputOptions.pdelta_only = "Y";
    EXPECT_EQ(solve(), -1);
    EXPECT_NE(errors().find("Very Large Displacements"), std::string::npos) << errors();
    EXPECT_NE(errors().find("Load Comb. 2"), std::string::npos) << errors();
    EXPECT_FALSE(exists("PDDTOL"));
    EXPECT_EQ(listing().find("S E C O N D - O R D E R"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(folder() + "struct.out")) << "a failed run writes no results file";
    // Combination 1 was finished, combination 3 never iterated.
    EXPECT_NE(memberForce(1, 2, 0), 0.0);
    for (int row = 0; row < 12; ++row) EXPECT_EQ(memberForce(1, row, 2), 0.0) << row;
}

TEST_F(PDeltaCycles, AMemberSplitIntoSegmentsGathersTheEndsOfItsSegments) {
    for (const char* only : {"N", "Y"}) {
        SCOPED_TRACE(only);
        restart();
        setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}},
                  {2, 0, L / 2, 0, {0, 0, 1, 1, 1, 0}},
                  {3, 0, L, 0, {0, 0, 1, 1, 1, 0}}});
        addElement(1, 3);
        structure->segments = {1, 1, 2}; // member 1 passes through one inner node, node 2
        structure->segments.setCount(3);
        nodalLoad("3", 100.0, -5000.0);
        structure->outputOptions.pdelta_only = only;
        structure->outputOptions.tol = 1e-4;
        ASSERT_EQ(solve(), 1) << errors();
        ASSERT_EQ(structure->elementMapCount, 3);
        // End 1 of the first segment (element 2), end 2 of the last (element 3).
        for (int row = 0; row < 6; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(memberForce(1, row, 0), memberForce(2, row, 0));
            EXPECT_EQ(memberForce(1, 6 + row, 0), memberForce(3, 6 + row, 0));
        }
        EXPECT_NEAR(std::fabs(memberForce(1, 2, 0)), 5000.0, 1.0) << "the axial load";
        EXPECT_NE(memberForce(1, 2, 0), 0.0);
    }
}

TEST_F(PDeltaCycles, ASpringCarriesItsForceFromCycleToCycle) {
    // A beam on a pin and a spring, free to slide at the spring, loaded
    // across its middle, carries no axial force: the second-order result is
    // the linear one (but for the tiny turn of its chords) only when the
    // spring's force at the start of each cycle is taken off the load.
    const double k = 5000.0, P = -2000.0;
    setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 0}},
              {2, L / 2, 0, 0, {0, 0, 1, 1, 1, 0}},
              {3, L, 0, 0, {0, 0, 1, 1, 1, 0}}});
    structure->nodes[2].stiffness[1] = k;
    addElement(1, 2);
    addElement(2, 3);
    nodalLoad("2", 0.0, P);
    structure->outputOptions.tol = 1e-5;
    ASSERT_EQ(solve(), 1) << errors();
    EXPECT_GE(recordValue("PDDTOL", 1), 2.0);
    EXPECT_NEAR(nodeValue("PDDIS", 3, 1, 0), P / 2 / k, 1e-3 * std::fabs(P / 2 / k));
    const double middle = P * L * L * L / (48 * E * I) + P / (4 * k);
    EXPECT_NEAR(nodeValue("PDDIS", 2, 1, 0), middle, 1e-3 * std::fabs(middle));
    // The spring's reaction, k times its displacement.
    EXPECT_NEAR(nodeValue("PDR", 3, 1, 0), k * nodeValue("PDDIS", 3, 1, 0), 1e-3);
}

TEST_F(PDeltaCycles, ElementLoadsActInEveryCycleOnPrismaticAndTaperedBeams) {
    // A column under a uniform lateral load and an axial load at its top. A
    // tapered beam without taper is the prismatic beam, so both kinds must
    // sway alike, and further than under the linear analysis.
    const double w = 2.0, P = 20000.0;
    double sway[3] = {};
    for (int group : {1, 2}) {
        SCOPED_TRACE(group);
        restart();
        if (group == 2) {
            structure->properties[0].group = 2;
            structure->properties[0].value[4] = 0.0; // no taper: ratios 0
        }
        column(L, 2);
        for (elinfo& e : structure->elements) e.group = group;
        structure->outputOptions.axial_effect = "N";
        structure->outputOptions.tol = 1e-6;
        nodalLoad("3", 0.0, -P);
        el_loads load;
        load.activity = 1;
        load.number = 1;
        load.group = group;
        load.caselist = "1";
        load.elemlist = "1-2";
        load.ldtype = 1;    // uniform
        load.ldsys = 0;     // global
        load.dist_spec = 1; // positions as fractions
        load.load_value[1] = 1.0;
        load.load_value[2] = w; // along global X
        structure->elementLoads = {load};
        structure->elementLoads.setCount(1);
        ASSERT_EQ(solve(), 1) << errors();
        sway[group] = nodeValue("PDDIS", 3, 0, 0);
        const double linear = w * std::pow(L, 4) / (8 * E * I);
        EXPECT_NEAR(nodeValue("FEDIS", 3, 0, 0), linear, 1e-6 * linear);
        EXPECT_GT(sway[group], 1.1 * linear);
    }
    EXPECT_NEAR(sway[2], sway[1], 1e-6 * sway[1]);
}

// Node 2 between two bars of one kind along X, pushed along X: a bar that
// goes slack leaves the whole load to the other one.
class PDeltaBars : public PDeltaFixture {
protected:
    static constexpr double Lb = 100.0, P = 1000.0, Ab = 2.0, Eb = 1e6;
    static constexpr double k = Eb * Ab / Lb;

    void bars(int group) {
        const int mat = addMaterial(Eb);
        // Area; for a fuse capacities far above the load.
        const int prop = addProperty(group, {Ab, 1e9, 2.0, 1e9, 2.0});
        setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}},
                  {2, Lb, 0, 0, {0, 1, 1, 1, 1, 1}},
                  {3, 2 * Lb, 0, 0, {1, 1, 1, 1, 1, 1}}});
        addElement(1, 2, group, mat, prop);
        addElement(2, 3, group, mat, prop);
    }
    // Axial force of a bar in combination column j, tension positive.
    double tension(int element, int j = 0) const { return -memberForce(element, 2, j); }
};

TEST_F(PDeltaBars, TheSlackBarLeavesTheLoadToTheOther) {
    struct Case {
        const char* name;
        int group;
        double push;
        double bar1, bar2; // tension, as parts of P
    };
    const Case cases[] = {
        {"tension-only strut pushed", 4, P, 1.0, 0.0},
        {"tension-only strut pulled", 4, -P, 0.0, 1.0},
        {"hook without gap", 5, P, 1.0, 0.0},
        {"gap without gap: compression only", 6, P, 0.0, -1.0},
        {"slot without gap: always stiff", 7, P, 0.5, -0.5},
        {"fuse below its capacities", 8, P, 0.5, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        bars(c.group);
        nodalLoad("2", c.push, 0.0);
        ASSERT_EQ(solve(), 1) << errors();
        // The linear pass has both bars stiff.
        EXPECT_NEAR(nodeValue("FEDIS", 2, 0, 0), c.push / (2 * k), 1e-9);
        const int stiff = (c.bar1 != 0.0 ? 1 : 0) + (c.bar2 != 0.0 ? 1 : 0);
        EXPECT_NEAR(nodeValue("PDDIS", 2, 0, 0), c.push / (stiff * k), 1e-3 * P / k);
        EXPECT_NEAR(tension(1), c.bar1 * P, 1e-3 * P);
        EXPECT_NEAR(tension(2), c.bar2 * P, 1e-3 * P);
        EXPECT_NE(listing().find("YES"), std::string::npos);
    }
}

TEST_F(PDeltaBars, WithoutLinearSolveTheStateChangesAfterTheFirstCycle) {
    for (int limit : {1, 30}) {
        SCOPED_TRACE(limit);
        restart();
        bars(4);
        nodalLoad("2", P, 0.0);
        structure->outputOptions.pdelta_only = "Y";
        structure->outputOptions.cycle = limit;
        // A single cycle is no converged answer: that run fails, its
        // displacements stay for the look.
        ASSERT_EQ(solve(), limit == 1 ? -1 : 1) << errors();
        // First cycle: both struts stiff, as they start; then the pushed
        // one goes slack and the other takes the whole load.
        const double share = limit == 1 ? 0.5 : 1.0;
        EXPECT_NEAR(nodeValue("PDDIS", 2, 0, 0), share * P / k, 1e-3 * P / k);
        if (limit > 1) {
            EXPECT_GE(recordValue("PDDTOL", 1), 3.0);
            EXPECT_NEAR(tension(1), P, 1e-3 * P);
            EXPECT_NEAR(tension(2), 0.0, 1e-3 * P);
        }
    }
}

TEST_F(PDeltaCycles, AFuseIsRecordedAtItsCapacities) {
    // A fuse held between two supports and kept from shrinking: its
    // restraint force is 8 in tension, its capacities 10 in compression and
    // 5 in tension. A separate cantilever gives the run its equations.
    const int mat = addMaterial(1e4, 1e-5);
    const int prop = addProperty(8, {8.0, 10.0, 2.0, 5.0, 2.0});
    setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}},
              {2, 100, 0, 0, {1, 1, 1, 1, 1, 1}},
              {3, 0, 200, 0, {1, 1, 1, 1, 1, 1}},
              {4, 0, 320, 0, {0, 0, 1, 1, 1, 0}}});
    addElement(1, 2, 8, mat, prop);
    addElement(3, 4);
    structure->elements[0].temp = 10.0; // 10 degrees above its nodes' reference
    el_therm thermal;
    thermal.activity = 1;
    thermal.number = 1;
    thermal.cases = "1";
    thermal.elem_list = "1";
    thermal.multiplier = 1.0;
    structure->thermalLoads = {thermal};
    structure->thermalLoads.setCount(1);
    nodalLoad("4", 10.0, 0.0);
    ASSERT_EQ(solve(), 1) << errors();
    EXPECT_DOUBLE_EQ(memberForce(1, 2, 0), -5.0);
    EXPECT_DOUBLE_EQ(memberForce(1, 8, 0), 5.0);
    // The restraint force itself is 8: the linear results, one load case, hold it.
    const unsigned long linear = static_cast<unsigned long>(structure->elements[0].force_record);
    ASSERT_GT(linear, 0u);
    EXPECT_NEAR(recordValue("FEFOR", linear + 2 + 2), -8.0, 1e-9);
    EXPECT_NEAR(recordValue("FEFOR", linear + 2 + 8), 8.0, 1e-9);
    EXPECT_NE(listing().find("YES"), std::string::npos);
}

} // namespace
} // namespace driver_test
