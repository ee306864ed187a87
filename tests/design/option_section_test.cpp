// The [Keldrin] and [ArbitraryDesign] sections: what new options write, that
// what is written reads back to the same bytes, how keys and names are read,
// and copying between the project's defaults and a structure's options.

#include "core/units.h"
#include "design/arbitrary_option.h"
#include "design/timber_option.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using testing_support::matchesGolden;

std::string written(DesignOption& option, const char* header) {
    std::ostringstream out;
    out << header << "\r\n";
    option.Write(out);
    return out.str();
}

// Hands every key=value line after the header to Read, as the settings
// reader does.
void readSection(DesignOption& option, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        if (line.empty() || line[0] == '[' || eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        std::size_t v = eq + 1;
        while (v < line.size() && line[v] == ' ') ++v;
        option.Read(key.c_str(), line.c_str() + v);
    }
}

void setEveryTimberValue(TimberOption& t) {
    t.setData("1-3,5", 4, 5.5, 24, 3, 5, 1.5, 1.25, 1, 0.95, 480, 360, 300, 240, 1.5, "1.0,2.1", "0.8",
              "10,12.5", "3@8", 75, "2.5,9", "4@3", "1.5,3.5", "2x10", 1, 1, 1, 3, "Glulam - Western",
              "Western Species", "24F-V4");
    t.SetDescription("Second floor joists");
    t._hole(0)->setData("4.5", "S", "6");
    t._hole(6)->setData("11", "C", "3");
}

class OptionSection : public ::testing::Test {
protected:
    void SetUp() override {
        Units reset(US);
        // The settings file always holds decimal lengths.
        Units::SetArchitecturalNotation(0);
    }
    void TearDown() override { Units reset(US); }
};

TEST_F(OptionSection, NewOptionsWriteTheirDefaults) {
    TimberOption timber(nullptr);
    ArbitraryOption arbitrary(nullptr);
    EXPECT_TRUE(matchesGolden(written(timber, "[Keldrin]"), "design/golden/keldrin_defaults.ini"));
    // A user-material option writes three common lines only.
    EXPECT_TRUE(
        matchesGolden(written(arbitrary, "[ArbitraryDesign]"), "design/golden/arbitrary_defaults.ini"));
    EXPECT_EQ(timber.GetActive(), 0);
}

TEST_F(OptionSection, TimberSectionReadsBackToTheSameBytesInEitherUnitSystem) {
    for (UnitsSystem system : {US, SI}) {
        SCOPED_TRACE(system == US ? "US" : "SI");
        Units::SetIOSystem(system);
        TimberOption first(nullptr);
        setEveryTimberValue(first);
        const std::string text = written(first, "[Keldrin]");
        TimberOption second(nullptr);
        readSection(second, text);
        EXPECT_EQ(written(second, "[Keldrin]"), text);
        EXPECT_EQ(second.GetActive(), 1);
        EXPECT_EQ(second.GetTimberGradeName(), "24F-V4");
        EXPECT_EQ(second.GetColumnLy(), "3@8");
        EXPECT_NE(text.find("HoleNumber=7\r\nDistanceToHole=11\r\nHoleType=Circular\r\nHoleSize=3\r\n"),
                  std::string::npos);
        EXPECT_NE(text.find("HoleNumber=1\r\nDistanceToHole=4.5\r\nHoleType=Square\r\nHoleSize=6\r\n"),
                  std::string::npos);
        EXPECT_EQ(text.find("HoleNumber=2\r\n"), std::string::npos);
    }
}

// Lengths are saved as held, not as shown: in SI the dialogs show whole
// millimetres, yet a 12.7 mm (1/2 in) deflection limit and a 292.1 mm
// (11-1/2 in) least depth read back as they were entered.
TEST_F(OptionSection, MetricLengthsAreSavedAsHeldNotAsShown) {
    Units::SetIOSystem(SI);
    TimberOption first(nullptr);
    first.setMaxFloorTotalLoadDeflection(12.7);
    first.setMinDepth(292.1);
    first.setMaxDepth(292.1);
    ASSERT_EQ(first.GetMinDepth(), 292); // as shown
    TimberOption second(nullptr);
    readSection(second, written(first, "[Keldrin]"));
    EXPECT_NEAR(second.GetDblMaxFloorTotalLoadDeflection(), 0.5, 1e-6);
    Units::SetIOSystem(US);
    EXPECT_NEAR(second.GetMinDepth(), 11.5, 1e-6);
    EXPECT_NEAR(second.GetMaxDepth(), 11.5, 1e-6);
}

TEST_F(OptionSection, ArbitrarySectionReadsBackToTheSameBytes) {
    ArbitraryOption first(nullptr);
    first.setData("2,4-6", "5.125x18", "Steel Tube");
    first.SetDescription("Posts");
    const std::string text = written(first, "[ArbitraryDesign]");
    EXPECT_EQ(text, "[ArbitraryDesign]\r\nDesignDescription=Posts\r\nMemberList=2,4-6\r\n"
                    "SectionToCheck=5.125x18\r\nTypeName=Steel Tube\r\n");
    ArbitraryOption second(nullptr);
    readSection(second, text);
    EXPECT_EQ(written(second, "[ArbitraryDesign]"), text);
}

TEST_F(OptionSection, KeysMatchWithoutCaseUnknownKeysAreIgnoredButMarkTheOptionActive) {
    TimberOption timber(nullptr);
    const std::string before = written(timber, "[Keldrin]");
    timber.Read("NoSuchKey", "7");
    EXPECT_EQ(timber.GetActive(), 1);
    EXPECT_EQ(written(timber, "[Keldrin]"), before);

    timber.Read("maximumplys", "6");
    timber.Read("FACTOROFSAFETY", "0.9");
    timber.Read("timbergradename", "No.1");
    timber.Read("WETUSE", "yes");
    timber.Read("minimumdepth", "5.5");
    EXPECT_EQ(timber.GetMaxPlys(), 6u);
    EXPECT_DOUBLE_EQ(timber.GetFactorOfSafety(), 0.9);
    EXPECT_EQ(timber.GetTimberGradeName(), "No.1");
    EXPECT_EQ(timber.GetIsWetUse(), 1);
    EXPECT_NEAR(timber.GetMinDepth(), 5.5, 1e-12);

    ArbitraryOption arbitrary(nullptr);
    arbitrary.Read("typename", "Aluminum 6061");
    arbitrary.Read("MaximumPlys", "6"); // a timber key means nothing here
    EXPECT_EQ(arbitrary.GetTypeName(), "Aluminum 6061");
    EXPECT_EQ(written(arbitrary, "[ArbitraryDesign]").find("Plys"), std::string::npos);
}

TEST_F(OptionSection, ModeAndBracingNames) {
    struct Case {
        const char* key;
        const char* value;
        int mode;
        int bottom;
        int top;
    };
    // Defaults: Design, bottom at inflection points (2), top fully braced (0).
    const Case cases[] = {
        {"DesignMode", "cHeCk", 1, 2, 0},
        {"DesignMode", "DESIGN", 0, 2, 0},
        {"DesignMode", "Optimise", 2, 2, 0},
        {"TopFlangeBraceOption", "braced at supports", 0, 2, 1},
        {"TopFlangeBraceOption", "Braced Somewhere", 0, 2, 0},
        {"BottomFlangeBraceOption", "BRACED AT SPECIFIEDPOINTS", 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        TimberOption option(nullptr);
        option.Read(c.key, c.value);
        EXPECT_EQ(option.GetDesignMode(), c.mode);
        EXPECT_EQ(option.GetBotFlgBraceOpt(), c.bottom);
        EXPECT_EQ(option.GetTopFlgBraceOpt(), c.top);
    }
}

TEST_F(OptionSection, HoleNumbersOutsideOneToTenSelectTheNearestHole) {
    struct Case {
        const char* number;
        int hole;
    };
    for (const Case& c : {Case{"0", 0}, Case{"-3", 0}, Case{"4", 3}, Case{"12", 9}, Case{"10", 9}}) {
        SCOPED_TRACE(c.number);
        TimberOption option(nullptr);
        option.Read("HoleNumber", c.number);
        option.Read("HoleSize", "3");
        for (int i = 0; i < TimberOption::HoleCount; ++i)
            EXPECT_EQ(option._hole(i)->GetHoleSizeValue(), i == c.hole ? 3.0 : 0.0) << "hole " << i;
    }
}

TEST_F(OptionSection, TimberCopyTakesTheSettingsAndSnowButNotDescriptionMembersOrDeflection) {
    TimberOption source(nullptr);
    setEveryTimberValue(source);
    TimberOption target(nullptr);
    target.setSnowFactor(1.6);
    target.SetDescription("Roof");
    target.setMemberList("7");
    target.setMaxFloorTotalLoadDeflection(2);
    target.Copy(&source);

    // The snow factor is a setting like the others: a new option made from
    // the defaults takes the user's load-duration factor for snow.
    EXPECT_DOUBLE_EQ(target.GetSnowFactor(), source.GetSnowFactor());
    EXPECT_EQ(target.GetDescription(), "Roof");
    EXPECT_EQ(target.GetMemberList(), "7");
    EXPECT_NEAR(target.GetMaxFloorTotalLoadDeflection(), 2, 1e-12);

    // Everything else written is the source's.
    target.SetDescription(source.GetDescription());
    target.setMemberList(source.GetMemberList());
    target.setMaxFloorTotalLoadDeflection(source.GetMaxFloorTotalLoadDeflection());
    EXPECT_EQ(written(target, "[Keldrin]"), written(source, "[Keldrin]"));
    EXPECT_EQ(target.GetActive(), source.GetActive());
}

TEST_F(OptionSection, ArbitraryCopyTakesTheTypeAndSectionButNotTheMembers) {
    ArbitraryOption source(nullptr);
    source.setData("3", "6.75x24", "Steel Tube");
    ArbitraryOption target(nullptr);
    target.Copy(&source);
    EXPECT_EQ(target.GetTypeName(), "Steel Tube");
    EXPECT_EQ(target.GetSectionToCheck(), "6.75x24");
    EXPECT_EQ(target.GetMemberList(), "All");
    // Options of another kind are not copied into each other.
    TimberOption timber(nullptr);
    target.Copy(&timber);
    EXPECT_EQ(target.GetTypeName(), "Steel Tube");
}

TEST_F(OptionSection, ShearFactorIsWrittenAsStoredForSawnTimber) {
    TimberOption option(nullptr);
    option.setShearFactor(1.8);
    EXPECT_EQ(option.GetTimberType(), TT_SAWN);
    EXPECT_DOUBLE_EQ(option.GetShearFactor(), 1.8);
    EXPECT_NE(written(option, "[Keldrin]").find("ShearFactor=1.8\r\n"), std::string::npos);
}

TEST_F(OptionSection, NumberOfDesignsStaysWithinWhatTheRecordKeeps) {
    struct Case {
        const char* text;
        unsigned expected;
    };
    // A negative text is no count at all: it is refused and the option keeps
    // the number it had (10 for a new option).
    for (const Case& c : {Case{"11", 10}, Case{"10", 10}, Case{"1", 1}, Case{"0", 1}, Case{"-4", 10}}) {
        SCOPED_TRACE(c.text);
        TimberOption option(nullptr);
        option.Read("NumberOfDesigns", c.text);
        EXPECT_EQ(option.GetNumberOfDesigns(), c.expected);
    }
    TimberOption option(nullptr);
    option.setNumberOfDesigns(25);
    EXPECT_EQ(option.GetNumberOfDesigns(), 10u);
}

TEST_F(OptionSection, ShearAndSnowFactorsSurviveWriteAndReadForEveryType) {
    // A glulam option applies no shear factor, yet keeps the user's one: read
    // back and switched to sawn lumber it must find 1.8 again, not 1.
    TimberOption option(nullptr);
    option.setTimberTypeName("Glulam - Western");
    EXPECT_EQ(option.GetTimberType(), TT_GLUWEST);
    option.setShearFactor(1.8);
    option.setSnowFactor(1.25);
    EXPECT_DOUBLE_EQ(option.GetShearFactor(), 1.0);
    const std::string text = written(option, "[Keldrin]");
    EXPECT_NE(text.find("ShearFactor=1.8\r\n"), std::string::npos);
    TimberOption back(nullptr);
    back.Read("ShearFactor", "1.8");
    back.Read("SnowFactor", "1.25");
    back.Read("TimberTypeName", "Dimensional");
    EXPECT_EQ(back.GetTimberType(), TT_SAWN);
    EXPECT_DOUBLE_EQ(back.GetShearFactor(), 1.8);
    EXPECT_DOUBLE_EQ(back.GetSnowFactor(), 1.25);
}

} // namespace
