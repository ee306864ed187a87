// Where the command-line tools make their scratch folders: where TMPDIR says
// when it is set, else in a memory folder with room to spare, else in the
// temporary folder; and a solve gives the same answer wherever it ran.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "platform/os.h"
#include "support/analysis_fixture.h"
#include "support/environment_variable.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/timber_option_setup.h"
#include "tools/tool_session.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>
#include <filesystem>
#include <string>

namespace {

using testing_support::EnvironmentVariable;
using testing_support::TempFolder;

TEST(ScratchFolder, TheUsersChoiceThenAMemoryFolderWithRoomThenTheTemporaryFolder) {
    TempFolder memory;
    TempFolder chosen;
    testing_support::writeFile(memory.file("plain-file"), "x");
    EnvironmentVariable tmpdir("TMPDIR");
    const std::string temporary = [&] {
        tmpdir.unset();
        return platform::tempFolder();
    }();
    ASSERT_EQ(temporary, "/tmp/");
    struct Case {
        const char* what;
        bool setTmpdir;
        std::string tmpdirValue;
        std::string memoryFolder;
        unsigned long long room;
        std::string expected;
    };
    const Case cases[] = {
        {"TMPDIR wins over a usable memory folder", true, chosen.path(), memory.path(), 0,
         chosen.path() + "/"},
        {"an empty TMPDIR is no choice", true, "", memory.path(), 0, memory.path() + "/"},
        {"a memory folder with room", false, "", memory.path(), 0, memory.path() + "/"},
        {"its separator kept as given", false, "", memory.path() + "/", 0, memory.path() + "/"},
        {"a memory folder without the room asked for", false, "", memory.path(), ULLONG_MAX, temporary},
        {"a memory folder that does not exist", false, "", memory.file("none"), 0, temporary},
        {"a file where the memory folder should be", false, "", memory.file("plain-file"), 0, temporary},
        {"no memory folder named", false, "", "", 0, temporary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setTmpdir)
            tmpdir.set(c.tmpdirValue);
        else
            tmpdir.unset();
        EXPECT_EQ(kel::tools::scratchParent(c.memoryFolder, c.room), c.expected);
    }
}

class ScratchFolderSolve : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("scratch folder solve");
        copyTimberDatabases();
    }

    // A floor beam with one timber option, saved; the path of its file.
    std::string savedBeam() {
        auto beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
        beam->setData(BEAM_FLOOR, "Floor beam", "288", "0, 144, 288", "3@3.5", "16", "0", 0.0, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        Codes& codes = *beam->PCode();
        codes.SetBldgCode(1);
        codes.setPostCompDead(10.0);
        codes.setFloor(40.0);
        TimberOption* option = testing_support::addTimberOption(*beam, "Floor joists");
        EXPECT_NE(option, nullptr);
        if (option == nullptr) return "";
        project->Write(1, 1);
        project->SetStructureType(nullptr);
        return folder() + "struct.inp";
    }
};

// The same beam solved by the command with its scratch folder in the folder
// TMPDIR names and where the command chooses itself prints the same lines.
TEST_F(ScratchFolderSolve, TheSolveAnswersTheSameWhereverItsScratchFolderLies) {
    const std::string input = savedBeam();
    ASSERT_FALSE(input.empty());
    TempFolder tmp;
    EnvironmentVariable tmpdir("TMPDIR");

    tmpdir.set(tmp.path());
    const std::string inTmpdir = tmp.file("in-tmpdir.txt");
    ASSERT_EQ(testing_support::runProgram({KELDRIN_SOLVE_COMMAND, input}, inTmpdir, 300), 0)
        << testing_support::readFile(inTmpdir);
    tmpdir.unset();
    const std::string chosen = tmp.file("chosen.txt");
    ASSERT_EQ(testing_support::runProgram({KELDRIN_SOLVE_COMMAND, input}, chosen, 300), 0)
        << testing_support::readFile(chosen);

    const std::string printed = testing_support::readFile(inTmpdir);
    EXPECT_NE(printed.find("analysed: 1 member"), std::string::npos) << printed;
    EXPECT_NE(printed.find("member 1 option 1: "), std::string::npos) << printed;
    EXPECT_EQ(testing_support::readFile(chosen), printed);
    // The first run's scratch folder is gone from the folder TMPDIR named.
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        left += entry.path().filename().string().rfind("keldrin-solve-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(left, 0);
}

// The command ends by returning from main, as any program that runs a solve
// may: its exit handlers and the threads that shared the solve end in turn,
// and no run of several at once ends in an abort or a sanitizer's report
// (either fails the status). Each prints the same lines.
TEST_F(ScratchFolderSolve, SolvesThatEndByReturningEndCleanlyAlsoFourAtOnce) {
    const std::string input = savedBeam();
    ASSERT_FALSE(input.empty());
    TempFolder outputs;
    constexpr int runs = 8, atOnce = 4;
    std::vector<int> statuses(runs, -2);
    for (int first = 0; first < runs; first += atOnce) {
        std::vector<std::thread> running;
        for (int r = first; r < first + atOnce; ++r)
            running.emplace_back([&, r] {
                statuses[static_cast<std::size_t>(r)] = testing_support::runProgram(
                    {KELDRIN_SOLVE_COMMAND, input}, outputs.file("run" + std::to_string(r) + ".txt"), 300);
            });
        for (std::thread& t : running) t.join();
    }
    const std::string first = testing_support::readFile(outputs.file("run0.txt"));
    EXPECT_NE(first.find("member 1 option 1: "), std::string::npos) << first;
    for (int r = 0; r < runs; ++r) {
        SCOPED_TRACE(r);
        const std::string printed = testing_support::readFile(outputs.file("run" + std::to_string(r) + ".txt"));
        EXPECT_EQ(statuses[static_cast<std::size_t>(r)], 0) << printed;
        EXPECT_EQ(printed, first);
    }
}

} // namespace
