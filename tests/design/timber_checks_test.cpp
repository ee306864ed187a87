// The strength and serviceability checks of a timber candidate: the NDS
// interaction equations worked by hand, the pass rule at the factor of
// safety, shear, deflection and bearing.

#include "core/units.h"
#include "design/timber_option.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class TimberChecks : public ::testing::Test {
protected:
    void SetUp() override {
        Units reset(US);
        tdes& r = TimberOption::memberDesign;
        r.zero();
        r.numspans = 1;
        r.status[0] = 1;
        r.area[0] = 10;
        r.depth[0] = 9.25;
        r.totdeflx[0] = r.totdefly[0] = 0.5;
        r.lldeflx[0] = r.lldefly[0] = 0.25;
        TimberOption::StressTypeFlag = STRESS_GRADE;
    }
    void TearDown() override { Units reset(US); }
    tdes& r = TimberOption::memberDesign;
    TimberFactorSet factors;
};

TEST_F(TimberChecks, TensionWithBendingNds391And392) {
    TimberOption option(nullptr);
    // fa/F't = 300/600 = 0.5; fbx/F*bx = 400/1000 = 0.4: R = 0.9.
    factors.CD = 1.25;
    option.CheckAxialTension(0, 2, 0, 300, 600, 400, 0, 1000, 1000, 1000, 800, 1000, 60, factors);
    EXPECT_EQ(r.critical_ratio[0][0], 90);
    EXPECT_EQ(r.critical_comb[0][0], 3);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 3.9-1");
    EXPECT_FLOAT_EQ(r.AxialCapactity[0][0], 10 * 600 * (1 - 0.4f));
    EXPECT_EQ(r.axratio[0][0], 50);
    EXPECT_EQ(r.fbxratio[0][0], 40);
    EXPECT_FLOAT_EQ(r.fa_loc[0][0], 60);
    EXPECT_EQ(r.c[0][0][0], 1250); // CD recorded with the governing ratio
    EXPECT_EQ(r.status[0], 1);

    // Small tension, large bending: 3.9-2 (|fbx| - fa) / F**bx = (1500 - 100) / 1000 governs.
    SetUp();
    option.CheckAxialTension(0, 0, 0, 100, 6000, 1500, 0, 3000, 3000, 1000, 1000, 1000, 0, factors);
    EXPECT_EQ(r.critical_ratio[0][0], 140);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 3.9-2");
    EXPECT_FLOAT_EQ(r.fbx[0][0], 1400);
    EXPECT_EQ(r.status[0], 0);
}

// An unbalanced glulam layup bent against its tension lamination takes the
// negative-face value in 3.9-2 as in 3.9-1: with F*bx 2400 and 1850 psi and
// CL 0.8333 (F**bx 2000 psi, 1541.7 on the negative face), fbx = -1500 and
// fa = 100 psi give (1500 - 100) / 1541.7 = 0.908 against 3.9-1's
// 1500/1850 + 100/6000 = 0.828.
TEST_F(TimberChecks, AnUnbalancedLayupBentNegativelyTakesItsNegativeFaceInBothEquations) {
    TimberOption option(nullptr);
    option.setTimberTypeName("Glulam - Western");
    option.setTimberClassName("Un-Balanced Layup");
    option.CheckAxialTension(0, 0, 0, 100, 6000, -1500, 0, 2400, 1850, 1000, 2000, 1000, 0, factors);
    EXPECT_EQ(r.critical_ratio[0][0], 91);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 3.9-2");
    EXPECT_NEAR(r.Fbx[0][0], 2000.0 * 1850 / 2400, 0.01);
}

// Without bending the axial stress that brings NDS 3.9-3 to 1 is F'c itself:
// the capacity is F'c x A to the float it is kept in, not F'c cut to whole
// psi (a 5x5 post, A 20.25 in2, F'c 413.668 psi: 8376.78 lb, not 413 x 20.25
// = 8363.25 lb). With bending the root of (f/F'c)^2 + fb / (F'b (1 - f/FcE))
// = 1, and none once bending alone uses the whole F'b.
TEST_F(TimberChecks, TheAxialCapacityIsTheStressThatBringsTheInteractionToOne) {
    TimberOption option(nullptr);
    struct Case {
        double fc, fbx, fcEx, area, capacity;
    };
    // With fbx 500 psi, F'bx 1200 psi, FcE 1500 psi: (f/800)^2 + 500 / (1200 (1 - f/1500)) = 1
    // at f = 492.8055 psi; with fbx 1300 psi bending alone gives 1.08.
    for (const Case& c : {Case{413.668, 0, 468.75, 20.25, 413.668 * 20.25}, Case{800, 500, 1500, 30.25, 492.8055 * 30.25},
                          Case{800, 1300, 1500, 30.25, 0}}) {
        SCOPED_TRACE(c.fbx);
        SetUp();
        r.area[0] = c.area;
        option.CheckAxialCompression(0, 0, 0, -100, c.fc, c.fbx, 0, 1200, 1200, 1000, c.fcEx, c.fcEx, 3000, 0, factors);
        EXPECT_NEAR(r.AxialCapactity[0][0], c.capacity, 0.01);
    }
}

// A post loaded off its axis carries the load's moment at every load: its
// capacity is the load that, at the same eccentricity, brings NDS 15.4-1 to
// 1, not the axial load it could take beside the bending of the load it has.
// 10 ft of 6x6 (5.5 x 5.5 in, A 30.25 in2) Select Structural Douglas
// Fir-Larch under 6000 lb of dead load 3 in off its strong axis: fc 198.35
// psi, fc (6e/d) = 649.14 psi, F'c 705.76 psi (CP 0.682), F'b 1350 psi, FcE
// 1008.33 psi; the check is 0.0790 + 679.02 / 1084.44 = 0.705. The load at
// which (f/705.76)^2 + f (18/5.5) (1 + 0.234 f/1008.33) / (1350 (1 -
// f/1008.33)) = 1 is f = 253.80 psi, 7677.55 lb (with the bending held at
// 649.14 psi it was 10118.3 lb, a third more than the post can carry).
TEST_F(TimberChecks, AnEccentricLoadsCapacityTakesItsMomentAlong) {
    TimberOption option(nullptr);
    r.area[0] = 30.25;
    const double fa = 6000 / 30.25, fb = fa * 18 / 5.5;
    option.CheckAxialCompression(0, 0, 0, -fa, 705.76, fb, 0, 1350, 1350, 1350, 1008.33, 1008.33, 1e9, 0, factors,
                                 fb, 0, 0, 0);
    EXPECT_EQ(r.critical_ratio[0][0], 71);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 15.4-1");
    EXPECT_NEAR(r.AxialCapactity[0][0], 7677.55, 0.05);

    // Side loads alone keep their bending at every axial load: the capacity
    // is the root with fb held (the case above without its eccentricity).
    SetUp();
    r.area[0] = 30.25;
    option.CheckAxialCompression(0, 0, 0, -fa, 705.76, fb, 0, 1350, 1350, 1350, 1008.33, 1008.33, 1e9, 0, factors);
    const double f = r.AxialCapactity[0][0] / 30.25;
    EXPECT_NEAR(std::pow(f / 705.76, 2) + fb / (1350 * (1 - f / 1008.33)), 1.0, 1e-5);
}

// A load off both axes: NDS 15.4-1 grows the weak axis' eccentric moment by
// the strong axis' bending as well, 0.234 ((fb1 + fc (6 e1 / d1)) / FbE)^2.
// fc 200 psi of F'c 700, fc (6 e1 / d1) 600 and fc (6 e2 / d2) 300 psi,
// F'b 1350 psi both ways, FcE 1000 psi both ways, FbE 1500 psi:
// (200/700)^2 + 600 (1 + 0.0468) / (1350 (1 - 0.2))
// + 300 (1 + 0.0468 + 0.234 x 0.16) / (1350 (1 - 0.2 - 0.16))
// = 0.0816 + 0.5816 + 0.3765 = 1.040 (1.027 without the strong axis' term).
TEST_F(TimberChecks, AnEccentricityAboutBothAxesGrowsTheWeakAxisMomentByTheStrongAxisBending) {
    TimberOption option(nullptr);
    r.area[0] = 30.25;
    option.CheckAxialCompression(0, 0, 0, -200, 700, 600, 300, 1350, 1350, 1350, 1000, 1000, 1500, 0, factors, 600,
                                 300, 0, 0);
    EXPECT_EQ(r.critical_ratio[0][0], 104);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 15.4-1");
    EXPECT_EQ(r.status[0], 0);
    // Below the load's own stress the bending is held: the root of the
    // interaction with 600 and 300 psi held and the amplifiers at f is
    // 184.339 psi (189.229 without the term).
    EXPECT_NEAR(r.AxialCapactity[0][0], 184.33891 * 30.25, 0.05);
}

TEST_F(TimberChecks, CompressionWithBendingNds393) {
    TimberOption option(nullptr);
    // (500/1000)^2 + 600 / (1200 (1 - 500/2000)) = 0.25 + 0.6667 = 0.9167
    option.CheckAxialCompression(0, 0, 0, -500, 1000, 600, 0, 1200, 1200, 1000, 2000, 1500, 3000, 0, factors);
    EXPECT_EQ(r.critical_ratio[0][0], 92);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 3.9-3");
    // The axial stress that brings the interaction to 1 is 554.96 psi.
    EXPECT_NEAR(r.AxialCapactity[0][0], 554.958 * 10, 0.01);
    EXPECT_EQ(r.status[0], 1);

    // Biaxial: t = 1 - 500/1500 - (600/3000)^2 = 0.6267; + 100 / (1000 t) = 0.1596.
    SetUp();
    option.CheckAxialCompression(0, 0, 0, -500, 1000, 600, 100, 1200, 1200, 1000, 2000, 1500, 3000, 0, factors);
    EXPECT_EQ(r.critical_ratio[0][0], 108);
    EXPECT_EQ(r.status[0], 0);

    // Weak-axis bending with no amplification left (fa reaches FcEy): the
    // member buckles sideways, it does not pass on the strong-axis terms.
    SetUp();
    option.CheckAxialCompression(0, 0, 0, -500, 1000, 600, 100, 1200, 1200, 1000, 2000, 500, 3000, 0, factors);
    EXPECT_EQ(r.critical_ratio[0][0], 10000);
    EXPECT_STREQ(r.critical_equation[0][0], "buckling fa > FcE");
    EXPECT_EQ(r.status[0], 0);

    struct Case {
        double fa, fbx;
        const char* text;
        int ratio;
    };
    const Case cases[] = {
        {-2500, 100, "buckling fa > FcE", 10000},
        {-500, 0, "axial fa/Fa", 50},
        {0, 600, "bending fb/Fb", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        option.CheckAxialCompression(0, 0, 0, c.fa, 1000, c.fbx, 0, 1200, 1200, 1000, 2000, 1500, 3000, 0, factors);
        EXPECT_STREQ(r.critical_equation[0][0], c.text);
        EXPECT_EQ(r.critical_ratio[0][0], c.ratio);
    }
    // No axial force and no bending never becomes critical.
    SetUp();
    option.CheckAxialCompression(0, 0, 0, 0, 1000, 0, 0, 1200, 1200, 1000, 2000, 1500, 3000, 0, factors);
    EXPECT_STREQ(r.critical_equation[0][0], "");
}

TEST_F(TimberChecks, PassesAtExactlyTheFactorOfSafetyPlusTheTolerance) {
    TimberOption option(nullptr);
    option.CheckAxialTension(0, 0, 0, 600.06, 600, 0, 0, 1000, 1000, 1000, 1000, 1000, 0, factors);
    EXPECT_EQ(r.status[0], 1) << "1.0001 passes";
    option.CheckAxialTension(0, 0, 0, 600.07, 600, 0, 0, 1000, 1000, 1000, 1000, 1000, 0, factors);
    EXPECT_EQ(r.status[0], 0) << "1.000117 fails";

    // Deflection has no tolerance: 1.00005 fails.
    SetUp();
    option.CheckDeflection(0, 0, 0, 0.500025, 0, 0, 0, 120, 60, 0, 0, 0);
    EXPECT_EQ(r.status[0], 0);
}

// The report marks a ratio of at most the factor of safety (in hundredths) as
// passing: a check that fails by less than half a hundredth must not show the
// limit itself, and one that passes must not show past it.
TEST_F(TimberChecks, AFailingRatioNeverShowsAtTheLimit) {
    struct Case {
        double safety, tension, shown;
        int status;
    };
    // fa / F't with F't 600 psi.
    const Case cases[] = {
        {1.0, 600.06, 100, 1},  // 1.0001 passes within the tolerance
        {1.0, 600.6, 101, 0},   // 1.001 fails: 101, not 100
        {1.0, 602.9, 101, 0},   // 1.00483
        {1.0, 603.0, 101, 0},   // 1.005 rounds to 101 anyway
        {1.0, 597.0, 100, 1},   // 0.995 rounds up to the limit and passes
        {1.33, 798.6, 134, 0},  // 1.331 against 1.33: 134, not 133
        {1.33, 797.4, 133, 1},  // 1.329 passes at 133
    };
    for (const Case& c : cases) {
        SetUp();
        TimberOption option(nullptr);
        option.setFactorOfSafety(c.safety);
        option.CheckAxialTension(0, 0, 0, c.tension, 600, 0, 0, 1000, 1000, 1000, 1000, 1000, 0, factors);
        EXPECT_EQ(r.critical_ratio[0][0], c.shown) << c.tension;
        EXPECT_EQ(r.axratio[0][0], c.shown) << c.tension;
        EXPECT_EQ(r.status[0], c.status) << c.tension;
    }
    // Deflection, truncated and without tolerance: 0.5025 / 0.5 = 1.005 fails at 101.
    SetUp();
    TimberOption option(nullptr);
    option.CheckDeflection(0, 0, 0, 0.5025, 0, 0, 0, 120, 60, 0, 0, 0);
    EXPECT_EQ(r.tlratiox[0][0], 101);
    EXPECT_EQ(r.status[0], 0);
}

TEST_F(TimberChecks, DeflectionRatiosAreTruncated) {
    TimberOption option(nullptr);
    // 0.4999 / 0.5 = 0.9998: 99 hundredths, not 100.
    option.CheckDeflection(0, 4, 0, 0.4999, -0.1, 0.2, 0, 120, 60, 30, 59, 0);
    EXPECT_EQ(r.tlratiox[0][0], 99);
    EXPECT_EQ(r.tlcombx[0][0], 5);
    EXPECT_EQ(r.tlratioy[0][0], 20);
    EXPECT_EQ(r.llratiox[0][0], 80); // 0.2 / 0.25
    EXPECT_FLOAT_EQ(r.mtldeflx[0][0], 0.4999f);
    EXPECT_FLOAT_EQ(r.tldeflyloc[0][0], 30);
    EXPECT_EQ(r.status[0], 1);
    // A smaller deflection of a later envelope keeps the extreme and its envelope.
    option.CheckDeflection(0, 7, 0, 0.1, 0, 0, 0, 120, 10, 0, 0, 0);
    EXPECT_EQ(r.tlcombx[0][0], 5);
    EXPECT_FLOAT_EQ(r.tldeflxloc[0][0], 60);
}

TEST_F(TimberChecks, ShearAlongLocalYIsTheStrongAxisEntry) {
    TimberOption option(nullptr);
    // 1.5 V / A = 90 psi against 180: 0.5 in fvy; the minor shear 18 / 180 in fvx.
    option.CheckShear(0, 1, 0, 90, 18, 0, 180, 180, 9.25, 1, 0, 1.0);
    EXPECT_EQ(r.fvyratio[0][0], 50);
    EXPECT_EQ(r.fvycomb[0][0], 2);
    EXPECT_FLOAT_EQ(r.Fvy[0][0], 180);
    EXPECT_EQ(r.fvxratio[0][0], 10);
    // Torsion adds |ft| / (max F'v / 3).
    SetUp();
    option.CheckShear(0, 0, 0, 90, 0, 30, 180, 180, 0, 1, 0, 1.0);
    EXPECT_EQ(r.fvyratio[0][0], 100);
    EXPECT_EQ(r.status[0], 1);
}

TEST_F(TimberChecks, BearingKeepsTheLargerRatioAndTheLargerDemandAtATie) {
    TimberOption option(nullptr);
    option.CheckReaction(0, 0, 1, 1, 1000, 2000, 120);
    EXPECT_EQ(r.reactratioy[0][1], 50);
    option.CheckReaction(0, 1, 1, 1, -800, 2000, 120);
    EXPECT_FLOAT_EQ(r.fbc[0][1], 1000);
    // At the cap, only an equal ratio with a larger demand replaces.
    option.CheckReaction(0, 2, 1, 1, 300000, 2000, 121);
    EXPECT_EQ(r.reactratioy[0][1], 10000);
    option.CheckReaction(0, 3, 1, 1, 400000, 2000, 122);
    EXPECT_FLOAT_EQ(r.fbc[0][1], 400000);
    EXPECT_FLOAT_EQ(r.fbc_loc[0][1], 122);
    EXPECT_EQ(r.status[0], 0);
}

TEST_F(TimberChecks, CantileverReinforcementIsTheComputedCountWithinTheProductsMaximum) {
    TimberOption option(nullptr);
    TimberOption::StressTypeFlag = FORCE_GRADE;
    r.numspans = 3;
    r.isleftcant = 1;
    // 2400 lb on 1800 lb: one unit of 500 lb makes 2300, short; two make 2800.
    option.CheckIReact(0, 0, 1, 1, 1.0, 3.5, 3.5, 1.75, 2400, 1800, 0, 0, 500, 48);
    EXPECT_EQ(r.lcantplys[0], 2);
    EXPECT_FLOAT_EQ(r.Fbc[0][1], 2800);
    EXPECT_EQ(r.status[0], 1);
    // 2100 lb needs one unit only.
    SetUp();
    r.numspans = 3;
    r.isleftcant = 1;
    option.CheckIReact(0, 0, 1, 1, 1.0, 3.5, 3.5, 1.75, 2100, 1800, 0, 0, 500, 48);
    EXPECT_EQ(r.lcantplys[0], 1);
    // Far beyond what two units carry: held at the maximum and failed on bearing.
    SetUp();
    r.numspans = 3;
    r.isleftcant = 1;
    option.CheckIReact(0, 0, 1, 1, 1.0, 3.5, 3.5, 1.75, 9000, 1800, 0, 0, 500, 48);
    EXPECT_EQ(r.lcantplys[0], TimberOption::MaxCantileverUnits);
    EXPECT_EQ(r.status[0], 0);
}

TEST_F(TimberChecks, WebStiffenersAtAnInteriorSupport) {
    TimberOption option(nullptr);
    TimberOption::StressTypeFlag = FORCE_GRADE;
    option.CheckIReact(0, 0, 1, 1, 1.0, 3.5, 3.5, 1.75, 2000, 1500, 2500, 0, 0, 120);
    EXPECT_EQ(r.layupreqd[0][1], 1);
    EXPECT_FLOAT_EQ(r.Fbc[0][1], 2500);
    EXPECT_EQ(r.reactratioy[0][1], 80);
}

} // namespace
