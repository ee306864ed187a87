// An I-joist checked from end to end: a simply supported 16 ft floor joist
// of the Orlith TLI 15 series, 11-7/8 in deep, under 1.2 lb/in dead and
// 4.8 lb/in live load, on 3-1/2 in bearings. Its capacities are the test
// product row of that size (tests/support/product_data, test values, not a
// maker's): moment 3265 ft-lb, shear 1515 lb, end reaction 1100 lb,
// EI 2.68e8 lb-in^2, K/12 = 445312 lb.
//
// By hand, w = 6 lb/in, L = 192 in:
//   M = w L^2 / 8 = 27648 in-lb            / (3265 x 12 = 39180)   = 0.706
//   V at 1.75 in from the support = 576 - 6 x 1.75 = 565.5 lb / 1515 = 0.373
//   R = w L / 2 = 576 lb                   / 1100                  = 0.524
//   bending deflection 5 w L^4 / (384 EI)  = 0.3962 in
//   shear deflection   8 M / (12 x K/12)   = w L^2 / K = 0.0414 in
//   total 0.4376 in / (L/240 = 0.8 in)     = 0.547
//   live: 0.3962 x 0.8 + 8 (27648 - 5529.6) / 5343744 = 0.3501 in / 0.5333 = 0.656
// so bending governs at 0.706.

#include "joist_fixture.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace design_test {
namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

class IJoistDesign : public JoistDesign {
protected:
    void checkTli15(double holeAt = 0, double holeSize = 0) {
        build(Joist{192.0, 1.2, 4.8, 16});
        option->setTimberTypeName("Orlith TLI");
        option->setTimberClassName("TLI 15");
        option->setTimberGradeName("");
        option->setDesignMode(MODE_CHECK);
        option->setSectionToCheck("TLI 15 11-7/8");
        if (holeSize > 0) {
            option->_hole(0)->setDistToHole(holeAt);
            option->_hole(0)->setHoleSize(holeSize);
        }
        out.reset(std::tmpfile());
        design(out.get());
    }
    std::unique_ptr<FILE, FileCloser> out;
};

TEST_F(IJoistDesign, ASimplySupportedJoistMatchesTheHandCheck) {
    checkTli15();
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.section_name[0], "TLI 15 11-7/8");
    EXPECT_EQ(r.stresstype, 1);
    EXPECT_EQ(r.status[0], 1);
    EXPECT_NEAR(r.fbx[0][0], 27648, 2);
    EXPECT_NEAR(r.Fbx[0][0], 39180, 1);
    EXPECT_NEAR(r.fbxratio[0][0], 70.6, 1);
    EXPECT_NEAR(std::fabs(r.fvy[0][0]), 565.5, 1);
    EXPECT_NEAR(r.Fvy[0][0], 1515, 0.5);
    EXPECT_NEAR(r.fvyratio[0][0], 37.3, 1);
    EXPECT_NEAR(r.reactratioy[0][0], 52.4, 1);
    EXPECT_NEAR(r.reactratioy[0][1], 52.4, 1);
    // Deflections include the shear deflection of the web.
    EXPECT_NEAR(std::fabs(r.mtldeflx[0][0]), 0.3962 + 0.0414, 0.002);
    EXPECT_NEAR(r.tlratiox[0][0], 54.7, 1);
    EXPECT_NEAR(std::fabs(r.mlldeflx[0][0]), 0.3501, 0.002);
    EXPECT_NEAR(r.llratiox[0][0], 65.6, 1);
    EXPECT_NEAR(r.critical_ratio[0][0], 70.6, 1);
    EXPECT_EQ(r.brglen[0][0], 1.75f); // the product's least end bearing
    EXPECT_EQ(r.maxlclen[0], 0);
    EXPECT_EQ(r.cantflag[0], 0);
}

// A round hole of 8 in, 36 in from the support: the web keeps 1 - 8 x 0.081
// of its shear capacity, 533.3 lb, against V = 576 - 6 x 36 = 360 lb: 0.675,
// now the joist's highest shear ratio. The same hole 10 in from the support
// stands too near it and takes all but a millionth of the web: it fails.
TEST_F(IJoistDesign, AWebHoleReducesTheShearCapacityWhereItStands) {
    checkTli15(36, 8);
    const tdes& r = TimberOption::memberDesign;
    EXPECT_EQ(r.status[0], 1);
    EXPECT_NEAR(r.fvyratio[0][0], 67.5, 1);
    EXPECT_NEAR(r.Fvy[0][0], 1515 * (1 - 8 * 0.081), 1);
    EXPECT_NEAR(r.fvy_loc[0][0], 36, 0.01);

    checkTli15(10, 8);
    EXPECT_EQ(TimberOption::memberDesign.status[0], 0);
}

// A 10 in round hole is past the 8 in the rule allows in an 11-7/8 in joist.
// At midspan the shear is nil, yet the hole is refused: the joist fails there,
// its shear ratio at the cap, at the hole's place along the member.
TEST_F(IJoistDesign, AHoleLargerThanTheRuleAllowsFailsWhereTheShearIsNil) {
    checkTli15(96, 10);
    const tdes& r = TimberOption::memberDesign;
    EXPECT_EQ(r.status[0], 0);
    EXPECT_EQ(r.fvyratio[0][0], 10000);
    EXPECT_NEAR(r.fvy_loc[0][0], 96, 0.01);

    checkTli15(96, 8); // at the limit: the web keeps 1 - 8 x 0.081, and V is nil
    EXPECT_EQ(TimberOption::memberDesign.status[0], 1);
}

// A hole at 200 in, past the member's end (192 in), stands in no span: it cannot be
// checked, and the engineer hears so instead of a design that ignores it.
TEST_F(IJoistDesign, AHolePastTheMembersEndIsNamedNotSkipped) {
    checkTli15(200, 6);
    const auto& errors = option->GetDesignErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("web hole 1 at 16.6667 ft stands at or past the member's end (16 ft) and is not checked"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(TimberOption::memberDesign.status[0], 1);

    option->ClearDesignErrors();
    checkTli15(96, 6); // within the member: checked, nothing said
    EXPECT_TRUE(option->GetDesignErrors().empty());
}


// An LVL header entered as a stress grade (the test product Generic LVL
// 1.9E: Fb 2600 psi, Fv 280 psi, E 1.9e6 psi), 1-3/4 x 18, over the same
// 16 ft span, compression edge braced by the floor. Its bending value takes
// the size factor the type's makers publish, (12 / d)^0.136:
//   (12 / 18)^0.136 = 0.9464; Fb' = 1.0 x 0.9464 x 2600 = 2460.6 psi
//   S = 1.75 x 18^2 / 6 = 94.5 in^3, fb = 27648 / 94.5 = 292.6 psi: 0.119
// and no repetitive factor: a single header.
TEST_F(IJoistDesign, AnLvlTakesItsTypesSizeFactorOnBending) {
    build(Joist{192.0, 1.2, 4.8, 16});
    option->setTimberTypeName("Generic LVL");
    option->setTimberClassName("LVL");
    option->setTimberGradeName("1.9E");
    option->setDesignMode(MODE_CHECK);
    option->setSectionToCheck("1-3/4x18");
    out.reset(std::tmpfile());
    design(out.get());
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.status[0], 1);
    EXPECT_EQ(r.c[0][0][1], 946); // CF on bending
    EXPECT_EQ(r.c[0][0][14], 1000); // Cr
    EXPECT_NEAR(r.fbx[0][0], 292.6, 0.2);
    EXPECT_NEAR(r.Fbx[0][0], 2460.6, 0.5);
    EXPECT_EQ(r.fbxratio[0][0], 12);
}

} // namespace
} // namespace design_test
