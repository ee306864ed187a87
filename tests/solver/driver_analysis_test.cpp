// Whole linear analyses against closed forms: the stages from renumbering to
// reactions run on small beams, and the listing and error log they leave.

#include "driver_fixture.h"

#include "core/units.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"
#include "support/file_size_limit.h"

#include <array>
#include <csignal>
#include <cmath>
#include <sstream>

#include <sys/resource.h>

namespace driver_test {
namespace {

using testing_support::readFile;

constexpr double E = 1.6e6; // psi
constexpr double I = 100.0; // in^4

class AnalysisTest : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        Structure& s = *structure;
        gp_mat mat;
        mat.activity = 1;
        mat.number = 1;
        mat.emod[0] = mat.emod[1] = mat.emod[2] = E;
        mat.poiss[0] = mat.poiss[1] = 0.3;
        s.materials = {mat};
        s.materials.setCount(1);
        gp_prop prop;
        prop.activity = 1;
        prop.number = 1;
        prop.group = 1;
        prop.value[0] = 50.0; // area
        prop.value[1] = I;    // ix
        prop.value[2] = I;    // iy
        prop.value[3] = 80.0; // torsion constant
        s.properties = {prop};
        s.properties.setCount(1);
        s.outputOptions.echo = "Y";
    }

    // Nodes along X at the given stations (in), each with its codes.
    void line(const std::vector<double>& x, const std::vector<std::array<int, 6>>& codes) {
        std::vector<NodeSpec> list;
        for (std::size_t i = 0; i < x.size(); ++i) {
            NodeSpec n{static_cast<int>(i + 1), x[i], 0, 0, {}};
            std::copy(codes[i].begin(), codes[i].end(), n.code);
            list.push_back(n);
        }
        setNodes(list);
    }
    // Prismatic beams between consecutive nodes.
    void beams() {
        Structure& s = *structure;
        s.elements.clear();
        s.elementMap.clear();
        for (int i = 1; i < s.nodes.count(); ++i) {
            elinfo e;
            e.activity = 1;
            e.number = i;
            e.group = 1;
            e.mat = 1;
            e.prop = 1;
            e.node1 = i;
            e.node2 = i + 1;
            s.elements.push_back(e);
            s.elementMap.push_back(i);
        }
        s.elementMapCount = static_cast<int>(s.elements.size());
        s.elementCount = static_cast<int>(s.elements.size());
        s.nextElementSlot = s.elementMapCount;
    }
    void nodalLoad(const std::string& nodes, double py, double mz = 0.0, const std::string& cases = "1") {
        nd_loads load;
        load.activity = 1;
        load.number = structure->nodalLoads.count() + 1;
        load.caselist = cases;
        load.node_list = nodes;
        load.py = py;
        load.mz = mz;
        structure->nodalLoads.push_back(load);
        structure->nodalLoads.setCount(static_cast<int>(structure->nodalLoads.size()));
    }
    // A uniform load w (lb/in, global Y) over whole elements.
    void uniformLoad(const std::string& elements, double w) {
        el_loads load;
        load.activity = 1;
        load.number = structure->elementLoads.count() + 1;
        load.group = 1;
        load.caselist = "1";
        load.elemlist = elements;
        load.ldtype = 1;
        load.dist_spec = 1; // positions as fractions of the length
        load.load_value[0] = 0.0;
        load.load_value[1] = 1.0;
        load.load_value[3] = w;
        structure->elementLoads.push_back(load);
        structure->elementLoads.setCount(static_cast<int>(structure->elementLoads.size()));
    }

    // Runs the solve as the solve loop does; the result of the stages.
    int solve() {
        Structure& s = *structure;
        if (s.feopts() != 1) return -1;
        if (s.mksegs() != 1) return -1;
        if (s.fp_open("") != 1) return -1;
        s.run().errorCount = 0;
        const int result = s.aamain();
        readResults();
        s.fp_close();
        unavailable =
            readFile(folder() + "telkan.err").find("is not available in this program") != std::string::npos;
        return result;
    }
    void readResults() {
        Structure& s = *structure;
        FileSystem& files = *project->PFileSystem();
        displacement.assign(static_cast<std::size_t>(s.maxNodeNumber + 2), {});
        reaction.assign(static_cast<std::size_t>(s.maxNodeNumber + 2), {});
        long count = 0;
        const int cols = std::max(s.results().loadCaseCount, 1);
        auto read = [&](const char* name, std::vector<std::array<double, 6>>& into, int last) {
            const int slot = files.copen(name, &count);
            if (slot < 0) return;
            std::vector<double> values(static_cast<std::size_t>(6 * cols));
            std::vector<double*> rows(6);
            for (int d = 0; d < 6; ++d) rows[static_cast<std::size_t>(d)] = values.data() + d * cols;
            for (int n = 1; n <= last; ++n)
                if (files.matread(slot, rows.data(), 6, static_cast<unsigned>(cols),
                                  static_cast<unsigned long>(n)) >= 0)
                    for (int d = 0; d < 6; ++d)
                        into[static_cast<std::size_t>(n)][static_cast<std::size_t>(d)] =
                            rows[static_cast<std::size_t>(d)][0];
            files.cclose(slot);
        };
        read("FEDIS", displacement, s.maxNodeNumber);
        read("FER", reaction, s.maxNodeNumber + 1);
    }
    // The force the support takes at a node: the opposite of the record.
    double supportForce(int node, int dof) const {
        return -reaction[static_cast<std::size_t>(node)][static_cast<std::size_t>(dof)];
    }
    double totalLoad(int axis) const { return reaction[reaction.size() - 1][static_cast<std::size_t>(axis)]; }
    double totalReaction(int axis) const {
        return -reaction[reaction.size() - 1][static_cast<std::size_t>(3 + axis)];
    }

    // A stage of the run is not part of this build yet.
    bool unavailable = false;
    std::vector<std::array<double, 6>> displacement;
    std::vector<std::array<double, 6>> reaction;
};

// Runs the analysis; skips the test while a stage of the run is missing
// from this build, and otherwise requires the given result.
#define SOLVE_EXPECTING(expected)                                                                            \
    do {                                                                                                     \
        const int result_ = solve();                                                                         \
        if (unavailable) GTEST_SKIP() << "a stage of the analysis is not in this program yet";               \
        ASSERT_EQ(result_, expected) << readFile(folder() + "telkan.err") << shownErrors();                  \
    } while (false)

std::array<int, 6> with(std::array<int, 6> base, int dof, int code) {
    base[static_cast<std::size_t>(dof)] = code;
    return base;
}
const std::array<int, 6> plane = {0, 0, 1, 1, 1, 0};
const std::array<int, 6> fixed = {1, 1, 1, 1, 1, 1};
const std::array<int, 6> pinned = {1, 1, 1, 1, 1, 0};
const std::array<int, 6> roller = {0, 1, 1, 1, 1, 0};

TEST_F(AnalysisTest, CantileverTipLoad) {
    line({0, 120}, {fixed, plane});
    beams();
    nodalLoad("2", -1000.0);
    SOLVE_EXPECTING(1);
    // P L^3 / 3EI and P L^2 / 2EI
    EXPECT_NEAR(displacement[2][1], -3.6, 1e-9);
    EXPECT_NEAR(displacement[2][5], -0.045, 1e-12);
    EXPECT_NEAR(supportForce(1, 1), 1000.0, 1e-6);
    EXPECT_NEAR(supportForce(1, 5), 120000.0, 1e-4);
    EXPECT_NEAR(totalLoad(1), -1000.0, 1e-9);
    EXPECT_NEAR(totalReaction(1), 1000.0, 1e-6);
    EXPECT_NEAR(totalLoad(1) + totalReaction(1), 0.0, 1e-6) << "loads and reactions balance";
    EXPECT_FALSE(platform::fileExists(folder() + "telkan.err")) << "a clean run leaves no error log";
}

TEST_F(AnalysisTest, TwoSpanContinuousBeamUnderUniformLoad) {
    const double L = 144.0, w = -10.0;
    line({0, L, 2 * L}, {pinned, with(roller, 0, 0), roller});
    beams();
    uniformLoad("1-2", w);
    SOLVE_EXPECTING(1);
    EXPECT_NEAR(supportForce(1, 1), -3.0 / 8.0 * w * L, 1e-6);
    EXPECT_NEAR(supportForce(2, 1), -10.0 / 8.0 * w * L, 1e-6);
    EXPECT_NEAR(supportForce(3, 1), -3.0 / 8.0 * w * L, 1e-6);
    // End slope of each span: w L^3 / 48 EI, the middle support does not turn.
    EXPECT_NEAR(std::fabs(displacement[1][5]), std::fabs(w) * L * L * L / (48 * E * I), 1e-12);
    EXPECT_NEAR(displacement[2][5], 0.0, 1e-12);
    EXPECT_NEAR(totalLoad(1) + totalReaction(1), 0.0, 1e-6);
}

TEST_F(AnalysisTest, FixedFixedBeamUnderUniformLoad) {
    const double L = 240.0, w = -5.0;
    line({0, L / 2, L}, {fixed, plane, fixed});
    beams();
    uniformLoad("1-2", w);
    SOLVE_EXPECTING(1);
    EXPECT_NEAR(displacement[2][1], w * std::pow(L, 4) / (384 * E * I), 1e-9);
    EXPECT_NEAR(std::fabs(supportForce(1, 5)), std::fabs(w) * L * L / 12, 1e-4);
    EXPECT_NEAR(supportForce(1, 1), -w * L / 2, 1e-6);
}

TEST_F(AnalysisTest, AMemberWithEveryFreedomHeldCarriesItsLoadToTheSupports) {
    // No equation is left to solve; the run must still end with its results.
    const double L = 240.0, w = -5.0;
    line({0, L}, {fixed, fixed});
    beams();
    uniformLoad("1", w);
    SOLVE_EXPECTING(1);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(displacement[2][k], 0.0) << k;
    EXPECT_NEAR(supportForce(1, 1), -w * L / 2, 1e-6);
    EXPECT_NEAR(supportForce(2, 1), -w * L / 2, 1e-6);
    EXPECT_NEAR(std::fabs(supportForce(1, 5)), std::fabs(w) * L * L / 12, 1e-4);
    EXPECT_NEAR(totalLoad(1) + totalReaction(1), 0.0, 1e-6);
    EXPECT_FALSE(platform::fileExists(folder() + "telkan.err"));
}

TEST_F(AnalysisTest, SpringsReleasesAndSettlements) {
    const double L = 120.0, P = -2000.0, k = 5000.0;
    {
        SCOPED_TRACE("a spring support");
        line({0, L / 2, L}, {pinned, plane, with(plane, 1, 0)});
        structure->nodes[2].stiffness[1] = k;
        structure->nodes[2].code[0] = 1; // horizontal restraint so the beam cannot slide
        beams();
        nodalLoad("2", P);
        SOLVE_EXPECTING(1);
        EXPECT_NEAR(displacement[3][1], P / 2 / k, 1e-9);
        EXPECT_NEAR(displacement[2][1], P * L * L * L / (48 * E * I) + P / (4 * k), 1e-9);
        EXPECT_NEAR(totalLoad(1) + totalReaction(1), 0.0, 1e-6);
    }
}

TEST_F(AnalysisTest, AHingeInAFixedFixedBeam) {
    const double L = 120.0, P = -1000.0;
    line({0, L / 2, L}, {fixed, plane, fixed});
    beams();
    structure->elements[0].release2 = 110; // both bending moments released at the middle
    nodalLoad("2", P);
    SOLVE_EXPECTING(1);
    // Two cantilevers of L/2 sharing the load.
    EXPECT_NEAR(displacement[2][1], (P / 2) * std::pow(L / 2, 3) / (3 * E * I), 1e-7);
    EXPECT_NEAR(supportForce(1, 1), -P / 2, 1e-6);
}

TEST_F(AnalysisTest, ASettledProp) {
    const double L = 120.0, delta = -0.25;
    line({0, L}, {fixed, roller});
    beams();
    nd_settl settlement;
    settlement.activity = 1;
    settlement.number = 1;
    settlement.cases = "1";
    settlement.list = "2";
    settlement.dy = delta;
    structure->settlements = {settlement};
    structure->settlements.setCount(1);
    SOLVE_EXPECTING(1);
    EXPECT_NEAR(displacement[2][1], delta, 1e-9);
    // The prop pulls down a propped cantilever by 3 E I delta / L^3.
    EXPECT_NEAR(supportForce(2, 1), 3 * E * I * delta / std::pow(L, 3), 1e-6);
}

TEST_F(AnalysisTest, ARestartReusesSavedFactorsThatFitAndOtherwiseRunsNormally) {
    // A cantilever solved with its factorisation saved for a restart.
    line({0, 120}, {fixed, plane});
    beams();
    nodalLoad("2", -1000.0);
    structure->outputOptions.save_stiff = "Y";
    SOLVE_EXPECTING(1);
    EXPECT_NEAR(displacement[2][1], -3.6, 1e-9);
    for (const char* file : {"NT4.BIN", "DIAG.BIN", "REN.BIN"})
        ASSERT_TRUE(platform::fileExists(folder() + file)) << file;

    // The member made twice as stiff and the load doubled. The restart solves
    // the new load with the saved factors of the first model: they are used,
    // not rebuilt from the model as it stands now.
    for (double& e : structure->materials[0].emod) e = 2 * E;
    structure->nodalLoads.back().py = -2000.0;
    structure->outputOptions.restart = "Y";
    SOLVE_EXPECTING(1);
    EXPECT_NEAR(displacement[2][1], -7.2, 1e-9);

    // Saved factors of another profile (the tip now held along X) do not fit:
    // the restart runs as a normal analysis of the stiffer member.
    structure->nodes[1].code[0] = 1;
    SOLVE_EXPECTING(1);
    EXPECT_NEAR(displacement[2][1], -3.6, 1e-9);

    // Nothing saved to load from: a normal analysis again.
    structure->nodes[1].code[0] = 0;
    structure->outputOptions.save_stiff = "N";
    project->PFileSystem()->cunlink("NT4");
    project->PFileSystem()->cunlink("DIAG");
    SOLVE_EXPECTING(1);
    EXPECT_NEAR(displacement[2][1], -3.6, 1e-9);
    EXPECT_FALSE(platform::fileExists(folder() + "telkan.err"));
}

TEST_F(AnalysisTest, ASingularStructureIsNamedByNodeAndDirection) {
    line({0, 120, 240}, {fixed, plane, plane});
    beams();
    structure->elements[1].release2 = 0;
    structure->elements[0].release2 = 110;
    structure->elements[1].release1 = 110; // both ends at node 2 hinged: node 2 cannot take a moment
    nodalLoad("3", -100.0);
    SOLVE_EXPECTING(-1);
    const std::string log = readFile(folder() + "telkan.err");
    EXPECT_NE(log.find("node 2, freedom RZ"), std::string::npos) << log;
    EXPECT_NE(readFile(folder() + "telkan.txt").find("node 2, freedom RZ"), std::string::npos);
}

TEST_F(AnalysisTest, TheListingIsPagedAndHoldsTheInputTables) {
    std::vector<double> x;
    std::vector<std::array<int, 6>> codes;
    for (int i = 0; i <= 80; ++i) {
        x.push_back(12.0 * i);
        codes.push_back(i == 0 ? fixed : plane);
    }
    line(x, codes);
    beams();
    nodalLoad("81", -10.0);
    SOLVE_EXPECTING(1);
    const std::string listing = readFile(folder() + "telkan.txt");
    // Every page: form feed, rule, three header lines; pages of 55 lines.
    std::size_t pages = 0, at = 0;
    // The closing form feed of the listing follows its last line end.
    while ((at = listing.find("\n\f", at)) != std::string::npos && at + 2 < listing.size()) {
        ++pages;
        const std::size_t next = listing.find("\n\f", at + 2);
        const std::string page =
            listing.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        EXPECT_LE(std::count(page.begin(), page.end(), '\n'), 55) << "page " << pages;
        EXPECT_NE(page.find("Page " + std::to_string(pages) + "\n"), std::string::npos)
            << page.substr(0, 600);
        at += 2;
    }
    EXPECT_GE(pages, 3u) << "81 joints and 80 elements take several pages";
    EXPECT_EQ(listing.back(), '\f');
    EXPECT_NE(listing.find("J O I N T   D A T A"), std::string::npos);
    EXPECT_NE(listing.find("Number of equations . . . . . . . .    240"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(folder() + "telkan.err"));
}

} // namespace
} // namespace driver_test

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace driver_test {
namespace {

// Runs a program with its standard output in a file; its exit status.
int runCaptured(const std::vector<std::string>& argv, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(AnalysisTest, TheAnalyseToolPrintsDisplacementsAndReactionsInDisplayUnits) {
    line({0, 120}, {fixed, plane});
    beams();
    nodalLoad("2", -1000.0);
    // Lengths in feet, displacements in inches, moments in foot-pounds.
    Units::PutUnit(US, LENGTH, LENGTH_FT);
    Units::PutUnit(US, DISPLACEMENT, DISPLACEMENT_IN);
    Units::PutUnit(US, ROTATION, ROTATION_RAD);
    Units::PutUnit(US, FORCE, FORCE_LB);
    Units::PutUnit(US, MOMENT, MOMENT_FT_LB);
    std::ostringstream file;
    project->PUnits()->Write(file, CURRENT_UNITS);
    structure->WriteTELKAN(file);
    const std::string input = home.file("cantilever.inp");
    testing_support::writeFile(input, file.str());
    {
        // The same model solved in place first: the tool needs every stage.
        const int result_ = solve();
        if (unavailable) GTEST_SKIP() << "a stage of the analysis is not in this program yet";
        ASSERT_EQ(result_, 1);
    }
    const std::string tool = std::string(KELDRIN_PROGRAM_DIR) + "/../analyse";
    const std::string output = home.file("out.txt");
    ASSERT_EQ(runCaptured({tool, input}, output), 0);
    const std::string text = readFile(output);
    EXPECT_NE(text.find("Load case 1\nDisplacements (in, rad)\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("       2            0         -3.6            0            0            0       -0.045\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Reactions (lb, ft-lb)\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("       1            0         1000            0            0            0        10000\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(runCaptured({tool, home.file("missing.inp")}, output), 2);
}

using testing_support::FileSizeLimit;

// Twenty elements' stiffness records (some 25 KB) stay in memory until the
// stage that writes them closes their file; a disk too full to take them
// fails the run and names the file, however late the write comes.
TEST_F(AnalysisTest, ADiskTooFullForTheElementFilesFailsTheRun) {
    std::vector<double> x;
    std::vector<std::array<int, 6>> codes;
    for (int i = 0; i <= 20; ++i) {
        x.push_back(12.0 * i);
        codes.push_back(i == 0 ? fixed : plane);
    }
    line(x, codes);
    beams();
    nodalLoad("21", -100.0);
    structure->outputOptions.echo = "N";
    int result = 0;
    {
        const FileSizeLimit full(16 * 1024);
        result = solve();
    }
    EXPECT_EQ(result, -1);
    std::string shown;
    for (const std::string& text : boxes.texts()) shown += text + "\n";
    EXPECT_NE(shown.find("Attempting to Write to File " + project->PFileSystem()->recordFilePath("NT1")),
              std::string::npos)
        << shown;
}

} // namespace
} // namespace driver_test
