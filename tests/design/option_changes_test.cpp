// The design option dialogs' setters count every value they change in the
// structure's change counter, and only those.

#include "core/units.h"
#include "design/arbitrary_option.h"
#include "design/timber_option.h"
#include "support/counting_structure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::CountingStructure;

// The 31 values of the timber option dialog, as a new option shows them.
struct TimberDialog {
    std::string members = "All";
    int designs = 10;
    double minDepth = 3.5, maxDepth = 48;
    int plies = 4, aspect = 7;
    double shear = 1.0, snow = 1.15;
    int wet = 0;
    double safety = 1.0, floorLive = 360, floorTotal = 240, roofLive = 240, roofTotal = 180, maxDefl = 3;
    std::string kx = "1.0", ky = "1.0", lx, ly;
    int ld = 50;
    std::string bottomPoints, topPoints, widths, section;
    int repetitive = 0, mode = 0, bottom = 2, top = 0;
    std::string type = "Dimensional", cls = "Douglas Fir-Larch", grade = "Select Structural";

    // Hands the values to setData by position. Neighbouring arguments often share a type, so two
    // swapped ones would still compile; keep this order in step with the setter's.
    void apply(TimberOption& t) const {
        t.setData(members, designs, minDepth, maxDepth, plies, aspect, shear, snow, wet, safety, floorLive,
                  floorTotal, roofLive, roofTotal, maxDefl, kx, ky, lx, ly, ld, bottomPoints, topPoints,
                  widths, section, repetitive, mode, bottom, top, type, cls, grade);
    }
};

class OptionChanges : public ::testing::Test {
protected:
    // The unit system and the notation are set through the Units class, not through the fixture,
    // so they outlive a test. Each test therefore starts from US units and decimal lengths, which
    // the inch values in the dialog rely on.
    void SetUp() override {
        Units reset(US);
        Units::SetArchitecturalNotation(0);
    }
    void TearDown() override { Units reset(US); }
    // GoogleTest builds a new fixture for each test, but the cases looped over inside one test
    // share this counter. That is why the tests compare differences and not totals.
    CountingStructure structure;
};

TEST_F(OptionChanges, TimberSetterCountsEachChangedValue) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*edit)(TimberDialog&);
        int changes;
    };
    // Each row edits a dialog that otherwise matches a new option, so the count is the number of
    // fields touched: "flags and limits" sets wet, repetitive, ld and plies, giving 4. The tiny
    // steps pin the tolerance for numbers: 0.00005 on the snow factor is no change, 0.0001 is one.
    const Case cases[] = {
        {"nothing", [](TimberDialog&) {}, 0},
        {"snow factor by 0.00005", [](TimberDialog& d) { d.snow += 0.00005; }, 0},
        {"snow factor by 0.0001", [](TimberDialog& d) { d.snow += 0.0001; }, 1},
        {"member list in lower case", [](TimberDialog& d) { d.members = "all"; }, 1},
        {"minimum depth by 0.0001 in", [](TimberDialog& d) { d.minDepth += 0.0001; }, 1},
        {"maximum deflection by 0.00002 in", [](TimberDialog& d) { d.maxDefl += 0.00002; }, 0},
        {"column lengths", [](TimberDialog& d) { d.lx = "10", d.ly = "10,12"; }, 2},
        {"widths in stock", [](TimberDialog& d) { d.widths = "1.5"; }, 1},
        {"grade only", [](TimberDialog& d) { d.grade = "No.1"; }, 1},
        {"mode out of range", [](TimberDialog& d) { d.mode = 5; }, 1},
        {"flags and limits", [](TimberDialog& d) { d.wet = 1, d.repetitive = 1, d.ld = 40, d.plies = 3; }, 4},
        {"ratios", [](TimberDialog& d) { d.floorLive = 480, d.roofTotal = 240, d.safety = 0.9; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new option for each case keeps one row's edits from becoming the next row's starting
        // values.
        TimberOption option(nullptr);
        option.SetStructure(&structure);
        TimberDialog values;
        c.edit(values);
        const int before = structure.changes();
        values.apply(option);
        EXPECT_EQ(structure.changes() - before, c.changes);
        // Holds for the "nothing" row too: storing the dialog activates the option even when no
        // value differs.
        EXPECT_EQ(option.GetActive(), 1);
        // What was stored is what the dialog shows next time.
        const int stored = structure.changes();
        // Mode 5 counts as one change against the held 0 but is stored as 0. The second pass must
        // offer 0, since 5 would differ from the stored value again.
        if (values.mode > 2) values.mode = 0;
        values.apply(option);
        EXPECT_EQ(structure.changes(), stored);
    }
}

// Values out of range fall back to the default, not to the nearest limit: bottom bracing 4 becomes
// 2, although 3 is a valid choice.
TEST_F(OptionChanges, TimberSetterKeepsEnumerationsInRange) {
    TimberOption option(nullptr);
    TimberDialog values;
    values.mode = 3;
    values.bottom = 4;
    values.top = -1;
    values.apply(option);
    EXPECT_EQ(option.GetDesignMode(), 0);
    EXPECT_EQ(option.GetBotFlgBraceOpt(), 2);
    EXPECT_EQ(option.GetTopFlgBraceOpt(), 0);
}

TEST_F(OptionChanges, ArbitrarySetterComparesTextsExactly) {
    struct Case {
        const char* members;
        const char* section;
        const char* type;
        int changes;
    };
    // The first row repeats a new option's texts. In the last, "1-4" replaces "All" and "glulam"
    // differs from "Glulam" only in case, which makes 2.
    const Case cases[] = {
        {"All", "3.125x12", "Glulam", 0}, {"All", "3.125X12", "Glulam", 1}, {"1-4", "3.125x12", "glulam", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.members) + " " + c.section + " " + c.type);
        ArbitraryOption option(nullptr);
        option.SetStructure(&structure);
        const int before = structure.changes();
        option.setData(c.members, c.section, c.type);
        EXPECT_EQ(structure.changes() - before, c.changes);
        EXPECT_EQ(option.GetSectionToCheck(), c.section);
        // Values stored through the dialog set the option up for the solve.
        EXPECT_EQ(option.GetActive(), 1);
    }
}

TEST_F(OptionChanges, HoleEditsCountInTheOptionsStructure) {
    TimberOption option(nullptr);
    option.SetStructure(&structure);
    // The index counts from zero, so this is the third hole. It is given no structure of its own;
    // its edits must reach the counter through the option.
    TimberHoles& hole = *option._hole(2);
    int before = structure.changes();
    hole.setData("6", "C", "0");
    EXPECT_EQ(structure.changes() - before, 1); // only the distance is new
    before = structure.changes();
    // The null distance adds no change; the two counted are the type, circular to square, and the
    // size, 0 to 4.00005.
    hole.setData(nullptr, "S", "4.00005");
    EXPECT_EQ(structure.changes() - before, 2);
    EXPECT_STREQ(hole.GetHoleTypeName(), "Square");
    EXPECT_NEAR(hole.GetHoleSize(), 4.00005, 1e-12);
}

} // namespace
