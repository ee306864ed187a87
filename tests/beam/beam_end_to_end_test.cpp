// A two-span floor beam with building-code loads from end to end: written to
// its structure file, read back equal, set up and analysed, its reactions
// equal to the closed forms of its loads.

#include "beam_fixture.h"

#include "codes/codes.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/results_state.h"

#include <array>
#include <sstream>

namespace beam_test {
namespace {

using testing_support::readFile;

class BeamEndToEnd : public BeamFixture {
protected:
    void TearDown() override {
        project->SetStructureType(nullptr);
        back.reset();
        BeamFixture::TearDown();
    }

    // Support reactions (upward positive) in y of every node for load case
    // `caseNumber`, from the reactions file of the analysis.
    std::vector<double> reactions(Structure& s, int caseNumber) {
        std::vector<double> result;
        for (const auto& node : supportForces(s, caseNumber)) result.push_back(-node[1]);
        return result;
    }

    std::unique_ptr<contBeam> back;
};

TEST_F(BeamEndToEnd, TwoSpanFloorBeamWithCodeLoads) {
    inches();
    const double L = 144.0, s = 16.0;
    beam->setData(BEAM_FLOOR, "Two-span floor beam", "288", "0, 144, 288", "3@3.5", "16", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    Codes& codes = *beam->PCode();
    for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                     &Codes::setRoof, &Codes::setUserSnow, &Codes::setUserWind})
        (codes.*set)(0.0);
    codes.SetBldgCode(1);
    codes.SetBOCAConcForce(2000.0);
    codes.SetBOCAIsGarage(0);
    codes.setPostCompDead(10.0);
    codes.setFloor(40.0);
    codes.setPatternLive(1);
    codes.setPatternPerCent(100);
    codes.setUseLLReduction(0);
    codes.setInclSelfWt(0);
    codes.setLoadsActDown(1);
    contBeamLoads& post = userLoad(0, CASE_D, LOAD_CONC, "72", 600.0);
    post.setDescr("Post");

    // Written and read back equal.
    project->SetStructureType(beam.get());
    project->Write(1, 1);
    ASSERT_TRUE(platform::fileExists(folder() + "struct.inp"));
    back = std::make_unique<contBeam>(project.get());
    project->SetStructureType(back.get());
    std::ostringstream first, second;
    beam->WriteStructure(first);
    back->WriteStructure(second);
    EXPECT_EQ(second.str(), first.str());
    EXPECT_EQ(back->PCode()->GetBldgCode(), 1);
    EXPECT_NEAR(back->PCode()->GetFloor(), 40.0, 1e-9);

    // Set up (done by the open) and analysed.
    Structure& model = *back;
    ASSERT_EQ(back->spanCount(), 2);
    ASSERT_EQ(model.feopts(), 1);
    ASSERT_EQ(model.mksegs(), 1);
    ASSERT_EQ(model.fp_open(""), 1);
    model.SetSolutionErrorCount(0);
    const int result = model.aamain();
    model.fp_close();
    ASSERT_EQ(result, 1) << readFile(folder() + "telkan.err");

    const double dead = 10.0 / 144.0 * s;
    const double live = 40.0 / 144.0 * s;
    const int left = 1, right = 2, middle = 3; // node 3 is the inner support made on the member
    struct Case {
        const char* name;
        int number;
        double r1, r2, r3;
    };
    const double P = 600.0; // at the middle of span 1
    const Case cases[] = {
        {"Dead: area load and the post", 4, 3.0 / 8 * dead * L + 13.0 / 32 * P, 10.0 / 8 * dead * L + 11.0 / 16 * P,
         3.0 / 8 * dead * L - 3.0 / 32 * P},
        {"Floor Live over both spans", 14, 3.0 / 8 * live * L, 10.0 / 8 * live * L, 3.0 / 8 * live * L},
        {"Floor Live on span 1 only", 14 + 7 * 2 + 1, 7.0 / 16 * live * L, 5.0 / 8 * live * L,
         -1.0 / 16 * live * L},
        {"Floor Live on span 2 only", 14 + 7 * 2 + 2, -1.0 / 16 * live * L, 5.0 / 8 * live * L,
         7.0 / 16 * live * L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> r = reactions(model, c.number);
        EXPECT_NEAR(r[left], c.r1, 1e-6);
        EXPECT_NEAR(r[middle], c.r2, 1e-6);
        EXPECT_NEAR(r[right], c.r3, 1e-6);
    }
    // The code force at the middle of span 2 is carried whole.
    const double wc = (4000.0 / 900.0) * 15 * 17 / 512;
    const std::vector<double> force = reactions(model, 14 + 20 * 2 + 2);
    EXPECT_NEAR(force[left] + force[middle] + force[right], wc * s * 30.0, 1e-6);
    EXPECT_LT(force[left], 0.0) << "a load on span 2 lifts the far end";
}

} // namespace
} // namespace beam_test
