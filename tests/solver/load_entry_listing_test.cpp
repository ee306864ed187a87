// The self-weight and thermal tables in the analysis listing: only the
// entries that load something are listed, in their order, and the loads of
// the listed entries reach the supports.

#include "pdelta_fixture.h"

#include "core/units.h"

#include <string>

namespace driver_test {
namespace {

class LoadEntryListing : public PDeltaFixture {
protected:
    void weight(const char* description, int activity, double yMult) {
        el_slfw sw;
        sw.activity = activity;
        sw.description = description;
        sw.cases = "1";
        sw.elem_list = "1-2";
        sw.y_mult = yMult;
        structure->selfWeights.push_back(sw);
        structure->selfWeights.setCount(static_cast<int>(structure->selfWeights.size()));
    }
    void thermal(const char* description, double multiplier) {
        el_therm th;
        th.activity = 1;
        th.description = description;
        th.cases = "1";
        th.elem_list = "1-2";
        th.multiplier = multiplier;
        structure->thermalLoads.push_back(th);
        structure->thermalLoads.setCount(static_cast<int>(structure->thermalLoads.size()));
    }
};

TEST_F(LoadEntryListing, OnlyEntriesThatLoadAreListedAndApplied) {
    Structure& s = *structure;
    column(120.0, 2);
    s.materials[0].wden = 0.02; // lb/in^3
    s.selfWeights.clear();
    weight("SWFIRST", 1, -1.0);
    weight("SWOFF", 0, -1.0);
    weight("SWZERO", 1, 0.0);
    weight("SWFOURTH", 1, -0.5);
    thermal("THZERO", 0.0);
    thermal("THSECOND", 1.0);
    combination(1, "1*1");
    s.outputOptions.echo = "Y";
    ASSERT_EQ(solve(), 1) << errors();

    const std::string text = listing();
    const std::size_t first = text.find("SWFIRST"), fourth = text.find("SWFOURTH"),
                      warm = text.find("THSECOND");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(fourth, std::string::npos) << text;
    ASSERT_NE(warm, std::string::npos) << text;
    EXPECT_LT(first, fourth);
    EXPECT_LT(fourth, warm);
    for (const char* skipped : {"SWOFF", "SWZERO", "THZERO"})
        EXPECT_EQ(text.find(skipped), std::string::npos) << skipped;

    // The column's weight, 1.5 times over (the first entry whole, the fourth
    // half): 1.5 x 0.02 lb/in^3 x 50 in^2 x 120 in = 180 lb down, held up at
    // the fixed base; the reaction record holds the opposite of the support
    // force.
    EXPECT_NEAR(-nodeValue("PDR", 1, 1, 0), 180.0, 1e-6);
}

// The listing is a plain-text file: in metric units the materials' weight
// column was headed by the density's code ("Ncm"), which names no unit a
// reader knows. It is headed by the unit in plain ASCII, and no byte of the
// listing lies outside it.
TEST_F(LoadEntryListing, MetricMaterialsNameTheirDensityUnitInPlainText) {
    struct Case {
        UnitsSystem system;
        int code;
        const char* unit;
    };
    for (const Case& c : {Case{SI, DENSITY_NCM, "N/m^3"}, Case{SI, DENSITY_KGCM, "kg/m^3"},
                          Case{US, DENSITY_PCF, "pcf"}}) {
        SCOPED_TRACE(c.unit);
        Units fresh(c.system);
        Units::PutUnit(c.system, DENSITY, c.code);
        column(120.0, 2);
        structure->outputOptions.echo = "Y";
        const int solved = solve();
        Units reset(US);
        ASSERT_EQ(solved, 1) << errors();
        const std::string text = listing();
        const std::size_t table = text.find("M A T E R I A L S");
        ASSERT_NE(table, std::string::npos) << text;
        // The unit row: the line after the rule under the column heads.
        std::size_t row = text.find('\n', text.find("=====", text.find("Weight", table)));
        ASSERT_NE(row, std::string::npos);
        const std::string unitRow = text.substr(row + 1, text.find('\n', row + 1) - row - 1);
        EXPECT_EQ(unitRow.substr(unitRow.find_last_not_of(' ') + 1 - std::string(c.unit).size()), c.unit)
            << unitRow;
        for (const char byte : text) ASSERT_EQ(static_cast<unsigned char>(byte) & 0x80u, 0u) << unitRow;
    }
}

} // namespace
} // namespace driver_test
