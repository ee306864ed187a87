// The pictures of a two-span column drawn through the QPainter back end and
// saved as PNG: Geometry with its cross-section, Load with the in-plane and
// side views, and the result view with its weak-axis and torsion panels, each
// with ink where its panel stands.

#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "app/image_surface.h"
#include "codes/codes.h"
#include "column/cont_column.h"
#include "design/timber_option.h"
#include "platform/screen.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/column_model_builder.h"
#include "measured_picture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class ColumnPictures : public testing_support::AnalysisFixture {
protected:
    static constexpr int width = 1200, height = 800;
    static constexpr QRgb wood = qRgb(205, 133, 63);

    void SetUp() override {
        startProject("column pictures");
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::PutUnit(US, ROTATION, ROTATION_DEG);
        Units::SetArchitecturalNotation(0);
        theApp().structureKind = 1;
        platform::setScreenSize(1280, 1024);
        column = std::make_unique<contColumn>(project.get());
        project->SetStructureType(column.get());
        column->PCode()->setLoadsActDown(0);
        spec.lengths = {96.0, 48.0};
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        column.reset();
        theApp().structureKind = 0;
        platform::setScreenSize(0, 0);
        AnalysisFixture::TearDown();
    }

    // The column built with a timber design option 1, which it returns.
    TimberOption* timberColumn() {
        column_test::buildColumnModel(*column, spec);
        column->setDesignMode("Timber");
        column->option(1);
        column->makeNewDesignOption();
        return dynamic_cast<TimberOption*>(column->option(1));
    }

    // The picture of a plot mode, through a PNG file and back.
    QImage picture(int mode) {
        ImageSurface surface(width, height, gfx::BLACK);
        Graphics& g = *column->PGraphics();
        g.setPlotMode(mode);
        g.End3D();
        EXPECT_TRUE(g.Init3d());
        column->drawObjects();
        const std::string path = program.file("column" + std::to_string(mode) + ".png");
        EXPECT_TRUE(surface.picture().save(QString::fromStdString(path), "PNG"));
        g.End3D();
        return QImage(QString::fromStdString(path));
    }
    // Solves the column and gives the name of its dead load case, the case
    // the load pictures draw.
    void solveForDeadCase(std::string& dead) {
        ASSERT_EQ(column->setup(), 1);
        column->solve();
        ASSERT_EQ(column->CheckForSolution(), 1);
        ASSERT_EQ(column->setup(), 1);
        for (int i = 0; i < column->cases.count(); ++i) {
            const st_cases& c = column->cases[static_cast<std::size_t>(i)];
            if (c.activity == 1 && c.kind == CASE_D) dead = c.description;
        }
        ASSERT_FALSE(dead.empty());
    }
    // Pixels of a blue (the axes are drawn blue and shaded by the renderer's edges).
    static int bluish(const QImage& image, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const QRgb p = image.pixel(x, y);
                n += qBlue(p) > 96 && qRed(p) < 40 && qGreen(p) < 40;
            }
        return n;
    }
    // Pixels of the colour in the rectangle; any colour but the background when colour is 0.
    static int count(const QImage& image, int x0, int y0, int x1, int y1, QRgb colour = 0) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x) {
                const QRgb p = image.pixel(x, y) & 0xFFFFFF;
                n += colour == 0 ? p != 0 : p == (colour & 0xFFFFFF);
            }
        return n;
    }

    column_test::ColumnModelSpec spec;
    std::unique_ptr<contColumn> column;
};

TEST_F(ColumnPictures, GeometryShowsTheColumnOnTheLeftAndItsSectionWithAxesOnTheRight) {
    column_test::buildColumnModel(*column, spec);
    QImage image = picture(PLOT_GEOMETRY);
    ASSERT_EQ(image.size(), QSize(width, height));
    // The column panel is the left half below the title, the section panel the right half.
    EXPECT_GT(count(image, 0, 105, 600, 625, wood), 200) << "the member";
    EXPECT_GT(count(image, 0, 105, 600, 625, qRgb(0, 255, 255)), 30) << "the supports";
    EXPECT_GT(count(image, 600, 105, 1200, 608, wood), 200) << "the cross-section";
    EXPECT_GT(bluish(image, 600, 105, 1200, 608), 200) << "the axes";
    EXPECT_EQ(count(image, 600, 105, 1200, 608, qRgb(255, 0, 0)), 0) << "no turned axes without a roll";
    EXPECT_GT(count(image, 0, 0, width, 80), 200) << "the title";

    column->SetRollAngle(30.0);
    column_test::buildColumnModel(*column, spec);
    image = picture(PLOT_GEOMETRY);
    EXPECT_GT(count(image, 600, 105, 1200, 608, qRgb(255, 0, 0)), 10) << "the turned axes";
}

TEST_F(ColumnPictures, LoadViewsPutTheInPlaneArrowLeftAndTheSideViewRight) {
    spec.loads = {{0, 1, 48.0, 0.0, 500.0}};
    column_test::buildColumnModel(*column, spec);
    column->PGraphics()->setLoadModeCase("Dead");
    QImage image = picture(PLOT_LOAD);
    const int footer = 9 * height / 10;
    EXPECT_GT(count(image, 0, 0, width, footer, qRgb(255, 0, 0)), 30) << "the arrow";
    EXPECT_GT(count(image, 0, 0, width, footer, wood), 100) << "the member";

    column->load(0)->SetComponent(2);
    column->load(0)->setType(LOAD_CONC);
    column->load(0)->setConc(300.0);
    spec.loads = {{0, 0, 120.0, 0.0, 300.0}};
    column_test::buildColumnModel(*column, spec);
    image = picture(PLOT_LOAD);
    EXPECT_GT(count(image, 600, 0, width, footer, qRgb(255, 0, 0)), 10) << "the side view's arrow";
    EXPECT_GT(count(image, 600, 0, width, footer, wood), 100) << "the side view's member";
}

TEST_F(ColumnPictures, TheResultViewFillsTheMajorMinorAndTorsionPanels) {
    spec.loads = {{0, 1, 48.0, 0.0, 500.0}, {0, 0, 120.0, 0.0, 300.0}, {0, 5, 72.0, 0.0, 400.0}};
    column_test::buildColumnModel(*column, spec);
    column->solve();
    ASSERT_EQ(column->CheckForSolution(), 1);
    column_test::buildColumnModel(*column, spec);
    Graphics& g = *column->PGraphics();
    g.setCaseOrComb(DISPLAY_CASES);
    g.setLoadCaseToPlot("Dead");
    g.setPlotLoads(1);
    g.setPlotShear(1);
    g.setPlotMoment(1);
    g.setPlotDeflection(1);
    g.setPlotTorsion(1);
    const QImage image = picture(PLOT_DISPLAY);
    // Three columns of four rows under the caption: 175 pixels a row.
    const int row = (height - 100) / 4, third = width / 3;
    auto cell = [&](int column, int r) {
        const int x = column * third, y = r == 0 ? 50 : r * row + 50;
        return count(image, x, y, x + third, y + row, qRgb(0, 0, 255));
    };
    for (int c = 0; c < 2; ++c)
        for (int r = 1; r < 4; ++r) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            EXPECT_GT(cell(c, r), 100);
        }
    EXPECT_GT(cell(2, 0), 100) << "the torsion panel";
    EXPECT_EQ(cell(2, 2), 0) << "nothing under the torsion panel";
}

// The column built by its own model from the user's input, solved, and drawn.
TEST_F(ColumnPictures, ASolvedColumnFromItsInputDrawsItsLoadsAndBothAxes) {
    column->setData("Post", "96, 48", 90.0, 0.0, 50.0, BASE_PINNED, 0);
    struct UserLoad {
        const char* component;
        const char* start;
        double pounds;
    };
    int slot = 0;
    for (const UserLoad& u : {UserLoad{"Shear - In Plane", "48", 500.0}, UserLoad{"Shear - Out of Plane", "120", 300.0},
                              UserLoad{"Axial", "144", 2000.0}}) {
        contColumnLoads& l = *column->load(slot++);
        l.setLoadCase(CASE_D);
        l.setType(LOAD_CONC);
        l.setLoadComp(u.component);
        l.setLoadStart(u.start);
        l.setConc(Force(u.pounds).conv());
    }
    std::string dead;
    ASSERT_NO_FATAL_FAILURE(solveForDeadCase(dead));

    Graphics& g = *column->PGraphics();
    g.setLoadModeCase(dead);
    const int footer = 9 * height / 10;
    const QImage load = picture(PLOT_LOAD);
    EXPECT_GT(count(load, 0, 0, 600, footer, qRgb(255, 0, 0)), 10) << "the in-plane arrows";
    EXPECT_GT(count(load, 600, 0, width, footer, qRgb(255, 0, 0)), 10) << "the side view's arrow";

    g.setCaseOrComb(DISPLAY_CASES);
    g.setLoadCaseToPlot(dead);
    g.setPlotLoads(1);
    g.setPlotShear(1);
    g.setPlotMoment(1);
    g.setPlotDeflection(1);
    g.setPlotTorsion(0);
    const QImage results = picture(PLOT_DISPLAY);
    // Two columns of four rows: the major axis on the left, the minor on the right.
    const int row = (height - 100) / 4;
    for (int c = 0; c < 2; ++c)
        for (int r = 1; r < 4; ++r) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            const int x = c * width / 2, y = r * row + 50;
            EXPECT_GT(count(results, x, y, x + width / 2, y + row, qRgb(0, 0, 255)), 100);
        }
}

// A column under axial load alone moves along its axis only: its sideways
// deflection is zero but for the rounding of the vertical direction's
// cosine (about 1e-16 of the shortening). That noise, scaled up to the full
// panel, drew a deflected shape with no value beside it; the panel shows the
// straight line of no deflection, as the shear and moment panels do.
TEST_F(ColumnPictures, AnAxialLoadAloneDrawsNoSidewaysDeflection) {
    column->setData("Post", "96, 48", 90.0, 0.0, 50.0, BASE_PINNED, 0);
    contColumnLoads& l = *column->load(0);
    l.setLoadCase(CASE_D);
    l.setType(LOAD_CONC);
    l.setLoadComp("Axial");
    l.setLoadStart("144");
    l.setConc(Force(2000.0).conv());
    std::string dead;
    ASSERT_NO_FATAL_FAILURE(solveForDeadCase(dead));
    Graphics& g = *column->PGraphics();
    g.setCaseOrComb(DISPLAY_CASES);
    g.setLoadCaseToPlot(dead);
    g.setPlotLoads(0);
    g.setPlotShear(0);
    g.setPlotMoment(0);
    g.setPlotTorsion(0);
    g.setPlotDeflection(1);
    const QImage results = picture(PLOT_DISPLAY);
    // The deflection panel stands on the left, the axial force on the right.
    const int footer = 9 * height / 10;
    EXPECT_GT(count(results, width / 2, 50, width, footer, qRgb(0, 0, 255)), 100) << "the axial force";
    EXPECT_LT(count(results, 0, 50, width / 2, footer, qRgb(0, 0, 255)), 50) << "a sideways deflection";
}

// The bracing notes over the column's Geometry picture show whole: at the
// size of the program's view (a 1020 x 820 window) and in narrower windows,
// no line runs past the picture's edge, none is cut by the panels cleared
// under it, and no line covers another; the lines read both notes in full.
TEST_F(ColumnPictures, TheBracingNotesShowWholeAtEveryWindowWidth) {
    TimberOption* timber = timberColumn();
    ASSERT_NE(timber, nullptr);
    timber->SetTopFlgBraceOpt(BRACE_AT_SPECIFIED_POINTS);
    timber->SetTopFlgBracePts("24, 48, 72, 96, 120");
    timber->SetBotFlgBraceOpt(2);
    timber->setColumnLx("96, 48");
    timber->setColumnLy("96, 48");
    const std::string bending = "For Bending, Member is Braced At SpecifiedPoints@" +
                                timber->GetTopFlgBracePts() +
                                " (Top) and Braced At Inflection Points (Bottom).";
    const std::string buckling = "For Axial Buckling, Braced Lengths are " + timber->GetColumnLx() +
                                 " (x) and " + timber->GetColumnLy() + " (y).";
    const gfx::Colour magenta = gfx::rgb(255, 0, 255);

    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1020, 740}, Size{800, 600}, Size{640, 480}, Size{420, 400}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        testing_support::MeasuredPicture picture(size.width, size.height);
        Graphics& g = *column->PGraphics();
        g.setPlotMode(PLOT_GEOMETRY);
        g.End3D();
        ASSERT_TRUE(g.Init3d());
        column->drawObjects();
        const QImage& image = picture.picture();
        g.End3D();

        // The notes are the level magenta texts in the notes' font (size 11).
        std::vector<testing_support::MeasuredPicture::Text> notes;
        for (const auto& t : picture.texts)
            if (t.colour == magenta && t.fontHeight == 16) notes.push_back(t);
        std::string read;
        for (const auto& n : notes) read += (read.empty() ? "" : " ") + n.text;
        EXPECT_EQ(read, bending + " " + buckling);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const auto& n = notes[i];
            SCOPED_TRACE(n.text);
            EXPECT_GE(n.box.left(), 0.0);
            EXPECT_LE(n.box.right(), size.width);
            for (std::size_t c = n.clearsBefore; c < picture.clears.size(); ++c)
                EXPECT_FALSE(QRectF(picture.clears[c]).intersects(n.box))
                    << "cleared over by " << picture.clears[c].x() << "," << picture.clears[c].y() << " "
                    << picture.clears[c].width() << "x" << picture.clears[c].height()
                    << " below the box's top " << n.box.top() << " and bottom " << n.box.bottom();
            if (i > 0) {
                EXPECT_GE(n.box.top(), notes[i - 1].box.bottom() - 0.5) << "covers the line above";
            }
            const QRect inside = n.box.toAlignedRect().intersected(image.rect());
            EXPECT_GT(count(image, inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1,
                            qRgb(255, 0, 255)),
                      20)
                << "the line's ink";
        }
    }
}

// A beam-column made by the wizard's dialogs has no unbraced lengths: the
// check buckles each member over its own length, and the note says so
// where it read "Braced Lengths are  (x) and  (y).".
TEST_F(ColumnPictures, TheBucklingNoteNamesTheMemberLengthsOfEmptyLists) {
    TimberOption* timber = timberColumn();
    ASSERT_NE(timber, nullptr);
    timber->setColumnLx("");
    timber->setColumnLy("24");
    const std::string expected = "For Axial Buckling, Braced Lengths are " + column->GetMemberLengthList() +
                                 " (x) and 24 (y).";
    testing_support::MeasuredPicture picture(1020, 740);
    Graphics& g = *column->PGraphics();
    g.setPlotMode(PLOT_GEOMETRY);
    g.End3D();
    ASSERT_TRUE(g.Init3d());
    column->drawObjects();
    g.End3D();
    std::string read;
    for (const auto& t : picture.texts)
        if (t.colour == gfx::rgb(255, 0, 255) && t.fontHeight == 16) read += (read.empty() ? "" : " ") + t.text;
    EXPECT_NE(read.find(expected), std::string::npos) << read;
    EXPECT_NE(column->GetMemberLengthList(), "");
}

} // namespace
