// The setters of the building-code and combination dialogs count every value
// they change in the structure's change counter, and only those.

#include "codes/codes.h"
#include "core/units.h"
#include "support/counting_structure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::CountingStructure;

// The values that the dialog shows for fresh settings.
struct General {
    int steel = 0, aluminum = 0, timber = 0, concrete = 1, masonry = 1, building = 3;
    long postal = 53223;
    int pattern = 1;
    double percent = 100;
    int down = 1, self = 1, reduction = 1;
    double loads[8] = {10, 10, 10, 10, 20, 40, 20, 20};

    void apply(Codes& c) const {
        c.setData(steel, aluminum, timber, concrete, masonry, building, postal, pattern, percent, down, self,
                  reduction, loads[0], loads[1], loads[2], loads[3], loads[4], loads[5], loads[6], loads[7]);
    }
};

class CodeChanges : public ::testing::Test {
protected:
    void SetUp() override { Units reset(US); }
    void TearDown() override { Units reset(US); }
    CountingStructure structure;
};

TEST_F(CodeChanges, GeneralSetterCountsEachChangedValue) {
    struct Case {
        const char* what;
        void (*edit)(General&);
        int changes;
    };
    const Case cases[] = {
        {"nothing", [](General&) {}, 0},
        {"floor by 0.00005", [](General& g) { g.loads[5] += 0.00005; }, 0},
        {"floor by 0.0001", [](General& g) { g.loads[5] += 0.0001; }, 1},
        {"percent by 0.00005", [](General& g) { g.percent += 0.00005; }, 0},
        {"steel out of range", [](General& g) { g.steel = 9; }, 1},
        {"postal code", [](General& g) { g.postal = 53224; }, 1},
        {"three flags", [](General& g) { g.pattern = 0, g.down = 0, g.self = 0; }, 3},
        {"every area load",
         [](General& g) {
             for (double& l : g.loads) l += 1;
         },
         8},
        {"building code", [](General& g) { g.building = 0; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Codes codes(nullptr, &structure);
        General values;
        c.edit(values);
        const int before = structure.changes();
        values.apply(codes);
        EXPECT_EQ(structure.changes() - before, c.changes);
    }
}

TEST_F(CodeChanges, GeneralSetterStoresWhatItMay) {
    Codes codes(nullptr, &structure);
    General values;
    values.steel = 9; // out of range: counted, not stored
    values.concrete = 2;
    values.percent = 62.9; // the dialog's real is truncated
    values.loads[4] = 1e201;
    values.apply(codes);
    EXPECT_EQ(codes.GetSteelCode(), 0);
    EXPECT_EQ(codes.GetConcreteCode(), 2);
    EXPECT_EQ(codes.GetPatternPerCent(), 62u);
    EXPECT_EQ(codes.GetRoof(), 0.0);
    // Applying what is now stored counts nothing more.
    const int before = structure.changes();
    values.steel = 0;
    values.percent = 62;
    values.loads[4] = 0;
    values.apply(codes);
    EXPECT_EQ(structure.changes(), before);
}

TEST_F(CodeChanges, BuildingCodeOfAStructureWithoutCodeInputIsUserDefined) {
    for (int allow : {1, 0}) {
        SCOPED_TRACE(allow);
        structure.allowCodeInput = allow;
        Codes codes(nullptr, &structure);
        codes.SetBldgCode(1);
        EXPECT_EQ(codes.GetBldgCode(), allow ? 1 : 3);
        codes.SetBldgCode(7);
        EXPECT_EQ(codes.GetBldgCode(), allow ? 1 : 3);
        // A name does not ask the structure.
        codes.SetBldgCode("UBC 1997");
        EXPECT_EQ(codes.GetBldgCode(), 0);
    }
}

TEST_F(CodeChanges, BuildingCodeSettersCountChangedParameters) {
    Codes codes(nullptr, &structure);
    int before = structure.changes();
    codes.setUBCData(0, 1.0, 70, 20, 0, 0, 0, 1);
    // The national codes start on exposure C (index 2).
    codes.setSBCCIData(2, 1.0, 70, 20, 0.7, 1.0, 1.0, 0, 0, 0, 1);
    codes.setBOCAData(2, 1.0, 70, 20, 0.7, 1.0, 1.0, 0, 0, 0, 1);
    EXPECT_EQ(structure.changes(), before);

    codes.setUBCData(2, 1.15, 70.00005, 20, 150, 1, 0, 1);
    EXPECT_EQ(structure.changes() - before, 4);
    EXPECT_EQ(codes.GetUBCExposureCat(), 2u);
    EXPECT_NEAR(codes.GetUBCConcForce(), 150, 1e-9);

    before = structure.changes();
    codes.setBOCAData(0, 1.0, 70, 20, 0.7001, 1.0, 1.0, 0, 0, 0, 0);
    // Exposure C to A, Ce and the postal switch.
    EXPECT_EQ(structure.changes() - before, 3);
    EXPECT_EQ(codes.GetBOCAExposureCat(), 0u);
    EXPECT_DOUBLE_EQ(codes.GetBOCASnowCe(), 0.7001);
    EXPECT_EQ(codes.GetSBCCISnowCe(), 0.7);
}

TEST_F(CodeChanges, CombinationEditsCountOnlyANewFactorList) {
    Codes codes(nullptr, &structure);
    LoadCombination& slot = codes.GetCombinations()[4];
    int before = structure.changes();
    slot.setData("Dead", "1D");
    slot.setData("Dead load alone", "1D");
    EXPECT_EQ(structure.changes() - before, 1);
    slot.setData("Dead load alone", "1d");
    EXPECT_EQ(structure.changes() - before, 2);

    // Copied into the defaults and back, the slot still belongs to the structure.
    Codes defaults(nullptr, nullptr);
    defaults.Copy(&codes, "ALL");
    EXPECT_EQ(defaults.GetCombinations()[4].GetStructure(), nullptr);
    codes.Copy(&defaults, "ALL");
    before = structure.changes();
    codes.GetCombinations()[4].setData("Dead", "1.4D");
    EXPECT_EQ(structure.changes() - before, 1);
    EXPECT_EQ(defaults.GetCombinations()[4].GetFactorList(), "1d");
}

TEST_F(CodeChanges, SingleSettersCountNothing) {
    Codes codes(nullptr, &structure);
    const int before = structure.changes();
    codes.setFloor(55);
    codes.setUBCWindSpeed(100);
    codes.SetBOCASnowCe(0.9);
    codes.setSteelCode(3);
    EXPECT_EQ(structure.changes(), before);
}

} // namespace
