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

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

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
        writeFile(program.file("matl/user/user.txt"), "Type=Glulam\nValues=1.8e6 1.8e6 1.8e6 112500 112500 3.2e-6 36\n");
        writeFile(program.file("dbase/user/user.arc"), "DesignType=Arbitrary\nSectionType=User\n");
        {
            Dbase base(nullptr, nullptr, "Arbitrary", "User");
            const int i = base.add();
            ASSERT_GE(i, 0);
            auto* section = dynamic_cast<ArbitrarySection*>(base._sect(i));
            ASSERT_NE(section, nullptr);
            const double values[12] = {3.125, 12, 37.5, 450, 30.5176, 0, 0, 100, 75, 19.5313, 1.2, 1.2};
            section->put("3.125x12", "79x305", values);
            base.createSectionList(i, "3.125x12");
            ASSERT_EQ(base.WriteSections(), 1);
        }
        beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        beam.reset();
        AnalysisFixture::TearDown();
    }
    std::unique_ptr<contBeam> beam;
};

TEST_F(AnalysisOnlyBeam, PrintsTheHandCalculationsForcesStressesAndDeflections) {
    beam->setData(BEAM_FLOOR, "User beam", "192", "0, 192", "2@3.5", "16", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    testing_support::userLoadsOnly(*beam->PCode());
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
    ASSERT_NE(o, nullptr);
    o->SetStructure(beam.get());
    o->SetActive(1);
    o->SetDescription("Option 1");
    o->setMemberList("All");
    o->setTypeName("Glulam");
    o->setSectionToCheck("3.125x12");
    ASSERT_NE(beam->setup(), -1);
    beam->solve();
    FILE* in = std::fopen((folder() + "design.out").c_str(), "r");
    ASSERT_NE(in, nullptr) << readFile(folder() + "telkan.err");
    ASSERT_EQ(o->ReadMemberDesign(in, 1, 1), 1);
    std::fclose(in);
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

} // namespace
} // namespace design_test
