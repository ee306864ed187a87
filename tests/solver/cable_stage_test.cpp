// Cables in the staged analysis: the records the element stage reserves, the
// catenary of a second-order cycle written over them, and the loads that
// reach a cable's load column.

#include "elements_fixture.h"

#include "core/units.h"
#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/cable_element.h"
#include "solver/cable_loads.h"
#include "solver/element_work.h"
#include "solver/numerics/matrix.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace elements_test {
namespace {

constexpr double E = 29000.0; // ksi-like modulus in the tests' own units
constexpr double A = 0.5;     // cable area
constexpr double D = 0.8;     // cable diameter
constexpr double wden = 0.2;  // weight per unit volume: w = 0.1 per unit length
constexpr double w = wden * A;

// Horizontal force of a shallow elastic cable of unstressed length L0 over
// a level span l: its parabolic arc l + w^2 l^3 / (24 H^2) is L0 stretched
// by H / EA. Solved by bisection.
double shallowCableH(double l, double L0) {
    double low = 1e-3, high = 1e6;
    for (int i = 0; i < 200; ++i) {
        const double H = 0.5 * (low + high);
        const double excess = l + w * w * l * l * l / (24.0 * H * H) - L0 * (1.0 + H / (E * A));
        (excess > 0.0 ? low : high) = H;
    }
    return 0.5 * (low + high);
}

// The records of one element as the files hold them.
struct Geometry {
    int n = 0;
    std::vector<double> loads; // n rows of the file's columns, row after row
    double R[9] = {};
};
struct StiffnessRecord {
    int n = 0;
    int equations[12] = {};
    double K[12][12] = {};
};

class CableStages : public ElementStages {
protected:
    // A cable from node 1 to node 2 under its self weight (case 1, along -Y).
    // Both ends are held but for end 2's three translations, so that the
    // cable's freedoms have equations.
    elinfo& cable(const std::array<double, 3>& end1, const std::array<double, 3>& end2, double L0) {
        s->clearModel();
        s->selfWeights.clear();
        s->thermalLoads.clear();
        s->elementLoads.clear();
        s->selfWeights.setCount(0);
        s->thermalLoads.setCount(0);
        s->elementLoads.setCount(0);
        s->joinedLoadCount = 0;
        s->run().pdeltaCycle = 0;
        s->addNode(1, end1[0], end1[1], end1[2], {1, 1, 1, 1, 1, 1});
        s->addNode(2, end2[0], end2[1], end2[2], {0, 0, 0, 1, 1, 1});
        s->addMaterial(E);
        s->materials[0].wden = wden;
        s->materials[0].thermal = 6.5e-6;
        gp_prop& p = s->addSection(A, 0, 0, 0, 9);
        p.value[1] = D;
        elinfo& e = s->addElement(1, 1, 2, 9);
        e.unstressed_length = L0;
        selfWeight("1", "1", -1.0);
        return s->elements[0];
    }
    void selfWeight(const char* cases, const char* elements, double yMult) {
        el_slfw sw;
        sw.activity = 1;
        sw.cases = cases;
        sw.elem_list = elements;
        sw.y_mult = yMult;
        s->selfWeights.push_back(sw);
        s->selfWeights.setCount(static_cast<int>(s->selfWeights.size()));
    }
    // Stages 1 to 4 of the linear pass.
    int linearStages() {
        if (s->reband() < 0 || s->inputj() < 0 || s->Getcase() < 0 || s->fegroup() < 0) return -1;
        return s->eltype();
    }
    // The start of a second-order cycle with the given end-2 translation:
    // element records on the moved geometry, self weight and temperature of
    // the combination `factors`, then the catenary.
    int cycle(const std::array<double, 3>& moved2, std::vector<double> factors = {1.0}) {
        s->run().pdeltaCycle = 1;
        s->run().pdeltaTranslations.assign(static_cast<std::size_t>(s->nodes.count()) * 3, 0.0);
        s->run().pdeltaRotations.assign(static_cast<std::size_t>(s->nodes.count()) * 3, 0.0);
        const int p2 = s->nodeMap[1];
        for (int k = 0; k < 3; ++k)
            s->run().pdeltaTranslations[static_cast<std::size_t>(p2 - 1) * 3 + static_cast<std::size_t>(k)] =
                moved2[static_cast<std::size_t>(k)];
        if (s->eltype() < 0) return -1;
        if (s->intlds(factors.data()) < 0) return -1;
        return s->cable2();
    }
    Geometry geometry(int element, int columns) {
        Geometry g;
        long count = 0;
        BFile file(project.get(), s->run().scratchNames[2], &count);
        EXPECT_TRUE(file.isOkHandle());
        const elinfo& e = s->elements[static_cast<std::size_t>(s->elementMap[element - 1] - 1)];
        double n = 0;
        EXPECT_EQ(file.sqseek(static_cast<unsigned long>(e.nt2_record)), 1);
        file.sqread(&n, 1);
        g.n = static_cast<int>(n);
        g.loads.assign(static_cast<std::size_t>(g.n * columns), 0.0);
        file.sqread(g.loads.data(), g.loads.size());
        file.sqread(g.R, 9);
        return g;
    }
    StiffnessRecord stiffnessRecord(int element) {
        StiffnessRecord k;
        long count = 0;
        BFile file(project.get(), s->run().scratchNames[1], &count);
        EXPECT_TRUE(file.isOkHandle());
        const elinfo& e = s->elements[static_cast<std::size_t>(s->elementMap[element - 1] - 1)];
        double record[1 + 12 + 144];
        EXPECT_EQ(file.sqseek(static_cast<unsigned long>(e.nt1_record)), 1);
        file.sqread(record, 1 + 12 + 144);
        k.n = static_cast<int>(record[0]);
        for (int i = 0; i < 12; ++i) k.equations[i] = static_cast<int>(record[1 + i]);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) k.K[i][j] = record[13 + i * 12 + j];
        return k;
    }
    // The end forces of a cycle's geometry record turned to global axes:
    // [end][X, Y, Z]; the cable's record holds them in its own axes.
    std::array<std::array<double, 3>, 2> globalEndForces(int element) {
        const Geometry g = geometry(element, 1);
        std::array<std::array<double, 3>, 2> f{};
        for (int end = 0; end < 2; ++end)
            for (int i = 0; i < 3; ++i)
                for (int r = 0; r < 3; ++r)
                    f[static_cast<std::size_t>(end)][static_cast<std::size_t>(i)] +=
                        g.R[r * 3 + i] * g.loads[static_cast<std::size_t>(end * 6 + r)];
        return f;
    }
    std::string listing() {
        s->run().spool.flush();
        return testing_support::readFile(s->run().spoolPath);
    }
};

// Stage 4 fixes the geometry, lists the cable and reserves a geometry record
// with zero loads and a zero stiffness record on the cable's equations.
TEST_F(CableStages, ElementStageReservesTheRecordsAndListsTheCable) {
    elinfo& e = cable({0, 100, 0}, {300, 40, 400}, 520.0);
    e.dz2 = 2.0;
    e.temp = 20.0;
    ASSERT_EQ(linearStages(), 5);
    const elinfo& r = s->elements[0];
    EXPECT_DOUBLE_EQ(r.proj_x, 300.0);
    EXPECT_DOUBLE_EQ(r.proj_y, -60.0);
    EXPECT_DOUBLE_EQ(r.proj_z, 402.0);
    EXPECT_NEAR(r.length, std::sqrt(300.0 * 300.0 + 60.0 * 60.0 + 402.0 * 402.0), 1e-12);
    EXPECT_DOUBLE_EQ(r.length_xz, std::hypot(402.0, 300.0));
    EXPECT_EQ(r.load_flag, 0);
    double R[9];
    kel::rot3d(300.0, -60.0, 402.0, r.length, r.length_xz, 0.0, R);
    const Geometry g = geometry(1, s->results().loadCaseCount);
    EXPECT_EQ(g.n, 12);
    for (double v : g.loads) EXPECT_EQ(v, 0.0);
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(g.R[i], R[i]);
    const StiffnessRecord k = stiffnessRecord(1);
    EXPECT_EQ(k.n, 12);
    for (int d = 0; d < 3; ++d) EXPECT_GT(k.equations[6 + d], 0);
    for (int d = 0; d < 6; ++d) EXPECT_EQ(k.equations[d], 0);
    for (const auto& row : k.K)
        for (double v : row) EXPECT_EQ(v, 0.0);

    const std::string text = listing();
    EXPECT_NE(text.find("C A B L E   E L E M E N T S"), std::string::npos);
    // Unstressed length shown, no tension; then temperature and the offsets.
    char row[160];
    std::snprintf(row, sizeof row, "%5d%6d%6d", 1, 1, 2);
    const std::size_t at = text.find(std::string(row) + " ");
    ASSERT_NE(at, std::string::npos);
    const std::string line = text.substr(at, text.find('\n', at) - at);
    char expected[64];
    // No tension, the unstressed length; then the temperature and the offsets.
    std::snprintf(expected, sizeof expected, "%12.5g%11.3f%6.2f", 0.0, Units(520.0, LENGTH, 1).conv(),
                  Temperature(20.0).conv());
    EXPECT_NE(line.find(expected), std::string::npos) << line;
    std::snprintf(expected, sizeof expected, "%s %7.2f", std::string(5 * 8, ' ').c_str(),
                  Units(2.0, LENGTH, 1).conv());
    EXPECT_NE(line.find(expected), std::string::npos) << line;
    EXPECT_NE(text.find("Number of cable elements . . . .      1"), std::string::npos);
}

TEST_F(CableStages, ListingShowsTheInitialTensionInPlaceOfTheLength) {
    elinfo& e = cable({0, 0, 0}, {100, 0, 0}, 120.0);
    e.initial_tension = 2500.0;
    ASSERT_EQ(linearStages(), 5);
    const std::string text = listing();
    const std::size_t at = text.find("    1     1     2");
    ASSERT_NE(at, std::string::npos);
    const std::string line = text.substr(at, text.find('\n', at) - at);
    char expected[64];
    // The tension, and 0 for the length that it will give.
    std::snprintf(expected, sizeof expected, "%12.5g%11.3f", Force(2500.0).conv(), 0.0);
    ASSERT_GE(line.size(), std::string(expected).size());
    EXPECT_EQ(line.substr(line.size() - std::string(expected).size()), expected);
}

TEST_F(CableStages, ZeroLengthCableFailsTheElementStage) {
    cable({50, 20, 10}, {50, 20, 10}, 10.0);
    EXPECT_EQ(linearStages(), -1);
    EXPECT_NE(errorLog().find("ERROR - Element 1 has zero length"), std::string::npos) << errorLog();
    EXPECT_EQ(s->elements[0].nt2_record, 0);
}

// The catenary of a cycle: its end forces balance the cable's weight, the
// mirrored definition (ends exchanged) gives the same forces at the same
// points, and each shape has its own check.
TEST_F(CableStages, CycleWritesTheCatenaryForcesAndTheirMirror) {
    struct Case {
        const char* name;
        std::array<double, 3> a, b;
        double L0;
    };
    const Case cases[] = {
        {"level", {0, 0, 0}, {400, 0, 0}, 420.0},
        {"rising", {0, 0, 0}, {300, 120, 200}, 400.0},
        {"vertical", {0, 300, 0}, {0, 0, 0}, 299.0},
        {"taut", {0, 0, 0}, {0, 0, 400}, 396.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::array<double, 3>, 2> forward{}, mirrored{};
        for (int pass = 0; pass < 2; ++pass) {
            const bool swap = pass == 1;
            cable(swap ? c.b : c.a, swap ? c.a : c.b, c.L0);
            ASSERT_EQ(linearStages(), 5);
            ASSERT_EQ(cycle({0, 0, 0}), 12);
            (swap ? mirrored : forward) = globalEndForces(1);
            EXPECT_EQ(s->run().errorCount, 0) << errorLog();
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(forward[0][static_cast<std::size_t>(i)], mirrored[1][static_cast<std::size_t>(i)],
                        1e-9);
            EXPECT_NEAR(forward[1][static_cast<std::size_t>(i)], mirrored[0][static_cast<std::size_t>(i)],
                        1e-9);
        }
        // The supports carry the weight w L0 and nothing sideways.
        EXPECT_NEAR(forward[0][1] + forward[1][1], w * c.L0, 1e-6 * w * c.L0);
        EXPECT_NEAR(forward[0][0] + forward[1][0], 0.0, 1e-9);
        EXPECT_NEAR(forward[0][2] + forward[1][2], 0.0, 1e-9);
        const std::string name = c.name;
        if (name == "level") {
            EXPECT_NEAR(forward[0][1], w * c.L0 / 2.0, 1e-9);
            EXPECT_LT(forward[0][0], 0.0); // the supports pull the ends apart
        } else if (name == "vertical") {
            // Stretched from L0 to 300: the mean tension is EA times the
            // strain, the top end holds half the weight more, the bottom less.
            const double mean = E * A * (300.0 - c.L0) / c.L0;
            EXPECT_NEAR(forward[0][1], mean + w * c.L0 / 2.0, 0.01 * mean);
            EXPECT_NEAR(forward[1][1], -(mean - w * c.L0 / 2.0), 0.01 * mean);
            EXPECT_NEAR(forward[0][0], 0.0, 1e-9);
            EXPECT_NEAR(forward[0][2], 0.0, 1e-9);
        } else if (name == "taut") {
            // Shorter than its chord: stretched by the tension and, much
            // less, by the sag; the shallow elastic cable has the same H.
            const double H = shallowCableH(400.0, c.L0);
            EXPECT_NEAR(-forward[0][2], H, 0.005 * H);
            EXPECT_NEAR(forward[0][1], w * c.L0 / 2.0, 1e-6);
        }
        // The moment rows stay empty.
        const Geometry g = geometry(1, 1);
        for (int r : {0, 3, 4, 5, 6, 9, 10, 11}) EXPECT_EQ(g.loads[static_cast<std::size_t>(r)], 0.0);
    }
}

// The stiffness written for a cycle is the tangent of the end forces: moving
// end 2 a little in the cable's plane changes its forces by K times the move.
TEST_F(CableStages, CycleStiffnessIsTheTangentOfTheEndForces) {
    cable({0, 0, 0}, {400, -50, 0}, 420.0);
    ASSERT_EQ(linearStages(), 5);
    ASSERT_EQ(cycle({0, 0, 0}), 12);
    const StiffnessRecord k = stiffnessRecord(1);
    EXPECT_EQ(k.n, 12);
    for (int d = 0; d < 3; ++d) EXPECT_EQ(k.equations[6 + d], s->run().equationTable[d][1]);
    const Geometry at = geometry(1, 1);
    // Rigid motion of both ends moves no force: each row sums to zero.
    for (int i = 0; i < 12; ++i)
        for (int d = 0; d < 3; ++d) EXPECT_EQ(k.K[i][d] + k.K[i][d + 6], 0.0);
    EXPECT_GT(k.K[8][8], 0.0);
    EXPECT_GT(k.K[7][7], 0.0);
    for (const std::array<double, 3>& move :
         {std::array<double, 3>{0.2, 0, 0}, std::array<double, 3>{0, 0.2, 0}}) {
        std::array<double, 2> change{};
        for (int sign : {1, -1}) {
            ASSERT_EQ(cycle({sign * move[0], sign * move[1], 0}), 12);
            const Geometry g = geometry(1, 1);
            // A move in the plane of chord and load leaves the cable's axes.
            for (int i = 0; i < 9; ++i) ASSERT_NEAR(g.R[i], at.R[i], 1e-3);
            change[0] += sign * g.loads[8];
            change[1] += sign * g.loads[7];
        }
        double local[3];
        kel::vgl_rot(at.R, move.data(), local);
        const double expectedH = 2.0 * (k.K[8][8] * local[2] + k.K[8][7] * local[1]);
        const double expectedV = 2.0 * (k.K[7][8] * local[2] + k.K[7][7] * local[1]);
        EXPECT_NEAR(change[0], expectedH, 0.02 * std::fabs(expectedH) + 1e-6);
        EXPECT_NEAR(change[1], expectedV, 0.02 * std::fabs(expectedV) + 1e-6);
    }
}

// A cable given by its initial tension is cut to hang with that tension
// between its undeformed ends.
TEST_F(CableStages, InitialTensionSetsTheUnstressedLength) {
    elinfo& e = cable({0, 0, 0}, {400, 0, 0}, 0.0);
    e.initial_tension = 150.0;
    ASSERT_EQ(linearStages(), 5);
    ASSERT_EQ(cycle({0, 0, 0}), 12);
    // The arc of the shallow cable with H = 150, less its stretch (about 4),
    // to the accuracy of the shallow approximation.
    const double L0 = s->elements[0].unstressed_length;
    EXPECT_NEAR(L0, 400.0 + w * w * 400.0 * 400.0 * 400.0 / (24.0 * 150.0 * 150.0) - 150.0 * 400.0 / (E * A),
                0.05);
    const auto f = globalEndForces(1);
    EXPECT_NEAR(-f[0][0], 150.0, 0.01 * 150.0);
    EXPECT_NEAR(f[0][1] + f[1][1], w * L0, 1e-6);
}

// No unstressed length and no tension to find one from.
TEST_F(CableStages, CableWithoutLengthFailsTheCycle) {
    cable({0, 0, 0}, {400, 0, 0}, 0.0);
    ASSERT_EQ(linearStages(), 5);
    EXPECT_EQ(cycle({0, 0, 0}), -1);
    EXPECT_NE(errorLog().find("ERROR  2001 : Zero unstressed cable length in cablefk"), std::string::npos)
        << errorLog();
}

// A cable with nothing but a temperature change has no weight to hang by.
TEST_F(CableStages, CableWithoutWeightFailsTheCycle) {
    cable({0, 0, 0}, {400, 0, 0}, 420.0);
    s->selfWeights[0].y_mult = 0.0;
    s->selfWeights[0].x_mult = 0.0;
    el_therm th;
    th.activity = 1;
    th.cases = "1";
    th.elem_list = "1";
    th.multiplier = 1.0;
    s->thermalLoads.push_back(th);
    s->thermalLoads.setCount(1);
    ASSERT_EQ(linearStages(), 5);
    EXPECT_EQ(cycle({0, 0, 0}), -1);
    EXPECT_NE(errorLog().find("ERROR  2000 : Zero unit weight for cable in cablefk"), std::string::npos)
        << errorLog();
}

// Self weight and temperature reach the cable's load column combined by the
// cycle's factors: the weight in global components, the temperature change
// in row 3 (without marking the cable as loaded).
TEST_F(CableStages, SelfWeightAndTemperatureReachTheLoadColumn) {
    cable({0, 0, 0}, {300, 0, 400}, 520.0);
    s->addNode(3, 0, 0, 100, {1, 1, 1, 1, 1, 1});
    s->addElement(2, 3, 2, 9).unstressed_length = 520.0;
    s->elements[1].temp = 5.0;
    s->nodes[2].ref_temp = 30.0;
    s->nodes[1].ref_temp = 20.0;
    selfWeight("1", "1", 0.0);
    s->selfWeights[1].x_mult = 0.5;
    el_therm th;
    th.activity = 1;
    th.cases = "2";
    th.elem_list = "2";
    th.multiplier = 2.0;
    s->thermalLoads.push_back(th);
    s->thermalLoads.setCount(1);
    ASSERT_EQ(linearStages(), 5);
    ASSERT_EQ(s->results().loadCaseCount, 2);
    s->run().pdeltaCycle = 1;
    s->run().pdeltaTranslations.assign(9, 0.0);
    s->run().pdeltaRotations.assign(9, 0.0);
    ASSERT_EQ(s->eltype(), 5);
    double factors[2] = {1.5, 0.25};
    ASSERT_EQ(s->intlds(factors), 8);
    const Geometry first = geometry(1, 1), second = geometry(2, 1);
    EXPECT_NEAR(first.loads[0], 1.5 * 0.5 * w, 1e-12);
    EXPECT_NEAR(first.loads[1], -1.5 * w, 1e-12);
    EXPECT_EQ(first.loads[2], 0.0);
    EXPECT_EQ(first.loads[3], 0.0);
    // Mean reference temperature 25 less the cable's 5, twice, a quarter of it.
    EXPECT_NEAR(second.loads[3], 0.25 * 2.0 * 20.0, 1e-12);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(second.loads[static_cast<std::size_t>(r)], 0.0);
    EXPECT_EQ(s->elements[0].load_flag, 1);
    EXPECT_EQ(s->elements[1].load_flag, 0);
}

// Wind and ice of a cable-load record: a cable along global X with the wind
// blowing along +Z takes the full wind across it and the ice weight.
TEST_F(CableStages, WindAndIceReachTheLoadColumn) {
    const double p = 0.01, t = 0.5, rho = 0.03, alpha = 0.0;
    struct Case {
        const char* name;
        std::array<double, 3> b;
        std::array<double, 3> moved;
        double X, Y, Z;
    };
    const double g = -3.141592653589793 * rho * t * (D + t);
    const double Fn = 1.2 * p * (D + 2 * t);
    const Case cases[] = {
        {"across the wind", {400, 0, 0}, {0, 0, 0}, 0.0, g, Fn},
        {"along the wind", {0, 0, 400}, {0, 0, 0}, 0.0, g, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cable({0, 0, 0}, c.b, 420.0);
        el_loads load;
        load.activity = 1;
        load.group = 9;
        load.caselist = "2";
        load.elemlist = "1";
        load.wpress = p;
        load.walpha = alpha;
        load.ice_thick = t;
        load.load_value[0] = rho;
        s->elementLoads.push_back(load);
        s->elementLoads.setCount(1);
        s->joinedLoadCount = 1;
        ASSERT_EQ(linearStages(), 5);
        ASSERT_EQ(s->results().loadCaseCount, 2);
        s->run().pdeltaCycle = 1;
        s->run().pdeltaTranslations.assign(6, 0.0);
        s->run().pdeltaRotations.assign(6, 0.0);
        ASSERT_EQ(s->eltype(), 5);
        double factors[2] = {1.0, 2.0};
        ASSERT_EQ(s->intlds(factors), 8);

        int status = 0;
        double** m = kel::dim_mat(12, 2, status);
        ASSERT_EQ(status, 1);
        kel::ElementWork cur;
        cur.element = s->elements[0];
        cur.property = s->properties[0];
        cur.material = s->materials[0];
        cur.load = load;
        long count = 0;
        {
            BFile file(project.get(), s->run().scratchNames[2], &count);
            ASSERT_EQ(s->__cableld(cur, file, 0.0, 0.0, m, factors), 1);
        }
        EXPECT_NEAR(m[0][1], c.X, 1e-12);
        EXPECT_NEAR(m[1][1], c.Y, 1e-12);
        EXPECT_NEAR(m[2][1], c.Z, 1e-12);
        EXPECT_EQ(m[0][0], 0.0);
        EXPECT_EQ(cur.element.load_flag, 1);
        kel::free_mat(m);
        // Self weight of case 1 and twice the wind and ice of case 2.
        const Geometry gm = geometry(1, 1);
        EXPECT_NEAR(gm.loads[0], 2.0 * c.X, 1e-12);
        EXPECT_NEAR(gm.loads[1], -w + 2.0 * c.Y, 1e-12);
        EXPECT_NEAR(gm.loads[2], 2.0 * c.Z, 1e-12);
        EXPECT_EQ(gm.loads[3], 0.0);
    }
}

// In a cycle the wind sees the cable where it hangs now: a cable along the
// wind that has swung sideways catches it.
TEST_F(CableStages, WindActsOnTheMovedChordInACycle) {
    cable({0, 0, 0}, {0, 0, 400}, 420.0);
    ASSERT_EQ(linearStages(), 5);
    s->run().pdeltaCycle = 1;
    s->run().pdeltaTranslations.assign(6, 0.0);
    s->run().pdeltaRotations.assign(6, 0.0);
    s->run().pdeltaTranslations[static_cast<std::size_t>(s->nodeMap[1] - 1) * 3] = 400.0;
    ASSERT_EQ(s->eltype(), 5);
    double factors[1] = {1.0};
    ASSERT_EQ(s->intlds(factors), 8);
    int status = 0;
    double** m = kel::dim_mat(12, 1, status);
    ASSERT_EQ(status, 1);
    kel::ElementWork cur;
    cur.element = s->elements[0];
    cur.property = s->properties[0];
    el_loads load;
    load.activity = 1;
    load.group = 9;
    load.caselist = "1";
    load.elemlist = "1";
    load.wpress = 0.01;
    cur.load = load;
    long count = 0;
    {
        BFile file(project.get(), s->run().scratchNames[2], &count);
        ASSERT_EQ(s->__cableld(cur, file, 0.0, 0.0, m, factors), 1);
    }
    const double chord[3] = {400.0, 0.0, 400.0};
    double q[3];
    kel::CableWeather weather;
    weather.pressure = 0.01;
    kel::cableWindIce(chord, std::hypot(400.0, 400.0), D, weather, q);
    EXPECT_GT(q[2], 0.0);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(m[r][0], q[r], 1e-15);
    kel::free_mat(m);
}

} // namespace
} // namespace elements_test
