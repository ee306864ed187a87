// Adjustment factors of timber design values against values worked by hand
// from the NDS formulas (1997 edition, the one the grade database carries).

#include "core/units.h"
#include "design/timber_factors.h"
#include "design/timber_option.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class TimberFactors : public ::testing::Test {
protected:
    void SetUp() override {
        Units reset(US);
        Units::SetArchitecturalNotation(0);
        Units::PutUnit(US, LENGTH, 1);
        TimberOption::memberDesign.zero();
        TimberOption::StressTypeFlag = STRESS_GRADE;
    }
    void TearDown() override { Units reset(US); }
};

TEST_F(TimberFactors, SizeFactorsOfVisuallyGradedLumber) {
    struct Case {
        const char* grade;
        const char* species;
        double a, b;
        double bending, tension, compression;
    };
    // NDS table 4A size factors.
    const Case cases[] = {
        {"No. 2", "Douglas Fir-Larch", 1.5, 11.25, 1.0, 1.0, 1.0},  // 2x12
        {"No. 2", "Douglas Fir-Larch", 3.5, 7.25, 1.3, 1.2, 1.05},  // 4x8
        {"No. 2", "Douglas Fir-Larch", 1.5, 7.25, 1.2, 1.2, 1.05},  // 2x8
        {"No. 2", "Douglas Fir-Larch", 1.5, 5.5, 1.3, 1.3, 1.1},    // 2x6
        {"No. 2", "Douglas Fir-Larch", 1.5, 3.5, 1.5, 1.5, 1.15},   // 2x4
        {"No. 2", "Douglas Fir-Larch", 1.5, 13.25, 0.9, 0.9, 0.9},  // 2x14
        {"Stud", "Douglas Fir-Larch", 1.5, 3.5, 1.1, 1.1, 1.05},    // 2x4 stud
        {"Utility", "Douglas Fir-Larch", 1.5, 2.5, 0.4, 0.4, 0.6},  // 2x3 utility
        {"Construction", "Douglas Fir-Larch", 1.5, 3.5, 1.0, 1.0, 1.0}, // tabulated as they stand
        {"Standard", "Douglas Fir-Larch", 3.5, 3.5, 1.0, 1.0, 1.0},
        {"No. 2", "Southern Pine", 1.5, 11.25, 1.0, 1.0, 1.0},      // sized values: no factor
        // Table 4B: wider than 12 in, the 12 in row times 0.9 on Fb, Ft and Fc.
        {"No. 2", "Southern Pine", 1.5, 13.25, 0.9, 0.9, 0.9},      // 2x14
        // Table 4C values hold for all sizes of machine-rated lumber.
        {"1650f-1.5E", "Douglas Fir-Larch", 1.5, 3.5, 1.0, 1.0, 1.0},
        {"2400f-2.0E", "Douglas Fir-Larch", 1.5, 11.25, 1.0, 1.0, 1.0},
        {"M-14", "Douglas Fir-Larch", 1.5, 7.25, 1.0, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " " + c.species + " " + std::to_string(c.b));
        TimberOption option(nullptr);
        option.setTimberGradeName(c.grade);
        option.setTimberClassName(c.species);
        double bending = 0, tension = 0, compression = 0;
        option.GetCf(c.a, c.b, 120, bending, tension, compression);
        EXPECT_DOUBLE_EQ(bending, c.bending);
        EXPECT_DOUBLE_EQ(tension, c.tension);
        EXPECT_DOUBLE_EQ(compression, c.compression);
    }
}

TEST_F(TimberFactors, SizeFactorsOfCompositeProducts) {
    TimberOption lvl(nullptr);
    lvl.setTimberTypeName("Generic LVL");
    double bending = 0, tension = 0, compression = 0;
    lvl.GetCf(1.75, 24, 240, bending, tension, compression);
    EXPECT_NEAR(bending, std::pow(0.5, 0.136), 1e-12); // (12/24)^0.136 = 0.9101
    EXPECT_DOUBLE_EQ(tension, 1.0);
    TimberOption heavy(nullptr);
    heavy.setTimberTypeName("Heavy Timber");
    heavy.GetCf(5.5, 11.5, 240, bending, tension, compression);
    EXPECT_DOUBLE_EQ(bending, 1.0); // below 12 in: no size factor for beams and stringers
    heavy.GetCf(5.5, 15.5, 240, bending, tension, compression);
    EXPECT_NEAR(bending, std::pow(12 / 15.5, 1 / 9.0), 1e-12); // 0.9719
}

TEST_F(TimberFactors, WetServiceFactorsAndTheirSawnRelaxation) {
    TimberOption dry(nullptr);
    double cm[6];
    dry.GetCM(cm);
    for (double f : cm) EXPECT_DOUBLE_EQ(f, 1.0);

    struct Case {
        const char* type;
        double expected[6];
    };
    const Case cases[] = {
        {"Dimensional", {0.85, 1.0, 0.97, 0.67, 0.8, 0.9}},
        {"Heavy Timber", {1.0, 1.0, 1.0, 0.67, 0.91, 1.0}},
        {"Glulam - Western", {0.8, 0.8, 0.875, 0.53, 0.73, 0.833}},
        {"Generic LVL", {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TimberOption wet(nullptr);
        wet.setTimberTypeName(c.type);
        wet.setIsWetUse(1);
        wet.GetCM(cm);
        for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(cm[i], c.expected[i]) << i;
    }
    // NDS 4A footnote: CM 1 for bending when Fb x CF <= 1150 psi, for
    // compression when Fc x CF <= 750 psi; above either, 0.85 and 0.8.
    struct Threshold {
        double cfComp, cfBend, fc, fb;
        double bending, compression;
    };
    for (const Threshold& t : {Threshold{1.0, 1.0, 1350, 1150.5, 0.85, 0.8},
                               Threshold{1.0, 1.0, 750, 1150, 1.0, 1.0}, // exactly at both limits
                               Threshold{1.0, 1.0, 750.5, 1149, 1.0, 0.8},
                               Threshold{1.15, 1.5, 1300, 875, 0.85, 0.8}, // a No. 2 2x4: 1312.5 and 1495 psi
                               Threshold{1.1, 1.3, 1300, 875, 1.0, 0.8}}) { // a No. 2 2x6: 1137.5 psi
        SCOPED_TRACE(std::to_string(t.cfBend * t.fb) + " " + std::to_string(t.cfComp * t.fc));
        TimberOption wet(nullptr);
        wet.setIsWetUse(1);
        wet.GetCM(cm);
        wet.CheckCM(t.cfComp, t.cfBend, t.fc, t.fb, cm);
        EXPECT_DOUBLE_EQ(cm[0], t.bending);
        EXPECT_DOUBLE_EQ(cm[4], t.compression);
    }
}

TEST_F(TimberFactors, FlatUseAndRepetitiveMember) {
    struct Case {
        const char* type;
        double a, b, expected;
    };
    const Case cases[] = {
        {"Dimensional", 1.5, 11.25, 1.2},  {"Dimensional", 1.5, 5.5, 1.15}, {"Dimensional", 1.5, 3.5, 1.1},
        {"Dimensional", 1.5, 1.5, 1.0},    {"Dimensional", 3.5, 7.25, 1.05}, {"Dimensional", 3.5, 11.25, 1.1},
        {"Dimensional", 11.25, 1.5, 1.0},  {"Glulam - Western", 5.125, 24, 1.1}, {"Glulam - Western", 6.75, 24, 1.07}, {"Glulam - Western", 3.125, 9, 1.16},
        {"Generic LVL", 1.75, 11.875, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.a) + " by " + std::to_string(c.b));
        TimberOption option(nullptr);
        option.setTimberTypeName(c.type);
        EXPECT_DOUBLE_EQ(option.GetCfu(c.a, c.b), c.expected);
    }

    // Beams and Stringers loaded on the wide face (NDS 1997 Supplement Table
    // 4D flat-use factors on Fb and E); on edge, or graded as Posts and
    // Timbers, they take none.
    struct Timber {
        const char* grade;
        double a, b, bending, modulus;
    };
    for (const Timber& t :
         {Timber{"No. 1-Beams", 5.5, 13.5, 0.74, 0.90}, Timber{"No. 1-Beams", 13.5, 5.5, 1.0, 1.0},
          Timber{"Select Structural-Beams", 5.5, 9.5, 0.86, 1.0}, Timber{"No. 2-Beams", 5.5, 9.5, 1.0, 1.0},
          Timber{"No. 1-Posts", 5.5, 7.5, 1.0, 1.0}}) {
        SCOPED_TRACE(std::string(t.grade) + " " + std::to_string(t.a) + " by " + std::to_string(t.b));
        TimberOption option(nullptr);
        option.setTimberTypeName("Heavy Timber");
        option.setTimberGradeName(t.grade);
        EXPECT_DOUBLE_EQ(option.GetCfu(t.a, t.b), t.bending);
        EXPECT_DOUBLE_EQ(option.GetCfuModulus(t.a, t.b), t.modulus);
    }

    TimberOption joists(nullptr);
    EXPECT_DOUBLE_EQ(joists.GetCr(1, 0, 1.0), 1.0); // repetitive use off
    joists.setIsRepetitiveUse(1);
    TimberOption::memberDesign.spacing = 16;
    EXPECT_DOUBLE_EQ(joists.GetCr(1, 0, 1.0), 1.15);
    TimberOption::memberDesign.spacing = 32; // more than 24 in apart: not repetitive
    EXPECT_DOUBLE_EQ(joists.GetCr(1, 0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(joists.GetCr(3, 0, 1.0), 1.15); // three plies nailed together
}

TEST_F(TimberFactors, ColumnStabilityOfA2x6Stud) {
    // No. 2 Douglas Fir-Larch 2x6, 120 in, braced about the weak axis at 48 in:
    // Fc* = 1.1 x 1350 = 1485 psi, E = 1,600,000 psi, KcE 0.3, c 0.8.
    TimberOption option(nullptr);
    option.setTimberGradeName("No. 2");
    option.setColumnLy("48");
    double fcEx, fcEy, sx, sy, kcE, c, cpx, cpy;
    const double cp = option.GetCp(0, 1, 120, 0, 5.5, 1.5, 1.6e6, 1.6e6, 1485, fcEx, fcEy, sx, sy, kcE, c, cpx, cpy);
    EXPECT_DOUBLE_EQ(kcE, 0.3);
    EXPECT_DOUBLE_EQ(c, 0.8);
    EXPECT_NEAR(sx, 21.818, 0.001);
    EXPECT_NEAR(sy, 32.0, 1e-9);
    EXPECT_NEAR(fcEx, 1008.33, 0.01); // 0.3 x 1.6e6 / 21.818^2
    EXPECT_NEAR(fcEy, 468.75, 0.01);  // 0.3 x 1.6e6 / 32^2
    EXPECT_NEAR(cpx, 0.5469, 0.0001);
    EXPECT_NEAR(cpy, 0.2916, 0.0001);
    EXPECT_DOUBLE_EQ(cp, cpy);
}

TEST_F(TimberFactors, ColumnStabilityLimitsAndEmptyLists) {
    // Unbraced 120 in about the 1.5 in face: le/d = 80 beyond the limit of 50.
    TimberOption option(nullptr);
    double fcEx, fcEy, sx, sy, kcE, c, cpx, cpy;
    // Empty Lx and Ly lists: the span itself is the unbraced length.
    EXPECT_DOUBLE_EQ(option.GetCp(0, 1, 120, 0, 5.5, 1.5, 1.6e6, 1.6e6, 1485, fcEx, fcEy, sx, sy, kcE, c, cpx, cpy),
                     0.0);
    EXPECT_NEAR(sy, 80, 1e-9);
    // Slenderness exactly at the limit + 0.0001 gives 0; just below it does not.
    option.setLDLimit(20);
    option.setColumnLx("1");
    option.setColumnLy("30.0001"); // 20.00007
    option.GetCp(0, 1, 120, 0, 5.5, 1.5, 1.6e6, 1.6e6, 1485, fcEx, fcEy, sx, sy, kcE, c, cpx, cpy);
    EXPECT_GT(cpy, 0.0);
    option.setColumnLy("30.0003"); // 20.0002
    option.GetCp(0, 1, 120, 0, 5.5, 1.5, 1.6e6, 1.6e6, 1485, fcEx, fcEy, sx, sy, kcE, c, cpx, cpy);
    EXPECT_DOUBLE_EQ(cpy, 0.0);
}

TEST_F(TimberFactors, ColumnListsAreCompletedInACopy) {
    TimberOption option(nullptr);
    option.setColumnLx("8");
    option.AddMembersLenToLx(option.GetColumnLx(), option.GetColumnLy(), "10,10,12");
    EXPECT_EQ(option.GetColumnLx(), "8"); // the user's setting stays
    EXPECT_EQ(option.GetCheckLx(), "8,10,12");
    EXPECT_EQ(option.GetCheckLy(), "10,10,12");
    EXPECT_EQ(timber::completeLengthList("8", "2@10,12"), "8,10.00,12.00");
    EXPECT_EQ(timber::completeLengthList("", "2@10,12"), "2@10,12");
}

TEST_F(TimberFactors, BeamStabilityOfA2x12) {
    // No. 2 Douglas Fir-Larch 2x12 with 120 in unbraced: lu/d = 10.7, so
    // le = 1.63 lu + 3 d = 229.35 in; RB = sqrt(11.25 x 229.35 / 1.5^2) = 33.86;
    // FbE = 0.438 x 1.6e6 / RB^2 = 611.1 psi; Fb* = 900 psi.
    TimberOption option(nullptr);
    option.setTimberGradeName("No. 2");
    double fbE = 0, rb = 0;
    const double cl = option.GetCl(0, 11.25, 1.5, 120, 1.6e6, 900, 1, fbE, rb);
    EXPECT_NEAR(rb, 33.864, 0.001);
    EXPECT_NEAR(fbE, 611.12, 0.01);
    EXPECT_NEAR(cl, 0.6265, 0.0001);

    // Where the member cannot buckle sideways, FbE must not keep the value of
    // the member checked before (611 psi here): the combined bending and
    // compression check takes (fb1 / FbE)^2 from it.
    struct Braced {
        double depth, width, lu;
        int plies;
        const char* what;
    };
    for (const Braced& c : {Braced{11.25, 1.5, 0, 1, "fully braced"}, Braced{1.5, 11.25, 120, 1, "bent flat"},
                            Braced{5.5, 5.5, 144, 1, "square"}, Braced{5.5, 1.5, 120, 4, "four plies, 6 in broad"}}) {
        fbE = 611.12;
        EXPECT_DOUBLE_EQ(option.GetCl(0, c.depth, c.width, c.lu, 1.6e6, 900, c.plies, fbE, rb), 1.0) << c.what;
        EXPECT_GT(fbE, 1e6) << c.what << ": shown as N.A. and no term in the combined check";
    }
    EXPECT_LT(option.GetCl(0, 5.5, 1.5, 120, 1.6e6, 900, 3, fbE, rb), 1.0); // three plies, 4.5 in broad
    EXPECT_DOUBLE_EQ(option.GetCl(0, 24, 0.75, 600, 1.6e6, 900, 1, fbE, rb), 0.0001); // RB above 50
    EXPECT_NEAR(fbE, 0.438 * 1.6e6 / (rb * rb), 1e-9);
    struct Case {
        double lu, depth, expected;
    };
    for (const Case& c : {Case{60, 10, 2.06 * 60}, Case{140, 10, 1.63 * 140 + 30}, Case{150, 10, 1.84 * 150}})
        EXPECT_NEAR(TimberOption::GetRb(c.depth, 2, c.lu), std::sqrt(c.depth * c.expected / 4), 1e-12) << c.lu;
    // NDS 1997 3.3.3.8 and 3.7.1.5 with Appendix F: KbE = 1.2 x (1 - 1.645
    // COVE) x 1.03 / 1.66 and KcE = 0.822 x the same, rounded down: COVE 0.11
    // (machine stress rated lumber, glued laminated timber) gives 0.609 and
    // 0.418; visually graded lumber (COVE 0.25) 0.438 and 0.3, which machine
    // evaluated lumber takes too.
    struct Grade {
        const char* type;
        const char* name;
        double kbE, kcE;
    };
    for (const Grade& g : {Grade{"Dimensional", "1650f-1.5E", 0.609, 0.418}, Grade{"Dimensional", "M-14", 0.438, 0.3},
                           Grade{"Dimensional", "No. 2", 0.438, 0.3}, Grade{"Heavy Timber", "No. 1", 0.438, 0.3},
                           Grade{"Glulam - Western", "24F-V4", 0.609, 0.418}}) {
        SCOPED_TRACE(std::string(g.type) + " " + g.name);
        TimberOption machine(nullptr);
        machine.setTimberTypeName(g.type);
        machine.setTimberGradeName(g.name);
        EXPECT_DOUBLE_EQ(machine.GetKbE(), g.kbE);
        double fcEx, fcEy, sx, sy, kcE, c, cpx, cpy;
        machine.GetCp(0, 1, 120, 0, 5.5, 1.5, 1.6e6, 1.6e6, 1485, fcEx, fcEy, sx, sy, kcE, c, cpx, cpy);
        EXPECT_DOUBLE_EQ(kcE, g.kcE);
    }
}

TEST_F(TimberFactors, VolumeFactorOfGlulam) {
    TimberOption western(nullptr);
    western.setTimberTypeName("Glulam - Western");
    // (252/240)^0.1 x (12/24)^0.1 x (5.125/5.125)^0.1
    EXPECT_NEAR(western.GetCv(240, 24, 5.125), 0.93760, 0.00001);
    EXPECT_DOUBLE_EQ(western.GetCv(120, 6, 3.125), 1.0); // never above 1
    // Two equal loads at the third points of a single span: KL 0.96.
    EXPECT_NEAR(western.GetCv(240, 24, 5.125, 0.96), 0.96 * 0.93760, 0.00001);
    EXPECT_DOUBLE_EQ(western.GetCv(120, 6, 3.125, 0.96), 1.0);
    TimberOption southern(nullptr);
    southern.setTimberTypeName("Glulam - Southern");
    EXPECT_NEAR(southern.GetCv(240, 24, 5.125), std::pow(252.0 / 240 * 0.5, 0.05), 1e-12);
    TimberOption sawn(nullptr);
    EXPECT_DOUBLE_EQ(sawn.GetCv(240, 24, 5.125), 1.0);
}

TEST_F(TimberFactors, SouthernPineSizeAdjustments) {
    struct Case {
        const char* grade;
        double dimension;
        double ft, fc, fb, fv; // amounts taken off
    };
    const Case cases[] = {
        {"Dense No. 1", 9.25, 325, 250, 550, 10}, {"No. 2", 11.25, 275, 200, 525, 0},
        {"select structural", 5.5, 200, 100, 300, 10}, {"No. 2", 3.5, 0, 0, 0, 0},
        {"Stud", 5.5, 0, 0, 0, 0},
        // Table 4B: Fv 100 psi at 2-4 in, 90 psi from 5 in on.
        {"Non-Dense Select Structural", 5.5, 150, 100, 300, 10},
        {"Non-Dense No. 1", 11.25, 300, 200, 550, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " " + std::to_string(c.dimension));
        double ft = 1000, fc = 1000, fb = 1000, fv = 100;
        TimberOption::SouthernPineAdjustValues(c.grade, c.dimension, ft, fc, fb, fv);
        EXPECT_DOUBLE_EQ(1000 - ft, c.ft);
        EXPECT_DOUBLE_EQ(1000 - fc, c.fc);
        EXPECT_DOUBLE_EQ(1000 - fb, c.fb);
        EXPECT_DOUBLE_EQ(100 - fv, c.fv);
    }
}

} // namespace
