// A structure file holds the model the program solved: its model block,
// analysed on its own by the analysis command, gives the reactions the
// program's own analysis gave, eccentric loads included.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "column/cont_column.h"
#include "column/cont_column_loads.h"
#include "beam/cont_beam_loads.h"
#include "platform/os.h"
#include "project/project.h"
#include "solver/results_state.h"
#include "support/analysis_fixture.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

using testing_support::readFile;

// Reactions printed by the analysis command: case -> node -> PX PY PZ.
using Printed = std::map<int, std::map<int, std::array<double, 3>>>;

Printed printedReactions(const std::string& text) {
    Printed out;
    std::istringstream in(text);
    std::string line;
    int loadCase = 0;
    bool reactions = false;
    while (std::getline(in, line)) {
        if (line.rfind("Load case ", 0) == 0) {
            loadCase = std::stoi(line.substr(10));
            reactions = false;
        } else if (line.rfind("Reactions", 0) == 0) {
            reactions = true;
            std::getline(in, line); // the names of the columns
        } else if (line.rfind("Displacements", 0) == 0 || line.rfind("Totals", 0) == 0) {
            reactions = false;
        } else if (reactions && loadCase > 0) {
            std::istringstream values(line);
            int node = 0;
            std::array<double, 3> v{};
            if (values >> node >> v[0] >> v[1] >> v[2]) out[loadCase][node] = v;
        }
    }
    return out;
}

class SavedModel : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("saved model tests");
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::PutUnit(US, FORCE, FORCE_LB);
        Units::SetArchitecturalNotation(0);
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        AnalysisFixture::TearDown();
    }

    // Runs the program's analysis of the structure set up.
    void analyse(Structure& s) {
        ASSERT_EQ(s.feopts(), 1);
        ASSERT_EQ(s.mksegs(), 1);
        ASSERT_EQ(s.fp_open(""), 1);
        s.SetSolutionErrorCount(0);
        const int result = s.aamain();
        s.fp_close();
        ASSERT_EQ(result, 1) << readFile(folder() + "telkan.err");
    }

    // The saved file run through the analysis command.
    Printed analysedAgain() {
        const std::string file = folder() + "struct.inp";
        EXPECT_TRUE(platform::fileExists(file));
        const std::string output = dir.file("analyse.txt");
        EXPECT_EQ(testing_support::runProgram({KELDRIN_ANALYSE_COMMAND, file}, output, 300), 0) << readFile(output);
        return printedReactions(readFile(output));
    }

    // Every support's forces of every load case of the program's run equal
    // those of the saved file's; the number of cases compared.
    int expectSameReactions(Structure& s, const Printed& printed) {
        int compared = 0;
        for (int c = 1; c <= s.results().loadCaseCount; ++c) {
            const auto printedCase = printed.find(c);
            if (printedCase == printed.end()) continue;
            const auto forces = supportForces(s, c);
            for (const auto& [node, v] : printedCase->second) {
                SCOPED_TRACE("case " + std::to_string(c) + " node " + std::to_string(node));
                for (int d = 0; d < 3; ++d)
                    EXPECT_NEAR(v[static_cast<std::size_t>(d)], -forces[static_cast<std::size_t>(node)][static_cast<std::size_t>(d)],
                                1e-4 + 1e-5 * std::fabs(v[static_cast<std::size_t>(d)]));
            }
            ++compared;
        }
        return compared;
    }

    testing_support::TempFolder dir;
};

// A 12 ft post, pinned at its base and braced at its top, under 10,000 lb of
// dead load at its top, 3 in off its strong axis: the 30,000 in-lb the
// eccentricity makes is carried by a pair of horizontal reactions of
// 30,000 / 144 = 208.33 lb, in the program and in the saved file alike.
TEST_F(SavedModel, AnEccentricColumnLoadReachesTheSavedFile) {
    auto column = std::make_unique<contColumn>(project.get());
    project->SetStructureType(column.get());
    column->PCode()->setLoadsActDown(1);
    column->SetWizardColumnType(COLUMN_SINGLE_STORY);
    column->SetSimpleWizardLength("144");
    column->SetSimpleWizardAxial(10000.0);
    column->SetSimpleWizardStrongEcc("3");
    column->CopyFromWizard();
    ASSERT_NE(column->setup(), -1);
    project->Write(1, 1); // saved before it is solved
    analyse(*column);

    const Printed printed = analysedAgain();
    EXPECT_GT(expectSameReactions(*column, printed), 0);
    double largest = 0.0;
    for (const auto& [c, nodes] : printed)
        for (const auto& [node, v] : nodes) largest = std::max({largest, std::fabs(v[0]), std::fabs(v[1])});
    EXPECT_NEAR(largest, 10000.0, 1e-3); // the axial force at the base
    bool pair = false;
    for (const auto& [c, nodes] : printed)
        for (const auto& [node, v] : nodes)
            if (std::fabs(std::fabs(v[0]) - 30000.0 / 144.0) < 0.01) pair = true;
    EXPECT_TRUE(pair) << "no support takes the 208.33 lb of the eccentricity";
    project->SetStructureType(nullptr);
}

// Two 12 ft spans with a 40 plf dead load placed 6 in off the member's axis
// along it: saved once set up, then solved; the saved file gives the
// program's reactions in every case, the patterns of the live load included.
TEST_F(SavedModel, ASavedBeamGivesTheProgramsReactions) {
    auto beam = std::make_unique<contBeam>(project.get());
    project->SetStructureType(beam.get());
    beam->setData(BEAM_FLOOR, "Two-span floor beam", "288", "0, 144, 288", "3@3.5", "16", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    Codes& codes = *beam->PCode();
    for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                     &Codes::setRoof, &Codes::setUserSnow, &Codes::setUserWind})
        (codes.*set)(0.0);
    codes.SetBldgCode(1);
    codes.setPostCompDead(10.0);
    codes.setFloor(40.0);
    codes.setPatternLive(1);
    codes.setPatternPerCent(100);
    codes.setUseLLReduction(0);
    codes.setInclSelfWt(0);
    codes.setLoadsActDown(1);
    contBeamLoads& l = *beam->load(0);
    l.setLoadCase(CASE_D);
    l.setType(LOAD_UNIF);
    l.setLoadStart("0");
    l.setLoadLength("288");
    l.setUnif(Load(40.0 / 12.0).conv());
    l.setOffset("6");
    ASSERT_NE(beam->setup(), -1);
    project->Write(1, 1); // saved before it is solved
    analyse(*beam);

    const Printed printed = analysedAgain();
    EXPECT_GT(expectSameReactions(*beam, printed), 3);
    project->SetStructureType(nullptr);
}

} // namespace
