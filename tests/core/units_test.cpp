/*
 * Checks that quantities keep one internal value, built on inches, pounds, radians and degrees
 * Celsius, while the unit tables decide how that value is shown and entered. Calling conv() with
 * no argument gives the displayed number, and conv(x) stores an entered one. The tables, the
 * active system and the architectural flag belong to the whole process, so a test first resets
 * them, then picks units, and only then converts. Further tests write the tables as text and read
 * them back, and compare unit abbreviations and report symbols.
 */
#include "core/report_texts.h"
#include "core/units.h"

#include "core/length.h"
#include "core/text_routines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every test starts from a fresh installation's units.
class UnitsTest : public ::testing::Test {
protected:
    // Building a Units from a system is done for its side effect: it resets both tables, the
    // active system and the notation flag, and the object itself is dropped.
    void SetUp() override { Units fresh(US); }
    // The reset is repeated after the test because the state is static and would otherwise carry
    // over into whatever runs next in the same process.
    void TearDown() override { Units fresh(US); }
};

std::string written(UnitsMode mode) {
    Units writer(0.0, LENGTH, 1); // a default-built Units would reset the tables
    std::ostringstream out;
    writer.Write(out, mode);
    return out.str();
}

// Feeds a units text to the reader as the settings reader does: section
// headers choose the system, every other line is split at its '='.
void readSections(const std::string& text, UnitsMode mode) {
    Units reader(0.0, LENGTH, 1);
    std::istringstream in(text);
    // Keys that come before any header count as US, and a header's system holds until the next
    // header.
    UnitsSystem system = US;
    char line[MAX_LINE_LENGTH + 1];
    int lineCount = 0, pushBack = 0;
    while (kel::Getbuf(in, line, sizeof line, lineCount, pushBack)) {
        // Headers must match to the letter. Any other line is passed on only if GetEqString
        // returns a value for it, so lines without one are skipped.
        if (std::strcmp(line, "[US Units]") == 0)
            system = US;
        else if (std::strcmp(line, "[SI Units]") == 0)
            system = SI;
        else if (char* value = kel::GetEqString(line))
            reader.Read(line, value, system, mode);
    }
}

TEST_F(UnitsTest, FreshSettingsFileHoldsBuiltInUnitsKeyForKey) {
    // Both modes start alike; the settings file writes the saved defaults.
    EXPECT_TRUE(testing_support::matchesGolden(written(DEFAULT_UNITS), "core/golden/units_fresh.txt"));
    EXPECT_EQ(written(CURRENT_UNITS), written(DEFAULT_UNITS));
}

TEST_F(UnitsTest, ConstructionFromSystemResetsEveryTableAndTheNotation) {
    // One entry in each table and the notation flag are moved off their defaults, so that a part
    // the reset missed would show. The three-argument PutUnit changes the current table, while the
    // form with a mode and a text can reach the saved defaults.
    Units::PutUnit(SI, LENGTH, LENGTH_CM);
    Units::PutUnit(DEFAULT_UNITS, US, FORCE, "K");
    Units::SetArchitecturalNotation(0);
    Units project(SI);
    EXPECT_EQ(Units::GetIOSystem(), SI);
    EXPECT_EQ(Units::IsArchitecturalNotation(), 1);
    EXPECT_EQ(Units::GetUnit(SI, LENGTH), LENGTH_M);
    EXPECT_EQ(Units::table[DEFAULT_UNITS][US][FORCE], FORCE_LB);
    // A quantity built from a value leaves the process-wide state alone.
    Units::PutUnit(SI, LENGTH, LENGTH_CM);
    Force f(3.0);
    EXPECT_EQ(Units::GetUnit(SI, LENGTH), LENGTH_CM);
    EXPECT_EQ(Units::GetIOSystem(), SI);
}

TEST_F(UnitsTest, ADefaultBuiltValueLeavesTheTablesAndResetTablesRestoresThem) {
    Units::PutUnit(SI, LENGTH, LENGTH_CM);
    // The text "K" is read as kip, which the check for FORCE_KIP below relies on.
    Units::PutUnit(DEFAULT_UNITS, US, FORCE, "K");
    Units::SetArchitecturalNotation(0);
    Units::SetIOSystem(SI);
    const Units plain;
    EXPECT_EQ(static_cast<double>(plain), 0.0);
    EXPECT_EQ(Units::GetUnit(SI, LENGTH), LENGTH_CM);
    EXPECT_EQ(Units::table[DEFAULT_UNITS][US][FORCE], FORCE_KIP);
    EXPECT_EQ(Units::IsArchitecturalNotation(), 0);
    EXPECT_EQ(Units::GetIOSystem(), SI);

    // Besides restoring both tables and the notation, this moves the active system from SI back to
    // US.
    Units::ResetTables(US);
    EXPECT_EQ(Units::GetIOSystem(), US);
    EXPECT_EQ(Units::IsArchitecturalNotation(), 1);
    EXPECT_EQ(Units::GetUnit(SI, LENGTH), LENGTH_M);
    EXPECT_EQ(Units::table[DEFAULT_UNITS][US][FORCE], FORCE_LB);
}

TEST_F(UnitsTest, ShowsValuesInTheCurrentUnitWithMetricRounding) {
    struct Case {
        const char* what;
        UnitsSystem system;
        UnitsType kind;
        int code;
        std::function<double()> show; // builds the quantity and returns conv()
        double expected;
        // Zero asks for exact equality, which suits values that are rounded for display or come
        // out exact. The others allow for floating-point error.
        double tolerance;
    };
    const double m = 1.23456 * 39.37007874015748; // 1.23456 m in inches
    // Rounding depends on the class and on the unit. 1.23456 m shows as 1.235 in metres and as
    // 1235 in millimetres, but as 123.456 in centimetres. 1 in^4 is 25.4^4 = 416231.4256 mm^4 and
    // shows as 416231, while 0.0696 in of displacement is 1.76784 mm and shows as 1.768.
    const std::vector<Case> cases = {
        {"m to 3 decimals", SI, LENGTH, LENGTH_M, [&] { return Length(m).conv(); }, 1.235, 0},
        {"mm to whole numbers", SI, LENGTH, LENGTH_MM, [&] { return Coordinate(m).conv(); }, 1235, 0},
        {"cm unrounded", SI, LENGTH, LENGTH_CM, [&] { return Units(m, LENGTH, 1).conv(); }, 123.456, 1e-9},
        // Displacements keep the fractions of a millimetre: a deflection of
        // 0.0696 in is 1.768 mm, not 2 mm.
        {"displacement in m", SI, DISPLACEMENT, DISPLACEMENT_M, [&] { return Displacement(-m).conv(); },
         -1.23456, 1e-12},
        {"displacement in mm", SI, DISPLACEMENT, DISPLACEMENT_MM, [] { return Displacement(0.0696).conv(); },
         1.768, 1e-12},
        {"in^4 to mm^4", SI, PROPERTIES, PROPERTIES_MM, [] { return SectionInertia(1.0).conv(); }, 416231, 0},
        {"in^4 to cm^4 unrounded", SI, PROPERTIES, PROPERTIES_CM, [] { return SectionInertia(1.0).conv(); },
         41.62314256, 1e-7},
        {"in^2 to m^2 to 3 decimals", SI, PROPERTIES, PROPERTIES_M, [] { return SectionArea(3000.0).conv(); },
         1.935, 0},
        {"ft of length", US, LENGTH, LENGTH_FT, [] { return Units(150.0, LENGTH, 1).conv(); }, 12.5, 0},
        {"ft-lb of moment", US, MOMENT, MOMENT_FT_LB, [] { return Moment(-1200.0).conv(); }, -100, 1e-12},
        {"kN of force unrounded", SI, FORCE, FORCE_KN, [] { return Force(1000.0).conv(); }, 4.4482216, 1e-7},
        {"psf of pressure", US, PRESSURE, PRESSURE_PSF, [] { return Pressure(1.0).conv(); }, 144, 1e-9},
        {"MPa of stress", SI, STRESS, STRESS_MPA, [] { return Stress(1450.3773773).conv(); }, 10, 1e-9},
        {"deg of rotation", US, ROTATION, ROTATION_DEG, [] { return Rotation(M_PI).conv(); }, 180, 1e-9},
        {"mph of velocity", US, VELOCITY, VELOCITY_MPH, [] { return Velocity(-176.0).conv(); }, 10, 1e-12},
        {"pcf of density", US, DENSITY, DENSITY_PCF, [] { return Density(0.5).conv(); }, 864, 1e-9},
        {"G of acceleration", SI, ACCELERATION, ACCELERATION_G, [] { return Acceleration(772.2).conv(); }, 2,
         1e-12},
        {"m/s^2 follows the system", SI, ACCELERATION, ACCELERATION_LENGTH_S2,
         [] { return Acceleration(39.37007874015748).conv(); }, 1, 1e-12},
        {"ft/s^2 follows the system", US, ACCELERATION, ACCELERATION_LENGTH_S2,
         [] { return Acceleration(24.0).conv(); }, 2, 1e-12},
        {"mm of page margin unrounded", SI, PRINTER, PRINTER_MM, [] { return Printer(1.0).conv(); }, 25.4,
         1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the constructor wipes the tables, so the unit under test has to be
        // set after it, and the quantity is converted last because conv() looks up the unit in
        // force at that moment.
        Units fresh(c.system);
        Units::PutUnit(c.system, c.kind, c.code);
        const double shown = c.show();
        if (c.tolerance == 0) {
            EXPECT_EQ(shown, c.expected);
        } else {
            EXPECT_NEAR(shown, c.expected, c.tolerance);
        }
    }
}

TEST_F(UnitsTest, EnteringConvertsToInternalUnitsAndMarksAbsentValues) {
    Units project(SI);
    Units length(0.0, LENGTH, 1);
    // The SI length unit is the metre after a reset, so 2 m is stored as 2 * 39.37007874 = 78.74
    // in.
    length.conv(2.0);
    EXPECT_DOUBLE_EQ(length.value, 78.74015748031496);
    SectionInertia inertia;
    // The unit is changed after the inertia was built, yet the entry below is taken in cm^4: units
    // are looked up on conversion, not on construction. 2.54^4 = 41.62314256 cm^4 make 1 in^4.
    Units::PutUnit(SI, PROPERTIES, PROPERTIES_CM);
    inertia.conv(41.62314256);
    EXPECT_NEAR(inertia.value, 1.0, 1e-9);
    // A number this large stands for an absent value and is stored as 0. The length still held
    // 78.74 in, so the zero shows that the old value was replaced and not kept.
    length.conv(2e200);
    EXPECT_EQ(length.value, 0.0);
    // A plain Units keeps the sign of an entry, unlike the magnitude classes.
    length.conv(-3.0);
    EXPECT_DOUBLE_EQ(length.value, -3.0 * 39.37007874015748);
}

TEST_F(UnitsTest, MagnitudeClassesDropTheSignAndSignedOnesKeepIt) {
    EXPECT_EQ(Velocity(-5).value, 5);
    EXPECT_EQ(SectionDepth(-11.875).value, 11.875);
    EXPECT_EQ(SectionWarping(-2).value, 2);
    // The second argument is the power of the length unit: 2 for an area, 4 for an inertia.
    EXPECT_EQ(Properties(-3, 2).value, 3);
    EXPECT_EQ(Properties(-3, 2).power, 2);
    EXPECT_EQ(Mass(-1).value, 1);
    EXPECT_EQ(Strength(-1).value, 1);
    EXPECT_EQ(Force(-5).value, -5);
    EXPECT_EQ(Temperature(-40).value, -40);
    // Without an argument the coefficient starts at 6.5e-6 per degree C, not at zero.
    EXPECT_EQ(ThermalCoeff().value, 6.5e-6);
    EXPECT_EQ(Load(-2).value, -2);
    EXPECT_EQ(Length(-12).value, 12);
    EXPECT_EQ(Spacing(-16).value, 16);
    EXPECT_EQ(Coordinate(-3).value, -3);
    // Coordinate differs from Length in keeping its sign, but it has the same kind and so follows
    // the same table entry.
    EXPECT_EQ(Coordinate(-3).kind, LENGTH);
    // Assignment sets the internal value and keeps kind and power.
    SectionInertia i;
    i = 7;
    EXPECT_EQ(i.value, 7);
    EXPECT_EQ(i.power, 4);
    EXPECT_EQ(i.kind, PROPERTIES);
}

TEST_F(UnitsTest, DistributedLoadsConvertWithoutDisplayRounding) {
    struct Case {
        const char* what;
        UnitsSystem system;
        int force, length;
        double entered;
        double internal; // lb/in
    };
    // The internal value is the entered load times pounds per force unit, divided by inches per
    // length unit: 2 klf is 2 * 1000 / 12 = 166.67 lb/in.
    for (const Case& c : {
             Case{"plf", US, FORCE_LB, LENGTH_FT, 1.0, 1.0 / 12.0},
             Case{"klf", US, FORCE_KIP, LENGTH_FT, 2.0, 2000.0 / 12.0},
             Case{"kN/m", SI, FORCE_KN, LENGTH_M, 3.0, 3.0 * 1000.0 / 4.4482216152605 / 39.37007874015748},
             // mm rounds lengths to whole numbers, never a load per mm
             Case{"N/mm", SI, FORCE_N, LENGTH_MM, 0.0037, 0.0037 / 4.4482216152605 / 0.03937007874015748},
         }) {
        SCOPED_TRACE(c.what);
        Units fresh(c.system);
        // A load has no table entry of its own. Its numerator follows the FORCE entry and its
        // denominator the LENGTH entry, so both must be set before converting.
        Units::PutUnit(c.system, FORCE, c.force);
        Units::PutUnit(c.system, LENGTH, c.length);
        Load load;
        load.conv(c.entered);
        // The tolerance is relative because the internal values run from about 0.02 to 167 lb/in.
        EXPECT_NEAR(load.value, c.internal, 1e-12 * c.internal);
        // The way back must return the entered number. Rounded to a whole number as a length in mm
        // is, 0.0037 N/mm would come back as 0.
        EXPECT_NEAR(load.conv(), c.entered, 1e-12 * c.entered);
    }
}

// One US unit in SI, by hand from the definitions (1 in = 25.4 mm, 1 lb =
// 4.4482216 N), to the eight figures the hand values carry: the factors rounded to six figures showed 1,900,000 psi as
// 13,100,036 kPa (by hand 13,100,039) and 1 lb as 4.448220 N.
TEST_F(UnitsTest, MetricValuesAreTheUsValuesConvertedByHand) {
    struct Case {
        const char* what;
        UnitsType kind;
        UnitsValue unit;
        std::function<double()> shown;
        double hand;
    };
    // Most inputs are one US unit written in internal units: 1 psf is 1/144 psi, 1 pcf is 1/1728
    // lb/in^3, 1 ft-lb is 12 in-lb, and 1 mph is 5280 * 12 / 3600 = 17.6 in/s.
    const Case cases[] = {
        {"lb in N", FORCE, FORCE_N, [] { return Force(1.0).conv(); }, 4.4482216},
        {"kip in kN", FORCE, FORCE_KN, [] { return Force(1000.0).conv(); }, 4.4482216},
        {"lb in kgf", FORCE, FORCE_KG, [] { return Force(1.0).conv(); }, 0.45359237},
        {"psi in kPa", STRESS, STRESS_KPA, [] { return Stress(1.0).conv(); }, 6.8947573},
        {"E of 1,900,000 psi in kPa", MODULUS, MODULUS_KPA, [] { return Modulus(1.9e6).conv(); }, 13100038.9},
        {"psi in MPa", STRENGTH, STRENGTH_MPA, [] { return Strength(1000.0).conv(); }, 6.8947573},
        {"psf in kPa", PRESSURE, PRESSURE_KPA, [] { return Pressure(1.0 / 144.0).conv(); }, 0.047880259},
        {"psf in kgf/m^2", PRESSURE, PRESSURE_KGSM, [] { return Pressure(1.0 / 144.0).conv(); }, 4.8824276},
        {"ft-lb in N-m", MOMENT, MOMENT_N_M, [] { return Moment(12.0).conv(); }, 1.3558179},
        {"pcf in N/m^3", DENSITY, DENSITY_NCM, [] { return Density(1.0 / 1728.0).conv(); }, 157.08746},
        {"mph in m/s", VELOCITY, VELOCITY_MPS, [] { return Velocity(17.6).conv(); }, 0.44704},
        {"mph in km/h", VELOCITY, VELOCITY_KPH, [] { return Velocity(17.6).conv(); }, 1.609344},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Units fresh(SI);
        Units::PutUnit(SI, c.kind, c.unit);
        // For 1 lb the margin is 4.4482216 * 5e-8 = 2.2e-7 N. A factor rounded to 4.448220 is off
        // by 1.6e-6 and would fail.
        EXPECT_NEAR(c.shown(), c.hand, 5e-8 * c.hand);
    }
    Units fresh(SI);
    // 1 plf in internal units. After the reset above the SI load is shown in newtons per metre.
    Load plf(1.0 / 12.0); // lb/in
    EXPECT_NEAR(plf.conv(), 14.593903, 5e-8 * 14.593903);
}

TEST_F(UnitsTest, ZeroRatioConvertsToZeroWithoutTouchingTheDenominator) {
    Load load;
    // 42 is a marker. If it survives both conv calls, a zero ratio was settled without using or
    // resetting the denominator, which otherwise starts at 1 as the spring below shows.
    load.denominator.value = 42;
    load.conv(0.0);
    EXPECT_EQ(load.value, 0);
    EXPECT_EQ(load.conv(), 0);
    EXPECT_EQ(load.denominator.value, 42);
    Stiffness spring;
    EXPECT_EQ(spring.denominator.value, 1);
    EXPECT_EQ(spring.conv(), 0);
    EXPECT_EQ(spring.denominator.value, 1);
}

TEST_F(UnitsTest, SpringAndMomentRatiosFollowBothUnits) {
    Units project(SI);
    Units::PutUnit(SI, FORCE, FORCE_KN);
    Units::PutUnit(SI, PROPERTIES, PROPERTIES_MM); // mm rounding must not reach the ratio
    Stiffness spring(1000.0);                      // lb/in
    // 1000 lb/in is 4.448 kN over 25.4 mm, or 0.1751 kN/mm. The length part follows the PROPERTIES
    // entry, not LENGTH, and rounding to whole numbers as properties in mm do would leave 0.
    EXPECT_NEAR(spring.conv(), 1000.0 * 4.4482216152605 / 1000.0 * 0.03937007874015748, 1e-12);
    RotStiffness rotational;
    rotational.conv(5.0); // N-m/rad
    // 5 N-m is 5 / 4.4482 / 0.0254 = 44.25 in-lb, and the radian needs no factor.
    EXPECT_NEAR(rotational.value, 5.0 / 4.4482216152605 / 0.0254, 1e-12);
    // This second construction drops the kN and mm settings above and makes US the active system.
    Units project2(US);
    MomentLoad perLength;
    // The foot appears above and below the line, so its two factors of 12 cancel and 10 is stored
    // as 10.
    perLength.conv(10.0); // ft-lb/ft is in-lb/in
    EXPECT_NEAR(perLength.value, 10.0, 1e-12);
}

TEST_F(UnitsTest, BendingStiffnessTakesTheInertiaRounding) {
    Units project(SI); // KPa and mm
    ModulusEI ei(1.0e6);
    // Dividing by the inches per millimetre to the fourth power turns in^4 into mm^4, and
    // 6.8947572931684 turns psi into kPa.
    const double exact = 1.0e6 * 6.8947572931684 / std::pow(0.03937007874015748, 4);
    // The product is shown as a whole number, since the mm in its inertia part brings the rounding
    // that section properties have in that unit.
    EXPECT_EQ(ei.conv(), std::round(exact));
    ModulusEI entered;
    entered.conv(2.0);
    EXPECT_NEAR(entered.value, 2.0 * std::pow(0.03937007874015748, 4) / 6.8947572931684, 1e-18);
    // The combined quantity has the same rule for huge entries as a plain one: the value becomes
    // 0.
    entered.conv(1e201);
    EXPECT_EQ(entered.value, 0);
}

TEST_F(UnitsTest, TemperaturesConvertBetweenCelsiusAndFahrenheit) {
    // Temperatures are held in Celsius, so 20 shows as 20 * 1.8 + 32 = 68 under the US default.
    Temperature t(20.0);
    EXPECT_DOUBLE_EQ(t.conv(), 68.0); // US shows F
    t.conv(212.0);
    EXPECT_NEAR(t.value, 100.0, 1e-12);
    Units::PutUnit(US, TEMPERATURE, TEMPERATURE_C);
    EXPECT_EQ(t.conv(), t.value);
    // -40 is the one temperature at which both scales agree, so a wrong factor or offset would
    // show here.
    EXPECT_DOUBLE_EQ(Units::ctof(-40), -40);
    EXPECT_NEAR(Units::ftoc(32), 0, 1e-15);
}

TEST_F(UnitsTest, ThermalCoefficientIsFlooredAndShownPerDegree) {
    ThermalCoeff alpha(0.0);
    // A coefficient of zero is raised to the floor of 1e-8 per degree C. A degree F is the smaller
    // step, so the shown figure is divided by 1.8 and not multiplied.
    EXPECT_NEAR(alpha.conv(), 1e-8 / 1.8, 1e-24); // US shows per F
    EXPECT_EQ(alpha.value, 1e-8);
    EXPECT_STREQ(alpha.abbr(), "/F");
    alpha.conv(-1.0);
    // The floor acts on the entered number before conversion: -1 per F becomes 1e-8 per F, which
    // is 1.8e-8 per C. Flooring after conversion would give 1e-8.
    EXPECT_DOUBLE_EQ(alpha.value, 1.8e-8);
    Units::PutUnit(US, TEMPERATURE, TEMPERATURE_C);
    alpha = -5.0;
    EXPECT_EQ(alpha.conv(), 1e-8);
    EXPECT_STREQ(alpha.abbr(), "/C");
    alpha.conv(6.5e-6);
    EXPECT_EQ(alpha.value, 6.5e-6);
}

TEST_F(UnitsTest, MassFollowsTheForceUnitUnderStandardGravity) {
    Units project(SI);
    // Mass takes its unit from the FORCE entry. Its own table entry is not what decides here.
    Units::PutUnit(SI, FORCE, FORCE_KG);
    Mass mass;
    mass.conv(1.0);
    // 1 kg weighs 9.80665 N, or 2.2046 lb, and times 386.1 in/s^2 this gives an internal value of
    // about 851.2.
    EXPECT_NEAR(mass.value, 9.80665 / 4.4482216152605 * 386.1, 1e-9);
    EXPECT_NEAR(mass.conv(), 1.0, 1e-12);
    EXPECT_STREQ(mass.abbr(), "kg");
}

TEST_F(UnitsTest, AbbreviationsOfEveryQuantityInBothSystems) {
    struct Case {
        const char* us;
        const char* si;
        std::function<std::string()> abbr;
    };
    // Each lambda copies the text into a std::string before its temporary quantity is destroyed,
    // because abbr() may point into the object, as Load's text does.
    const std::vector<Case> cases = {
        {"ft", "m", [] { return std::string(Length().abbr()); }},
        {"ft", "m", [] { return std::string(Coordinate().abbr()); }},
        {"lb", "N", [] { return std::string(Force().abbr()); }},
        {"plf", "nlm", [] { return std::string(Load().abbr()); }},
        {"in^4", "mm^4", [] { return std::string(SectionInertia().abbr()); }},
        {"in^6", "mm^6", [] { return std::string(SectionWarping().abbr()); }},
        {"in", "mm", [] { return std::string(SectionDepth().abbr()); }},
        {"ft-lb/ft", "N-m/m", [] { return std::string(MomentLoad().abbr()); }},
        {"lb/in", "N/mm", [] { return std::string(Stiffness().abbr()); }},
        {"ft-lb/deg", "N-m/rad", [] { return std::string(RotStiffness().abbr()); }},
        {"psi-in^4", "KPa-mm^4", [] { return std::string(ModulusEI().abbr()); }},
        {"G", "G", [] { return std::string(Acceleration().abbr()); }},
        {"F", "C", [] { return std::string(Temperature().abbr()); }},
        {"pcf", "Ncm", [] { return std::string(Density().abbr()); }},
        {"in", "mm", [] { return std::string(Printer().abbr()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.us);
        // SetIOSystem changes only which system is active and leaves the tables alone, so one
        // reset in SetUp serves all the cases. The abbreviation has to be asked for again after
        // each switch.
        Units::SetIOSystem(US);
        EXPECT_EQ(c.abbr(), c.us);
        Units::SetIOSystem(SI);
        EXPECT_EQ(c.abbr(), c.si);
    }
}

TEST_F(UnitsTest, LoadAbbreviationsFromForceAndLengthTexts) {
    struct Case {
        UnitsSystem system;
        int force, length;
        const char* expected;
    };
    // US texts use one letter for the force, an l and one letter for the length, as in klf. SI
    // texts join the force in lower case, an l and the whole length unit: mt, l and cm give mtlcm.
    for (const Case& c : {Case{US, FORCE_LB, LENGTH_IN, "pli"}, Case{US, FORCE_KIP, LENGTH_FT, "klf"},
                          Case{US, FORCE_KIP, LENGTH_IN, "kli"}, Case{SI, FORCE_KN, LENGTH_M, "knlm"},
                          Case{SI, FORCE_KG, LENGTH_M, "kglm"}, Case{SI, FORCE_MT, LENGTH_CM, "mtlcm"}}) {
        SCOPED_TRACE(c.expected);
        Units fresh(c.system);
        Units::PutUnit(c.system, FORCE, c.force);
        Units::PutUnit(c.system, LENGTH, c.length);
        Load load;
        EXPECT_STREQ(load.abbr(), c.expected);
        EXPECT_EQ(load.abbreviation, c.expected);
    }
}

TEST_F(UnitsTest, CodeTextsFactorsAndOutOfRangeCodes) {
    // One code serves both systems for this unit, so its text cannot be found without naming the
    // system.
    EXPECT_STREQ(Units::CodeText(ACCELERATION_LENGTH_S2, US), "ft/s^2");
    EXPECT_STREQ(Units::CodeText(ACCELERATION_LENGTH_S2, SI), "m/s^2");
    // 62 and -1 lie just outside the valid codes. Both fall back to the text "in", and an invalid
    // code has the factor 1, so such a value would pass through unscaled.
    EXPECT_STREQ(Units::CodeText(62, US), "in");
    EXPECT_STREQ(Units::CodeText(-1, SI), "in");
    EXPECT_EQ(Units::CodeFactor(99), 1.0);
    // A factor is the number of internal units in one unit of the code: 1 psf is 1/144 psi.
    EXPECT_DOUBLE_EQ(Units::CodeFactor(PRESSURE_PSF), 1.0 / 144.0);
    EXPECT_DOUBLE_EQ(Units::CodeFactor(DENSITY_PCF), 1.0 / 1728.0);
    EXPECT_DOUBLE_EQ(Units::CodeFactor(ROTATION_DEG), M_PI / 180.0);
    // A code outside 0..61 changes nothing.
    Units::PutUnit(US, LENGTH, 62);
    Units::PutUnit(US, LENGTH, -1);
    EXPECT_EQ(Units::GetUnit(US, LENGTH), LENGTH_FT);
    // A power of 0 or less counts as 1.
    EXPECT_EQ(Units(0, LENGTH, 0).GetConv(), 12.0);
    // The factor is raised to the power of the quantity: 12 in per ft cubed gives 1728.
    EXPECT_EQ(Units(0, LENGTH, 3).GetConv(), 1728.0);
}

TEST_F(UnitsTest, UnitTextsAreAcceptedPerKindAndSystem) {
    struct Case {
        UnitsSystem system;
        UnitsType kind;
        const char* text;
        int expected; // -1: the entry stays as it was
    };
    // Case does not matter, as "MM" and "k" show, but the whole text has to match, so "ftx" is
    // refused. A unit must also belong to both the kind and the system it is given for.
    for (const Case& c : {
             Case{US, VELOCITY, "fps", VELOCITY_FPS}, Case{US, VELOCITY, "F/S", VELOCITY_FPS},
             Case{SI, VELOCITY, "mps", VELOCITY_MPS},
             Case{US, ACCELERATION, "ft/sec^2", ACCELERATION_LENGTH_S2},
             Case{SI, ACCELERATION, "m/s^2", ACCELERATION_LENGTH_S2},
             Case{US, TEMPERATURE, "C", TEMPERATURE_C}, Case{SI, ROTATION, "DEG", ROTATION_DEG},
             Case{SI, LENGTH, "MM", LENGTH_MM}, Case{US, FORCE, "k", FORCE_KIP},
             Case{US, LENGTH, "m", -1},      // an SI unit in the US section
             Case{SI, STRENGTH, "kgsm", -1}, // not a unit of strength
             Case{SI, MASS, "N", -1},        // the Mass entry never changes
             Case{US, LENGTH, "ftx", -1},
             Case{SI, FORCE, "KN           trailing", -1}, // only the first 11 characters count
         }) {
        SCOPED_TRACE(c.text);
        Units fresh(US);
        // Remembered because a refused text must leave the entry exactly as it was.
        const UnitsValue before = Units::table[DEFAULT_UNITS][c.system][c.kind];
        Units::PutUnit(DEFAULT_UNITS, c.system, c.kind, c.text);
        const int after = Units::table[DEFAULT_UNITS][c.system][c.kind];
        EXPECT_EQ(after, c.expected < 0 ? before : c.expected);
        // GetUnit reads the current table, not the defaults this loop writes to.
        EXPECT_EQ(Units::table[CURRENT_UNITS][c.system][c.kind], Units::GetUnit(c.system, c.kind));
    }
}

TEST_F(UnitsTest, WrittenSectionsReadBackToTheSameCodes) {
    Units::PutUnit(US, VELOCITY, VELOCITY_FPS);
    Units::PutUnit(US, ACCELERATION, ACCELERATION_LENGTH_S2);
    Units::PutUnit(SI, ACCELERATION, ACCELERATION_LENGTH_S2);
    Units::PutUnit(SI, LENGTH, LENGTH_CM);
    Units::PutUnit(US, MOMENT, MOMENT_IN_KIP);
    Units::PutUnit(SI, DENSITY, DENSITY_KGCM);
    Units::SetArchitecturalNotation(0);
    const std::string text = written(CURRENT_UNITS);
    // Holds the entries of both systems. It has to be filled before the reset below, which wipes
    // the table it is copied from.
    UnitsValue saved[2][UNITS_TYPE_COUNT];
    std::memcpy(saved, Units::table[CURRENT_UNITS], sizeof saved);

    // After the reset only the text can bring the changed units back. The notation flag is 1 again
    // too, so finding 0 later proves that the text carries it.
    Units fresh(US);
    readSections(text, CURRENT_UNITS);
    EXPECT_EQ(std::memcmp(saved, Units::table[CURRENT_UNITS], sizeof saved), 0) << text;
    EXPECT_EQ(Units::IsArchitecturalNotation(), 0);
    EXPECT_NE(text.find("Velocity=f/s\n"), std::string::npos);
    EXPECT_NE(text.find("Acceleration=ft/s^2\n"), std::string::npos);
    EXPECT_NE(text.find("Acceleration=m/s^2\n"), std::string::npos);
}

TEST_F(UnitsTest, ReaderKeysAndArchitecturalSwitch) {
    // Keys are matched without regard to case, Mass is read but leaves its entry at lb, and the
    // unknown key Width is passed over without harm to the lines after it.
    readSections("[US Units]\nMass=K\nTEMPERATURE=C\nWidth=ft\n[SI Units]\nlength=mm\nArchitectural=no\n",
                 DEFAULT_UNITS);
    EXPECT_EQ(Units::table[DEFAULT_UNITS][US][MASS], FORCE_LB);
    EXPECT_EQ(Units::table[DEFAULT_UNITS][US][TEMPERATURE], TEMPERATURE_C);
    EXPECT_EQ(Units::table[DEFAULT_UNITS][SI][LENGTH], LENGTH_MM);
    EXPECT_EQ(Units::GetUnit(SI, LENGTH), LENGTH_M); // the current table is another one
    EXPECT_EQ(Units::IsArchitecturalNotation(), 0);
    // Copies the saved defaults of one system into the current table.
    Units::CopyFromDefault(SI);
    EXPECT_EQ(Units::GetUnit(SI, LENGTH), LENGTH_MM);
    EXPECT_EQ(Units::GetUnit(US, TEMPERATURE), TEMPERATURE_F); // US not copied

    struct Case {
        const char* text;
        int on;
    };
    Units reader;
    for (const Case& c :
         {Case{"Yes", 1}, Case{"0", 0}, Case{"no", 0}, Case{"1", 1}, Case{"y", 1}, Case{"", 0}}) {
        SCOPED_TRACE(c.text);
        // The flag is first set to the opposite of the expected result, so a text that was ignored
        // would fail the check.
        Units::SetArchitecturalNotation(1 - c.on);
        reader.Read("architectural", c.text, SI, CURRENT_UNITS);
        EXPECT_EQ(Units::IsArchitecturalNotation(), c.on);
    }
}

TEST_F(UnitsTest, CopyToDefaultSavesOneSystem) {
    Units::PutUnit(US, FORCE, FORCE_KIP);
    Units::PutUnit(SI, FORCE, FORCE_KN);
    // Only the US half is saved. The kN set for SI stays in the current table, and the SI default
    // remains N.
    Units::CopyToDefault(US);
    EXPECT_EQ(Units::table[DEFAULT_UNITS][US][FORCE], FORCE_KIP);
    EXPECT_EQ(Units::table[DEFAULT_UNITS][SI][FORCE], FORCE_N);
}

TEST_F(UnitsTest, StrputDropsLeadingZerosOfNumberAndExponent) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Leading zeros go from the number and from the exponent, even where nothing is left: "1e+000"
    // becomes "1e+". Zeros at the end of a number stay, as in "100".
    for (const Case& c : {Case{"0.5", ".5"}, Case{"0012.25", "12.25"}, Case{"1.5e+005", "1.5e+5"},
                          Case{"01.2E-007", "1.2E-7"}, Case{"1e+000", "1e+"}, Case{"100", "100"}}) {
        SCOPED_TRACE(c.in);
        char in[32];
        char out[32];
        std::strcpy(in, c.in);
        Units::strput(out, in);
        EXPECT_STREQ(out, c.out);
    }
}

TEST_F(UnitsTest, ArithmeticActsOnTheInternalValue) {
    // Step by step: 10 + 5 = 15, times 2 is 30, minus 6 is 24, divided by 4 is 6.
    Force f(10.0);
    f += 5;
    f *= 2;
    f -= 6;
    f /= 4;
    EXPECT_EQ(f, 6.0);
    EXPECT_TRUE(f != 7.0);
    const double plain = f;
    EXPECT_EQ(plain, 6.0);
    // The pointer conversion gives the address of the stored value, so writing through it changes
    // the quantity itself, in internal units.
    double* p = static_cast<double*>(f);
    *p = 1.5;
    EXPECT_EQ(f.value, 1.5);
    // Switching units changes only the display, never the stored value.
    Units::PutUnit(US, FORCE, FORCE_KIP);
    EXPECT_EQ(f.value, 1.5);
    EXPECT_DOUBLE_EQ(f.conv(), 0.0015);
}

} // namespace

TEST_F(UnitsTest, UnitOfASystemOrKindOutsideTheTablesIsNone) {
    // Plain ints, so that numbers outside the enumerations can be listed and cast at the call.
    struct Case {
        int system;
        int kind;
    };
    // The pairs go wrong by one at either end of each index, and by far in both at once.
    for (const Case& c : {Case{2, LENGTH}, Case{-1, LENGTH}, Case{US, UNITS_TYPE_COUNT}, Case{SI, -1},
                          Case{1000000, 1000000}}) {
        SCOPED_TRACE(std::to_string(c.system) + " " + std::to_string(c.kind));
        EXPECT_EQ(Units::GetUnit(static_cast<UnitsSystem>(c.system), static_cast<UnitsType>(c.kind)),
                  NO_UNIT);
    }
    EXPECT_EQ(Units::GetUnit(SI, ROTATION), Units::table[CURRENT_UNITS][SI][ROTATION]);
}

namespace {

// A report prints the symbols an engineer reads, whatever codes the settings
// and structure files keep for the units.
TEST_F(UnitsTest, ReportsPrintTheSymbolsEngineersReadForTheStoredUnitCodes) {
    struct Case {
        const char *stored, *printed;
    };
    // The bytes C2 B2 and C2 B3 are superscript two and three in UTF-8. Texts that need no change,
    // such as psf or in^4, come back as they are.
    for (const Case& c : {Case{"KPa", "kPa"},
                          Case{"MPa", "MPa"},
                          Case{"KN", "kN"},
                          Case{"KN-m", "kN-m"},
                          Case{"nlm", "N/m"},
                          Case{"knlm", "kN/m"},
                          Case{"nlmm", "N/mm"},
                          Case{"kglm", "kg/m"},
                          Case{"mtlm", "t/m"},
                          Case{"Ncm", "N/m\xC2\xB3"},
                          Case{"kgcm", "kg/m\xC2\xB3"},
                          Case{"kgsm", "kg/m\xC2\xB2"},
                          Case{"KPa-mm^4", "kPa-mm^4"},
                          Case{"KN-m/m", "kN-m/m"},
                          Case{"KN/m", "kN/m"},
                          Case{"psf", "psf"},
                          Case{"plf", "plf"},
                          Case{"klf", "klf"},
                          Case{"in^4", "in^4"},
                          Case{"ft-lb", "ft-lb"},
                          Case{"m", "m"},
                          Case{"", ""}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_STREQ(kel::unitSymbol(c.stored), c.printed);
    }
    // The SI display units of a fresh installation, as the reports reach them.
    Units si(SI);
    EXPECT_STREQ(kel::unitSymbol(Pressure().abbr()), "kPa");
    EXPECT_STREQ(kel::unitSymbol(Load().abbr()), "N/m");
    EXPECT_STREQ(kel::unitSymbol(Density().abbr()), "N/m\xC2\xB3");
    // A text handed out stays what it was while others are made.
    const char* first = kel::unitSymbol("KPa");
    // A hundred different texts would overwrite a shared buffer or a small ring of them, and the
    // pointer kept above would then no longer read kPa.
    for (int i = 0; i < 100; ++i) kel::unitSymbol(("x" + std::to_string(i)).c_str());
    EXPECT_STREQ(first, "kPa");
}

} // namespace
