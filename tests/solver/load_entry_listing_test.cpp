// The self-weight and thermal tables in the analysis listing: only the
// entries that load something are listed, in their order, and the loads of
// the listed entries reach the supports.

#include "pdelta_fixture.h"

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

} // namespace
} // namespace driver_test
