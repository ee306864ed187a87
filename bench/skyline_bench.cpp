// The skyline factorisation and solution on systems shaped like real frames.
// Counters: equations, stored terms (skyline length), floating-point
// operations of one factorisation, and the rate reached. The factorisations
// run on the path the processor chooses (last argument 0), on the portable
// one (1) and, for the frames, on 256-bit vectors (2), so that one run shows
// what the wide kernels gain; the label names the path taken (the portable
// one where the processor has not the instructions). The core's peak on each
// path is measured beside them, for the share of it that they reach.

#include "solver/numerics/skyline.h"
#include "solver/numerics/skyline_wide.h"

#include <benchmark/benchmark.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KEL_PEAK_X86 1
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

struct System {
    int equations = 0;
    std::vector<std::uint32_t> addresses;
    std::vector<double> stiffness;
    double flops = 0.0; // of one factorisation
};

double factorFlops(const std::vector<std::uint32_t>& addresses) {
    const int n = static_cast<int>(addresses.size());
    const auto height = [&](int c) {
        return c == 1 ? 0 : static_cast<int>(addresses[c - 1] - addresses[c - 2]) - 1;
    };
    double flops = 0.0;
    for (int i = 2; i <= n; ++i) {
        const int h = height(i);
        if (h == 0) continue;
        const int t = i - h;
        for (int j = t + 1; j < i; ++j) flops += 2.0 * std::min(j - t, height(j));
        flops += 3.0 * h + 1.0; // scaling, the pivot's sum and the pivot
    }
    return flops;
}

// Puts the couplings of members (lists of equation numbers, 0 = restrained)
// into a skyline system: heights from the member equations, off-diagonal terms
// where members join DOFs, and a diagonal that keeps the matrix positive definite.
System assemble(int equations, const std::vector<std::vector<int>>& members) {
    System s;
    s.equations = equations;
    s.addresses.assign(equations, 1);
    for (const auto& eq : members)
        for (int b : eq)
            for (int c : eq)
                if (b > 0 && c >= b)
                    s.addresses[c - 1] = std::max<std::uint32_t>(s.addresses[c - 1], c - b + 1);
    s.stiffness.assign(static_cast<std::size_t>(kel::skylineAddresses(s.addresses.data(), equations)), 0.0);
    std::vector<double> rowSum(equations + 1, 0.0);
    unsigned seed = 2024;
    for (const auto& eq : members)
        for (int b : eq)
            for (int c : eq)
                if (b > 0 && c > b) {
                    seed = seed * 1664525u + 1013904223u;
                    const double v = -1.0 - (seed >> 16) % 1000 / 1000.0;
                    s.stiffness[s.addresses[c - 1] - (c - b) - 1] += v;
                    rowSum[b] -= v;
                    rowSum[c] -= v;
                }
    for (int e = 1; e <= equations; ++e) s.stiffness[s.addresses[e - 1] - 1] = rowSum[e] + 1.0;
    s.flops = factorFlops(s.addresses);
    return s;
}

// A space frame of n x n x n bays: (n + 1)^3 nodes, members along X, Y and Z
// between neighbours, the ground floor fixed; nodes numbered floor by floor,
// as the renumbering would leave them. Six equations per free node.
System spaceFrame(int n) {
    const int m = n + 1;
    const auto node = [m](int x, int y, int z) { return x + m * (z + m * y); };
    std::vector<int> first(m * m * m, 0); // first equation of each node, 0 when fixed
    int equations = 0;
    for (int y = 0; y < m; ++y)
        for (int z = 0; z < m; ++z)
            for (int x = 0; x < m; ++x)
                if (y > 0) {
                    first[node(x, y, z)] = equations + 1;
                    equations += 6;
                }
    std::vector<std::vector<int>> members;
    const auto member = [&](int a, int b) {
        std::vector<int> eq;
        for (int end : {a, b})
            for (int d = 0; d < 6; ++d) eq.push_back(first[end] ? first[end] + d : 0);
        members.push_back(eq);
    };
    for (int y = 0; y < m; ++y)
        for (int z = 0; z < m; ++z)
            for (int x = 0; x < m; ++x) {
                if (x + 1 < m) member(node(x, y, z), node(x + 1, y, z));
                if (z + 1 < m) member(node(x, y, z), node(x, y, z + 1));
                if (y + 1 < m) member(node(x, y, z), node(x, y + 1, z));
            }
    // Each member also couples its own six DOFs at each end.
    return assemble(equations, members);
}

// A plain band: every equation coupled to the `band` equations before it.
System banded(int equations, int band) {
    std::vector<std::vector<int>> members;
    for (int e = 1; e <= equations; ++e) members.push_back({std::max(1, e - band), e});
    return assemble(equations, members);
}

const char* pathName(kel::SkylinePath path) {
    switch (path) {
    case kel::SkylinePath::avx512:
        return "avx512";
    case kel::SkylinePath::avx2:
        return "avx2";
    default:
        return "portable";
    }
}

kel::SkylinePath pathOf(std::int64_t argument) {
    const kel::SkylinePath asked = argument == 1   ? kel::SkylinePath::portable
                                   : argument == 2 ? kel::SkylinePath::avx2
                                                   : kel::skylineBestPath();
    return kel::skylinePathAvailable(asked) ? asked : kel::SkylinePath::portable;
}

void runFactor(benchmark::State& state, const System& system, kel::SkylinePath path) {
    state.SetLabel(pathName(path));
    std::vector<double> work(system.stiffness.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(system.stiffness.begin(), system.stiffness.end(), work.begin());
        state.ResumeTiming();
        int failed = 0;
        if (kel::skylineFactorOn(path, work.data(), system.addresses.data(), system.equations, false, failed) != 1)
            throw std::runtime_error("factorisation failed");
        benchmark::DoNotOptimize(work.data());
    }
    state.counters["equations"] = system.equations;
    state.counters["skyline"] = static_cast<double>(system.stiffness.size());
    state.counters["flops"] = system.flops;
    state.counters["rate"] = benchmark::Counter(system.flops, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FactorSpaceFrame(benchmark::State& state) {
    const System system = spaceFrame(static_cast<int>(state.range(0)));
    state.counters["bays"] = static_cast<double>(state.range(0));
    runFactor(state, system, pathOf(state.range(1)));
}
BENCHMARK(BM_FactorSpaceFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(2, 10, 2), {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_FactorBanded(benchmark::State& state) {
    const System system = banded(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    runFactor(state, system, pathOf(state.range(2)));
}
BENCHMARK(BM_FactorBanded)
    ->ArgsProduct({{2000}, {200}, {0, 1}})
    ->ArgsProduct({{8000}, {200, 700}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Reduction and back substitution of many load cases on the factorised frame.
void BM_SolveSpaceFrame(benchmark::State& state) {
    System system = spaceFrame(static_cast<int>(state.range(0)));
    const int columns = static_cast<int>(state.range(1));
    int failed = 0;
    if (kel::skylineFactor(system.stiffness.data(), system.addresses.data(), system.equations, false,
                           failed) != 1)
        throw std::runtime_error("factorisation failed");
    std::vector<double> loads(static_cast<std::size_t>(system.equations) * columns);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(loads.begin(), loads.end(), 1.0);
        state.ResumeTiming();
        kel::skylineReduce(system.stiffness.data(), loads.data(), system.addresses.data(), system.equations,
                           columns);
        kel::skylineBack(system.stiffness.data(), loads.data(), system.addresses.data(), system.equations,
                         columns);
        benchmark::DoNotOptimize(loads.data());
    }
    const double flops = 4.0 * (static_cast<double>(system.stiffness.size()) - system.equations) * columns;
    state.counters["equations"] = system.equations;
    state.counters["columns"] = columns;
    state.counters["rate"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SolveSpaceFrame)->Args({4, 24})->Args({10, 1})->Args({10, 24})->Unit(benchmark::kMillisecond);

// One core's peak: independent chains of fused multiply-adds, as many as
// keep both of the core's units busy through their latency, on the widest
// vectors of each path. What the factorisation reaches reads against it.
constexpr int peakChains = 16;
// Read at run time, so that the compiler cannot work the chains out itself.
volatile double peakFactor = 0.999999, peakTerm = 1e-7;

// Multiply-adds in plain code, as the portable path does them.
double peakPortable(std::int64_t rounds) {
    double chain[peakChains];
    for (int k = 0; k < peakChains; ++k) chain[k] = 1.0 + k * 1e-3;
    const double factor = peakFactor, term = peakTerm;
    for (std::int64_t r = 0; r < rounds; ++r)
        for (int k = 0; k < peakChains; ++k) chain[k] = chain[k] * factor + term;
    double sum = 0.0;
    for (int k = 0; k < peakChains; ++k) sum += chain[k];
    return sum;
}

#ifdef KEL_PEAK_X86
__attribute__((target("avx512f,fma"))) double peakAvx512(std::int64_t rounds) {
    __m512d chain[peakChains];
    for (int k = 0; k < peakChains; ++k) chain[k] = _mm512_set1_pd(1.0 + k * 1e-3);
    const __m512d factor = _mm512_set1_pd(peakFactor), term = _mm512_set1_pd(peakTerm);
    for (std::int64_t r = 0; r < rounds; ++r)
        for (int k = 0; k < peakChains; ++k) chain[k] = _mm512_fmadd_pd(chain[k], factor, term);
    __m512d sum = chain[0];
    for (int k = 1; k < peakChains; ++k) sum = _mm512_add_pd(sum, chain[k]);
    double lanes[8];
    _mm512_storeu_pd(lanes, sum);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3] + lanes[4] + lanes[5] + lanes[6] + lanes[7];
}

__attribute__((target("avx2,fma"))) double peakAvx2(std::int64_t rounds) {
    __m256d chain[peakChains];
    for (int k = 0; k < peakChains; ++k) chain[k] = _mm256_set1_pd(1.0 + k * 1e-3);
    const __m256d factor = _mm256_set1_pd(peakFactor), term = _mm256_set1_pd(peakTerm);
    for (std::int64_t r = 0; r < rounds; ++r)
        for (int k = 0; k < peakChains; ++k) chain[k] = _mm256_fmadd_pd(chain[k], factor, term);
    __m256d sum = chain[0];
    for (int k = 1; k < peakChains; ++k) sum = _mm256_add_pd(sum, chain[k]);
    double lanes[4];
    _mm256_storeu_pd(lanes, sum);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

#endif

double peakOn(kel::SkylinePath path, std::int64_t rounds) {
#ifdef KEL_PEAK_X86
    if (path == kel::SkylinePath::avx512) return peakAvx512(rounds);
    if (path == kel::SkylinePath::avx2) return peakAvx2(rounds);
#endif
    return peakPortable(rounds);
}

// Argument: the path as for the factorisations (0 the processor's choice,
// 1 the portable code, 2 256-bit vectors).
void BM_CorePeak(benchmark::State& state) {
    const kel::SkylinePath path = pathOf(state.range(0));
    state.SetLabel(pathName(path));
    const int lanes = path == kel::SkylinePath::avx512 ? 8 : path == kel::SkylinePath::avx2 ? 4 : 1;
    constexpr std::int64_t rounds = 1 << 20;
    for (auto _ : state) benchmark::DoNotOptimize(peakOn(path, rounds));
    const double flops = 2.0 * lanes * peakChains * static_cast<double>(rounds);
    state.counters["rate"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CorePeak)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
