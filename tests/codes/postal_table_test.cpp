// The postal-code table: which row a postal code takes, the defaults below
// the first row, the copy of the shipped table, the rewrite of one row that
// keeps every other line in its place, and a rewrite that cannot be written.

#include "codes/codes.h"
#include "codes/zip_code.h"
#include "core/units.h"
#include "program_folder.h"
#include "support/counting_structure.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

using testing_support::readFile;
using testing_support::writeFile;

const char* const Table = "# Postal values for the tests\n"
                          "100 1 90 10 100 100 91 11 100 100 92 12\n"
                          "\n"
                          "# the second range\n"
                          "300 1 110 0 100 100 111 1 100 100 112 2\n";

struct Six {
    double ubcWind, ubcSnow, sbcciWind, sbcciSnow, bocaWind, bocaSnow;
};

class PostalTable : public ::testing::Test {
protected:
    void SetUp() override { Units reset(US); }
    void TearDown() override { Units reset(US); }

    Six lookUp(unsigned long zip, int* result = nullptr) {
        Six v{-1, -1, -1, -1, -1, -1};
        const int r = codes().GetZipInfo(zip, v.ubcWind, v.ubcSnow, v.sbcciWind, v.sbcciSnow, v.bocaWind, v.bocaSnow);
        if (result) *result = r;
        return v;
    }
    Codes& codes() { return *structure.PCode(); }

    testing_support::ScriptedMessageBox boxes;
    codes_test::ProgramFolder program; // before the structure's project
    testing_support::CountingStructure structure;
};

TEST_F(PostalTable, RowWithTheGreatestCodeNotAboveTheOneAskedInItsRegion) {
    writeFile(program.dbase("zips.txt"), Table);
    struct Case {
        unsigned long zip;
        Six expected;
    };
    // Codes 100 to 199 are the region of row 100, 300 to 399 that of row 300.
    const Case cases[] = {
        {150, {90, 10, 91, 11, 92, 12}},
        {100, {90, 10, 91, 11, 92, 12}},
        {199, {90, 10, 91, 11, 92, 12}},
        {300, {110, 0, 111, 1, 112, 2}},
        {399, {110, 0, 111, 1, 112, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        int result = 0;
        const Six got = lookUp(c.zip, &result);
        EXPECT_EQ(result, 1);
        EXPECT_DOUBLE_EQ(got.ubcWind, c.expected.ubcWind);
        EXPECT_DOUBLE_EQ(got.ubcSnow, c.expected.ubcSnow);
        EXPECT_DOUBLE_EQ(got.sbcciWind, c.expected.sbcciWind);
        EXPECT_DOUBLE_EQ(got.sbcciSnow, c.expected.sbcciSnow);
        EXPECT_DOUBLE_EQ(got.bocaWind, c.expected.bocaWind);
        EXPECT_DOUBLE_EQ(got.bocaSnow, c.expected.bocaSnow);
        EXPECT_EQ(codes().PZip()->zip, c.zip);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// A code that no row of its own region covers never takes the values of the
// row below it, which may lie in another state: it has no postal data, the
// values the user entered for each building code stand in, and the user is
// told so once.
TEST_F(PostalTable, CodeWithoutARowOfItsRegionTakesTheEnteredValuesWithAMessage) {
    writeFile(program.dbase("zips.txt"), Table);
    Codes& c = codes();
    c.setUBCWindSpeed(85);
    c.setUBCSnow(25);
    c.setSBCCIWindSpeed(95);
    c.setSBCCISnow(15);
    c.SetBOCAWindSpeed(100);
    c.SetBOCASnow(60);
    for (unsigned long zip : {299ul, 99999ul, 99ul, 0ul}) {
        SCOPED_TRACE(zip);
        boxes.clear();
        int result = 1;
        const Six got = lookUp(zip, &result);
        EXPECT_EQ(result, 0);
        EXPECT_NEAR(got.ubcWind, 85, 1e-9);
        EXPECT_NEAR(got.ubcSnow, 25, 1e-9);
        EXPECT_NEAR(got.sbcciWind, 95, 1e-9);
        EXPECT_NEAR(got.sbcciSnow, 15, 1e-9);
        EXPECT_NEAR(got.bocaWind, 100, 1e-9);
        EXPECT_NEAR(got.bocaSnow, 60, 1e-9);
        EXPECT_EQ(c.PZip()->zip, zip);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_NE(boxes.lastText().find("no postal data for this code"), std::string::npos) << boxes.lastText();
        // Asked again for the same code, the loads are made without a new box.
        lookUp(zip);
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    EXPECT_EQ(boxes.lastText(), "Postal code 00000: no postal data for this code. The wind speed and ground snow "
                                "load entered for the building code are used.");
}

TEST_F(PostalTable, ValuesAreKeptInInternalUnits) {
    writeFile(program.dbase("zips.txt"), "100 1 -90 -5 100 100 90 40 100 100 90 40\n");
    lookUp(150);
    const ZipCode& record = *codes().PZip();
    // A wind speed is a magnitude, in in/s; a snow load keeps its sign, in psi.
    EXPECT_DOUBLE_EQ(record.ubcWind, 90 * 17.6);
    EXPECT_DOUBLE_EQ(record.ubcSnow, -5.0 / 144.0);
    EXPECT_DOUBLE_EQ(record.sbcciSnow, 40.0 / 144.0);
    // Shown in the display units: 90 mph is 144.841 km/h.
    Units::SetIOSystem(SI);
    const Six si = lookUp(150);
    EXPECT_NEAR(si.ubcWind, 90 * 1.609344, 1e-3);
}

// The row with the greatest code not above the one asked is found wherever
// it stands: a row added at the end of the table is read, and one out of
// order takes no range from the rows around it. Of two rows of one code the
// first holds (the one a store writes over).
TEST_F(PostalTable, RowIsFoundWhereverItStands) {
    writeFile(program.dbase("zips.txt"), "100 1 90 10 100 100 90 10 100 100 90 10\n"
                                         "0 1 70 5 100 100 70 5 100 100 70 5\n"
                                         "300 1 110 0 100 100 110 0 100 100 110 0\n"
                                         "200 Added 95 20 100 100 95 20 100 100 95 20\n"
                                         "200 Again 99 30 100 100 99 30 100 100 99 30\n");
    struct Case {
        unsigned long zip;
        double ubcWind;
    };
    for (const Case c : {Case{150, 90}, Case{50, 70}, Case{250, 95}, Case{200, 95}, Case{300, 110}}) {
        SCOPED_TRACE(c.zip);
        EXPECT_DOUBLE_EQ(lookUp(c.zip).ubcWind, c.ubcWind);
    }
}

// A stored value is the one read back, also for a code the table gives
// twice, and a stored row keeps its place name.
TEST_F(PostalTable, StoredValueIsReadBackAndTheRowKeepsItsName) {
    writeFile(program.dbase("zips.txt"), "100 Utica 90 10 100 100 90 10 100 100 90 10\n"
                                         "100 Rome 99 30 100 100 99 30 100 100 99 30\n");
    EXPECT_EQ(codes().setZipInfo(100, 120, 5, 121, 6, 122, 7), 1);
    EXPECT_EQ(readFile(program.dbase("zips.txt")), "100 Utica 120 5 100 100 121 6 100 100 122 7\n"
                                                   "100 Rome 99 30 100 100 99 30 100 100 99 30\n");
    const Six got = lookUp(100);
    EXPECT_DOUBLE_EQ(got.ubcWind, 120);
    EXPECT_DOUBLE_EQ(got.bocaSnow, 7);
}

// Without a table of its own the shipped one is read as it stands: nothing
// is written to look a code up, so that an installed program whose folder is
// read-only designs with the same postal values. A store makes the table
// from the shipped one.
TEST_F(PostalTable, MissingTableIsReadFromTheShippedOneWithoutACopy) {
    writeFile(program.dbase("zips.arc"), Table);
    EXPECT_DOUBLE_EQ(lookUp(150).bocaSnow, 12);
    EXPECT_FALSE(std::filesystem::exists(program.dbase("zips.txt")));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(codes().setZipInfo(300, 120, 5.5, 121, 6, 122, 7), 1);
    EXPECT_EQ(readFile(program.dbase("zips.txt")), "# Postal values for the tests\n"
                                                   "100 1 90 10 100 100 91 11 100 100 92 12\n"
                                                   "\n"
                                                   "# the second range\n"
                                                   "300 1 120 5.5 100 100 121 6 100 100 122 7\n");
    EXPECT_EQ(readFile(program.dbase("zips.arc")), Table);
}

TEST_F(PostalTable, NoTableAtAllIsReportedAndChangesNothing) {
    writeFile(program.dbase("zips.txt"), Table);
    lookUp(150);
    std::filesystem::remove(program.dbase("zips.txt"));
    int result = 0;
    const Six got = lookUp(300, &result);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Attempting to Open File " + program.dbase("zips.txt"));
    EXPECT_EQ(got.ubcWind, -1); // outputs untouched
    EXPECT_EQ(codes().PZip()->zip, 150u);
    EXPECT_DOUBLE_EQ(codes().PZip()->ubcWind, 90 * 17.6);
}

TEST_F(PostalTable, RowThatCannotBeReadIsReported) {
    writeFile(program.dbase("zips.txt"), "100 1 90 10 100 100 90 10 100 100 90 10\n"
                                         "200 1 95 x 100 100 95 10 100 100 95 10\n"
                                         "210 1 95 10 100 100 95 10 100 100 95 10\n");
    EXPECT_DOUBLE_EQ(lookUp(250).ubcWind, 95);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.lastText().find("Line 2 of "), std::string::npos);
    // In the bad row's own range nothing else of its region speaks: the
    // entered values, and both messages.
    boxes.clear();
    codes().setUBCWindSpeed(88);
    EXPECT_DOUBLE_EQ(lookUp(205).ubcWind, 88);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_NE(boxes.shown()[0].text.find("Line 2 of "), std::string::npos);
    EXPECT_NE(boxes.shown()[1].text.find("no postal data for this code"), std::string::npos);
}

TEST_F(PostalTable, StoreRewritesTheRowInPlaceAndKeepsEveryOtherLine) {
    writeFile(program.dbase("zips.txt"), Table);
    EXPECT_EQ(codes().setZipInfo(300, 120, 5.5, 121, 6, 122, 7), 1);
    EXPECT_EQ(readFile(program.dbase("zips.txt")), "# Postal values for the tests\n"
                                                   "100 1 90 10 100 100 91 11 100 100 92 12\n"
                                                   "\n"
                                                   "# the second range\n"
                                                   "300 1 120 5.5 100 100 121 6 100 100 122 7\n");
    EXPECT_FALSE(std::filesystem::exists(program.dbase("zips.bak")));
    EXPECT_DOUBLE_EQ(lookUp(300).bocaWind, 122);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PostalTable, StoreOfANewCodeKeepsTheRowsAscending) {
    writeFile(program.dbase("zips.txt"), Table);
    codes().setZipInfo(200, 100, 20, 100, 20, 100, 20);
    codes().setZipInfo(400, 130, 0, 130, 0, 130, 0);
    codes().setZipInfo(50, 85, 25, 85, 25, 85, 25);
    EXPECT_EQ(readFile(program.dbase("zips.txt")), "# Postal values for the tests\n"
                                                   "50 1 85 25 100 100 85 25 100 100 85 25\n"
                                                   "100 1 90 10 100 100 91 11 100 100 92 12\n"
                                                   "\n"
                                                   "# the second range\n"
                                                   "200 1 100 20 100 100 100 20 100 100 100 20\n"
                                                   "300 1 110 0 100 100 111 1 100 100 112 2\n"
                                                   "400 1 130 0 100 100 130 0 100 100 130 0\n");
    EXPECT_DOUBLE_EQ(lookUp(250).ubcSnow, 20);
    EXPECT_DOUBLE_EQ(lookUp(99).ubcSnow, 25);
}

TEST_F(PostalTable, StoreTakesDisplayUnits) {
    writeFile(program.dbase("zips.txt"), Table);
    Units::SetIOSystem(SI);
    // 161 km/h and 1.5 kPa are written in mph and psf.
    codes().setZipInfo(100, 160.9344, 1.4364078, 160.9344, 1.4364078, 160.9344, 1.4364078);
    const std::string text = readFile(program.dbase("zips.txt"));
    EXPECT_NE(text.find("100 1 100 30 100 100 100 30 100 100 100 30\n"), std::string::npos) << text;
}

TEST_F(PostalTable, StoreThatCannotWriteIsReportedAndLeavesTheTable) {
    writeFile(program.dbase("zips.txt"), Table);
    // A folder in the scratch file's place: it cannot be opened for writing,
    // whoever runs the test.
    std::filesystem::create_directory(program.dbase("zips.bak"));
    writeFile(program.dbase("zips.bak") + "/keep", "x");
    EXPECT_EQ(codes().setZipInfo(300, 120, 5, 121, 6, 122, 7), -1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Attempting to Open File " + program.dbase("zips.bak"));
    EXPECT_EQ(readFile(program.dbase("zips.txt")), Table);
    EXPECT_TRUE(std::filesystem::exists(program.dbase("zips.bak") + "/keep"));
    // The record holds what was given.
    EXPECT_DOUBLE_EQ(codes().PZip()->ubcWind, 120 * 17.6);
    EXPECT_EQ(codes().PZip()->zip, 300u);
}

TEST_F(PostalTable, ShippedTableServesTheDefaultPostalCode) {
    std::filesystem::copy_file(std::string(KELDRIN_TEST_DATA_DIR) + "/../data/dbase/zips.arc",
                               program.dbase("zips.arc"));
    // 53223 lies in the range of the Milwaukee row, 53202.
    const Six got = lookUp(53223);
    EXPECT_DOUBLE_EQ(got.ubcWind, 76);
    EXPECT_DOUBLE_EQ(got.sbcciWind, 90);
    EXPECT_DOUBLE_EQ(got.bocaSnow, 30);
    EXPECT_FALSE(std::filesystem::exists(program.dbase("zips.txt")));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PostalTable, ShippedTableGivesEachPlaceItsPublishedValues) {
    // A code inside a place's range takes that place's row and not the row of
    // the state before it (hand-copied from the sources named in the table).
    std::filesystem::copy_file(std::string(KELDRIN_TEST_DATA_DIR) + "/../data/dbase/zips.arc",
                               program.dbase("zips.arc"));
    struct Case {
        unsigned long zip;
        Six expected;
    };
    const Case cases[] = {
        {17844, {76, 35, 90, 35, 90, 35}}, // Union County PA, after Lewisburg 17837
        {68131, {76, 25, 90, 25, 90, 25}}, // Omaha NE
        {98516, {71, 25, 85, 25, 85, 25}}, // Thurston County WA, after Lacey 98503
        {57799, {76, 43, 90, 43, 90, 43}}, // the Black Hills, after Spearfish 57783
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        const Six got = lookUp(c.zip);
        EXPECT_DOUBLE_EQ(got.ubcWind, c.expected.ubcWind);
        EXPECT_DOUBLE_EQ(got.ubcSnow, c.expected.ubcSnow);
        EXPECT_DOUBLE_EQ(got.sbcciWind, c.expected.sbcciWind);
        EXPECT_DOUBLE_EQ(got.sbcciSnow, c.expected.sbcciSnow);
        EXPECT_DOUBLE_EQ(got.bocaWind, c.expected.bocaWind);
        EXPECT_DOUBLE_EQ(got.bocaSnow, c.expected.bocaSnow);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// A place whose source gives a rule rather than a number has no row: Old Forge
// NY (the mapped value plus 2 psf per 100 ft above 1000 ft), Salt Lake City UT
// (43 psf only up to 4,500 ft) and Fairbanks AK (its cited values disagree).
// A code there has no postal data, and the engineer enters the site's values.
TEST_F(PostalTable, PlacesWhoseSourceGivesARuleHaveNoRow) {
    std::filesystem::copy_file(std::string(KELDRIN_TEST_DATA_DIR) + "/../data/dbase/zips.arc",
                               program.dbase("zips.arc"));
    for (unsigned long zip : {13420ul, 13472ul, 84101ul, 84111ul, 99701ul, 99501ul}) {
        SCOPED_TRACE(zip);
        boxes.clear();
        Codes& c = codes();
        c.SetBldgCode(1);
        c.setPostalCode(zip);
        c.SetBOCAUsePostal(1);
        c.SetBOCASnow(95);
        c.SetBOCASnowCe(0.7);
        c.SetBOCASnowCt(1.0);
        c.SetBOCASnowI(1.0);
        // BOCA flat roof: pf = 0.7 x 1.0 x 1.0 x 95 = 66.5 psf, from the value entered.
        EXPECT_NEAR(c.GetSnow(0, 0.0), 66.5, 1e-9);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.lastText(), "Postal code " + std::to_string(zip) +
                                        ": no postal data for this code. The wind speed and ground snow "
                                        "load entered for the building code are used.");
    }
}

// Incline Village, Lake Tahoe NV, 89451: the shipped table has no row of
// region 894, and the row below it is Phoenix AZ (85003) with 0 psf of ground
// snow. The site's snow is the engineer's to enter; a BOCA flat roof then
// carries pf = 0.7 x 1.0 x 1.0 x 200 = 140 psf, never 0.
TEST_F(PostalTable, LakeTahoeNeverTakesTheDesertsSnow) {
    std::filesystem::copy_file(std::string(KELDRIN_TEST_DATA_DIR) + "/../data/dbase/zips.arc",
                               program.dbase("zips.arc"));
    Codes& c = codes();
    c.SetBldgCode(1);
    c.setPostalCode(89451);
    c.SetBOCAUsePostal(1);
    c.SetBOCASnow(200);
    c.SetBOCASnowCe(0.7);
    c.SetBOCASnowCt(1.0);
    c.SetBOCASnowI(1.0);
    EXPECT_NEAR(c.GetSnow(0, 0.0), 140.0, 1e-9);
    EXPECT_NEAR(c.GetSnow(0, 0.0), 140.0, 1e-9);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Postal code 89451: no postal data for this code. The wind speed and ground snow "
                                "load entered for the building code are used.");
    // Phoenix itself has its row: no snow, rightly, and no message.
    boxes.clear();
    c.setPostalCode(85003);
    EXPECT_NEAR(c.GetSnow(0, 0.0), 0.0, 1e-9);
    EXPECT_TRUE(boxes.shown().empty());
}

// The table shipped with the program: every row reads, the rows ascend, and
// the file says where its values come from.
TEST(ShippedPostalTable, RowsReadAscendAndNameTheirSource) {
    std::ifstream in(std::string(KELDRIN_TEST_DATA_DIR) + "/../data/dbase/zips.arc");
    ASSERT_TRUE(in) << "data/dbase/zips.arc is missing";
    std::string line;
    long previous = -1;
    int rows = 0;
    bool sourceNamed = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '#') {
            if (line.find("ASCE 7") != std::string::npos) sourceNamed = true;
            continue;
        }
        SCOPED_TRACE(line);
        std::istringstream row(line);
        long code = 0;
        std::string name;
        double v[10];
        row >> code >> name;
        for (double& x : v) row >> x;
        ASSERT_FALSE(row.fail());
        EXPECT_GT(code, previous);
        previous = code;
        for (int i : {0, 4, 8}) {
            EXPECT_GE(v[i], 70);
            EXPECT_LE(v[i], 200);
        }
        for (int i : {1, 5, 9}) {
            EXPECT_GE(v[i], 0);
            EXPECT_LE(v[i], 400);
        }
        ++rows;
    }
    EXPECT_TRUE(sourceNamed);
    EXPECT_GE(rows, 30);
}

} // namespace
