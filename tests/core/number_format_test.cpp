#include "core/number_format.h"

#include "platform/c_locale.h"
#include "support/edge_doubles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string viaLibrary(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string viaLibrary(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = platform::vformatC(format, args);
    va_end(args);
    return text;
}

std::string viaRoutines(const char* format, ...) {
    std::string text;
    va_list args;
    va_start(args, format);
    kel::appendFormatted(text, format, args);
    va_end(args);
    return text;
}

// Every real conversion the results file, the listing's screen strings and
// the reports use, and the flags printf knows for them.
const char* const realFormats[] = {
    "%g",      "%G",      "%.0g",  "%.1g",    "%.2g",   "%.3g",   "%.5g",   "%.10g",   "%.15g",  "%.17g",
    "%12.5g",  "%11.4g",  "%8.3g", "%13.5g",  "%10.4g", "%11.5g", "%14.4g", "%-12.5g", "%+g",    "% g",
    "%012.5g", "%#g",     "%#.3g", "%f",      "%F",     "%.0f",   "%.1f",   "%.2f",    "%8.2f",  "%10.3f",
    "%10.4f",  "%15.4f",  "%9.3f", "%8.4f",   "%8.3f",  "%12.4f", "%9.2f",  "%5.2f",   "%11.3f", "%-10.3f",
    "%+10.3f", "%010.3f", "% .3f", "%#.0f",   "%.12f",  "%.20f",  "%e",     "%E",      "%10.3e", "%.0e",
    "%.1e",    "%-12.4e", "%+.6e", "%013.4e", "%#.0e",  "%.14e",  "%.16e",  "%.3E",
};

void expectSame(const char* format, double v) {
    // The format is one of the table above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const std::string expected = viaLibrary(format, v);
#pragma GCC diagnostic pop
    const std::string got = viaRoutines(format, v);
    if (got != expected)
        ADD_FAILURE() << format << " of " << std::hexfloat << v << ": got \"" << got << "\", printf gives \""
                      << expected << "\"";
}

void expectSameEveryFormat(double v) {
    for (const char* format : realFormats) expectSame(format, v);
}

TEST(NumberFormat, EdgeValuesInEveryFormatMatchPrintf) {
    for (double v : testing_support::edgeDoubles()) {
        expectSameEveryFormat(v);
    }
}

TEST(NumberFormat, HandWorkedTexts) {
    struct Case {
        const char* format;
        double value;
        const char* text;
    };
    for (const Case& c : {
             Case{"%g", 999999.5, "1e+06"},         // the carry crosses into the exponent form
             Case{"%g", 999999.4, "999999"},        //
             Case{"%g", 0.0001, "0.0001"},          // fixed down to 1e-4 ...
             Case{"%g", 0.00001, "1e-05"},          // ... exponent below it
             Case{"%g", -0.0, "-0"},                // printf keeps the sign of a zero
             Case{"%.0f", 2.5, "2"},                // an exact half goes to the even digit
             Case{"%.0f", 3.5, "4"},                //
             Case{"%.2f", 2.675, "2.67"},           // 2.675 is stored a little below the half
             Case{"%10.3f", -0.0004, "    -0.000"}, //
             Case{"%12.5g", 1234.5678, "      1234.6"},
             Case{"%8.3g", 0.0012345, " 0.00123"},
             Case{"%10.3e", 12345.0, " 1.234e+04"}, // an exact half: to the even digit
             Case{"%010.3f", -1.5, "-00001.500"},
             Case{"%-8.2f|", 3.14159, "3.14    |"},
             Case{"%08.2f", -std::numeric_limits<double>::infinity(), "    -inf"},
         }) {
        SCOPED_TRACE(c.format);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(viaRoutines(c.format, c.value), c.text);
    }
}

TEST(NumberFormat, ShortGWritesZerosAndOthersAsPrintf) {
    for (double v : {0.0, -0.0, 1.0, -2.5e-7, 123456.5, 1e21}) {
        SCOPED_TRACE(v);
        std::string got = "x";
        kel::appendShortG(got, v);
        EXPECT_EQ(got, "x" + viaLibrary("%g", v));
    }
}

// A float in "%g"'s form gives the float back: printf's "%g" when its six
// digits do, else printf's "%.7g" to "%.9g", the first that does. Hand cases
// first (a section's Ix of 20.796875 in4 and a capacity of 12656.25 lb lost
// their last digits to "%g"), then random floats over every magnitude and the
// edge values.
TEST(NumberFormat, FloatGGivesTheFloatBackInTheFewestDigitsFromSix) {
    struct Case {
        float v;
        const char* text;
    };
    for (const Case& c : {Case{12656.25f, "12656.25"}, Case{20.796875f, "20.796875"}, Case{1.6e6f, "1.6e+06"},
                          Case{0.1f, "0.1"}, Case{3.5e-6f, "3.5e-06"}, Case{-625.0f, "-625"},
                          Case{123456789.0f, "1.2345679e+08"}, Case{0.0f, "0"}, Case{-0.0f, "-0"},
                          Case{16777217.0f, "16777216"}}) {
        SCOPED_TRACE(c.text);
        std::string got = "x";
        kel::appendFloatG(got, c.v);
        EXPECT_EQ(got, std::string("x") + c.text);
    }
    const auto fewest = [](float v) {
        for (int precision = 6; precision < 9; ++precision) {
            const std::string text = viaLibrary("%.*g", precision, static_cast<double>(v));
            if (std::strtof(text.c_str(), nullptr) == v) return text;
        }
        return viaLibrary("%.9g", static_cast<double>(v));
    };
    std::vector<float> values;
    std::mt19937 random(20261218);
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffffu);
    for (int i = 0; i < 20000; ++i) {
        const float v = std::bit_cast<float>(bits(random));
        values.push_back(i % 2 ? v : -v);
    }
    for (double edge : testing_support::edgeDoubles()) values.push_back(static_cast<float>(edge));
    for (float v : values) {
        if (!std::isfinite(v)) continue;
        std::string got;
        kel::appendFloatG(got, v);
        if (got != fewest(v))
            ADD_FAILURE() << std::hexfloat << v << ": got \"" << got << "\", expected \"" << fewest(v) << "\"";
        if (std::strtof(got.c_str(), nullptr) != v && !(v == 0.0f))
            ADD_FAILURE() << std::hexfloat << v << ": \"" << got << "\" reads back otherwise";
    }
}

// printf's "%g" of v with the exponent widened to `digits` digits.
std::string gWithExponentDigits(double v, int digits) {
    std::string text = viaLibrary("%g", v);
    const std::size_t e = text.find('e');
    if (e != std::string::npos && text.size() - (e + 2) < static_cast<std::size_t>(digits))
        text.insert(e + 2, static_cast<std::size_t>(digits) - (text.size() - (e + 2)), '0');
    return text;
}

// The results file's conversion, with two exponent digits and with three,
// against printf over every magnitude the file meets (and beyond), over
// values of few digits and their neighbours, where the rounding and the
// dropped zeros decide, and over the edges of the fixed form.
TEST(NumberFormat, ShortGOfManyValuesMatchesPrintfWithTwoAndThreeExponentDigits) {
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-26, 26);
    std::uniform_int_distribution<long long> shortDigits(1, 9999999);
    std::uniform_int_distribution<int> shift(-12, 10);
    std::vector<double> values = {1e-4,      9.99999e-5, 9.999995e-5, 0.0001000005, 999999.0, 999999.4,
                                  999999.5,  1e6,        100000.0,    123456.0,     1.5,      10.0,
                                  0.1,       1e-22,      9.999999e21, 1e22,         1e-5,     12345.65};
    for (int i = 0; i < 40000; ++i) {
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
        const double few = static_cast<double>(shortDigits(random)) * std::pow(10.0, shift(random));
        values.push_back(few);
        values.push_back(std::nextafter(few, 0.0));
        values.push_back(std::nextafter(few, DBL_MAX));
    }
    int wrong = 0;
    for (double v : values)
        for (double signed_ : {v, -v})
            for (int digits : {2, 3}) {
                std::string got = "x";
                kel::appendShortG(got, signed_, digits);
                const std::string expected = "x" + gWithExponentDigits(signed_, digits);
                if (got != expected && ++wrong <= 10)
                    ADD_FAILURE() << std::hexfloat << signed_ << " with " << digits << " exponent digits: got \""
                                  << got << "\", printf gives \"" << expected << "\"";
            }
    EXPECT_EQ(wrong, 0);
}

// The six digits of the results file's numbers are taken in pairs: every
// place where the last digit that is not zero can stand (in the first, the
// second or the third pair, as its first or its second digit), at every
// exponent of the fixed form and just beyond it on either side.
TEST(NumberFormat, ShortGDropsTheTrailingZerosOfEveryDigitPair) {
    int wrong = 0;
    for (double digits : {100000.0, 120000.0, 123000.0, 123400.0, 123450.0, 123456.0, 100001.0, 100010.0, 100100.0,
                          101000.0, 110000.0, 900009.0, 999999.0})
        for (int shift = -11; shift <= 2; ++shift)
            for (double v : {digits * std::pow(10.0, shift), -digits * std::pow(10.0, shift)})
                for (int exponentDigits : {2, 3}) {
                    std::string got;
                    kel::appendShortG(got, v, exponentDigits);
                    const std::string expected = gWithExponentDigits(v, exponentDigits);
                    if (got != expected && ++wrong <= 10)
                        ADD_FAILURE() << v << " with " << exponentDigits << " exponent digits: got \"" << got
                                      << "\", printf gives \"" << expected << "\"";
                }
    EXPECT_EQ(wrong, 0);
}

TEST(NumberFormat, RandomValuesOverEveryMagnitudeMatchPrintf) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-25, 25);
    std::uniform_int_distribution<int> anyExponent(-325, 308);
    for (int i = 0; i < 3000; ++i) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        expectSameEveryFormat(i % 2 == 0 ? v : -v);
        const double w = mantissa(random) * std::pow(10.0, anyExponent(random));
        expectSameEveryFormat(w);
    }
    // Values of few significant digits lie on or next to the rounding ties
    // of every precision, where a wrong rounding rule shows.
    std::uniform_int_distribution<long long> shortDigits(1, 99999999);
    std::uniform_int_distribution<int> shift(-12, 8);
    for (int i = 0; i < 2000; ++i) {
        const double v = static_cast<double>(shortDigits(random)) * std::pow(10.0, shift(random));
        expectSameEveryFormat(v);
        expectSameEveryFormat(std::nextafter(v, 0.0));
        expectSameEveryFormat(std::nextafter(-v, -DBL_MAX));
    }
    // Exact halves of the second and third decimal: 0.125, 1.375, ...
    for (int n = 0; n < 4000; ++n) expectSameEveryFormat((2 * n + 1) / 8.0);
    // Any bit pattern at all, subnormals and NaNs with payloads included.
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        expectSameEveryFormat(v);
    }
}

TEST(NumberFormat, IntegersTextsAndWholeLinesMatchPrintf) {
    for (int v : {0, 1, -1, 7, -42, 123456, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(viaRoutines("%d|%6d|%-5d|%05d|%+d|% d|%.3d|%.0d|%8.3d|%i|%u", v, v, v, v, v, v, v, v, v, v,
                              static_cast<unsigned>(v)),
                  viaLibrary("%d|%6d|%-5d|%05d|%+d|% d|%.3d|%.0d|%8.3d|%i|%u", v, v, v, v, v, v, v, v, v, v,
                             static_cast<unsigned>(v)));
        const long l = static_cast<long>(v) * 100000L;
        EXPECT_EQ(viaRoutines("%ld %10ld %lld %hd", l, l, static_cast<long long>(l), static_cast<short>(v)),
                  viaLibrary("%ld %10ld %lld %hd", l, l, static_cast<long long>(l), static_cast<short>(v)));
    }
    for (const char* t : {"", "a", "member", "a rather long text of many words"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(viaRoutines("[%s][%8s][%-8s][%.3s][%-16.16s][%.0s][%4.4s]", t, t, t, t, t, t, t),
                  viaLibrary("[%s][%8s][%-8s][%.3s][%-16.16s][%.0s][%4.4s]", t, t, t, t, t, t, t));
    }
    EXPECT_EQ(viaRoutines("%c%3c%-3c|100%%", 'x', 'y', 'z'), viaLibrary("%c%3c%-3c|100%%", 'x', 'y', 'z'));
    // A row of the listing: a node, its mark, a load case and six values.
    EXPECT_EQ(viaRoutines("%6d%s%5d%12.5g%12.5g%12.5g%12.5g%12.5g%12.5g\n", 12, "*", 3, 1.5, -0.000012345,
                          123456789.0, 0.0, -0.0, 2.0 / 3.0),
              "    12*    3         1.5 -1.2345e-05  1.2346e+08           0          -0     0.66667\n");
}

TEST(NumberFormat, ConversionsItDoesNotMakeGoToTheLibrary) {
    // Hexadecimal, widths from arguments and long doubles are not written
    // by the routines; the whole text is the library's, with every argument
    // in its place.
    EXPECT_EQ(viaRoutines("%d %x %s", 10, 255u, "end"), "10 ff end");
    EXPECT_EQ(viaRoutines("%g %*d %s", 1.5, 5, 42, "end"), "1.5    42 end");
    EXPECT_EQ(viaRoutines("%.2Lf|%5.1f", 2.5L, 0.25), "2.50|  0.2");
}

TEST(NumberFormat, DecimalPointUnderAGermanLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
    const std::string text = viaRoutines("%g %.3f %e", 2.5, 2.5, 2.5);
    char row[32];
    kel::formatTo(row, sizeof row, "%8.2f|%s", 1234.5, "kip");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "2.5 2.500 2.500000e+00");
    EXPECT_STREQ(row, " 1234.50|kip");
}

TEST(NumberFormat, FormatToCutsAsSnprintfCuts) {
    struct Case {
        std::size_t size;
        const char* text;
    };
    for (const Case& c : {Case{1, ""}, Case{2, "1"}, Case{6, "12.50"}, Case{7, "12.50 "},
                          Case{11, "12.50 node"}, Case{12, "12.50 node"}, Case{64, "12.50 node"}}) {
        SCOPED_TRACE(c.size);
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        kel::formatTo(buffer, c.size, "%.2f %s", 12.5, "node");
        EXPECT_STREQ(buffer, c.text);
        if (c.size < sizeof buffer) {
            EXPECT_EQ(buffer[c.size], '#') << "written past the size";
        }
    }
    char untouched[4] = "abc";
    kel::formatTo(untouched, 0, "%d", 12345);
    EXPECT_STREQ(untouched, "abc");
    char empty[4] = "abc";
    kel::formatTo(empty, sizeof empty, nullptr);
    EXPECT_STREQ(empty, "");
}

} // namespace
