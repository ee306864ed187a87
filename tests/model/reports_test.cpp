/*
 * Checks the report switches as settings: written as key=value lines, read back one pair at a time
 * and fetched together in one call. Two helpers turn the output parameters into a struct and the
 * stream output into a text, so that a test can compare states directly. Refused values show in
 * the growth of kel::refusedEntries(), which is why the tests compare the count before and after a
 * call and expect no fixed number.
 */
#include "model/reports.h"

#include "core/number_field.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct Switches {
    int geometry, load, designData;
    LCTypes loadCase, loadComb;
    DCTypes design;
};

Switches switchesOf(const Reports& reports) {
    Switches s{};
    reports.GetOptions(&s.geometry, &s.load, &s.designData, &s.loadCase, &s.loadComb, &s.design);
    return s;
}

std::string written(Reports reports) {
    std::ostringstream out;
    reports.Write(out);
    return out.str();
}

TEST(Reports, DefaultsAreWrittenInKeyOrder) {
    EXPECT_EQ(written(Reports(nullptr)), "ReportsInputGeometry=Yes\n"
                                         "ReportsInputLoad=Yes\n"
                                         "ReportsDesignData=Yes\n"
                                         "ReportsLoadCase=None\n"
                                         "ReportsLoadComb=Summary\n"
                                         "ReportsDesign=Details\n");
}

TEST(Reports, ReadingWrittenLinesGivesTheSameSwitches) {
    Reports source(nullptr);
    // Five of the six values differ from the defaults, so a line that Read passed over would leave
    // its default behind and fail below; only the load switch is the same.
    source.setOptions(0, 1, 0, LC_DETAILS, LC_NONE, DC_SINGLELINE);
    const std::string text = written(source);

    Reports target(nullptr);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Read takes the key and the value apart, so the line is cut at its first equals sign.
        const std::size_t equals = line.find('=');
        ASSERT_NE(equals, std::string::npos) << line;
        target.Read(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str());
    }
    const Switches s = switchesOf(target);
    EXPECT_EQ(s.geometry, 0);
    EXPECT_EQ(s.load, 1);
    EXPECT_EQ(s.designData, 0);
    EXPECT_EQ(s.loadCase, LC_DETAILS);
    EXPECT_EQ(s.loadComb, LC_NONE);
    EXPECT_EQ(s.design, DC_SINGLELINE);
    EXPECT_EQ(written(target), text);
}

// Yes and No in any case, their first letter, 1 and 0 are read; a switch
// that is neither and a level that is none of the names are refused (told
// to the user) and the value held before stays, instead of becoming No or
// None without a word.
TEST(Reports, ReadsValuesAsUsersWriteThem) {
    struct Case {
        const char* key;
        const char* value;
        // A pointer to the member lets a row of the table name the switch that it checks.
        int Switches::*flag;
        int held;
        int expected;
        bool refused;
    };
    const Case flags[] = {
        {"ReportsInputGeometry", "yes", &Switches::geometry, 0, 1, false},
        {"ReportsInputGeometry", "No", &Switches::geometry, 1, 0, false},
        {"ReportsInputGeometry", "", &Switches::geometry, 1, 1, true},
        {"reportsinputload", "1", &Switches::load, 0, 1, false},
        {"ReportsDesignData", "true", &Switches::designData, 1, 1, true},
        {"ReportsDesignData", "maybe", &Switches::designData, 0, 0, true},
    };
    for (const Case& c : flags) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        Reports reports(nullptr);
        // The held value goes into all three switches. It is chosen to expose a wrong fallback:
        // the empty text meets a held 1, which would turn to 0 if a refused value were read as No.
        reports.setOptions(c.held, c.held, c.held, LC_NONE, LC_NONE, DC_NONE);
        const long before = kel::refusedEntries();
        reports.Read(c.key, c.value);
        EXPECT_EQ(switchesOf(reports).*c.flag, c.expected);
        EXPECT_EQ(kel::refusedEntries() > before, c.refused);
    }

    Reports reports(nullptr);
    reports.Read("ReportsDesign", "summary");
    EXPECT_EQ(switchesOf(reports).design, DC_SUMMARY);
    long refused = kel::refusedEntries();
    // The held Summary is not the default, Details, so the refusal is seen to keep the value and
    // not to restore the default.
    reports.Read("ReportsDesign", "Everything");
    EXPECT_EQ(switchesOf(reports).design, DC_SUMMARY);
    EXPECT_GT(kel::refusedEntries(), refused);
    reports.Read("ReportsLoadComb", "DETAILS");
    EXPECT_EQ(switchesOf(reports).loadComb, LC_DETAILS);
    refused = kel::refusedEntries();
    reports.Read("ReportsLoadCase", "SingleLine"); // a design level, not a case level
    EXPECT_EQ(switchesOf(reports).loadCase, LC_NONE);
    EXPECT_GT(kel::refusedEntries(), refused);

    // An unknown key must leave all six switches alone, which the written text shows in one
    // comparison.
    const std::string before = written(reports);
    reports.Read("ReportsColour", "Yes");
    EXPECT_EQ(written(reports), before);
}

} // namespace
