#include "results/results_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(ResultsFileText, NumbersUseThreeExponentDigitsAndShortestForm) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0, "0"}, Case{1.5, "1.5"}, Case{-2.0, "-2"}, Case{1e-5, "1e-005"},
          Case{-1.25e-7, "-1.25e-007"}, Case{1234567.0, "1.23457e+006"}, Case{1e100, "1e+100"},
          Case{1e-300, "1e-300"}, Case{123456.0, "123456"}, Case{0.0001, "0.0001"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kel::gText(c.value), c.text);
    }
}

TEST(ResultsFileText, LinesEndInCrLfAndTakeTheirValuesInOrder) {
    const kel::LineValue v1[] = {3, 2.5e-6, ' '};
    EXPECT_EQ(kel::formatLine("%d %g%c\n", v1, 3), "3 2.5e-006 \r\n");
    const kel::LineValue v2[] = {1L, 1L, 1L};
    EXPECT_EQ(kel::formatLine("~PROCESSING_TIME\n%d:%02d:%02d\n", v2, 3), "~PROCESSING_TIME\r\n1:01:01\r\n");
    const kel::LineValue v3[] = {12, 3456789L};
    EXPECT_EQ(kel::formatLine("%d %ld\n", v3, 2), "12 3456789\r\n");
    // A value of the wrong kind or a missing one shows as '?' instead of
    // reading memory that was never passed.
    const kel::LineValue v4[] = {2.0};
    EXPECT_EQ(kel::formatLine("%d %g\n", v4, 1), "? ?\r\n");
    EXPECT_EQ(kel::formatLine("100%%\n", nullptr, 0), "100%\r\n");
}

// Each conversion prints only a value of its own kind, with or without a
// width; any other kind, and a conversion the lines do not use, show '?' and
// use up the value.
TEST(ResultsFileText, EachConversionPrintsOnlyItsOwnKindOfValue) {
    const kel::LineValue values[] = {42, 2.5, 'x', "text"};
    struct Case {
        const char* format;
        const char* printed[4]; // of the whole number, the real, the character, the text
    };
    for (const Case& c : {Case{"%d", {"42", "?", "?", "?"}}, Case{"%i", {"42", "?", "?", "?"}},
                          Case{"%4d", {"  42", "?", "?", "?"}}, Case{"%g", {"?", "2.5", "?", "?"}},
                          Case{"%c", {"?", "?", "x", "?"}}, Case{"%s", {"?", "?", "?", "text"}},
                          Case{"%6s", {"?", "?", "?", "  text"}}, Case{"%x", {"?", "?", "?", "?"}}}) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << c.format << " of value " << k);
            EXPECT_EQ(kel::formatLine(c.format, &values[k], 1), c.printed[k]);
        }
        // The value is used up whatever was printed: the next one follows.
        EXPECT_EQ(kel::formatLine((std::string(c.format) + "|%s").c_str(), &values[2], 2),
                  std::string(c.printed[2]) + "|text");
    }
}

TEST(ResultsFileText, DecimalPointUnderAGermanLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
    const std::string text = kel::gText(2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "2.5");
}

} // namespace
