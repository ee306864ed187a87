// The pictures of a solved two-span roof beam drawn through the QPainter back
// end and saved as PNG: Geometry, Load and the result view, each with drawn
// content where its panels stand.

#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "app/image_surface.h"
#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "measured_picture.h"

#include "support/recording_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <filesystem>
#include <regex>
#include <gtest/gtest.h>

namespace {

class BeamPictures : public testing_support::AnalysisFixture {
protected:
    static constexpr int width = 1200, height = 800;

    void SetUp() override {
        startProject("beam pictures");
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::SetArchitecturalNotation(0);
        theApp().structureKind = 0;
        beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
        beam->setData(BEAM_ROOF, "Roof beam", "2@144", "0, 144, 288", "3@3.5", "24", "96", 4.0, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        Codes& codes = *beam->PCode();
        codes.SetBldgCode(3);
        for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                         &Codes::setPostCompDead, &Codes::setFloor, &Codes::setRoof, &Codes::setUserSnow,
                         &Codes::setUserWind})
            (codes.*set)(0.0);
        codes.setInclSelfWt(0);
        codes.setLoadsActDown(1);
        contBeamLoads& dead = *beam->load(0);
        dead.setLoadCase(CASE_D);
        dead.setType(LOAD_UNIF);
        dead.setLoadStart("0");
        dead.setLoadLength("288");
        dead.setUnif(Load(200.0 / 12).conv());
        contBeamLoads& post = *beam->load(1);
        post.setLoadCase(CASE_D);
        post.setType(LOAD_CONC);
        post.setLoadStart("200");
        post.setConc(Force(800.0).conv());
        ASSERT_EQ(beam->setup(), 1);
        beam->solve();
        ASSERT_TRUE(platform::fileExists(folder() + "struct.out"));
        ASSERT_EQ(beam->setup(), 1);
        for (int i = 0; i < beam->cases.count(); ++i)
            if (beam->cases[static_cast<std::size_t>(i)].activity == 1 &&
                beam->cases[static_cast<std::size_t>(i)].kind == CASE_D)
                deadCase = beam->cases[static_cast<std::size_t>(i)].description;
        ASSERT_FALSE(deadCase.empty());
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        beam.reset();
        AnalysisFixture::TearDown();
    }

    // The picture of a plot mode, through a PNG file and back.
    QImage picture(int mode) {
        ImageSurface surface(width, height, gfx::BLACK);
        Graphics& g = *beam->PGraphics();
        g.setPlotMode(mode);
        g.End3D();
        EXPECT_TRUE(g.Init3d());
        beam->drawObjects();
        const std::string path = program.file("mode" + std::to_string(mode) + ".png");
        EXPECT_TRUE(surface.picture().save(QString::fromStdString(path), "PNG"));
        g.End3D();
        return QImage(QString::fromStdString(path));
    }
    // Pixels of the rectangle that are not the black background.
    static int drawn(const QImage& image, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) != 0;
        return n;
    }
    static int ofColour(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }

    std::unique_ptr<contBeam> beam;
    std::string deadCase;
};

TEST_F(BeamPictures, GeometryLoadAndResultViewsDrawInEveryPanel) {
    const QImage geometry = picture(PLOT_GEOMETRY);
    ASSERT_EQ(geometry.size(), QSize(width, height));
    // Title band at the top, the beam with its supports in the middle.
    EXPECT_GT(drawn(geometry, 0, 0, width, height / 10), 200);
    EXPECT_GT(drawn(geometry, 0, height / 5, width, 4 * height / 5), 500);
    EXPECT_GT(ofColour(geometry, qRgb(0, 255, 255)), 50) << "the supports";

    beam->PGraphics()->setLoadModeCase(deadCase);
    const QImage load = picture(PLOT_LOAD);
    EXPECT_GT(ofColour(load, qRgb(0, 0, 255)), 500) << "the band of the uniform load";
    EXPECT_GT(ofColour(load, qRgb(255, 0, 0)), 50) << "the arrow of the post";

    Graphics& g = *beam->PGraphics();
    g.setCaseOrComb(DISPLAY_CASES);
    g.setLoadCaseToPlot(deadCase);
    g.setPlotLoads(1);
    g.setPlotShear(1);
    g.setPlotMoment(1);
    g.setPlotTorsion(0);
    g.setPlotDeflection(1);
    const QImage results = picture(PLOT_DISPLAY);
    // Five panels in two columns of three rows under the caption: loads,
    // shear and moment on the left, deflection and the beam on the right.
    const int h = (height - 150) / 3;
    auto cell = [&](int column, int row) {
        const int x = column == 1 ? 0 : width / 2;
        const int y = row == 1 ? 50 : (row - 1) * h + 50;
        return drawn(results, x, y, x + width / 2, y + h);
    };
    for (auto [column, row] : {std::pair{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}}) {
        SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
        EXPECT_GT(cell(column, row), 300);
    }
    EXPECT_LT(cell(2, 3), cell(2, 2)) << "nothing but the caption's lines below the beam panel";
    EXPECT_GT(ofColour(results, qRgb(0, 0, 255)), 2000) << "the diagrams' areas";
}

// The box a recorded text covers, measured with the font it is drawn in, as
// the QPainter canvas places it (level texts only).
QRectF textBox(const testing_support::RecordedText& t) {
    QFont f(QString::fromStdString(t.font.face));
    if (t.font.height > 0) f.setPixelSize(t.font.height);
    f.setWeight(t.font.weight >= 600 ? QFont::Bold : QFont::Normal);
    const QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(f, const_cast<QImage*>(&probe));
    const QString s = QString::fromStdString(t.text);
    const double w = metrics.horizontalAdvance(s), h = metrics.height();
    double x = t.x, y = t.y;
    if (t.format & gfx::DT_CENTER)
        x -= w / 2.0;
    else if (t.format & gfx::DT_RIGHT)
        x -= w;
    if (t.format & gfx::DT_BOTTOM)
        y -= h;
    else if (t.format & gfx::DT_VCENTER)
        y -= h / 2.0;
    return QRectF(x, y, w, h);
}

// The Print Screen picture of a 1024 x 700 window: the project and structure
// lines under it lie wholly inside the picture, and the deflection labels
// (here a turning point of span 2 next to the end of the segment at the
// post) never print over one another; the larger deflection is the one kept.
TEST_F(BeamPictures, InA1024By700WindowFootersAndLabelsStandClear) {
    Graphics& g = *beam->PGraphics();
    g.setCaseOrComb(DISPLAY_CASES);
    g.setLoadCaseToPlot(deadCase);
    g.setPlotLoads(1);
    g.setPlotShear(1);
    g.setPlotMoment(1);
    g.setPlotTorsion(0);
    g.setPlotDeflection(1);
    testing_support::RecordingSurface surface(1024, 700, gfx::WHITE);
    g.setPlotMode(PLOT_DISPLAY);
    g.End3D();
    ASSERT_TRUE(g.Init3d());
    beam->drawObjects();
    g.End3D();

    const QRectF picture(0, 0, 1024, 700);
    std::vector<QRectF> deflections;
    std::vector<double> shown;
    int footers = 0;
    const std::regex deflection("-?[0-9]+\\.[0-9]{4} in");
    for (const auto& t : surface.canvas.texts) {
        SCOPED_TRACE(t.text);
        const QRectF box = textBox(t);
        if (t.text.rfind("Project ", 0) == 0 || t.text.rfind("Structure", 0) == 0) {
            ++footers;
            EXPECT_TRUE(picture.contains(box)) << box.x() << " " << box.y() << " " << box.right() << " "
                                               << box.bottom();
        }
        if (std::regex_match(t.text, deflection)) {
            deflections.push_back(box);
            shown.push_back(std::atof(t.text.c_str()));
        }
    }
    EXPECT_EQ(footers, 2);
    ASSERT_GE(deflections.size(), 2u);
    for (std::size_t i = 0; i < deflections.size(); ++i)
        for (std::size_t j = i + 1; j < deflections.size(); ++j) {
            SCOPED_TRACE(std::to_string(shown[i]) + " and " + std::to_string(shown[j]));
            EXPECT_FALSE(deflections[i].intersects(deflections[j]));
        }
    // The largest deflection of the beam is among those shown.
    double largest = 0.0;
    for (double d : shown) largest = std::min(largest, d);
    EXPECT_LT(largest, -0.3);
}

// The notes over the beam's Geometry picture show whole: at the size of the
// program's view and in narrower windows, no line runs past the picture's
// edge, nothing else is drawn over a line (the beam, its supports and its
// dimensions stand below the notes), and no line covers another; the lines
// read every note in full. A roof beam notes its eave height, a beam on grade
// the soil modulus under it; eight spans make a long list of support widths.
TEST_F(BeamPictures, TheNotesShowWholeAtEveryWindowWidth) {
    Units::SetArchitecturalNotation(1);
    struct Case {
        int type;
        double rise;
        std::string last;
    };
    for (const Case& c : {Case{BEAM_ROOF, 4.0, "Eave Height : 96\""}, Case{BEAM_GRADE, 0.0, "Soil Modulus : 250 pcf"}}) {
        beam->setData(c.type, "Roof beam", "8@36", "0, 36, 72, 108, 144, 180, 216, 252, 288",
                      "3.5, 5.5, 3.5, 5.5, 3.5, 5.5, 3.5, 5.5, 3.5", "16", "96", c.rise, 12.0, 0, 0, 250.0);
        ASSERT_EQ(beam->setup(), 1);
        const std::string expected = std::string("Type : ") + beam->GetBeamName() + " Spacing : 16\" " +
                                     "Support Widths : 3-1/2\",5-1/2\",3-1/2\",5-1/2\",3-1/2\",5-1/2\"," +
                                     "3-1/2\",5-1/2\",3-1/2\" " + c.last;
        struct Size {
            int width, height;
        };
        for (const Size size : {Size{1020, 740}, Size{800, 600}, Size{640, 480}, Size{420, 400}}) {
            SCOPED_TRACE(expected + " in " + std::to_string(size.width) + " x " + std::to_string(size.height));
            testing_support::MeasuredPicture picture(size.width, size.height);
            Graphics& g = *beam->PGraphics();
            g.setPlotMode(PLOT_GEOMETRY);
            g.End3D();
            ASSERT_TRUE(g.Init3d());
            beam->drawObjects();
            const QImage& image = picture.picture();
            g.End3D();

            // The notes are the level magenta texts at the picture's left
            // (the members' labels are magenta too, over the members).
            std::vector<testing_support::MeasuredPicture::Text> notes;
            for (const auto& t : picture.texts)
                if (t.colour == gfx::rgb(255, 0, 255) && t.box.left() == 2.0) notes.push_back(t);
            // A list breaks after a comma without a space: the lines run on.
            std::string read;
            for (const auto& n : notes)
                read += (read.empty() || read.back() == ',' ? "" : " ") + n.text;
            EXPECT_EQ(read, expected);
            for (std::size_t i = 0; i < notes.size(); ++i) {
                const auto& n = notes[i];
                SCOPED_TRACE(n.text);
                EXPECT_LE(n.box.right(), size.width);
                for (std::size_t k = n.clearsBefore; k < picture.clears.size(); ++k)
                    EXPECT_FALSE(QRectF(picture.clears[k]).intersects(n.box)) << "cleared over";
                if (i > 0) {
                    EXPECT_GE(n.box.top(), notes[i - 1].box.bottom() - 0.5) << "covers the line above";
                }
                // Inside the line's box only the note's own magenta (and its
                // edges' darker shades) is drawn.
                const QRect inside = n.box.toAlignedRect().intersected(image.rect());
                int ink = 0, foreign = 0;
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    for (int x = inside.left(); x <= inside.right(); ++x) {
                        const QRgb p = image.pixel(x, y);
                        if ((p & 0xFFFFFF) == 0) continue;
                        if (qGreen(p) == 0 && qRed(p) == qBlue(p))
                            ++ink;
                        else
                            ++foreign;
                    }
                EXPECT_GT(ink, 20) << "the line's ink";
                EXPECT_EQ(foreign, 0) << "pixels of other drawings over the line";
            }
        }
    }
}

} // namespace
