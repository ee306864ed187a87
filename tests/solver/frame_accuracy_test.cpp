// Small frames with answers worked out by hand, run whole through the
// driver: mechanisms are refused by node and freedom, released ends are
// condensed exactly, second-order runs reach the second-order answer under
// the default options at any load scale, springs in a node's own axes, gaps
// that close at their gap, semi-rigid joints of split members, and runs whose
// results are no answer end as failed.

#include "pdelta_fixture.h"

#include "core/units.h"
#include "support/run_program.h"

#include <cmath>
#include <sstream>
#include <string>

namespace driver_test {
namespace {

constexpr double E = PDeltaFixture::E;
constexpr double I = PDeltaFixture::I;
constexpr double A = PDeltaFixture::A;

class FrameAccuracy : public PDeltaFixture {
protected:
    // Plane frames in XY: a free node keeps ux, uy and rz.
    static constexpr int kFree[6] = {0, 0, 1, 1, 1, 0};
    static constexpr int kPinned[6] = {1, 1, 1, 1, 1, 0};
    static constexpr int kRoller[6] = {0, 1, 1, 1, 1, 0};
    static constexpr int kFixed[6] = {1, 1, 1, 1, 1, 1};

    static NodeSpec node(int number, double x, double y, const int (&code)[6]) {
        NodeSpec n{number, x, y, 0.0, {}};
        for (int d = 0; d < 6; ++d) n.code[d] = code[d];
        return n;
    }
    void linear() { structure->outputOptions.anatype = 1; }
    // Linear displacement or support force of the one load case.
    double linearValue(const char* file, int node, int row) const { return nodeValue(file, node, row, 0); }
};

TEST_F(FrameAccuracy, AHingeAtMidSpanOfAPinnedRollerBeamIsAMechanism) {
    // Pin, beam, hinge, beam, roller: the hinge drops freely. The run fails
    // and names the hinge node and its vertical freedom.
    linear();
    const double L = 240.0;
    setNodes({node(1, 0, 0, kPinned), node(2, L / 2, 0, kFree), node(3, L, 0, kRoller)});
    addElement(1, 2);
    addElement(2, 3);
    structure->elements[0].release2 = 100; // the in-plane rotation at the hinge
    nodalLoad("2", 0.0, -1000.0);
    EXPECT_EQ(solve(), -1);
    const std::string log = errors();
    EXPECT_NE(log.find("Zero or negative stiffness at node 2, freedom UY"), std::string::npos) << log;
}

TEST_F(FrameAccuracy, TheAnalyseCommandFailsOnAMechanism) {
    linear();
    const double L = 240.0;
    setNodes({node(1, 0, 0, kPinned), node(2, L / 2, 0, kFree), node(3, L, 0, kRoller)});
    addElement(1, 2);
    addElement(2, 3);
    structure->elements[0].release2 = 100;
    nodalLoad("2", 0.0, -1000.0);
    std::ostringstream file;
    project->PUnits()->Write(file, CURRENT_UNITS);
    structure->WriteTELKAN(file);
    const std::string input = home.file("hinge.inp");
    testing_support::writeFile(input, file.str());
    EXPECT_EQ(testing_support::runProgram({std::string(KELDRIN_PROGRAM_DIR) + "/../analyse", input},
                                          home.file("out.txt")),
              1);
}

TEST_F(FrameAccuracy, AColumnAboveItsBucklingLoadFailsTheRun) {
    // A failed pivot in a cycle is named with the buckling warning and ends
    // the run instead of being carried on as a tiny stiffness.
    const double L = 120.0;
    const double Pcr = M_PI * M_PI * E * I / (4 * L * L);
    column(L, 4);
    options defaults;
    defaults.echo = "N";
    defaults.anatype = 2;
    defaults.axial_effect = "Y";
    structure->outputOptions = defaults;
    nodalLoad("5", 100.0, -1.5 * Pcr);
    EXPECT_EQ(solve(), -1);
    EXPECT_NE(errors().find("Possible Structure Buckling"), std::string::npos) << errors();
}

TEST_F(FrameAccuracy, AHingeIsCondensedExactly) {
    // The same hinge with the far end fixed: the near span is a link that
    // carries no vertical load at the hinge, so the hinge deflects as the
    // tip of a cantilever of half the span, P a^3 / 3EI, and the fixed end
    // takes the moment P a. A pin released at both member ends spins free
    // in the other direction without making the structure a mechanism.
    linear();
    const double L = 240.0, a = L / 2, P = -1000.0;
    for (const double scale : {1.0, 1e-6}) {
        SCOPED_TRACE(scale);
        restart();
        linear();
        setNodes({node(1, 0, 0, kPinned), node(2, a, 0, kFree), node(3, L, 0, kFixed)});
        addElement(1, 2);
        addElement(2, 3);
        structure->elements[0].release2 = 100;
        nodalLoad("2", 0.0, P * scale);
        ASSERT_EQ(solve(), 1) << errors();
        const double tip = P * scale * a * a * a / (3 * E * I);
        EXPECT_NEAR(linearValue("FEDIS", 2, 1), tip, 1e-9 * std::fabs(tip));
        EXPECT_NEAR(std::fabs(linearValue("FER", 3, 5)), std::fabs(P * scale * a),
                    1e-9 * std::fabs(P * scale * a));
        EXPECT_NEAR(linearValue("FER", 1, 1), 0.0, 1e-9 * std::fabs(P * scale));
    }
}

// Tip sway of a cantilever column of length L with an axial load P and a
// lateral load H at its top: H / (P k) (tan kL - kL), k = sqrt(P / EI).
double amplifiedTip(double H, double P, double L) {
    const double k = std::sqrt(P / (E * I));
    return H / (P * k) * (std::tan(k * L) - k * L);
}

TEST_F(FrameAccuracy, SecondOrderReachesTheAmplifiedSwayUnderTheDefaultOptions) {
    // Half the buckling load pi^2 EI / 4L^2 nearly doubles the sway of H; a
    // millionth of both loads sways as the straight column.
    const double L = 120.0;
    const double Pcr = M_PI * M_PI * E * I / (4 * L * L);
    for (const double scale : {1.0, 1e-6}) {
        SCOPED_TRACE(scale);
        restart();
        column(L, 4);
        options defaults;
        defaults.echo = "N";
        defaults.anatype = 2;
        defaults.axial_effect = "Y";
        structure->outputOptions = defaults;
        const double H = 100.0 * scale, P = 0.5 * Pcr * scale;
        nodalLoad("5", H, -P);
        ASSERT_EQ(solve(), 1) << errors();
        const double exact = amplifiedTip(H, P, L);
        EXPECT_NEAR(nodeValue("PDDIS", 5, 0, 0), exact, 0.01 * exact);
        if (scale == 1.0) {
            EXPECT_GT(nodeValue("PDDIS", 5, 0, 0), 1.8 * H * L * L * L / (3 * E * I))
                << "not the linear sway";
        }
    }
}

TEST_F(FrameAccuracy, ASettlementDoesNotHoldBackTheSecondOrderCycles) {
    // The same column on a footing that sinks 0.01 in: it moves down as a
    // whole and sways as before. The settlement's rigid spring is no
    // stiffness of the structure and must not damp the cycles.
    const double L = 120.0;
    const double Pcr = M_PI * M_PI * E * I / (4 * L * L);
    column(L, 4);
    options defaults;
    defaults.echo = "N";
    defaults.anatype = 2;
    defaults.axial_effect = "Y";
    structure->outputOptions = defaults;
    const double H = 100.0, P = 0.5 * Pcr;
    nodalLoad("5", H, -P);
    nd_settl settlement;
    settlement.activity = 1;
    settlement.cases = "1";
    settlement.list = "1";
    settlement.dy = -0.01;
    structure->settlements = {settlement};
    structure->settlements.setCount(1);
    ASSERT_EQ(solve(), 1) << errors();
    const double exact = amplifiedTip(H, P, L);
    EXPECT_NEAR(nodeValue("PDDIS", 5, 0, 0), exact, 0.01 * exact);
    EXPECT_NEAR(nodeValue("PDDIS", 1, 1, 0), -0.01, 1e-9);
}

TEST_F(FrameAccuracy, SpringsInANodesOwnAxesKeepTheLinearResultsThroughSecondOrder) {
    // A cantilever in space whose tip rests on three springs in turned
    // axes. Without the axial effect and with loads that turn nothing
    // noticeably the second-order run must give the linear answer.
    const double L = 120.0;
    setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}, {2, L, 0, 0, {0, 0, 0, 0, 0, 0}}});
    ninfo& tip = structure->nodes[1];
    tip.alpha = 0.3;
    tip.beta = 0.2;
    tip.gamma = 0.4;
    tip.stiffness[0] = 300.0;
    tip.stiffness[1] = 500.0;
    tip.stiffness[2] = 700.0;
    addElement(1, 2);
    nodalLoad("2", 0.05, -0.08);
    structure->nodalLoads[0].pz = 0.03;
    structure->outputOptions.axial_effect = "N";
    ASSERT_EQ(solve(), 1) << errors();
    for (int n : {1, 2})
        for (int row = 0; row < 6; ++row) {
            SCOPED_TRACE(testing::Message() << "node " << n << " row " << row);
            const double first = nodeValue("FER", n, row, 0);
            EXPECT_NEAR(nodeValue("PDR", n, row, 0), first, 1e-4 * 0.1 * (n == 1 && row >= 3 ? L : 1.0));
        }
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(nodeValue("PDDIS", 2, row, 0), nodeValue("FEDIS", 2, row, 0), 1e-7) << row;
}

class FrameGaps : public FrameAccuracy {
protected:
    // A cantilever beam along X with a contact element 12 in long between
    // its tip and a fixed support: a gap below it (closing as the tip comes
    // down) or a hook above it (taut as the tip comes down), either taking
    // load once the tip has come down by `gap`.
    static constexpr double L = 120.0, Lg = 12.0, Ag = 50.0, gap = 0.5;
    void model(int group, double P) {
        const int prop = addProperty(group, {Ag});
        const double side = group == 6 ? -Lg : Lg;
        setNodes({node(1, 0, 0, kFixed), node(2, L, 0, kFree), node(3, L, side, kFixed)});
        addElement(1, 2);
        addElement(2, 3, group, 1, prop);
        structure->elements[1].gap = gap;
        nodalLoad("2", 0.0, P);
    }
};

TEST_F(FrameGaps, AGapOrAHookCarriesNothingUntilTheTipHasMovedByItsGap) {
    const double kb = 3 * E * I / (L * L * L);
    struct Case {
        const char* name;
        int group;
        double P;
    };
    // 135 lb: a free deflection of 0.486 in, short of the gap, but past it
    // measured over the effective length of a gap (L - gap).
    const Case cases[] = {
        {"gap never reached: the free deflection", 6, -135.0},
        {"gap closed: the beam and the gap share the rest", 6, -1000.0},
        {"hook never reached", 5, -135.0},
        {"hook taut", 5, -1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Effective length: L - gap for a gap, L + gap for a hook.
        const double k0 = Ag * E / (c.group == 6 ? Lg - gap : Lg + gap);
        const bool reached = -c.P / kb > gap;
        const double tip = reached ? (c.P - k0 * gap) / (kb + k0) : c.P / kb;
        const double force = reached ? k0 * (-tip - gap) : 0.0;
        restart();
        model(c.group, c.P);
        ASSERT_EQ(solve(), 1) << errors();
        EXPECT_NEAR(nodeValue("PDDIS", 2, 1, 0), tip, 2e-3 * std::fabs(tip));
        EXPECT_NEAR(std::fabs(memberForce(2, 2, 0)), force, 1e-3 * std::fabs(c.P)) << memberForce(2, 2, 0);
    }
}

TEST_F(FrameAccuracy, ASplitMemberKeepsTheWholeMembersSemiRigidJoint) {
    // A cantilever joined to its support by a joint of fixity factor 0.5,
    // a spring of 3 EI / L: the joint turns by P L^2 / 3EI, which doubles
    // the tip deflection to 2 P L^3 / 3EI. Split at its third points the
    // member keeps that joint.
    const double L = 180.0, P = -200.0;
    for (int split = 0; split < 2; ++split) {
        SCOPED_TRACE(split == 1 ? "split" : "whole");
        restart();
        linear();
        const int(&inner)[6] = split == 1 ? kFree : kFixed;
        setNodes({node(1, 0, 0, kFixed), node(2, L, 0, kFree), node(3, L / 3, 0, inner),
                  node(4, 2 * L / 3, 0, inner)});
        addElement(1, 2);
        structure->elements[0].release1 = 100;
        structure->elements[0].node1_stiffness[3] = 0.5;
        if (split == 1) {
            structure->segments = {1, 2, 3, 4};
            structure->segments.setCount(4);
        }
        nodalLoad("2", 0.0, P);
        ASSERT_EQ(solve(), 1) << errors();
        const double tip = 2 * P * L * L * L / (3 * E * I);
        EXPECT_NEAR(linearValue("FEDIS", 2, 1), tip, 1e-6 * std::fabs(tip));
    }
}

TEST_F(FrameAccuracy, ASlaveWithoutItsMasterFailsTheRun) {
    linear();
    setNodes({node(1, 0, 0, kFixed), node(2, 120, 0, {9, 0, 1, 1, 1, 0})});
    addElement(1, 2);
    nodalLoad("2", 10.0, -10.0);
    EXPECT_EQ(solve(), -1);
    EXPECT_NE(errors().find("ERROR  1000"), std::string::npos) << errors();
}

} // namespace
} // namespace driver_test
