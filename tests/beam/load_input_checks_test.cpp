// The text checks and load-duration suffixes shared by the beam's and the
// column's additional-loads dialogs.

#include "member/load_input_checks.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadInputChecks, SingleValueAndLoadValueTexts) {
    struct Case {
        const char* text;
        const char* single;
        const char* value;
    };
    const Case cases[] = {
        {"", "", ""},
        {"12.5", "", ""},
        {"1,5", " Invalid input-> ,", " Invalid input-> ,"},
        {"1.2.3", " Invalid input-> .", ""},
        {"12a", "", " Invalid input-> a"},
        {"-3'6", "", ""},
        {"4 ", "", " Invalid input->  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kel::singleValueTextError(c.text), c.single);
        EXPECT_EQ(kel::loadValueTextError(c.text), c.value);
    }
}

TEST(LoadInputChecks, DurationSuffixByCaseCodeAndEdition) {
    struct Case {
        int index, code, runMode;
        const char* suffix;
    };
    const Case cases[] = {
        {0, 3, 0, " (125%)"},  {1, 3, 0, " (125%)"},  {2, 3, 0, " (90%)"},   {3, 3, 0, " (90%)"},
        {3, 3, 6, " (100%)"},  {3, 3, -1, " (90%)"},  {4, 3, 0, " (100%)"},  {5, 3, 0, " (115%)"},
        {6, 3, 0, " (115%)"},  {7, 3, 0, " (125%)"},  {7, 3, 6, " (100%)"},  {8, 0, 0, " (133%)"},
        {11, 0, 0, " (133%)"}, {8, 1, 0, " (160%)"},  {11, 3, 0, " (160%)"}, {9, 0, 0, " (133%)"},
        {10, 0, 0, " (133%)"}, {12, 0, 0, " (133%)"}, {13, 0, 0, " (133%)"}, {9, 1, 0, " (160%)"},
        {10, 2, 0, " (160%)"}, {12, 3, 0, " (160%)"}, {13, 1, 0, " (160%)"}, {14, 0, 0, ""},
        {19, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.code << " " << c.runMode);
        EXPECT_EQ(kel::loadDurationSuffix(c.index, c.code, c.runMode), c.suffix);
    }
    EXPECT_EQ(kel::withoutDurationSuffix("Dead (90%)"), "Dead");
    EXPECT_EQ(kel::withoutDurationSuffix("Snow Condition 1 (112.5%)"), "Snow Condition 1");
    EXPECT_EQ(kel::withoutDurationSuffix("Special 1"), "Special 1");
}

// The snow cases show the snow factor the design takes; the other cases keep
// their own factors whatever it is.
TEST(LoadInputChecks, TheSnowCasesShowTheSnowFactor) {
    struct Case {
        int index;
        double snow;
        const char* suffix;
    };
    const Case cases[] = {{5, 1.15, " (115%)"}, {6, 1.15, " (115%)"}, {5, 1.25, " (125%)"},
                          {6, 1.0, " (100%)"},  {5, 1.125, " (112.5%)"}, {5, 2.0, " (200%)"},
                          {3, 1.25, " (90%)"},  {7, 1.25, " (125%)"}, {4, 2.0, " (100%)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.snow);
        EXPECT_EQ(kel::loadDurationSuffix(c.index, 3, 0, c.snow), c.suffix);
    }
}

} // namespace
