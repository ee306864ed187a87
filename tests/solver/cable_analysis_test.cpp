// Cables analysed whole through the driver: a level span hangs in the
// elastic catenary, and its supports carry the weight and the catenary's
// horizontal pull.

#include "pdelta_fixture.h"
#include "solver/analysis_run.h"

#include <cmath>
#include <string>

namespace driver_test {
namespace {

constexpr double Ec = 29.0e6;  // psi, steel strand
constexpr double Ac = 0.1;     // in^2
constexpr double Dc = 0.4;     // in, diameter
constexpr double wden = 0.283; // lb/in^3
constexpr double L = 1200.0;   // in, span
constexpr double L0 = 1212.0;  // in, unstressed length

// The level elastic catenary of unstressed length L0 and weight q per
// unstressed length over the span L: its horizontal force H from
// L = H L0 / EA + (2H / q) asinh(q L0 / 2H), and its mid-span sag.
struct Catenary {
    double H, sag;
};
Catenary levelCatenary(double q) {
    const double EA = Ec * Ac;
    double low = 1e-6, high = 1e9;
    for (int i = 0; i < 300; ++i) {
        const double H = std::sqrt(low * high);
        const double span = H * L0 / EA + 2.0 * H / q * std::asinh(q * L0 / (2.0 * H));
        (span < L ? low : high) = H;
    }
    const double H = std::sqrt(low * high);
    const double r = q * L0 / (2.0 * H);
    return {H, q * L0 * L0 / (8.0 * EA) + H / q * (std::sqrt(1.0 + r * r) - 1.0)};
}

class CableAnalysis : public PDeltaFixture {
protected:
    // Two half cables between fixed supports at the ends of the span and a
    // middle node free to move in the plane of the span; the middle node
    // hangs at the catenary's lowest point. The cables' own weight is case 1.
    void span(bool reverseSecondHalf) {
        Structure& s = *structure;
        setNodes({{1, 0.0, 0.0, 0.0, {1, 1, 1, 1, 1, 1}},
                  {2, L / 2.0, 0.0, 0.0, {0, 0, 1, 1, 1, 1}},
                  {3, L, 0.0, 0.0, {1, 1, 1, 1, 1, 1}}});
        const int mat = addMaterial(Ec);
        s.materials[static_cast<std::size_t>(mat - 1)].wden = wden;
        const int prop = addProperty(9, {Ac, Dc});
        addElement(1, 2, 9, mat, prop);
        if (reverseSecondHalf)
            addElement(3, 2, 9, mat, prop);
        else
            addElement(2, 3, 9, mat, prop);
        for (elinfo& e : s.elements) e.unstressed_length = L0 / 2.0;
        el_slfw sw;
        sw.activity = 1;
        sw.cases = "1";
        sw.elem_list = "1-2";
        sw.y_mult = -1.0;
        s.selfWeights = {sw};
        s.selfWeights.setCount(1);
        combination(1, "1*1");
        s.outputOptions.pdelta_only = "N"; // a model with cables starts from zero anyway
    }
    void ice(double thickness, double density) {
        Structure& s = *structure;
        el_loads load;
        load.activity = 1;
        load.number = 1;
        load.group = 9;
        load.caselist = "1";
        load.elemlist = "1-2";
        load.ice_thick = thickness;
        load.load_value[0] = density;
        s.elementLoads = {load};
        s.elementLoads.setCount(1);
    }
};

TEST_F(CableAnalysis, LevelSpanHangsInTheElasticCatenary) {
    const double self = wden * Ac;
    const double t = 0.25, rho = 0.033;
    const double iced = self + 3.141592653589793 * rho * t * (Dc + t);
    struct Case {
        const char* name;
        bool reversed;
        bool iced;
    };
    for (const Case& c : {Case{"self weight", false, false}, Case{"second half reversed", true, false},
                          Case{"with ice", false, true}}) {
        SCOPED_TRACE(c.name);
        restart();
        structure->selfWeights.clear();
        span(c.reversed);
        if (c.iced) ice(t, rho);
        const double q = c.iced ? iced : self;
        const Catenary exact = levelCatenary(q);
        ASSERT_EQ(solve(), 1) << errors();
        EXPECT_EQ(structure->run().pdeltaOnly, 1); // cables always start from zero
        // The middle node hangs at the lowest point of the catenary. Each
        // catenary is solved to 1e-4 of its length, which leaves about 0.1 %
        // in the sag and in H.
        EXPECT_NEAR(nodeValue("PDDIS", 2, 1, 0), -exact.sag, 0.002 * exact.sag);
        EXPECT_NEAR(nodeValue("PDDIS", 2, 0, 0), 0.0, 1e-6 * exact.sag);
        // Each support carries half the weight and the horizontal pull; the
        // reaction record holds the opposite of the support force.
        for (int node : {1, 3}) {
            SCOPED_TRACE(node);
            EXPECT_NEAR(-nodeValue("PDR", node, 1, 0), q * L0 / 2.0, 1e-3 * q * L0);
            EXPECT_NEAR(std::fabs(nodeValue("PDR", node, 0, 0)), exact.H, 0.002 * exact.H);
        }
        EXPECT_NEAR(nodeValue("PDR", 1, 0, 0), -nodeValue("PDR", 3, 0, 0), 1e-6 * exact.H);
        // Support 1 pulls its end of the cable outwards, along -X.
        EXPECT_GT(nodeValue("PDR", 1, 0, 0), 0.0);
        // The cable's forces are kept in global axes: the first half hangs
        // from the support with all its weight, (-H, q L0 / 2, 0), and is
        // pulled level at the lowest point, (H, 0, 0); its moment rows hold nothing.
        EXPECT_NEAR(memberForce(1, 0, 0), -exact.H, 0.002 * exact.H);
        EXPECT_NEAR(memberForce(1, 1, 0), q * L0 / 2.0, 1e-3 * q * L0);
        EXPECT_NEAR(memberForce(1, 6, 0), exact.H, 0.002 * exact.H);
        EXPECT_NEAR(memberForce(1, 7, 0), 0.0, 1e-3 * q * L0);
        for (int row : {2, 8}) EXPECT_NEAR(memberForce(1, row, 0), 0.0, 1e-9 * exact.H) << row;
        for (int row : {3, 4, 5, 9, 10, 11}) EXPECT_EQ(memberForce(1, row, 0), 0.0) << row;
        EXPECT_NE(listing().find("YES"), std::string::npos);
    }
}

// A cable that cannot hang (no weight, only a temperature change) stops
// the analysis as failed with its error logged.
TEST_F(CableAnalysis, CableWithoutWeightFailsTheAnalysis) {
    structure->selfWeights.clear();
    span(false);
    structure->selfWeights[0].y_mult = 0.0;
    structure->selfWeights[0].x_mult = 0.0;
    el_therm th;
    th.activity = 1;
    th.cases = "1";
    th.elem_list = "1-2";
    th.multiplier = 1.0;
    structure->thermalLoads = {th};
    structure->thermalLoads.setCount(1);
    EXPECT_EQ(solve(), -1);
    EXPECT_NE(errors().find("ERROR  2000 : Zero unit weight for cable in cablefk"), std::string::npos)
        << errors();
}

} // namespace
} // namespace driver_test
