#include "core/length.h"
#include "core/length_list.h"
#include "core/list_parser.h"
#include "core/property_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MeasuredListTest : public ::testing::Test {
protected:
    void SetUp() override { Units reset(US); }
    void TearDown() override { Units reset(US); }
};

} // namespace

// User text -> internal text -> display text, in the units of each case.
TEST_F(MeasuredListTest, ListTextsBetweenDisplayAndInternalForm) {
    struct Case {
        const char* name;
        UnitsSystem system;
        int architectural;
        UnitsType kind;
        const char* user;
        const char* internal;
        const char* display;
    };
    for (const Case& c : {
             Case{"feet", US, 1, LENGTH, "10',3@12'6\"", "120,3@150", "10',3@12'6\""},
             Case{"blank kept in prefix", US, 1, LENGTH, "10', 3@12'6\"", "120, 3@150", "10', 3@12'6\""},
             Case{"blanks around @", US, 1, LENGTH, "3 @ 12'", "3 @144", "3 @12'"},
             Case{"decimal after @", US, 1, LENGTH, "3@.5", "3@6", "3@6\""},
             Case{"no value after @", US, 1, LENGTH, "3@", "3@0", "3@0'"},
             Case{"marks dropped from prefix", US, 1, LENGTH, "3x@12'", "3@144", "3@12'"},
             Case{"fractions", US, 1, LENGTH, "6-1/2\",1/8\"", "6.5,0.125", "6-1/2\",1/8\""},
             Case{"decimal feet", US, 0, LENGTH, "10,3@12.5", "120,3@150", "10,3@12.5"},
             Case{"newline ends the list", US, 1, LENGTH, "10'\n20'", "120", "10'"},
             Case{"empty", US, 1, LENGTH, "", "", ""},
             Case{"metres", SI, 1, LENGTH, "3.81,2@1.5", "150,2@59.0551", "3.81,2@1.5"},
             Case{"section sizes", US, 1, PROPERTIES, "11-7/8\",2@3-1/2\"", "11.875,2@3.5",
                  "11-7/8\",2@3-1/2\""},
             Case{"millimetres", SI, 1, PROPERTIES, "89,2@140", "3.50394,2@5.51181", "89,2@140"},
         }) {
        SCOPED_TRACE(c.name);
        Units reset(US);
        Units::SetIOSystem(c.system);
        Units::SetArchitecturalNotation(c.architectural);
        MeasuredList list(c.kind);
        list.aconv(c.user);
        EXPECT_EQ(list.GetStringInternal(), c.internal);
        EXPECT_STREQ(list.aconv(), c.display);
        EXPECT_EQ(list.display, c.display);
    }
}

TEST_F(MeasuredListTest, TheWorkingValueHoldsTheLastItem) {
    LengthList list;
    list.aconv("10',3@12'6\"");
    EXPECT_DOUBLE_EQ(list.value, 150);
    list.aconv("");
    EXPECT_EQ(list.GetStringInternal(), "");
}

TEST_F(MeasuredListTest, CountingAddsTheItemsAfterTheFirst) {
    LengthList list("12,24,36");
    int count = 5;
    EXPECT_STREQ(list.aconv(count), "1',2',3'");
    EXPECT_EQ(count, 7);
    LengthList empty;
    count = 0;
    EXPECT_STREQ(empty.aconv(count), "");
    EXPECT_EQ(count, 0);
}

TEST_F(MeasuredListTest, InternalTextIsSetAndReadAsIs) {
    LengthList list("120,3@150");
    EXPECT_STREQ(static_cast<const char*>(list), "120,3@150");
    list = std::string("24");
    EXPECT_EQ(list.GetStringInternal(), "24");
    list = "36,48";
    EXPECT_STREQ(list.aconv(), "3',4'");
    PropertyList sizes("3.5,5.5");
    EXPECT_EQ(sizes.kind, PROPERTIES);
    EXPECT_STREQ(sizes.aconv(), "3-1/2\",5-1/2\"");
}

TEST_F(MeasuredListTest, AssigningALengthListCopiesTheInternalTextOnly) {
    LengthList source("120,3@150");
    source.aconv();
    LengthList target("12");
    target.aconv();
    target = source;
    EXPECT_EQ(target.GetStringInternal(), "120,3@150");
    EXPECT_EQ(target.display, "1'"); // kept until the next display
    EXPECT_STREQ(target.aconv(), "10',3@12'6\"");
    const LengthList copy(source);
    EXPECT_EQ(copy.display, source.display);
}

// Items written with an exponent, as the program writes very small and very
// large values, read as their decimal value in every unit system.
TEST_F(MeasuredListTest, ExponentItemsReadAsTheirDecimalValue) {
    for (UnitsSystem system : {US, SI}) {
        SCOPED_TRACE(system == US ? "US" : "SI");
        Units::SetIOSystem(system);
        const double inchesPerUnit = system == US ? 12.0 : 1.0 / 0.0254;
        LengthList list;
        list.aconv("5e-05,3@1.2e+07");
        double first = 0, last = 0, step = 0, count = 0;
        const char* rest = kel::pars_list(list.GetStringInternal().c_str(), &first, &last, &step, &count);
        // The internal text keeps six significant digits.
        EXPECT_NEAR(first, 5e-05 * inchesPerUnit, 1e-5 * 5e-05 * inchesPerUnit);
        EXPECT_EQ(count, 1);
        ASSERT_NE(rest, nullptr);
        kel::pars_list(rest, &first, &last, &step, &count);
        EXPECT_NEAR(first, 1.2e7 * inchesPerUnit, 1e-5 * 1.2e7 * inchesPerUnit);
        EXPECT_EQ(count, 3);
        Units::SetIOSystem(US);
    }
}

// The texts a file keeps (FullLengthTexts): every figure the value holds and
// none of the conversion's noise. The display rounds metres to the millimetre
// and millimetres to the whole one; 6.1 m is held as 240.157 in (six
// figures), which is 6.0999878 m, and must still be written as typed.
TEST_F(MeasuredListTest, FullTextsAreTheShortestThatReadBackAsHeld) {
    struct Case {
        const char* name;
        UnitsSystem system;
        UnitsValue unit;
        const char* user;
        const char* display;
        const char* full;
    };
    for (const Case& c : {
             Case{"typed metres", SI, LENGTH_M, "6.1,0.4064", "6.1,0.406", "6.1,0.4064"},
             Case{"inches in metres", SI, LENGTH_M, "3.0734,2.42062", "3.073,2.421", "3.0734,2.42062"},
             Case{"millimetres", SI, LENGTH_MM, "88.9,3@63.5", "89,3@64", "88.9,3@63.5"},
             Case{"decimal feet", US, LENGTH_FT, "1.333333333", "1.33333", "1.33333"},
         }) {
        SCOPED_TRACE(c.name);
        Units reset(c.system);
        Units::SetArchitecturalNotation(0);
        Units::PutUnit(c.system, LENGTH, c.unit);
        LengthList list;
        list.aconv(c.user);
        EXPECT_EQ(std::string(list.aconv()), c.display);
        const FullLengthTexts full;
        EXPECT_EQ(std::string(list.aconv()), c.full);
    }
    // A single length holds its value whole: 16 in in decimal feet is written
    // to ten figures, not as 1.33333 ft (15.99996 in).
    Units reset(US);
    Units::SetArchitecturalNotation(0);
    Length spacing(16.0);
    EXPECT_STREQ(spacing.createString(), "1.33333");
    const FullLengthTexts full;
    EXPECT_STREQ(spacing.createString(), "1.333333333");
    Length back;
    back.translateString(spacing.text);
    EXPECT_NEAR(static_cast<double>(back), 16.0, 1e-8);
}
