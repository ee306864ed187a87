#include "platform/c_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

TEST(CLocale, FormatsAndParsesWithADecimalPointUnderAGermanLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 0.25);
    EXPECT_STREQ(probe, "0,25"); // the locale is really in force

    EXPECT_EQ(platform::formatC("%.6g|%g|%.3f", 12.5, 1e-5, -0.125), "12.5|1e-05|-0.125");
    char buffer[8];
    EXPECT_EQ(platform::snprintfC(buffer, sizeof buffer, "%.4f", 3.14159265), 6);
    EXPECT_STREQ(buffer, "3.1416");
    EXPECT_DOUBLE_EQ(platform::strtodC("  2.75e1xyz", nullptr), 27.5);
    char* end = nullptr;
    const char* text = "1,5";
    EXPECT_DOUBLE_EQ(platform::strtodC(text, &end), 1.0); // ',' is not a decimal separator in files
    EXPECT_EQ(end, text + 1);
    // The scope ends with the call: the thread's locale is German again.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(CLocale, LongTextsAreFormattedWhole) {
    const std::string name(1000, 'n');
    EXPECT_EQ(platform::formatC("%s=%d", name.c_str(), 7), name + "=7");
}

} // namespace
