// A floor I-joist over two supports with a cantilever, solved by the frame
// analysis and checked by the timber design: a 14 ft back span (L = 168 in)
// and a 3 ft cantilever (a = 36 in) at 16 in spacing, under w = 6 lb/in over
// the whole 17 ft (1.2 lb/in dead, 4.8 lb/in floor live; no self weight, no
// load patterns), on 3-1/2 in bearings. Envelope 1 is dead load alone
// (CD 0.9), envelope 2 dead plus floor live (CD 1.0).
//
// The joist is the Orlith TLI 15 11-7/8 of the test product grades
// (tests/support/product_data: test values, not a maker's, never shipped): moment 3265 ft-lb = 39180 in-lb,
// shear 1515 lb, reaction 1100 lb at an end and 2420 lb at an intermediate
// support, least bearings 1.75 in and 3.5 in, EI = 2.68e8 lb-in^2 (the 16 in
// column), K/12 = 445312 lb so K = 5343744 lb, no cantilever reinforcement
// values. The section carries its shear form factor, so the analysis itself
// includes the web's shear deflection: 8 dM / K over a length where the
// moment changes by dM. The TLI 15 9-1/2 row: 2525 ft-lb = 30300 in-lb,
// 1210 lb, EI = 1.58e8, K = 4275000 lb.
//
// Statics, right cantilever (positions from the left end):
//   end reaction      R1 = w (L^2 - a^2) / (2 L) = 480.86 lb     / 1100 = 0.437
//   interior reaction R2 = w (L + a)^2 / (2 L) = 743.14 lb       / 2420 = 0.307
//     (both sides load it: 527.14 lb from the back span, 216 lb from the cantilever)
//   back span moment  R1^2 / (2 w) = 19268.6 in-lb at R1 / w = 80.14 in / 39180 = 0.492
//   support moment    -w a^2 / 2 = -3888 in-lb                    / 39180 = 0.099
//   shear 1.75 in (half the bearing) off the interior support:
//     back span  w L - R1 - 1.75 w = 516.64 lb / 1515 = 0.341
//     cantilever w a - 1.75 w     = 205.5 lb  / 1515 = 0.136
// Deflections, positive down:
//   tip, bending w a (4 a^2 L - L^3 + 3 a^3) / (24 EI) = -0.12529 in: the
//     long back span lifts the tip
//   tip, shear   8 (w a^2 / 2) (L + a) / (K L)          = +0.00707 in
//   tip total -0.11822 in against twice a / 240, 0.3 in: 0.394
//   tip live, 4.8 / 6 of it, -0.09457 in against twice a / 360, 0.2 in: 0.473
//   back span at about 82.7 in, bending
//     w x (L^4 - 2 L^2 x^2 + L x^3 - 2 a^2 L^2 + 2 a^2 x^2) / (24 EI L) = 0.20670 in
//     plus shear 8 (M(x) + x w a^2 / (2 L)) / K = 0.03168 in: 0.23838 in
//     against L / 240 = 0.7 in: 0.34; live 0.19070 in against L / 360: 0.408
// Deflection ratios are truncated, the others rounded, all in hundredths.
// Beam stability does not reduce an I-joist's moment capacity (CL = 1), and
// with no load at the tip (V = 0 there) and a <= L / 3 the cantilever length
// is not limited.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/timber_option_setup.h"
#include "support/user_loads_only.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace design_test {
namespace {

using testing_support::readFile;

class CantileverJoist : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("cantilevered joist");
        copyTimberDatabasesWithTestProducts();
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::SetArchitecturalNotation(0);
        beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        beam.reset();
        AnalysisFixture::TearDown();
    }

    // value in internal units (lb, lb/in)
    void userLoad(int slot, LoadCases kind, LoadTypes type, const char* start, double value,
                  const char* length = "0") {
        contBeamLoads& l = *beam->load(slot);
        l.setLoadCase(static_cast<int>(kind));
        l.setType(static_cast<int>(type));
        l.setLoadStart(start);
        l.setLoadLength(length);
        if (type == LOAD_CONC) l.setConc(Force(value).conv());
        if (type == LOAD_UNIF) l.setUnif(Load(value).conv());
    }

    // The joist (17 ft on 3-1/2 in bearings unless told) on the two supports,
    // with its dead and live load and no code loads.
    void joist(const char* supports, const char* length = "204", const char* bearings = "2@3.5") {
        beam->setData(BEAM_FLOOR, "Cantilevered joist", length, supports, bearings, "16", "0", 0.0, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        testing_support::userLoadsOnly(*beam->PCode());
        userLoad(0, CASE_D, LOAD_UNIF, "0", 1.2, length);
        userLoad(1, CASE_L, LOAD_UNIF, "0", 4.8, length);
    }

    // One timber option over the joist: the TLI 15 series of Orlith TLI.
    TimberOption& option(int mode, const char* className = "TLI 15") {
        TimberOption* o = testing_support::addTimberOption(*beam, "Floor joists", mode, "Orlith TLI", className, "");
        EXPECT_NE(o, nullptr);
        o->setSectionToCheck("TLI 15 11-7/8");
        return *o;
    }

    // Solves and reads the joist's record back from timber.out.
    void solve(TimberOption& o) {
        ASSERT_NE(beam->setup(), -1);
        beam->solve();
        FILE* in = std::fopen((folder() + "timber.out").c_str(), "r");
        ASSERT_NE(in, nullptr) << readFile(folder() + "telkan.err");
        ASSERT_EQ(o.ReadMemberDesign(in, 1, 1), 1);
        std::fclose(in);
    }

    std::unique_ptr<contBeam> beam;
};

// The bearing area factor is for bearings not nearer than 3 in to the end of
// the member: a 4x10 over a 1-1/2 in bearing with an overhang of 2 in beyond
// its centre (the bearing's edge 1.25 in from the end) takes Cb = 1, with one
// of 36 in Cb = (1.5 + 0.375) / 1.5 = 1.25.
TEST_F(CantileverJoist, AnOverhangShorterThan3InchesLeavesTheBearingAnEnd) {
    struct Case {
        const char* length;
        const char* supports;
        short cb;
    };
    for (const Case& c : {Case{"170", "0, 168", 1000}, Case{"204", "0, 168", 1250}}) {
        SCOPED_TRACE(c.length);
        joist(c.supports, c.length, "2@1.5");
        TimberOption& o = option(MODE_CHECK);
        o.setTimberTypeName("Dimensional");
        o.setTimberClassName("Douglas Fir-Larch");
        o.setTimberGradeName("No. 2");
        o.setSectionToCheck("4x10");
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        ASSERT_EQ(r.isrightcant, 1);
        EXPECT_EQ(r.c[0][1][21], c.cb);
    }
}

// The cantilever at either end: the left one is the right one mirrored.
struct Layout {
    const char* name;
    const char* supports;
    int back, cant;           // spans
    int end, interior, tip;   // support points
    double interiorAt, tipAt; // positions along the joist
    double backMomentAt, backShearAt, cantShearAt;
};

const Layout layouts[] = {
    {"Right", "0, 168", 0, 1, 0, 1, 2, 168, 204, 80.143, 166.25, 169.75},
    {"Left", "36, 204", 1, 0, 2, 1, 0, 36, 0, 123.857, 37.75, 34.25},
};

class CantileverLayout : public CantileverJoist, public ::testing::WithParamInterface<Layout> {};

TEST_P(CantileverLayout, MatchesTheHandCheck) {
    const Layout& c = GetParam();
    joist(c.supports);
    TimberOption& o = option(MODE_CHECK);
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.section_name[0], "TLI 15 11-7/8");
    EXPECT_EQ(r.status[0], 1);
    EXPECT_EQ(r.numspans, 2);
    EXPECT_EQ(r.isleftcant, c.cant == 0 ? 1 : 0);
    EXPECT_EQ(r.isrightcant, c.cant == 1 ? 1 : 0);
    EXPECT_FLOAT_EQ(r.spanlength[c.back], 168);
    EXPECT_FLOAT_EQ(r.spanlength[c.cant], 36);

    // Bending: the back span's positive moment and the cantilever's negative
    // moment over the interior support.
    EXPECT_NEAR(r.fbx[0][c.back], 19268.6, 1);
    EXPECT_NEAR(r.fbx_loc[0][c.back], c.backMomentAt, 0.01);
    EXPECT_FLOAT_EQ(r.Fbx[0][c.back], 39180);
    EXPECT_EQ(r.fbxratio[0][c.back], 49);
    EXPECT_NEAR(r.fbx[0][c.cant], -3888, 1);
    EXPECT_NEAR(r.fbx_loc[0][c.cant], c.interiorAt, 0.01);
    EXPECT_EQ(r.fbxratio[0][c.cant], 10);

    // Shear on both sides of the interior support.
    EXPECT_NEAR(std::fabs(r.fvy[0][c.back]), 516.64, 0.05);
    EXPECT_NEAR(r.fvy_loc[0][c.back], c.backShearAt, 0.01);
    EXPECT_EQ(r.fvyratio[0][c.back], 34);
    EXPECT_NEAR(std::fabs(r.fvy[0][c.cant]), 205.5, 0.05);
    EXPECT_NEAR(r.fvy_loc[0][c.cant], c.cantShearAt, 0.01);
    EXPECT_FLOAT_EQ(r.Fvy[0][c.cant], 1515);
    EXPECT_EQ(r.fvyratio[0][c.cant], 14);

    // Reactions: the interior support takes both sides on its intermediate
    // capacity; the tip bears on nothing and is not checked.
    EXPECT_NEAR(r.maxry[c.interior], 743.14, 0.05);
    EXPECT_NEAR(std::fabs(r.fbc[0][c.interior]), 743.14, 0.05);
    EXPECT_FLOAT_EQ(r.Fbc[0][c.interior], 2420);
    EXPECT_EQ(r.reactratioy[0][c.interior], 31);
    EXPECT_FLOAT_EQ(r.brglen[0][c.interior], 3.5f);
    EXPECT_NEAR(r.maxry[c.end], 480.86, 0.05);
    EXPECT_FLOAT_EQ(r.Fbc[0][c.end], 1100);
    EXPECT_EQ(r.reactratioy[0][c.end], 44);
    EXPECT_FLOAT_EQ(r.brglen[0][c.end], 1.75f);
    EXPECT_EQ(r.reactratioy[0][c.tip], 0);
    EXPECT_EQ(r.brglen[0][c.tip], 0);

    // The cantilever's allowable deflections are those of a span twice its
    // length; its tip rises under the full load.
    EXPECT_NEAR(r.totdeflx[c.cant], 0.3, 1e-6);
    EXPECT_NEAR(r.lldeflx[c.cant], 0.2, 1e-6);
    EXPECT_NEAR(r.totdeflx[c.back], 0.7, 1e-6);
    EXPECT_NEAR(r.lldeflx[c.back], 168.0 / 360, 1e-6);
    EXPECT_NEAR(r.mtldeflx[0][c.cant], 0.11822, 0.0001);
    EXPECT_NEAR(r.tldeflxloc[0][c.cant], c.tipAt, 0.01);
    EXPECT_EQ(r.tlratiox[0][c.cant], 39);
    // The live-load deflection at the tip leaves out the dead load's share.
    EXPECT_NEAR(r.mlldeflx[0][c.cant], 0.09457, 0.0001);
    EXPECT_EQ(r.llratiox[0][c.cant], 47);
    EXPECT_NEAR(r.mtldeflx[0][c.back], -0.23838, 0.0001);
    EXPECT_EQ(r.tlratiox[0][c.back], 34);
    EXPECT_NEAR(r.mlldeflx[0][c.back], -0.19070, 0.0001);
    EXPECT_EQ(r.llratiox[0][c.back], 40);

    EXPECT_EQ(r.critical_ratio[0][c.back], 49);
    EXPECT_STREQ(r.critical_equation[0][c.back], "bending fb/Fb");
    EXPECT_EQ(r.critical_ratio[0][c.cant], 47);
    EXPECT_STREQ(r.critical_equation[0][c.cant], "live load deflection");
    EXPECT_EQ(r.critical_comb[0][c.cant], 2);

    // No stability factor, no cantilever limit, no reinforcement, no stiffeners.
    EXPECT_EQ(r.c[0][c.cant][11], 1000);
    EXPECT_EQ(r.maxlclen[0], 0);
    EXPECT_EQ(r.maxrclen[0], 0);
    EXPECT_EQ(r.cantflag[0], 0);
    EXPECT_EQ(r.lcantplys[0], 0);
    EXPECT_EQ(r.rcantplys[0], 0);
    EXPECT_EQ(r.layupreqd[0][c.interior], 0);
}

INSTANTIATE_TEST_SUITE_P(CantileverJoist, CantileverLayout, ::testing::ValuesIn(layouts),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return std::string(info.param.name);
                         });

// A 500 lb wall on the tip of the cantilever, as dead load (right cantilever;
// the left one mirrors it):
//   R1 = 480.86 - 500 a / L = 373.71 lb                / 1100 = 0.340
//   R2 = 743.14 + 500 (L + a) / L = 1350.29 lb         / 2420 = 0.558
//   support moment -(3888 + 500 a) = -21888 in-lb      / 39180 = 0.559
//   cantilever shear 216 + 500 - 10.5 = 705.5 lb       / 1515 = 0.466
//   back span shear 6 L - R1 - 10.5 = 623.79 lb        / 1515 = 0.412
//   the wall moves the tip P a^2 (L + a) / (3 EI) = 0.16442 in down and, by
//   shear, 8 P a (L + a) / (K L) = 0.03272 in; under dead load alone
//   (1.2 / 6 of the uniform load's -0.11822 in) the tip goes 0.17350 in down
//   against 0.3 in: 0.578, more than the 0.07892 in of dead plus live. The live
//   load deflection stays -0.09457 in.
// A tip load of 200 lb or more limits a cantilever of this series to 24 in,
// which this 36 in one exceeds.
// The second series has this joist's make-up and values and, as a maker
// might publish them, cantilever reinforcement of 50 lb of shear per inch of
// depth and 400 lb of reaction per unit (this test's own values, not a
// product's). A cantilever shear of 200 lb or more takes one unit:
//   shear capacity 1515 + 50 x 11.875 = 2108.75 lb: 705.5 / 2108.75 = 0.335
//   reaction capacity 2420 + 400 = 2820 lb: 1350.29 / 2820 = 0.479
struct TipWall {
    const Layout* side;
    const char* className;
    short units, shearRatio, reactionRatio;
    float shearCapacity, reactionCapacity;
};

class CantileverTipWall : public CantileverJoist, public ::testing::WithParamInterface<TipWall> {};

TEST_P(CantileverTipWall, LimitsTheCantileverAndCountsItsReinforcement) {
    const TipWall& w = GetParam();
    const Layout& c = *w.side;
    const std::string grades = program.file("matl/timber/nds.grd");
    testing_support::writeFile(
        grades, readFile(grades) + "\nType=Orlith TLI\nClass=TLI 15 Reinforced\nDensityEt=42 5.2e-06\n"
                                   "Values=15 1.75 11.875 3265 1515 1100 2420 1375 3025 1.75 3.5 50 400 "
                                   "2.68e+08 2.68e+08 2.68e+08 2.68e+08 445312 1\n");
    joist(c.supports);
    userLoad(2, CASE_D, LOAD_CONC, c.cant == 1 ? "204" : "0", 500);
    TimberOption& o = option(MODE_CHECK, w.className);
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.status[0], 1);
    EXPECT_NEAR(r.maxry[c.end], 373.71, 0.05);
    EXPECT_EQ(r.reactratioy[0][c.end], 34);
    EXPECT_NEAR(r.maxry[c.interior], 1350.29, 0.05);
    EXPECT_FLOAT_EQ(r.Fbc[0][c.interior], w.reactionCapacity);
    EXPECT_EQ(r.reactratioy[0][c.interior], w.reactionRatio);
    EXPECT_NEAR(r.fbx[0][c.cant], -21888, 1);
    EXPECT_EQ(r.fbxratio[0][c.cant], 56);
    EXPECT_NEAR(std::fabs(r.fvy[0][c.back]), 623.79, 0.05);
    EXPECT_EQ(r.fvyratio[0][c.back], 41);
    EXPECT_NEAR(std::fabs(r.fvy[0][c.cant]), 705.5, 0.05);
    EXPECT_FLOAT_EQ(r.Fvy[0][c.cant], w.shearCapacity);
    EXPECT_EQ(r.fvyratio[0][c.cant], w.shearRatio);
    EXPECT_NEAR(r.mtldeflx[0][c.cant], -0.17350, 0.0001);
    EXPECT_EQ(r.tlcombx[0][c.cant], 1);
    EXPECT_EQ(r.tlratiox[0][c.cant], 57);
    EXPECT_NEAR(r.mlldeflx[0][c.cant], 0.09457, 0.0001);
    EXPECT_EQ(r.llratiox[0][c.cant], 47);
    EXPECT_EQ(r.critical_ratio[0][c.cant], 57);
    EXPECT_STREQ(r.critical_equation[0][c.cant], "total deflection");

    const bool right = c.cant == 1;
    EXPECT_FLOAT_EQ(right ? r.maxrclen[0] : r.maxlclen[0], 24);
    EXPECT_EQ(right ? r.maxlclen[0] : r.maxrclen[0], 0);
    EXPECT_EQ(r.cantflag[0], 1);
    EXPECT_EQ(right ? r.rcantplys[0] : r.lcantplys[0], w.units);
    EXPECT_EQ(right ? r.lcantplys[0] : r.rcantplys[0], 0);
}

INSTANTIATE_TEST_SUITE_P(
    CantileverJoist, CantileverTipWall,
    ::testing::Values(TipWall{&layouts[0], "TLI 15", 0, 47, 56, 1515, 2420},
                      TipWall{&layouts[0], "TLI 15 Reinforced", 1, 33, 48, 2108.75f, 2820},
                      TipWall{&layouts[1], "TLI 15", 0, 47, 56, 1515, 2420},
                      TipWall{&layouts[1], "TLI 15 Reinforced", 1, 33, 48, 2108.75f, 2820}),
    [](const ::testing::TestParamInfo<TipWall>& info) {
        return std::string(info.param.side->name) + (info.param.units == 0 ? "Unreinforced" : "Reinforced");
    });

// The search over the series: the 9-1/2 in joist, the lightest, passes once
// the live-load deflection of the tip leaves out the dead load. Analysed as
// that joist (EI = 1.58e8, K = 4275000), its tip moves
//   6 x 36 (4 a^2 L - L^3 + 3 a^3) / (24 x 1.58e8) = -0.21251 in by bending
//   and 8 x 3888 x 204 / (4275000 x 168) = +0.00883 in by shear:
//   -0.20368 in, 0.679 of 0.3 in; live 0.8 of it, -0.16294 in, 0.815 of 0.2 in
//   (with the dead load counted, 1.018 of it: the joist would fail);
// the back span 0.39020 in down, 0.557 of 0.7 in, live 0.31216 in, 0.669;
// bending 19268.6 / 30300 = 0.636.
TEST_F(CantileverJoist, TheSearchChoosesTheLightestJoistThatPasses) {
    joist("0, 168");
    TimberOption& o = option(MODE_DESIGN);
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_GE(r.num_sols, 1);
    const int best = r.pick;
    EXPECT_EQ(r.section_name[best], "TLI 15 9-1/2");
    EXPECT_EQ(r.status[best], 1);
    EXPECT_FLOAT_EQ(r.Fbx[best][0], 30300);
    EXPECT_EQ(r.fbxratio[best][0], 64);
    EXPECT_NEAR(r.mtldeflx[best][1], 0.20368, 0.0001);
    EXPECT_EQ(r.tlratiox[best][1], 67);
    EXPECT_NEAR(r.mlldeflx[best][1], 0.16294, 0.0001);
    EXPECT_EQ(r.llratiox[best][1], 81);
    EXPECT_NEAR(r.mtldeflx[best][0], -0.39020, 0.0001);
    EXPECT_EQ(r.tlratiox[best][0], 55);
    EXPECT_EQ(r.llratiox[best][0], 66);
    EXPECT_EQ(r.critical_ratio[best][1], 81);
    EXPECT_STREQ(r.critical_equation[best][1], "live load deflection");
    beam->GetElemMatProp(1);
    EXPECT_EQ(std::string(beam->curProperty.designation), "TLI 15 9-1/2");
}

// A floor joist continuous over two equal spans of 14 ft (L = 168 in) on
// 3-1/2 in bearings, at 16 in under 15 psf dead and 40 psf live load:
// wD = 15 x 16 / 144 = 1.6667 lb/in, wL = 4.4444 lb/in, w = 6.1111 lb/in.
// The TLI 15 9-1/2 row: moment 2525 ft-lb = 30300 in-lb, shear 1210 lb,
// reactions 1100 lb at an end and 2420 lb at an intermediate support, least
// bearings 1.75 in and 3.5 in, EI = 1.58e8 lb-in^2, K = 4275000 lb (the
// web's shear stiffness GA' = K / 8 = 534375 lb, as the maker's
// d = 5 w L^4 / (384 EI) + w L^2 / K of a simple span has it).
// The shear stiffness changes the middle reaction: with the 28 ft member
// simply supported and the middle support removed,
//   R2 = [80 w L^4 / (384 EI) + w L^2 / (2 GA')] / [L^3 / (6 EI) + L / (2 GA')]
//      = 1275.51 lb (1283.33 lb = 10 w L / 8 without the shear term)
//   R1 = w L - R2 / 2 = 388.91 lb                 / 1100 = 0.354
//   R2                                            / 2420 = 0.527
//   middle moment R1 L - w L^2 / 2 = -20903 in-lb / 30300 = 0.690
//   span moment R1^2 / (2 w) = 12375 in-lb at 63.64 in
//   shear 1.75 in off the middle support w L - R1 - 1.75 w = 627.06 lb / 1210 = 0.518
// Deflection: the bending deflection of that simple beam under w and R2 plus
// the shear deflection M(x) / GA', largest at 73.1 in: 0.21324 in against
// L / 240 = 0.7 in, 0.304; live alone 0.15509 in against L / 360, 0.332.
class TwoSpanJoist : public CantileverJoist {};

TEST_F(TwoSpanJoist, MatchesTheHandCheckWithTheWebsShearDeflection) {
    joist("0, 168, 336", "336", "3@3.5");
    userLoad(0, CASE_D, LOAD_UNIF, "0", 15.0 * 16 / 144, "336");
    userLoad(1, CASE_L, LOAD_UNIF, "0", 40.0 * 16 / 144, "336");
    TimberOption& o = option(MODE_CHECK);
    o.setSectionToCheck("TLI 15 9-1/2");
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.status[0], 1);
    ASSERT_EQ(r.numspans, 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(r.fbx[0][k], -20903, 2);
        EXPECT_FLOAT_EQ(r.Fbx[0][k], 30300);
        EXPECT_EQ(r.fbxratio[0][k], 69);
        EXPECT_NEAR(std::fabs(r.fvy[0][k]), 627.06, 0.1);
        EXPECT_FLOAT_EQ(r.Fvy[0][k], 1210);
        EXPECT_EQ(r.fvyratio[0][k], 52);
        EXPECT_NEAR(std::fabs(r.mtldeflx[0][k]), 0.21324, 0.0002);
        EXPECT_EQ(r.tlratiox[0][k], 30);
        EXPECT_NEAR(std::fabs(r.mlldeflx[0][k]), 0.15509, 0.0002);
        EXPECT_EQ(r.llratiox[0][k], 33);
    }
    // The deflection changes by a ten-thousandth of an inch from 70 to 76 in:
    // its place is only as sharp as the analysis's stations.
    EXPECT_NEAR(r.tldeflxloc[0][0], 73.1, 2);
    EXPECT_NEAR(r.tldeflxloc[0][1], 336 - 73.1, 2);
    for (int p : {0, 2}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(r.maxry[p], 388.91, 0.05);
        EXPECT_FLOAT_EQ(r.Fbc[0][p], 1100);
        EXPECT_EQ(r.reactratioy[0][p], 35);
        EXPECT_FLOAT_EQ(r.brglen[0][p], 1.75f);
    }
    EXPECT_NEAR(r.maxry[1], 1275.51, 0.05);
    EXPECT_FLOAT_EQ(r.Fbc[0][1], 2420);
    EXPECT_EQ(r.reactratioy[0][1], 53);
    EXPECT_FLOAT_EQ(r.brglen[0][1], 3.5f);
    EXPECT_EQ(r.layupreqd[0][1], 0);
}


// A product's reaction capacities hold on bearings at least as long as the
// least lengths it gives (1.75 in at an end, 3.5 in at an intermediate
// support for this joist): on a shorter bearing the joist fails at that
// support, however small its reaction, as its capacity there is unknown.
// The same joist on 3.5 in bearings passes (above); the reactions stay
// 388.91 and 1275.51 lb.
TEST_F(TwoSpanJoist, ABearingShorterThanTheProductsLeastLengthFails) {
    struct Case {
        const char* bearings;
        int support; // the short one
    };
    for (const Case& c : {Case{"3.5, 3, 3.5", 1}, Case{"1.5, 3.5, 3.5", 0}, Case{"3.5, 3.5, 1.5", 2}}) {
        SCOPED_TRACE(c.bearings);
        joist("0, 168, 336", "336", c.bearings);
        userLoad(0, CASE_D, LOAD_UNIF, "0", 15.0 * 16 / 144, "336");
        userLoad(1, CASE_L, LOAD_UNIF, "0", 40.0 * 16 / 144, "336");
        TimberOption& o = option(MODE_CHECK);
        o.setSectionToCheck("TLI 15 9-1/2");
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        EXPECT_EQ(r.status[0], 0);
        EXPECT_EQ(r.reactratioy[0][c.support], 10000);
        EXPECT_NEAR(std::fabs(r.fbc[0][c.support]), c.support == 1 ? 1275.51 : 388.91, 0.05);
        EXPECT_EQ(r.Fbc[0][c.support], 0);
        EXPECT_STREQ(r.critical_equation[0][c.support == 2 ? 1 : 0], "reaction");
        // The other supports keep their capacities and ratios.
        for (int p = 0; p < 3; ++p) {
            if (p == c.support) continue;
            SCOPED_TRACE(p);
            EXPECT_EQ(r.reactratioy[0][p], p == 1 ? 53 : 35);
        }
        // Stored back as the product's least lengths.
        EXPECT_FLOAT_EQ(r.brglen[0][c.support], c.support == 1 ? 3.5f : 1.75f);
    }
}

} // namespace
} // namespace design_test
