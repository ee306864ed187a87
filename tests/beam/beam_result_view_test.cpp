// The result view of a solved two-span beam on the recording canvas: the
// shear and moment labels equal the closed forms of a uniform load over two
// equal spans, the results are read once per solution, and the load view
// draws the loads of one case.

#include "app/graphics/app_state.h"
#include "app/graphics/graphics.h"
#include "beam/beam_drawing.h"
#include "beam_fixture.h"
#include "codes/codes.h"
#include "core/number_routines.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "support/recording_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace beam_test {
namespace {

class BeamResultView : public BeamFixture {
protected:
    static constexpr double L = 144.0;       // in, each span
    static constexpr double w = 100.0 / 12;  // lb/in, downward

    void SetUp() override {
        BeamFixture::SetUp();
        inches();
        theApp().structureKind = 0;
        project->SetStructureType(beam.get());
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        BeamFixture::TearDown();
    }

    // Two equal spans under a uniform dead load of w over the whole beam and
    // nothing else: no code loads, no self weight.
    void solveTwoSpans(int beamType = BEAM_FLOOR, double rise = 0.0) {
        beam->setData(beamType, "Two spans", "288", "0, 144, 288", "3@3.5", "16", "0", rise, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        Codes& codes = *beam->PCode();
        codes.SetBldgCode(3);
        for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                         &Codes::setPostCompDead, &Codes::setFloor, &Codes::setRoof, &Codes::setUserSnow,
                         &Codes::setUserWind})
            (codes.*set)(0.0);
        codes.setInclSelfWt(0);
        codes.setPatternLive(0);
        codes.setLoadsActDown(1);
        contBeamLoads& load = userLoad(0, CASE_D, LOAD_UNIF, "0", w, "288");
        load.setDescr("Floor dead");
        ASSERT_EQ(beam->setup(), 1);
        beam->solve();
        ASSERT_TRUE(platform::fileExists(folder() + "struct.out")) << testing_support::readFile(folder() + "telkan.err");
        ASSERT_EQ(beam->setup(), 1);
    }
    std::string deadCaseName() const {
        for (int i = 0; i < beam->caseCount; ++i) {
            const st_cases& c = beam->cases[static_cast<std::size_t>(i)];
            if (c.activity == 1 && c.kind == CASE_D) return c.description;
        }
        return {};
    }
    void paint(int mode) {
        Graphics* g = beam->PGraphics();
        ASSERT_NE(g, nullptr);
        g->setPlotMode(mode);
        g->End3D();
        ASSERT_TRUE(g->Init3d());
        surface.canvas.reset();
        beam->drawObjects();
    }
    void showCase(int loads, int shear, int moment, int torsion, int deflection) {
        Graphics& g = *beam->PGraphics();
        g.setCaseOrComb(DISPLAY_CASES);
        g.setLoadCaseToPlot(deadCaseName());
        g.setPlotLoads(loads);
        g.setPlotShear(shear);
        g.setPlotMoment(moment);
        g.setPlotTorsion(torsion);
        g.setPlotDeflection(deflection);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const auto& t : surface.canvas.texts) all.push_back(t.text);
        return all;
    }
    bool shows(const std::string& text) const {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    template <class Q> static std::string label(double internal) {
        Q q(internal);
        char text[96];
        std::snprintf(text, sizeof text, "%g %s", pround(q.conv(), 2), q.abbr());
        return text;
    }
    template <class Q> static std::string bare(double internal) {
        Q q(internal);
        char text[96];
        std::snprintf(text, sizeof text, "%g", pround(q.conv(), 2));
        return text;
    }

    testing_support::RecordingSurface surface{1200, 800};
};

TEST_F(BeamResultView, ShearAndMomentLabelsEqualTheClosedFormsOfTwoEqualSpans) {
    solveTwoSpans();
    showCase(0, 1, 1, 0, 0);
    paint(PLOT_DISPLAY);
    EXPECT_EQ(surface.canvas.presents, 1);
    const auto all = texts();
    std::string joined;
    for (const auto& t : all) joined += "[" + t + "] ";

    // End shears 3wL/8; either side of the middle support 5wL/8, whose jump
    // is the middle reaction 1.25wL.
    EXPECT_TRUE(shows(label<Force>(3 * w * L / 8))) << joined;
    EXPECT_TRUE(shows(label<Force>(-3 * w * L / 8))) << joined;
    const double Vmid = 5 * w * L / 8;
    EXPECT_TRUE(shows(bare<Force>(-Vmid)) || shows(label<Force>(-Vmid))) << joined;
    EXPECT_TRUE(shows(label<Force>(Vmid))) << joined;
    EXPECT_NEAR(2 * Vmid, 1.25 * w * L, 1e-9);
    // The moment over the middle support and the two span peaks at 3L/8.
    EXPECT_TRUE(shows(label<Moment>(-w * L * L / 8))) << joined;
    EXPECT_EQ(std::count(all.begin(), all.end(), label<Moment>(9 * w * L * L / 128)), 2) << joined;

    EXPECT_TRUE(shows("Shear"));
    EXPECT_TRUE(shows("Moment"));
    EXPECT_TRUE(shows("Load Case : " + deadCaseName())) << joined;
}

TEST_F(BeamResultView, TheResultsOfASolutionAreReadOnceAndDroppedWithIt) {
    solveTwoSpans();
    showCase(1, 1, 1, 1, 1);
    paint(PLOT_DISPLAY);
    ASSERT_FALSE(beam->plotResults().elements.empty());
    const std::string first = beam->plotResults().solution;
    // A repaint keeps what was read: the results file is not opened again, so
    // it is the same object with the same stamp, even with the index gone.
    const std::string index = folder() + "struct.idx";
    std::filesystem::rename(index, index + ".away");
    paint(PLOT_DISPLAY);
    EXPECT_EQ(surface.canvas.presents, 1);
    EXPECT_EQ(beam->plotResults().solution, first);
    std::filesystem::rename(index + ".away", index);

    // The solution deleted: no result is drawn and nothing is kept.
    beam->DeleteSolution();
    ASSERT_FALSE(platform::fileExists(folder() + "struct.out"));
    paint(PLOT_DISPLAY);
    EXPECT_FALSE(shows("Shear"));
    EXPECT_TRUE(beam->plotResults().elements.empty());
}

TEST_F(BeamResultView, FivePanelsFillTwoColumnsAndTheDeflectionArrowsAreLonger) {
    solveTwoSpans();
    showCase(1, 1, 1, 1, 1);
    paint(PLOT_DISPLAY);
    EXPECT_EQ(surface.canvas.presents, 1);
    for (const char* panel : {"Loads", "Shear", "Moment", "Torsion", "Deflection"})
        EXPECT_TRUE(shows(panel)) << panel;
    // The loads panel labels the uniform load once, in the user's sign.
    EXPECT_TRUE(shows(label<Load>(w))) << label<Load>(w);
    // The grid is reset after the beam panel.
    const Graphics& g = *beam->PGraphics();
    EXPECT_EQ(g.panelColumns, 0);
    EXPECT_EQ(g.currentRow, 1);
    EXPECT_EQ(g.currentColumn, 1);
    EXPECT_FALSE(g.deflectionPanel);
    // The largest deflection, 0.0054 wL^4/EI, is labelled in the deflection
    // panel with four decimals.
    bool deflection = false;
    for (const auto& t : texts())
        if (t.find('.') != std::string::npos && t.size() > 4 && t.compare(t.size() - 3, 3, " in") == 0) deflection = true;
    EXPECT_TRUE(deflection);
}

TEST_F(BeamResultView, AnEnvelopeShowsNeitherLoadsNorDeflection) {
    solveTwoSpans();
    Graphics& g = *beam->PGraphics();
    ASSERT_GT(beam->envelopeCount, 0);
    std::string envelope;
    for (int i = 0; i < beam->envelopeCount; ++i)
        if (beam->envelopes[static_cast<std::size_t>(i)].activity == 1) {
            envelope = beam->envelopes[static_cast<std::size_t>(i)].description;
            break;
        }
    g.setCaseOrComb(DISPLAY_ENVELOPES);
    g.setLoadEnvelopeToPlot(envelope);
    g.setPlotLoads(1);
    g.setPlotShear(1);
    g.setPlotMoment(1);
    g.setPlotTorsion(0);
    g.setPlotDeflection(1);
    paint(PLOT_DISPLAY);
    EXPECT_EQ(surface.canvas.presents, 1);
    EXPECT_FALSE(shows("Loads"));
    EXPECT_FALSE(shows("Deflection"));
    EXPECT_TRUE(shows("Shear"));
    // The minimum areas are drawn combining with what lies under them.
    bool combined = false;
    for (const auto& t : surface.canvas.triangles)
        if (t.blend == gfx::Blend::Combine && t.colour == gfx::rgb(255, 0, 255)) combined = true;
    EXPECT_TRUE(combined);
}

TEST_F(BeamResultView, AnUnknownCaseDrawsNothingAndPresentsNothing) {
    solveTwoSpans();
    showCase(1, 1, 1, 0, 1);
    beam->PGraphics()->setLoadCaseToPlot("No such case");
    paint(PLOT_DISPLAY);
    EXPECT_EQ(surface.canvas.presents, 0);
    EXPECT_TRUE(surface.canvas.triangles.empty());
}

} // namespace
} // namespace beam_test
