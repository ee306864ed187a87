// The analysis listing, its page header and the error log.

#include "driver_fixture.h"

#include "core/parallel.h"
#include "platform/os.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/listing_record.h"
#include "solver/results_state.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace driver_test {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ListingTest : public DriverFixture {};

TEST_F(ListingTest, ARunWithoutErrorsLeavesAnEmptyListingAndNoErrorLog) {
    loadScreens();
    ASSERT_EQ(structure->fp_open(""), 1);
    structure->fp_close();
    EXPECT_TRUE(platform::fileExists(folder() + "telkan.txt"));
    EXPECT_EQ(readFile(folder() + "telkan.txt"), "");
    EXPECT_FALSE(platform::fileExists(folder() + "telkan.err"));
    EXPECT_FALSE(platform::fileExists(structure->run().spoolPath)) << "the spool is removed after the copy";
}

TEST_F(ListingTest, TheFirstErrorBeginsPageOneAndIsKeptInTheErrorLog) {
    loadScreens();
    ASSERT_EQ(structure->fp_open("run.txt"), 1);
    structure->results().stageCaption = "Reading Joint Data";
    structure->log_err("ERROR - No Boundary Supports Found");
    EXPECT_EQ(structure->run().errorCount, 1);
    structure->fp_close();

    EXPECT_EQ(readFile(folder() + "telkan.err"),
              "ERROR - No Boundary Supports Found in Module Reading Joint Data\n");
    const std::string listing = readFile(folder() + "run.txt");
    ASSERT_GE(listing.size(), 2u);
    EXPECT_EQ(listing.substr(0, 2), "\n\f");
    EXPECT_EQ(listing.back(), '\f') << "a listing with pages ends with a form feed";
    const std::vector<std::string> lines = linesOf(listing.substr(2, listing.size() - 3));
    ASSERT_EQ(lines.size(), 6u);
    const std::string rule(132, '=');
    EXPECT_EQ(lines[0], rule);
    EXPECT_EQ(lines[1].substr(0, 27), "Frame analysis TELKAN v4.00");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 6), "Page 1");
    EXPECT_EQ(lines[2].substr(0, project->GetCompanyName().size()), project->GetCompanyName());
    EXPECT_EQ(lines[2].substr(lines[2].size() - 31, 7), "Run of ");
    EXPECT_EQ(lines[3].substr(0, 21), "Structure: Test frame");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(), 132u) << "header line " << i;
    EXPECT_EQ(lines[4], rule) << "no header block: one rule";
    EXPECT_EQ(lines[5], "ERROR - No Boundary Supports Found in Module Reading Joint Data");
}

TEST_F(ListingTest, PagesHoldFiftyFiveLinesAndRepeatTheTableHeader) {
    loadScreens();
    ASSERT_EQ(structure->fp_open(""), 1);
    Structure& s = *structure;
    char** header = &s.results().screenStrings[0]; // the joint table: three header lines
    struct Step {
        int lines, withHeader, newPage;
        int page, line;
    };
    const Step steps[] = {
        {2, 1, 1, 1, 5 + 3 + 2 + 2}, // new page: 5 header lines, the block with its rules, the lines
        {40, 0, 0, 1, 52},           {1, 0, 0, 1, 53}, {2, 0, 0, 1, 55}, // exactly full
        {1, 0, 0, 2, 5 + 5 + 1},                                         // a new page repeats the block
        {2, 1, 0, 2, 11 + 5 + 2},  // a table start prints the block again
        {36, 1, 0, 3, 5 + 5 + 36}, // does not fit below 53 with its block
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lines);
        s.fnpage(header, step.lines, step.withHeader, step.newPage);
        EXPECT_EQ(s.run().listingPage, step.page);
        EXPECT_EQ(s.run().listingLine, step.line);
    }
    structure->fp_close();
    const std::string listing = readFile(folder() + "telkan.txt");
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\f'), 4) << "three pages and the closing form feed";
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 3 * 5 + 4 * 5);
}

// A heading asked to keep its first rows goes to the next page with them
// when they would start that page, and only then; kept in a record made
// apart, it is paged alike. The page is filled to line 44; the heading takes
// its three lines and two rules and two lines of its own (to line 51), its
// first rows `keep` more.
TEST_F(ListingTest, AHeadingKeptWithItsFirstRowsGoesWhereTheyGo) {
    loadScreens();
    Structure& s = *structure;
    char** header = &s.results().screenStrings[0]; // three header lines
    struct Case {
        int keep;
        bool recorded;
        int page; // of the heading and its rows
    };
    for (const Case& c : {Case{0, false, 1}, Case{4, false, 1}, Case{5, false, 2}, Case{9, false, 2},
                          Case{9, true, 2}, Case{4, true, 1}}) {
        SCOPED_TRACE(testing::Message() << "keep " << c.keep << (c.recorded ? ", recorded" : ""));
        ASSERT_EQ(s.fp_open(""), 1);
        s.fnpage(header, 2, 1, 1);
        s.fnpage(nullptr, 32, 0, 0);
        ASSERT_EQ(s.run().listingLine, 44);
        kel::ListingRecord record;
        {
            std::unique_ptr<kel::ListingRecording> recording;
            if (c.recorded) recording = std::make_unique<kel::ListingRecording>(record);
            s.fnpage(header, 2, 1, 0, c.keep);
        }
        if (c.recorded) record.printTo(s);
        EXPECT_EQ(s.run().listingPage, c.page) << "the heading";
        if (c.keep > 0) {
            s.fnpage(nullptr, c.keep, 0, 0);
            EXPECT_EQ(s.run().listingPage, c.page) << "its first rows";
        }
        s.fp_close();
    }
}

// Rows of a table made apart on other threads and printed afterwards in
// their order give the listing printing them one by one gives: the same
// lines, page breaks and repeated headers.
TEST_F(ListingTest, RowsMadeApartArePagedAsIfPrintedInTheirOrder) {
    loadScreens();
    Structure& s = *structure;
    char** header = &s.results().screenStrings[0];
    // A row printed in pieces: a zero's sign is dropped within one piece,
    // never across two ("-" then "0.0" stays "-0.0").
    // Some rows print a line before they ask for their break, some ask twice.
    auto row = [&](int i) {
        if (i % 5 == 0) s.fnprint(("note " + std::to_string(i) + "\n").c_str());
        s.fnpage(header, i % 7 == 0 ? 3 : 1, 0, 0);
        if (i % 11 == 0) s.fnpage(header, 2, 0, 0);
        s.fnprint(("row " + std::to_string(i) + " -0.000 -1.5").c_str());
        s.fnprint(" -");
        s.fnprint("0.0\n");
    };
    enum class Made { OneByOne, Apart, ApartWithinAnother };
    auto listing = [&](Made made) {
        EXPECT_EQ(s.fp_open(""), 1);
        s.fnpage(header, 2, 1, 1);
        row(0);
        if (made != Made::OneByOne) {
            std::vector<kel::ListingRecord> records(199);
            const int lineBefore = s.run().listingLine;
            kel::parallelFor(199, [&](int k) {
                const kel::ListingRecording recording(records[static_cast<std::size_t>(k)]);
                row(k + 1);
            });
            EXPECT_EQ(s.run().listingLine, lineBefore) << "the rows made apart printed nothing yet";
            if (made == Made::Apart) {
                for (const kel::ListingRecord& r : records) r.printTo(s);
            } else {
                // Printed into a record of their own, which is printed last.
                kel::ListingRecord outer;
                {
                    const kel::ListingRecording recording(outer);
                    for (const kel::ListingRecord& r : records) r.printTo(s);
                }
                EXPECT_EQ(s.run().listingLine, lineBefore);
                outer.printTo(s);
            }
        } else {
            for (int i = 1; i < 200; ++i) row(i);
        }
        EXPECT_EQ(s.fp_close(), 1);
        std::string text;
        for (const std::string& line : linesOf(readFile(folder() + "telkan.txt")))
            if (line.find("Run of ") == std::string::npos) text += line + "\n";
        return text;
    };
    const std::string oneByOne = listing(Made::OneByOne);
    EXPECT_GE(std::count(oneByOne.begin(), oneByOne.end(), '\f'), 5) << "the rows fill several pages";
    EXPECT_NE(oneByOne.find("row 3  0.000 -1.5 -0.0\n"), std::string::npos) << oneByOne;
    EXPECT_EQ(listing(Made::Apart), oneByOne);
    EXPECT_EQ(listing(Made::ApartWithinAnother), oneByOne);
}

TEST_F(ListingTest, AnEmptyHeaderBlockGivesOneRuleAndCountsTwoLines) {
    loadScreens();
    ASSERT_EQ(structure->fp_open(""), 1);
    Structure& s = *structure;
    s.fnpage(nullptr, 0, 0, 0); // page 1
    const int before = s.run().listingLine;
    s.fnpage(&s.results().screenStrings[3], 1, 1, 0); // entry 3 is empty
    EXPECT_EQ(s.run().listingLine, before + 2 + 1);
    s.fnprint("row\n");
    structure->fp_close();
    const std::string listing = readFile(folder() + "telkan.txt");
    const std::string rule(132, '=');
    EXPECT_NE(listing.find(rule + "\n" + rule + "\nrow\n"), std::string::npos);
}

TEST_F(ListingTest, ALongErrorIsCutSoThatItsLineFitsTheLogLine) {
    loadScreens();
    ASSERT_EQ(structure->fp_open(""), 1);
    const std::string caption(60, 'C');
    structure->results().stageCaption = caption.c_str();
    structure->log_err(std::string(400, 'x').c_str());
    const std::string line = structure->run().logLine;
    EXPECT_LE(line.size(), 255u);
    EXPECT_EQ(line.substr(line.size() - caption.size() - 12), " in Module " + caption + "\n");
    EXPECT_EQ(line.size(), 255u) << "the line and its NUL fill the 256 characters";
    EXPECT_EQ(line.find_first_not_of('x'), 255u - 1 - 11 - caption.size());
    structure->fp_close();
}

TEST_F(ListingTest, AListingThatCannotBeCopiedStaysInTheSpoolAndTheUserIsTold) {
    loadScreens();
    platform::makeFolders(folder() + "taken");
    ASSERT_EQ(structure->fp_open("taken"), 1); // a folder stands where the listing goes
    structure->fnpage(nullptr, 1, 0, 0);
    structure->fnprint("line\n");
    EXPECT_EQ(structure->fp_close(), -1) << "a listing that is not in the structure folder fails the run";
    EXPECT_NE(readFile(structure->run().spoolPath).find("line\n"), std::string::npos);
    EXPECT_NE(shownErrors().find("could not be copied"), std::string::npos) << shownErrors();
    EXPECT_NE(shownErrors().find(structure->run().spoolPath), std::string::npos);
}

// A pass that a later pass of the solve replaces leaves its listing aside:
// the structure folder gets the last pass's listing, copied once, and no
// spool is left behind.
TEST_F(ListingTest, OnlyTheLastPassPutsItsListingInTheStructureFolder) {
    loadScreens();
    writeFile(folder() + "telkan.txt", "the listing of the solve before\n");
    ASSERT_EQ(structure->fp_open(""), 1);
    structure->fnprint("first pass\n");
    EXPECT_EQ(structure->fp_close(true), 1);
    const std::string firstSpool = structure->run().spoolPath;
    EXPECT_EQ(readFile(folder() + "telkan.txt"), "the listing of the solve before\n")
        << "a replaced pass copies nothing";
    EXPECT_EQ(readFile(firstSpool), "first pass\n");

    ASSERT_EQ(structure->fp_open(""), 1);
    EXPECT_FALSE(platform::fileExists(firstSpool)) << "the replaced listing goes once the next one is open";
    structure->fnprint("second pass\n");
    EXPECT_EQ(structure->fp_close(), 1);
    EXPECT_EQ(readFile(folder() + "telkan.txt"), "second pass\n");
    EXPECT_FALSE(platform::fileExists(structure->run().spoolPath));
}

// When the next pass cannot open its listing, the replaced one is the
// run's listing after all, as it was when every pass copied its own.
TEST_F(ListingTest, AReplacedListingIsKeptWhenTheNextPassCannotOpenItsOwn) {
    loadScreens();
    ASSERT_EQ(structure->fp_open(""), 1);
    structure->fnprint("first pass\n");
    EXPECT_EQ(structure->fp_close(true), 1);
    const std::string firstSpool = structure->run().spoolPath;
    platform::makeFolders(folder() + "telkan.err"); // the error log cannot be opened
    EXPECT_EQ(structure->fp_open(""), -1);
    EXPECT_NE(shownErrors().find("error log"), std::string::npos) << shownErrors();
    EXPECT_EQ(readFile(folder() + "telkan.txt"), "first pass\n");
    EXPECT_FALSE(platform::fileExists(firstSpool));
}

// The spool is made in the home folder, which need not exist yet (a new
// account, a HOME given for one run): the first solve makes it. One that
// cannot be made (a file stands in its path) fails the run and is named.
TEST_F(ListingTest, AHomeFolderThatIsNotThereYetIsMadeForTheSpool) {
    loadScreens();
    const std::string fresh = folder() + "new home/inner";
    ASSERT_FALSE(platform::folderExists(fresh));
    setenv("HOME", fresh.c_str(), 1);
    ASSERT_EQ(structure->fp_open(""), 1) << shownErrors();
    EXPECT_TRUE(platform::folderExists(fresh));
    EXPECT_EQ(structure->run().spoolPath.rfind(fresh + "/spool-", 0), 0u) << structure->run().spoolPath;
    structure->fnprint("listed\n");
    EXPECT_EQ(structure->fp_close(), 1);
    EXPECT_EQ(readFile(folder() + "telkan.txt"), "listed\n");
    EXPECT_TRUE(shownErrors().empty()) << shownErrors();

    writeFile(folder() + "a file", "");
    const std::string blocked = folder() + "a file/home";
    setenv("HOME", blocked.c_str(), 1);
    EXPECT_EQ(structure->fp_open(""), -1);
    EXPECT_NE(shownErrors().find("spool file in " + blocked + "/"), std::string::npos) << shownErrors();
    EXPECT_NE(shownErrors().find(folder() + "a file"), std::string::npos) << shownErrors();
}

TEST_F(ListingTest, AShortScreenFileFillsTheRestWithBadScreenAndAnEmptyOneFails) {
    writeFile(program.file("SHORT.eng"), std::string("one\0two\0", 8));
    char* table[4] = {};
    ASSERT_EQ(structure->Getscn("SHORT", table, 4), 1);
    EXPECT_STREQ(table[0], "one");
    EXPECT_STREQ(table[1], "two");
    EXPECT_STREQ(table[2], "Bad Screen");
    EXPECT_STREQ(table[3], "Bad Screen");
    writeFile(program.file("EMPTY.eng"), "");
    EXPECT_EQ(structure->Getscn("EMPTY", table, 4), -1);
    EXPECT_EQ(structure->Getscn("MISSING", table, 4), -1);
}

TEST_F(ListingTest, PreparingARunRefusesAWrongScreenFileAndDynamicAnalysis) {
    // Entry 348 words a failed pivot with a node number and a freedom name.
    std::string run = readFile(program.file("TKRUNSCN.eng"));
    const std::string good = "ERROR - Zero or negative stiffness at node %d, freedom %s";
    const std::size_t at = run.find(good);
    ASSERT_NE(at, std::string::npos);
    run.replace(at, good.size(), "ERROR - Zero or negative stiffness at node %s, freedom %d");
    writeFile(program.file("TKRUNSCN.eng"), run);
    EXPECT_EQ(structure->feopts(), -1);
    EXPECT_NE(shownErrors().find("TKRUNSCN entry 348"), std::string::npos) << shownErrors();
    EXPECT_EQ(structure->results().screenStrings[0], nullptr) << "nothing of a refused file stays loaded";

    writeFile(program.file("TKRUNSCN.eng"), readFile(std::string(KELDRIN_PROGRAM_DIR) + "/TKRUNSCN.eng"));
    dialogs.clear();
    structure->outputOptions.anatype = 3;
    EXPECT_EQ(structure->feopts(), -1);
    EXPECT_NE(shownErrors().find("Dynamic analysis (analysis type 3) is not available"), std::string::npos);
}

TEST_F(ListingTest, PreparingARunNormalisesTheOptions) {
    struct Case {
        int anatype;
        double tol, power;
        const char* pdeltaOnly;
        double tolAfter, powerAfter;
        const char* pdeltaOnlyAfter;
    };
    for (const Case& c : {Case{2, 0.0, 0.5, "Y", 0.001, 1.0, "Y"}, Case{1, 0.0, 0.0, "Y", 0.0, 0.0, "N"},
                          Case{2, 0.01, 3.0, "N", 0.01, 3.0, "N"}}) {
        SCOPED_TRACE(c.anatype);
        options& o = structure->outputOptions;
        o.anatype = c.anatype;
        o.tol = c.tol;
        o.power = c.power;
        o.pdelta_only = c.pdeltaOnly;
        o.restart = "Y";
        writeFile(folder() + "struct.out", "old results");
        ASSERT_EQ(structure->feopts(), 1);
        EXPECT_DOUBLE_EQ(o.tol, c.tolAfter);
        EXPECT_DOUBLE_EQ(o.power, c.powerAfter);
        EXPECT_EQ(o.pdelta_only, c.pdeltaOnlyAfter);
        EXPECT_EQ(structure->run().pdeltaOnly, c.pdeltaOnlyAfter[0] == 'Y' ? 1 : 0);
        EXPECT_EQ(o.restart, c.anatype == 2 ? "N" : "Y");
        EXPECT_FALSE(platform::fileExists(folder() + "struct.out"));
        EXPECT_STREQ(structure->results().screenStrings[856], "\nFrame analysis ");
        structure->exitses();
    }
}

} // namespace
} // namespace driver_test

namespace driver_test {
namespace {

TEST_F(ListingTest, TheStageMachineRefusesADynamicRunAndEndsAsAFailure) {
    loadScreens();
    ASSERT_EQ(structure->fp_open(""), 1);
    structure->outputOptions.anatype = 4;
    EXPECT_EQ(structure->aamain(), -1);
    EXPECT_EQ(project->GetMessage(), "Finishing Solution");
    EXPECT_NE(std::string(structure->run().logLine).find("Dynamic analysis is not available"),
              std::string::npos);
    structure->fp_close();
    EXPECT_TRUE(platform::fileExists(folder() + "telkan.err"));
}

} // namespace
} // namespace driver_test
