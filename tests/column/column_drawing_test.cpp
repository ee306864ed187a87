// The column's pictures on the recording canvas: the margin tables chosen by
// the screen size, the result view's panel grid, and the Geometry and Load
// pictures of columns laid out record by record.

#include "app/graphics/app_state.h"
#include "app/graphics/graphics.h"
#include "codes/codes.h"
#include "column/column_layout.h"
#include "column_fixture.h"
#include "column_model_builder.h"
#include "core/measured_distance.h"
#include "support/recording_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace column_test {
namespace {

using column_drawing::Margins;

void expectMargins(const Margins& m, double left, double right, double bottom, double top) {
    EXPECT_DOUBLE_EQ(m.left, left);
    EXPECT_DOUBLE_EQ(m.right, right);
    EXPECT_DOUBLE_EQ(m.bottom, bottom);
    EXPECT_DOUBLE_EQ(m.top, top);
}

TEST(ColumnDrawingMargins, GeometryRoomFollowsTheScreenTheLengthAndTheElevation) {
    const double S = 600.0;
    struct Case {
        const char* name;
        platform::ScreenSize screen;
        double feet, A;
        double left, right, bottom, top;
    };
    const Case cases[] = {
        {"800 wide, short", {800, 600}, 12, 90, S / 2, S / 2, S / 8, S / 8},
        {"800 wide, long and low", {800, 600}, 30, 20, S / 4, S / 2, S / 4, S / 12},
        {"800 wide, long but steep", {800, 600}, 30, 60, S / 2, S / 2, S / 8, S / 8},
        {"1152 wide, long and low", {1152, 864}, 30, 20, S / 6, S / 6, S / 4, S / 4},
        {"1280 x 768, long and low", {1280, 768}, 30, 20, S / 8, S / 4, S / 8, S / 4},
        {"1280 x 1024, short", {1280, 1024}, 12, 90, S / 2, S / 2, S / 2, S / 2},
        {"1280 x 1024, long and low", {1280, 1024}, 30, 20, S / 3, S / 3, S / 2, S / 2},
        {"1024 wide, long and low", {1024, 768}, 30, 20, S / 4, S / 3, S / 4, S / 4},
        {"unknown screen, short", {1920, 1080}, 12, 90, S / 2, S / 2, S / 4, S / 4},
        {"no screen yet", {0, 0}, 12, 90, S / 2, S / 2, S / 4, S / 4},
        {"exactly 35: the short column's room", {800, 600}, 30, 35, S / 2, S / 2, S / 8, S / 8},
        {"horizontal, whatever the screen", {800, 600}, 30, 0, S / 15, S / 30, S / 2, S / 2},
        {"horizontal on 1280 x 1024", {1280, 1024}, 12, 0, S / 15, S / 30, S / 2, S / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectMargins(column_drawing::geometryMargins(c.screen, c.feet, c.A, S), c.left, c.right, c.bottom, c.top);
    }
}

TEST(ColumnDrawingMargins, SectionRoomFollowsTheScreenAndTheRoll) {
    const double S = 1200.0;
    struct Case {
        const char* name;
        platform::ScreenSize screen;
        double G;
        double x, y;
    };
    const Case cases[] = {
        {"800, unrolled", {800, 600}, 0, S / 2, S / 6},     {"800, rolled", {800, 600}, 45, S / 2, S / 8},
        {"1280 x 1024, unrolled", {1280, 1024}, 0, S / 2, S / 5},
        {"1280 x 1024, rolled", {1280, 1024}, 60, S / 1.8, S / 3},
        {"1280 x 960, rolled", {1280, 960}, 60, S / 6, S / 8},
        {"1024 as any other", {1024, 768}, 60, S / 2, S / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectMargins(column_drawing::sectionMargins(c.screen, c.G, S), c.x, c.x, c.y, c.y);
    }
}

TEST(ColumnDrawingLayout, TorsionWithWeakAxisResultsGivesThreeColumnsOf32) {
    const auto grid = column_drawing::resultGrid(true, 4, true);
    EXPECT_EQ(grid.panels, 9);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_EQ(grid.rows, 4);
    EXPECT_DOUBLE_EQ(grid.width, 32.0);
    EXPECT_DOUBLE_EQ(grid.panel(0, 0).x1, 2.0);
    EXPECT_DOUBLE_EQ(grid.panel(0, 0).x2, 34.0);
    EXPECT_DOUBLE_EQ(grid.panel(1, 0).x1, 34.0);
    EXPECT_DOUBLE_EQ(grid.panel(1, 0).x2, 66.0);
    EXPECT_DOUBLE_EQ(grid.torsion().x1, 68.0);
    EXPECT_DOUBLE_EQ(grid.torsion().x2, 100.0);
    EXPECT_DOUBLE_EQ(grid.torsion().y2, 88.0);
    // h = floor((78 - 24) / 4) = 13, the gap shares out the rest.
    EXPECT_DOUBLE_EQ(grid.height, 13.0);
    EXPECT_DOUBLE_EQ(grid.gap, (78.0 - 52.0) / 3.0);
    EXPECT_DOUBLE_EQ(grid.panel(0, 3).y1, 88.0 - 3 * (13.0 + 26.0 / 3.0) - 13.0);

    const auto single = column_drawing::resultGrid(false, 2, false);
    EXPECT_EQ(single.columns, 1);
    EXPECT_EQ(single.rows, 2);
    EXPECT_DOUBLE_EQ(single.width, 96.0);
    EXPECT_EQ(column_drawing::resultGrid(false, 0, false).panels, 0);
    const auto alone = column_drawing::resultGrid(false, 1, false);
    EXPECT_DOUBLE_EQ(alone.gap, 0.0);
    EXPECT_DOUBLE_EQ(alone.height, 78.0);
}

class ColumnDrawingTest : public ColumnFixture {
protected:
    void SetUp() override {
        ColumnFixture::SetUp();
        inchesAndDegrees();
        theApp().structureKind = 1;
        platform::setScreenSize(1280, 1024);
        // Labels show the loads as they act, not turned to "positive down".
        column->PCode()->setLoadsActDown(0);
    }
    void TearDown() override {
        theApp().structureKind = 0;
        platform::setScreenSize(0, 0);
        ColumnFixture::TearDown();
    }
    void paint(int mode) {
        Graphics* g = column->PGraphics();
        ASSERT_NE(g, nullptr);
        g->setPlotMode(mode);
        g->End3D();
        ASSERT_TRUE(g->Init3d());
        surface.canvas.reset();
        column->drawObjects();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const auto& t : surface.canvas.texts) all.push_back(t.text);
        return all;
    }
    long count(const std::string& text) const {
        const auto all = texts();
        return std::count(all.begin(), all.end(), text);
    }
    // Triangles of a colour above the red band at the foot of the picture.
    std::vector<testing_support::RecordedTriangle> trianglesOf(gfx::Colour colour) const {
        std::vector<testing_support::RecordedTriangle> found;
        for (const auto& t : surface.canvas.triangles)
            if (t.colour == colour && t.y[0] < 0.9 * surface.canvas.height()) found.push_back(t);
        return found;
    }
    std::vector<testing_support::RecordedLine> linesOf(gfx::Colour colour) const {
        std::vector<testing_support::RecordedLine> found;
        for (const auto& l : surface.canvas.lines)
            if (l.colour == colour) found.push_back(l);
        return found;
    }

    testing_support::RecordingSurface surface{1200, 800};
};

constexpr gfx::Colour cyan = gfx::rgb(0, 255, 255), red = gfx::rgb(255, 0, 0), blue = gfx::rgb(0, 0, 255),
                      magenta = gfx::rgb(255, 0, 255);

TEST_F(ColumnDrawingTest, VerticalColumnShowsItsLengthElevationMarkAndUnturnedAxes) {
    buildColumnModel(*column, {});
    paint(PLOT_GEOMETRY);
    EXPECT_EQ(surface.canvas.presents, 1);
    // The elevation reads "90." and the unit: "%.2f" with its zeros stripped.
    EXPECT_EQ(count("90. " + std::string(Rotation(0.0).abbr())), 1);
    EXPECT_EQ(count(MeasuredDistance(LENGTH, 144.0).createString()), 1);
    EXPECT_EQ(count("Span 1"), 1);
    EXPECT_EQ(count("Minor(y)"), 1);
    EXPECT_EQ(count("Major(x)"), 1);
    EXPECT_EQ(count("Minor"), 0);
    EXPECT_EQ(count("Section"), 1);
    // A pinned base and a braced top: two pins, both cyan triangles.
    EXPECT_EQ(trianglesOf(cyan).size(), 2u);
    // The cross-section (no chosen section: 4 x 12) fills with the material's colour.
    EXPECT_GE(trianglesOf(column->materials[0].GetMatlColor()).size(), 4u);
}

TEST_F(ColumnDrawingTest, ARollAngleTurnsTheAxesIntoRedArrowsWithAnArc) {
    column->SetRollAngle(30.0);
    buildColumnModel(*column, {});
    paint(PLOT_GEOMETRY);
    EXPECT_EQ(count("Minor(y)"), 0);
    EXPECT_EQ(count("Major(x)"), 0);
    EXPECT_EQ(count("Minor"), 1);
    EXPECT_EQ(count("Major"), 1);
    // The two arrow heads, red; the arc is white line work with its own heads.
    EXPECT_GE(trianglesOf(red).size(), 2u);
    // The major arrow ends where the unturned axis end turned by 30 degrees lies:
    // its label sits up and to the right of the origin at that angle.
    const auto& all = surface.canvas.texts;
    const auto major = std::find_if(all.begin(), all.end(), [](const auto& t) { return t.text == "Major"; });
    const auto minor = std::find_if(all.begin(), all.end(), [](const auto& t) { return t.text == "Minor"; });
    ASSERT_NE(major, all.end());
    ASSERT_NE(minor, all.end());
    // y runs down on the canvas: the turned major end stands above the unturned axis.
    EXPECT_GT(major->x, minor->x);
    EXPECT_LT(major->y, minor->y + (major->x - minor->x));
}

TEST_F(ColumnDrawingTest, HorizontalColumnHasNoElevationMark) {
    column->SetElevationAngle(0.0);
    buildColumnModel(*column, {{96.0, 48.0}});
    paint(PLOT_GEOMETRY);
    for (const std::string& t : texts()) EXPECT_EQ(t.find(Rotation(0.0).abbr()), std::string::npos) << t;
    // Overall length and both spans.
    EXPECT_EQ(count(MeasuredDistance(LENGTH, 144.0).createString()), 1);
    EXPECT_EQ(count(MeasuredDistance(LENGTH, 96.0).createString()), 1);
    EXPECT_EQ(count(MeasuredDistance(LENGTH, 48.0).createString()), 1);
    EXPECT_EQ(count("Span 2"), 1);
}

TEST_F(ColumnDrawingTest, AFixedBaseIsHatchedAndACantileverTopHasNoSupport) {
    ColumnModelSpec spec;
    spec.lengths = {96.0, 48.0};
    spec.fixedBase = true;
    spec.cantileverTop = true;
    buildColumnModel(*column, spec);
    paint(PLOT_GEOMETRY);
    // The middle node alone is a pin; the base is a wall and seven hatch lines.
    EXPECT_EQ(trianglesOf(cyan).size(), 1u);
    EXPECT_EQ(linesOf(cyan).size(), 8u);
}

TEST_F(ColumnDrawingTest, AnInPlaneLoadIsARedArrowAndTheViewIsOneWide) {
    ColumnModelSpec spec;
    spec.loads = {{0, 1, 72.0, 0.0, 500.0}};
    buildColumnModel(*column, spec);
    column->PGraphics()->setLoadModeCase("Dead");
    paint(PLOT_LOAD);
    EXPECT_EQ(surface.canvas.presents, 1);
    EXPECT_EQ(count("In-Plane Forces"), 1);
    EXPECT_EQ(count("Out-of-Plane Forces"), 0);
    EXPECT_EQ(count("Loads"), 1);
    EXPECT_EQ(count("Case : Dead"), 1);
    char label[64];
    std::snprintf(label, sizeof label, "%g %s", Force(500.0).conv(), Force(0.0).abbr());
    EXPECT_EQ(count(label), 1);
    EXPECT_GE(trianglesOf(red).size(), 1u) << "the arrow head";
}

TEST_F(ColumnDrawingTest, AnOutOfPlaneLoadAddsTheSideViewOnTheRightHalf) {
    column->load(0)->SetComponent(2);
    column->load(0)->setType(LOAD_CONC);
    column->load(0)->setConc(300.0);
    ColumnModelSpec spec;
    spec.loads = {{0, 0, 72.0, 0.0, 300.0}};
    buildColumnModel(*column, spec);
    column->PGraphics()->setLoadModeCase("Dead");
    paint(PLOT_LOAD);
    EXPECT_EQ(count("In-Plane Forces"), 1);
    EXPECT_EQ(count("Out-of-Plane Forces"), 1);
    // The side view's arrow stands in the right half of the view.
    bool rightHalf = false;
    for (const auto& t : trianglesOf(red)) rightHalf |= t.x[0] > 600;
    EXPECT_TRUE(rightHalf);
    EXPECT_FALSE(column->PGraphics()->halfWidthColumnPanel);
}

TEST_F(ColumnDrawingTest, AMomentAloneIsAMagentaArcWithoutAForceArrow) {
    ColumnModelSpec spec;
    spec.loads = {{0, 3, 72.0, 0.0, 1200.0}};
    buildColumnModel(*column, spec);
    column->PGraphics()->setLoadModeCase("Dead");
    paint(PLOT_LOAD);
    EXPECT_TRUE(trianglesOf(red).empty());
    EXPECT_GE(linesOf(magenta).size(), 20u) << "the arc";
    char label[64];
    std::snprintf(label, sizeof label, "%g %s", Moment(1200.0).conv(), Moment(0.0).abbr());
    EXPECT_EQ(count(label), 1);
}

TEST_F(ColumnDrawingTest, ZeroLoadsDrawTheTitlesAndTheCaseButNoLoad) {
    buildColumnModel(*column, {});
    column->PGraphics()->setLoadModeCase("Dead");
    paint(PLOT_LOAD);
    EXPECT_EQ(count("In-Plane Forces"), 1);
    EXPECT_EQ(count("Case : Dead"), 1);
    EXPECT_TRUE(trianglesOf(red).empty());
    EXPECT_TRUE(trianglesOf(blue).empty());
}

TEST_F(ColumnDrawingTest, RenderModeAndAColumnWithoutModelDrawNothing) {
    paint(PLOT_RENDER);
    EXPECT_EQ(surface.canvas.presents, 0);
    paint(PLOT_GEOMETRY);
    // No element: the section and the title still stand, nothing else.
    EXPECT_EQ(count("Section"), 1);
    EXPECT_TRUE(trianglesOf(cyan).empty());
}

} // namespace
} // namespace column_test
