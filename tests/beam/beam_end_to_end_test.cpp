// A two-span floor beam with building-code loads from end to end: written to
// its structure file, read back equal, set up and analysed, its reactions
// equal to the closed forms of its loads.

#include "beam_fixture.h"

#include "codes/codes.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/results_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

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

    // Analyses the structure set up by its open; its results files written.
    void analyse(Structure& model) {
        ASSERT_EQ(model.feopts(), 1);
        ASSERT_EQ(model.mksegs(), 1);
        ASSERT_EQ(model.fp_open(""), 1);
        model.SetSolutionErrorCount(0);
        const int result = model.aamain();
        model.fp_close();
        ASSERT_EQ(result, 1) << readFile(folder() + "telkan.err");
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
    ASSERT_NO_FATAL_FAILURE(analyse(model));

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

// Support reactions (upward) of a beam on supports A, B, C, D with spans
// L1, L2, L3 and an overhang a beyond D, each carrying its own uniform load
// (lb/in), by the three-moment equation: the overhang fixes M_D = -w_o a^2/2,
// and the two equations about B and C give M_B and M_C.
std::array<double, 4> threeMomentReactions(const std::array<double, 3>& L, double a,
                                           const std::array<double, 4>& w) {
    const double MD = -w[3] * a * a / 2;
    const double q1 = w[0] * L[0] * L[0] * L[0] / 4, q2 = w[1] * L[1] * L[1] * L[1] / 4,
                 q3 = w[2] * L[2] * L[2] * L[2] / 4;
    // 2 MB (L1 + L2) + MC L2 = -(q1 + q2);  MB L2 + 2 MC (L2 + L3) = -(q2 + q3) - MD L3
    const double a11 = 2 * (L[0] + L[1]), a12 = L[1], a21 = L[1], a22 = 2 * (L[1] + L[2]);
    const double b1 = -(q1 + q2), b2 = -(q2 + q3) - MD * L[2];
    const double det = a11 * a22 - a12 * a21;
    const double MB = (b1 * a22 - a12 * b2) / det, MC = (a11 * b2 - a21 * b1) / det;
    return {w[0] * L[0] / 2 + MB / L[0],
            w[0] * L[0] / 2 - MB / L[0] + w[1] * L[1] / 2 + (MC - MB) / L[1],
            w[1] * L[1] / 2 + (MB - MC) / L[1] + w[2] * L[2] / 2 + (MD - MC) / L[2],
            w[2] * L[2] / 2 + (MC - MD) / L[2] + w[3] * a};
}

// A 14-16-14 ft floor beam with a 3 ft overhang under UBC 1997, dead and
// floor live load with live-load patterns: the patterns that give the
// largest reaction at each support are among the combinations made, and
// their reactions are those of the three-moment equation.
TEST_F(BeamEndToEnd, ThreeSpansWithAnOverhangTakeTheWorstPatternAtEverySupport) {
    inches();
    const std::array<double, 3> L = {168.0, 192.0, 168.0};
    const double a = 36.0, s = 96.0;
    beam->setData(BEAM_FLOOR, "Three spans and an overhang", "564", "0, 168, 360, 528", "4@3.5", "96", "0", 0.0,
                  12.0, 0, 0, beam->GetSubGradeModulus());
    floorAreaLoadsOnly(*beam->PCode(), 0, 10.0, 40.0);

    project->SetStructureType(beam.get());
    project->Write(1, 1);
    back = std::make_unique<contBeam>(project.get());
    project->SetStructureType(back.get());
    Structure& model = *back;
    ASSERT_EQ(back->spanCount(), 4) << "the overhang is a span of its own";
    ASSERT_NO_FATAL_FAILURE(analyse(model));

    // Supports A, B, C, D are the nodes at 0, 168, 360 and 528 in.
    const std::array<double, 4> supportX = {0.0, 168.0, 360.0, 528.0};
    std::array<int, 4> support{};
    for (std::size_t j = 0; j < 4; ++j)
        for (int i = 0; i < model.nodes.count(); ++i)
            if (std::fabs(model.nodes[static_cast<std::size_t>(i)].x - supportX[j]) < 1e-6)
                support[j] = model.nodes[static_cast<std::size_t>(i)].number;
    ASSERT_EQ(std::find(support.begin(), support.end(), 0), support.end()) << "a support without its node";
    const int n = 4;
    const auto fullSpanCase = [&](int span) { return 14 + 7 * n + span; };
    std::array<std::vector<double>, 5> caseReactions; // 0 dead, 1..4 live on that span alone
    caseReactions[0] = reactions(model, 4);
    for (int k = 1; k <= 4; ++k) caseReactions[static_cast<std::size_t>(k)] = reactions(model, fullSpanCase(k));

    const double dead = 10.0 / 144.0 * s, live = 40.0 / 144.0 * s;
    struct Pattern {
        const char* name;
        std::array<int, 4> loaded; // live load on span 1, 2, 3, overhang
        int support;               // the support whose largest reaction it gives
    };
    const Pattern patterns[] = {
        {"spans 1 and 3: end support A", {1, 0, 1, 0}, 0},
        {"spans 1, 2 and the overhang: support B", {1, 1, 0, 1}, 1},
        {"spans 2 and 3: support C", {0, 1, 1, 0}, 2},
        {"spans 1, 3 and the overhang: support D", {1, 0, 1, 1}, 3},
    };
    std::vector<std::string> made;
    for (int c = 0; c < model.combinations.count(); ++c) made.push_back(model.combinations[c].factors);
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.name);
        std::string factors = "1*4";
        for (int k = 1; k <= 4; ++k)
            if (p.loaded[static_cast<std::size_t>(k - 1)]) factors += ",1*" + std::to_string(fullSpanCase(k));
        EXPECT_NE(std::find(made.begin(), made.end(), factors), made.end()) << factors;

        std::array<double, 4> w{};
        for (std::size_t k = 0; k < 4; ++k) w[k] = dead + (p.loaded[k] ? live : 0.0);
        const std::array<double, 4> hand = threeMomentReactions(L, a, w);
        for (std::size_t j = 0; j < 4; ++j) {
            double analysed = caseReactions[0][static_cast<std::size_t>(support[j])];
            for (std::size_t k = 0; k < 4; ++k)
                if (p.loaded[k]) analysed += caseReactions[k + 1][static_cast<std::size_t>(support[j])];
            EXPECT_NEAR(analysed, hand[j], 1e-6) << "support " << j;
        }
        // No other arrangement of full-span live load gives this support more.
        double largest = 0.0;
        for (int mask = 0; mask < 16; ++mask) {
            std::array<double, 4> any{};
            for (std::size_t k = 0; k < 4; ++k) any[k] = dead + ((mask >> k) & 1 ? live : 0.0);
            largest = std::max(largest, threeMomentReactions(L, a, any)[static_cast<std::size_t>(p.support)]);
        }
        EXPECT_NEAR(hand[static_cast<std::size_t>(p.support)], largest, 1e-6);
    }
    // Dead load alone, by hand: 429.71, 1337.45, 1289.24 and 703.60 lb.
    const std::array<double, 4> deadOnly = threeMomentReactions(L, a, {dead, dead, dead, dead});
    const double expected[] = {429.71, 1337.45, 1289.24, 703.60};
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_NEAR(deadOnly[j], expected[j], 0.01);
        EXPECT_NEAR(caseReactions[0][static_cast<std::size_t>(support[j])], expected[j], 0.01);
    }
}

} // namespace
} // namespace beam_test
