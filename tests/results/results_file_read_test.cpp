/*
 * Checks that the readers of Structure turn the results text and its index into in-memory tables,
 * and that they return -1 for input they cannot use. SetUp builds a small model and loads both
 * texts into strings; the read helpers wrap those strings in streams, call one reader and leave
 * the result in the structure for the test to inspect. The damage tests edit one string, read,
 * then restore it. Tables belong to the structure and outlive a read, so they are freed between
 * reads in a loop and again in TearDown.
 */
#include "results/member_span_results.h"
#include "results_fixture.h"
#include "solver/results_state.h"

#include <array>
#include <functional>
#include <sstream>

namespace results_test {
namespace {

using testing_support::readFile;

std::string golden(const std::string& name) {
    return readFile(std::string(KELDRIN_TEST_DATA_DIR) + "/results/golden/" + name);
}

// Elements 1 and 2 (beams at record positions 1 and 2); only element 1 has
// results in the files.
class ResultsFileRead : public ResultsFixture {
protected:
    // The model must match the golden files: node and element numbers found in the index are
    // looked up in what is set here. The element records, the map and both counts describe the
    // same two elements, so a change to one needs the others changed too.
    void SetUp() override {
        ResultsFixture::SetUp();
        Structure& s = *structure;
        setNodes({{1, 'Y'}, {2, 'N'}, {3, 'Y' | 0x80}});
        s.elements.assign(2, elinfo{});
        s.elements[0].number = 1;
        s.elements[1].number = 2;
        s.elementMap = {1, 2};
        s.elementCount = 2;
        s.elementMapCount = 2;
        outText = golden("members_struct.out");
        indexText = golden("members_struct.idx");
    }
    // Releases the tables of all three readers before the base TearDown, whichever of them the
    // test used. The calls therefore also run after failed reads and when a reader was never
    // called.
    void TearDown() override {
        structure->FreeVMD();
        structure->spanResults()._free3spc(2, 2);
        structure->spanResults()._freeReact();
        ResultsFixture::TearDown();
    }
    // Builds new streams on every call, so each read starts at the beginning and sees the current
    // contents of outText and indexText. The damage tests rely on this when they edit the strings.
    int readVMD(int number, LoadDisplayMode mode) {
        std::istringstream out(outText), index(indexText);
        return structure->ReadVMD(out, index, number, FIRST_ORDER_ANALYSIS, mode);
    }
    int readBUVM(int element, int& columns) {
        std::istringstream out(outText), index(indexText);
        return structure->ReadBUVM(out, index, element, FIRST_ORDER_ANALYSIS, DISPLAY_CASES, columns);
    }
    // Both columns and local are outputs: the number of load columns read, and whether the node's
    // reactions are flagged as local, 1 for node 3 and 0 for node 2.
    int readReact(int node, LoadDisplayMode mode, int& columns, int& local) {
        std::istringstream out(outText), index(indexText);
        return structure->ReadReact(out, index, node, FIRST_ORDER_ANALYSIS, mode, columns, local);
    }

    std::string outText;
    std::string indexText;
};

using Row = std::array<double, 13>;

TEST_F(ResultsFileRead, PointLinesOfOneCaseForEverySpan) {
    ASSERT_EQ(readVMD(2, DISPLAY_CASES), 1);
    const Structure& s = *structure;
    ASSERT_EQ(s.results().vmd.size(), 2u);
    ASSERT_EQ(s.results().vmd[0].size(), 2u);
    EXPECT_EQ(s.results().pts[0], (std::vector<std::int32_t>{2, 2}));
    EXPECT_EQ(s.elements[0].span_count, 2);
    // Indexed by element, span and point. A case line in the text holds twelve numbers, so the
    // thirteenth value stays 0. Index 11 is the position along the span: 0 at this first point,
    // 120 at the second point checked below.
    EXPECT_EQ(s.results().vmd[0][0][0], (Row{20, 0, 0, 0, 0, 200, 1000, -0.2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.results().vmd[0][1][1], (Row{20, 0, 0, 0, 0, -200, 2001, -0.2, 0, 0, 0, 120, 0}));
    EXPECT_TRUE(s.results().vmd[1].empty()); // element 2 has no results
}

TEST_F(ResultsFileRead, NumberMinusOneTakesTheFirstColumnOfEachSpan) {
    ASSERT_EQ(readVMD(-1, DISPLAY_CASES), 1);
    // The leading 10 shows that the first column was taken; the same reader gives 20 when asked
    // for case 2.
    EXPECT_EQ(structure->results().vmd[0][1][0], (Row{10, 0, 0, 0, 0, 100, 2000, -0.1, 0, 0, 0, 0, 0}));
}

TEST_F(ResultsFileRead, EnvelopeRowsHoldTheMaximumAndMinimumLines) {
    ASSERT_EQ(readVMD(1, DISPLAY_ENVELOPES), 1);
    // Two lines of six values are woven into one row: the maxima 30 1 2 3 4 5 go to indexes 0 to
    // 3, 5 and 6, the minima -30 -1 -2 -3 -4 -5 to indexes 4, 7 to 10 and 12. Index 11 keeps the
    // position, as in a case row.
    EXPECT_EQ(structure->results().vmd[0][0][0], (Row{30, 1, 2, 3, -30, 4, 5, -1, -2, -3, -4, 0, -5}));
    EXPECT_EQ(structure->results().vmd[0][1][1], (Row{31, 1, 2, 3, -31, 4, 5, -1, -2, -3, -4, 120, -5}));
}

TEST_F(ResultsFileRead, AnAbsentCaseOrSectionFails) {
    EXPECT_EQ(readVMD(3, DISPLAY_CASES), -1);
    EXPECT_EQ(readVMD(1, DISPLAY_COMBINATIONS), -1);
}

TEST_F(ResultsFileRead, StationBlocksFillTheSpanArrays) {
    int columns = 0;
    ASSERT_EQ(readBUVM(1, columns), 1);
    EXPECT_EQ(columns, 2);
    const Structure& s = *structure;
    EXPECT_EQ(s.spanResults()._nbrks[1][1], 2);
    EXPECT_EQ(s.spanResults()._xp[1][1][1], 120.0);
    EXPECT_EQ(s.spanResults()._co[0][0][1][1], 11.0);
    EXPECT_EQ(s.spanResults()._wl[0][1][1][0], -2.0);
    EXPECT_EQ(s.spanResults()._vl[1][1][2][0], 2.0);
    EXPECT_EQ(s.spanResults()._vr[0][1][1][1], 201.0);
    EXPECT_EQ(s.spanResults()._ml[0][1][0][1], 2001.0);
    EXPECT_EQ(s.spanResults()._mr[0][1][0][1], 2002.0);
    EXPECT_EQ(s.spanResults()._st[1][0][5][1], 0.8333);
    EXPECT_EQ(s.spanResults()._inf[0][0][3], 120.0);
    EXPECT_EQ(s.spanResults()._maxmom[0][0][1], 1000.0);
    EXPECT_EQ(s.spanResults()._xdist[0][0][1], 60.0);
    EXPECT_EQ(s.spanResults()._maxd[1][0][0], -0.1);
    EXPECT_EQ(s.spanResults()._tmaxd[1][0][0], -0.2);
    EXPECT_EQ(s.spanResults()._drift[1][0][0], 0.002);
    EXPECT_EQ(s.spanResults()._disp[1][1][0], -0.02);
    EXPECT_EQ(s.spanResults()._disp[0][5][1], 0.002);
}

TEST_F(ResultsFileRead, StationBlocksOfOneNumberForEveryElement) {
    std::istringstream out(outText), index(indexText);
    // Here one load number is read for all elements, so columns stand for elements. In the
    // one-element read above they stand for load cases.
    ASSERT_EQ(structure->ReadBUVM(out, index, 2, 2, FIRST_ORDER_ANALYSIS, DISPLAY_CASES), 1);
    // Column = record index of the element.
    EXPECT_EQ(structure->spanResults()._co[0][0][1][1], 12.0);
    EXPECT_EQ(structure->spanResults()._vl[1][0][2][0], 2.0);
    EXPECT_EQ(structure->spanResults()._maxmom[1][0][0], 1000.0);
}

TEST_F(ResultsFileRead, AnElementWithoutEntryIsAFailure) {
    int columns = 0;
    // Element 2 is in the model but not in the index. This reader treats that as an error, while
    // ReadVMD succeeds and leaves the element's entry empty, and ReadReact gives zeros for a node.
    EXPECT_EQ(readBUVM(2, columns), -1);
}

TEST_F(ResultsFileRead, ReactionsOfOneNode) {
    int columns = 0, local = 0;
    ASSERT_EQ(readReact(3, DISPLAY_CASES, columns, local), 1);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(local, 1);
    // The first index is the reaction component and the second the load column, so this is the
    // last of six components for case 1, and the next check is the first component for case 2.
    EXPECT_EQ(structure->spanResults()._reacts[5][0], -1200.0);
    EXPECT_EQ(structure->spanResults()._reacts[0][1], 25.0);
    structure->spanResults()._freeReact();

    // A node without entry (no support) reads as zero reactions.
    ASSERT_EQ(readReact(2, DISPLAY_CASES, columns, local), 1);
    EXPECT_EQ(local, 0);
    EXPECT_EQ(structure->spanResults()._reacts[1][0], 0.0);
    structure->spanResults()._freeReact();

    // No writer gives envelope reactions.
    EXPECT_EQ(readReact(3, DISPLAY_ENVELOPES, columns, local), -1);
    EXPECT_NE(shownErrors().find("GetReact"), std::string::npos) << shownErrors();
}

// Each case changes one spot in one text and expects -1 from the reader that uses it. The index
// line "1 2 182" reads as element 1, two spans, offset 182. The value 4294967297 is 2^32 + 1,
// which would wrap to the valid element 1 if cut to 32 bits, and 5e999 exceeds the range of a
// double.
TEST_F(ResultsFileRead, DamagedNumbersFailTheReadInsteadOfIndexingOutside) {
    struct Case {
        const char* what;
        bool inIndex;
        const char* from;
        const char* to;
        int reader; // 0 ReadVMD case 1, 1 ReadBUVM element 1, 2 ReadReact node 3
    };
    for (const Case& c : {Case{"element beyond the map", true, "\r\n1 2 182\r\n", "\r\n9 2 182\r\n", 0},
                          Case{"negative span count", true, "\r\n1 2 182\r\n", "\r\n1 -3 182\r\n", 0},
                          Case{"negative point count", false, "1\r\n1 2\r\n10 0", "1\r\n1 -5\r\n10 0", 0},
                          Case{"point line cut short", false, "10 0 0 0 0 100 1000 -0.1 0 0 0 0\r\n",
                               "10 0 0 0 0 100\r\n", 0},
                          Case{"negative station count", false, "2\r\n0\r\n0 1 0", "-7\r\n0\r\n0 1 0", 1},
                          Case{"column beyond the section", true, "1 1 187 266", "1 7 187 266", 1},
                          Case{"offset beyond the file", true, "1 1 187 266", "1 1 187 999999", 1},
                          Case{"case beyond the block", false, "3*\r\n1 50", "3*\r\n9 50", 2},
                          Case{"node beyond the model", true, "3 2263", "8 2263", 2},
                          // Each field must be a number as a whole: no NaN, no
                          // int beyond its range, no number with a tail.
                          Case{"point value that is no number", false, "10 0 0 0 0 100 1000 -0.1 0 0 0 0\r\n",
                               "10 0 0 0 0 nan 1000 -0.1 0 0 0 0\r\n", 0},
                          Case{"element number beyond an int", true, "\r\n1 2 182\r\n",
                               "\r\n4294967297 2 182\r\n", 0},
                          Case{"offset with a tail", true, "1 1 187 266", "1 1 187 266x", 1},
                          Case{"reaction that is no number", false, "3*\r\n1 50", "3*\r\n1 5e999", 2}}) {
        SCOPED_TRACE(c.what);
        std::string& text = c.inIndex ? indexText : outText;
        const std::string saved = text;
        const std::size_t at = text.find(c.from);
        // Guards against a golden file that no longer holds the pattern; without it the case would
        // not test the damage it names.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        int columns = 0, local = 0;
        const int result = c.reader == 0   ? readVMD(1, DISPLAY_CASES)
                           : c.reader == 1 ? readBUVM(1, columns)
                                           : readReact(3, DISPLAY_CASES, columns, local);
        EXPECT_EQ(result, -1);
        // The strings are shared by all passes of the loop, so the damage must be undone or the
        // next case would fail for the wrong reason.
        text = saved;
        structure->FreeVMD();
        structure->spanResults()._free3spc(2, 2);
        structure->spanResults()._freeReact();
    }
}

// A return of -1 alone would not show that a huge count was refused early, so each case also
// carries a check on the tables the failed read left behind.
TEST_F(ResultsFileRead, CountsBeyondWhatTheFilesHoldAreRefusedBeforeAnythingIsAllocated) {
    struct Case {
        const char* what;
        bool inIndex;
        const char* from;
        const char* to;
        int reader; // 0 ReadVMD case 1, 1 ReadBUVM element 1, 2 ReadReact node 3
        std::function<bool(const Structure&)> nothingAllocated;
    };
    const Case cases[] = {
        {"reaction columns", true, "~CASES-REACTIONS\r\n2 2", "~CASES-REACTIONS\r\n100000 2", 2,
         [](const Structure& s) { return s.spanResults()._reacts == nullptr; }},
        {"force columns", true, "~CASES-FORCES\r\n2 2", "~CASES-FORCES\r\n5000 2", 1,
         [](const Structure& s) { return s.spanResults()._nbrks.empty(); }},
        {"spans of an element", true, "\r\n1 2 182\r\n", "\r\n1 9000 182\r\n", 0,
         [](const Structure& s) { return s.results().vmd.empty() || s.results().vmd[0].empty(); }},
        {"point lines of a span", false, "1\r\n1 2\r\n10 0", "1\r\n1 900000\r\n10 0", 0,
         [](const Structure& s) {
             // The read may stop at any level, so each level is tested for being empty before the
             // next is indexed.
             return s.results().vmd.empty() || s.results().vmd[0].empty() || s.results().vmd[0][0].empty();
         }},
        {"stations of a span", false, "2\r\n0\r\n0 1 0", "90000\r\n0\r\n0 1 0", 1,
         [](const Structure& s) {
             // Tables may exist here, since the column count is valid; what matters is that the
             // false count of 90000 was not stored for the span.
             return s.spanResults()._nbrks.empty() || s.spanResults()._nbrks[0][0] < 90000;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string& text = c.inIndex ? indexText : outText;
        const std::string saved = text;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        int columns = 0, local = 0;
        const int result = c.reader == 0   ? readVMD(1, DISPLAY_CASES)
                           : c.reader == 1 ? readBUVM(1, columns)
                                           : readReact(3, DISPLAY_CASES, columns, local);
        EXPECT_EQ(result, -1);
        // Must run before the tables are freed below, or it would pass whatever the reader had
        // allocated.
        EXPECT_TRUE(c.nothingAllocated(*structure));
        text = saved;
        structure->FreeVMD();
        structure->spanResults()._free3spc(2, 2);
        structure->spanResults()._freeReact();
    }
}

// Two cases share the name "Dead" and the inactive one comes first, so the answer 2 proves that
// inactive records are skipped. A name without a match gives 0, and each mode searches its own
// list: "Dead" is not found among the combinations.
TEST_F(ResultsFileRead, NamesToPlotIgnoreLetterCaseAndInactiveRecords) {
    Structure& s = *structure;
    st_cases a, b;
    a.activity = 0;
    a.number = 1;
    a.description = "Dead";
    b.activity = 1;
    b.number = 2;
    b.description = "Dead";
    s.cases = {a, b};
    s.cases.setCount(2);
    st_envls e;
    e.activity = 1;
    e.number = 4;
    e.description = "All Gravity";
    s.envelopes = {e};
    s.envelopes.setCount(1);
    EXPECT_EQ(s.GetLoadCaseNumberToPlot(DISPLAY_CASES, "DEAD"), 2);
    EXPECT_EQ(s.GetLoadCaseNumberToPlot(DISPLAY_CASES, "Live"), 0);
    EXPECT_EQ(s.GetLoadCaseNumberToPlot(DISPLAY_ENVELOPES, "all gravity"), 4);
    EXPECT_EQ(s.GetLoadCaseNumberToPlot(DISPLAY_COMBINATIONS, "Dead"), 0);
}

} // namespace
} // namespace results_test
