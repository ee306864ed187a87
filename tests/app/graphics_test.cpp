// Graphics on the recording canvas: rounding, degenerate polygons, arrow
// heads, colour substitution, fonts, arcs, and the view arithmetic.

#include "core/number_field.h"
#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "graphics/result_diagrams.h"
#include "support/recording_canvas.h"
#include "support/scripted_message_box.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>

using testing_support::RecordingSurface;

namespace {

constexpr double pi = std::numbers::pi;

// An 800 x 600 view whose projection maps model (x, y) to pixel (x, 600 - y).
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        theApp().structureKind = 0;
        graphics = std::make_unique<Graphics>(nullptr);
        graphics->End3D();
        graphics->Init3d();
        graphics->openWorkstation();
        graphics->BeginDraw();
        graphics->ClearViewPort();
        graphics->calculateViewportScale(0, 0, 800, 600, 0);
        surface.canvas.reset();
    }
    void TearDown() override { graphics.reset(); }

    RecordingSurface surface{800, 600};
    std::unique_ptr<Graphics> graphics;
    testing_support::RecordingCanvas& canvas = surface.canvas;
};

TEST_F(GraphicsTest, LineCoordinatesAreRoundedToWholeModelUnitsHalvesAwayFromZero) {
    graphics->drawLine(0.4, 0.6, 10.5, -2.5);
    ASSERT_EQ(canvas.lines.size(), 1u);
    EXPECT_NEAR(canvas.lines[0].x1, 0.0, 1e-6);
    EXPECT_NEAR(canvas.lines[0].y1, 599.0, 1e-6);
    EXPECT_NEAR(canvas.lines[0].x2, 11.0, 1e-6);
    EXPECT_NEAR(canvas.lines[0].y2, 603.0, 1e-6);
}

TEST_F(GraphicsTest, DegeneratePolygonsAreRefusedAndDrawNothing) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2, x3, y3, x4, y4;
        int result;
        std::size_t triangles;
    };
    const Case cases[] = {
        {"three equal x", 5, 0, 5, 10, 5, 20, 1e100, 0, -1, 0},
        {"three equal y", 0, 7, 10, 7, 20, 7, 1e100, 0, -1, 0},
        {"x equal after rounding", 0.2, 0, 0.4, 10, -0.3, 20, 1e100, 0, -1, 0},
        {"a real triangle", 0, 0, 10, 0, 5, 10, 1e100, 0, 1, 1},
        {"a flat quadrilateral", 0, 3, 10, 3, 20, 3, 30, 3, -1, 0},
        {"a real quadrilateral", 0, 0, 10, 0, 10, 10, 0, 10, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.reset();
        EXPECT_EQ(graphics->drawFilledPolygon(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.result);
        EXPECT_EQ(canvas.triangles.size(), c.triangles);
    }
    const jt2 flat[] = {{0, 5}, {10, 5}, {20, 5}, {30, 5}};
    EXPECT_EQ(graphics->drawFilledPolygon(flat, 4), -1);
    EXPECT_EQ(graphics->drawFilledPolygon(flat, 0), -1);
}

TEST_F(GraphicsTest, QuadrilateralsAreOutlinedInGeometryModeOnlyUnlessAskedOnce) {
    graphics->SetBrushColor(gfx::rgb(0, 0, 255));
    ASSERT_EQ(graphics->drawFilledPolygon(0, 0, 10, 0, 10, 10, 0, 10), 1);
    EXPECT_EQ(canvas.lines.size(), 4u);
    EXPECT_EQ(canvas.triangles[0].colour, gfx::rgb(0, 0, 255));
    // The outline is black, which a black background turns white.
    EXPECT_EQ(canvas.lines[0].colour, gfx::WHITE);

    graphics->setPlotMode(PLOT_LOAD);
    canvas.reset();
    graphics->drawFilledPolygon(0, 0, 10, 0, 10, 10, 0, 10);
    EXPECT_EQ(canvas.lines.size(), 0u);
    graphics->RequestOutline();
    graphics->drawFilledPolygon(0, 0, 10, 0, 10, 10, 0, 10);
    graphics->drawFilledPolygon(0, 0, 10, 0, 10, 10, 0, 10);
    EXPECT_EQ(canvas.lines.size(), 4u);
}

TEST_F(GraphicsTest, ClosingPointReplacesTheFirstPointOnce) {
    graphics->setPlotMode(PLOT_LOAD);
    graphics->SetClosingPoint(-5, 5);
    graphics->drawFilledPolygon(0, 0, 10, 0, 10, 10, 0, 10);
    ASSERT_EQ(canvas.triangles.size(), 2u);
    // Second triangle: P4, closing point, P3.
    EXPECT_NEAR(canvas.triangles[1].x[1], -5.0, 1e-6);
    EXPECT_NEAR(canvas.triangles[1].y[1], 595.0, 1e-6);
    canvas.reset();
    graphics->drawFilledPolygon(0, 0, 10, 0, 10, 10, 0, 10);
    EXPECT_NEAR(canvas.triangles[1].x[1], 0.0, 1e-6);
}

TEST_F(GraphicsTest, ArrowHeadsSitAtTheTipAndMoveOnlyInGeometryMode) {
    graphics->setPlotMode(PLOT_LOAD);
    graphics->drawArrow(0, 0, 100, 0);
    ASSERT_EQ(canvas.triangles.size(), 1u);
    const auto& head = canvas.triangles[0];
    // Head 100/15 long and 100/45 wide each side, rounded: (93, 2), (93, -2), (100, 0).
    EXPECT_NEAR(head.x[0], 93.0, 1e-6);
    EXPECT_NEAR(head.y[0], 598.0, 1e-6);
    EXPECT_NEAR(head.x[1], 93.0, 1e-6);
    EXPECT_NEAR(head.y[1], 602.0, 1e-6);
    EXPECT_NEAR(head.x[2], 100.0, 1e-6);
    EXPECT_NEAR(head.y[2], 600.0, 1e-6);
    EXPECT_EQ(canvas.lines.size(), 4u); // three sides and the shaft

    canvas.reset();
    graphics->drawArrow(0, 0, 0, -100);
    ASSERT_EQ(canvas.triangles.size(), 1u);
    EXPECT_NEAR(canvas.triangles[0].x[0], 2.0, 1e-6);
    EXPECT_NEAR(canvas.triangles[0].y[0], 693.0, 1e-6);

    canvas.reset();
    graphics->drawArrow(5, 5, 5.00001, 5.00001);
    EXPECT_TRUE(canvas.triangles.empty());
    EXPECT_TRUE(canvas.lines.empty());

    // On the geometry picture the head corners move 30 across and 20 up.
    graphics->setPlotMode(PLOT_GEOMETRY);
    canvas.reset();
    graphics->drawArrow(0, 0, 100, 0);
    ASSERT_EQ(canvas.triangles.size(), 1u);
    EXPECT_DOUBLE_EQ(canvas.triangles[0].x[0], 123.0); // 93.33 + 30
    EXPECT_NEAR(canvas.triangles[0].y[0], 600.0 - 22.0, 1e-6);
    EXPECT_DOUBLE_EQ(canvas.triangles[0].x[1], 63.0); // 93.33 - 30
    EXPECT_NEAR(canvas.triangles[0].y[1], 600.0 - 18.0, 1e-6);
}

TEST(GraphicsColours, BackgroundColoursAreReplacedAndYellowTurnsBlackOnWhite) {
    struct Case {
        const char* name;
        gfx::Colour background, given;
        gfx::Colour line, brush, text;
    };
    const gfx::Colour yellow = gfx::rgb(255, 255, 0), red = gfx::rgb(255, 0, 0);
    const Case cases[] = {
        {"black on black", gfx::BLACK, gfx::BLACK, gfx::WHITE, gfx::WHITE, gfx::WHITE},
        {"yellow on black", gfx::BLACK, yellow, yellow, yellow, yellow},
        {"white on white", gfx::WHITE, gfx::WHITE, gfx::BLACK, gfx::BLACK, gfx::BLACK},
        {"yellow on white", gfx::WHITE, yellow, gfx::BLACK, yellow, gfx::BLACK},
        {"red on white", gfx::WHITE, red, red, red, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface(100, 100, c.background);
        Graphics g(nullptr);
        g.openWorkstation();
        EXPECT_EQ(g.GetContrastColor(), c.background == gfx::BLACK ? gfx::WHITE : gfx::BLACK);
        EXPECT_EQ(g.GetTextColor(), g.GetContrastColor());
        g.setLineType(Graphics::FILL_SOLID, c.given);
        g.SetBrushColor(c.given);
        g.setTextColor(c.given);
        EXPECT_EQ(g.GetLineColor(), c.line);
        EXPECT_EQ(g.GetBrushColor(), c.brush);
        EXPECT_EQ(g.GetTextColor(), c.text);
    }
}

TEST_F(GraphicsTest, FontHeightsAnglesAndAlignments) {
    struct Case {
        int size;
        int height;
    };
    for (const Case& c : {Case{10, 15}, Case{12, 18}, Case{11, 16}}) {
        SCOPED_TRACE(c.size);
        canvas.reset();
        graphics->setFontType("Arial", c.size, 700, 1);
        graphics->DrawpositiveText(10.7, 20.2, "Span 1");
        ASSERT_EQ(canvas.texts.size(), 1u);
        EXPECT_EQ(canvas.texts[0].font.height, c.height);
        EXPECT_EQ(canvas.texts[0].font.weight, 700);
        EXPECT_NEAR(canvas.texts[0].x, 10.0, 1e-6);
        EXPECT_NEAR(canvas.texts[0].y, 20.0, 1e-6);
        EXPECT_NEAR(canvas.texts[0].angle, 0.0, 1e-6);
    }

    graphics->setTextAngle(-1.0, 1.0);
    EXPECT_DOUBLE_EQ(graphics->GetTextAngle(), 45.0);
    EXPECT_DOUBLE_EQ(graphics->GetReferenceAngle(), 45.0);
    graphics->setTextAlignment("bottom_center");
    canvas.reset();
    graphics->DrawTextWithSprite(100, 100, "12.5 kip");
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].font, (gfx::Font{"Arial", 15, 700}));
    EXPECT_NEAR(canvas.texts[0].angle, 45.0 * 0.0174, 1e-12);
    EXPECT_NEAR(canvas.texts[0].x, 100.0, 1e-6);
    EXPECT_NEAR(canvas.texts[0].y, 500.0, 1e-6);
    EXPECT_EQ(canvas.texts[0].format & (gfx::DT_BOTTOM | gfx::DT_CENTER), gfx::DT_BOTTOM | gfx::DT_CENTER);
    EXPECT_TRUE(canvas.texts[0].format & gfx::DT_NOCLIP);

    graphics->setTextAngle(5.0, 0.00005);
    EXPECT_DOUBLE_EQ(graphics->GetTextAngle(), 0.0);
    graphics->setTextAlignment("MIDDLE");
    EXPECT_EQ(graphics->GetTextAlignment(), gfx::DT_TOP | gfx::DT_LEFT | gfx::DT_SINGLELINE);
}

TEST_F(GraphicsTest, ArcsEndWhateverTheirAngles) {
    struct Case {
        const char* name;
        double start, sweep;
    };
    const Case cases[] = {
        {"sweep 0 is a full circle", 0.0, 0.0},
        {"a quarter", 0.0, pi / 2},
        {"backwards", 1.0, -2.0},
        // Past 2π the angle is reduced for drawing: counting steps, not
        // waiting for the angle to meet its end, ends this arc.
        {"across the turn from a start near it", 6.0, 1.0},
        {"a huge start", 1e300, 1.0},
        {"a huge sweep", 0.0, 1e300},
        {"a huge negative sweep", 3.0, -1e250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.reset();
        graphics->drawArc(400, 300, c.start, c.sweep, 100);
        EXPECT_EQ(canvas.lines.size(), 159u);
    }
    canvas.reset();
    graphics->drawArc(400, 300, std::nan(""), 1.0, 100);
    EXPECT_TRUE(canvas.lines.empty());

    // The quarter arc ends at its end angle within one step.
    canvas.reset();
    graphics->drawArc(0, 0, 0.0, pi / 2, 100);
    EXPECT_NEAR(canvas.lines.back().x2, 0.0 + 1.0, 2.0);
    EXPECT_NEAR(canvas.lines.back().y2, 600.0 - 100.0, 1.0);
}

TEST_F(GraphicsTest, ArcArrowsAndTheirLabel) {
    graphics->setPlotMode(PLOT_LOAD);
    graphics->drawArcArrow(0, 0, 0.0, pi / 2, 100);
    // A head at the start, a head at the end: two filled triangles.
    EXPECT_EQ(canvas.triangles.size(), 2u);
    ASSERT_EQ(canvas.texts.size(), 1u);
    // 90.00 in degrees, zeros trimmed from both ends.
    EXPECT_EQ(canvas.texts[0].text.rfind("90. ", 0), 0u) << canvas.texts[0].text;
    canvas.reset();
    graphics->drawArc(0, 0, 0.0, pi / 2, 100);
    EXPECT_TRUE(canvas.triangles.empty());
    EXPECT_TRUE(canvas.texts.empty());
}

TEST(GraphicsDevice, NoViewMeansNoDeviceAndNoMessageAFailedDeviceIsReported) {
    testing_support::ScriptedMessageBox boxes;
    {
        Graphics g(nullptr);
        EXPECT_FALSE(g.Init3d());
        g.drawLine(0, 0, 10, 10); // nothing to draw on, nothing happens
    }
    EXPECT_TRUE(boxes.shown().empty());

    RecordingSurface surface(100, 100);
    surface.failDevice = true;
    Graphics g(nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Could not create Device");
    EXPECT_EQ(g.GetDevice(), nullptr);
}

TEST(GraphicsDevice, EveryPaintMakesTheDeviceAnewAndEndDrawPresents) {
    RecordingSurface surface(200, 100, gfx::WHITE);
    Graphics g(nullptr);
    EXPECT_EQ(surface.devicesCreated, 1);
    g.End3D();
    EXPECT_EQ(surface.devicesReleased, 1);
    ASSERT_TRUE(g.Init3d());
    g.BeginDraw();
    ASSERT_FALSE(surface.canvas.clears.empty());
    EXPECT_EQ(surface.canvas.clears.back().colour, gfx::WHITE);
    EXPECT_EQ(surface.canvas.clears.back().area, (gfx::PixelRect{0, 0, 200, 100}));
    g.EndDraw();
    EXPECT_EQ(surface.canvas.presents, 1);
    // On white an envelope minimum is laid on as it is (see the picture
    // tests); the combination is for dark backgrounds.
    g.setBlendCombine(true);
    EXPECT_EQ(surface.canvas.blend, gfx::Blend::Off);
    surface.background = gfx::BLACK;
    g.BeginDraw();
    g.setBlendCombine(true);
    EXPECT_EQ(surface.canvas.blend, gfx::Blend::Combine);
    g.BeginDraw();
    EXPECT_EQ(surface.canvas.blend, gfx::Blend::Off);
}

// ---- View arithmetic --------------------------------------------------------

TEST(GraphicsViewport, PerCentViewportsOfTheDrawingArea) {
    struct Case {
        double x1, y1, x2, y2;
        int x, y, width, height;
    };
    const Case cases[] = {
        {-5, 10, 120, 80, 0, 60, 800, 420},
        {50, 50, 50.1, 50.1, 400, 300, 5, 5},
        {0, 0, 100, 100, 0, 0, 800, 600},
        {std::nan(""), 0, std::nan(""), 50, 0, 0, 800, 300},
        {80, 80, 20, 20, 640, 480, 480, 360},
    };
    RecordingSurface surface(800, 600);
    Graphics g(nullptr);
    g.openWorkstation();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2);
        g.setViewport(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(g.GetViewportX(), c.x);
        EXPECT_EQ(g.GetViewportY(), c.y);
        EXPECT_EQ(g.GetViewportWidth(), c.width);
        EXPECT_EQ(g.GetViewportHeight(), c.height);
    }
}

TEST(GraphicsViewport, BeamExtentsBecomeAProjectionWithMargins) {
    struct Case {
        const char* name;
        double xmin, ymin, xmax, ymax;
        int centre;
        double baseX, baseY, width, height;
        double left, right, bottom, top;
    };
    const Case cases[] = {
        {"small extents are raised to 10", 0.5, 0.5, 3.2, 2.0, 0, 0, 0, 10, 10, 0.5 - 0.0, 3.2, 0.5, 2.0},
        {"origin at zero: no widening", 0, 0, 100, 50, 0, 0, 0, 100, 50, 0, 100, 0, 50},
        // view origin (100, -40): 0.37 x 100 each side in x, 0.25 x 40 in y.
        {"a beam away from the origin", 100, -40, 388, 20, 0, 100, -40, 288, 60, 63, 425, -50, 30},
        // centred in 800 x 600: origin (0 - 350, 0 + 325).
        {"centred", 0, 0, 100, 50, 1, 0, 0, 100, 50, -129.5, 229.5, -81.25, 131.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theApp().structureKind = 0;
        RecordingSurface surface(800, 600);
        Graphics g(nullptr);
        g.openWorkstation();
        g.calculateViewportScale(c.xmin, c.ymin, c.xmax, c.ymax, c.centre);
        EXPECT_DOUBLE_EQ(g.GetBaseX(), c.baseX);
        EXPECT_DOUBLE_EQ(g.GetBaseY(), c.baseY);
        EXPECT_DOUBLE_EQ(g.GetExtentWidth(), c.width);
        EXPECT_DOUBLE_EQ(g.GetExtentHeight(), c.height);
        EXPECT_NEAR(g.GetProjectionLeft(), c.left, 1e-4);
        EXPECT_NEAR(g.GetProjectionRight(), c.right, 1e-4);
        EXPECT_NEAR(g.GetProjectionBottom(), c.bottom, 1e-4);
        EXPECT_NEAR(g.GetProjectionTop(), c.top, 1e-4);
        EXPECT_EQ(g.GetDeviceViewport(), (gfx::PixelRect{0, 0, 800, 600}));
    }
}

TEST(GraphicsViewport, BeamResultPanelsStackInRowsAndColumns) {
    theApp().structureKind = 0;
    RecordingSurface surface(800, 600);
    Graphics g(nullptr);
    g.openWorkstation();
    // Display needs a solution; without a project it falls back, so the
    // variant is called directly.
    g.panelColumns = 1;
    g.panelsInColumn = 3;
    g.currentRow = 1;
    const int h = (600 - 150) / 3;
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        g.calculateViewportScale(0, 0, 100, 10, 0);
        g.setViewDisplay(0);
        EXPECT_EQ(g.GetDeviceViewport(), (gfx::PixelRect{0, row == 1 ? 50 : (row - 1) * h + 50, 800, h}));
        EXPECT_DOUBLE_EQ(g.GetProjectionLeft(), 0.0);
        EXPECT_DOUBLE_EQ(g.GetProjectionRight(), 100.0);
    }

    // Two columns: after row 3 the second column starts with the panels left.
    g.panelColumns = 2;
    g.panelCount = 5;
    g.panelsInColumn = 3;
    g.currentColumn = 1;
    g.currentRow = 3;
    surface.canvas.reset();
    g.setViewDisplay(0);
    EXPECT_EQ(g.GetDeviceViewport().x, 0);
    EXPECT_EQ(g.GetDeviceViewport().width, 400);
    EXPECT_EQ(g.currentColumn, 2);
    EXPECT_EQ(g.currentRow, 1);
    EXPECT_EQ(g.panelsInColumn, 2);
    EXPECT_EQ(surface.canvas.clears.size(), 1u);
    g.setViewDisplay(0);
    EXPECT_EQ(g.GetDeviceViewport().x, 400);
    EXPECT_EQ(g.GetDeviceViewport().height, (600 - 150) / 2);

    // Without a grid only the projection changes.
    g.panelColumns = 0;
    g.calculateViewportScale(-10, -10, 10, 10, 0);
    const gfx::PixelRect before = g.GetDeviceViewport();
    g.setViewDisplay(0);
    EXPECT_EQ(g.GetDeviceViewport(), before);
    // The extents as the beam view left them: widened by 0.37 x 10.
    EXPECT_NEAR(g.GetProjectionLeft(), -13.7, 1e-6);
}

TEST(GraphicsViewport, ColumnPanelsAndTheSectionPanel) {
    theApp().structureKind = 1;
    RecordingSurface surface(800, 600);
    Graphics g(nullptr);
    g.openWorkstation();
    g.columnPanelRequest = true;
    g.calculateViewportScale(0, 0, 10, 144, 0);
    // Geometry: half the width, 280 pixels kept for captions.
    EXPECT_EQ(g.GetDeviceViewport(), (gfx::PixelRect{0, 105, 400, 320}));
    EXPECT_FALSE(g.columnPanelRequest);

    g.sectionPanelRequest = true;
    g.calculateViewportScale(-2, -6, 2, 6, 0);
    EXPECT_EQ(g.GetDeviceViewport(), (gfx::PixelRect{400, 105, 400, 303}));
    EXPECT_TRUE(g.sectionPanelRequest); // kept in Geometry mode

    g.setPlotMode(PLOT_LOAD);
    g.calculateViewportScale(-2, -6, 2, 6, 0);
    EXPECT_FALSE(g.sectionPanelRequest); // cleared in Load mode
    theApp().structureKind = 0;
}

// Notes written over the panels that reach below their usual top push both
// panels down by as much; their lower edges stay. A new picture forgets them.
TEST(GraphicsViewport, ColumnPanelsStartBelowTheNotesWrittenOverThem) {
    theApp().structureKind = 1;
    RecordingSurface surface(800, 600);
    Graphics g(nullptr);
    g.openWorkstation();
    g.topTextBottom = 103.0; // ends above the usual top, 2 pixels clear
    g.columnPanelRequest = true;
    g.calculateViewportScale(0, 0, 10, 144, 0);
    EXPECT_EQ(g.GetDeviceViewport(), (gfx::PixelRect{0, 105, 400, 320}));

    g.topTextBottom = 150.4;
    g.columnPanelRequest = true;
    g.calculateViewportScale(0, 0, 10, 144, 0);
    EXPECT_EQ(g.GetDeviceViewport(), (gfx::PixelRect{0, 153, 400, 272}));
    g.sectionPanelRequest = true;
    g.calculateViewportScale(-2, -6, 2, 6, 0);
    EXPECT_EQ(g.GetDeviceViewport(), (gfx::PixelRect{400, 153, 400, 255}));

    g.openWorkstation();
    EXPECT_EQ(g.topTextBottom, 0.0);
    theApp().structureKind = 0;
}

TEST(GraphicsText, WrapBreaksAtSpacesAndInsideAWordOnlyWhenItAloneIsTooWide) {
    // One unit a byte.
    auto measure = [](const std::string& t) { return static_cast<double>(t.size()); };
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"For Axial Buckling", 18, {"For Axial Buckling"}},
        {"For Axial Buckling", 17, {"For Axial", "Buckling"}},
        {"For Axial Buckling", 9, {"For Axial", "Buckling"}},
        {"a  b   c", 3, {"a b", "c"}},
        {"Points@24,48,72,96 (Top)", 10, {"Points@24,", "48,72,96", "(Top)"}},
        {"ab 12\xC2\xB0\xC2\xB0", 4, {"ab", "12\xC2\xB0", "\xC2\xB0"}},
        {"Widths : 3-1/2\",5-1/2\",3-1/2\"", 15, {"Widths :", "3-1/2\",5-1/2\",", "3-1/2\""}},
        {"Widths : 3-1/2\",5-1/2\",3-1/2\"", 9, {"Widths :", "3-1/2\",", "5-1/2\",", "3-1/2\""}},
        {"a 12345678,9", 4, {"a", "1234", "5678", ",9"}},
        {"", 10, {}},
        {"   ", 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(diagrams::wrapText(c.text, c.width, measure), c.lines);
    }
}

TEST(GraphicsViewport, ColumnResultPanelsAdvanceRowsThenColumns) {
    RecordingSurface surface(800, 600);
    Graphics g(nullptr);
    g.openWorkstation();
    g.panelColumns = 2;
    g.panelsInColumn = 4;
    g.currentColumn = 1;
    g.currentRow = 0;
    const int h = (600 - 100) / 4;
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        g.setViewDisplayColumn(0);
        EXPECT_EQ(g.GetDeviceViewport(), (gfx::PixelRect{0, row == 0 ? 50 : row * h + 50, 400, h}));
    }
    EXPECT_EQ(g.currentColumn, 2);
    EXPECT_EQ(g.currentRow, 0);
    g.setViewDisplayColumn(0);
    EXPECT_EQ(g.GetDeviceViewport().x, 400);
    EXPECT_DOUBLE_EQ(g.panelLeft, 400.0);
}

// ---- Plot settings ------------------------------------------------------------

TEST(GraphicsSettings, GraphicsLinesRoundTrip) {
    Graphics written(nullptr);
    written.setPlotMode(PLOT_LOAD);
    written.setCaseOrComb(2);
    written.setPlotLoads(0);
    written.setPlotTorsion(1);
    written.setPlotDesignChecks(0);
    written.setLoadModeCase("Floor Live");
    written.setLoadCaseToPlot("Dead");
    written.setLoadCombToPlot("D + L");
    written.setLoadEnvelopeToPlot("Envelope 1");
    std::ostringstream out;
    written.Write(out);
    EXPECT_EQ(out.str(),
              "GraphicsPlotMode=Load\n"
              "GraphicsCaseOrComb=Envelope\n"
              "GraphicsPlotLoads=No\n"
              "GraphicsPlotShear=Yes\n"
              "GraphicsPlotMoment=Yes\n"
              "GraphicsPlotTorsion=Yes\n"
              "GraphicsPlotDeflection=Yes\n"
              "GraphicsPlotDesignChecks=No\n"
              "GraphicsLoadModeCaseToPlot=Floor Live\n"
              "GraphicsDisplayModeCaseToPlot=Dead\n"
              "GraphicsDisplayModeCombinationToPlot=D + L\n"
              "GraphicsDisplayModeEnvelopeToPlot=Envelope 1\n");

    Graphics read(nullptr);
    std::istringstream in(out.str());
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        read.Read(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str());
    }
    std::ostringstream again;
    read.Write(again);
    EXPECT_EQ(again.str(), out.str());
}

TEST(GraphicsSettings, ReadingRules) {
    struct Case {
        const char* key;
        const char* value;
        int loads;
        int mode;
        int caseOrComb;
        bool refused; // told to the user; the value held before stays
    };
    const Case cases[] = {
        {"GraphicsPlotLoads", "yes", 1, PLOT_GEOMETRY, 1, false},
        {"GraphicsPlotLoads", "No", 0, PLOT_GEOMETRY, 1, false},
        {"graphicsplotloads", "true", 1, PLOT_GEOMETRY, 1, true},
        {"GraphicsPlotLoads", "0", 0, PLOT_GEOMETRY, 1, false},
        // Display without a solution shows the geometry; Detail is never kept.
        {"GraphicsPlotMode", "Display", 1, PLOT_GEOMETRY, 1, false},
        {"GraphicsPlotMode", "detail", 1, PLOT_GEOMETRY, 1, false},
        {"GraphicsPlotMode", "RENDER", 1, PLOT_RENDER, 1, false},
        {"GraphicsPlotMode", "Sideways", 1, PLOT_GEOMETRY, 1, true},
        {"GraphicsCaseOrComb", "case", 1, PLOT_GEOMETRY, 0, false},
        {"GraphicsCaseOrComb", "Both", 1, PLOT_GEOMETRY, 1, true},
        {"GraphicsUnknown", "1", 1, PLOT_GEOMETRY, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "=" << c.value);
        Graphics g(nullptr);
        const long before = kel::refusedEntries() + kel::unknownKeys();
        g.Read(c.key, c.value);
        EXPECT_EQ(g.GetPlotLoads(), c.loads);
        EXPECT_EQ(g.GetPlotMode(), c.mode);
        EXPECT_EQ(g.GetCaseOrComb(), c.caseOrComb);
        EXPECT_EQ(kel::refusedEntries() + kel::unknownKeys() > before, c.refused);
    }
    Graphics g(nullptr);
    g.setCaseOrComb(3);
    EXPECT_EQ(g.GetCaseOrComb(), 1);
    g.setCaseOrComb(-1);
    EXPECT_EQ(g.GetCaseOrComb(), 1);
    g.setPlotMode(7);
    EXPECT_EQ(g.GetPlotMode(), PLOT_GEOMETRY);
}

} // namespace
