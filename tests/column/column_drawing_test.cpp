// The column's pictures on the recording canvas: the margin tables chosen by
// the screen size, the result view's panel grid, and the Geometry and Load
// pictures of columns laid out record by record.

#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "codes/codes.h"
#include "column/column_layout.h"
#include "column_fixture.h"
#include "project/file_system.h"
#include "project/project.h"
#include "support/column_model_builder.h"
#include "core/measured_distance.h"
#include "support/recording_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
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
    ColumnModelSpec spec;
    spec.lengths = {96.0, 48.0};
    buildColumnModel(*column, spec);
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

// The line at the foot of the geometry and load pictures names the structure
// as the result pictures do, "Structure" and its name (it read "Structure1 C1").
TEST_F(ColumnDrawingTest, TheFootLineNamesTheStructure) {
    project->PFileSystem()->SetStructureTypeName("C1");
    buildColumnModel(*column, {});
    column->PGraphics()->setLoadModeCase("Dead");
    for (const int mode : {PLOT_GEOMETRY, PLOT_LOAD}) {
        SCOPED_TRACE(mode);
        paint(mode);
        std::vector<std::string> named;
        for (const std::string& t : texts())
            if (t.rfind("Structure", 0) == 0) named.push_back(t);
        EXPECT_EQ(named, std::vector<std::string>{"Structure C1"});
    }
}

TEST_F(ColumnDrawingTest, RenderModeAndAColumnWithoutModelDrawNothing) {
    paint(PLOT_RENDER);
    EXPECT_EQ(surface.canvas.presents, 0);
    paint(PLOT_GEOMETRY);
    // No element: the section and the title still stand, nothing else.
    EXPECT_EQ(count("Section"), 1);
    EXPECT_TRUE(trianglesOf(cyan).empty());
}

TEST_F(ColumnDrawingTest, TheScreenSizeChoosesTheRoomAroundTheColumn) {
    buildColumnModel(*column, {});
    // The distance between the two pins in pixels: the column's drawn height.
    auto drawnHeight = [&] {
        paint(PLOT_GEOMETRY);
        const auto pins = trianglesOf(cyan);
        EXPECT_EQ(pins.size(), 2u);
        return pins.size() == 2 ? std::fabs(pins[0].y[0] - pins[1].y[0]) : 0.0;
    };
    platform::setScreenSize(800, 600);
    const double small = drawnHeight();
    platform::setScreenSize(1280, 1024);
    const double large = drawnHeight();
    // y +- S/8 against y +- S/2 around the same extents.
    EXPECT_GT(small, 0.0);
    EXPECT_NEAR(small / large, (1.0 + 2.0 / 2.0) / (1.0 + 2.0 / 8.0), 0.05);
}

TEST(ColumnDiagrams, FindMidPointIsWhereAShearSegmentCrossesItsBaseLine) {
    float x = 0, y = 0;
    diagrams::lineIntersection(0, 0, 10, 0, 0, -5, 10, 5, x, y);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    diagrams::lineIntersection(2, 0, 12, 0, 2, 30, 12, -10, x, y);
    EXPECT_FLOAT_EQ(x, 9.5f);
}

class ColumnResultView : public ColumnDrawingTest {
protected:
    void SetUp() override {
        ColumnDrawingTest::SetUp();
        project->SetStructureType(column.get());
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        ColumnDrawingTest::TearDown();
    }
    // Solves the column and shows the dead-load case (or the envelope) with every panel on.
    void solveAndShow(const ColumnModelSpec& spec, bool torsion, bool envelope = false) {
        buildColumnModel(*column, spec);
        column->solve();
        ASSERT_EQ(column->CheckForSolution(), 1);
        buildColumnModel(*column, spec);
        Graphics& g = *column->PGraphics();
        g.setCaseOrComb(envelope ? DISPLAY_ENVELOPES : DISPLAY_CASES);
        g.setLoadCaseToPlot("Dead");
        g.setLoadEnvelopeToPlot("Design");
        g.setPlotLoads(1);
        g.setPlotShear(1);
        g.setPlotMoment(1);
        g.setPlotDeflection(1);
        g.setPlotTorsion(torsion ? 1 : 0);
        paint(PLOT_DISPLAY);
    }
    // Where a text was drawn, in pixels; x -1 when it was not.
    double xOf(const std::string& text) const {
        for (const auto& t : surface.canvas.texts)
            if (t.text == text) return t.x;
        return -1.0;
    }
};

TEST_F(ColumnResultView, WeakAxisResultsAddTheMinorColumnAndTorsionTakesTheLast) {
    ColumnModelSpec spec;
    spec.lengths = {96.0, 48.0};
    spec.loads = {{0, 1, 48.0, 0.0, 500.0}, {0, 0, 120.0, 0.0, 300.0}, {0, 5, 72.0, 0.0, 400.0}};
    solveAndShow(spec, true);
    EXPECT_EQ(surface.canvas.presents, 1);
    ASSERT_EQ(column->GetIsWeakAxisLoads(), 1);
    for (const char* label : {"Shearing Loads - Y", "Shear - Y", "Moment - X", "Deflection - Y", "Shearing Loads - X",
                              "Shear - X", "Moment - Y", "Deflection - X", "Torsion"})
        EXPECT_EQ(count(label), 1) << label;
    // Three panel columns a third of the view wide each.
    const double third = surface.canvas.width() / 3.0;
    auto panelColumnOf = [&](const std::string& text) {
        const double x = xOf(text);
        return x < 0.0 ? -1 : static_cast<int>(x / third);
    };
    EXPECT_EQ(panelColumnOf("Shear - Y"), 0);
    EXPECT_EQ(panelColumnOf("Shear - X"), 1);
    EXPECT_EQ(panelColumnOf("Torsion"), 2);
    // Every diagram fills its panel: blue bands in each of the three columns.
    int perColumn[3] = {};
    for (const auto& t : trianglesOf(blue)) ++perColumn[std::min(2, static_cast<int>(t.x[0] / third))];
    for (int c = 0; c < 3; ++c) EXPECT_GT(perColumn[c], 0) << "column " << c;
    // The shears are those of a beam continuous over the middle brace (three
    // moments: the brace takes M = P a b (L2 + a) / L / (2 (L1 + L2)) with
    // a = b = half the loaded span): in the plane 500 lb at the middle of the
    // 96 in span gives 187.5 lb at the base and 312.5 lb beside the load; out
    // of the plane 300 lb at the middle of the 48 in span gives 131.25 lb at
    // the top. Each in its own panel column.
    auto shear = [](double pounds) {
        char text[64];
        std::snprintf(text, sizeof text, "%g %s", Force(pounds).conv(), Force(0.0).abbr());
        return std::string(text);
    };
    EXPECT_EQ(panelColumnOf(shear(312.5)), 0);
    EXPECT_EQ(panelColumnOf(shear(-187.5)), 0);
    EXPECT_EQ(panelColumnOf(shear(131.25)), 1);
    // The grid is reset after the last panel.
    EXPECT_EQ(column->PGraphics()->currentColumn, 0);
    EXPECT_EQ(column->PGraphics()->currentRow, 0);
}

// The axial force governs a column: its diagram has a panel of its own in
// the last column, under the torsion, labelled with the force of each span.
// 1000 lb down the top of a 96 + 48 in column and 500 lb at the brace: the
// lower span carries 1500 lb, the upper 1000 lb.
TEST_F(ColumnResultView, TheAxialForceHasAPanelOfItsOwn) {
    ColumnModelSpec spec;
    spec.lengths = {96.0, 48.0};
    spec.loads = {{0, 2, 144.0, 0.0, 1000.0}, {0, 2, 96.0, 0.0, 500.0}, {0, 1, 48.0, 0.0, 200.0}};
    solveAndShow(spec, true);
    EXPECT_EQ(count("Axial Force"), 1);
    EXPECT_EQ(count("Torsion"), 1);
    // Beside the in-plane panels, in the last column, below the torsion.
    const double half = surface.canvas.width() / 2.0;
    EXPECT_GT(xOf("Axial Force"), half);
    double axialY = -1, torsionY = -1;
    for (const auto& t : surface.canvas.texts) {
        if (t.text == "Axial Force") axialY = t.y;
        if (t.text == "Torsion") torsionY = t.y;
    }
    EXPECT_GT(axialY, torsionY) << "the axial panel stands below the torsion";
    auto force = [](double pounds) {
        char text[64];
        std::snprintf(text, sizeof text, "%g %s", Force(pounds).conv(), Force(0.0).abbr());
        return std::string(text);
    };
    bool lower = false, upper = false;
    for (const auto& t : surface.canvas.texts) {
        lower = lower || t.text == force(1500.0) || t.text == force(-1500.0);
        upper = upper || t.text == force(1000.0) || t.text == force(-1000.0);
    }
    EXPECT_TRUE(lower) << "1500 lb in the lower span";
    EXPECT_TRUE(upper) << "1000 lb in the upper span";
}

// An envelope keeps no minimum of the axial force: no axial panel.
TEST_F(ColumnResultView, AnEnvelopeHasNoAxialPanel) {
    ColumnModelSpec spec;
    spec.loads = {{0, 2, 144.0, 0.0, 1000.0}, {0, 1, 72.0, 0.0, 200.0}};
    solveAndShow(spec, false, true);
    EXPECT_EQ(count("Axial Force"), 0);
}

TEST_F(ColumnResultView, InPlaneResultsKeepOneColumnOfPanels) {
    ColumnModelSpec spec;
    spec.loads = {{1, 1, 0.0, 100.0, 5.0}};
    solveAndShow(spec, false);
    EXPECT_EQ(column->GetIsWeakAxisLoads(), 0);
    EXPECT_EQ(count("Shear - Y"), 1);
    EXPECT_EQ(count("Shear - X"), 0);
    EXPECT_EQ(count("Torsion"), 0);
}

TEST_F(ColumnResultView, AnEnvelopeShowsNeitherLoadsNorDeflection) {
    ColumnModelSpec spec;
    spec.lengths = {96.0, 48.0};
    spec.loads = {{0, 1, 48.0, 0.0, 500.0}, {0, 0, 120.0, 0.0, 300.0}};
    solveAndShow(spec, false, true);
    EXPECT_EQ(surface.canvas.presents, 1);
    EXPECT_EQ(column->GetIsWeakAxisLoads(), 1);
    for (const char* label : {"Shearing Loads - Y", "Deflection - Y", "Shearing Loads - X", "Deflection - X"})
        EXPECT_EQ(count(label), 0) << label;
    for (const char* label : {"Shear - Y", "Moment - X", "Shear - X", "Moment - Y"}) EXPECT_EQ(count(label), 1) << label;
    bool caption = false;
    for (const std::string& t : texts()) caption |= t.rfind("Design Combination (Min/Max Envelope) : Design", 0) == 0;
    EXPECT_TRUE(caption);
}

// A 12 ft column under 5 lb/in of in-plane shear and 500 lb at 50 in,
// between the envelope's points at 43.2 and 50.4 in: the moment peaks under
// the load at R a - w a^2 / 2 with R = w L / 2 + P (L - a) / L = 686.39 lb,
// 28,069.4 lb-in, and the shear steps there from R - w a = 436.39 lb by P.
TEST_F(ColumnResultView, AnEnvelopeShowsThePeakAndTheJumpUnderAConcentratedLoad) {
    constexpr double L = 144.0, a = 50.0, w = 5.0, P = 500.0;
    ColumnModelSpec model;
    model.loads = {{1, 1, 0.0, L, w}, {0, 1, a, 0.0, P}};
    solveAndShow(model, false, true);
    std::string joined;
    for (const auto& t : texts()) joined += "[" + t + "] ";
    const double R = w * L / 2 + P * (L - a) / L;
    const double peak = R * a - w * a * a / 2;
    EXPECT_NEAR(peak, 28069.44, 0.01);
    // The labels of a quantity's magnitude, in its display unit.
    auto labelOf = [&](auto quantity) -> const testing_support::RecordedText* {
        const std::string unit = std::string(" ") + quantity.abbr();
        for (const auto& t : surface.canvas.texts) {
            if (t.text.size() <= unit.size() || t.text.compare(t.text.size() - unit.size(), unit.size(), unit) != 0)
                continue;
            if (std::fabs(std::fabs(std::strtod(t.text.c_str(), nullptr)) - std::fabs(quantity.conv())) < 0.02)
                return &t;
        }
        return nullptr;
    };
    EXPECT_NE(labelOf(Moment(peak)), nullptr) << Moment(peak).conv() << " in " << joined;
    const auto* left = labelOf(Force(R - w * a));
    const auto* right = labelOf(Force(R - w * a - P));
    ASSERT_NE(left, nullptr) << R - w * a << " in " << joined;
    ASSERT_NE(right, nullptr) << R - w * a - P << " in " << joined;
    EXPECT_NEAR(left->x, right->x, 0.5);
}

TEST_F(ColumnResultView, AnEnvelopeOfInPlaneLoadsHasNoMinorAxisPanels) {
    ColumnModelSpec spec;
    spec.loads = {{0, 1, 72.0, 0.0, 500.0}};
    solveAndShow(spec, false, true);
    // An envelope keeps its minima where a case keeps coordinates: those are
    // not weak-axis forces.
    EXPECT_EQ(column->GetIsWeakAxisLoads(), 0);
    EXPECT_EQ(count("Shear - Y"), 1);
    EXPECT_EQ(count("Shear - X"), 0);
}

// The shear diagram of hand-made results drawn into a fixed window, so that
// model units map to pixels one to one (y up).
class ColumnShearSplit : public ColumnDrawingTest {
protected:
    // One span of point lines at these stations with these shears.
    void draw(const std::vector<double>& loc, const std::vector<double>& vy) {
        diagrams::PlotResults plot;
        plot.elements.resize(1);
        plot.elements[0].group = 1;
        plot.elements[0].spans.resize(1);
        for (std::size_t i = 0; i < loc.size(); ++i) {
            std::array<double, 13> p{};
            p[diagrams::LOC] = loc[i];
            p[diagrams::VY] = vy[i];
            plot.elements[0].spans[0].push_back(p);
        }
        Graphics& g = *column->PGraphics();
        g.setPlotMode(PLOT_GEOMETRY);
        g.End3D();
        ASSERT_TRUE(g.Init3d());
        theApp().structureKind = 0;
        g.setViewport(0, 0, 100, 100);
        g.calculateViewportScale(0, -600, 1200, 200, 0);
        surface.canvas.reset();
        diagrams::ForceDiagram d;
        d.fontSize = 12;
        d.crossingX = &x;
        d.crossingY = &y;
        double ys = 1.0, xs = 1.0;
        diagrams::drawForceDiagram(g, plot, d, ys, xs, 1.0, nullptr, nullptr);
    }
    float x = -1.0f, y = -1.0f;
};

TEST_F(ColumnShearSplit, TheFirstCrossingOfAnEvenIntervalIsSplitThereTheSecondIsNot) {
    draw({0, 100, 200, 300, 400, 500}, {-50, -10, 30, 60, -20, -40});
    // Split where -10 at 100 and 30 at 200 meet the base line: at 125.
    EXPECT_FLOAT_EQ(x, 125.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    // Five segments, two triangles each; the split one's triangles meet at
    // the crossing, whose pixel lies on the base line.
    const auto fill = trianglesOf(blue);
    ASSERT_EQ(fill.size(), 10u);
    double gx = 0, gy = 0;
    column->PGraphics()->project(125, 0, gx, gy);
    int atCrossing = 0;
    for (const auto& t : fill)
        for (int k = 0; k < 3; ++k) atCrossing += std::fabs(t.x[k] - gx) < 1.0 && std::fabs(t.y[k] - gy) < 1.0;
    EXPECT_EQ(atCrossing, 2);
}

TEST_F(ColumnShearSplit, AnIntervalOfAnotherWidthIsNotSplit) {
    draw({0, 100, 250, 300}, {-10, 30, 40, 50});
    EXPECT_FLOAT_EQ(x, -1.0f);
    draw({0, 100, 200}, {-10, -5, 30});
    // The last segment of a span has no following interval: filled whole.
    EXPECT_FLOAT_EQ(x, -1.0f);
}

} // namespace
} // namespace column_test
