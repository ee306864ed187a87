#include "results_fixture.h"

#include "core/parallel.h"
#include "project/bfile.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>

namespace results_test {
namespace {

using testing_support::readFile;
using Rows = std::vector<std::vector<double>>;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

class ReportTables : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        loadScreens();
        Structure& s = *structure;
        s.results().loadCaseCount = 2;
        s.casePrintFlags = {1, 1};
        s.outputOptions.prn_report = "N";
    }
    // The listing as the run leaves it in the structure folder.
    std::string listing() {
        structure->fp_close();
        return readFile(folder() + "telkan.txt");
    }
    // Every page of the listing fits 55 lines of 132 columns.
    void expectPaged(const std::string& text) {
        std::size_t start = 0;
        int pages = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\f', start);
            if (end == std::string::npos) end = text.size();
            const std::vector<std::string> lines = linesOf(text.substr(start, end - start));
            int used = 0;
            for (const std::string& l : lines) {
                EXPECT_LE(l.size(), 132u) << l;
                if (!l.empty() || used > 0) ++used;
            }
            EXPECT_LE(used, 56) << "page " << pages; // the rule line after the form feed and 55 lines
            start = end + 1;
            ++pages;
        }
    }
    const char* entry(int n) const { return structure->results().screenStrings[n]; }
};

TEST_F(ReportTables, DisplacementsRunOverPagesWithTheirHeaderOnEach) {
    std::vector<NodeSpec> nodes;
    std::vector<std::pair<int, Rows>> records;
    for (int n = 1; n <= 40; ++n) {
        nodes.push_back({n, static_cast<unsigned char>(n == 5 ? ('N' | 0x80) : 'N')});
        records.push_back({n, Rows{{0.001 * n, 0.002 * n}, {-0.01 * n, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    }
    setNodes(nodes);
    writeNodeFile("FEDIS", 2, records);
    ASSERT_EQ(structure->fp_open(""), 1);
    EXPECT_EQ(structure->fedis(), 19);
    const std::string text = listing();
    expectPaged(text);
    // 40 nodes of 3 lines do not fit one page: the header block starts every page.
    const std::string head = entry(170);
    int headers = 0;
    for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) ++headers;
    EXPECT_GE(headers, 3);
    // One form feed starts each page and one ends the listing.
    EXPECT_EQ(headers + 1, static_cast<int>(std::count(text.begin(), text.end(), '\f')));
    // The first row of a node carries its number and mark, the next only the case.
    EXPECT_NE(text.find("     5*      1 "), std::string::npos) << text;
    EXPECT_NE(text.find("\n             2           0.01 "), std::string::npos);
    const std::regex first("\n +[0-9]+[ *] +1 +");
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), first), std::sregex_iterator()),
              40);
}

// The nodes' lines are made apart in batches and printed in the list's order:
// the same listing whether one thread or every core made them, the header
// only where a page starts, across the batches.
TEST_F(ReportTables, ALongTableMadeOnEveryCoreIsPrintedInListOrder) {
    std::vector<NodeSpec> nodes;
    std::vector<std::pair<int, Rows>> records;
    for (int n = 1; n <= 150; ++n) {
        nodes.push_back({n, 'N'});
        records.push_back({n, Rows{{0.001 * n, -0.002 * n}, {0.5, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    }
    setNodes(nodes);
    writeNodeFile("FEDIS", 2, records);
    structure->outputOptions.displ_list = "150,1-149";
    const std::regex stamp("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}");
    std::vector<std::string> listings;
    for (int threads : {1, 8}) {
        kel::setParallelThreads(threads);
        ASSERT_EQ(structure->fp_open(""), 1);
        EXPECT_EQ(structure->fedis(), 19);
        listings.push_back(std::regex_replace(listing(), stamp, "STAMP"));
    }
    kel::setParallelThreads(0);
    EXPECT_EQ(listings[0], listings[1]);
    const std::string& text = listings[1];
    expectPaged(text);
    const std::string head = entry(170);
    int headers = 0;
    for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) ++headers;
    EXPECT_EQ(headers + 1, static_cast<int>(std::count(text.begin(), text.end(), '\f')));
    const std::regex first("\n +([0-9]+)  +1 +");
    std::vector<int> order;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), first); m != std::sregex_iterator(); ++m)
        order.push_back(std::stoi((*m)[1]));
    ASSERT_EQ(order.size(), 150u);
    EXPECT_EQ(order.front(), 150);
    for (int i = 1; i < 150; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST_F(ReportTables, ReactionsOfListedSupportsWithReversedSignsAndTotals) {
    setNodes({{1, 'Y'}, {2, 'N'}, {3, 'Y' | 0x80}});
    writeNodeFile("FER", 2,
                  {{1, Rows{{0, 0}, {-600, -300}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                   {3, Rows{{-50, -25}, {-400, -200}, {0, 0}, {0, 0}, {0, 0}, {1200, 600}}},
                   {4, Rows{{50, 25}, {1000, 500}, {0, 0}, {-50, -25}, {-1000, -500}, {0, 0}}}});
    structure->outputOptions.reacts_list = "3,2,7,1";
    ASSERT_EQ(structure->fp_open(""), 1);
    EXPECT_EQ(structure->fereact(), 21);
    const std::string text = listing();
    const std::size_t node3 = text.find("     3*      1             50          400 ");
    const std::size_t node1 = text.find("     1       1              0          600 ");
    ASSERT_NE(node3, std::string::npos) << text;
    ASSERT_NE(node1, std::string::npos) << text;
    EXPECT_LT(node3, node1); // the order of the list
    EXPECT_EQ(text.find("\n     2       1 "), std::string::npos);
    EXPECT_EQ(text.find("\n     7       1 "), std::string::npos);
    // Totals: applied loads as stored, reactions reversed.
    EXPECT_NE(
        text.find("     1             50         1000            0           50         1000            0\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("settlements"), std::string::npos);
}

TEST_F(ReportTables, CombinationListWrapsLongCombinationsAndSkipsEmptyOnes) {
    Structure& s = *structure;
    setNodes({{1, 'Y'}});
    s.results().loadCaseCount = 12;
    s.casePrintFlags.assign(12, 1);
    s.casePrintFlags[11] = 0;
    s.results().combinationColumns = 3;
    s.results().combinationNumbers = {1, 2, 3};
    s.cases.clear();
    s.combinations.clear();
    for (int i = 1; i <= 12; ++i) {
        st_cases c;
        c.activity = 1;
        c.number = i;
        c.description = "Case description " + std::to_string(i);
        s.cases.push_back(c);
    }
    s.cases.setCount(12);
    for (int i = 1; i <= 3; ++i) {
        st_combs c;
        c.activity = 1;
        c.number = i;
        c.description = "Combination " + std::to_string(i);
        c.factors = "1*1";
        s.combinations.push_back(c);
    }
    s.combinations.setCount(3);
    std::vector<std::vector<double>> rows(3, std::vector<double>(12, 0.0));
    for (int j = 0; j < 12; ++j) rows[0][static_cast<std::size_t>(j)] = 1.25;
    rows[1][11] = 1.0; // only an unselected case: no line at all
    rows[2][0] = 0.9;
    writeCombinations(rows);
    writeNodeFile("FEDIS", 12, {});
    writeNodeFile("FER", 12, {});
    s.outputOptions.displ_list = "";
    s.outputOptions.reacts_list = "";
    ASSERT_EQ(s.fp_open(""), 1);
    EXPECT_EQ(s.fecombs(), 22);
    const std::string text = listing();
    expectPaged(text);
    const std::vector<std::string> lines = linesOf(text);
    int continuation = 0;
    for (const std::string& l : lines) {
        if (l.rfind("     ", 0) == 0 && l.find("LC") != std::string::npos) ++continuation;
    }
    EXPECT_GE(continuation, 2) << text;
    EXPECT_NE(text.find("1.25 x LC11 (Case description 11)"), std::string::npos);
    EXPECT_EQ(text.find("LC12"), std::string::npos);
    EXPECT_EQ(text.find("Combination 2"), std::string::npos);
    EXPECT_NE(text.find("Combination 3"), std::string::npos);
}

TEST_F(ReportTables, AFailedCombinationTableEndsTheRunAsAFailure) {
    Structure& s = *structure;
    setNodes({{1, 'Y'}});
    s.results().combinationColumns = 1;
    s.results().combinationNumbers = {1};
    writeCombinations({{1.0, 1.0}});
    // No FEDIS: the combination displacements cannot be printed.
    ASSERT_EQ(s.fp_open(""), 1);
    EXPECT_EQ(s.runStage(21), -1);
    EXPECT_GT(s.AnySolutionErrors(), 0);
    s.fp_close();
    EXPECT_NE(readFile(folder() + "telkan.err").find("load combination"), std::string::npos);
}

} // namespace
} // namespace results_test
