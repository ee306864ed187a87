/*
 * Runs small frames through the analysis stages and checks the outcome against beam theory, a
 * hand-built matrix or the error log. Tests that need only an answer call solveWithNodalLoads();
 * those that look at one stage call reband(), inputj(), Getcase(), fegroup(), eltype() and vec()
 * in that order and check what each returns. Tests that need a second structure lend it the screen
 * strings of s and take them back before it is destroyed. Tests that read the error log close the
 * run's files first.
 */
#include "elements_fixture.h"

#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace elements_test {
namespace {

// Chosen for round results: EI is 1.6e8, so a tip load P on a cantilever of length L deflects it
// by P L^3 / 3EI = 1.728e9 / 4.8e8 = 3.6.
constexpr double E = 1.6e6, I = 100.0, L = 120.0, P = 1000.0;

// The tip rotation is P L^2 / 2EI = 1.44e7 / 3.2e8 = 0.045. Both results are negative because the
// load acts along -Y, which turns the tip clockwise about Z.
TEST_F(ElementStages, CantileverTipDeflectionAndRotation) {
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, L, 0, 0);
    s->addMaterial(E);
    s->addSection(20.0, I, I, 50.0);
    s->addElement(1, 1, 2);
    ASSERT_EQ(s->solveWithNodalLoads({{2, 0, -P, 0, 0, 0, 0}}), 1);
    EXPECT_NEAR(s->displacement(2, 1), -3.6, 1e-9);
    EXPECT_NEAR(s->displacement(2, 5), -0.045, 1e-12);
    EXPECT_EQ(s->run().errorCount, 0);
}

} // namespace
} // namespace elements_test

namespace elements_test {
namespace {

// A cantilever of 120 in from node 1 (fixed) to node 2 with ix = 100 and
// iy = 40, loaded by P at its tip along one global axis.
struct Orientation {
    const char* what;
    double dx, dy, dz, roll;
    // Counts from 0 for ux; the load row needs one more, since its first entry is the node number.
    int loadDof;
    double expected; // tip displacement along the load
};

TEST_F(ElementStages, MemberAxesAndRollPickTheBendingInertia) {
    // The two inertias give clearly different answers, 3.6 for ix = 100 and 9.0 for iy = 40, so a
    // member turned the wrong way cannot pass. Rolling it by 90 degrees swaps them.
    const double stiff = P * L * L * L / (3 * E * 100.0), weak = P * L * L * L / (3 * E * 40.0);
    const Orientation cases[] = {
        {"along X, load along Y", L, 0, 0, 0, 1, stiff},
        {"along X, load along Z", L, 0, 0, 0, 2, weak},
        {"along X rolled 90, load along Y", L, 0, 0, M_PI / 2, 1, weak},
        {"along Z, load along X", 0, 0, L, 0, 0, weak},
        {"vertical, load along X", 0, L, 0, 0, 0, stiff},
        {"vertical, load along Z", 0, L, 0, 0, 2, weak},
        {"vertical rolled 90, load along X", 0, L, 0, M_PI / 2, 0, weak},
        {"along X, axial", L, 0, 0, 0, 0, P * L / (20.0 * E)},
    };
    for (const Orientation& c : cases) {
        SCOPED_TRACE(c.what);
        FrameStructure f(project.get());
        f.clearModel();
        f.outputOptions.echo = "N";
        // f has not been through the start-up that SetUp() gives s, so it borrows the string
        // pointers that s holds.
        std::copy(std::begin(s->results().screenStrings), std::end(s->results().screenStrings),
                  std::begin(f.results().screenStrings));
        f.addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
        f.addNode(2, c.dx, c.dy, c.dz);
        f.addMaterial(E);
        f.addSection(20.0, 100.0, 40.0, 50.0);
        f.addElement(1, 1, 2).gamma = c.roll;
        std::array<double, 7> load{2, 0, 0, 0, 0, 0, 0};
        load[static_cast<std::size_t>(c.loadDof + 1)] = P;
        ASSERT_EQ(f.solveWithNodalLoads({load}), 1);
        EXPECT_NEAR(f.displacement(2, c.loadDof), c.expected, 1e-9 * c.expected);
        // Each load lies in a principal plane or along the axis, so any sideways movement would
        // mean that the axes are not square to it.
        for (int d = 0; d < 3; ++d) {
            if (d != c.loadDof) {
                EXPECT_NEAR(f.displacement(2, d), 0.0, 1e-9) << d;
            }
        }
        // The strings belong to s; clearing the borrowed pointers keeps f from touching them when
        // it is destroyed.
        std::fill(std::begin(f.results().screenStrings), std::end(f.results().screenStrings), nullptr);
    }
}

TEST_F(ElementStages, RigidOffsetCarriesTheLoadToTheMemberEnd) {
    const double e = 24.0;
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, L + e, 0, 0);
    s->addMaterial(E);
    s->addSection(20.0, I, I, 50.0);
    s->addElement(1, 1, 2).dx2 = -e; // the member itself ends e short of node 2
    ASSERT_EQ(s->solveWithNodalLoads({{2, 0, P, 0, 0, 0, 0}}), 1);
    const double EI = E * I;
    const double v = P * L * L * L / (3 * EI) + P * e * L * L / (2 * EI);
    const double theta = P * L * L / (2 * EI) + P * e * L / EI;
    EXPECT_NEAR(s->displacement(2, 1), v + theta * e, 1e-9 * v);
    EXPECT_NEAR(s->displacement(2, 5), theta, 1e-12);
    // The stored length is that of the flexible part, 120, and not the distance of 144 between the
    // nodes.
    EXPECT_NEAR(s->elements[0].length, L, 1e-12);
}

// The base moment P L turns the joint by P L / k, which moves the tip by a further P L^2 / k on
// top of the 3.6 of a rigid base.
TEST_F(ElementStages, SemiRigidBaseAddsTheSpringRotation) {
    struct Case {
        const char* what;
        double spring;
        double k; // rotational stiffness of the joint
    };
    // The same field takes a stiffness or a fixity factor. The spring of 5.0e7 adds 0.288; a
    // factor of one half stands for k = 3EI / L = 4.0e6, which adds another 3.6 and so doubles the
    // deflection.
    const Case cases[] = {
        {"plain spring", 5.0e7, 5.0e7},
        {"fixity factor one half", 0.5, 3 * E * I / L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameStructure f(project.get());
        f.clearModel();
        f.outputOptions.echo = "N";
        std::copy(std::begin(s->results().screenStrings), std::end(s->results().screenStrings),
                  std::begin(f.results().screenStrings));
        f.addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
        f.addNode(2, L, 0, 0);
        f.addMaterial(E);
        f.addSection(20.0, I, I, 50.0);
        elinfo& el = f.addElement(1, 1, 2);
        el.release1 = 100; // rx of end 1: the plane of a load along Y
        el.node1_stiffness[3] = c.spring;
        ASSERT_EQ(f.solveWithNodalLoads({{2, 0, P, 0, 0, 0, 0}}), 1);
        const double expected = P * L * L * L / (3 * E * I) + P * L * L / c.k;
        EXPECT_NEAR(f.displacement(2, 1), expected, 1e-6 * expected);
        std::fill(std::begin(f.results().screenStrings), std::end(f.results().screenStrings), nullptr);
    }
}

// Checks the assembled terms themselves, before any factorisation overwrites them. Node 1 is
// fixed, so the twelve equations are the six freedoms of node 2 followed by those of node 3.
TEST_F(ElementStages, TwoElementsAssembleIntoTheHandBuiltGlobalMatrix) {
    const double A = 20.0, ix = 100.0, iy = 40.0, J = 50.0, nu = 0.3, G = E / (2 * (1 + nu));
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, L, 0, 0);
    s->addNode(3, 2 * L, 0, 0);
    s->addMaterial(E, nu);
    s->addSection(A, ix, iy, J);
    s->addElement(1, 1, 2);
    s->addElement(2, 2, 3);
    ASSERT_EQ(s->reband(), 2);
    ASSERT_EQ(s->inputj(), 3);
    ASSERT_EQ(s->Getcase(), 4);
    ASSERT_EQ(s->fegroup(), 1);
    ASSERT_EQ(s->eltype(), 5);
    ASSERT_EQ(s->run().equationCount, 12);
    ASSERT_EQ(s->run().skylineLength, 78); // all twelve equations couple: a full triangle
    // The load arrays must have their size before vec() runs, and that size is known only once the
    // equations are counted.
    s->run().loadVectors.assign(12, 0.0);
    for (auto& t : s->run().loadTotals) t.assign(1, 0.0);
    ASSERT_EQ(s->vec(), 13);

    // A member along X in global freedoms (ux uy uz rx ry rz): bending along Y
    // takes ix, bending along Z takes iy.
    const double a = A * E / L, t = G * J / L;
    const double by = 12 * E * ix / (L * L * L), cy = 6 * E * ix / (L * L), ry = 4 * E * ix / L,
                 hy = 2 * E * ix / L;
    const double bz = 12 * E * iy / (L * L * L), cz = 6 * E * iy / (L * L), rz = 4 * E * iy / L,
                 hz = 2 * E * iy / L;
    double ii[6][6] = {}, jj[6][6] = {}, ij[6][6] = {};
    auto sym = [](double m[6][6], int r, int c, double v) { m[r][c] = m[c][r] = v; };
    // ry and rz are named after the direction of bending, not the axis of rotation: turning about
    // global Z bends the member along Y and takes ix, so ry stands last.
    const double diag[6] = {a, by, bz, t, rz, ry};
    for (int d = 0; d < 6; ++d) ii[d][d] = jj[d][d] = diag[d];
    // The coupling signs differ between the planes because a positive turn about Z moves the far
    // end towards +Y, while one about Y moves it towards -Z.
    sym(ii, 1, 5, cy);
    sym(ii, 2, 4, -cz);
    sym(jj, 1, 5, -cy);
    sym(jj, 2, 4, cz);
    // This block has end 1 in its rows and end 2 in its columns. It is not symmetric, as ij[1][5]
    // and ij[5][1] have opposite signs, so sym() cannot fill it.
    ij[0][0] = -a;
    ij[1][1] = -by;
    ij[2][2] = -bz;
    ij[3][3] = -t;
    ij[4][4] = hz;
    ij[5][5] = hy;
    ij[1][5] = cy;
    ij[5][1] = -cy;
    ij[2][4] = -cz;
    ij[4][2] = cz;
    double K[12][12] = {};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            K[r][c] = jj[r][c] + ii[r][c]; // node 2: end 2 of element 1, end 1 of element 2
            K[r][c + 6] = ij[r][c];
            // The lower left block is the transpose of the upper right one, hence the swapped
            // indices on the left only.
            K[c + 6][r] = ij[r][c];
            K[r + 6][c + 6] = jj[r][c];
        }
    for (int c = 1; c <= 12; ++c)
        for (int r = 1; r <= c; ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            // Columns are stored one after another, each ending with its diagonal term, and the
            // addresses count from 1. Row 1 of column 3 has the diagonal at 6, so it is found at 6
            // - 2 - 1 = 3, right after the three terms of columns 1 and 2.
            const double got =
                s->run().stiffness[s->run().diagonalAddresses[static_cast<std::size_t>(c - 1)] - (c - r) - 1];
            EXPECT_NEAR(got, K[r - 1][c - 1], 1e-9 * a);
        }
    // Node 2 collects 2 * ry from its two elements, yet the recorded maximum is the contribution
    // of a single one.
    EXPECT_DOUBLE_EQ(s->run().maxStiffnessTerm, ry); // the largest term one element adds
}

// The skyline keeps its memory from one assembly to the next (a second-order
// cycle, the next pass): an assembly into memory that held another system's
// terms must find zeros wherever no element adds, in every piece of a
// skyline of many megabytes as in a small one.
TEST_F(ElementStages, AnAssemblyIntoReusedSkylineMemoryEqualsOneIntoFreshMemory) {
    constexpr int n = 8; // bays each way: 729 nodes, 1944 members
    // Numbers run level by level, so id(0, 0, 0) is 1 and id(0, 1, 0) is 82. Each column thus
    // joins nodes 81 numbers apart, which makes the skyline long enough for several pieces.
    const auto id = [](int i, int j, int k) { return 1 + i + (n + 1) * (k + (n + 1) * j); };
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= n; ++k)
            for (int i = 0; i <= n; ++i) {
                if (j == 0)
                    s->addNode(id(i, j, k), L * i, L * j, L * k, {1, 1, 1, 1, 1, 1});
                else
                    s->addNode(id(i, j, k), L * i, L * j, L * k);
            }
    s->addMaterial(E);
    s->addSection(20.0, I, I, 50.0);
    int element = 0;
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= n; ++k)
            for (int i = 0; i <= n; ++i) {
                if (j > 0 && i < n) s->addElement(++element, id(i, j, k), id(i + 1, j, k));
                if (j > 0 && k < n) s->addElement(++element, id(i, j, k), id(i, j, k + 1));
                if (j < n) s->addElement(++element, id(i, j, k), id(i, j + 1, k));
            }
    ASSERT_EQ(s->reband(), 2);
    ASSERT_EQ(s->inputj(), 3);
    ASSERT_EQ(s->Getcase(), 4);
    ASSERT_EQ(s->fegroup(), 1);
    // eltype() is run again for every assembly, so the second one goes through the same steps as
    // the first. A failed ASSERT leaves only the lambda, not the test.
    const auto assemble = [&] {
        ASSERT_EQ(s->eltype(), 5);
        s->run().loadVectors.assign(static_cast<std::size_t>(s->run().equationCount), 0.0);
        for (auto& t : s->run().loadTotals) t.assign(1, 0.0);
        ASSERT_EQ(s->vec(), 13);
    };
    assemble();
    // Several pieces of 2 MiB of terms, which are zeroed apart.
    ASSERT_GT(s->run().skylineLength, 3 * (1 << 18));
    const std::vector<double> fresh(s->run().stiffness.begin(), s->run().stiffness.end());
    kel::SkylineTerms& held = s->run().stiffness;
    const double* memory = held.data();
    // Filling up to the capacity puts a NaN in every term the memory can hold without moving it.
    // clear() then drops the size but leaves the memory in place, so a spot that is not zeroed
    // shows up as NaN.
    held.assign(held.capacity(), std::nan(""));
    held.clear();
    assemble();
    // Without this check the test could pass on newly allocated memory and prove nothing about
    // reuse.
    ASSERT_EQ(s->run().stiffness.data(), memory) << "the memory is the one held before";
    ASSERT_EQ(s->run().stiffness.size(), fresh.size());
    std::size_t differing = 0;
    // Comparing bytes catches a leftover NaN and also tells 0.0 from -0.0, so the two assemblies
    // must agree exactly.
    for (std::size_t t = 0; t < fresh.size(); ++t)
        if (std::memcmp(&fresh[t], &s->run().stiffness[t], sizeof(double)) != 0) ++differing;
    EXPECT_EQ(differing, 0u);
    s->fp_close();
}

TEST_F(ElementStages, MissingEndNodeStopsTheRunWithALoggedError) {
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, L, 0, 0);
    // Making node 4 stretches nodeMap past number 3, whose entry stays 0. The stage must recognise
    // that gap rather than merely a number beyond the end of the map.
    s->addNode(4, 2 * L, 0, 0);
    s->addMaterial(E);
    s->addSection(20.0, I, I, 50.0);
    s->addElement(1, 1, 2);
    s->addElement(2, 2, 3); // node 3 was never made
    ASSERT_EQ(s->reband(), 2);
    ASSERT_EQ(s->inputj(), 3);
    EXPECT_EQ(s->fegroup(), -1);
    EXPECT_EQ(s->run().errorCount, 1);
    // The faulty element stays active and mapped: the run stops instead of carrying on without it.
    EXPECT_EQ(s->elements[1].activity, 1);
    EXPECT_NE(s->elementMap[1], 0);
    s->fp_close();
    EXPECT_NE(errorLog().find("End node 3 of element 2 does not exist"), std::string::npos) << errorLog();
}

TEST_F(ElementStages, AnElementOfNoElementGroupStopsTheRunWithALoggedError) {
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, L, 0, 0);
    s->addNode(3, 2 * L, 0, 0);
    s->addMaterial(E);
    s->addSection(20.0, I, I, 50.0);
    s->addElement(1, 1, 2);
    s->addElement(2, 2, 3);
    // Written after addElement(), so elementGroups still says 1 and only the element's own field
    // holds 12.
    s->elements[1].group = 12; // beyond the table: it must not drop out of the structure unseen
    ASSERT_EQ(s->reband(), 2);
    ASSERT_EQ(s->inputj(), 3);
    EXPECT_EQ(s->fegroup(), -1);
    EXPECT_EQ(s->run().errorCount, 1);
    s->fp_close();
    EXPECT_NE(errorLog().find("Element 2 has group 12, which is no element group"), std::string::npos)
        << errorLog();
}

TEST_F(ElementStages, ATaperedBeamKeepsTheRunLinearAndFormsItsRecords) {
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    // Only ux stays free at node 2, so the whole system has a single equation.
    s->addNode(2, L, 0, 0, {0, 1, 1, 1, 1, 1});
    s->addMaterial(E);
    s->addSection(20.0, 10, 10, 10, 2);
    s->addElement(1, 1, 2, 2);
    ASSERT_EQ(s->reband(), 2);
    ASSERT_EQ(s->inputj(), 3);
    ASSERT_EQ(s->fegroup(), 1);
    EXPECT_EQ(s->outputOptions.anatype, 1); // a tapered beam keeps the run linear
    EXPECT_EQ(s->run().groupCounts[2], 1);
    EXPECT_EQ(s->eltype(), 5);
    EXPECT_EQ(s->run().errorCount, 0);
    // A record number of 0 would mean that eltype() wrote nothing for this element.
    EXPECT_NE(s->elements[0].nt1_record, 0);
    EXPECT_NE(s->elements[0].nt2_record, 0);
    s->fp_close();
}

// The load along Y does not twist the member, but the free rx leaves the system singular all the
// same. The run must fail and name the node and freedom instead of returning numbers.
TEST_F(ElementStages, FreeRotationWithoutStiffnessIsNamedBeforeFactorisation) {
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, L, 0, 0);
    s->addMaterial(E);
    s->addSection(20.0, I, I, 50.0);
    s->addElement(1, 1, 2).release2 = 1; // torsion released at node 2: nothing holds its rx
    EXPECT_EQ(s->solveWithNodalLoads({{2, 0, P, 0, 0, 0, 0}}), -1);
    s->fp_close();
    EXPECT_NE(errorLog().find("node 2, freedom RX"), std::string::npos) << errorLog();
}

// A chain of n nodes along X (n + 1 prime) made in a scrambled order, so that
// neighbours along the chain lie far apart in the node order.
void badlyNumberedChain(FrameStructure& f, int n) {
    std::vector<int> numbers;
    // As n + 1 is prime, the multiples of 17 visit each number from 1 to n once. For n = 40 the
    // order starts 17, 34, 10, and consecutive numbers end up 12 or 29 places apart.
    for (int k = 1; k <= n; ++k) numbers.push_back(k * 17 % (n + 1));
    for (int k = 1; k <= n; ++k) {
        const int number = numbers[static_cast<std::size_t>(k - 1)];
        // The support goes with the number, not the place in the list, so the chain is a
        // cantilever held at node 1 however it is scrambled.
        if (number == 1)
            f.addNode(number, 0, 0, 0, {1, 1, 1, 1, 1, 1});
        else
            f.addNode(number, 12.0 * (number - 1), 0, 0);
    }
    f.addMaterial(E);
    f.addSection(20.0, I, I, 50.0);
    for (int e = 1; e < n; ++e) f.addElement(e, e, e + 1);
}

// Solves the same chain twice, first in the order given and then with renumbering switched on. The
// skyline must shrink to less than half while the tip displacement stays the same.
TEST_F(ElementStages, RenumberingShortensTheSkylineAndKeepsTheNodeMap) {
    const int n = 40;
    s->outputOptions.echo = "N";
    badlyNumberedChain(*s, n);
    ASSERT_EQ(s->solveWithNodalLoads({{n, 0, P, 0, 0, 0, 0}}), 1);
    const int before = s->run().skylineLength;
    const double tip = s->displacement(n, 1);

    FrameStructure f(project.get());
    f.clearModel();
    f.outputOptions.echo = "N";
    f.outputOptions.reband = "Y";
    std::copy(std::begin(s->results().screenStrings), std::end(s->results().screenStrings),
              std::begin(f.results().screenStrings));
    badlyNumberedChain(f, n);
    ASSERT_EQ(f.solveWithNodalLoads({{n, 0, P, 0, 0, 0, 0}}), 1);
    EXPECT_EQ(f.outputOptions.reband, "Y");
    EXPECT_LT(f.run().skylineLength * 2, before) << before;
    // The heuristic moves nodes until connected nodes lie at most 10 places apart.
    auto widest = [](const FrameStructure& g) {
        // Measures the largest gap in position between the two ends of an element, which governs
        // how far the skyline columns reach.
        int most = 0;
        for (const elinfo& e : g.elements)
            most = std::max(most, std::abs(g.nodeMap[static_cast<std::size_t>(e.node1 - 1)] -
                                           g.nodeMap[static_cast<std::size_t>(e.node2 - 1)]));
        return most;
    };
    EXPECT_GT(widest(*s), 10);
    EXPECT_LE(widest(f), 10);
    EXPECT_NEAR(f.displacement(n, 1), tip, 1e-9 * std::fabs(tip));
    // After nodes have moved, the node list, nodeMap and positionNodes must still describe one and
    // the same order, or loads and results would land on the wrong nodes.
    for (int number = 1; number <= n; ++number) {
        const int p = f.nodeMap[static_cast<std::size_t>(number - 1)];
        ASSERT_GE(p, 1);
        EXPECT_EQ(f.nodes[static_cast<std::size_t>(p - 1)].number, number);
        EXPECT_EQ(f.run().positionNodes[static_cast<std::size_t>(p - 1)], number);
    }
    std::fill(std::begin(f.results().screenStrings), std::end(f.results().screenStrings), nullptr);
}

TEST_F(ElementStages, MemberOnASlavedNodeActsThroughTheRigidLink) {
    // Node 3 is tied to node 2 in every freedom: the member ending at node 3
    // loads node 2 as a rigid offset of length e would.
    const double e = 24.0;
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, L + e, 0, 0);
    // A code above 1 names the master node, so each freedom of node 3 follows node 2.
    s->addNode(3, L, 0, 0, {2, 2, 2, 2, 2, 2});
    s->addMaterial(E);
    s->addSection(20.0, I, I, 50.0);
    s->addElement(1, 1, 3);
    ASSERT_EQ(s->solveWithNodalLoads({{2, 0, P, 0, 0, 0, 0}}), 1);
    const double EI = E * I;
    const double v = P * L * L * L / (3 * EI) + P * e * L * L / (2 * EI);
    const double theta = P * L * L / (2 * EI) + P * e * L / EI;
    EXPECT_NEAR(s->displacement(2, 1), v + theta * e, 1e-9 * v);
    EXPECT_NEAR(s->displacement(2, 5), theta, 1e-12);
    // Node 1 is fixed and node 3 has no equations of its own, which leaves the six of node 2.
    EXPECT_EQ(s->run().equationCount, 6);
}

// The saved order counts only if it gives each node its own position. {3, 1, 2} puts node 1 third,
// node 2 first and node 3 second, so the list reads 2, 3, 1; the other two cases repeat or lack a
// position and keep the order of the model.
TEST_F(ElementStages, RestartTakesTheSavedNodeOrderOnlyWhenItFits) {
    struct Case {
        const char* what;
        std::array<std::int32_t, 3> ren; // position of node 1, 2, 3
        std::array<int, 3> order;        // node numbers by position afterwards
    };
    const Case cases[] = {
        {"a true ordering is taken", {3, 1, 2}, {2, 3, 1}},
        {"two nodes on one position: ignored", {1, 1, 2}, {1, 2, 3}},
        {"a node left out: ignored", {1, 0, 2}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->clearModel();
        s->addNode(1, 0, 0, 0);
        s->addNode(2, 1, 0, 0);
        s->addNode(3, 2, 0, 0);
        s->outputOptions.restart = "Y";
        s->outputOptions.anatype = 3; // REN is read without NT4 only for these
        s->outputOptions.dtype = 1;
        {
            // Record n holds the position of node n. The block destroys the file object before
            // reband() looks for the file.
            BFile ren(project.get(), "REN", 4);
            for (int n = 1; n <= 3; ++n) ASSERT_EQ(ren.cwrite(&c.ren[static_cast<std::size_t>(n - 1)], n), 1);
        }
        ASSERT_EQ(s->reband(), 2);
        EXPECT_EQ(s->run().reuseFactors, 0); // no saved factorisation: a normal run
        for (int p = 1; p <= 3; ++p) {
            const int number = c.order[static_cast<std::size_t>(p - 1)];
            EXPECT_EQ(s->nodes[static_cast<std::size_t>(p - 1)].number, number) << p;
            EXPECT_EQ(s->nodeMap[static_cast<std::size_t>(number - 1)], p);
        }
    }
}

// Nodes 2 and 3 differ in y by exactly the tolerance, so z decides and node 3 at z = 1 comes
// before node 2 at z = 5. Comparing y strictly would put node 2 first.
TEST_F(ElementStages, CoordinateSortAndAnOrderedChainKeepTheirPromises) {
    // Mode 5 sorts by x, then y (5e-5 counts as equal), then z.
    s->addNode(1, 0, 0, 0);
    s->addNode(2, 0, 0, 5);
    s->addNode(3, 0, 0.00005, 1);
    s->outputOptions.reband = "5";
    ASSERT_EQ(s->reband(), 2);
    EXPECT_EQ(s->nodes[0].number, 1);
    EXPECT_EQ(s->nodes[1].number, 3);
    EXPECT_EQ(s->nodes[2].number, 2);
    // nodeMap goes the other way, from number to position: node 3 is now second and node 2 third.
    EXPECT_EQ(s->nodeMap[2], 2);
    EXPECT_EQ(s->nodeMap[1], 3);
}

} // namespace
} // namespace elements_test
