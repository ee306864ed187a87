/*
 * Checks the name tables for materials, timber types, load cases, load types and the like. One
 * running number counts through all the tables in turn, while each getter counts from 0 in its
 * own, so a name added to or taken from one table shifts the numbers of those after it. The tests
 * tie the two ways of counting together, match the enumerations to their names and make sure that
 * copies are independent. They also cover the functions that bring numbers read from files into
 * range, and the small text class LPChar.
 */
#include "core/global_data.h"
#include "core/lp_char.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

namespace {

// The character goes through unsigned char because tolower is undefined for negative values other
// than EOF.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

// The entry numbers that other parts of the program count through the tables:
// the first and last entry of every table.
TEST(GlobalData, EntriesAreCountedThroughTheTablesInTheirOrder) {
    const GlobalData g;
    struct Case {
        int index;
        const char* text;
    };
    // The pairs mark where one table ends and the next begins, so a shift shows at the boundary:
    // 105 is the last timber file name and 106 the first load case abbreviation. Outside 0 to 197
    // the answer is an empty text, not null.
    for (const Case& c : {Case{0, "Steel"},
                          Case{8, "Arbitrary"},
                          Case{9, "Design"},
                          Case{11, "Worst"},
                          Case{12, "Fully Braced"},
                          Case{15, "Braced At SpecifiedPoints"},
                          Case{16, "Dimensional"},
                          Case{60, "Halvard GLB"},
                          Case{61, "SAWN"},
                          Case{105, "GLB"},
                          Case{106, "PC"},
                          Case{125, "S2US"},
                          Case{126, "Non-Composite Construction"},
                          Case{145, "Snow2 Uniform Special"},
                          Case{146, "CONC"},
                          Case{159, "SELFWT"},
                          Case{160, "Concentrated"},
                          Case{173, "Self Weight"},
                          Case{174, "GLO"},
                          Case{176, "PROJ"},
                          Case{177, "GlobalData"},
                          Case{179, "Projected"},
                          Case{180, "DIST"},
                          Case{183, "Distance"},
                          Case{185, "XZ Distance"},
                          Case{186, "PX"},
                          Case{191, "MZ"},
                          Case{192, "ShearX"},
                          Case{197, "MomentZ"},
                          Case{198, ""},
                          Case{-1, ""}}) {
        SCOPED_TRACE(c.index);
        EXPECT_STREQ(g.GetString(c.index), c.text);
    }
}

TEST(GlobalData, GettersReadTheirOwnTable) {
    const GlobalData g;
    struct Case {
        std::function<const char*(int)> get;
        // base is the running number of the table's first entry. GetLoadCaseName(0), for example,
        // must be entry 126.
        int base, count;
    };
    const Case cases[] = {
        {[&](int i) { return g.GetMaterialName(i); }, 0, DESIGN_TYPE_COUNT},
        {[&](int i) { return g.GetFlangeBraceOptName(i); }, 12, BRACE_TYPE_COUNT},
        {[&](int i) { return g.GetTimberTypeName(i); }, 16, TIMBER_TYPE_COUNT},
        {[&](int i) { return g.GetTimberFileName(i); }, 61, TIMBER_TYPE_COUNT},
        {[&](int i) { return g.GetLoadCaseAbbr(i); }, 106, LOAD_CASE_COUNT},
        {[&](int i) { return g.GetLoadCaseName(i); }, 126, LOAD_CASE_COUNT},
        {[&](int i) { return g.GetLoadTypeAbbr(i); }, 146, LOAD_TYPE_COUNT},
        {[&](int i) { return g.GetLoadTypeName(i); }, 160, LOAD_TYPE_COUNT},
        {[&](int i) { return g.GetLoadSysAbbr(i); }, 174, LOAD_SYSTEM_COUNT},
        {[&](int i) { return g.GetLoadSysName(i); }, 177, LOAD_SYSTEM_COUNT},
        {[&](int i) { return g.GetLoadSpecAbbr(i); }, 180, DIST_SPEC_COUNT},
        {[&](int i) { return g.GetLoadSpecName(i); }, 183, DIST_SPEC_COUNT},
        {[&](int i) { return g.GetLoadCompAbbr(i); }, 186, LOAD_COMP_COUNT},
        {[&](int i) { return g.GetLoadCompName(i); }, 192, LOAD_COMP_COUNT},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(c.base + i);
            // This compares pointers, not characters: the getter has to return the very text held
            // by the running entry, not an equal one from elsewhere.
            EXPECT_EQ(c.get(i), g.GetString(c.base + i));
            // Without this, two empty results for numbers out of range could pass as a match.
            EXPECT_STRNE(c.get(i), "");
        }
    }
}

// Names are looked up ignoring case, first match wins: no two entries of one
// table may be equal ignoring case, or the second could never be chosen.
TEST(GlobalData, NamesOfOneTableDifferIgnoringCase) {
    const GlobalData g;
    // The first entry of each table, closed by 198, one past the last entry. Table t runs from
    // starts[t] up to but not including starts[t + 1], which is why the loop stops one short of
    // the end.
    const int starts[] = {0, 9, 12, 16, 61, 106, 126, 146, 160, 174, 177, 180, 183, 186, 192, 198};
    for (int t = 0; t + 1 < static_cast<int>(std::size(starts)); ++t) {
        for (int i = starts[t]; i < starts[t + 1]; ++i) {
            // Each pair within a table is compared once. Equal names in different tables are
            // allowed, since a lookup stays within one table.
            for (int j = i + 1; j < starts[t + 1]; ++j) {
                SCOPED_TRACE(std::to_string(i) + " " + std::to_string(j));
                EXPECT_NE(lower(g.GetString(i)), lower(g.GetString(j)));
            }
        }
    }
}

TEST(GlobalData, EnumerationsIndexTheirNames) {
    const GlobalData g;
    EXPECT_STREQ(g.GetMaterialName(MATL_TIMBER), "Timber");
    EXPECT_STREQ(g.GetMaterialName(MATL_ARBITRARY), "Arbitrary");
    // The design modes have no getter in the list above, so their table is read directly.
    EXPECT_EQ(g.designModeNames[MODE_WORST], "Worst");
    EXPECT_STREQ(g.GetTimberTypeName(TT_KSTAVE), "Keystave");
    // Display names and file names are separate tables that share the TT_ index, so both are
    // checked for the same type. An entry out of place in one would pair a timber type with the
    // wrong file.
    EXPECT_STREQ(g.GetTimberFileName(TT_KSTAVE), "KSTAVE");
    EXPECT_STREQ(g.GetTimberTypeName(TT_KVI), "Keystave I");
    EXPECT_STREQ(g.GetTimberFileName(TT_KVI), "KVI");
    EXPECT_STREQ(g.GetTimberTypeName(TT_GLUWEST), "Glulam - Western");
    EXPECT_STREQ(g.GetTimberTypeName(TT_UGLULAMW), "User Glulam-Western");
    EXPECT_STREQ(g.GetTimberFileName(TT_QVAIJCWS), "QVAIJCWS");
    EXPECT_STREQ(g.GetLoadCaseName(CASE_D), "Dead");
    EXPECT_STREQ(g.GetLoadCaseAbbr(CASE_WNZ), "WNZ");
    EXPECT_STREQ(g.GetLoadCaseAbbr(CASE_RULS), "RULS");
    EXPECT_STREQ(g.GetLoadCaseAbbr(CASE_S2US), "S2US");
    EXPECT_STREQ(g.GetLoadTypeName(LOAD_SELFWT), "Self Weight");
    EXPECT_STREQ(g.GetLoadSysName(SYS_PROJECTED), "Projected");
    EXPECT_STREQ(g.GetLoadSpecAbbr(SPEC_DISTXZ), "DISTXZ");
    EXPECT_STREQ(g.GetLoadCompName(COMP_MZ), "MomentZ");
}

// Covers both the copy constructor and assignment.
TEST(GlobalData, ACopyOwnsItsTexts) {
    auto original = std::make_unique<GlobalData>();
    const GlobalData copy(*original);
    GlobalData assigned;
    // Changed first, so that "Dead" at the end proves that the assignment replaced the text.
    assigned.loadCaseNames[CASE_D] = "changed";
    assigned = *original;
    // Destroys the source before anything is read. Copies that still pointed into it would be
    // reading freed memory.
    original.reset();
    EXPECT_STREQ(copy.GetLoadCaseName(CASE_FCLS), "Floor Concentrated Live Special");
    EXPECT_STREQ(assigned.GetLoadCaseName(CASE_D), "Dead");
}

// Each function returns a number inside its range unchanged and swaps any other for a fixed
// fallback.
TEST(GlobalData, FileValuesOutOfRangeFallBack) {
    struct Case {
        const char* name;
        std::function<int(int)> get;
        // The fallback is not always 0, nor is a value cut to the nearest limit.
        // GetConcreteCodeType turns 3 into 1, and GetLoadCaseType turns 20 into 3.
        int low, high, fallback;
    };
    const Case cases[] = {
        {"GetBraceType", [](int v) { return static_cast<int>(GetBraceType(v)); }, 0, 3, 0},
        {"GetBuildingCodeType", GetBuildingCodeType, 0, 3, 0},
        {"GetDCType", GetDCType, 0, 3, 0},
        {"GetMasonryCodeType", GetMasonryCodeType, 0, 3, 0},
        {"GetDesignModeType", [](int v) { return static_cast<int>(GetDesignModeType(v)); }, 0, 2, 0},
        {"GetLCType", GetLCType, 0, 2, 0},
        {"GetLoadDisplayMode", GetLoadDisplayMode, 0, 2, 0},
        {"GetConcreteCodeType", GetConcreteCodeType, 0, 2, 1},
        {"GetSteelCodeType", GetSteelCodeType, 0, 7, 0},
        {"GetPatternLoadType", GetPatternLoadType, 0, 7, 1},
        {"GetMatlDesignMode", [](int v) { return static_cast<int>(GetMatlDesignMode(v)); }, 0, 8, 8},
        {"GetDisplayMode", GetDisplayMode, 0, 4, 0},
        {"GetLoadType", [](int v) { return static_cast<int>(GetLoadType(v)); }, 0, 13, 0},
        {"GetLoadCaseType", [](int v) { return static_cast<int>(GetLoadCaseType(v)); }, 0, 19, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.get(c.low), c.low);
        EXPECT_EQ(c.get(c.high), c.high);
        EXPECT_EQ(c.get(c.high - 1), c.high - 1);
        // One step outside each end is tried, then a number far below, since a wrong comparison at
        // a limit would show up in the nearest values alone.
        EXPECT_EQ(c.get(c.low - 1), c.fallback);
        EXPECT_EQ(c.get(c.high + 1), c.fallback);
        EXPECT_EQ(c.get(-100000), c.fallback);
    }
}

TEST(LPChar, StartsEmptyAndCopiesItsText) {
    LPChar a;
    EXPECT_TRUE(a.empty());
    EXPECT_STREQ(a.c_str(), "");
    LPChar b("1.2D+1.6L");
    a = b;
    // a was assigned from b just before. It must keep the old text when b changes, so the two
    // cannot share storage.
    b = "0.9D+1.0W";
    EXPECT_EQ(a.str(), "1.2D+1.6L");
    EXPECT_EQ(b.str(), "0.9D+1.0W");
    // Assigning a null pointer empties the text, so null is a valid input here.
    const char* none = nullptr;
    b = none;
    EXPECT_TRUE(b.empty());
}
