// The Solve command on a two-span floor beam of sawn lumber with one timber
// design option: analysis and design passes until the self weight settles,
// the chosen sections in timber.out and in the model, and the members no
// section carries in the error log.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "platform/os.h"
#include "platform/process.h"
#include "platform/project_dialogs.h"
#include "project/file_system.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/timber_option_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testing_support::readFile;

class SolveLoop : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startTimberProject("solve tests");
        beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        beam.reset();
        AnalysisFixture::TearDown();
    }

    // Two 12 ft spans at 16 in spacing; floor live load `live` psf, dead
    // 10 psf, self weight included.
    void twoSpanFloorBeam(double live) {
        beam->setData(BEAM_FLOOR, "Two-span floor beam", "288", "0, 144, 288", "3@3.5", "16", "0", 0.0, 12.0, 0,
                      0, beam->GetSubGradeModulus());
        Codes& codes = *beam->PCode();
        for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                         &Codes::setRoof, &Codes::setUserSnow, &Codes::setUserWind})
            (codes.*set)(0.0);
        codes.SetBldgCode(1);
        codes.setPostCompDead(10.0);
        codes.setFloor(live);
        codes.setPatternLive(1);
        codes.setPatternPerCent(100);
        codes.setUseLLReduction(0);
        codes.setInclSelfWt(1);
        codes.setLoadsActDown(1);
    }

    // One timber option over every member: No. 2 Douglas Fir-Larch lumber.
    TimberOption& timberOption(int mode) {
        TimberOption* o = testing_support::addTimberOption(*beam, "Floor beam", mode);
        EXPECT_NE(o, nullptr);
        return *o;
    }

    std::string errors() { return readFile(folder() + "telkan.err"); }

    std::unique_ptr<contBeam> beam;
};

TEST_F(SolveLoop, DesignedSectionsGoIntoTheModelAndTimberOut) {
    twoSpanFloorBeam(40.0);
    TimberOption& o = timberOption(MODE_DESIGN);
    ASSERT_NE(beam->setup(), -1);
    Structure& s = *beam;
    ASSERT_EQ(s.feopts(), 1);
    ASSERT_EQ(s.mksegs(), 1);
    ASSERT_EQ(s.fp_open(""), 1);
    ASSERT_EQ(s.aamain(), 1) << errors();
    // The analysis has measured the members.
    const double before = s.SelfWeight();
    ASSERT_GT(before, 0.0);
    const int again = s.design();
    s.fp_close();

    // The record of member 1 in timber.out names a passing section, and the
    // model's member now has that section's area.
    FILE* in = std::fopen((folder() + "timber.out").c_str(), "r");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(o.ReadMemberDesign(in, 1, 1), 1);
    std::fclose(in);
    EXPECT_EQ(o.IsMemberOk(-1), 1) << o.MemberName(-1);
    const tdes& r = TimberOption::memberDesign;
    s.GetElemMatProp(1);
    EXPECT_EQ(std::string(s.curProperty.designation), r.section_name[0]) << errors();
    const double after = s.SelfWeight();
    EXPECT_EQ(again, std::fabs(after - before) / before > 0.005 ? 1 : 0);
    EXPECT_GT(s.curProperty.value[0], 0.0);
}

TEST_F(SolveLoop, PassesRunUntilTheSelfWeightSettles) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    ASSERT_NE(beam->setup(), -1);
    beam->solve();
    // The first design changes the section of the setup; the second pass
    // chooses it again and the weight settles.
    EXPECT_GE(beam->solvePasses, 2);
    EXPECT_LT(beam->solvePasses, 5);
    const std::string out = readFile(folder() + "timber.out");
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(errors().find("Could Not Design"), std::string::npos) << errors();
}

TEST_F(SolveLoop, ACheckedSectionNeedsOnePass) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_CHECK);
    ASSERT_NE(beam->setup(), -1);
    beam->solve();
    EXPECT_EQ(beam->solvePasses, 1) << errors();
}

// A caller that solves the structure again without a new setup gets the
// results a new setup would give (the sections of the first solve): the
// members are split into segments once, not once more on top of the first
// split, which doubled every load and stiffness.
TEST_F(SolveLoop, ASecondSolveWithoutSetupGivesTheResultsOfASetupAndSolve) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    ASSERT_NE(beam->setup(), -1);
    const int elements = beam->elementMapCount;
    beam->solve();
    ASSERT_EQ(beam->IsThereSolution(), 1) << errors();
    const int split = beam->elementMapCount;
    EXPECT_GT(split, elements);

    beam->solve();
    ASSERT_EQ(beam->IsThereSolution(), 1) << errors();
    EXPECT_EQ(beam->elementMapCount, split);
    const int passes = beam->solvePasses;
    // The results file ends with the run's elapsed time (h:mm:ss), which a
    // slow run may take past a second.
    const auto withoutTime = [](std::string text) {
        const std::size_t at = text.find("~PROCESSING_TIME");
        return at == std::string::npos ? text : text.substr(0, at);
    };
    const std::string results = withoutTime(readFile(folder() + "struct.out"));
    ASSERT_NE(results.size(), readFile(folder() + "struct.out").size()) << "the elapsed time is no longer last";
    const std::string design = readFile(folder() + "timber.out");
    ASSERT_FALSE(results.empty());
    ASSERT_FALSE(design.empty());

    ASSERT_EQ(beam->setup(), 1);
    beam->solve();
    ASSERT_EQ(beam->IsThereSolution(), 1) << errors();
    EXPECT_EQ(beam->solvePasses, passes);
    EXPECT_TRUE(withoutTime(readFile(folder() + "struct.out")) == results) << "the results file differs";
    EXPECT_TRUE(readFile(folder() + "timber.out") == design) << "the design record differs";
}

TEST_F(SolveLoop, AMemberNothingCarriesIsLogged) {
    twoSpanFloorBeam(40000.0);
    timberOption(MODE_DESIGN);
    ASSERT_NE(beam->setup(), -1);
    beam->solve();
    EXPECT_NE(errors().find("Could Not Design Member #1, Option #1"), std::string::npos) << errors();
}

} // namespace

namespace {

// The errors of every pass stay in telkan.err: the next pass opens it for
// adding and the clearing of the last solution leaves the open log alone.
TEST_F(SolveLoop, TheErrorLogKeepsTheErrorsOfEveryPass) {
    Structure& s = *structure;
    ASSERT_EQ(s.fp_open(""), 1);
    s.log_err("ERROR - first pass");
    s.fp_close();
    s.solvePass = 1;
    ASSERT_EQ(s.fp_open(""), 1);
    s.DeleteSolution();
    s.log_err("ERROR - second pass");
    s.fp_close();
    s.solvePass = 0;
    const std::string log = errors();
    EXPECT_NE(log.find("first pass"), std::string::npos) << log;
    EXPECT_NE(log.find("second pass"), std::string::npos) << log;
    // A new solve starts a new log.
    ASSERT_EQ(s.fp_open(""), 1);
    s.fp_close();
    EXPECT_EQ(errors().find("first pass"), std::string::npos);
}

TEST_F(SolveLoop, TheLargestConcentratedLoadOfAllLoads) {
    Structure& s = *structure;
    const auto load = [](double type, const char* positions, double px, double py, int active = 1) {
        el_loads l;
        l.activity = active;
        l.caselist = "1";
        l.elemlist = "1";
        l.dist_list = positions;
        l.ldtype = type;
        l.load_value[1] = px;
        l.load_value[2] = py;
        return l;
    };
    s.elementLoads = {load(0, "10", 0, -300), load(0, "", 0, -9000), load(1, "0", 0, -5000),
                      load(0, "20", 0, -8000, 0), load(0, "30", 100, -1200)};
    EXPECT_DOUBLE_EQ(s.GetMaxConcLoad(), -1200.0);
    s.elementLoads.clear();
    EXPECT_DOUBLE_EQ(s.GetMaxConcLoad(), 0.0);
}

// A maximum floor deflection of zero sets no limit rather than a ratio
// without end that no section meets.
TEST_F(SolveLoop, AFloorDeflectionLimitOfZeroSetsNoLimit) {
    twoSpanFloorBeam(40.0);
    TimberOption& o = timberOption(MODE_DESIGN);
    o.setMaxFloorTotalLoadDeflection(0.0);
    ASSERT_NE(beam->setup(), -1);
    beam->solve();
    EXPECT_EQ(errors().find("Could Not Design"), std::string::npos) << errors();
    FILE* in = std::fopen((folder() + "timber.out").c_str(), "r");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(o.ReadMemberDesign(in, 1, 1), 1);
    std::fclose(in);
    EXPECT_EQ(o.IsMemberOk(-1), 1);
}

// Setup after a solve builds the members with the sections the design
// chose, not with the placeholders of a new model.
TEST_F(SolveLoop, SetupKeepsTheDesignedSections) {
    twoSpanFloorBeam(40.0);
    TimberOption& o = timberOption(MODE_DESIGN);
    ASSERT_NE(beam->setup(), -1);
    beam->solve();
    FILE* in = std::fopen((folder() + "timber.out").c_str(), "r");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(o.ReadMemberDesign(in, 1, 1), 1);
    std::fclose(in);
    const std::string chosen = TimberOption::memberDesign.section_name[0];
    ASSERT_EQ(beam->setup(), 1);
    beam->GetElemMatProp(1);
    EXPECT_EQ(std::string(beam->curProperty.designation), chosen);
    EXPECT_EQ(beam->curProperty.section_id, 1);
}

// A grade beam of a 14x14 timber bears on the soil over its 13.5 in width
// once the design has chosen it; before, over a 12 in strip.
TEST_F(SolveLoop, AGradeBeamBearsOnItsDesignedWidth) {
    beam->setData(BEAM_GRADE, "Grade beam", "288", "0, 288", "2@12", "12", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    beam->setSubGradeModulus(Density(100.0).conv());
    Codes& codes = *beam->PCode();
    for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                     &Codes::setRoof, &Codes::setUserSnow, &Codes::setUserWind, &Codes::setFloor})
        (codes.*set)(0.0);
    codes.setPostCompDead(10.0);
    codes.setInclSelfWt(1);
    TimberOption& o = timberOption(MODE_CHECK);
    o.setTimberTypeName("Heavy Timber");
    o.setTimberClassName("Douglas Fir-Larch");
    o.setTimberGradeName("No. 1-Posts"); // a 14x14 is a post or timber
    o.setSectionToCheck("14x14");
    const auto springArea = [&] {
        const double point[3] = {144.0, -12.0, 0.0};
        const int bar = beam->FindElement(point, 2, 0);
        EXPECT_GT(bar, 0);
        const elinfo& e = beam->elements[static_cast<std::size_t>(bar - 1)];
        return beam->properties[static_cast<std::size_t>(e.prop - 1)].value[0];
    };
    ASSERT_EQ(beam->setup(), 1);
    // An interior row: 6 in of soil at 100 pci, unchanged by the smoothing.
    EXPECT_NEAR(springArea(), 12.0 * (6.0 * 100.0 * 12.0) / 10000.0, 1e-9);
    beam->solve();
    ASSERT_EQ(beam->setup(), 1) << errors();
    EXPECT_NEAR(springArea(), 12.0 * (6.0 * 100.0 * 13.5) / 10000.0, 1e-9) << errors();
}

} // namespace

#include "support/environment_variable.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

#include <sys/stat.h>

namespace {

// The Solve command: the solve dialog's OK runs the solve, and the report of
// the solution then opens by itself; a cancelled dialog solves and opens
// nothing.
TEST_F(SolveLoop, TheReportOpensAfterTheSolve) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    // A display, and LibreOffice with its windows as the only program on the PATH.
    testing_support::EnvironmentVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), path("PATH");
    testing_support::TempFolder bin;
    testing_support::writeFile(bin.file("soffice"), "#!/bin/sh\n");
    chmod(bin.file("soffice").c_str(), 0755);
    testing_support::writeFile(bin.file("libvclplug_genlo.so"), "");
    display.set(":7");
    wayland.unset();
    path.set(bin.path());
    std::vector<std::vector<std::string>> started;
    const platform::ProcessLauncher previous =
        platform::setProcessLauncher([&](const std::vector<std::string>& argv, bool) {
            started.push_back(argv);
            return 0;
        });
    dialogs.clear();
    dialogs.press(platform::IDCANCEL);
    beam->RunAnalysis();
    EXPECT_EQ(beam->IsThereSolution(), 0);
    EXPECT_TRUE(started.empty());

    dialogs.clear();
    dialogs.press(platform::IDOK);
    beam->RunAnalysis();
    platform::setProcessLauncher(previous);
    EXPECT_EQ(beam->IsThereSolution(), 1) << errors();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].back(), folder() + "struct.rtf");
    EXPECT_TRUE(platform::fileExists(folder() + "struct.rtf"));
}

// Where no window can show it, the report is written all the same and the
// user is told where it is; nothing is started to run unseen.
TEST_F(SolveLoop, WithoutADisplayTheReportIsWrittenAndTheUserToldWhereItIs) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    testing_support::EnvironmentVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    display.unset();
    wayland.unset();
    std::vector<std::vector<std::string>> started;
    const platform::ProcessLauncher previous =
        platform::setProcessLauncher([&](const std::vector<std::string>& argv, bool) {
            started.push_back(argv);
            return 0;
        });
    dialogs.clear();
    dialogs.press(platform::IDOK);
    beam->RunAnalysis();
    platform::setProcessLauncher(previous);
    EXPECT_EQ(beam->IsThereSolution(), 1) << errors();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(platform::fileExists(folder() + "struct.rtf"));
    std::vector<std::string> lines;
    for (const testing_support::ShownDialog& d : dialogs.shown())
        if (d.templateId == platform::_reporterror::IDD)
            for (const auto& [id, text] : d.texts) lines.push_back(text);
    EXPECT_EQ(lines, (std::vector<std::string>{"No display is available to show the report",
                                               "The report is saved as " + folder() + "struct.rtf"}));
}

// The solve command reads the saved structure file as a continuous beam,
// solves it in a folder of its own and prints the member's design.
TEST_F(SolveLoop, TheSolveCommandPrintsEachDesignedMember) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    project->Write(1, 1);
    const std::string file = folder() + "struct.inp";
    ASSERT_TRUE(platform::fileExists(file));
    testing_support::TempFolder dir;
    const std::string output = dir.file("out.txt");
    ASSERT_EQ(testing_support::runProgram({KELDRIN_SOLVE_COMMAND, file}, output, 300), 0) << readFile(output);
    const std::string printed = readFile(output);
    EXPECT_NE(printed.find("member 1 option 1: 2x10 Douglas Fir-Larch No. 2 bending"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find(" OK\n"), std::string::npos) << printed;
    // The deflection printed is the one of bending about the strong axis: with
    // live load on one span (0.0092 wL^4/EI, 4.44 lb/in) and dead load on
    // both (0.00541 wL^4/EI, 0.96 lb/in with the joist's weight), 144^4 /
    // (1.6e6 x 98.93) = 2.716 in per lb/in gives 0.125 in, about L/1150: a
    // ratio near 0.2 of L/240, never the 0.00 of the weak axis.
    const std::size_t at = printed.find(" deflection ");
    ASSERT_NE(at, std::string::npos) << printed;
    const double deflection = std::atof(printed.c_str() + at + 12);
    EXPECT_GT(deflection, 0.1) << printed;
    EXPECT_LT(deflection, 0.4) << printed;

    // A file of no structure kind fails.
    const std::string other = dir.file("other.inp");
    testing_support::writeFile(other, "[Common]\n");
    EXPECT_EQ(testing_support::runProgram({KELDRIN_SOLVE_COMMAND, other}, output, 60), 1) << readFile(output);
}

// The command solves a copy of the file in a scratch folder, but every
// message names the file the user gave; a file whose folder is gone names
// the folder.
TEST_F(SolveLoop, TheSolveCommandsMessagesNameTheUsersFile) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    project->Write(1, 1);
    std::string text = readFile(folder() + "struct.inp");
    const std::size_t at = text.find("\nSpacing=");
    ASSERT_NE(at, std::string::npos);
    text.insert(at + 9, "abc");
    testing_support::TempFolder dir;
    const std::string file = dir.file("garage header.inp");
    testing_support::writeFile(file, text);
    const std::string output = dir.file("out.txt");
    EXPECT_EQ(testing_support::runProgram({KELDRIN_SOLVE_COMMAND, file}, output, 300), 1) << readFile(output);
    const std::string printed = readFile(output);
    EXPECT_NE(printed.find("of [Structure] in " + file + ": \"abc"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("keldrin-solve-"), std::string::npos) << "no scratch name: " << printed;

    const std::string gone = dir.file("P1/TK3/struct.inp");
    EXPECT_EQ(testing_support::runProgram({KELDRIN_SOLVE_COMMAND, gone}, output, 60), 2);
    EXPECT_EQ(readFile(output), "solve: the folder " + dir.file("P1") + " of " + gone + " does not exist\n");
}

} // namespace

#include "platform/folder_lock.h"
#include "platform/project_dialogs.h"

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A beam whose process is killed when the design asks for its first member's
// spacing: after the analysis has written struct.out, before the design
// records are complete.
class KilledInTheDesign : public contBeam {
public:
    using contBeam::contBeam;
    bool kill = false;
    double MemberSpacing(int member) override {
        if (kill) raise(SIGKILL);
        return contBeam::MemberSpacing(member);
    }
};

class SolveSafety : public SolveLoop {
protected:
    bool exists(const char* name) { return platform::fileExists(folder() + name); }
    std::vector<std::string> temporaryFiles() {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(folder()))
            if (platform::AtomicFile::isTemporaryName(e.path().filename().string()))
                found.push_back(e.path().filename().string());
        return found;
    }
    // Makes a name of the structure folder a folder with a file in it: no
    // file can be made or written under that name, and the solve's clean-up
    // cannot remove it.
    void blockName(const char* name) {
        ASSERT_TRUE(platform::makeFolders(folder() + name + "/inside"));
    }
    void unblockName(const char* name) { std::filesystem::remove_all(folder() + name); }
    // The first lines of the error windows shown.
    std::vector<std::string> errorLines() const {
        std::vector<std::string> out;
        for (const testing_support::ShownDialog& d : dialogs.shown())
            if (d.templateId == platform::_reporterror::IDD) out.push_back(d.texts.at(platform::IDC_LINE1));
        return out;
    }
    bool toldError(const std::string& words) const {
        for (const std::string& line : errorLines())
            if (line.find(words) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SolveSafety, AKilledSolveLeavesNoSolutionAndTheNextOpenClearsItsFiles) {
    project->SetStructureType(nullptr);
    auto killed = std::make_unique<KilledInTheDesign>(project.get());
    beam = std::move(killed);
    project->SetStructureType(beam.get());
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    ASSERT_NE(beam->setup(), -1);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        static_cast<KilledInTheDesign&>(*beam).kill = true;
        beam->solve();
        _exit(0); // the design never asked for the spacing
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the solve ran to its end";
    // Where the results stand when the kill comes depends on the pass that
    // writes them; whatever the killed solve left is marked unfinished.
    ASSERT_TRUE(exists(Structure::unfinishedSolveFile)) << "the killed solve is marked unfinished";
    if (!exists("struct.out")) testing_support::writeFile(folder() + "struct.out", "results cut short");
    EXPECT_EQ(beam->IsThereSolution(), 0) << "the results of a killed solve are no solution";
    // And a save killed before its rename.
    testing_support::writeFile(folder() + "struct.inp.Ab3xYz.part", "[Common]\nUnits");

    project->SetStructureType(nullptr);
    project->SetStructureType(beam.get());
    for (const char* name : {"struct.out", "struct.idx", "timber.out", Structure::unfinishedSolveFile}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(exists(name));
    }
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});

    beam->solve();
    EXPECT_EQ(beam->SolveFailure(), "");
    EXPECT_EQ(beam->IsThereSolution(), 1) << errors();
    EXPECT_FALSE(exists(Structure::unfinishedSolveFile));
}

// Design records that cannot be written fail the design and the solve, with
// a message naming the file; no results are left to be taken for a solution.
TEST_F(SolveSafety, DesignRecordsThatCannotBeWrittenFailTheSolve) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    ASSERT_NE(beam->setup(), -1);
    if (std::filesystem::exists("/dev/full")) {
        SCOPED_TRACE("a full disk");
        Structure& s = *beam;
        ASSERT_EQ(s.feopts(), 1);
        ASSERT_EQ(s.mksegs(), 1);
        ASSERT_EQ(s.fp_open(""), 1);
        ASSERT_EQ(s.aamain(), 1) << errors();
        std::remove((folder() + "timber.out").c_str());
        ASSERT_EQ(symlink("/dev/full", (folder() + "timber.out").c_str()), 0);
        EXPECT_EQ(s.design(), 0);
        s.fp_close();
        const std::string told = "The design records " + folder() + "timber.out could not be written (";
        EXPECT_EQ(s.SolveFailure().rfind(told, 0), 0u) << s.SolveFailure();
        EXPECT_NE(errors().find(told), std::string::npos) << errors();
        std::remove((folder() + "timber.out").c_str());
    }
    {
        SCOPED_TRACE("a name that takes no file");
        blockName("timber.out");
        beam->solve();
        EXPECT_EQ(beam->SolveFailure(),
                  "The design records " + folder() + "timber.out cannot be opened (Is a directory)");
        EXPECT_EQ(beam->IsThereSolution(), 0);
        EXPECT_FALSE(exists("struct.out"));
        EXPECT_FALSE(exists(Structure::unfinishedSolveFile));
        EXPECT_TRUE(exists("telkan.txt")) << "the listing stays for the user to read";

        // The Solve command tells the user.
        boxes.clear();
        dialogs.clear();
        dialogs.press(platform::IDOK);
        beam->RunAnalysis();
        EXPECT_TRUE(toldError("timber.out cannot be opened (Is a directory)"))
            << testing::PrintToString(errorLines());
        unblockName("timber.out");
    }
    beam->solve();
    EXPECT_EQ(beam->SolveFailure(), "");
    EXPECT_EQ(beam->IsThereSolution(), 1) << errors();
}

// A member that carries no load is not "designed" as the smallest section
// with an unknown governing check: the solve says there is no load and
// leaves no solution; its self weight alone, or one load, is enough to design.
TEST_F(SolveSafety, AMemberWithoutLoadsIsNotDesigned) {
    struct Case {
        const char* what;
        double live, dead;
        int selfWeight;
        bool designed;
    };
    const Case cases[] = {
        {"no load at all", 0.0, 0.0, 0, false},
        {"its self weight only", 0.0, 0.0, 1, true},
        {"a floor live load", 40.0, 0.0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twoSpanFloorBeam(c.live);
        beam->PCode()->setPostCompDead(c.dead);
        beam->PCode()->setInclSelfWt(c.selfWeight);
        timberOption(MODE_DESIGN);
        ASSERT_NE(beam->setup(), -1);
        beam->solve();
        if (c.designed) {
            EXPECT_EQ(beam->SolveFailure(), "");
            EXPECT_EQ(beam->IsThereSolution(), 1) << errors();
            EXPECT_TRUE(exists("timber.out"));
            continue;
        }
        EXPECT_EQ(beam->SolveFailure().rfind("The structure carries no load: no member was analysed or designed.", 0),
                  0u)
            << beam->SolveFailure();
        EXPECT_EQ(beam->IsThereSolution(), 0);
        for (const char* name : {"timber.out", "design.out", "struct.out", Structure::unfinishedSolveFile}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(exists(name));
        }
        // The Solve command tells the user.
        boxes.clear();
        dialogs.clear();
        dialogs.press(platform::IDOK);
        beam->RunAnalysis();
        EXPECT_TRUE(toldError("The structure carries no load")) << testing::PrintToString(errorLines());
    }
}

// A report that cannot be written is told, with the file and the cause.
TEST_F(SolveSafety, AReportThatCannotBeWrittenIsTold) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    ASSERT_NE(beam->setup(), -1);
    beam->solve();
    ASSERT_EQ(beam->IsThereSolution(), 1) << errors();
    blockName("struct.rtf");
    dialogs.clear();
    EXPECT_EQ(beam->CreateReports(), -1);
    EXPECT_TRUE(toldError("The report " + folder() + "struct.rtf could not be written (Is a directory)"))
        << testing::PrintToString(errorLines());
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
    unblockName("struct.rtf");
    EXPECT_EQ(beam->CreateReports(), 1);
    EXPECT_TRUE(exists("struct.rtf"));
}

// The listing is the engineer's record of the run: a listing that cannot be
// put in the structure folder fails the solve, whose results are then no
// solution, and the user is told where the listing was kept.
TEST_F(SolveSafety, AListingThatCannotBeWrittenFailsTheSolve) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    ASSERT_NE(beam->setup(), -1);
    blockName("telkan.txt");
    dialogs.clear();
    beam->solve();
    const std::string told = "The analysis listing could not be copied to " + folder() + "telkan.txt; it is kept in ";
    EXPECT_TRUE(toldError(told)) << testing::PrintToString(errorLines());
    EXPECT_EQ(beam->SolveFailure().rfind(told, 0), 0u) << beam->SolveFailure();
    EXPECT_EQ(beam->IsThereSolution(), 0);
    EXPECT_FALSE(exists("struct.out"));
    EXPECT_FALSE(exists(Structure::unfinishedSolveFile));
    unblockName("telkan.txt");
    beam->solve();
    EXPECT_EQ(beam->SolveFailure(), "");
    EXPECT_EQ(beam->IsThereSolution(), 1) << errors();
    EXPECT_TRUE(exists("telkan.txt"));
}

// While another program solves the structure, a second solve is refused,
// names who holds it and leaves the first one's files alone; then it solves.
TEST_F(SolveSafety, AStructureBeingSolvedElsewhereIsInUse) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    ASSERT_NE(beam->setup(), -1);
    beam->solve();
    ASSERT_EQ(beam->IsThereSolution(), 1) << errors();
    const std::string results = readFile(folder() + "struct.out");

    platform::FolderLock other;
    ASSERT_EQ(other.take(folder() + Structure::solveLockFile), platform::FolderLock::Result::Taken);
    beam->solve();
    const std::string refusal = beam->SolveFailure();
    EXPECT_NE(refusal.find(" is in use: it is being solved by "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("process " + std::to_string(getpid())), std::string::npos) << refusal;
    EXPECT_EQ(readFile(folder() + "struct.out"), results) << "the other solve's results are untouched";
    EXPECT_EQ(beam->IsThereSolution(), 1);

    other.release();
    beam->solve();
    EXPECT_EQ(beam->SolveFailure(), "");
    EXPECT_EQ(beam->IsThereSolution(), 1);
}

// A `solve` killed before it removed its scratch folder leaves it behind; the
// next run removes it, and never the folder of a run still going.
TEST_F(SolveSafety, TheSolveCommandRemovesTheScratchFoldersOfKilledRuns) {
    twoSpanFloorBeam(40.0);
    timberOption(MODE_DESIGN);
    project->Write(1, 1);
    testing_support::TempFolder tmp;
    const std::string killed = tmp.file("keldrin-solve-Ab3xYz");
    const std::string running = tmp.file("keldrin-solve-Cd4eFg");
    for (const std::string& f : {killed, running}) {
        ASSERT_TRUE(platform::makeFolders(f + "/data/solve/1"));
        testing_support::writeFile(f + "/data/solve/1/struct.out.Hi5jKl.part", "half");
        testing_support::writeFile(f + "/running", "");
    }
    platform::FolderLock alive;
    ASSERT_EQ(alive.take(running + "/running"), platform::FolderLock::Result::Taken);
    const char* saved = std::getenv("TMPDIR");
    const std::string savedText = saved != nullptr ? saved : "";
    setenv("TMPDIR", tmp.path().c_str(), 1);
    const std::string output = tmp.file("out.txt");
    const int status = testing_support::runProgram({KELDRIN_SOLVE_COMMAND, folder() + "struct.inp"}, output, 300);
    if (saved != nullptr)
        setenv("TMPDIR", savedText.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(status, 0) << readFile(output);
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(running + "/data/solve/1/struct.out.Hi5jKl.part"));
    // The run's own scratch folder is gone too.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path())) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"keldrin-solve-Cd4eFg", "out.txt"}));
}

} // namespace
