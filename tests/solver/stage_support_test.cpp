// The tail of a member row in the analysis listing: temperature change and
// end offsets in fixed columns, blank where a value is 0.

#include "solver/stage_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Checks the text appended to a row for each combination of zero and nonzero temperature and
// offsets, against strings formatted here from the unit-converted values.
TEST(MemberRowTail, TemperatureAndOffsetsStandInFixedColumns) {
    Units fresh(US);
    const double shownT = Temperature(40.0).conv();
    const double a = Units(1.5, LENGTH, 1).conv(), b = Units(-2.25, LENGTH, 1).conv();
    const double none[6] = {0, 0, 0, 0, 0, 0};
    // Nonzero at indices 0 and 4, so blanks must hold the place both between the values and after
    // the last.
    const double someOffsets[6] = {1.5, 0, 0, 0, -2.25, 0};
    char temp[16], first[16], fifth[16];
    std::snprintf(temp, sizeof temp, "%7.2f", shownT);
    std::snprintf(first, sizeof first, " %8.3f", a);
    std::snprintf(fifth, sizeof fifth, " %8.3f", b);
    // As wide as " %8.3f" prints: one space plus eight characters.
    const std::string blank9(9, ' ');
    const std::string offsets = first + blank9 + blank9 + blank9 + fifth + blank9;
    struct Case {
        const char* name;
        double temp;
        const double* offsets;
        // Blanks stand in only when offsets follow or accompany them: an all-zero offset set adds
        // nothing, so "neither" stays "row".
        std::string expected;
    } cases[] = {
        {"neither", 0.0, none, "row"},
        {"temperature only", 40.0, none, std::string("row") + temp},
        {"offsets only: the temperature column stays blank", 0.0, someOffsets,
         "row" + std::string(7, ' ') + offsets},
        {"both", 40.0, someOffsets, std::string("row") + temp + offsets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = "row";
        // The 7, 8 and 3 match the widths and offset decimals in the formats above.
        kel::stages::appendTemperatureAndOffsets(line, c.temp, c.offsets, 7, 8, 3);
        EXPECT_EQ(line, c.expected);
    }
}

} // namespace
