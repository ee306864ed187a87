#include "results/results_text.h"

#include "platform/c_locale.h"
#include "support/edge_doubles.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::readFile;
using testing_support::TempFolder;

// What the C library's "%.6g" writes in the "C" locale, with the exponent
// padded to three digits and a negative zero written "0": the form the
// results file has always had.
std::string printfG(double v) {
    if (v == 0.0) v = 0.0;
    char buffer[64];
    platform::snprintfC(buffer, sizeof buffer, "%.*g", 6, v);
    std::string text = buffer;
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        const std::size_t digits = text.size() - (e + 2);
        if (digits < 3) text.insert(e + 2, 3 - digits, '0');
    }
    return text;
}

void expectSameAsPrintf(double v) {
    const std::string expected = printfG(v);
    const std::string got = kel::gText(v);
    if (got != expected)
        ADD_FAILURE() << "value " << std::hexfloat << v << ": got " << got << ", printf gives " << expected;
}

TEST(ResultsTextFormat, EdgeCasesMatchPrintf) {
    for (double v : testing_support::edgeDoubles()) {
        expectSameAsPrintf(v);
    }
    EXPECT_EQ(kel::gText(-0.0), "0");
    EXPECT_EQ(kel::gText(5e-6), "5e-006");
    EXPECT_EQ(kel::gText(DBL_TRUE_MIN), "4.94066e-324");
    EXPECT_EQ(kel::gText(-1e300), "-1e+300");
    EXPECT_EQ(kel::gText(999999.5), "1e+006");
}

// Forces, moments and displacements lie between 1e-22 and 1e22, where the
// six digits are found by one scaling: every decade of that range and the
// decades on either side of its ends, with values on and next to the ties of
// the sixth digit and at the carries into a seventh (999999.5 and its kin).
TEST(ResultsTextFormat, ValuesOfEveryCommonMagnitudeMatchPrintf) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<long long> sixDigits(100000, 999999);
    for (int decade = -24; decade <= 23; ++decade) {
        const double unit = std::pow(10.0, decade);
        for (int i = 0; i < 2000; ++i) {
            const double v = mantissa(random) * unit;
            expectSameAsPrintf(i % 2 == 0 ? v : -v);
        }
        for (int i = 0; i < 300; ++i) {
            const double tie = (static_cast<double>(sixDigits(random)) + 0.5) * unit / 1e5;
            for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, DBL_MAX)})
                expectSameAsPrintf(v);
        }
        for (double v : {9.999995 * unit, 9.999994999 * unit, unit, std::nextafter(unit, 0.0)}) {
            expectSameAsPrintf(v);
            expectSameAsPrintf(-v);
        }
    }
}

TEST(ResultsTextFormat, RandomValuesOverEveryMagnitudeMatchPrintf) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-325, 308);
    for (int i = 0; i < 60000; ++i) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        expectSameAsPrintf(i % 2 == 0 ? v : -v);
    }
    // Values with few significant digits sit on or next to the rounding ties
    // of the sixth digit, where a wrong rounding rule would show.
    std::uniform_int_distribution<long long> shortDigits(1, 99999999);
    std::uniform_int_distribution<int> shift(-12, 12);
    for (int i = 0; i < 40000; ++i) {
        const double v = static_cast<double>(shortDigits(random)) * std::pow(10.0, shift(random));
        expectSameAsPrintf(v);
        expectSameAsPrintf(std::nextafter(v, 0.0));
        expectSameAsPrintf(std::nextafter(v, DBL_MAX));
    }
    // Any bit pattern at all, subnormals and NaNs with payloads included.
    for (int i = 0; i < 40000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        expectSameAsPrintf(v);
    }
}

TEST(ResultsTextFormat, IntegerAndTextConversionsMatchPrintf) {
    struct Case {
        const char* format;
        const char* printfFormat;
        long long value;
    };
    for (const Case& c :
         {Case{"%d", "%lld", 0}, Case{"%d", "%lld", -7}, Case{"%ld", "%lld", 9223372036854775807LL},
          Case{"%d", "%lld", -9223372036854775807LL - 1}, Case{"%02d", "%02lld", 5},
          Case{"%02d", "%02lld", -5}, Case{"%5d", "%5lld", 42}, Case{"%-5d", "%-5lld", 42},
          Case{"%+d", "%+lld", 42}}) {
        SCOPED_TRACE(c.format);
        char expected[64];
        std::snprintf(expected, sizeof expected, c.printfFormat, c.value);
        const kel::LineValue value[] = {c.value};
        EXPECT_EQ(kel::formatLine(c.format, value, 1), expected);
    }
    // A text is cut where the formatting buffer always cut it.
    const std::string longText(300, 'x');
    const kel::LineValue text[] = {longText.c_str()};
    EXPECT_EQ(kel::formatLine("[%s]", text, 1), "[" + std::string(255, 'x') + "]");
    EXPECT_EQ(kel::formatLine("[%-4s]", text, 1), "[" + std::string(255, 'x') + "]");
}

TEST(ResultsTextFormat, PositionCountsTheBytesOnDisk) {
    TempFolder folder;
    const std::string path = folder.file("struct.out");
    kel::ResultsText out;
    EXPECT_EQ(out.position(), -1);
    ASSERT_TRUE(out.open(path));
    EXPECT_EQ(out.position(), 0);
    std::vector<long> positions;
    for (int i = 0; i < 50; ++i) {
        positions.push_back(out.position());
        out.print("%d %g %s\n", i, 1.0 / (i + 1), "member");
    }
    out.write(std::string("end\r\n"));
    const long total = out.position();
    out.close();
    const std::string bytes = readFile(path);
    EXPECT_EQ(total, static_cast<long>(bytes.size()));
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bytes.compare(static_cast<std::size_t>(positions[static_cast<std::size_t>(i)]),
                                std::to_string(i).size() + 1, std::to_string(i) + " "),
                  0);
    }
    // Opening again starts a new file at offset 0.
    ASSERT_TRUE(out.open(path));
    EXPECT_EQ(out.position(), 0);
}

// Lines of numbers of any length, none included, read the same printed
// straight to the file and recorded and formatted afterwards: each value as
// "%g" with three exponent digits, one space between, CR LF at the end.
TEST(ResultsTextFormat, LinesOfNumbersOfAnyLengthAreWrittenAndRenderedAsPrintf) {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::vector<double> values;
    for (int i = 0; i < 64; ++i)
        values.push_back(i % 9 == 0   ? -0.0
                         : i % 11 == 0 ? std::numeric_limits<double>::quiet_NaN()
                         : i % 13 == 0 ? -DBL_MAX
                         : i % 7 == 0  ? 4.9e-324
                                       : mantissa(random) * std::pow(10.0, exponent(random)));
    TempFolder folder;
    const std::string path = folder.file("numbers.out");
    kel::ResultsText out;
    ASSERT_TRUE(out.open(path));
    kel::ResultsText recorded;
    recorded.openRecording();
    std::string expected;
    for (std::size_t count : {0, 1, 15, 16, 17, 33, 64}) {
        out.printReals(values.data(), count);
        recorded.printReals(values.data(), count);
        for (std::size_t k = 0; k < count; ++k) expected += (k > 0 ? " " : "") + printfG(values[k]);
        expected += "\r\n";
    }
    ASSERT_TRUE(out.close());
    EXPECT_EQ(readFile(path), expected);
    std::string rendered;
    std::vector<long> places;
    recorded.render(rendered, places);
    EXPECT_EQ(rendered, expected);
}

TEST(ResultsTextFormat, ManyBlocksReachTheDiskWholeAndInOrder) {
    TempFolder folder;
    const std::string path = folder.file("struct.out");
    kel::ResultsText out;
    ASSERT_TRUE(out.open(path));
    // Some 1.5 MB: many blocks, and lines that straddle their ends.
    std::string expected;
    std::vector<std::pair<long, std::size_t>> marks;
    for (int i = 0; i < 20000; ++i) {
        const double values[12] = {i * 0.5, -i / 3.0, 1e-7 * i, 0.0, -0.0, 1e6 + i,
                                   2.5,     3.0,      4.0,      5.0, 6.0,  static_cast<double>(i)};
        if (i % 997 == 0) marks.emplace_back(out.position(), expected.size());
        if (i % 3 == 0) {
            out.printReals(values);
        } else {
            out.print("%g %g %g %g %g %g %g %g %g %g %g %g\n", values[0], values[1], values[2], values[3],
                      values[4], values[5], values[6], values[7], values[8], values[9], values[10],
                      values[11]);
        }
        for (int k = 0; k < 12; ++k) expected += (k > 0 ? " " : "") + printfG(values[k]);
        expected += "\r\n";
        if (i % 5000 == 0) out.write(std::string(70000, 'x') + "\r\n");
        if (i % 5000 == 0) expected += std::string(70000, 'x') + "\r\n";
    }
    const long total = out.position();
    ASSERT_TRUE(out.close());
    EXPECT_EQ(total, static_cast<long>(expected.size()));
    const std::string bytes = readFile(path);
    EXPECT_TRUE(bytes == expected) << "the file differs from the lines written";
    for (const auto& [position, offset] : marks) EXPECT_EQ(position, static_cast<long>(offset));
}

TEST(ResultsTextFormat, AFullDiskIsReportedWhetherTheLinesFillABlockOrNot) {
    if (!std::ifstream("/dev/full").good()) GTEST_SKIP() << "no /dev/full here";
    {
        // A few lines, still gathered when the file is closed.
        kel::ResultsText out;
        ASSERT_TRUE(out.open("/dev/full"));
        out.print("%d %g\n", 1, 2.5);
        EXPECT_FALSE(out.close()) << "the lines written at the close were lost without a word";
    }
    {
        // Many blocks: the first write fails, and the file has no position.
        kel::ResultsText out;
        ASSERT_TRUE(out.open("/dev/full"));
        for (int i = 0; i < 10000; ++i) out.print("%d %g %g %g\n", i, 1.5, 2.5, 3.5);
        EXPECT_EQ(out.position(), -1);
        EXPECT_FALSE(out.good());
        EXPECT_FALSE(out.close());
    }
}

} // namespace
