// The beam's pictures on the recording canvas: the decade scale of the
// diagrams, the panel layout of the result view, the margins around the beam,
// and the Geometry and Load pictures of a two-span beam.

#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "beam/beam_drawing.h"
#include "beam_fixture.h"
#include "support/recording_canvas.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace beam_test {
namespace {

using beam_drawing::Viewport;
using testing_support::RecordedTriangle;

// Checks the beam's drawing code in two ways: the functions for scale, panels and margins are
// called directly with known numbers, while whole pictures are painted and read back from the
// recorded triangles, lines and texts. A picture test puts its data on the fixture's beam, calls
// paint with a plot mode, then filters the recording by colour or by exact text. Data and units
// have to be set before paint, which sets up the beam and draws in one go. Tests that change the
// units call inches() at their end. The last two tests paint nothing: they follow mouse clicks and
// a write and read of the plot settings.
TEST(BeamDrawingScale, DecadeScaleBringsRangesIntoHundredToThousand) {
    struct Case {
        double range, scale;
    };
    // Both ends of the interval count as inside, so 100 and 1000 keep scale 1. Outside it the
    // scale is a power of ten: 2500 * 0.1 = 250 and 0.05 * 1e4 = 500.
    const Case cases[] = {
        {100.0, 1.0}, {1000.0, 1.0}, {2500.0, 0.1}, {50.0, 10.0}, {288.0, 1.0}, {0.05, 1e4}, {2.5e6, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        const double k = beam_drawing::decadeScale(c.range);
        // The ratio is compared, not the difference: the scales run from 1e-4 to 1e4, and one
        // absolute tolerance would be far looser for the small ones.
        EXPECT_NEAR(k / c.scale, 1.0, 1e-9);
        EXPECT_GE(c.range * k, 100.0 - 1e-9);
        EXPECT_LE(c.range * k, 1000.0 + 1e-9);
    }
}

// No power of ten brings zero, a negative number, NaN or infinity into 100 to 1000, so a search by
// repeated factors of ten would not end. Such ranges must give exactly 1.0.
TEST(BeamDrawingScale, RangeWithNoLengthKeepsScaleOneInsteadOfLoopingForEver) {
    for (double range : {0.0, -0.0, -5.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(range);
        EXPECT_EQ(beam_drawing::decadeScale(range), 1.0);
    }
}

// Failures here are reported at these shared lines, so callers set a SCOPED_TRACE to show which
// panel count was being checked. y1 is the lower edge: in these layouts y grows upwards, unlike on
// the canvas.
void expectViewport(const Viewport& v, double x1, double y1, double x2, double y2) {
    EXPECT_DOUBLE_EQ(v.x1, x1);
    EXPECT_DOUBLE_EQ(v.y1, y1);
    EXPECT_DOUBLE_EQ(v.x2, x2);
    EXPECT_DOUBLE_EQ(v.y2, y2);
}

// The argument counts the beam's own panel too, so panelLayout(4) yields three diagrams. Up to
// three panels share one column; four open a second one. In a column of three the diagrams start
// at 68, 39 and 10, in steps of 29, each 20 high. Sizes are asserted first because the checks then
// index into the vector.
TEST(BeamDrawingLayout, PanelsStackTopDownAndTheBeamTakesTheRest) {
    {
        SCOPED_TRACE("the beam alone");
        const auto layout = beam_drawing::panelLayout(1);
        EXPECT_EQ(layout.columns, 1);
        EXPECT_TRUE(layout.diagrams.empty());
        expectViewport(layout.beam, 2, 8, 98, 88);
    }
    {
        SCOPED_TRACE("one diagram");
        const auto layout = beam_drawing::panelLayout(2);
        ASSERT_EQ(layout.diagrams.size(), 1u);
        expectViewport(layout.diagrams[0], 2, 53, 98, 88);
        expectViewport(layout.beam, 2, 8, 98, 45);
    }
    {
        SCOPED_TRACE("two diagrams");
        const auto layout = beam_drawing::panelLayout(3);
        ASSERT_EQ(layout.diagrams.size(), 2u);
        EXPECT_EQ(layout.rows, 3);
        expectViewport(layout.diagrams[0], 2, 68, 98, 88);
        expectViewport(layout.diagrams[1], 2, 39, 98, 59);
        expectViewport(layout.beam, 2, 8, 98, 30);
    }
    {
        SCOPED_TRACE("three diagrams: the beam alone in the second column");
        const auto layout = beam_drawing::panelLayout(4);
        EXPECT_EQ(layout.columns, 2);
        ASSERT_EQ(layout.diagrams.size(), 3u);
        expectViewport(layout.diagrams[0], 2, 68, 50, 88);
        expectViewport(layout.diagrams[1], 2, 39, 50, 59);
        expectViewport(layout.diagrams[2], 2, 10, 50, 30);
        // With nothing above it in its column, the beam gets the full height from 8 to 88, not the
        // lowest slot of 8 to 30.
        expectViewport(layout.beam, 52, 8, 100, 88);
    }
    {
        SCOPED_TRACE("five diagrams");
        // Diagrams 0 to 2 fill the first column, so 3 and 4 take the two upper slots of the second
        // and the beam is left with the lowest.
        const auto layout = beam_drawing::panelLayout(6);
        ASSERT_EQ(layout.diagrams.size(), 5u);
        expectViewport(layout.diagrams[3], 52, 68, 100, 88);
        expectViewport(layout.diagrams[4], 52, 39, 100, 59);
        expectViewport(layout.beam, 52, 8, 100, 30);
    }
}

TEST(BeamDrawingLayout, MarginsFollowTheBeamKindAndLength) {
    const double S = 1200.0;
    struct Case {
        const char* name;
        bool flat;
        double feet;
        double left, right, bottom, top;
    };
    // The first two rows pin the limit for flat beams: exactly 100 ft already takes the long-beam
    // margins, 1200 / 8 = 150 at the sides, while 99.9 ft still takes 1200 / 2 = 600. A long
    // sloped beam has unequal sides, 60 on the left and 200 on the right.
    const Case cases[] = {
        {"flat, exactly 100 ft", true, 100.0, S / 8, S / 8, S / 4, S / 4},
        {"flat, 99.9 ft", true, 99.9, S / 2, S / 2, S / 6, S / 6},
        {"sloped, short", false, 40.0, S / 2, S / 2, S / 6, S / 6},
        {"sloped, 500 ft", false, 500.0, S / 20, S / 6, S / 20, S / 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = beam_drawing::geometryMargins(c.flat, c.feet, S);
        EXPECT_DOUBLE_EQ(m.left, c.left);
        EXPECT_DOUBLE_EQ(m.right, c.right);
        EXPECT_DOUBLE_EQ(m.bottom, c.bottom);
        EXPECT_DOUBLE_EQ(m.top, c.top);
    }
    // The panel count changes the margins as well: the left one is the full 1200 for the beam
    // alone and 2 * 1200 / 5 = 480 among four panels.
    const auto one = beam_drawing::beamPanelMargins(beam_drawing::panelLayout(1), 1, false, S);
    EXPECT_DOUBLE_EQ(one.left, S);
    EXPECT_DOUBLE_EQ(one.bottom, S / 4);
    const auto four = beam_drawing::beamPanelMargins(beam_drawing::panelLayout(4), 4, true, S);
    EXPECT_DOUBLE_EQ(four.left, 2 * S / 5);
    EXPECT_DOUBLE_EQ(four.top, S / 5);
}

class BeamDrawingTest : public BeamFixture {
protected:
    void SetUp() override {
        BeamFixture::SetUp();
        inches();
        theApp().structureKind = 0;
    }
    // Builds the beam and paints it in the plot mode, as the view does.
    void paint(int mode) {
        ASSERT_EQ(beam->setup(), 1);
        Graphics* g = beam->PGraphics();
        ASSERT_NE(g, nullptr);
        g->setPlotMode(mode);
        // The view is closed and opened again on each call, after the mode is set, so one test can
        // paint several modes in turn.
        g->End3D();
        ASSERT_TRUE(g->Init3d());
        // Emptied after Init3d and just before drawing, so that the recording holds what
        // drawObjects alone produced and counts such as presents == 1 apply to a single paint.
        surface.canvas.reset();
        beam->drawObjects();
    }
    // Returns copies in drawing order, matched on the exact colour. They stay valid when a later
    // paint resets the canvas.
    std::vector<RecordedTriangle> trianglesOf(gfx::Colour colour) const {
        std::vector<RecordedTriangle> found;
        for (const auto& t : surface.canvas.triangles)
            if (t.colour == colour) found.push_back(t);
        return found;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const auto& t : surface.canvas.texts) all.push_back(t.text);
        return all;
    }

    // Built with the fixture object, thus before SetUp runs, and new for every test. Its size in
    // pixels sets the scale of the pictures, so the tests derive pixels per inch from the drawing
    // itself.
    testing_support::RecordingSurface surface{1000, 700};
};

TEST_F(BeamDrawingTest, GeometryOfTwoSpansShowsMembersPinsAndSpanDimensions) {
    beam->setData(BEAM_FLOOR, "Two spans", "2@144", "0, 144, 288", "3@3.5", "12", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    paint(PLOT_GEOMETRY);
    EXPECT_EQ(surface.canvas.presents, 1);

    // Three pins: triangles of side 12 with their apex on the beam axis.
    auto pins = trianglesOf(gfx::rgb(0, 255, 255));
    ASSERT_EQ(pins.size(), 3u);
    // Sorting by the apex, point 0 of each triangle, frees the checks from the order in which the
    // pins are drawn.
    std::sort(pins.begin(), pins.end(), [](const auto& a, const auto& b) { return a.x[0] < b.x[0]; });
    const double left = pins[0].x[0], middle = pins[1].x[0], right = pins[2].x[0];
    EXPECT_LT(left, middle);
    EXPECT_NEAR(middle - left, right - middle, 1.0);
    // The outer pins stand 288 in apart, which gives the scale. If they were 576 pixels apart, it
    // would be 2 pixels per inch and half a pin's base, 6 in, would be 12 pixels.
    const double pixelsPerInch = (right - left) / 288.0;
    for (const auto& pin : pins) {
        EXPECT_NEAR(pin.x[1] - pin.x[0], 6 * pixelsPerInch, 1.0);
        // y runs down on the canvas: the base lies below the apex.
        EXPECT_GT(pin.y[1], pin.y[0]);
        EXPECT_NEAR(pin.y[0], pins[0].y[0], 0.5);
    }
    const double apex = pins[0].y[0], base = pins[0].y[1];

    // Two members, each a filled quadrilateral 12 in deep standing on the axis
    // where the pins' apexes are.
    const auto members = trianglesOf(beam->materials[0].GetMatlColor());
    // Each quadrilateral arrives as two triangles, hence four for two members.
    ASSERT_EQ(members.size(), 4u);
    // Since y runs down, the highest point is the smallest y. Starting top at the apex means that
    // members drawn below the axis would give a depth of zero and fail the ratio below.
    double top = apex, bottom = 0.0;
    for (const auto& t : members)
        for (int k = 0; k < 3; ++k) {
            top = std::min(top, t.y[k]);
            bottom = std::max(bottom, t.y[k]);
        }
    EXPECT_NEAR(bottom, apex, 0.5);
    // An equilateral triangle of side 12 is 12 * sqrt(3) / 2 = 10.3923 high. Dividing the member's
    // depth by the pin's height cancels the pixel scale and leaves about 1.155.
    EXPECT_NEAR((apex - top) / (base - apex), 12.0 / 10.3923, 0.1);

    const auto all = texts();
    // Whole texts are compared, so a "12" elsewhere in the picture does not count as a "1" or a
    // "2".
    auto count = [&](const std::string& text) { return std::count(all.begin(), all.end(), text); };
    EXPECT_EQ(count("1"), 1);
    EXPECT_EQ(count("2"), 1);
    // Both spans dimensioned at their length; the bearing row shows the clear
    // distance between the bearings of 3.5 in.
    EXPECT_EQ(count(MeasuredDistance(LENGTH, 144.0).createString()), 2);
    // Half a bearing is lost at each end of a span: 144 - 1.75 - 1.75 = 140.5.
    EXPECT_EQ(count(MeasuredDistance(LENGTH, 140.5).createString()), 2);
    EXPECT_EQ(count("Two spans"), 2);
    EXPECT_EQ(count("Type : Floor"), 1);
    EXPECT_EQ(count("Notes"), 1);
}

// Feet-inch texts carry their own marks: the notes add no unit after them,
// while decimal texts name their unit.
TEST_F(BeamDrawingTest, NotesNameTheUnitOnlyOfDecimalLengths) {
    beam->setData(BEAM_FLOOR, "Two spans", "2@144", "0, 144, 288", "3@3.5", "16", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    struct Row {
        int architectural;
        const char* spacing;
        const char* widths;
    };
    for (const Row& row : {Row{0, "Spacing : 16 in", "Support Widths : 3@3.5 in"},
                           Row{1, "Spacing : 16\"", "Support Widths : 3@3-1/2\""}}) {
        SCOPED_TRACE(row.architectural);
        // Has to precede paint, because the notes are turned into text while the picture is drawn.
        Units::SetArchitecturalNotation(row.architectural);
        paint(PLOT_GEOMETRY);
        const auto all = texts();
        EXPECT_EQ(std::count(all.begin(), all.end(), std::string(row.spacing)), 1) << testing::PrintToString(all);
        EXPECT_EQ(std::count(all.begin(), all.end(), std::string(row.widths)), 1);
    }
    inches();
}

// Support widths are section sizes: their note names the unit of sizes.
// In metric units "3@89 m" called 89 mm bearings 89 metres, and in decimal
// feet "3@3.5 ft" called 3.5 in bearings 3.5 feet.
TEST_F(BeamDrawingTest, SupportWidthsNoteNamesTheUnitOfSizes) {
    beam->setData(BEAM_FLOOR, "Two spans", "2@144", "0, 144, 288", "3@3.5", "16", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    struct Row {
        UnitsSystem system;
        UnitsValue length;
        const char* spacing;
        const char* widths;
    };
    // The data stay in inches and the texts are converted: 16 in is 0.4064 m or 1.33333 ft, and
    // 3.5 in is 88.9 mm, shown as 89. Spacing follows the chosen length unit, while the widths
    // stay in mm or in.
    for (const Row& row : {Row{SI, LENGTH_M, "Spacing : 0.406 m", "Support Widths : 3@89 mm"},
                           Row{US, LENGTH_FT, "Spacing : 1.33333 ft", "Support Widths : 3@3.5 in"}}) {
        SCOPED_TRACE(row.spacing);
        Units::system = row.system;
        Units::PutUnit(row.system, LENGTH, row.length);
        paint(PLOT_GEOMETRY);
        const auto all = texts();
        EXPECT_EQ(std::count(all.begin(), all.end(), std::string(row.spacing)), 1) << testing::PrintToString(all);
        EXPECT_EQ(std::count(all.begin(), all.end(), std::string(row.widths)), 1) << testing::PrintToString(all);
    }
    // The last row leaves lengths in feet. These settings belong to Units and not to the beam, so
    // they would otherwise carry over into later tests.
    Units::system = US;
    inches();
}

TEST_F(BeamDrawingTest, FixedEndsHatchOutwardsAndLoadModeLeavesOutLabelsAndNotes) {
    beam->setData(BEAM_FLOOR, "Fixed", "2@144", "0, 144, 288", "", "12", "0", 0.0, 12.0, 1, 1,
                  beam->GetSubGradeModulus());
    paint(PLOT_GEOMETRY);
    // Two fixed ends: no pin there, only the middle support is a triangle.
    EXPECT_EQ(trianglesOf(gfx::rgb(0, 255, 255)).size(), 1u);
    std::vector<testing_support::RecordedLine> hatch;
    // Pins and fixed ends share one colour and differ in their primitives: pins are recorded as
    // triangles, walls and hatching as lines.
    for (const auto& l : surface.canvas.lines)
        if (l.colour == gfx::rgb(0, 255, 255)) hatch.push_back(l);
    // A wall and seven hatch lines at each end.
    ASSERT_EQ(hatch.size(), 16u);
    // The remaining pin stands between the two ends, so its apex tells left-end lines from
    // right-end lines.
    const double pinX = trianglesOf(gfx::rgb(0, 255, 255))[0].x[0];
    for (const auto& l : hatch) {
        // A wall is vertical, with equal x at both its points, and has no outward direction to
        // check.
        if (std::fabs(l.x1 - l.x2) < 0.5) continue; // the wall
        if (l.x1 < pinX)
            EXPECT_LT(l.x2, l.x1) << "the left end hatches to the left";
        else
            EXPECT_GT(l.x2, l.x1) << "the right end hatches to the right";
    }

    paint(PLOT_LOAD);
    EXPECT_EQ(surface.canvas.presents, 1);
    const auto all = texts();
    EXPECT_EQ(std::count(all.begin(), all.end(), "1"), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Notes"), 0);
    EXPECT_EQ(trianglesOf(gfx::rgb(0, 255, 255)).size(), 1u);
}

TEST_F(BeamDrawingTest, SlopedRoofShowsSlopedLengthsAndItsSlopeTriangleInGeometryModeOnly) {
    beam->setData(BEAM_ROOF, "Roof", "2@144", "0, 144, 288", "", "24", "0", 6.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    paint(PLOT_GEOMETRY);
    auto all = texts();
    auto count = [&](const std::string& text) { return std::count(all.begin(), all.end(), text); };
    // Measured between the first two nodes, which paint has just set up. The assertion below makes
    // sure it differs from the level 144 in, or finding its text would prove nothing about the
    // slope.
    const double slopedLength = std::hypot(beam->nodes[1].x - beam->nodes[0].x, beam->nodes[1].y - beam->nodes[0].y);
    ASSERT_GT(slopedLength, 144.0);
    EXPECT_EQ(count(MeasuredDistance(LENGTH, slopedLength).createString()), 2);
    EXPECT_EQ(count("12"), 1);
    EXPECT_EQ(count("6"), 1);
    EXPECT_EQ(count("Type : Roof"), 1);
    // The sloped lengths are written along the members.
    for (const auto& text : surface.canvas.texts)
        if (text.text == MeasuredDistance(LENGTH, slopedLength).createString()) {
            EXPECT_NE(text.angle, 0.0);
        }

    paint(PLOT_LOAD);
    // The lambda holds all by reference, so refilling it lets count search the new picture.
    all = texts();
    EXPECT_EQ(count(MeasuredDistance(LENGTH, slopedLength).createString()), 0);
    EXPECT_EQ(count("6"), 0);
}

// The canvas is reset before drawObjects, so the recorded clear comes from the render mode itself,
// which then draws no triangle or text.
TEST_F(BeamDrawingTest, RenderModeClearsTheViewAndPresentsNothing) {
    paint(PLOT_RENDER);
    EXPECT_EQ(surface.canvas.presents, 0);
    EXPECT_FALSE(surface.canvas.clears.empty());
    EXPECT_TRUE(surface.canvas.triangles.empty());
    EXPECT_TRUE(surface.canvas.texts.empty());
}

TEST_F(BeamDrawingTest, RightClickOpensTheWindowOfThePlotMode) {
    ASSERT_EQ(beam->setup(), 1);
    beam->PGraphics()->setPlotMode(PLOT_RENDER);
    beam->processRightMouseButtonUp();
    beam->PGraphics()->setPlotMode(PLOT_LOAD);
    beam->processRightMouseButtonUp();
    beam->PGraphics()->setPlotMode(PLOT_GEOMETRY);
    beam->processRightMouseButtonUp();
    // Comparing the whole list also proves that the first click, in render mode, opened nothing.
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(windows.opened, (std::vector<std::string>{"loads", "geometry"}));
}

} // namespace
} // namespace beam_test

namespace beam_test {
namespace {

TEST_F(BeamDrawingTest, PlotSettingsTravelWithTheBeamsStructureLines) {
    Graphics& g = *beam->PGraphics();
    g.setPlotMode(PLOT_LOAD);
    g.setPlotShear(0);
    g.setPlotTorsion(1);
    g.setLoadCaseToPlot("Floor Live");
    std::ostringstream written;
    beam->WriteStructure(written);
    const std::string text = written.str();
    EXPECT_NE(text.find("GraphicsPlotMode=Load\n"), std::string::npos) << text;
    // The plot settings come after the loads and before the report switches.
    EXPECT_LT(text.find("GraphicsPlotMode="), text.find("Reports"));

    // A second beam on the same project, filled solely through ReadStructure, so its values come
    // from the text and not from the first beam's memory.
    contBeam back(project.get());
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Splitting at the first '=' keeps any later one in the value, and spaces survive as in
        // "Floor Live". Lines without '=' hold no setting and are passed over.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        back.ReadStructure(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str());
    }
    const Graphics& r = *back.PGraphics();
    EXPECT_EQ(r.GetPlotMode(), PLOT_LOAD);
    EXPECT_EQ(r.GetPlotShear(), 0);
    EXPECT_EQ(r.GetPlotTorsion(), 1);
    EXPECT_EQ(r.GetLoadCaseToPlot(), "Floor Live");
    // Writing the copy again and comparing the full text catches a loss or change in any written
    // line, beyond the four settings checked by name.
    std::ostringstream again;
    back.WriteStructure(again);
    EXPECT_EQ(again.str(), text);
}

} // namespace
} // namespace beam_test
