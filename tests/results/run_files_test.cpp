// Whole runs of models read from their model block, as the analyse command
// and the solve loop run them, and the files they leave: the results file and
// its index, the listing and the error log, also when a write fails, a
// scratch file is cut between stages, or the model is unusual (element
// numbers with gaps, no nodes, a high load-case number).

#include "results_fixture.h"

#include "model/model_block.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace results_test {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

// A continuous beam of three 10 ft spans on four supports under 120 lb/ft
// (the display units of a fresh US system: feet and pounds), in one load case
// and one combination. The knobs change one thing each.
struct Beam {
    int caseNumber = 1;
    int anatype = 1;
    const char* pdeltaOnly = "N";
    std::vector<int> elementNumbers = {1, 2, 3};
    bool nodes = true;
    const char* reband = "N";
    double spanFeet = 10.0;

    std::string text() const {
        std::ostringstream m;
        const std::string c = std::to_string(caseNumber);
        m << "[TELKAN]\n[Nodes]\n";
        if (nodes)
            for (int n = 0; n < 4; ++n) m << n + 1 << " 1 " << spanFeet * n << " 0 0\n";
        m << "[Supports]\n";
        if (nodes) {
            m << "1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 32\n";
            for (int n = 2; n <= 4; ++n) m << n << " 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 32\n";
            m << "[Elements]\n";
            for (int i = 0; i < 3; ++i)
                m << elementNumbers[static_cast<std::size_t>(i)] << " 1 1 1 1\n" << i + 1 << ' ' << i + 2 << '\n';
        }
        m << "[Material]\n1 1\nSPF No.2\n1.4e+06 1.4e+06 1.4e+06 0.3 0.3 2.77778e-06 0 34.56\n";
        m << "[Properties]\n1 1 1\n2x10\n13.875 10 98.93 5.2 0 1.25 1.2 0\n";
        std::string list;
        for (int i = 0; i < 3; ++i) list += (i ? "," : "") + std::to_string(elementNumbers[static_cast<std::size_t>(i)]);
        m << "[ElementLoads]\n1 1 1\nFloor dead\n" << c << '\n' << list << "\n1 1 0\n0 1\n0 -120 0 0 0 0\n";
        m << "[Combinations]\n1 1\n1.0D\n1.0*" << c << '\n';
        m << "[Cases]\n" << c << " 1 1\nDead\n";
        m << "[OutputOptions]\ntelkan.txt\nY\nAll\nAll\nAll\nF\n" << reband << "\nN\nN\n" << anatype << '\n';
        if (anatype == 2) m << pdeltaOnly << "\nY\n0.001 0 0 30 0 0\n";
        m << "All\nAll\nAll\n[EndTELKAN]\n";
        return m.str();
    }
};

class RunFilesTest : public ResultsFixture {
protected:
    // A fresh structure read from the model text.
    void load(const Beam& beam) {
        structure = std::make_unique<ModelOnly>(project.get());
        structure->SetDescription("Three-span beam");
        std::istringstream in(beam.text());
        ASSERT_EQ(kel::ReadModelFile(*structure, in), 0);
        structure->nextElementSlot = structure->elementMapCount;
    }
    // The run as the analyse command makes it: 1 only when the stages, the
    // results file and the listing all succeeded.
    int run() {
        Structure& s = *structure;
        int result = s.feopts();
        if (result == 1) result = s.mksegs();
        if (result == 1) result = s.fp_open("telkan.txt");
        if (result != 1) return -1;
        if (beforeStages) beforeStages();
        s.SetSolutionErrorCount(0);
        result = s.aamain();
        if (s.fp_close() != 1) result = -1;
        return result;
    }
    std::string results() const { return readFile(folder() + "struct.out"); }
    std::string listing() const { return readFile(folder() + "telkan.txt"); }
    std::string errors() const { return readFile(folder() + "telkan.err"); }
    // Calls `act` whenever message line 0 of the solve window comes to show
    // `caption`, until it says it has acted.
    void atCaption(const std::string& caption, std::function<bool()> act) {
        project->GetSolveDialog().onItemText = [caption, act, done = false](int id, const std::string& text) mutable {
            if (!done && id == platform::CSOLVE::IDC_SOLVE1 && text == caption) done = act();
        };
    }
    void TearDown() override {
        project->GetSolveDialog().onItemText = nullptr;
        ResultsFixture::TearDown();
    }
    std::function<void()> beforeStages;
};

// The first-order part of a results file: everything before the second-order
// blocks, without the processing time.
std::string firstOrderPart(const std::string& text) {
    std::string part = text.substr(0, text.find("#Format for load combination displacements\r\n#Headers\r\n"
                                                "#Node-number (optional * indicating local displacement)\r\n"
                                                "#   Load-Comb DX DY DZ OX OY OZ\r\n#   Stored as: int 6(double)\r\n"
                                                "#All displacements are in inches and radians\r\n"
                                                "~P-DELTA SECOND-ORDER"));
    const std::size_t time = part.find("~PROCESSING_TIME");
    return time == std::string::npos ? part : part.substr(0, time);
}

TEST_F(RunFilesTest, ASecondOrderRunWritesTheFirstOrderResultsOfTheLinearRun) {
    load(Beam{});
    ASSERT_EQ(run(), 1) << errors();
    const std::string linear = firstOrderPart(results());
    const std::string linearIndex = readFile(folder() + "struct.idx");
    ASSERT_NE(linear.find("~VMD LINEAR FIRST-ORDER"), std::string::npos);

    Beam second;
    second.anatype = 2;
    load(second);
    ASSERT_EQ(run(), 1) << errors() << shownErrors();
    EXPECT_EQ(errors(), "") << "the printed report of the run does not fail";
    const std::string text = results();
    ASSERT_NE(text.find("~VMD P-DELTA SECOND-ORDER"), std::string::npos);
    // End forces, spans, deflections and reactions of the load case and the
    // combination: exactly those of the linear run.
    EXPECT_EQ(firstOrderPart(text), linear);
    const std::string index = readFile(folder() + "struct.idx");
    EXPECT_EQ(index.substr(0, index.find("~VMD P-DELTA SECOND-ORDER")), linearIndex);
}

TEST_F(RunFilesTest, ElementsNumberedWithGapsAreAllAnalysed) {
    Beam gaps;
    gaps.elementNumbers = {1, 2, 99};
    load(gaps);
    ASSERT_EQ(run(), 1) << errors();
    const std::string text = results();
    // Element 99 carries the third span: its member entry is in the results
    // and the middle support takes the load of two spans (11 wL/10 for the
    // inner supports of three equal spans).
    EXPECT_NE(readFile(folder() + "struct.idx").find("\r\n99 1 "), std::string::npos) << text;
    const std::regex reaction("\r\n3 \r\n1 0 ([0-9.e+-]+) ");
    std::smatch found;
    const std::size_t reactions = text.find("~CASES-REACTIONS");
    ASSERT_NE(reactions, std::string::npos);
    const std::string tail = text.substr(reactions);
    ASSERT_TRUE(std::regex_search(tail, found, reaction)) << tail;
    EXPECT_NEAR(std::stod(found[1]), 1.1 * 120.0 * 10.0, 0.5);
}

TEST_F(RunFilesTest, RenumberingAModelWithoutNodesEndsAtOnceWithAMessage) {
    Beam empty;
    empty.nodes = false;
    empty.reband = "Y";
    load(empty);
    EXPECT_EQ(run(), -1);
    EXPECT_NE(errors().find("The model has no nodes"), std::string::npos) << errors();
}

TEST_F(RunFilesTest, AHighLoadCaseNumberIsHeldOrRefusedWithAMessage) {
    load(Beam{});
    ASSERT_EQ(run(), 1) << errors();
    const std::string first = results();

    // The highest number a run holds gives the results of case 1 under its
    // own number, with tables as small as those of case 1.
    Beam high;
    high.caseNumber = 999;
    load(high);
    ASSERT_EQ(run(), 1) << errors();
    const std::string renumbered = std::regex_replace(results(), std::regex("\n999(\r| )"), "\n1$1");
    EXPECT_TRUE(renumbered.substr(0, renumbered.find("~PROCESSING_TIME")) ==
                first.substr(0, first.find("~PROCESSING_TIME")));

    // One above: refused at once, its loads neither dropped nor spread over
    // tables of a thousand empty cases.
    high.caseNumber = 1000;
    load(high);
    structure->DeleteBINFiles();
    EXPECT_EQ(run(), -1);
    EXPECT_NE(errors().find("Load case 1000 cannot be analysed: load case numbers run from 1 to 999"),
              std::string::npos)
        << errors();
    EXPECT_FALSE(platform::fileExists(folder() + "COMBS.BIN"));
}

TEST_F(RunFilesTest, TheListingCountsErrorLinesAndKeepsEachErrorOnOneLine) {
    loadScreens();
    ASSERT_EQ(structure->fp_open(""), 1);
    Structure& s = *structure;
    s.results().stageCaption = "Reading Joint Data";
    s.fnpage(nullptr, 0, 0, 0);  // page 1 begun: five header lines and a rule block
    s.fnpage(nullptr, 48, 0, 0); // the page is full
    for (int i = 0; i < 48; ++i) s.fnprint("row\n");
    ASSERT_EQ(s.run().listingLine, 55);
    s.log_err("ERROR - First\n");
    EXPECT_EQ(s.run().listingPage, 2) << "an error on a full page begins a new page";
    s.log_err("ERROR - Second\r\nwith a second line\n");
    EXPECT_EQ(s.run().listingLine, 5 + 2 + 2);
    ASSERT_EQ(s.fp_close(), 1);
    EXPECT_EQ(errors(), "ERROR - First in Module Reading Joint Data\n"
                        "ERROR - Second  with a second line in Module Reading Joint Data\n");
    // No page of the listing holds more than 55 lines.
    std::string text = listing();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\f', start);
        if (end == std::string::npos) end = text.size();
        EXPECT_LE(std::count(text.begin() + static_cast<long>(start), text.begin() + static_cast<long>(end), '\n'),
                  55);
        start = end + 1;
    }
}

TEST_F(RunFilesTest, EachRunSpoolsItsListingToAFileOfItsOwn) {
    // Two runs at once (two programs, or the analyse command beside the
    // program) with the same home folder.
    loadScreens();
    ModelOnly other(project.get());
    ASSERT_EQ(other.Getscn("TKRUNSCN", other.results().screenStrings, 800), 1);
    ASSERT_EQ(other.Getscn("TKSTDSCN", other.results().screenStrings + 800, 331), 1);
    ASSERT_EQ(structure->fp_open("first.txt"), 1);
    ASSERT_EQ(other.fp_open("second.txt"), 1);
    EXPECT_NE(structure->run().spoolPath, other.run().spoolPath);
    structure->fnpage(nullptr, 1, 0, 0);
    structure->fnprint("first run\n");
    other.fnpage(nullptr, 1, 0, 0);
    other.fnprint("second run\n");
    ASSERT_EQ(structure->fp_close(), 1);
    ASSERT_EQ(other.fp_close(), 1);
    other.exitses();
    const std::string first = readFile(folder() + "first.txt");
    const std::string second = readFile(folder() + "second.txt");
    EXPECT_NE(first.find("first run"), std::string::npos);
    EXPECT_EQ(first.find("second run"), std::string::npos);
    EXPECT_NE(second.find("second run"), std::string::npos);
    EXPECT_EQ(second.find("first run"), std::string::npos);
}

TEST_F(RunFilesTest, TheListingWritesPointDecimalsUnderAnyLocaleAndNoNegativeZero) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
    load(Beam{});
    const int result = run();
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(result, 1) << errors();
    const std::string text = listing();
    // The element table: 10 ft members along X, slope angle 0.
    EXPECT_NE(text.find("10.000"), std::string::npos) << text;
    EXPECT_EQ(text.find("10,000"), std::string::npos);
    EXPECT_FALSE(std::regex_search(text, std::regex("[0-9],[0-9]{2}"))) << "no comma decimals";
    EXPECT_FALSE(std::regex_search(text, std::regex("(^|[ (])-0(\\.0+)?([ \n)]|$)"))) << text;
    EXPECT_FALSE(std::regex_search(results(), std::regex("[0-9],[0-9]")));
}

// A file of the structure folder replaced by one on which every write fails.
void fullDisk(const std::string& path) {
    std::remove(path.c_str());
    ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
}

TEST_F(RunFilesTest, AResultsFileThatCannotBeWrittenFailsTheRun) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (const char* name : {"struct.out", "struct.idx"}) {
        SCOPED_TRACE(name);
        load(Beam{});
        beforeStages = [&] { fullDisk(folder() + name); };
        EXPECT_EQ(run(), -1);
        EXPECT_NE(errors().find(std::string(name) + " could not be written"), std::string::npos) << errors();
        EXPECT_FALSE(platform::fileExists(folder() + "struct.out")) << "no half results file is left";
        std::remove((folder() + name).c_str());
    }
}

TEST_F(RunFilesTest, AListingOrErrorLogThatCannotBeWrittenFailsTheRun) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char* name;
        std::function<void(Structure&)> inject;
        const char* told;
    };
    const Case cases[] = {
        {"listing spool",
         [](Structure& s) {
             s.run().spool.close();
             s.run().spool.open("/dev/full", std::ios::binary);
         },
         "could not be written"},
        {"error log",
         [](Structure& s) {
             s.run().errorLog.close();
             s.run().errorLog.open("/dev/full", std::ios::binary);
         },
         "error log"},
        {"printed report", [this](Structure& s) { s.run().reportPath = home.file("no folder/telkan.txt"); },
         "could not be copied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(Beam{});
        boxes.clear();
        dialogs.clear();
        beforeStages = [&] {
            c.inject(*structure);
            // One logged error, so that the error log is written.
            structure->log_err("ERROR - A logged error");
        };
        EXPECT_EQ(run(), -1);
        EXPECT_NE(shownErrors().find(c.told), std::string::npos) << shownErrors();
    }
}

TEST_F(RunFilesTest, AScratchRecordCutBetweenStagesFailsTheRun) {
    // FEDIS holds the displacements; the results stages read it back.
    for (const char* cut : {"FEDIS", "FEVEC", "FEFOR", "COMBS"}) {
        SCOPED_TRACE(cut);
        load(Beam{});
        loadScreens();
        const std::string file = folder() + cut + ".BIN";
        atCaption(structure->results().screenStrings[341], [file] {
            std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
            return true;
        });
        EXPECT_EQ(run(), -1) << "not solved with other numbers";
        EXPECT_NE(shownErrors() + errors(), "") << "the user is told";
        structure->exitses();
    }
}

TEST_F(RunFilesTest, AFailingSecondOrderCombinationListingFailsTheRun) {
    Beam second;
    second.anatype = 2;
    load(second);
    loadScreens();
    // The second-order support forces are cut before the combination listing reads them.
    const std::string file = folder() + "PDR.BIN";
    // The caption also opens the first-order combination listing, before
    // the second-order files exist.
    atCaption(structure->results().screenStrings[346], [file] {
        if (!platform::fileExists(file)) return false;
        std::filesystem::resize_file(file, std::filesystem::file_size(file) - 40);
        return true;
    });
    structure->exitses();
    EXPECT_EQ(run(), -1);
    EXPECT_NE(errors().find("second-order load combination results could not be printed"), std::string::npos)
        << errors();
}

// The analyse command copied with its program folder into a folder of the
// test's own, so that what a run writes there shows.
class AnalyseCommand : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::copy_file(std::string(KELDRIN_PROGRAM_DIR) + "/../analyse", tool(), error);
        ASSERT_FALSE(error) << error.message();
        fs::permissions(tool(), fs::perms::owner_all, fs::perm_options::add);
        fs::copy(KELDRIN_PROGRAM_DIR, install.file("program"), fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << error.message();
    }
    std::string tool() const { return install.file("analyse"); }
    // Every path under the program folder with its size.
    std::string programFolder() const {
        std::vector<std::string> entries;
        for (const auto& e : std::filesystem::recursive_directory_iterator(install.file("program")))
            entries.push_back(e.path().string() + " " +
                              (e.is_regular_file() ? std::to_string(e.file_size()) : std::string("folder")));
        std::sort(entries.begin(), entries.end());
        std::string all;
        for (const std::string& e : entries) all += e + "\n";
        return all;
    }
    testing_support::TempFolder install;
    testing_support::TempFolder work;
};

// The reaction PY of node 2 in the analyse command's output (lb).
double innerReaction(const std::string& output) {
    std::smatch found;
    const std::regex row("\n +2 +[-0-9.e+]+ +([-0-9.e+]+) ");
    const std::size_t reactions = output.find("Reactions");
    if (reactions == std::string::npos) return 0.0;
    const std::string tail = output.substr(reactions);
    return std::regex_search(tail, found, row) ? std::stod(found[1]) : 0.0;
}

TEST_F(AnalyseCommand, TwoRunsAtOnceShareNoFileAndLeaveTheProgramFolderAsItWas) {
    const std::string before = programFolder();
    Beam shortSpans, longSpans;
    longSpans.spanFeet = 20.0;
    writeFile(work.file("short.inp"), shortSpans.text());
    writeFile(work.file("long.inp"), longSpans.text());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int status[2] = {-1, -1};
        std::thread first([&] {
            status[0] = testing_support::runProgram({tool(), work.file("short.inp"), work.file("short")},
                                                    work.file("short.txt"), 300);
        });
        std::thread second([&] {
            status[1] = testing_support::runProgram({tool(), work.file("long.inp"), work.file("long")},
                                                    work.file("long.txt"), 300);
        });
        first.join();
        second.join();
        ASSERT_EQ(status[0], 0) << readFile(work.file("short.txt"));
        ASSERT_EQ(status[1], 0) << readFile(work.file("long.txt"));
        // Inner supports of three equal spans take 11 wL / 10 (w = 120 lb/ft).
        EXPECT_NEAR(innerReaction(readFile(work.file("short.txt"))), 1320.0, 1.0);
        EXPECT_NEAR(innerReaction(readFile(work.file("long.txt"))), 2640.0, 1.0);
        EXPECT_NE(readFile(work.file("short/struct.out")), readFile(work.file("long/struct.out")));
    }
    EXPECT_EQ(programFolder(), before) << "the program folder is only read";
}

TEST_F(AnalyseCommand, PrintsTheTextOfEveryMessageItMeets) {
    Beam dynamic;
    dynamic.anatype = 3;
    writeFile(work.file("dynamic.inp"), dynamic.text());
    EXPECT_EQ(testing_support::runProgram({tool(), work.file("dynamic.inp")}, work.file("out.txt"), 300), 1);
    const std::string output = readFile(work.file("out.txt"));
    EXPECT_NE(output.find("Dynamic analysis (analysis type 3) is not available"), std::string::npos) << output;
}

} // namespace
} // namespace results_test
