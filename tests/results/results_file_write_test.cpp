#include "results_fixture.h"

#include "platform/os.h"
#include "project/bfile.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"

#include <cstdio>

#include <regex>

namespace results_test {
namespace {

using testing_support::matchesGolden;
using testing_support::readFile;

using Rows = std::vector<std::vector<double>>;

class ResultsFileWrite : public ResultsFixture {
protected:
    // Three nodes: a support at 1, a free node 2 and a support with its own
    // axes at 3; two load cases and two combinations (1.4 x case 1 and
    // 1.2 x case 1 + 1.6 x case 2) over them, and one envelope of both.
    void SetUp() override {
        ResultsFixture::SetUp();
        loadScreens();
        setNodes({{1, 'Y'}, {2, 'N'}, {3, 'Y' | 0x80}});
        Structure& s = *structure;
        s.results().loadCaseCount = 2;
        s.casePrintFlags = {1, 1};
        s.results().combinationColumns = 2;
        st_envls envelope;
        envelope.activity = 1;
        envelope.number = 1;
        envelope.comb_list = "1,2";
        s.envelopes = {envelope};
        s.envelopes.setCount(1);
        writeNodeFile(
            "FEDIS", 2,
            {{1, Rows(6, {0.0, 0.0})},
             {2, Rows{{0.001, 0.0005}, {-0.25, -0.125}, {0, 0}, {0, 0}, {0, 0}, {-0.0125, -0.00625}}},
             {3, Rows{{0.002, 0.001}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0.01, 0.005}}}});
        // Forces passed to the supports; the reactions are their opposites.
        writeNodeFile("FER", 2,
                      {{1, Rows{{0, 0}, {-600, -300}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                       {3, Rows{{-50, -25}, {-400, -200}, {0, 0}, {0, 0}, {0, 0}, {1200, 600}}},
                       {4, Rows{{50, 25}, {1000, 500}, {0, 0}, {-50, -25}, {-1000, -500}, {0, 0}}}});
        writeCombinations({{1.4, 0.0}, {1.2, 1.6}});
        // No element has end forces: the member blocks hold their headers only.
        BFile forces(project.get(), "FEFOR", 8);
        BFile second(project.get(), "PDFOR", 8);
    }

    std::string out() const { return readFile(folder() + "struct.out"); }
    std::string idx() const { return readFile(folder() + "struct.idx"); }
};

TEST_F(ResultsFileWrite, NodeBlocksAndIndexAsTheFormatGivesThem) {
    structure->results().solveStartTime = platform::now() - 3661;
    structure->asci_out();
    std::string text = out();
    // The run time is measured to the second; a tick during the test may
    // add one.
    const std::regex time("~PROCESSING_TIME\r\n1:01:0[12]\r\n$");
    ASSERT_TRUE(std::regex_search(text, time)) << text.substr(text.size() > 40 ? text.size() - 40 : 0);
    text = std::regex_replace(text, time, "~PROCESSING_TIME\r\n1:01:01\r\n");
    EXPECT_TRUE(matchesGolden(text, "results/golden/nodes_struct.out"));
    EXPECT_TRUE(matchesGolden(idx(), "results/golden/nodes_struct.idx"));
    EXPECT_EQ(project->GetMessage3(), "ASCII Output");
    EXPECT_EQ(shownErrors(), "");
}

TEST_F(ResultsFileWrite, InactiveCasesAreLeftOutButCounted) {
    structure->casePrintFlags = {0, 1};
    structure->asci_out();
    const std::string text = out();
    EXPECT_NE(text.find("~CASES-DISPLACEMENTS\r\n1\r\n1 \r\n2 0 0 0 0 0 0\r\n2 \r\n2 0.0005"),
              std::string::npos);
    EXPECT_NE(idx().find("~CASES-REACTIONS\r\n2 1\r\n"), std::string::npos);
    EXPECT_NE(text.find("~CASES-FORCES\r\n2 1\r\n"), std::string::npos);
}

TEST_F(ResultsFileWrite, MissingScratchFilesEndTheStagesWithTheTimeLine) {
    struct Case {
        const char* removed;
        const char* message; // the file the user is told of
        const char* present; // a block that must still be written
        const char* absent;  // a block that must not be
    };
    // Every missing file fails the writer: results without what the analysis
    // wrote would be taken for the whole solution.
    for (const Case& c : {Case{"FEDIS", "FEDIS", "~NO. ENVELOPES", "~CASES-DISPLACEMENTS"},
                          Case{"COMBS", "COMBS", "~CASES-REACTIONS", "~COMBINATIONS-DISPLACEMENTS"},
                          Case{"FER", "FER", "~CASES-DISPLACEMENTS", "~COMBINATIONS-DISPLACEMENTS"}}) {
        SCOPED_TRACE(c.removed);
        TearDown();
        SetUp();
        std::remove((folder() + c.removed + ".BIN").c_str());
        dialogs.clear();
        boxes.clear();
        EXPECT_EQ(structure->asci_out(), -1);
        const std::string text = out();
        EXPECT_NE(text.find(c.present), std::string::npos);
        EXPECT_EQ(text.find(c.absent), std::string::npos);
        EXPECT_NE(text.find("~PROCESSING_TIME\r\n"), std::string::npos);
        EXPECT_NE(shownErrors().find(c.message), std::string::npos) << shownErrors();
    }
}

TEST_F(ResultsFileWrite, SecondOrderOnlyWritesTheSecondOrderCombinations) {
    Structure& s = *structure;
    s.outputOptions.anatype = 2;
    s.run().pdeltaOnly = 1;
    writeNodeFile("PDDIS", 2,
                  {{1, Rows(6, {0.0, 0.0})},
                   {2, Rows{{0.003, 0.004}, {-0.5, -0.75}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                   {3, Rows(6, {0.0, 0.0})}});
    writeNodeFile("PDR", 2,
                  {{1, Rows{{0, 0}, {-840, -1200}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                   {3, Rows{{-70, -100}, {-560, -800}, {0, 0}, {0, 0}, {0, 0}, {1680, 2400}}}});
    s.asci_out();
    const std::string text = out();
    EXPECT_EQ(text.find("~LINEAR FIRST-ORDER"), std::string::npos);
    EXPECT_NE(text.find("~P-DELTA SECOND-ORDER\r\n~COMBINATIONS-DISPLACEMENTS\r\n1 \r\n1 0 0 0 0 0 0\r\n"
                        "2 0 0 0 0 0 0\r\n2 \r\n1 0.003 -0.5 0 0 0 0\r\n2 0.004 -0.75 0 0 0 0\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("~P-DELTA SECOND-ORDER\r\n~COMBINATIONS-REACTIONS\r\n1 \r\n1 0 840 0 0 0 0\r\n"),
              std::string::npos);
    EXPECT_NE(idx().find("~VMD P-DELTA SECOND-ORDER\r\n~COMBINATIONS-FORCES\r\n2 2\r\n"), std::string::npos);
    EXPECT_EQ(s.results().resultsPass, 0);
}

} // namespace
} // namespace results_test
