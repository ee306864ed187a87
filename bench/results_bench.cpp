// The results build-up of a long continuous beam: 50 spans, each with a
// uniform load and three point loads in several load columns, built from end
// forces; then the span envelopes, the resampled design curves and the
// values that the section check asks for at its stations.

#include "model/structure.h"
#include "project/project.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class BenchStructure : public Structure {
public:
    explicit BenchStructure(Project* p) : Structure(p) {}
    void ReadWizardSettings() override {}
    void WriteWizardSettings() override {}
    void SetupFromWizards() override {}
    int AllowMultipleOptions() override { return 1; }
    int IsMemberRoof(int) override { return 0; }
    double MemberSpacing(int) override { return 0.0; }
    double MemberTribArea(int) override { return 0.0; }
    int CreateReports() override { return 1; }
    void processRightMouseButtonUp() override {}
    void drawObjects() override {}
    void ReadStructure(const char*, const char*) override {}
    void WriteStructure(std::ostream&) override {}
    void CopyToDefault() override {}
    void CopyFromDefault() override {}
    void CopyFromWizard() override {}
    int AllowCodeInput() override { return 1; }
    int AllowAreaLoads() override { return 1; }
    int setup() override { return 1; }
    void sortNodes() override {}
};

// A project that never starts, in a scratch home folder.
struct Scratch {
    Scratch() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "keldrin-results-bench-XXXXXX").string();
        std::vector<char> name(folder.begin(), folder.end());
        name.push_back(0);
        if (mkdtemp(name.data()) != nullptr) home = name.data();
        setenv("HOME", home.c_str(), 1);
    }
    ~Scratch() {
        std::error_code e;
        if (!home.empty()) std::filesystem::remove_all(home, e);
    }
    std::string home;
};

constexpr int spans = 50;
constexpr int cases = 3;
constexpr int columns = 6;
constexpr double L = 180.0;

void setUp(Structure& s) {
    s.loadCaseCount = cases;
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
    s.elementLoadCount = static_cast<int>(s.elementLoads.size());
    s.envelopes.assign(2, st_envls());
    s.envelopes[0].activity = s.envelopes[1].activity = 1;
    s.envelopes[0].comb_list = "1-6";
    s.envelopes[1].comb_list = "2,4,6";
    s.envelopes[1].curve_fit = "Y";
    s.envelopeCount = 2;
}

void BM_SpanBuildUpAndEnvelopes(benchmark::State& state) {
    Scratch scratch;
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
        if (s.Get3spc(spans, columns) < 0 || s.GetEnv(spans) < 0) state.SkipWithError("allocation");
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
        s._freeEnv(spans);
        s._free3spc(spans, columns);
    }
    benchmark::DoNotOptimize(sink);
    state.counters["spans"] = spans;
    state.counters["columns"] = columns;
}
BENCHMARK(BM_SpanBuildUpAndEnvelopes)->Unit(benchmark::kMillisecond);

} // namespace
