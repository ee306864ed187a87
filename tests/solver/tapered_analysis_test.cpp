// Whole analyses with tapered (non-prismatic) beams: the same member without
// taper as a prismatic beam, tapered cantilevers and fixed beams against
// integrals worked out here on a fine grid, the weight of a tapered column,
// and loads on a tapered member split at an inner node.

#include "driver_fixture.h"

#include "core/units.h"
#include "model/model_block.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"

#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace driver_test {
namespace {

using testing_support::readFile;

constexpr double E = 1.6e6; // psi
constexpr double nu = 0.3;

// Results of one run: per node and load case the six displacements and the
// six support forces (global axes), per element the twelve local end forces.
struct Results {
    int result = 0;
    std::vector<std::vector<std::array<double, 6>>> displacement; // [case][node]
    std::vector<std::vector<std::array<double, 6>>> support;      // [case][node], on the structure
    std::vector<std::vector<std::array<double, 12>>> forces;      // [case][element]
    std::string listing;
};

// Section values of a tapered property: end-1 area, ix, iy, iz, then the
// ratio and the exponent of each of the four.
struct Taper {
    double area = 50, ix = 400, iy = 150, iz = 80;
    double r[4] = {};
    double n[4] = {};
};

// Integral of g over [a, b] by Simpson's rule on 4000 intervals.
double integral(const std::function<double(double)>& g, double a, double b) {
    const int m = 4000;
    const double h = (b - a) / m;
    double sum = g(a) + g(b);
    for (int i = 1; i < m; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * g(a + i * h);
    return sum * h / 3.0;
}

class TaperedAnalysis : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        fresh();
    }
    // A new structure for the next model, material 1 in it.
    void fresh() {
        if (structure) structure->exitses();
        structure = std::make_unique<SolverStructure>(project.get());
        Structure& s = *structure;
        gp_mat mat;
        mat.activity = 1;
        mat.number = 1;
        mat.emod[0] = mat.emod[1] = mat.emod[2] = E;
        mat.poiss[0] = mat.poiss[1] = nu;
        mat.wden = 0.02;
        mat.thermal = 6e-6;
        s.materials = {mat};
        s.materials.setCount(1);
        // The structure starts with records of its own.
        s.elements.clear();
        s.elementMap.clear();
        s.elementGroups.clear();
        s.properties.clear();
        s.properties.setCount(0);
        s.outputOptions.echo = "Y";
    }
    // The section as a prismatic (group 1, no shear deformation) or a
    // tapered (group 2) property.
    void section(int group, const Taper& t) {
        gp_prop p;
        p.activity = 1;
        p.number = static_cast<int>(structure->properties.size()) + 1;
        p.group = group;
        p.value[0] = t.area;
        p.value[1] = t.ix;
        p.value[2] = t.iy;
        p.value[3] = t.iz;
        if (group == 2)
            for (int i = 0; i < 4; ++i) {
                p.value[4 + i] = t.r[i];
                p.value[8 + i] = t.n[i];
            }
        addProperty(p);
    }
    void taperedSection(const Taper& t) { section(2, t); }
    void addProperty(const gp_prop& p) {
        structure->properties.push_back(p);
        structure->properties.setCount(static_cast<int>(structure->properties.size()));
    }
    // Elements between the given node pairs, all of one group and property 1.
    void members(int group, const std::vector<std::array<int, 2>>& ends) {
        Structure& s = *structure;
        for (const auto& [a, b] : ends) {
            elinfo e;
            e.activity = 1;
            e.number = static_cast<int>(s.elements.size()) + 1;
            e.group = group;
            e.mat = 1;
            e.prop = 1;
            e.node1 = a;
            e.node2 = b;
            s.elements.push_back(e);
            s.elementMap.push_back(e.number);
        }
        s.elementMapCount = static_cast<int>(s.elements.size());
        s.elementCount = static_cast<int>(s.elements.size());
        s.nextElementSlot = s.elementMapCount;
    }
    void nodalLoad(const std::string& nodes, std::array<double, 6> p, const std::string& cases = "1") {
        nd_loads load;
        load.activity = 1;
        load.number = structure->nodalLoads.count() + 1;
        load.caselist = cases;
        load.node_list = nodes;
        load.px = p[0];
        load.py = p[1];
        load.pz = p[2];
        load.mx = p[3];
        load.my = p[4];
        load.mz = p[5];
        structure->nodalLoads.push_back(load);
        structure->nodalLoads.setCount(static_cast<int>(structure->nodalLoads.size()));
    }
    // An element load of the elements' group; values as in the record.
    void elementLoad(int group, const std::string& elements, int type, int system, int spec,
                     std::vector<double> values, const std::string& cases = "1",
                     const std::string& positions = "") {
        el_loads load;
        load.activity = 1;
        load.number = structure->elementLoads.count() + 1;
        load.group = group;
        load.caselist = cases;
        load.elemlist = elements;
        load.dist_list = positions;
        load.ldtype = type;
        load.ldsys = system;
        load.dist_spec = spec;
        std::copy(values.begin(), values.end(), load.load_value);
        structure->elementLoads.push_back(load);
        structure->elementLoads.setCount(static_cast<int>(structure->elementLoads.size()));
    }
    void selfWeight(const std::string& elements, double x, double y, double z,
                    const std::string& cases = "1") {
        el_slfw sw;
        sw.activity = 1;
        sw.cases = cases;
        sw.elem_list = elements;
        sw.x_mult = x;
        sw.y_mult = y;
        sw.z_mult = z;
        structure->selfWeights.push_back(sw);
        structure->selfWeights.setCount(static_cast<int>(structure->selfWeights.size()));
    }

    // Writes the model as the model block of a structure file and reads it
    // back into a new structure, as the analysis command does.
    void throughModelBlock() {
        std::ostringstream file;
        project->PUnits()->Write(file, CURRENT_UNITS);
        structure->WriteTELKAN(file);
        fresh();
        std::istringstream in(file.str());
        ASSERT_EQ(kel::ReadModelFile(*structure, in), 0) << file.str();
        structure->nextElementSlot = structure->elementMapCount;
    }

    // Runs the analysis as the solve loop does and reads what it stored.
    Results solve() {
        Results run;
        Structure& s = *structure;
        if (s.feopts() != 1 || s.mksegs() != 1 || s.fp_open("") != 1) {
            run.result = -1;
            return run;
        }
        s.run().errorCount = 0;
        run.result = s.aamain();
        s.fp_close();
        run.listing = readFile(folder() + "telkan.txt");
        if (run.result != 1) return run;
        const int cases = s.results().loadCaseCount;
        const auto nodes = static_cast<std::size_t>(s.maxNodeNumber + 1);
        run.displacement.assign(static_cast<std::size_t>(cases), std::vector<std::array<double, 6>>(nodes));
        run.support.assign(static_cast<std::size_t>(cases), std::vector<std::array<double, 6>>(nodes));
        auto read = [&](const char* name, bool negate,
                        std::vector<std::vector<std::array<double, 6>>>& into) {
            long count = 0;
            BFile file(project.get(), name, &count);
            ASSERT_TRUE(file.isOkHandle()) << name;
            std::vector<double> values(static_cast<std::size_t>(6 * cases));
            for (int n = 1; n <= s.maxNodeNumber; ++n) {
                // One record per node: six rows of the case values.
                ASSERT_EQ(file.sqseek(static_cast<unsigned long>(n)), 1);
                ASSERT_EQ(file.sqread(values.data(), values.size() * sizeof(double), 1), 1);
                for (int c = 0; c < cases; ++c)
                    for (int d = 0; d < 6; ++d)
                        into[static_cast<std::size_t>(c)][static_cast<std::size_t>(n)]
                            [static_cast<std::size_t>(d)] =
                                (negate ? -1.0 : 1.0) * values[static_cast<std::size_t>(d * cases + c)];
            }
        };
        read("FEDIS", false, run.displacement);
        read("FER", true, run.support);
        long count = 0;
        BFile forces(project.get(), "FEFOR", &count);
        EXPECT_TRUE(forces.isOkHandle());
        run.forces.assign(static_cast<std::size_t>(cases),
                          std::vector<std::array<double, 12>>(static_cast<std::size_t>(s.elementCount + 1)));
        std::vector<double> block(static_cast<std::size_t>(2 + 12 * cases));
        for (int e = 1; e <= s.elementCount; ++e) {
            const elinfo& element = s.elements[static_cast<std::size_t>(e - 1)];
            if (element.force_record == 0) continue;
            EXPECT_EQ(forces.sqseek(static_cast<unsigned long>(element.force_record)), 1);
            EXPECT_EQ(forces.sqread(block.data(), block.size()), 1);
            for (int c = 0; c < cases; ++c)
                for (int i = 0; i < 12; ++i)
                    run.forces[static_cast<std::size_t>(c)][static_cast<std::size_t>(e)]
                              [static_cast<std::size_t>(i)] =
                        block[static_cast<std::size_t>(2 + i * cases + c)];
        }
        return run;
    }
};

#define ASSERT_SOLVED(run)                                                                                   \
    ASSERT_EQ((run).result, 1) << readFile(folder() + "telkan.err") << shownErrors() << (run).listing

std::vector<NodeSpec> frameNodes() {
    // A bent in space: a column, a beam along X and a beam along -Z, the far
    // end pinned so that the frame is indeterminate in every plane.
    return {{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}},
            {2, 0, 120, 0, {}},
            {3, 96, 120, 0, {}},
            {4, 96, 120, -72, {1, 1, 1, 0, 0, 0}}};
}

TEST_F(TaperedAnalysis, WithoutTaperTheMemberIsThePrismaticEulerBernoulliBeam) {
    // The prismatic beam has shear factors 0: no shear deformation, as the
    // tapered beam. A ratio with exponent 0 runs the integration path. The
    // loads are those whose fixed-end forces the three-eighths rule
    // integrates exactly on an untapered member: point loads anywhere (the
    // rule runs from the load on), uniform loads with their ends on the
    // boundaries of the rule's three-interval panels (sevenths of the
    // length), self weight and temperature.
    for (const double ratio : {0.0, 0.7}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        Results runs[2];
        for (int group : {1, 2}) {
            fresh();
            setNodes(frameNodes());
            Taper t;
            for (double& r : t.r) r = ratio;
            section(group, t);
            members(group, {{1, 2}, {2, 3}, {3, 4}});
            structure->elements[2].gamma = 0.4;
            structure->elements[1].temp = -25.0; // 25 degrees below the nodes' reference
            nodalLoad("2", {1500, 0, -800, 0, 0, 20000});
            nodalLoad("3", {0, -1200, 0, 5000, 0, 0}, "2");
            // Uniform 12/7 to 6/7 of the beam along X, local y.
            elementLoad(group, "2", 1, 1, 1, {2.0 / 7, 6.0 / 7, 0, -9.0, 0, 0, 0, 0});
            // Point forces and moments at 25, 45 and 65 on the far beam (72 in),
            // global: along the member, across it, about it and about X.
            elementLoad(group, "3", 0, 0, 0, {0, 400, -700, 250, -1500, 0, 3000}, "1", "25,2@20");
            elementLoad(group, "1", 1, 0, 0, {0, 120, 6.0, 0, 0, 0, 0, 0}, "2"); // wind on the column
            selfWeight("1-3", 0, -1, 0, "2");
            el_therm th;
            th.activity = 1;
            th.cases = "1";
            th.elem_list = "2";
            th.multiplier = 1.0;
            structure->thermalLoads = {th};
            structure->thermalLoads.setCount(1);
            runs[group - 1] = solve();
            ASSERT_SOLVED(runs[group - 1]);
        }
        const Results& beam = runs[0];
        const Results& taper = runs[1];
        for (int c = 0; c < 2; ++c) {
            for (int n = 1; n <= 4; ++n)
                for (int d = 0; d < 6; ++d) {
                    const double b = beam.displacement[c][n][d], a = taper.displacement[c][n][d];
                    EXPECT_NEAR(a, b, 1e-9 * (1.0 + std::fabs(b)))
                        << "case " << c + 1 << " node " << n << " dof " << d;
                    const double rb = beam.support[c][n][d], ra = taper.support[c][n][d];
                    EXPECT_NEAR(ra, rb, 1e-7 * (1.0 + std::fabs(rb)))
                        << "reaction case " << c + 1 << " node " << n;
                }
            for (int e = 1; e <= 3; ++e)
                for (int i = 0; i < 12; ++i) {
                    const double b = beam.forces[c][e][i], a = taper.forces[c][e][i];
                    EXPECT_NEAR(a, b, 1e-7 * (1.0 + std::fabs(b)))
                        << "case " << c + 1 << " element " << e << " force " << i;
                }
        }
        // The loads reach the structure: the column is not idle.
        EXPECT_GT(std::fabs(taper.forces[1][1][2]), 100.0);
        EXPECT_NE(taper.listing.find("N O N - P R I S M A T I C"), std::string::npos) << taper.listing;
        EXPECT_NE(taper.listing.find("Number of non-prismatic beam elements . .      3"), std::string::npos)
            << taper.listing;
        EXPECT_EQ(taper.listing.find("  P R I S M A T I C"), std::string::npos)
            << "only the tapered table is listed";
    }
}

TEST_F(TaperedAnalysis, TaperedCantileverTipAgainstItsFlexibilityIntegrals) {
    // Fixed at x = 0, loaded at the tip x = L along global Y (local y, ix)
    // and along the member (area): v = P int (L - x)^2 / EI, theta = P int
    // (L - x) / EI, u = N int 1 / EA.
    struct Case {
        double rI, nI, rA, nA;
    };
    const double L = 120.0, P = -800.0, N = 5000.0;
    for (const Case c : {Case{1.0, 1.0, 1.0, 1.0}, Case{1.0, 3.0, -0.5, 1.0}, Case{-0.5, 3.0, 0.8, 2.0}}) {
        SCOPED_TRACE("ix (1 + " + std::to_string(c.rI) + " xi)^" + std::to_string(c.nI) + ", area (1 + " +
                     std::to_string(c.rA) + " xi)^" + std::to_string(c.nA));
        fresh();
        setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}, {2, L, 0, 0, {}}});
        Taper t;
        t.r[0] = c.rA;
        t.n[0] = c.nA;
        t.r[1] = c.rI;
        t.n[1] = c.nI;
        taperedSection(t);
        members(2, {{1, 2}});
        nodalLoad("2", {N, P, 0, 0, 0, 0});
        throughModelBlock();
        if (HasFatalFailure()) return;
        ASSERT_EQ(structure->properties.at(0).value[9], c.nI) << "the taper is kept in the model block";
        const Results run = solve();
        ASSERT_SOLVED(run);
        auto EI = [&](double x) { return E * t.ix * std::pow(1 + c.rI * x / L, c.nI); };
        auto EA = [&](double x) { return E * t.area * std::pow(1 + c.rA * x / L, c.nA); };
        // The element integrates over 21 intervals: some 5e-5 off for a cubic taper.
        const double v = P * integral([&](double x) { return (L - x) * (L - x) / EI(x); }, 0, L);
        const double theta = P * integral([&](double x) { return (L - x) / EI(x); }, 0, L);
        const double u = N * integral([&](double x) { return 1.0 / EA(x); }, 0, L);
        EXPECT_NEAR(run.displacement[0][2][1], v, 1e-4 * std::fabs(v));
        EXPECT_NEAR(run.displacement[0][2][5], theta, 1e-4 * std::fabs(theta));
        EXPECT_NEAR(run.displacement[0][2][0], u, 1e-4 * std::fabs(u));
        EXPECT_NEAR(run.support[0][1][5], -P * L, 1e-6 * std::fabs(P * L));
    }
    // Area growing linearly to twice its end-1 value: EA / (L ln 2), 1.4427 EA / L.
    fresh();
    setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}, {2, 0, L, 0, {1, 0, 1, 1, 1, 1}}});
    Taper t;
    t.r[0] = 1.0;
    t.n[0] = 1.0;
    taperedSection(t);
    members(2, {{1, 2}});
    nodalLoad("2", {0, N, 0, 0, 0, 0});
    const Results run = solve();
    ASSERT_SOLVED(run);
    EXPECT_NEAR(run.displacement[0][2][1], N * L / (1.4426950408889634 * E * t.area),
                1e-6 * N * L / (E * t.area));
}

TEST_F(TaperedAnalysis, AGlulamTaperedCantileverDeflectsAsItsIntegralAtAnyLoadScale) {
    // A 12 x 24 in glulam member 240 in long (E 1.8e6 psi) whose depth
    // grows to 36 in at its tip. EI is near 2.5e10 lb-in^2, so the end
    // rotation term of the flexibility is 5e-9.
    const double L = 240.0, Eg = 1.8e6;
    Taper t;
    t.area = 12.0 * 24.0;
    t.ix = 12.0 * 24.0 * 24.0 * 24.0 / 12.0;
    t.iy = 24.0 * 12.0 * 12.0 * 12.0 / 12.0;
    t.iz = 0.2 * 24.0 * 12.0 * 12.0 * 12.0;
    t.r[0] = t.r[1] = t.r[3] = 0.5;
    t.n[0] = 1.0;
    t.n[1] = 3.0;
    t.n[3] = 1.0;
    auto EI = [&](double x) { return Eg * t.ix * std::pow(1 + 0.5 * x / L, 3.0); };
    const double unit = integral([&](double x) { return (L - x) * (L - x) / EI(x); }, 0, L);
    // The same model with its load scaled down a millionfold deflects a
    // millionth as much.
    for (const double P : {-1000.0, -1000.0e-6}) {
        SCOPED_TRACE(P);
        fresh();
        structure->materials[0].emod[0] = structure->materials[0].emod[1] = structure->materials[0].emod[2] =
            Eg;
        setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}, {2, L, 0, 0, {}}});
        taperedSection(t);
        members(2, {{1, 2}});
        nodalLoad("2", {0, P, 0, 0, 0, 0});
        const Results run = solve();
        ASSERT_SOLVED(run);
        EXPECT_NEAR(run.displacement[0][2][1], P * unit, 1e-4 * std::fabs(P * unit));
        EXPECT_NEAR(run.support[0][1][5], -P * L, 1e-6 * std::fabs(P * L));
    }
    // Worked out on its own: 0.1354 in under 1000 lb.
    EXPECT_NEAR(unit * 1000.0, 0.13540, 1e-5);
}

// Reactions of a beam fixed at both ends, worked out by compatibility of the
// cantilever free at end 1: the moment of everything left of x is M1 - V1 x
// + m(x), and the end-1 slope and deflection, int M / EI and int M x / EI,
// vanish. Returns {V1, M1}, the support's force and moment at end 1.
std::array<double, 2> fixedEndReactions(double L, const std::function<double(double)>& EI,
                                        const std::function<double(double)>& m) {
    const double c0 = integral([&](double x) { return 1.0 / EI(x); }, 0, L);
    const double c1 = integral([&](double x) { return x / EI(x); }, 0, L);
    const double c2 = integral([&](double x) { return x * x / EI(x); }, 0, L);
    const double b0 = integral([&](double x) { return m(x) / EI(x); }, 0, L);
    const double b1 = integral([&](double x) { return m(x) * x / EI(x); }, 0, L);
    // M1 c0 - V1 c1 + b0 = 0 and M1 c1 - V1 c2 + b1 = 0.
    const double det = c1 * c1 - c0 * c2;
    const double M1 = (b0 * c2 - c1 * b1) / det;
    const double V1 = (c1 * b0 - c0 * b1) / det;
    return {V1, M1};
}

TEST_F(TaperedAnalysis, UniformAndPointLoadsOnAFixedTaperedBeamBalanceTheReactions) {
    const double L = 144.0, w = -12.0, P = -3000.0, a = 50.0;
    // End 2 may move out of the plane of the loads: the run has an equation.
    setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}, {2, L, 0, 0, {1, 1, 0, 1, 1, 1}}});
    Taper t;
    t.r[1] = 1.0;
    t.n[1] = 3.0; // depth doubling along the beam
    t.r[0] = 1.0;
    t.n[0] = 1.0;
    taperedSection(t);
    members(2, {{1, 2}});
    elementLoad(2, "1", 1, 0, 1, {0, 1, 0, w, 0, 0, 0, 0});
    elementLoad(2, "1", 0, 0, 0, {0, 0, P, 0, 0, 0, 0}, "2", "50");
    const Results run = solve();
    ASSERT_SOLVED(run);
    auto EI = [&](double x) { return E * t.ix * std::pow(1 + x / L, 3.0); };
    struct Case {
        const char* name;
        std::function<double(double)> m;
        double total;
    };
    const Case cases[2] = {{"uniform", [&](double x) { return -w * x * x / 2; }, w * L},
                           {"point", [&](double x) { return x > a ? P * (a - x) : 0.0; }, P}};
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(cases[c].name);
        const auto [V1, M1] = fixedEndReactions(L, EI, cases[c].m);
        const auto& s = run.support[static_cast<std::size_t>(c)];
        EXPECT_NEAR(s[1][1], V1, 2e-4 * std::fabs(cases[c].total));
        EXPECT_NEAR(s[1][5], M1, 2e-4 * std::fabs(cases[c].total) * L);
        // Statics: the supports carry the load and its moment about end 1.
        EXPECT_NEAR(s[1][1] + s[2][1], -cases[c].total, 1e-7 * std::fabs(cases[c].total));
        const double lever = c == 0 ? L / 2 : a;
        EXPECT_NEAR(s[1][5] + s[2][5] + L * s[2][1] + lever * cases[c].total, 0.0,
                    1e-6 * std::fabs(cases[c].total) * L);
        EXPECT_NEAR(run.displacement[static_cast<std::size_t>(c)][2][1], 0.0, 1e-12);
    }
    // The heavier end takes more of the uniform load than half.
    EXPECT_GT(std::fabs(run.support[0][2][1]), std::fabs(w * L) / 2);
}

TEST_F(TaperedAnalysis, ATaperedColumnCarriesItsOwnWeightToBothEnds) {
    // Fixed at both ends, the area halving upwards: the supports share the
    // weight by the axial flexibility below and above each piece of it.
    const double H = 144.0, r = -0.5;
    setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}, {2, 0, H, 0, {0, 1, 1, 1, 1, 1}}}); // free to sway, unloaded
    Taper t;
    t.r[0] = r;
    t.n[0] = 1.0;
    taperedSection(t);
    members(2, {{1, 2}});
    selfWeight("1", 0, -1, 0);
    const Results run = solve();
    ASSERT_SOLVED(run);
    const double density = 0.02;
    auto A = [&](double y) { return t.area * (1 + r * y / H); };
    const double W = density * integral(A, 0, H);
    EXPECT_NEAR(W, density * t.area * H * 0.75, 1e-9);
    // Weight below y, and the bottom reaction from int (R - Q(y)) / EA = 0.
    auto Q = [&](double y) { return density * t.area * (y + r * y * y / (2 * H)); };
    const double bottom = integral([&](double y) { return Q(y) / A(y); }, 0, H) /
                          integral([&](double y) { return 1.0 / A(y); }, 0, H);
    EXPECT_NEAR(run.support[0][1][1] + run.support[0][2][1], W, 1e-9 * W) << "the supports carry the weight";
    EXPECT_NEAR(run.support[0][1][1], bottom, 1e-4 * W);
    EXPECT_NEAR(run.support[0][2][1], W - bottom, 1e-4 * W);
}

TEST_F(TaperedAnalysis, LoadsOnASplitTaperedMemberArePlacedOnTheWholeMember) {
    // A fixed-ended tapered member from x = 0 to 144 split at a free inner
    // node at 48 carries its loads as the same member unsplit: positions and
    // the section law belong to the whole member, not to each segment.
    const double L = 144.0;
    Taper t;
    t.r[0] = 1.0;
    t.n[0] = 1.0;
    t.r[1] = 1.0;
    t.n[1] = 3.0;
    t.r[2] = -0.4;
    t.n[2] = 2.0;
    Results runs[2];
    for (int split : {0, 1}) {
        fresh();
        std::vector<NodeSpec> nodes = {{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}},
                                       {2, 48, 0, 0, {}},
                                       {3, L, 0, 0, {1, 1, 1, 0, 1, 1}}}; // node 3 free to twist, unloaded
        if (split == 0)
            for (int& code : nodes[1].code) code = 1; // the inner node stands apart
        setNodes(nodes);
        taperedSection(t);
        members(2, {{1, 3}});
        if (split == 1) {
            structure->segments = {1, 1, 2};
            structure->segments.setCount(3);
        }
        elementLoad(2, "1", 1, 1, 1, {0.25, 0.75, 0, -10.0, 0, 0, 0, 0}, "1");      // uniform, fractions
        elementLoad(2, "1", 0, 0, 0, {0, 200, -1500, 0, 0, 0, 0}, "2", "30,18,52"); // points at 30, 48, 100
        elementLoad(2, "1", 2, 0, 0, {20, 120, 0, 0, -4, -16, 1, 3, 0, 0, 0, 0, 0, 0}, "3"); // linear
        elementLoad(2, "1", 3, 1, 1, {0.1, 0.5, 0.9, 0, 8, 0, 0, 0, 0}, "4");                // triangle
        elementLoad(2, "1", 4, 0, 0, {0.05}, "5");                                           // elongation
        runs[split] = solve();
        ASSERT_SOLVED(runs[split]);
    }
    for (int c = 0; c < 5; ++c)
        for (int n : {1, 3})
            for (int d = 0; d < 6; ++d) {
                SCOPED_TRACE("case " + std::to_string(c + 1) + " node " + std::to_string(n) + " dof " +
                             std::to_string(d));
                const double whole = runs[0].support[c][n][d], split = runs[1].support[c][n][d];
                const double scale = d < 3 ? 2000.0 : 2000.0 * L;
                EXPECT_NEAR(split, whole, 2e-4 * scale);
            }
    EXPECT_EQ(runs[1].listing.find("Segment Nodes:"), std::string::npos)
        << "a split tapered member is listed whole";
    // Each case loads the member: the comparison is not of zeros.
    for (int c = 0; c < 5; ++c) EXPECT_GT(std::fabs(runs[0].support[c][1][c == 4 ? 0 : 1]), 50.0) << c;
}

TEST_F(TaperedAnalysis, ATaperThatMakesTheSectionVanishIsRefused) {
    setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}, {2, 120, 0, 0, {}}});
    Taper t;
    t.r[1] = -1.0; // ix falls to nothing at end 2
    t.n[1] = 3.0;
    taperedSection(t);
    members(2, {{1, 2}});
    nodalLoad("2", {0, -100, 0, 0, 0, 0});
    const Results run = solve();
    EXPECT_EQ(run.result, -1);
    EXPECT_NE(
        readFile(folder() + "telkan.err").find("Element 1: its taper makes a section value zero or negative"),
        std::string::npos)
        << readFile(folder() + "telkan.err");
}

} // namespace
} // namespace driver_test
