// Whole linear analyses, from node renumbering to reactions, of generated
// structures: an n-span continuous beam and an n x n x n-bay space frame, each
// with and without the profile-reducing renumbering. Counters: equations,
// skyline length, the floating-point operations of one factorisation of the
// assembled system (multiply-adds counted as two), and their rate over the
// whole analysis.

#include "core/units.h"
#include "model/structure.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class Frame : public Structure {
public:
    explicit Frame(Project* p) : Structure(p) {}
    void ReadWizardSettings() override {}
    void WriteWizardSettings() override {}
    void SetupFromWizards() override {}
    int AllowMultipleOptions() override { return 1; }
    int IsMemberRoof(int) override { return 0; }
    double MemberSpacing(int) override { return 0.0; }
    double MemberTribArea(int) override { return 0.0; }
    int CreateReports() override { return -1; }
    void processRightMouseButtonUp() override {}
    void drawObjects() override {}
    void ReadStructure(const char*, const char*) override {}
    void WriteStructure(std::ostream&) override {}
    void CopyToDefault() override {}
    void CopyFromDefault() override {}
    void CopyFromWizard() override {}
    int AllowCodeInput() override { return 0; }
    int AllowAreaLoads() override { return 1; }
    int setup() override { return 1; }
    void sortNodes() override {}
};

// One started project in a scratch home for the whole benchmark program.
Project* sharedProject() {
    static std::unique_ptr<Project> project;
    if (project) return project.get();
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The benchmark lies in bench/ of the build folder, the program folder beside it.
    platform::setWorkingDirectory((self.parent_path().parent_path() / "program").string());
    static std::string home = platform::tempFolder() + "keldrin-bench-home";
    platform::makeFolder(home);
    setenv("HOME", home.c_str(), 1);
    Units fresh(US);
    project = std::make_unique<Project>();
    SetProject(project.get());
    project->InitializeProject();
    project->PFileSystem()->SetStructureKey(1);
    project->PFileSystem()->createFname();
    return project.get();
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
    s.nodeCount = static_cast<int>(s.nodes.size());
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
    s.elementMapCount = s.elementCount = static_cast<int>(s.elements.size());
    s.nextElementSlot = s.elementMapCount;
}

// Timber: E 1.6e6 psi; a glulam-sized section.
void addSection(Structure& s) {
    gp_mat mat;
    mat.activity = 1;
    mat.number = 1;
    mat.emod[0] = mat.emod[1] = mat.emod[2] = 1.6e6;
    mat.poiss[0] = mat.poiss[1] = 0.3;
    s.materials = {mat};
    s.materialCount = 1;
    gp_prop prop;
    prop.activity = 1;
    prop.number = 1;
    prop.group = 1;
    const double b = 5.125, d = 12.0;
    prop.value[0] = b * d;
    prop.value[1] = b * d * d * d / 12;
    prop.value[2] = d * b * b * b / 12;
    prop.value[3] = 0.3 * b * b * b * d;
    s.properties = {prop};
    s.propertyCount = 1;
}

void addLoad(Structure& s, const std::string& nodes) {
    nd_loads load;
    load.activity = 1;
    load.number = 1;
    load.caselist = "1";
    load.node_list = nodes;
    load.py = -1000.0;
    s.nodalLoads = {load};
    s.nodalLoadCount = 1;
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
    addSection(s);
    addLoad(s, "All");
}

// n x n x n bays of 12 ft; columns fixed at the base; numbered storey by
// storey along one direction, so that the first numbering is far from the
// best profile.
void spaceFrame(Structure& s, int n) {
    auto id = [n](int i, int j, int k) { return 1 + i + (n + 1) * (k + (n + 1) * j); };
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= n; ++k)
            for (int i = 0; i <= n; ++i) addNode(s, id(i, j, k), 144.0 * i, 144.0 * j, 144.0 * k, j == 0);
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= n; ++k)
            for (int i = 0; i <= n; ++i) {
                if (j > 0 && i < n) addBeam(s, id(i, j, k), id(i + 1, j, k));
                if (j > 0 && k < n) addBeam(s, id(i, j, k), id(i, j, k + 1));
                if (j < n) addBeam(s, id(i, j, k), id(i, j + 1, k));
            }
    addSection(s);
    addLoad(s, "All");
}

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

template <typename Build> void runAnalysis(benchmark::State& state, Build build) {
    Project* project = sharedProject();
    double equations = 0, skyline = 0, flops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto frame = std::make_unique<Frame>(project);
        build(*frame, static_cast<int>(state.range(0)));
        frame->outputOptions.echo = "N";
        frame->outputOptions.reband = state.range(1) != 0 ? "Y" : "N";
        state.ResumeTiming();
        if (frame->feopts() != 1 || frame->mksegs() != 1 || frame->fp_open("") != 1) {
            state.SkipWithError("the analysis could not start");
            break;
        }
        // The stages as the stage machine runs them, so that the profile of
        // the assembled system can be read before it is factorised.
        int result = 1;
        frame->errorCount = 0;
        for (int stage = 1; stage >= 1 && stage <= 22;) {
            const int next = frame->runStage(stage);
            if (next == 14 && static_cast<int>(frame->diagonalAddresses.size()) == frame->equationCount) {
                state.PauseTiming();
                flops = factorFlops(frame->diagonalAddresses);
                state.ResumeTiming();
            }
            if (next == -1) result = -1;
            stage = next;
        }
        frame->fp_close();
        state.PauseTiming();
        if (result != 1) {
            state.SkipWithError("the analysis failed");
            break;
        }
        equations = frame->equationCount;
        skyline = frame->skylineLength;
        frame->DeleteBINFiles();
        frame->exitses();
        frame.reset();
        state.ResumeTiming();
    }
    state.counters["equations"] = equations;
    state.counters["skyline"] = skyline;
    state.counters["factor_flops"] = flops;
    state.counters["flop_rate"] = benchmark::Counter(flops, benchmark::Counter::kIsIterationInvariantRate);
}

void ContinuousBeam(benchmark::State& state) {
    runAnalysis(state, continuousBeam);
}
void SpaceFrame(benchmark::State& state) {
    runAnalysis(state, spaceFrame);
}

BENCHMARK(ContinuousBeam)->ArgsProduct({{5, 20, 50}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(SpaceFrame)->ArgsProduct({{2, 5, 10}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
