// The design of a floor joist from end to end: the search of the shipped
// sawn database, the check of a named section, a member nothing can carry,
// the load-duration factors of the envelopes, and the axial forces an
// envelope's moments are checked with.

#include "joist_fixture.h"

#include "codes/codes.h"
#include "materials/section.h"
#include "solver/analysis_run.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace design_test {
namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

// 12 ft No. 2 Douglas Fir-Larch joist at 16 in, 1.2 lb/in dead and 4.8 lb/in
// live: M = 6 x 144^2 / 8 = 15552 lb-in. By hand (NDS 1997, Fb 875 psi, CD 1.0):
//   2x8  (A 10.875): fb = 15552 / 13.14 = 1183 psi > 1.2 x 875 = 1050   fails
//   3x6  (A 13.75):  fb = 15552 / 12.60 = 1234 psi > 1.3 x 875 = 1137.5 fails
//   2x10 (A 13.875): fb = 15552 / 21.39 = 727 psi < 1.1 x 875 = 962.5  0.755
// and every smaller section fails too (2x4, 2x6, 3x4, (2) 2x4, 4x4), so the
// lightest passing section is the 2x10, governed by bending.
TEST_F(JoistDesign, SearchPicksTheSmallestPassingAreaAndNamesItsGoverningCheck) {
    build(Joist{});
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    design(out.get());
    const tdes& r = TimberOption::memberDesign;
    ASSERT_GE(r.num_sols, 1);
    EXPECT_EQ(r.section_name[r.pick], "2x10");
    EXPECT_EQ(r.status[r.pick], 1);
    EXPECT_FLOAT_EQ(r.area[r.pick], 13.875f);
    EXPECT_STREQ(r.critical_equation[r.pick][0], "bending fb/Fb");
    EXPECT_NEAR(r.critical_ratio[r.pick][0], 76, 1);
    EXPECT_NEAR(r.fbx[r.pick][0], 15552 / 21.390625, 2.0);
    EXPECT_NEAR(r.Fbx[r.pick][0], 962.5, 0.01);
    EXPECT_EQ(r.c[r.pick][0][1], 1100); // CF of a 2x10
    EXPECT_EQ(r.c[r.pick][0][0], 1000); // CD of floor live load
    // Every kept solution passes, no kept one is lighter than the pick.
    for (int i = 0; i < r.num_sols; ++i) {
        EXPECT_EQ(r.status[i], 1) << r.section_name[i];
        EXPECT_GE(r.area[i], r.area[r.pick]);
    }
    EXPECT_LE(r.num_sols, 10);
    // Reactions w L / 2 at both ends, the member's shears and moments.
    EXPECT_NEAR(r.maxry[0], 6 * 144 / 2.0, 0.01);
    EXPECT_NEAR(r.hanger2, 6 * 144 / 2.0, 0.01);
    EXPECT_NEAR(r.mmaxx[0], 15552, 1.0);

    // The record in timber.out reads back as the member of option 1.
    auto back = std::make_unique<tdes>();
    ASSERT_EQ(back->read(out.get(), 1, 1), 1);
    EXPECT_EQ(back->section_name[back->pick], "2x10");
    EXPECT_EQ(option->ReadMemberDesign(out.get(), 1, 1), 1);
    EXPECT_STREQ(option->MemberName(-1), "2x10");
    EXPECT_EQ(option->IsMemberOk(-1), 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(option->MembersNotDesigned(out.get(), 1, 1).empty());
}

TEST_F(JoistDesign, CheckModeChecksTheNamedSection) {
    build(Joist{});
    option->setDesignMode(MODE_CHECK);
    option->setSectionToCheck("2x8");
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    design(out.get());
    const tdes& r = TimberOption::memberDesign;
    EXPECT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.section_name[0], "2x8");
    EXPECT_EQ(r.status[0], 0);
    EXPECT_STREQ(r.critical_equation[0][0], "bending fb/Fb");
    EXPECT_NEAR(r.critical_ratio[0][0], 113, 1); // 1183 / 1050

    option->setSectionToCheck("2x9");
    design(out.get());
    EXPECT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.section_name[0], "2x9 - Not Found");
}

TEST_F(JoistDesign, AMemberNothingCarriesKeepsTheLastCandidateAsAFailure) {
    Joist heavy;
    heavy.wL = 400; // 4800 plf
    build(heavy);
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    design(out.get());
    const tdes& r = TimberOption::memberDesign;
    EXPECT_EQ(r.num_sols, 1); // written as one solution
    EXPECT_EQ(r.status[0], 0);
    EXPECT_NE(r.section_name[0], "No Solution");
    EXPECT_EQ(option->IsMemberOk(-1), 0);
    const std::vector<std::string> messages = option->MembersNotDesigned(out.get(), 1, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Could Not Design Member #1, Option #1 " + r.section_name[0] + " Was Closest To Working");
    option->setDesignMode(MODE_CHECK);
    EXPECT_TRUE(option->MembersNotDesigned(out.get(), 1, 1).empty());
}

TEST_F(JoistDesign, LoadDurationFactorsOfTheEnvelopes) {
    build(Joist{});
    JoistStructure& s = *structure;
    struct Case {
        const char* name;
        std::vector<int> kinds;
        double expected;
    };
    const Case cases[] = {
        {"dead", {3}, 0.9},
        {"dead and snow", {3, 5}, 1.15},
        {"dead and roof live", {3, 7}, 1.25},
        // UBC 1997 2316.2 caps wind at 1.33, as it does the earthquake.
        {"dead and wind under UBC", {3, 9}, 1.33},
        {"dead, snow and wind under UBC", {3, 5, 9}, 1.33},
        {"dead and earthquake under UBC", {3, 8}, 1.33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st_combs combination;
        combination.activity = 1;
        combination.number = 1;
        for (int k : c.kinds) combination.kinds[k] = 1;
        s.combinations = {combination};
        s.envelopes[0].comb_list = "1";
        if (s.PCode()) s.PCode()->SetBldgCode(0);
        ASSERT_TRUE(option->GetCD(1, 1, nullptr));
        EXPECT_DOUBLE_EQ(option->GetCDs()[0], c.expected);
    }
    // Under another code the earthquake factor is 1.6: the structure's own
    // code decides, not the program's defaults.
    ASSERT_NE(s.PCode(), nullptr);
    s.PCode()->SetBldgCode(1);
    ASSERT_TRUE(option->GetCD(1, 1, nullptr));
    EXPECT_DOUBLE_EQ(option->GetCDs()[0], 1.6);
    // So is the wind factor: BOCA takes the NDS's 1.6.
    s.combinations[0].kinds[8] = 0;
    s.combinations[0].kinds[9] = 1;
    ASSERT_TRUE(option->GetCD(1, 1, nullptr));
    EXPECT_DOUBLE_EQ(option->GetCDs()[0], 1.6);
    // No array of factors: the member is given up with a logged error.
    EXPECT_FALSE(option->GetCD(0, 1, nullptr));
    ASSERT_EQ(option->GetDesignErrors().size(), 1u);
    EXPECT_EQ(option->GetDesignErrors()[0], "Allocating Memory for GetCD Array 0 Bytes");
    // An envelope that is not active keeps 1.
    s.envelopes[0].activity = 0;
    ASSERT_TRUE(option->GetCD(1, 1, nullptr));
    EXPECT_DOUBLE_EQ(option->GetCDs()[0], 1.0);
}

TEST_F(JoistDesign, AMemberOfMoreSpansThanTheRecordIsRefused) {
    build(Joist{});
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    const int errorsBefore = structure->run().errorCount;
    option->SetMemberDesign(1, 3, 0.0, 1, 1, 1, 16, 0, 16);
    for (int span = 0; span < 16; ++span) option->SetMemberDetails(span, 120, 0, 0, 360, 240);
    option->Design(out.get(), 1, Stations, values, 2, nullptr);
    EXPECT_EQ(std::ftell(out.get()), 0); // nothing written
    ASSERT_EQ(option->GetDesignErrors().size(), 1u);
    EXPECT_NE(option->GetDesignErrors()[0].find("16 Spans"), std::string::npos);
    // It reaches the solution's error log, which the engineer is shown.
    EXPECT_EQ(structure->run().errorCount, errorsBefore + 1);
    EXPECT_EQ(TimberOption::memberDesign.numspans, 1);
}

// A product whose values are its maker's ships without grades: the design
// refuses the member with the message that names the type and asks for the
// maker's values, and a name the database lacks is still "Not Found".
TEST_F(JoistDesign, AProductWithoutGradesIsRefusedWithTheRequestForItsValues) {
    struct Case {
        const char* type;
        const char* cls;
        const char* grade;
        const char* logged;
    };
    const Case cases[] = {
        {"Generic PSL", "", "", "Timber type Generic PSL has no grades: its design values are the maker's own"},
        {"QVA PRI-Joists", "PRI-40", "", "Timber type QVA PRI-Joists, class PRI-40 has no grades: its design "
                                         "values are the maker's own"},
        {"Dimensional", "Hem-Fir", "No. 2", "Timber type \"Dimensional\", class \"Hem-Fir\", grade \"No. 2\" - "
                                            "Not Found in the grade database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        build(Joist{});
        option->setTimberTypeName(c.type);
        option->setTimberClassName(c.cls);
        option->setTimberGradeName(c.grade);
        std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
        const int errorsBefore = structure->run().errorCount;
        design(out.get());
        // The member's record names the type as not found: no section is checked.
        const tdes& r = TimberOption::memberDesign;
        EXPECT_EQ(r.section_name[0], std::string(c.type) + " - Not Found");
        EXPECT_EQ(r.status[0], 0);
        ASSERT_EQ(option->GetDesignErrors().size(), 1u);
        EXPECT_EQ(option->GetDesignErrors()[0].rfind(c.logged, 0), 0u) << option->GetDesignErrors()[0];
        EXPECT_EQ(structure->run().errorCount, errorsBefore + 1);
    }
}

TEST_F(JoistDesign, ChosenSectionsGoBackIntoTheModelOncePerDesign) {
    build(Joist{});
    JoistStructure& s = *structure;
    s.materials.resize(10);
    s.properties.resize(10);
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    design(out.get());
    option->UpdateProperties(out.get(), 1, 1);
    EXPECT_TRUE(option->GetDesignErrors().empty());
    ASSERT_EQ(s.countProperties(), 2);
    const gp_prop& property = s.properties[1];
    EXPECT_EQ(property.designation, "2x10");
    EXPECT_EQ(property.section_id, 1);
    EXPECT_NEAR(property.value[0], 13.875, 1e-6);
    EXPECT_NEAR(property.value[1], 1.5 * std::pow(9.25, 3) / 12, 1e-3);
    EXPECT_EQ(s.elements[0].prop, 2);
    ASSERT_EQ(s.countMaterials(), 2);
    EXPECT_EQ(s.elements[0].mat, 2);
    EXPECT_DOUBLE_EQ(s.materials[1].emod[0], 1.6e6);
    ASSERT_NE(option->GetSectionPtr(), nullptr);
    EXPECT_NEAR(option->GetSectionPtr()->GetDepthValue(), 9.25, 1e-9);
    // A second pass with the same design takes the same records again.
    option->UpdateProperties(out.get(), 1, 1);
    EXPECT_EQ(s.countProperties(), 2);
    EXPECT_EQ(s.countMaterials(), 2);
    // Members outside 1..highest change nothing.
    option->setMemberList("5-9");
    option->UpdateProperties(out.get(), 1, 1);
    EXPECT_EQ(s.countProperties(), 2);
}

TEST_F(JoistDesign, AFailedMemberIsMarkedAndAFullArrayIsAnError) {
    Joist heavy;
    heavy.wL = 400;
    build(heavy);
    JoistStructure& s = *structure;
    s.properties.resize(3);
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    design(out.get());
    // One material record only: no room for the designed grade.
    option->UpdateProperties(out.get(), 1, 1);
    ASSERT_EQ(option->GetDesignErrors().size(), 1u);
    EXPECT_NE(option->GetDesignErrors()[0].find("No Room for Another Material"), std::string::npos);
    EXPECT_EQ(s.elements[0].prop, 1); // untouched, and said so
    s.materials.resize(3);
    option->ClearDesignErrors();
    option->UpdateProperties(out.get(), 1, 1);
    EXPECT_TRUE(option->GetDesignErrors().empty());
    EXPECT_EQ(s.properties[1].designation, TimberOption::memberDesign.section_name[0] + " N.G.");
}

// A 4:12 rafter of No. 2 Douglas Fir-Larch 2x10 at 24 in, 14 ft of run (L =
// 168 x sqrt(10) / 3 = 177.09 in along the slope), sheathed on top (fully
// braced), D 15 psf on the slope and Lr 20 psf on plan (CD 1.25). Across the
// rafter: 2.5 x 0.94868 + 3.0 = 5.3717 lb/in, M = 5.3717 x 177.09^2 / 8 =
// 21057 lb-in, fb = 984.4 psi, F'b = 1.25 x 1.1 x 875 = 1203.1 psi. Along it
// (held at the eaves): (0.7906 + 1.0) x 177.09 = 317.09 lb, fc = 22.85 psi.
// Sideways the sheathing holds the compression edge, so only buckling in the
// depth direction counts: le/d = 19.14, FcE = 0.3 x 1.6e6 / 19.14^2 = 1309.6
// psi, Fc* = 1.25 x 1300 = 1625 psi, CP = 0.61240, F'c = 995.16 psi:
// (22.85 / 995.16)^2 + 984.4 / (1203.1 x (1 - 22.85 / 1309.6)) = 0.83.
TEST_F(JoistDesign, ASheathedRafterIsHeldSidewaysByItsBracedEdge) {
    Joist rafter;
    rafter.L = 168.0 * std::sqrt(10.0) / 3.0;
    rafter.wD = 2.5 * 3.0 / std::sqrt(10.0);
    rafter.wL = 3.0;
    rafter.spacing = 24;
    const double along = (2.5 / std::sqrt(10.0) + 1.0) * rafter.L;
    auto roof = [&](int mode) {
        build(rafter);
        structure->combinations[1].kinds[4] = 0;
        structure->combinations[1].kinds[7] = 1; // Roof Live
        compression = {2.5 / std::sqrt(10.0) * rafter.L, along};
        option->setDesignMode(mode);
        option->setSectionToCheck("2x10");
        std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
        design(out.get());
    };
    roof(MODE_CHECK);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.status[0], 1);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 3.9-3");
    // 0.83 with the concurrent D + Lr thrust: the envelope's largest moment
    // meets its largest thrust, not only the thrust of dead load alone (140
    // lb, 0.82), the largest axial value of the envelope.
    EXPECT_EQ(r.critical_ratio[0][0], 83);
    EXPECT_NEAR(r.fa[0][0], -22.853, 0.01);
    EXPECT_NEAR(r.Fa[0][0], 995.16, 0.05);
    EXPECT_EQ(r.c[0][0][18], 1000); // CP sideways

    // The search keeps a single 2x, not a built-up post.
    roof(MODE_DESIGN);
    ASSERT_GE(r.num_sols, 1);
    EXPECT_EQ(r.section_name[r.pick].rfind("2x", 0), 0u) << r.section_name[r.pick];
    EXPECT_EQ(r.status[r.pick], 1);

    // Braced at its supports only, the rafter is free sideways over the
    // whole slope: le/d = 177.09 / 1.5 = 118 is past the limit of 50, and the
    // check says so.
    build(rafter);
    structure->combinations[1].kinds[4] = 0;
    structure->combinations[1].kinds[7] = 1;
    compression = {2.5 / std::sqrt(10.0) * rafter.L, along};
    option->setDesignMode(MODE_CHECK);
    option->setSectionToCheck("2x10");
    option->SetTopFlgBraceOpt(BRACE_AT_SUPPORTS);
    option->SetBotFlgBraceOpt(BRACE_AT_SUPPORTS);
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    design(out.get());
    EXPECT_EQ(r.status[0], 0);
    EXPECT_STREQ(r.critical_equation[0][0], "le/d > 50");
}

// The same rafter lifted by the wind (the moment reversed, its bottom edge in
// compression and braced at the supports only) with the thrust still along
// it: the sheathing on top still holds it sideways over the whole slope, so
// le/d across it is 0 and not 177.09 / 1.5 = 118 (past the limit of 50); the
// bottom edge's buckling is the beam stability factor's.
TEST_F(JoistDesign, ASheathedRafterUnderUpliftIsStillHeldSideways) {
    Joist rafter;
    rafter.L = 168.0 * std::sqrt(10.0) / 3.0;
    rafter.wD = -1.0;
    rafter.wL = -3.0;
    rafter.spacing = 24;
    build(rafter);
    compression = {100.0, 300.0};
    option->SetTopFlgBraceOpt(BRACE_FULL);
    option->SetBotFlgBraceOpt(BRACE_AT_SUPPORTS);
    option->setDesignMode(MODE_CHECK);
    option->setSectionToCheck("2x10");
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    design(out.get());
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_STRNE(r.critical_equation[0][0], "le/d > 50");
    EXPECT_EQ(r.c[0][0][18], 1000); // CP sideways
    EXPECT_LT(r.c[0][0][11], 1000); // CL of the braced-at-supports bottom edge
}

// An unbalanced glulam layup (24F-1.8E: Fbx 2400 psi, opposite face 1450
// psi) in wet service under uplift: the whole span bends the opposite face
// into tension, M = 6 x 144^2 / 8 = 15552 lb-in. The bottom edge is braced
// (CL = 1) and a 3-1/8 x 11-7/8 over 12 ft keeps CV at 1, so with CD 1.0 the
// opposite-face value takes the wet-service factor as the other face does:
// F'bx = 0.8 x 1450 = 1160 psi (not 1450), fb = 15552 / 73.446 = 211.75 psi.
TEST_F(JoistDesign, TheOppositeFaceOfAnUnbalancedLayupTakesTheWetServiceFactor) {
    Joist uplift;
    uplift.wD = -1.2;
    uplift.wL = -4.8;
    build(uplift);
    option->setTimberTypeName("QVA IJC-DF");
    option->setTimberClassName("Un-Balanced Layup");
    option->setTimberGradeName("24F-1.8E");
    option->setIsWetUse(1);
    option->SetBotFlgBraceOpt(BRACE_FULL);
    option->setDesignMode(MODE_CHECK);
    option->setSectionToCheck("3-1/8x11-7/8");
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    design(out.get());
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(r.fbx[0][0], -211.75, 0.02);
    EXPECT_NEAR(r.Fbx[0][0], 1160.0, 0.01);
    EXPECT_EQ(r.fbxratio[0][0], 18);
}

// One envelope holds two combinations that differ in moment and in axial
// force: its largest moment is one combination's and its largest or smallest
// axial force may be the other's. Each combination, worked on its own by
// hand (NDS 1997), must be met: 2x10 No. 2 Douglas Fir-Larch, 144 in pinned
// at both ends, A = 13.875 in2, Sx = 21.391 in3, CD 1.0 (floor live).
//  - Compression (a beam-column, top edge sheathed): dead alone carries 500
//    lb, dead and live (6.0 lb/in) 4000 lb. M = 6.0 x 144^2 / 8 = 15,552
//    lb-in, fb = 727.05 psi, F'b = 875 x CF 1.1 = 962.5 psi. In the depth
//    le/d = 15.57, FcE = 0.3 x 1.6e6 / 15.57^2 = 1980.6 psi, Fc* = 1300 psi,
//    CP = 0.81356, F'c = 1057.6 psi; sideways the sheathing holds it. Dead
//    and live, fc = 288.29 psi: (288.29 / 1057.6)^2 + 727.05 / (962.5 x (1 -
//    288.29 / 1980.6)) = 0.0743 + 0.8841 = 0.958. (Paired with the dead
//    load's 500 lb, the largest axial value of the envelope, it read 0.771;
//    dead alone, fb = 145.41 psi, is far less.)
//  - Tension (top edge braced at the supports only, bottom edge sheathed):
//    dead alone pulls 2000 lb, dead and live (5.6 lb/in) 250 lb. M = 14,515
//    lb-in, fb = 678.58 psi. le = 1.84 x 144 = 264.96 in (lu/d > 14.3), RB^2
//    = 264.96 x 9.25 / 1.5^2 = 1089.3, FbE = 0.438 x 1.6e6 / 1089.3 = 643.36
//    psi, Fb* = 962.5 psi, CL = 0.61834, F**b = 595.15 psi, F't = 575 x 1.1
//    = 632.5 psi. Dead and live, ft = 18.02 psi: 3.9-1 18.02 / 632.5 + 678.58
//    / 962.5 = 0.734; 3.9-2 (678.58 - 18.02) / 595.15 = 1.110: it fails.
//    (Paired with the dead load's 2000 lb, ft = 144.14 psi, 3.9-2 read 0.898
//    and 3.9-1 0.933: it passed.)
TEST_F(JoistDesign, EachAxialForceOfAnEnvelopeMeetsItsLargestMoment) {
    struct Case {
        const char* name;
        double wL;                  // lb/in
        std::vector<double> axial;  // lb per combination, compression positive
        BraceType top, bottom;
        int ratio;                  // hundredths
        const char* equation;
        double fa, Fa, fbx, Fbx;    // psi
        int status;
    };
    const Case cases[] = {
        {"compression", 4.8, {500.0, 4000.0}, BRACE_FULL, BRACE_AT_INFLECTION_POINTS, 96,
         "combined stress NDS 3.9-3", -288.29, 1057.62, 727.05, 962.5, 1},
        // The axial entry keeps the span's largest axial ratio: dead alone's.
        {"tension", 4.4, {-2000.0, -250.0}, BRACE_AT_SUPPORTS, BRACE_FULL, 111, "combined stress NDS 3.9-2",
         144.14, 632.5, 678.58 - 18.02, 595.15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Joist joist;
        joist.wL = c.wL;
        build(joist);
        compression = c.axial;
        option->SetTopFlgBraceOpt(c.top);
        option->SetBotFlgBraceOpt(c.bottom);
        checkSection("2x10");
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        EXPECT_EQ(r.critical_ratio[0][0], c.ratio);
        EXPECT_STREQ(r.critical_equation[0][0], c.equation);
        EXPECT_NEAR(r.fa[0][0], c.fa, 0.01);
        EXPECT_NEAR(r.Fa[0][0], c.Fa, 0.01);
        EXPECT_NEAR(r.fbx[0][0], c.fbx, 0.01);
        EXPECT_NEAR(r.Fbx[0][0], c.Fbx, 0.01);
        EXPECT_EQ(r.critical_comb[0][0], 1);
        EXPECT_EQ(r.status[0], c.status);
    }
}

// The same 2x10 as a sloped member, its top edge braced at the inflection
// points (so each combination is checked with its own unbraced length) and
// its bottom edge sheathed. Dead load 1.2 lb/in across it; with the live
// load a point load at 100.8 in (a station of the envelope curves) pushes
// 330 lb across it and 3000 lb along it toward its start. Both ends hold it
// along its length: the 43.2 in above the load pull 3000 x 100.8 / 144 =
// 2100 lb, the 100.8 in below push 900 lb. At the load M = 185.4 x 100.8 -
// 1.2 x 100.8^2 / 2 = 12,591.9 lb-in, fb = 588.67 psi, its largest; the
// moment keeps its sign, so lu = 144 in: CL = 0.61834 and F'b = F**b =
// 595.15 psi (as above), F*b = 962.5 psi. Just below the load, fc = 900 /
// 13.875 = 64.86 psi: (64.86 / 1057.6)^2 + 588.67 / (595.15 x (1 - 64.86 /
// 1980.6)) = 0.0038 + 1.0226 = 1.026, it fails. Just above, ft = 151.35 psi:
// 3.9-1 0.851 and 3.9-2 0.735. (Read on the side of the larger force alone,
// the tension above, it passed at 0.85.)
TEST_F(JoistDesign, APointLoadAlongTheMemberIsCheckedOnBothSides) {
    Joist member;
    member.wL = 0.0;
    build(member);
    el_loads point;
    point.activity = 1;
    point.group = 1;
    point.caselist = "2";
    point.elemlist = "1";
    point.ldtype = 0;
    point.ldsys = 1;
    point.dist_list = "100.8";
    point.load_value[2] = -330.0;  // across the member
    point.load_value[3] = -3000.0; // along it (its axial row), toward its start
    structure->addElementLoad(point);
    const double rd = 1.2 * 144 / 2;
    endForces = results_test::bendingEnds({rd, rd + 330.0 * 0.3}, {0.0, 0.0}, {rd, rd + 330.0 * 0.7}, {0.0, 0.0});
    endForces[2] = {0.0, 900.0};
    endForces[8] = {0.0, 2100.0};
    option->SetTopFlgBraceOpt(BRACE_AT_INFLECTION_POINTS);
    option->SetBotFlgBraceOpt(BRACE_FULL);
    checkSection("2x10");
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.critical_ratio[0][0], 103);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 3.9-3");
    EXPECT_EQ(r.critical_comb[0][0], 1);
    // The axial entry keeps the span's largest axial ratio, the tension above
    // the load (151.35 / 632.5).
    EXPECT_NEAR(r.fa[0][0], 151.35, 0.01);
    EXPECT_NEAR(r.fbx[0][0], 588.67, 0.01);
    EXPECT_NEAR(r.Fbx[0][0], 595.15, 0.01);
    EXPECT_NEAR(r.fbx_loc[0][0], 100.8, 0.01);
    EXPECT_EQ(r.c[0][0][11], 618); // CL over the whole span
    EXPECT_EQ(r.status[0], 0);
}

// The volume factor of glulam is for bending about the strong axis (loads
// across the wide faces of the laminations): a 24F-1.8E 5-1/8 x 24 over 30 ft
// takes CV = (21/30)^0.1 (12/24)^0.1 = 0.9003 on Fbx, braced along its top
// edge (CL = 1): F'bx = 2400 x 0.9003 = 2160.8 psi; over 10 ft CV is 1. Fby
// (1450 psi tabulated, with its flat-use factor) is the same at both lengths.
TEST_F(JoistDesign, TheGlulamVolumeFactorLeavesWeakAxisBendingAlone) {
    double fby[2] = {}, fbx[2] = {};
    const double lengths[2] = {120.0, 360.0};
    for (int i = 0; i < 2; ++i) {
        Joist beam;
        beam.L = lengths[i];
        build(beam);
        option->setTimberTypeName("QVA IJC-DF");
        option->setTimberClassName("Balanced Layup");
        option->setTimberGradeName("24F-1.8E");
        option->SetTopFlgBraceOpt(BRACE_FULL);
        option->setDesignMode(MODE_CHECK);
        option->setSectionToCheck("5-1/8x24");
        std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
        design(out.get());
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        fbx[i] = r.Fbx[0][0];
        fby[i] = r.Fby[0][0];
    }
    EXPECT_NEAR(fbx[0], 2400.0, 0.01);
    EXPECT_NEAR(fbx[1], 2400.0 * std::pow(0.7 * 0.5, 0.1), 0.05);
    EXPECT_GE(fby[0], 1450.0);
    EXPECT_FLOAT_EQ(fby[1], fby[0]);
}

// The text of a file of the program folder, changed in place.
void rewrite(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = testing_support::readFile(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// One option designing the joist again and again, as a solve designs a
// member in every pass: each design on a joist structure of its own (a
// structure's envelopes gather what every design built into them), the
// structures kept while the option lives.
class RepeatedDesign : public JoistDesign {
protected:
    void TearDown() override {
        same.reset();
        JoistDesign::TearDown();
        used.clear();
    }
    // The bytes the design writes to its record file.
    std::string designAgain() {
        if (structure) used.push_back(std::move(structure));
        build(Joist{});
        if (same)
            option = std::move(same);
        else
            option->setAspectRatio(0); // the 2x12 below is deeper than 7 widths
        option->SetStructure(structure.get());
        std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
        design(out.get());
        same = std::move(option);
        std::rewind(out.get());
        std::string bytes;
        char block[4096];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, out.get())) > 0;) bytes.append(block, n);
        return bytes;
    }
    std::string timberFolder() const { return program.path() + "/matl/timber/"; }

    std::vector<std::unique_ptr<JoistStructure>> used;
    std::unique_ptr<TimberOption> same;
};

// The grade tree read for one design serves the next design of the option
// only while nds.grd and user.grd hold the same bytes: an edit between two
// designs, even one of the same length made at once, is designed with. With
// the bending value of No. 2 Douglas Fir-Larch cut from 875 to 500 psi (the
// joist above, M = 15552 lb-in, no bound on depth over width): the 2x10
// fails, 727 > 1.1 x 500 = 550 psi, as do the (3) 2x4 and (2) 2x6 between
// them, and the 2x12 (A 16.875, S 31.64) takes fb = 15552 / 31.64 =
// 491.5 psi < 1.0 x 500 psi, ratio 0.98.
TEST_F(RepeatedDesign, AGradeFileEditedBetweenDesignsIsDesignedWith) {
    struct Case {
        const char* name;
        const char* file;
        bool append; // the user's own block for the grade, else the shipped line changed
    };
    const std::string no2 = "Values=575 1300 875 875 95 625 1600000 875 95 625 1600000 1600000 33.2 3.7e-06";
    const std::string cut = "Values=575 1300 500 500 95 625 1600000 500 95 625 1600000 1600000 33.2 3.7e-06";
    const Case cases[] = {{"the shipped grades", "nds.grd", false}, {"the user's grades", "user.grd", true}};
    const std::string shipped = testing_support::readFile(timberFolder() + "nds.grd");
    const std::string user = testing_support::readFile(timberFolder() + "user.grd");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tdes& r = TimberOption::memberDesign;
        const std::string first = designAgain();
        ASSERT_EQ(r.section_name[r.pick], "2x10");
        // Nothing changed: the same record again.
        EXPECT_EQ(designAgain(), first);
        if (c.append)
            std::ofstream(timberFolder() + c.file, std::ios::binary | std::ios::app)
                << "\n[StressGrades]\nType=Dimensional\nClass=Douglas Fir-Larch\nGrade=No. 2\n" << cut << "\n";
        else
            rewrite(timberFolder() + c.file, no2, cut);
        designAgain();
        EXPECT_EQ(r.section_name[r.pick], "2x12");
        EXPECT_NEAR(r.Fbx[r.pick][0], 500.0, 0.01);
        EXPECT_EQ(r.critical_ratio[r.pick][0], 98);
        // And back: the shipped values again.
        std::ofstream(timberFolder() + "nds.grd", std::ios::binary | std::ios::trunc) << shipped;
        std::ofstream(timberFolder() + "user.grd", std::ios::binary | std::ios::trunc) << user;
        EXPECT_EQ(designAgain(), first);
        EXPECT_TRUE(boxes.shown().empty());
    }
}

// The sorted section database of one search serves the next only while its
// file holds the same bytes: a size renamed in place (the same length) is
// searched under its new name, and the old name comes back with the file.
TEST_F(RepeatedDesign, AnEditedSectionDatabaseIsSearchedAgain) {
    const std::string file = program.path() + "/dbase/timber/SAWN.arc";
    const std::string shipped = testing_support::readFile(file);
    const tdes& r = TimberOption::memberDesign;
    const std::string first = designAgain();
    ASSERT_EQ(r.section_name[r.pick], "2x10");
    EXPECT_EQ(designAgain(), first);
    rewrite(file, "USName=2x10\n", "USName=2X10\n");
    designAgain();
    EXPECT_EQ(r.section_name[r.pick], "2X10");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << shipped;
    EXPECT_EQ(designAgain(), first);
    // A section it cannot read is reported at every search.
    std::ofstream(file, std::ios::binary | std::ios::app) << "USName=2x99\nSIName=38x99\nActive=Yes\nValues=1.5 x\n";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        designAgain();
        ASSERT_EQ(boxes.shown().size(), static_cast<std::size_t>(run));
        EXPECT_NE(boxes.shown().back().text.find("Unreadable Values of Section 2x99"), std::string::npos)
            << boxes.shown().back().text;
        EXPECT_EQ(r.section_name[r.pick], "2x10");
    }
}

// A grade file with a line it cannot read says so at every design, not only
// at the first: a tree read with a complaint is not kept.
TEST_F(RepeatedDesign, AnUnreadableGradeLineIsReportedAtEveryDesign) {
    std::ofstream(timberFolder() + "user.grd", std::ios::binary | std::ios::app)
        << "\n[StressGrades]\nType=Dimensional\nClass=Douglas Fir-Larch\nGrade=No. 2\nValues=875 psi\n";
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        designAgain();
        ASSERT_EQ(boxes.shown().size(), static_cast<std::size_t>(run));
        EXPECT_NE(boxes.shown().back().text.find("Unreadable Values of Grade No. 2"), std::string::npos)
            << boxes.shown().back().text;
        EXPECT_EQ(TimberOption::memberDesign.section_name[TimberOption::memberDesign.pick], "2x10");
    }
}

} // namespace
} // namespace design_test
