// The limits of the building-code dialogs hold one physical range in every
// unit: a value shown rounded and confirmed unchanged passes, a value typed
// beyond the bound is refused with the message of its unit.

#include "codes/code_input_limits.h"
#include "core/units.h"

#include <gtest/gtest.h>

namespace {

class CodeLimits : public ::testing::Test {
protected:
    void SetUp() override { Units reset(US); }
    void TearDown() override { Units reset(US); }
    static void use(UnitsSystem system, UnitsType kind, UnitsValue unit) {
        Units::system = system;
        Units::PutUnit(system, kind, unit);
    }
};

TEST_F(CodeLimits, WindSpeedIs70To130MphInEveryUnit) {
    const char* mph = "Value beyond limits of 70 to 130 ";
    const char* fps = "Value beyond limits of 102.667 to 190.667 ";
    const char* mps = "Value beyond limits of 31.2928 to 58.1152 ";
    const char* kph = "Value beyond limits of 112.654 to 209.215 ";
    struct Case {
        UnitsSystem system;
        UnitsValue unit;
        double shown;
        const char* message; // "" accepted
    };
    const Case cases[] = {
        {US, VELOCITY_MPH, 70, ""},
        {US, VELOCITY_MPH, 130, ""},
        {US, VELOCITY_MPH, 69.9, mph},
        {US, VELOCITY_MPH, 130.1, mph},
        // 70 mph = 102.6667 ft/s as the box shows it with four decimals.
        {US, VELOCITY_FPS, 102.6667, ""},
        {US, VELOCITY_FPS, 102.667, ""},
        {US, VELOCITY_FPS, 190.667, ""},
        {US, VELOCITY_FPS, 190.6667, ""},
        {US, VELOCITY_FPS, 190.7, fps},
        {US, VELOCITY_FPS, 102.6, fps},
        // 70 mph = 31.2928 m/s exactly; 130 mph = 58.1152 m/s.
        {SI, VELOCITY_MPS, 31.2928, ""},
        {SI, VELOCITY_MPS, 31.3, ""},
        {SI, VELOCITY_MPS, 58.1152, ""},
        {SI, VELOCITY_MPS, 31.29, mps},
        {SI, VELOCITY_MPS, 58.2, mps},
        // 70 mph = 112.6541 km/h, 130 mph = 209.2147 km/h.
        {SI, VELOCITY_KPH, 112.654, ""},
        {SI, VELOCITY_KPH, 209.215, ""},
        {SI, VELOCITY_KPH, 112.6, kph},
        {SI, VELOCITY_KPH, 209.3, kph},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.shown);
        use(c.system, VELOCITY, c.unit);
        EXPECT_EQ(kel::windSpeedLimitMessage(c.shown), c.message);
    }
}

TEST_F(CodeLimits, ConcentratedLoadIs0To3000PoundsAndTonnesAreNotTested) {
    struct Case {
        UnitsSystem system;
        UnitsValue unit;
        double shown;
        const char* message;
    };
    const Case cases[] = {
        {US, FORCE_LB, 0, ""},
        {US, FORCE_LB, 3000, ""},
        {US, FORCE_LB, 3000.5, "Value beyond limits of 0 to 3000 "},
        {US, FORCE_KIP, 3, ""},
        {US, FORCE_KIP, 3.01, "Value beyond limits of 0 to 3"},
        // 3000 lb = 13344.66 N; the box shows 13344.6644.
        {SI, FORCE_N, 13344.6644, ""},
        {SI, FORCE_N, 13344.7, ""},
        {SI, FORCE_N, 13346, "Value beyond limits of 0 to 13344.7"},
        {SI, FORCE_KN, 13.3447, ""},
        {SI, FORCE_KN, 13.4, "Value beyond limits of 0 to 13.3447"},
        {SI, FORCE_KG, 1360.78, ""},
        {SI, FORCE_KG, 1361, "Value beyond limits of 0 to 1360.78"},
        {SI, FORCE_MT, 99999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.shown);
        use(c.system, FORCE, c.unit);
        EXPECT_EQ(kel::concentratedLoadLimitMessage(c.shown), c.message);
    }
}

TEST_F(CodeLimits, SnowAndUbcImportanceBoundsAreInclusive) {
    EXPECT_EQ(kel::snowLoadLimitMessage(0), "");
    EXPECT_EQ(kel::snowLoadLimitMessage(999.999), "");
    EXPECT_EQ(kel::snowLoadLimitMessage(1000), "Value beyond limits of 0 to 999.999 ");
    EXPECT_EQ(kel::ubcWindImportanceMessage(1), "");
    EXPECT_EQ(kel::ubcWindImportanceMessage(1.15), "");
    EXPECT_EQ(kel::ubcWindImportanceMessage(1.16), "Value beyond limits of 1 to 1.15 ");
    EXPECT_EQ(kel::ubcWindImportanceMessage(0.99), "Value beyond limits of 1 to 1.15 ");
}

} // namespace
