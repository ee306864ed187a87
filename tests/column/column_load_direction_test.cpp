// Each user load of a column drawn the way its analysis model applies it:
// the arrow of a shear in the plane of a plumb column points across it
// whatever the load's kind, an axial force along it, and an inclined column
// keeps the direction of the kind. The picture's arrow, the analysis model's
// force and the shared rule give one direction.

#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "codes/codes.h"
#include "column/column_load_direction.h"
#include "column_fixture.h"
#include "platform/screen.h"
#include "project/project.h"
#include "solver/numerics/transform.h"
#include "support/recording_canvas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace column_test {
namespace {

constexpr gfx::Colour red = gfx::rgb(255, 0, 0), blue = gfx::rgb(0, 0, 255);
constexpr double pi = 3.14159265358979323846;

struct Vec {
    double x = 0.0, y = 0.0;
};

Vec unit(double x, double y) {
    const double l = std::hypot(x, y);
    return l > 0.0 ? Vec{x / l, y / l} : Vec{};
}

class ColumnLoadDirection : public ColumnFixture {
protected:
    void SetUp() override {
        ColumnFixture::SetUp();
        inchesAndDegrees();
        theApp().structureKind = 1;
        platform::setScreenSize(1280, 1024);
        Codes& codes = *column->PCode();
        codes.setInclSelfWt(0);
        codes.setPatternLive(0);
        codes.setLoadsActDown(1);
    }
    void TearDown() override {
        theApp().structureKind = 0;
        platform::setScreenSize(0, 0);
        project->SetStructureType(nullptr);
        ColumnFixture::TearDown();
    }

    // A 144 in column at an elevation with one 300 lb load (or 10 lb/in
    // over 48 in) at 72 in, its model built.
    void build(double degrees, LoadCases kind, ColumnComp comp, LoadTypes type = LOAD_CONC) {
        column->setMemberLengthList("144");
        column->SetElevationAngle(degrees);
        column->SetBaseFixity(BASE_PINNED);
        contColumnLoads& l = *column->load(0);
        l.setLoadCase(static_cast<int>(kind));
        l.setType(static_cast<int>(type));
        l.SetComponent(comp);
        l.setLoadStart("72");
        l.setLoadLength("48");
        if (type == LOAD_CONC) l.setConcValue(300.0);
        if (type == LOAD_UNIF) l.setUnifValue(10.0);
        ASSERT_EQ(column->setup(), 1);
        ASSERT_EQ(column->elementLoads.count(), 1);
    }

    // The load picture of the case of a kind.
    void paintCaseOf(LoadCases kind) {
        std::string name;
        for (int i = 0; i < column->cases.count(); ++i)
            if (column->cases[static_cast<std::size_t>(i)].kind == kind)
                name = column->cases[static_cast<std::size_t>(i)].description;
        ASSERT_FALSE(name.empty());
        Graphics* g = column->PGraphics();
        ASSERT_NE(g, nullptr);
        g->setLoadModeCase(name);
        g->setPlotMode(PLOT_LOAD);
        g->End3D();
        ASSERT_TRUE(g->Init3d());
        surface.canvas.reset();
        column->drawObjects();
    }

    // The red arrow heads of the picture, each as the unit direction it
    // points in with y up (the canvas runs y down): from the middle of the
    // head's short side to its tip.
    std::vector<Vec> redArrows() const {
        std::vector<Vec> found;
        for (const auto& t : surface.canvas.triangles) {
            if (t.colour != red || t.y[0] >= 0.9 * surface.canvas.height()) continue;
            int tip = 0;
            double shortest = 1e300;
            for (int i = 0; i < 3; ++i) {
                const int a = (i + 1) % 3, b = (i + 2) % 3;
                const double side = std::hypot(t.x[a] - t.x[b], t.y[a] - t.y[b]);
                if (side < shortest) shortest = side, tip = i;
            }
            const int a = (tip + 1) % 3, b = (tip + 2) % 3;
            found.push_back(unit(t.x[tip] - (t.x[a] + t.x[b]) / 2, -(t.y[tip] - (t.y[a] + t.y[b]) / 2)));
        }
        return found;
    }

    // The global direction in the column's plane of the force of the
    // model's one element load, turned as the solver turns it: a local
    // vector through the member's rotation, a global or projected one as
    // it stands.
    Vec analysisDirection() const {
        const el_loads& e = column->elementLoads[0];
        double v[3];
        const int type = static_cast<int>(e.ldtype);
        for (int k = 0; k < 3; ++k)
            v[k] = type == LOAD_CONC ? e.load_value[1 + k] : e.load_value[2 + (type == LOAD_UNIF ? k : 2 * k)];
        if (static_cast<int>(e.ldsys) != SYS_LOCAL) return unit(v[0], v[1]);
        const ninfo& a = column->nodes[0];
        const ninfo& b = column->nodes[static_cast<std::size_t>(column->nodes.count() - 1)];
        const double dx = b.x - a.x, dy = b.y - a.y, L = std::hypot(dx, dy);
        double R[9];
        kel::rot3d(dx, dy, 0.0, L, std::fabs(dx), column->elements[0].gamma, R);
        return unit(R[0] * v[0] + R[3] * v[1] + R[6] * v[2], R[1] * v[0] + R[4] * v[1] + R[7] * v[2]);
    }

    testing_support::RecordingSurface surface{1200, 800};
};

// The picture's window is not scaled quite alike in x and y: its arrows are
// read to a tenth, enough to tell along from across and one way from the other.
void expectSame(Vec got, Vec want, const char* what, double tolerance = 1e-9) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

// A 300 lb load typed positive, loads acting positive down: the direction
// the force acts in, worked out by hand from the column's geometry.
TEST_F(ColumnLoadDirection, EveryArrowPointsWhereTheAnalysisPushes) {
    const double s30 = std::sin(pi / 6), c30 = std::cos(pi / 6);
    struct Case {
        double degrees;
        LoadCases kind;
        ColumnComp comp;
        Vec acts; // the force's direction in the column's plane, y up
    };
    const Case cases[] = {
        // A plumb column: every shear in its plane acts across it, whatever
        // the kind; the down sign turns it from the member's local y (-x).
        {90, CASE_D, COMP_SHEAR_IN, {1, 0}},
        {90, CASE_PD, COMP_SHEAR_IN, {1, 0}},
        {90, CASE_L, COMP_SHEAR_IN, {1, 0}},
        {90, CASE_W, COMP_SHEAR_IN, {1, 0}},
        {90, CASE_E, COMP_SHEAR_IN, {1, 0}},
        {90, CASE_S, COMP_SHEAR_IN, {1, 0}},
        // An axial load runs down the column.
        {90, CASE_D, COMP_AXIAL, {0, -1}},
        {90, CASE_L, COMP_AXIAL, {0, -1}},
        {90, CASE_W, COMP_AXIAL, {0, -1}},
        // An inclined column keeps the system of the kind: gravity and live
        // loads straight down, wind square to the member.
        {30, CASE_D, COMP_SHEAR_IN, {0, -1}},
        {30, CASE_E, COMP_SHEAR_IN, {0, -1}},
        {30, CASE_L, COMP_SHEAR_IN, {0, -1}},
        {30, CASE_W, COMP_SHEAR_IN, {s30, -c30}},
        {30, CASE_WNX, COMP_SHEAR_IN, {s30, -c30}},
        {30, CASE_D, COMP_AXIAL, {-c30, -s30}},
        {30, CASE_W, COMP_AXIAL, {-c30, -s30}},
        // Leaning back past plumb the member's own axes turn with it: the
        // wind still acts square to it, on the side the analysis takes.
        {120, CASE_W, COMP_SHEAR_IN, {-c30, -s30}},
        {120, CASE_D, COMP_SHEAR_IN, {0, -1}},
        {120, CASE_D, COMP_AXIAL, {s30, -c30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees, kind " + std::to_string(c.kind) + ", component " +
                     std::to_string(c.comp));
        build(c.degrees, c.kind, c.comp);
        expectSame(analysisDirection(), c.acts, "the analysis model");

        // The shared rule, signed as the model signs the value.
        const column_loads::Placement place =
            column_loads::placementOf(c.comp, c.kind, std::fabs(c.degrees - 90.0) < 1e-9);
        const column_loads::Direction n = column_loads::directionOf(place, c.degrees * pi / 180.0, 144.0);
        expectSame({-n.x, -n.y}, c.acts, "the shared rule");

        paintCaseOf(c.kind);
        const auto arrows = redArrows();
        ASSERT_EQ(arrows.size(), 1u);
        expectSame(arrows[0], c.acts, "the picture", 0.1);
    }
}

// A band of a uniform shear stands out across a plumb column; drawn up its
// axis it would have no width and not be drawn at all.
TEST_F(ColumnLoadDirection, AUniformShearOnAPlumbColumnIsABandAcrossIt) {
    for (LoadCases kind : {CASE_D, CASE_L, CASE_W}) {
        SCOPED_TRACE(kind);
        build(90, kind, COMP_SHEAR_IN, LOAD_UNIF);
        paintCaseOf(kind);
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const auto& t : surface.canvas.triangles) {
            if (t.colour != blue) continue;
            for (int i = 0; i < 3; ++i) {
                left = std::min(left, t.x[i]);
                right = std::max(right, t.x[i]);
                top = std::min(top, t.y[i]);
                bottom = std::max(bottom, t.y[i]);
            }
        }
        ASSERT_LT(left, right) << "no band drawn";
        // As tall as its 48 in of the column and wide across it.
        EXPECT_GT(right - left, 20.0);
        EXPECT_GT(bottom - top, 20.0);
    }
}

// An earthquake shear is laid in the global system like a dead one: on an
// inclined column its band stands along the member as the dead band does,
// not over the column's top as a projected live band does.
TEST_F(ColumnLoadDirection, AGlobalShearStandsAlongAnInclinedColumn) {
    auto band = [&](LoadCases kind) {
        build(30, kind, COMP_SHEAR_IN, LOAD_UNIF);
        paintCaseOf(kind);
        std::vector<double> corners;
        for (const auto& t : surface.canvas.triangles)
            if (t.colour == blue)
                for (int i = 0; i < 3; ++i) corners.insert(corners.end(), {t.x[i], t.y[i]});
        return corners;
    };
    const std::vector<double> dead = band(CASE_D), quake = band(CASE_E), live = band(CASE_L);
    ASSERT_FALSE(dead.empty());
    ASSERT_EQ(quake.size(), dead.size());
    for (std::size_t i = 0; i < dead.size(); ++i) EXPECT_NEAR(quake[i], dead[i], 1e-6) << i;
    EXPECT_NE(live, dead);
}

// The side view is the plane of the out-of-plane shear: its arrow stands
// across that view's column for every kind, and the in-plane panel has none.
TEST_F(ColumnLoadDirection, AnOutOfPlaneShearIsAcrossTheSideView) {
    for (LoadCases kind : {CASE_D, CASE_L, CASE_W}) {
        SCOPED_TRACE(kind);
        build(90, kind, COMP_SHEAR_OUT);
        paintCaseOf(kind);
        const auto arrows = redArrows();
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_NEAR(arrows[0].x, 0.0, 0.02);
        EXPECT_NEAR(std::fabs(arrows[0].y), 1.0, 0.02);
        // Out of the column's plane: nothing of it lies in the plane.
        const column_loads::Direction n =
            column_loads::directionOf(column_loads::placementOf(COMP_SHEAR_OUT, kind, true), pi / 2, 144.0);
        EXPECT_EQ(n.x, 0.0);
        EXPECT_EQ(n.y, 0.0);
    }
}

} // namespace
} // namespace column_test
