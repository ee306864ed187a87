// Whole linear analyses, from node renumbering to the text results, of
// generated structures: an n-span continuous beam and an n x n x n-bay space
// frame, each with and without the profile-reducing renumbering. Counters:
// equations, skyline length, the floating-point operations of one
// factorisation of the assembled system (multiply-adds counted as two) and
// their rate in the factorisation, the seconds per analysis spent in each
// group of stages (t_renumber ... t_results), and each kind of work's share
// of the analysis as the program times it (share_assembly ... share_other).

#include "bench/bench_project.h"
#include "core/stage_clock.h"
#include "core/units.h"
#include "model/model_only.h"
#include "model/structure.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"
#include "tests/support/frame_records.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Frame = ModelOnly;

// The model arrays start with one empty record each; the generated models
// fill them from the first place.
void clearModel(Structure& s) {
    s.nodes.clear();
    s.elements.clear();
    s.materials.clear();
    s.properties.clear();
    s.nodalLoads.clear();
    s.nodeMap.clear();
    s.elementMap.clear();
    s.elementGroups.clear();
    s.nodes.setCount(0);
    s.maxNodeNumber = 0;
    s.elementCount = 0;
    s.elementMapCount = 0;
    s.materials.setCount(0);
    s.properties.setCount(0);
    s.nodalLoads.setCount(0);
}

void addNode(Structure& s, int number, double x, double y, double z, bool support) {
    ninfo n;
    n.activity = 1;
    n.number = number;
    n.x = x;
    n.y = y;
    n.z = z;
    if (support) std::fill(std::begin(n.code), std::end(n.code), 1);
    s.nodes.push_back(n);
    if (static_cast<int>(s.nodeMap.size()) < number) s.nodeMap.resize(static_cast<std::size_t>(number));
    s.nodeMap[static_cast<std::size_t>(number - 1)] = static_cast<int>(s.nodes.size());
    s.nodes.setCount(static_cast<int>(s.nodes.size()));
    s.maxNodeNumber = std::max(s.maxNodeNumber, number);
}

void addBeam(Structure& s, int node1, int node2) {
    elinfo e;
    e.activity = 1;
    e.number = static_cast<int>(s.elements.size()) + 1;
    e.group = 1;
    e.mat = 1;
    e.prop = 1;
    e.node1 = node1;
    e.node2 = node2;
    s.elements.push_back(e);
    s.elementMap.push_back(e.number);
    s.elementGroups.push_back(static_cast<char>(e.group));
    s.elementMapCount = static_cast<int>(s.elements.size());
    s.elementCount = static_cast<int>(s.elements.size());
    s.nextElementSlot = s.elementMapCount;
}

void addLoad(Structure& s, const std::string& nodes) {
    nd_loads load;
    load.activity = 1;
    load.number = 1;
    load.caselist = "1";
    load.node_list = nodes;
    load.py = -1000.0;
    s.nodalLoads = {load};
    s.nodalLoads.setCount(1);
}

// n spans of 16 ft, pinned at every support; numbered from one end.
void continuousBeam(Structure& s, int spans) {
    const int perSpan = 4;
    int number = 0;
    for (int i = 0; i <= spans * perSpan; ++i) addNode(s, ++number, 48.0 * i, 0, 0, false);
    for (int i = 0; i <= spans * perSpan; i += perSpan) {
        ninfo& n = s.nodes[static_cast<std::size_t>(i)];
        n.code[1] = n.code[2] = n.code[3] = n.code[4] = 1;
        if (i == 0) n.code[0] = 1;
    }
    for (int i = 1; i < number; ++i) addBeam(s, i, i + 1);
    testing_support::glulamSection(s);
    addLoad(s, "All");
}

// n x n x n bays of 12 ft; columns fixed at the base; node number
// 1 + i + m (k + m j) at grid point (i, j, k), m = n + 1. With step 1 the
// node records are entered storey by storey, each storey row by row: a band
// of about one storey, which the profile heuristic cannot better; it has to
// find that out. With another step (prime to the node count) record q holds
// grid point q x step modulo the node count, so that connected nodes start
// far apart and only a renumbering gives a narrow profile.
void spaceFrame(Structure& s, int n, int step) {
    const int m = n + 1, count = m * m * m;
    for (int q = 0; q < count; ++q) {
        const int c = static_cast<int>(1LL * q * step % count), i = c % m, k = c / m % m, j = c / (m * m);
        addNode(s, c + 1, 144.0 * i, 144.0 * j, 144.0 * k, j == 0);
    }
    auto id = [m](int i, int j, int k) { return 1 + i + m * (k + m * j); };
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= n; ++k)
            for (int i = 0; i <= n; ++i) {
                if (j > 0 && i < n) addBeam(s, id(i, j, k), id(i + 1, j, k));
                if (j > 0 && k < n) addBeam(s, id(i, j, k), id(i, j, k + 1));
                if (j < n) addBeam(s, id(i, j, k), id(i, j + 1, k));
            }
    testing_support::glulamSection(s);
    addLoad(s, "All");
}

// Floating-point operations of one factorisation of a profile: per column,
// a multiply-add for every shared row of every column above, then the
// scaling, the pivot's sum and the pivot.
double factorFlops(const std::vector<std::uint32_t>& addresses) {
    const int n = static_cast<int>(addresses.size());
    const auto height = [&](int c) {
        return c == 1 ? 0
                      : static_cast<int>(addresses[static_cast<std::size_t>(c - 1)] -
                                         addresses[static_cast<std::size_t>(c - 2)]) -
                            1;
    };
    double flops = 0.0;
    for (int i = 2; i <= n; ++i) {
        const int h = height(i);
        if (h == 0) continue;
        const int t = i - h;
        for (int j = t + 1; j < i; ++j) flops += 2.0 * std::min(j - t, height(j));
        flops += 3.0 * h + 1.0;
    }
    return flops;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The stages in groups whose times are reported apart: renumbering (1),
// equations and element matrices (2-6), loads (7-11), assembly (12-13), the
// factorisation and the solution of stage 14, results (15-17 and the files).
enum Part { renumbering, elementMatrices, loads, assembly, factorisation, solution, results, partCount };
const char* const partNames[partCount] = {"t_renumber", "t_elements", "t_loads",  "t_assembly",
                                          "t_factor",   "t_solve",    "t_results"};

Part partOf(int stage) {
    if (stage == 1) return renumbering;
    if (stage <= 6) return elementMatrices;
    if (stage <= 11) return loads;
    if (stage <= 13) return assembly;
    return results;
}

template <typename Build> void runAnalysis(benchmark::State& state, Build build) {
    Project* project = benchProject(0);
    double equations = 0, skyline = 0, flops = 0;
    double seconds[partCount] = {};
    double work[kel::timedWorkCount] = {};
    for (auto _ : state) {
        state.PauseTiming();
        auto frame = std::make_unique<Frame>(project);
        clearModel(*frame);
        build(*frame, static_cast<int>(state.range(0)));
        frame->outputOptions.echo = std::string("N");
        frame->outputOptions.reband = std::string(state.range(1) != 0 ? "Y" : "N");
        kel::resetWorkSeconds();
        state.ResumeTiming();
        if (frame->feopts() != 1 || frame->mksegs() != 1 || frame->fp_open("") != 1) {
            state.SkipWithError("the analysis could not start");
            break;
        }
        // The stages in the stage machine's order; stage 14 is taken apart so
        // that the factorisation is timed on its own.
        int result = 1;
        frame->run().errorCount = 0;
        Structure& s = *frame;
        for (int stage = 1; stage >= 1 && stage <= 22;) {
            auto start = Clock::now();
            int next = 0;
            if (stage == 14) {
                const auto factorise = [&] {
                    const kel::WorkTimer factorising(kel::TimedWork::Factorisation);
                    return s.colsol(s.run().stiffness.data(), s.run().diagonalAddresses.data(),
                                    s.run().equationCount, s.run().equationCount);
                };
                if (factorise() != 1) {
                    result = -1;
                    break;
                }
                seconds[factorisation] += secondsSince(start);
                start = Clock::now();
                s.reduct(s.run().stiffness.data(), s.run().loadVectors.data(),
                         s.run().diagonalAddresses.data(), s.run().equationCount, s.results().loadCaseCount);
                s.back(s.run().stiffness.data(), s.run().loadVectors.data(), s.run().diagonalAddresses.data(),
                       s.run().equationCount, s.run().equationCount, s.results().loadCaseCount);
                seconds[solution] += secondsSince(start);
                next = 15;
            } else {
                next = s.runStage(stage);
                seconds[partOf(stage)] += secondsSince(start);
            }
            if (next == 14) {
                state.PauseTiming();
                flops = factorFlops(s.run().diagonalAddresses);
                state.ResumeTiming();
            }
            if (next == -1) result = -1;
            stage = next;
        }
        {
            const auto start = Clock::now();
            if (result == 1) s.asci_out();
            frame->fp_close();
            seconds[results] += secondsSince(start);
        }
        state.PauseTiming();
        for (int w = 0; w < kel::timedWorkCount; ++w) work[w] += kel::workSeconds(static_cast<kel::TimedWork>(w));
        if (result != 1) {
            state.SkipWithError("the analysis failed");
            break;
        }
        equations = frame->run().equationCount;
        skyline = frame->run().skylineLength;
        frame->DeleteBINFiles();
        frame->exitses();
        frame.reset();
        state.ResumeTiming();
    }
    state.counters["equations"] = equations;
    state.counters["skyline"] = skyline;
    state.counters["factor_flops"] = flops;
    // The rate of the factorisation alone.
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["flop_rate"] =
        seconds[factorisation] > 0.0 ? flops * iterations / seconds[factorisation] : 0.0;
    for (int p = 0; p < partCount; ++p) state.counters[partNames[p]] = seconds[p] / iterations;
    static const char* const shareNames[kel::timedWorkCount] = {"share_other",   "share_assembly", "share_factor",
                                                                "share_results", "share_listing",  "share_design"};
    double total = 0.0;
    for (double w : work) total += w;
    for (int w = 0; w < kel::timedWorkCount; ++w) state.counters[shareNames[w]] = total > 0 ? work[w] / total : 0;
}

void ContinuousBeam(benchmark::State& state) {
    runAnalysis(state, continuousBeam);
}
void SpaceFrame(benchmark::State& state) {
    runAnalysis(state, [](Structure& s, int n) { spaceFrame(s, n, 1); });
}
// The records scattered by a step prime to every node count used here.
void ScatteredFrame(benchmark::State& state) {
    runAnalysis(state, [](Structure& s, int n) { spaceFrame(s, n, 97); });
}

BENCHMARK(ContinuousBeam)->ArgsProduct({{5, 20, 50}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SpaceFrame)
    ->ArgsProduct({{2, 5, 10}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5);
BENCHMARK(ScatteredFrame)->ArgsProduct({{4, 6}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
