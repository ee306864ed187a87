// The screen-string files: built from their readable source, and every entry
// checked against the arguments its callers pass.

#include "solver/screen_strings.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::readFile;

const std::string repository = std::string(KELDRIN_TEST_DATA_DIR) + "/..";

std::vector<char*> entriesOf(std::string& bytes) {
    std::vector<char*> table;
    for (std::size_t at = 0; at < bytes.size(); at += std::char_traits<char>::length(&bytes[at]) + 1)
        table.push_back(&bytes[at]);
    return table;
}

struct ScreenFile {
    const char* name;
    int first;
    int count;
};
const ScreenFile screenFiles[] = {{"TKRUNSCN", 0, 800}, {"TKSTDSCN", 800, 331}};

TEST(ScreenFiles, ShippedFilesAreBuiltFromTheirSourceAndFitTheirCallers) {
    for (const ScreenFile& f : screenFiles) {
        SCOPED_TRACE(f.name);
        const std::string source = readFile(repository + "/data-src/screens/" + f.name + ".txt");
        ASSERT_FALSE(source.empty());
        std::string built, problem;
        ASSERT_TRUE(kel::buildScreenFile(source, f.first, f.count, built, problem)) << problem;
        EXPECT_EQ(built, readFile(repository + "/data/" + f.name + ".eng"))
            << "data/" << f.name << ".eng is not built from its source";
        EXPECT_EQ(built, readFile(std::string(KELDRIN_PROGRAM_DIR) + "/" + f.name + ".eng"));
        std::vector<char*> table = entriesOf(built);
        ASSERT_EQ(static_cast<int>(table.size()), f.count);
        EXPECT_EQ(kel::checkScreenStrings(table.data(), f.first, f.count, problem), -1) << problem;
    }
}

TEST(ScreenFiles, HeaderBlocksEndBeforeTheEntriesThatFollowThem) {
    std::string bytes = readFile(repository + "/data/TKRUNSCN.eng");
    std::vector<char*> t = entriesOf(bytes);
    ASSERT_EQ(t.size(), 800u);
    // Each header block must stop at an empty entry before the next entry
    // that callers format or print on their own.
    struct Block {
        int first;
        int nextUsed;
    };
    for (const Block b : {Block{0, 5},     Block{26, 30},   Block{42, 46},   Block{85, 89},   Block{118, 121},
                          Block{126, 129}, Block{131, 135}, Block{159, 163}, Block{164, 167}, Block{170, 174},
                          Block{181, 185}, Block{190, 194}, Block{246, 254}, Block{258, 262}, Block{398, 402},
                          Block{408, 412}, Block{415, 419}, Block{489, 491}, Block{491, 494}, Block{495, 499},
                          Block{681, 685}}) {
        SCOPED_TRACE(b.first);
        EXPECT_NE(t[static_cast<std::size_t>(b.first)][0], 0) << "a header block starts with a line";
        int end = b.first;
        while (t[static_cast<std::size_t>(end)][0] != 0) ++end;
        EXPECT_LT(end, b.nextUsed);
    }
    // The six freedom names, in order.
    for (int d = 0; d < 6; ++d)
        EXPECT_STREQ(t[static_cast<std::size_t>(20 + d)],
                     (std::string("UXUYUZRXRYRZ").substr(2 * d, 2)).c_str());
}

TEST(ScreenFormats, AFormatMustTakeExactlyTheArgumentsItsCallersPass) {
    struct Case {
        const char* text;
        const char* signature;
        bool fits;
    };
    const Case cases[] = {
        {"%5d %-12.4f %s\n", "dfs", true},
        {"%5d%%", "d", true},
        {"%lf %le %lg", "fff", true},
        {"%hd %x %c", "ddd", true},
        {"%.0s%s", "ss", true}, // an abbreviation passed but not shown
        {"100%% done", "", true},
        {"%d", "f", false},    // an int where a double is passed
        {"%s", "d", false},    // a text read from an int
        {"%d %d", "d", false}, // one argument too many read
        {"%d", "dd", false},   // one argument left over
        {"%ld", "d", false},   // a long read from an int
        {"%Lf", "f", false},   // a long double read from a double
        {"%*d", "dd", false},  // widths from arguments are not allowed
        {"%.*f", "df", false},
        {"%1$d", "d", false}, // numbered arguments
        {"%n", "d", false},   // writes through an argument
        {"%p", "s", false},
        {"%ls", "s", false},
        {"%5", "d", false},      // unfinished
        {"Node %d", "-", false}, // a plain text must hold no '%'
        {"Reading Loads", "-", true},
        {"50% done", nullptr, false}, // an unused entry holds no '%'
        {"", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + (c.signature != nullptr ? c.signature : "(unused)"));
        EXPECT_EQ(kel::screenFormatProblem(c.text, c.signature).empty(), c.fits)
            << kel::screenFormatProblem(c.text, c.signature);
    }
}

TEST(ScreenFormats, TheCheckNamesTheFirstEntryThatDoesNotFit) {
    std::string bytes = std::string("Title\0\0\0\0\0%s %d\0", 16);
    bytes += std::string(800 - 6, '\0');
    std::vector<char*> table = entriesOf(bytes);
    ASSERT_EQ(table.size(), 800u);
    std::string problem;
    EXPECT_EQ(kel::checkScreenStrings(table.data(), 0, 800, problem), 5); // entry 5 is the joint row
    EXPECT_NE(problem.find("integer"), std::string::npos);
}

TEST(ScreenSource, EscapesAndNumberingBecomeTheFileBytes) {
    std::string bytes, problem;
    ASSERT_TRUE(kel::buildScreenFile("# comment\n\n1\tA\\tB\\n\n3\tq\\\"\\\\\\x41\r\n", 0, 5, bytes, problem))
        << problem;
    EXPECT_EQ(bytes, std::string("\0A\tB\n\0\0q\"\\A\0\0", 13));

    struct Bad {
        const char* source;
        const char* why;
    };
    for (const Bad& b : {Bad{"2\tx\n1\ty\n", "rise"}, Bad{"5\tx\n", "range"}, Bad{"x\ty\n", "number"},
                         Bad{"1 y\n", "tab"}, Bad{"1\ta\\q\n", "escape"}, Bad{"1\ta\\x00\n", "NUL"},
                         Bad{"1\ta\\x4\n", "short"}, Bad{"1\ta\\xg1\n", "hex"}, Bad{"1\ta\\\n", "end"}}) {
        SCOPED_TRACE(b.source);
        EXPECT_FALSE(kel::buildScreenFile(b.source, 0, 5, bytes, problem));
        EXPECT_NE(problem.find(b.why), std::string::npos) << problem;
    }
}

} // namespace
