// The listing's rows are formatted from the screen strings the program ships
// by the program's own conversions, not by the C library: every conversion
// of every shipped entry must give what snprintf gives, character for
// character, for the values most likely to part them (halves at the rounding
// digit, the %g switch points, signed zero, infinities, NaN, the ends of the
// range, long and empty texts, the ends of the integers).

#include "platform/c_locale.h"
#include "solver/screen_strings.h"
#include "support/edge_doubles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The entries of a shipped screen-string file: NUL-ended texts in order.
std::vector<std::string> shippedEntries(const char* file) {
    std::ifstream in(std::string(KELDRIN_PROGRAM_DIR) + "/" + file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> entries;
    std::string entry;
    for (char c : bytes) {
        if (c != 0) {
            entry += c;
            continue;
        }
        entries.push_back(entry);
        entry.clear();
    }
    if (!entry.empty()) entries.push_back(entry);
    return entries;
}

// One conversion of an entry as it stands in the text ("%12.5g") and its
// conversion letter.
struct Conversion {
    std::string spec;
    char letter;
};

std::vector<Conversion> conversionsOf(const std::string& text) {
    std::vector<Conversion> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '%') {
            i = j;
            continue;
        }
        while (j < text.size() && std::string("-+ 0#.123456789hlL").find(text[j]) != std::string::npos) ++j;
        if (j >= text.size()) break;
        found.push_back({text.substr(i, j - i + 1), text[j]});
        i = j;
    }
    return found;
}

template <typename Value> std::string library(const std::string& spec, Value v) {
    char text[1024];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    platform::snprintfC(text, sizeof text, spec.c_str(), v);
#pragma GCC diagnostic pop
    return text;
}

template <typename Value> std::string program(const std::string& spec, Value v) {
    char text[1024];
    kel::screenFormat(text, sizeof text, spec.c_str(), v);
    return text;
}

const std::vector<int> edgeIntegers = {0,     1,      -1,     9,         10,      -10,
                                       99999, 100000, -99999, 123456789, INT_MAX, INT_MIN};
const std::vector<std::string> edgeTexts = {"", "*", "kip", "ft-kip", std::string(90, 'x'), "-0.000"};

// Compares every conversion of the shipped entries first .. with the library
// over the edge values of its kind; returns how many conversions it saw.
int compareEntries(const char* file, int first) {
    const std::vector<std::string> entries = shippedEntries(file);
    int seen = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int entry = first + static_cast<int>(k);
        const char* signature = kel::screenSignature(entry);
        if (signature == nullptr || signature[0] == '-') continue;
        for (const Conversion& c : conversionsOf(entries[k])) {
            SCOPED_TRACE("entry " + std::to_string(entry) + " " + c.spec);
            ++seen;
            switch (c.letter) {
            case 'd':
            case 'i':
                for (int v : edgeIntegers) EXPECT_EQ(program(c.spec, v), library(c.spec, v)) << v;
                break;
            case 'c':
                for (int v : {'a', ' ', '*'}) EXPECT_EQ(program(c.spec, v), library(c.spec, v)) << v;
                break;
            case 's':
                for (const std::string& t : edgeTexts)
                    EXPECT_EQ(program(c.spec, t.c_str()), library(c.spec, t.c_str())) << t;
                break;
            default:
                for (double v : testing_support::edgeDoubles())
                    EXPECT_EQ(program(c.spec, v), library(c.spec, v)) << std::hexfloat << v;
                break;
            }
        }
    }
    return seen;
}

TEST(ListingFormat, EveryConversionOfTheShippedRunTextsMatchesPrintf) {
    // The run texts hold the table rows: a few hundred conversions.
    EXPECT_GT(compareEntries("TKRUNSCN.eng", 0), 300);
}

TEST(ListingFormat, EveryConversionOfTheShippedPageTextsMatchesPrintf) {
    EXPECT_GT(compareEntries("TKSTDSCN.eng", kel::runScreenCount), 0);
}

// Whole rows of the tables a solve prints most, with the values written out
// by hand: node rows, member end forces and span extremes.
TEST(ListingFormat, WholeRowsOfTheShippedTablesMatchPrintf) {
    const std::vector<std::string> run = shippedEntries("TKRUNSCN.eng");
    ASSERT_GT(run.size(), 400u);
    auto both = [](const std::string& format, auto... args) {
        char mine[1024];
        char theirs[1024];
        kel::screenFormat(mine, sizeof mine, format.c_str(), args...);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        platform::snprintfC(theirs, sizeof theirs, format.c_str(), args...);
#pragma GCC diagnostic pop
        EXPECT_STREQ(mine, theirs) << format;
    };
    const double half = 0.00125, big = 1.23456789e12, tiny = -4.5e-7;
    both(run[175], 12, "*", 3, half, -0.0, big, tiny, 2.5, -1e100);
    both(run[176], 104, 0.0, -half, 1e-300, 99999.95, -99999.95, 0.5);
    both(run[211], 1, 101, "    ", 2, -0.0005, 0.0015, 1234567.5, -2.675, 1e6, 999999.5);
    both(run[212], 102, "    ", 2, 0.125, -0.375, 4.5, -4.5, 0.0, 1e-5);
    both(run[213], "    ", 3, 1.0 / 3.0, -2.0 / 3.0, 1e15, -1e16, 5e-5, 123.456789);
    both(run[318], 7, 5, 9, -0.25, 0.0, 1e5, -1e-4);
    both(run[319], 0.00049999999999999, 119.9995);
    both(run[321], -1.5, 2.5);
    both(run[323], 10, 9.9995, -9.9995, 99.9995, 0.9995);
    both(run[406], 12, 1.0, -1.0, 0.5, -0.5, 1.5e-320, -0.0);
}

} // namespace
