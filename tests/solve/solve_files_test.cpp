// Every file a Solve leaves in the structure folder, byte for byte, for a
// designed three-span floor beam, a designed column and a space frame with
// cases, combinations and an envelope. The analysis, the results stages and
// the file writers may be made faster, but must never write anything else,
// nor leave a file more or less. The one line no expected file can hold is
// when the solve ran: the running time at the end of struct.out is compared
// as "0:00:00" and the date and time in the page heads of the listing as
// "Www Mmm dd hh:mm:ss yyyy", whatever they were (both keep their lengths,
// so that the index offsets still hold).
//
// When KELDRIN_WRITE_SOLVE_FILES names a folder, the files of each solve are
// also copied there (one sub-folder per structure), so that a deliberate
// change of a format can be looked at whole before the expected files are
// replaced.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "column/cont_column.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/floor_beam_loads.h"
#include "support/frame_records.h"
#include "support/temp_folder.h"
#include "support/timber_option_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::addNodalLoad;
using testing_support::combination;
using testing_support::glulamSection;
using testing_support::matchesGolden;
using testing_support::readFile;
using testing_support::uniformLoadAlongY;

class SolveFiles : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startTimberProject("solve files tests");
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        beam.reset();
        column.reset();
        AnalysisFixture::TearDown();
    }

    // The names of the files in the structure folder.
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            if (entry.is_regular_file()) names.insert(entry.path().filename().string());
        return names;
    }

    // The bytes of a file written by the solve, with the times it holds
    // replaced as said above.
    std::string solvedFile(const std::string& file) const {
        std::string bytes = readFile(folder() + file);
        if (file == "struct.out") bytes = withoutRunTime(bytes);
        static const std::regex stamp("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}");
        return std::regex_replace(bytes, stamp, "Www Mmm dd hh:mm:ss yyyy");
    }

    // The run time at the end of struct.out, whatever it was, as no time.
    static std::string withoutRunTime(std::string text) {
        const std::string key = "~PROCESSING_TIME\r\n";
        const std::size_t at = text.rfind(key);
        if (at == std::string::npos) return text;
        const std::size_t start = at + key.size();
        const std::size_t end = text.find("\r\n", start);
        if (end != std::string::npos) text.replace(start, end - start, "0:00:00");
        return text;
    }

    // Compares the files the solve left (those not there before it) with
    // tests/solve/golden/<name>/, and the list of them with the files kept
    // there.
    void expectGoldenFiles(const std::string& name, const std::set<std::string>& before) {
        std::set<std::string> written;
        // The lock file a solve takes in the folder stays, naming its last
        // holder; it is no result.
        for (const std::string& file : filesInFolder())
            if (before.count(file) == 0 && file != Structure::solveLockFile) written.insert(file);
        const std::filesystem::path goldenFolder =
            std::filesystem::path(KELDRIN_TEST_DATA_DIR) / "solve" / "golden" / name;
        if (const char* copyTo = std::getenv("KELDRIN_WRITE_SOLVE_FILES")) {
            const std::filesystem::path target = std::filesystem::path(copyTo) / name;
            std::filesystem::create_directories(target);
            for (const std::string& file : written)
                testing_support::writeFile((target / file).string(), solvedFile(file));
        }
        std::set<std::string> expected;
        if (std::filesystem::is_directory(goldenFolder))
            for (const auto& entry : std::filesystem::directory_iterator(goldenFolder))
                expected.insert(entry.path().filename().string());
        EXPECT_EQ(written, expected) << "the files the solve left differ from those of " << goldenFolder;
        if (written.count("telkan.txt") != 0) expectEveryPageEndsWithRows(solvedFile("telkan.txt"));
        for (const std::string& file : written) {
            SCOPED_TRACE(file);
            if (expected.count(file) == 0) continue;
            EXPECT_TRUE(matchesGolden(solvedFile(file), "solve/golden/" + name + "/" + file));
        }
    }

    // No page of the listing ends with a heading: a heading block closes with
    // a rule, and its first rows go on its page (the column's element loads
    // stood alone at the foot of page 1, their rows on page 2).
    static void expectEveryPageEndsWithRows(const std::string& listing) {
        std::istringstream pages(listing);
        int number = 0;
        for (std::string page; std::getline(pages, page, '\f');) {
            std::istringstream lines(page);
            std::string last;
            for (std::string line; std::getline(lines, line);)
                if (line.find_first_not_of(" \r") != std::string::npos) last = line;
            if (last.empty()) continue; // before page 1, after the last
            ++number;
            EXPECT_NE(last.rfind("=====", 0), 0U) << "page " << number << " ends with a heading:\n" << page;
        }
    }

    // One timber option over every member of the structure: No. 2 Douglas
    // Fir-Larch dimensional lumber.
    static void timberOption(Structure& s, const char* description) {
        ASSERT_NE(testing_support::addTimberOption(s, description), nullptr);
    }

    // The solve command's own path: setup, then the passes.
    void solveStructure(Structure& s) {
        ASSERT_NE(s.setup(), -1);
        s.SetSolutionErrorCount(0);
        s.solve();
        ASSERT_GT(s.solvePasses, 0);
        ASSERT_EQ(s.IsThereSolution(), 1) << readFile(folder() + "telkan.err");
    }

    std::unique_ptr<contBeam> beam;
    std::unique_ptr<contColumn> column;
};

// Three spans of 12, 14 and 10 ft at 16 in spacing; dead 10 psf, floor live
// 40 psf patterned over the spans, self weight included (so that the design
// passes repeat until it settles) and a post of 600 lb on the middle span.
TEST_F(SolveFiles, ADesignedThreeSpanFloorBeam) {
    beam = std::make_unique<contBeam>(project.get());
    project->SetStructureType(beam.get());
    beam->setData(BEAM_FLOOR, "Three-span floor beam", "432", "0, 144, 312, 432", "4@3.5", "16", "0", 0.0,
                  12.0, 0, 0, beam->GetSubGradeModulus());
    testing_support::loadFloorWithPost(*beam, "228", 600.0);
    timberOption(*beam, "Floor beam");
    const std::set<std::string> before = filesInFolder();
    solveStructure(*beam);
    EXPECT_GT(beam->solvePasses, 1) << "the self weight of the chosen joist asks for a second pass";
    expectGoldenFiles("beam", before);
}

// A 12 ft post from the wizard under 10,000 lb of dead load.
TEST_F(SolveFiles, ADesignedColumn) {
    column = std::make_unique<contColumn>(project.get());
    project->SetStructureType(column.get());
    column->PCode()->setLoadsActDown(1);
    column->setDesignMode("Timber");
    column->SetWizardColumnType(COLUMN_SINGLE_STORY);
    column->SetSimpleWizardLength("144");
    column->SetSimpleWizardAxial(10000.0);
    column->CopyFromWizard();
    const std::set<std::string> before = filesInFolder();
    solveStructure(*column);
    expectGoldenFiles("column", before);
}

// Two bays by one of 12 ft, 10 ft high, columns fixed at the base. Case 1:
// roof weight at the top nodes; case 2: wind along X; case 3: a uniform load
// on the beams along X. Two combinations and their envelope.
TEST_F(SolveFiles, ASpaceFrameWithCasesCombinationsAndAnEnvelope) {
    Structure& s = *structure;
    project->SetStructureType(structure.get());
    s.nodes.clear();
    s.elements.clear();
    s.materials.clear();
    s.properties.clear();
    s.nodalLoads.clear();
    s.elementLoads.clear();
    s.nodeMap.clear();
    s.elementMap.clear();
    s.elementGroups.clear();
    s.nodes.setCount(0);
    s.maxNodeNumber = 0;
    s.elementCount = 0;
    s.elementMapCount = 0;
    s.outputOptions.echo = "N";
    const double a = 144.0, h = 120.0;
    auto node = [&](int number, double x, double y, double z) {
        ninfo n;
        n.activity = 1;
        n.number = number;
        n.x = x;
        n.y = y;
        n.z = z;
        if (y == 0.0) std::fill(std::begin(n.code), std::end(n.code), 1);
        s.nodes.push_back(n);
        if (static_cast<int>(s.nodeMap.size()) < number) s.nodeMap.resize(static_cast<std::size_t>(number));
        s.nodeMap[static_cast<std::size_t>(number - 1)] = static_cast<int>(s.nodes.size());
        s.nodes.setCount(static_cast<int>(s.nodes.size()));
        s.maxNodeNumber = std::max(s.maxNodeNumber, number);
    };
    auto member = [&](int node1, int node2) {
        elinfo e;
        e.activity = 1;
        e.number = static_cast<int>(s.elements.size()) + 1;
        e.group = 1;
        e.mat = 1;
        e.prop = 1;
        e.node1 = node1;
        e.node2 = node2;
        s.elements.push_back(e);
        s.elementMap.push_back(e.number);
        s.elementGroups.push_back(static_cast<char>(e.group));
        s.elementMapCount = static_cast<int>(s.elements.size());
        s.elementCount = static_cast<int>(s.elements.size());
        s.nextElementSlot = s.elementMapCount;
    };
    // Nodes 1-6 on the ground, 7-12 at the top, each level row by row.
    for (int level = 0; level < 2; ++level)
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 3; ++i) node(1 + i + 3 * k + 6 * level, a * i, h * level, a * k);
    for (int n = 1; n <= 6; ++n) member(n, n + 6);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 2; ++i) member(7 + i + 3 * k, 8 + i + 3 * k);
    for (int i = 0; i < 3; ++i) member(7 + i, 10 + i);
    glulamSection(s);
    addNodalLoad(s, "1", "7-12", 0.0, -2000.0);
    addNodalLoad(s, "2", "7,10", 750.0, 0.0);
    s.elementLoads = {uniformLoadAlongY("3", "7-10", -25.0)};
    s.elementLoads.setCount(1);
    s.combinations = {combination(1, "1.2*1,1.6*3"), combination(2, "0.9*1,1*2,0.5*3")};
    s.combinations.setCount(2);
    st_envls envelope;
    envelope.activity = 1;
    envelope.number = 1;
    envelope.comb_list = "1,2";
    s.envelopes = {envelope};
    s.envelopes.setCount(1);

    const std::set<std::string> before = filesInFolder();
    ASSERT_EQ(s.feopts(), 1);
    ASSERT_EQ(s.mksegs(), 1);
    s.SetSolutionErrorCount(0);
    s.solve();
    ASSERT_EQ(s.solvePasses, 1);
    expectGoldenFiles("frame", before);
}

} // namespace
