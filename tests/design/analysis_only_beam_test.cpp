// Design > Analysis Only over a solved beam: a member of a material the user
// typed (E and G) and a section the user typed, simply supported over 16 ft
// (L = 192 in) under 1.2 lb/in dead and 4.8 lb/in floor live load
// (w = 6 lb/in), on 3-1/2 in bearings. The section is a 3-1/8 x 12 glulam:
// A = 37.5 in^2, Ix = 450 in^4, Sx = 75 in^3, shear form factor 1.2; the
// material E = 1.8e6 psi, G = 112500 psi.
// By hand:
//   reactions  w L / 2 = 576 lb
//   moment     w L^2 / 8 = 27648 in-lb, fbx = M / Sx = 368.64 psi at 96 in
//   shear      576 lb at the ends, fv = V / A = 15.36 psi (the average over
//              the section, whatever its shape)
//   deflection 5 w L^4 / (384 E I) = 0.13107 in by bending
//              + 1.2 w L^2 / (8 G A) = 0.00786 in by shear = 0.13894 in
//              against L / 240 = 0.8 in; live alone 0.8 of it, 0.11115 in.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "design/arbitrary_option.h"
#include "materials/dbase.h"
#include "materials/section.h"
#include "model/design_option.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/run_program.h"
#include "support/user_loads_only.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace design_test {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

class AnalysisOnlyBeam : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("user material beam");
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::SetArchitecturalNotation(0);
        std::filesystem::create_directories(program.file("matl/user"));
        std::filesystem::create_directories(program.file("dbase/user"));
        defineMaterialAndSection("Type=Glulam\nValues=1.8e6 1.8e6 1.8e6 112500 112500 3.2e-6 36\n", "3.125x12",
                                 "79x305", {3.125, 12, 37.5, 450, 30.5176, 0, 0, 100, 75, 19.5313, 1.2, 1.2});
        beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        beam.reset();
        AnalysisFixture::TearDown();
    }
    // The user material file and the one section of the user database.
    void defineMaterialAndSection(const std::string& materials, const std::string& us, const std::string& si,
                                  const std::array<double, 12>& values) {
        writeFile(program.file("matl/user/user.txt"), materials);
        writeFile(program.file("dbase/user/user.arc"), "DesignType=Arbitrary\nSectionType=User\n");
        Dbase base(nullptr, nullptr, "Arbitrary", "User");
        const int i = base.add();
        ASSERT_GE(i, 0);
        auto* section = dynamic_cast<ArbitrarySection*>(base._sect(i));
        ASSERT_NE(section, nullptr);
        double v[12];
        std::copy(values.begin(), values.end(), v);
        section->put(us, si, v);
        base.createSectionList(i, us);
        ASSERT_EQ(base.WriteSections(), 1);
    }
    // One span of 192 in under 1.2 lb/in dead and 4.8 lb/in live load,
    // designed by option 1 with the material and section named; solved.
    ArbitraryOption* solveSimpleSpan(const std::string& material, const std::string& section,
                                     bool selfWeight = false) {
        beam->setData(BEAM_FLOOR, "User beam", "192", "0, 192", "2@3.5", "16", "0", 0.0, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        testing_support::userLoadsOnly(*beam->PCode());
        beam->PCode()->setInclSelfWt(selfWeight ? 1 : 0);
        for (int slot : {0, 1}) {
            contBeamLoads& l = *beam->load(slot);
            l.setLoadCase(static_cast<int>(slot == 0 ? CASE_D : CASE_L));
            l.setType(static_cast<int>(LOAD_UNIF));
            l.setLoadStart("0");
            l.setLoadLength("192");
            l.setUnif(Load(slot == 0 ? 1.2 : 4.8).conv());
        }
        beam->setDesignMode("Arbitrary");
        beam->option(1);
        beam->makeNewDesignOption();
        auto* o = dynamic_cast<ArbitraryOption*>(beam->option(1));
        if (!o) return nullptr;
        o->SetStructure(beam.get());
        o->SetActive(1);
        o->SetDescription("Option 1");
        o->setMemberList("All");
        o->setTypeName(material);
        o->setSectionToCheck(section);
        if (beam->setup() == -1) return nullptr;
        beam->solve();
        FILE* in = std::fopen((folder() + "design.out").c_str(), "r");
        if (!in) return nullptr;
        const int found = o->ReadMemberDesign(in, 1, 1);
        std::fclose(in);
        return found == 1 ? o : nullptr;
    }
    std::unique_ptr<contBeam> beam;
};

TEST_F(AnalysisOnlyBeam, PrintsTheHandCalculationsForcesStressesAndDeflections) {
    ASSERT_NE(solveSimpleSpan("Glulam", "3.125x12"), nullptr) << readFile(folder() + "telkan.err");
    const mdes& r = ArbitraryOption::memberDesign();
    EXPECT_EQ(r.status[0], 1);
    EXPECT_NEAR(r.maxry[0], 576, 0.01);
    EXPECT_NEAR(r.maxry[1], 576, 0.01);
    EXPECT_NEAR(r.mmaxx[0], 27648, 0.5);
    EXPECT_NEAR(r.fbx[0][0], 368.64, 0.01);
    EXPECT_NEAR(r.fbx_loc[0][0], 96, 0.01);
    EXPECT_NEAR(r.shearly[0], 576, 0.01);
    EXPECT_NEAR(r.shearry[0], -576, 0.01);
    EXPECT_NEAR(std::fabs(r.fvy[0][0]), 15.36, 0.001);
    EXPECT_NEAR(r.mtldeflx[0][0], -0.13894, 0.00005);
    EXPECT_NEAR(r.mlldeflx[0][0], -0.11115, 0.00005);
    EXPECT_NEAR(r.tldeflxloc[0][0], 96, 0.01);
    EXPECT_NEAR(r.totdeflx[0], 0.8, 1e-6);
}

// With the self weight included the member carries the weight of its user
// material over its user section, 36 pcf over 37.5 in^2:
// 36 / 1728 * 37.5 = 0.78125 lb/in more dead load, w = 6.78125 lb/in:
//   reactions  w L / 2 = 651 lb
//   fbx        w L^2 / 8 / Sx = 31248 / 75 = 416.64 psi
// (the stand-in's 35 pcf over 10 in^2 would give 595.44 lb).
TEST_F(AnalysisOnlyBeam, CarriesTheSelfWeightOfItsUserMaterialAndSection) {
    ASSERT_NE(solveSimpleSpan("Glulam", "3.125x12", true), nullptr) << readFile(folder() + "telkan.err");
    const mdes& r = ArbitraryOption::memberDesign();
    EXPECT_NEAR(r.maxry[0], 651.0, 0.05);
    EXPECT_NEAR(r.maxry[1], 651.0, 0.05);
    EXPECT_NEAR(r.fbx[0][0], 416.64, 0.01);
    EXPECT_EQ(beam->solvePasses, 2);
}

// The first analysis runs with a stand-in member (E 1e6 psi, I 500 in^4,
// A 10 in^2 of 35 pcf); a user material of that weight over a section of
// that area changes no self weight, and the member must still be analysed
// again with its own stiffness. A 2 x 5 in section (A = 10 in^2,
// Ix = 2 * 5^3 / 12 = 20.8333 in^4, Sx = 8.3333 in^3, shear form factor
// 1.2) of E = 1.6e6 psi, G = 1e5 psi, 35 pcf over the same 16 ft span,
// w = 6 lb/in:
//   fbx = w L^2 / 8 / Sx = 27648 / 8.3333 = 3317.76 psi
//   deflection 5 w L^4 / (384 E I) = 40768634880 / 1.28e10 = 3.18505 in
//              + 1.2 w L^2 / (8 G A) = 265420.8 / 8e6 = 0.03318 in
//              = 3.21823 in (the stand-in gave 0.21 in); live 0.8 of it.
TEST_F(AnalysisOnlyBeam, DeflectsWithTheUserMaterialAlsoWhenItWeighsWhatTheFirstAnalysisAssumed) {
    defineMaterialAndSection("Type=Light\nValues=1.6e6 1.6e6 1.6e6 100000 100000 3.2e-6 35\n", "2x5", "51x127",
                             {2, 5, 10, 20.8333333, 3.3333333, 0, 0, 10, 8.3333333, 3.3333333, 1.2, 1.2});
    ASSERT_NE(solveSimpleSpan("Light", "2x5"), nullptr) << readFile(folder() + "telkan.err");
    const mdes& r = ArbitraryOption::memberDesign();
    EXPECT_NEAR(r.fbx[0][0], 3317.76, 0.05);
    EXPECT_NEAR(std::fabs(r.mtldeflx[0][0]), 3.21823, 0.0005);
    EXPECT_NEAR(std::fabs(r.mlldeflx[0][0]), 0.8 * 3.21823, 0.0005);
    // One more pass for the member's own stiffness, and then no more: the
    // second pass gives the member nothing new.
    EXPECT_EQ(beam->solvePasses, 2);
}

} // namespace
} // namespace design_test
