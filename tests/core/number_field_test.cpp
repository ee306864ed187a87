#include "core/number_field.h"
#include "core/text_routines.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <string>

namespace {

using kel::FieldStatus;

TEST(NumberField, TheWholeFieldMustBeOneFiniteDecimalNumber) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5", true, 12.5},     {"  -3 ", true, -3},      {"+.5", true, 0.5},       {"7.", true, 7},
        {"5e-05", true, 5e-05},   {"1.2e+07", true, 1.2e7}, {"1E3", true, 1000},      {"1e-400", true, 0},
        {"0", true, 0},           {"2,5", false, 0},        {"1,5", false, 0},        {"0x10", false, 0},
        {"nan", false, 0},        {"NaN", false, 0},        {"inf", false, 0},        {"-infinity", false, 0},
        {"1e400", false, 0},      {"-1e400", false, 0},     {"", false, 0},           {"   ", false, 0},
        {"12 6", false, 0},       {"1e", false, 0},         {"1e+", false, 0},        {".", false, 0},
        {"-", false, 0},          {"12.5ft", false, 0},     {"--1", false, 0},        {"1.2.3", false, 0},
        {"5'", false, 0},         {"3@4", false, 0},        {"1*2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -99.0;
        const FieldStatus status = kel::readNumberField(c.text, value);
        EXPECT_EQ(status == FieldStatus::Ok, c.ok);
        EXPECT_EQ(kel::isNumberField(c.text), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value);
        } else {
            EXPECT_EQ(value, -99.0); // a refused field leaves the value alone
        }
    }
}

TEST(NumberField, IntegersTakeDigitsOnlyWithinTheirRange) {
    struct Case {
        const char* text;
        int low, high;
        FieldStatus status;
        int value;
    };
    const Case cases[] = {
        {"42", INT_MIN, INT_MAX, FieldStatus::Ok, 42},
        {" -7 ", INT_MIN, INT_MAX, FieldStatus::Ok, -7},
        {"2147483647", INT_MIN, INT_MAX, FieldStatus::Ok, INT_MAX},
        {"2147483648", INT_MIN, INT_MAX, FieldStatus::OutOfRange, 0},
        {"-2147483649", INT_MIN, INT_MAX, FieldStatus::OutOfRange, 0},
        {"99999999999999999999999", INT_MIN, INT_MAX, FieldStatus::OutOfRange, 0},
        {"-5", 0, 100, FieldStatus::OutOfRange, 0},
        {"101", 0, 100, FieldStatus::OutOfRange, 0},
        {"100", 0, 100, FieldStatus::Ok, 100},
        {"1.0", INT_MIN, INT_MAX, FieldStatus::NotANumber, 0},
        {"1e3", INT_MIN, INT_MAX, FieldStatus::NotANumber, 0},
        {"0x10", INT_MIN, INT_MAX, FieldStatus::NotANumber, 0},
        {"12abc", INT_MIN, INT_MAX, FieldStatus::NotANumber, 0},
        {"", INT_MIN, INT_MAX, FieldStatus::NotANumber, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int value = 0;
        EXPECT_EQ(kel::readIntegerField(c.text, value, c.low, c.high), c.status);
        EXPECT_EQ(value, c.value);
    }
    unsigned u = 0;
    EXPECT_EQ(kel::readIntegerField("4294967295", u), FieldStatus::Ok);
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(kel::readIntegerField("-1", u), FieldStatus::OutOfRange);
}

TEST(NumberField, TheUsersLocaleDoesNotChangeTheDecimalPoint) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    double value = 0.0;
    EXPECT_EQ(kel::readNumberField("2.5", value), FieldStatus::Ok);
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(kel::readNumberField("2,5", value), FieldStatus::NotANumber);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberField, FieldsOfALineAndTheMessageOfARefusedOne) {
    const auto fields = kel::splitFields("  1 2.5\t-3  ");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], "1");
    EXPECT_EQ(fields[1], "2.5");
    EXPECT_EQ(fields[2], "-3");
    EXPECT_TRUE(kel::splitFields("   ").empty());

    EXPECT_EQ(kel::fieldProblem(FieldStatus::NotANumber, "/h/struct.ini", "[Settings]", 4, "2,5"),
              "Line 4 of [Settings] in /h/struct.ini: \"2,5\" is not a number");
    EXPECT_EQ(kel::fieldProblem(FieldStatus::OutOfRange, "struct.inp", "", 9, "-5"),
              "Line 9 in struct.inp: \"-5\" is out of range");
}

} // namespace
