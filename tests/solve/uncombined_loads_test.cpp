// A load in a case that no load combination takes acts in no design: the
// solve runs, and says so once, in the error window of the Solve command and
// in what the solve command prints. A load of a case that a combination
// takes is designed for, and nothing is said.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "column/cont_column.h"
#include "design/timber_option.h"
#include "platform/os.h"
#include "platform/process.h"
#include "platform/project_dialogs.h"
#include "project/file_system.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/environment_variable.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/timber_option_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::readFile;

const char* const quakeWarning = "WARNING - Loads in Earthquake in X are in no load combination: no member is "
                                 "designed for them (first load: Point)";

class UncombinedLoads : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startTimberProject("uncombined loads tests");
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        beam.reset();
        column.reset();
        AnalysisFixture::TearDown();
    }

    // A floor beam of two 12 ft spans at 16 in, 10 psf of dead load from the
    // code loads, and 1000 lb at the middle of span 1 in `kind`, under the user-defined
    // code without combinations of the user's: the program's basic set. With
    // `patterns` live-type loads are laid in patterns too.
    Structure& floorBeam(LoadCases kind, bool patterns) {
        beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
        beam->setData(BEAM_FLOOR, "Floor beam", "288", "0, 144, 288", "3@3.5", "16", "0", 0.0, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        Codes& codes = *beam->PCode();
        for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                         &Codes::setRoof, &Codes::setUserSnow, &Codes::setUserWind, &Codes::setFloor})
            (codes.*set)(0.0);
        codes.SetBldgCode("User Defined");
        codes.setPostCompDead(10.0);
        codes.setInclSelfWt(1);
        codes.setLoadsActDown(1);
        codes.setPatternLive(patterns ? 1 : 0);
        codes.setPatternPerCent(100);
        contBeamLoads& l = *beam->load(0);
        l.setLoadCase(static_cast<int>(kind));
        l.setType(LOAD_CONC);
        l.setLoadStart("72");
        l.setConc(Force(1000.0).conv());
        l.setDescr("Point");
        EXPECT_NE(testing_support::addTimberOption(*beam, "Floor beam"), nullptr);
        return *beam;
    }

    // A 12 ft post from the wizard (user-defined code, its timber option)
    // whose 10,000 lb is put in `kind`.
    Structure& post(LoadCases kind) {
        column = std::make_unique<contColumn>(project.get());
        project->SetStructureType(column.get());
        column->PCode()->setLoadsActDown(1);
        column->setDesignMode("Timber");
        column->SetWizardColumnType(COLUMN_SINGLE_STORY);
        column->SetSimpleWizardLength("144");
        column->SetSimpleWizardAxial(10000.0);
        column->CopyFromWizard();
        column->PCode()->SetBldgCode("User Defined");
        contColumnLoads& l = *column->load(0);
        l.setLoadCase(static_cast<int>(kind));
        l.setDescr("Point");
        return *column;
    }

    std::string errors() { return readFile(folder() + "telkan.err"); }

    std::unique_ptr<contBeam> beam;
    std::unique_ptr<contColumn> column;
};

struct Case {
    const char* what;
    bool isColumn;
    LoadCases kind;
    bool told;
    bool patterns = false;
};
const Case cases[] = {
    {"beam, earthquake in X", false, CASE_E, true},
    {"beam, dead", false, CASE_D, false},
    // The floor beam's combinations take roof live whole and none of its
    // patterns: the load is designed for.
    {"beam, roof live laid in patterns too", false, CASE_R, false, true},
    {"column, earthquake in X", true, CASE_E, true},
    {"column, dead", true, CASE_D, false},
};

// The Solve command: the solve runs to its solution, and the error window
// after it lists the warning once.
TEST_F(UncombinedLoads, TheSolveWindowListsALoadInNoCombination) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Structure& s = c.isColumn ? post(c.kind) : floorBeam(c.kind, c.patterns);
        ASSERT_NE(s.setup(), -1);
        // No report is opened: only the solve and its error window are watched.
        testing_support::EnvironmentVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY");
        display.unset();
        wayland.unset();
        std::vector<std::string> listed;
        dialogs.clear();
        dialogs.fill = [&](platform::Dialog& d) {
            if (auto* list = dynamic_cast<platform::CDTELKANError*>(&d)) listed = list->errors;
        };
        dialogs.press(platform::IDOK);
        s.RunAnalysis();
        dialogs.fill = nullptr;
        EXPECT_EQ(s.IsThereSolution(), 1) << errors();
        EXPECT_TRUE(platform::fileExists(folder() + "timber.out"));
        // Once, and no word of any other case.
        int warnings = 0, quake = 0;
        for (const std::string& line : listed) {
            warnings += line.find("are in no load combination") != std::string::npos ? 1 : 0;
            quake += line.rfind(quakeWarning, 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(warnings, c.told ? 1 : 0) << testing::PrintToString(listed);
        EXPECT_EQ(quake, warnings) << testing::PrintToString(listed);
        // The listing, the engineer's record of the run, holds it as well.
        const std::string listing = readFile(folder() + "telkan.txt");
        EXPECT_EQ(listing.find(quakeWarning) != std::string::npos, c.told);
        project->SetStructureType(nullptr);
    }
}

// The solve command prints the warning with the design it made.
TEST_F(UncombinedLoads, TheSolveToolPrintsALoadInNoCombination) {
    testing_support::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Structure& s = c.isColumn ? post(c.kind) : floorBeam(c.kind, c.patterns);
        ASSERT_NE(s.setup(), -1);
        project->Write(1, 1);
        const std::string file = dir.file("structure.inp");
        testing_support::writeFile(file, readFile(folder() + "struct.inp"));
        const std::string output = dir.file("out.txt");
        ASSERT_EQ(testing_support::runProgram({KELDRIN_SOLVE_COMMAND, file}, output, 300), 0) << readFile(output);
        const std::string printed = readFile(output);
        EXPECT_NE(printed.find("member 1 option 1: "), std::string::npos) << printed;
        EXPECT_EQ(printed.find(quakeWarning) != std::string::npos, c.told) << printed;
        EXPECT_EQ(printed.find("are in no load combination") != std::string::npos, c.told) << printed;
        project->SetStructureType(nullptr);
    }
}

} // namespace
