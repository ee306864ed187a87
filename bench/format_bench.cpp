// Numbers as the results file and the listing write them: a line of twelve
// "%g" values of the results file, and a row of the listing's "%12.5g" and
// "%10.3f" entries, each by the program's conversions and by the C library
// (snprintf in the "C" locale) for comparison; the results line also by
// std::to_chars (six significant digits, two exponent digits: not the file's
// text, the least a standard conversion costs). Counter: numbers per second.

#include "core/number_format.h"
#include "platform/c_locale.h"
#include "results/results_text.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Values like those of a solved frame: forces and moments over many
// magnitudes, some exact zeros and small round-off residues.
std::vector<double> sampleValues() {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 6);
    std::vector<double> values(4096);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % 17 == 0)
            values[i] = 0.0;
        else if (i % 13 == 0)
            values[i] = mantissa(random) * 1e-14;
        else
            values[i] = mantissa(random) * std::pow(10.0, exponent(random));
    }
    return values;
}

void BM_ResultsLine(benchmark::State& state) {
    const std::vector<double> values = sampleValues();
    const bool library = state.range(0) == 1;
    std::string line;
    std::size_t at = 0;
    for (auto _ : state) {
        line.clear();
        for (int k = 0; k < 12; ++k, at = (at + 1) % values.size()) {
            if (k > 0) line += ' ';
            if (library) {
                char text[32];
                platform::snprintfC(text, sizeof text, "%g", values[at]);
                line += text;
            } else if (state.range(0) == 2) {
                char text[32];
                const auto r =
                    std::to_chars(text, text + sizeof text, values[at], std::chars_format::general, 6);
                line.append(text, static_cast<std::size_t>(r.ptr - text));
            } else {
                kel::appendShortG(line, values[at], 3);
            }
        }
        benchmark::DoNotOptimize(line.data());
    }
    state.counters["numbers"] =
        benchmark::Counter(12.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(library ? "snprintf" : state.range(0) == 2 ? "std::to_chars" : "shortest digits");
}
BENCHMARK(BM_ResultsLine)->Arg(0)->Arg(1)->Arg(2);

void BM_ListingRow(benchmark::State& state) {
    const std::vector<double> values = sampleValues();
    const bool library = state.range(0) == 1;
    const char* format = "%6d%s%5d%12.5g%12.5g%12.5g%10.3f%10.3f%10.3f\n";
    char row[256];
    std::size_t at = 0;
    for (auto _ : state) {
        const double* v = &values[at];
        at = (at + 6) % (values.size() - 6);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        if (library)
            platform::snprintfC(row, sizeof row, format, 12, "*", 3, v[0], v[1], v[2], v[3], v[4], v[5]);
        else
            kel::formatTo(row, sizeof row, format, 12, "*", 3, v[0], v[1], v[2], v[3], v[4], v[5]);
#pragma GCC diagnostic pop
        benchmark::DoNotOptimize(row);
    }
    state.counters["numbers"] =
        benchmark::Counter(6.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(library ? "snprintf" : "shortest digits");
}
BENCHMARK(BM_ListingRow)->Arg(0)->Arg(1);

} // namespace
