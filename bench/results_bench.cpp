// The results build-up of a long continuous beam: 50 spans, each with a
// uniform load and three point loads in several load columns, built from end
// forces; then the span envelopes, the resampled design curves and the
// values that the section check asks for at its stations. And the whole
// text results file (struct.out and struct.idx) of solved models: an n-span
// continuous beam and an n x n x n-bay space frame, with two load cases, two
// combinations and an envelope of both. And the whole analysis program on
// the saved file of that space frame, as the user runs it.

#include "bench/bench_project.h"
#include "bench/program_run.h"
#include "core/units.h"
#include "model/model_only.h"
#include "model/structure.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "results/member_span_results.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"
#include "tests/support/frame_records.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchStructure = ModelOnly;

// A project that never starts, in a scratch home folder of its own; HOME is
// set back when it goes, so that the benchmarks after it never look for their
// files in a folder that is gone.
struct Scratch {
    Scratch() {
        if (const char* current = std::getenv("HOME")) previous = current;
        std::string folder =
            (std::filesystem::temp_directory_path() / "keldrin-results-bench-XXXXXX").string();
        std::vector<char> name(folder.begin(), folder.end());
        name.push_back(0);
        if (mkdtemp(name.data()) == nullptr) return;
        home = name.data();
        setenv("HOME", home.c_str(), 1);
    }
    ~Scratch() {
        if (home.empty()) return;
        if (previous.empty())
            unsetenv("HOME");
        else
            setenv("HOME", previous.c_str(), 1);
        std::error_code e;
        std::filesystem::remove_all(home, e);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string home;
    std::string previous;
};

constexpr int spans = 50;
constexpr int cases = 3;
constexpr int columns = 6;
constexpr double L = 180.0;

void setUp(Structure& s) {
    s.results().loadCaseCount = cases;
    s.curElement.number = 1;
    s.curElement.group = 1;
    s.curElement.load_flag = 1;
    s.curElement.length = L;
    for (int i = 0; i < 3; ++i) s.curElement.rot[i][i] = 1.0;
    const double p[7] = {30.0, 250.0, 60.0, 100.0, 0.0, 1.2, 1.2};
    for (int i = 0; i < 7; ++i) s.curProperty.value[i] = p[i];
    s.curMaterial.emod[0] = s.curMaterial.emod[1] = 1.6e6;
    s.curMaterial.poiss[0] = s.curMaterial.poiss[1] = 0.3;
    s.elementLoads.clear();
    auto add = [&](const el_loads& l) { s.elementLoads.push_back(l); };
    el_loads u;
    u.activity = 1;
    u.group = 1;
    u.caselist = "1";
    u.elemlist = "1";
    u.ldtype = 1;
    u.ldsys = 1;
    u.load_value[0] = 0;
    u.load_value[1] = L;
    u.load_value[3] = -10.0;
    add(u);
    el_loads c = u;
    c.caselist = "2,3";
    c.ldtype = 0;
    c.dist_list = "3@45";
    c.load_value[2] = -800.0;
    add(c);
    s.elementLoads.setCount(static_cast<int>(s.elementLoads.size()));
    s.envelopes.assign(2, st_envls());
    s.envelopes[0].activity = s.envelopes[1].activity = 1;
    s.envelopes[0].comb_list = "1-6";
    s.envelopes[1].comb_list = "2,4,6";
    s.envelopes[1].curve_fit = "Y";
    s.envelopes.setCount(2);
}

void BM_SpanBuildUpAndEnvelopes(benchmark::State& state) {
    Scratch scratch;
    if (scratch.home.empty()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    Project project;
    BenchStructure s(&project);
    setUp(s);
    std::vector<std::vector<double>> factors(columns, std::vector<double>(cases));
    for (int c = 0; c < columns; ++c)
        for (int j = 0; j < cases; ++j) factors[c][j] = 0.5 + 0.25 * ((c + j) % 3) - (c == 5 ? 1.0 : 0.0);
    std::vector<double*> combination;
    for (auto& r : factors) combination.push_back(r.data());
    // End forces of an interior span: shear and hogging end moments.
    std::vector<std::vector<double>> ends(12, std::vector<double>(columns));
    for (int c = 0; c < columns; ++c) {
        ends[1][c] = 900.0 + 40 * c;
        ends[7][c] = 1100.0 - 30 * c;
        ends[3][c] = -27000.0;
        ends[9][c] = 30000.0;
    }
    std::vector<double*> endRows;
    for (auto& r : ends) endRows.push_back(r.data());
    const double rot[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int stations = 21;
    std::vector<double> curve(stations);
    double sink = 0.0;
    for (auto _ : state) {
        if (s.Get3spc(spans, columns) < 0 || s.GetEnv(spans) < 0) {
            state.SkipWithError("allocation");
            break;
        }
        for (int span = 0; span < spans; ++span) {
            int a = 0, b = 0;
            if (s.bu3vm(1, span, -1, 0, 0, endRows.data(), combination.data(), columns, 0.0, L, L, L, 0, 0, L,
                        rot, &a, &b) < 0 ||
                s._bu_env(span, columns, nullptr, a, b) < 0) {
                state.SkipWithError("build-up");
                break;
            }
            for (int e = 0; e < 2; ++e)
                for (int kind = 0; kind < 2; ++kind)
                    for (int qty = 0; qty < 6; ++qty) {
                        s.curEnvelope = s.envelopes[e];
                        s.buildSpline(e, span, kind, qty, stations, L, L / (stations - 1), curve.data());
                        // The section check reads each curve at many points.
                        for (int k = 0; k < 40; ++k)
                            sink += s.ValueAtX(e, stations, kind, curve.data(), L * k / 40.0 + 0.3, L);
                    }
        }
        s._bu_env_reacts(spans, columns, nullptr);
        s.spanResults()._freeEnv(spans);
        s.spanResults()._free3spc(spans, columns);
    }
    benchmark::DoNotOptimize(sink);
    state.counters["spans"] = spans;
    state.counters["columns"] = columns;
}
BENCHMARK(BM_SpanBuildUpAndEnvelopes)->Unit(benchmark::kMillisecond);

// ---- The text results file of solved models ----------------------------------

void addNode(Structure& s, int number, double x, double y, double z, const int code[6]) {
    ninfo n;
    n.activity = 1;
    n.number = number;
    n.x = x;
    n.y = y;
    n.z = z;
    std::copy(code, code + 6, std::begin(n.code));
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
    s.elementMapCount = static_cast<int>(s.elements.size());
    s.elementCount = static_cast<int>(s.elements.size());
    s.nextElementSlot = s.elementMapCount;
}

// Timber, a glulam-sized section; dead load on every member (case 1), live
// load on every other member (case 2); combinations D and D + L and the
// envelope of both.
void addSectionAndLoads(Structure& s) {
    testing_support::glulamSection(s);
    std::string everyOther;
    for (int e = 1; e <= s.elementCount; e += 2)
        everyOther += (everyOther.empty() ? "" : ",") + std::to_string(e);
    auto load = [&](const std::string& cases, const std::string& elements, double w) {
        el_loads l;
        l.activity = 1;
        l.number = static_cast<int>(s.elementLoads.size()) + 1;
        l.group = 1;
        l.caselist = cases;
        l.elemlist = elements;
        l.ldtype = 1;
        l.ldsys = 0;
        l.dist_spec = 1;
        l.load_value[0] = 0.0;
        l.load_value[1] = 1.0;
        l.load_value[3] = w;
        s.elementLoads.push_back(l);
        s.elementLoads.setCount(static_cast<int>(s.elementLoads.size()));
    };
    load("1", "All", -10.0);
    load("2", everyOther, -25.0);
    s.combinations = {testing_support::combination(1, "1.4*1"), testing_support::combination(2, "1.2*1,1.6*2")};
    s.combinations.setCount(2);
    st_envls env;
    env.activity = 1;
    env.number = 1;
    env.comb_list = "1-2";
    s.envelopes = {env};
    s.envelopes.setCount(1);
    s.outputOptions.echo = "N";
}

// n spans of 16 ft, pinned at every support, four members a span.
void continuousBeam(Structure& s, int spans) {
    const int perSpan = 4;
    const int free[6] = {0, 0, 1, 1, 1, 0};
    const int roller[6] = {0, 1, 1, 1, 1, 0};
    const int pinned[6] = {1, 1, 1, 1, 1, 0};
    int number = 0;
    for (int i = 0; i <= spans * perSpan; ++i)
        addNode(s, ++number, 48.0 * i, 0, 0, i == 0 ? pinned : i % perSpan == 0 ? roller : free);
    for (int i = 1; i < number; ++i) addBeam(s, i, i + 1);
    addSectionAndLoads(s);
}

// n x n x n bays of 12 ft; columns fixed at the base.
void spaceFrame(Structure& s, int n) {
    const int fixed[6] = {1, 1, 1, 1, 1, 1};
    const int free[6] = {0, 0, 0, 0, 0, 0};
    auto id = [n](int i, int j, int k) { return 1 + i + (n + 1) * (k + (n + 1) * j); };
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= n; ++k)
            for (int i = 0; i <= n; ++i)
                addNode(s, id(i, j, k), 144.0 * i, 144.0 * j, 144.0 * k, j == 0 ? fixed : free);
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= n; ++k)
            for (int i = 0; i <= n; ++i) {
                if (j > 0 && i < n) addBeam(s, id(i, j, k), id(i + 1, j, k));
                if (j > 0 && k < n) addBeam(s, id(i, j, k), id(i, j, k + 1));
                if (j < n) addBeam(s, id(i, j, k), id(i, j + 1, k));
            }
    addSectionAndLoads(s);
}

// Solves the model once (not timed), then times the writing of the text
// results file from the solved scratch files.
template <typename Build> void resultsFile(benchmark::State& state, Build build) {
    Project* project = benchProject(1);
    auto model = std::make_unique<BenchStructure>(project);
    build(*model, static_cast<int>(state.range(0)));
    if (model->feopts() != 1 || model->mksegs() != 1 || model->fp_open("") != 1) {
        state.SkipWithError("the analysis could not start");
        return;
    }
    model->run().errorCount = 0;
    for (int stage = 1; stage >= 1 && stage <= 17;) {
        const int next = model->runStage(stage);
        if (next == -1) {
            state.SkipWithError("the analysis failed");
            model->fp_close();
            return;
        }
        stage = next;
    }
    for (auto _ : state) model->asci_out();
    const std::string out = project->PFileSystem()->GetFname() + "struct.out";
    std::error_code error;
    state.counters["elements"] = model->elementCount;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out, error));
    model->fp_close();
    model->DeleteBINFiles();
    model->exitses();
}

void ResultsFileContinuousBeam(benchmark::State& state) {
    resultsFile(state, continuousBeam);
}
void ResultsFileSpaceFrame(benchmark::State& state) {
    resultsFile(state, spaceFrame);
}

BENCHMARK(ResultsFileContinuousBeam)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(ResultsFileSpaceFrame)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ResultsFileSpaceFrame)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// The analysis program `analyse` on the saved file of the n x n x n space
// frame, from its start to its exit: reading the model, the analysis (linear
// for a second argument of 1, second order for 2), the text results file and
// the listing. The third argument limits the program to that many cores (0:
// all). Counters: the CPU time of every thread of the program and its peak
// memory.
void AnalyseCommandSpaceFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    Project* project = benchProject(1);
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const std::string program = (self.parent_path().parent_path() / "analyse").string();
    if (error || !fs::exists(program)) {
        state.SkipWithError("the analysis program is not built beside the benchmarks");
        return;
    }
    const std::string input = project->GetHomeDir() + "frame-bench-" + std::to_string(state.range(0)) + "-" +
                              std::to_string(state.range(1)) + "-" + std::to_string(state.range(2)) + ".inp";
    {
        auto model = std::make_unique<BenchStructure>(project);
        spaceFrame(*model, static_cast<int>(state.range(0)));
        model->outputOptions.anatype = static_cast<int>(state.range(1));
        std::ostringstream text;
        project->PUnits()->Write(text, CURRENT_UNITS);
        model->WriteTELKAN(text);
        std::ofstream file(input, std::ios::binary);
        file << text.str();
        if (!file.flush()) {
            state.SkipWithError("the frame file could not be saved");
            return;
        }
    }
    const int cores = static_cast<int>(state.range(2));
    const bench_program::CoreLimit limit(cores);
    if (cores > 0 && !limit.limits()) {
        fs::remove(input, error);
        state.SkipWithError("the machine has fewer cores than the limit");
        return;
    }
    double cpuSeconds = 0.0;
    long peakKilobytes = 0;
    int runs = 0;
    for (auto _ : state) {
        double cpu = 0.0;
        long peak = 0;
        if (!bench_program::runProgram({program, input}, cpu, peak)) {
            state.SkipWithError("the analysis program failed");
            break;
        }
        cpuSeconds += cpu;
        peakKilobytes = std::max(peakKilobytes, peak);
        ++runs;
    }
    if (runs > 0) {
        state.counters["cpu_ms"] = cpuSeconds / runs * 1e3;
        state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
    }
    fs::remove(input, error);
}
BENCHMARK(AnalyseCommandSpaceFrame)
    ->Args({2, 1, 0})
    ->Args({10, 1, 0})
    ->Args({10, 1, 1})
    ->Args({10, 1, 3})
    ->Args({10, 2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
