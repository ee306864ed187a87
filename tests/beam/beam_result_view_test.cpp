// The result view of a solved two-span beam on the recording canvas: the
// shear and moment labels equal the closed forms of a uniform load over two
// equal spans, the results are read once per solution, and the load view
// draws the loads of one case.

#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "beam/beam_drawing.h"
#include "beam_fixture.h"
#include "codes/codes.h"
#include "core/number_routines.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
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
        userLoadsOnly(*beam->PCode());
        contBeamLoads& load = userLoad(0, CASE_D, LOAD_UNIF, "0", w, "288");
        load.setDescr("Floor dead");
        ASSERT_EQ(beam->setup(), 1);
        beam->solve();
        ASSERT_TRUE(platform::fileExists(folder() + "struct.out")) << testing_support::readFile(folder() + "telkan.err");
        ASSERT_EQ(beam->setup(), 1);
    }
    std::string deadCaseName() const {
        for (int i = 0; i < beam->cases.count(); ++i) {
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
        std::snprintf(text, sizeof text, "%g %s", kel::pround(q.conv(), 2), q.abbr());
        return text;
    }
    template <class Q> static std::string bare(double internal) {
        Q q(internal);
        char text[96];
        std::snprintf(text, sizeof text, "%g", kel::pround(q.conv(), 2));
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

TEST_F(BeamResultView, FivePanelsShowTheirLabelsAndTheGridIsResetAfterwards) {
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
    ASSERT_GT(beam->envelopes.count(), 0);
    std::string envelope;
    for (int i = 0; i < beam->envelopes.count(); ++i)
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

TEST_F(BeamResultView, TheLoadViewDrawsTheLoadsOfOneCase) {
    beam->setData(BEAM_FLOOR, "Loads", "2@144", "0, 144, 288", "", "16", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    userLoadsOnly(*beam->PCode());
    userLoad(0, CASE_D, LOAD_UNIF, "0", w, "288");
    userLoad(1, CASE_L, LOAD_CONC, "72", 600.0);
    userLoad(2, CASE_L, LOAD_CONC, "200", -200.0);
    ASSERT_EQ(beam->setup(), 1);
    std::string live;
    for (int i = 0; i < beam->cases.count(); ++i)
        if (beam->cases[static_cast<std::size_t>(i)].activity == 1 && beam->cases[static_cast<std::size_t>(i)].kind == CASE_L)
            live = beam->cases[static_cast<std::size_t>(i)].description;
    ASSERT_FALSE(live.empty());
    auto blue = [&] {
        int n = 0;
        for (const auto& t : surface.canvas.triangles) n += t.colour == gfx::rgb(0, 0, 255);
        return n;
    };
    // 100/12 = 8.3333 pli, labelled to two decimals.
    const std::string uniform = "8.33 pli";

    beam->PGraphics()->setLoadModeCase(deadCaseName());
    paint(PLOT_LOAD);
    EXPECT_EQ(surface.canvas.presents, 1);
    // A band over each member, labelled once at its start, in the user's
    // sign: a downward load is positive with loads acting positive down.
    EXPECT_EQ(blue(), 4);
    auto all = texts();
    EXPECT_EQ(std::count(all.begin(), all.end(), uniform), 1);
    EXPECT_TRUE(shows("Loads"));
    EXPECT_TRUE(shows("Case : " + deadCaseName()));
    // Loads acting down only: the band stands on a base line above the beam
    // and the legend shows only which way is down.
    EXPECT_TRUE(shows("Down"));
    EXPECT_FALSE(shows("Up"));
    EXPECT_FALSE(shows("600 lb"));

    beam->PGraphics()->setLoadModeCase(live);
    paint(PLOT_LOAD);
    EXPECT_EQ(blue(), 0);
    EXPECT_TRUE(shows("600 lb"));
    EXPECT_TRUE(shows("-200 lb"));
    EXPECT_TRUE(shows("Up")) << "a load acting up: the second legend arrow";
    EXPECT_TRUE(shows("Case : " + live));
    EXPECT_FALSE(shows(uniform));
}

// Load labels show their unit's two decimals, as the result diagrams' labels
// do: a band of 12.4306 pli reads "12.43 pli", a post of 1234.5678 lb
// "1234.57 lb", never the six digits of the stored value, and a load that
// rounds to nothing has no sign.
TEST_F(BeamResultView, TheLoadViewShowsLoadsToTwoDecimalsOfTheirUnit) {
    beam->setData(BEAM_FLOOR, "Loads", "2@144", "0, 144, 288", "", "16", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    userLoadsOnly(*beam->PCode());
    userLoad(0, CASE_D, LOAD_UNIF, "0", 12.4306, "288");
    userLoad(1, CASE_D, LOAD_CONC, "72", 1234.5678);
    userLoad(2, CASE_D, LOAD_CONC, "200", -0.001);
    ASSERT_EQ(beam->setup(), 1);
    beam->PGraphics()->setLoadModeCase(deadCaseName());
    paint(PLOT_LOAD);
    EXPECT_TRUE(shows("12.43 pli"));
    EXPECT_TRUE(shows("1234.57 lb"));
    EXPECT_TRUE(shows("0 lb"));
    for (const std::string& t : texts()) {
        SCOPED_TRACE(t);
        EXPECT_EQ(t.find("12.4306"), std::string::npos);
        EXPECT_EQ(t.find("1234.5678"), std::string::npos);
        EXPECT_NE(t, "-0 lb");
    }
}

TEST_F(BeamResultView, WithEveryPanelOffTheBeamAloneFillsTheView) {
    solveTwoSpans();
    showCase(0, 0, 0, 0, 0);
    paint(PLOT_DISPLAY);
    EXPECT_EQ(surface.canvas.presents, 1);
    for (const char* panel : {"Loads", "Shear", "Moment", "Torsion", "Deflection"}) EXPECT_FALSE(shows(panel));
    // The member, its supports and dimensions are there.
    EXPECT_FALSE(surface.canvas.triangles.empty());
    EXPECT_TRUE(shows("144"));
}

TEST_F(BeamResultView, ResultsWithNoLengthMeasureWithScaleOne) {
    // Nothing read: no point, no span length. Measuring ends, and the
    // diagrams keep scale 1 over the least range of 100.
    Graphics& g = *beam->PGraphics();
    double ys = 5.0, xs = 5.0, min[3] = {}, max[3] = {};
    beam->drawShear(g, ys, xs, 1.0, min, max);
    EXPECT_EQ(ys, 1.0);
    EXPECT_EQ(xs, 1.0);
    EXPECT_EQ(min[1], -100.0);
    EXPECT_EQ(max[0] - min[0], 0.0);
    ys = xs = 5.0;
    beam->drawDeflection(g, ys, xs, min, max);
    EXPECT_EQ(ys, 1.0);
    EXPECT_EQ(xs, 1.0);
    EXPECT_EQ(min[1], -100.0);
    xs = 5.0;
    beam->drawVMLoads(g, nullptr, xs, min, max);
    EXPECT_EQ(xs, 1.0);
    EXPECT_EQ(max[1], 150.0);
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

namespace beam_test {
namespace {

// The load diagram stations of the model's loads, column by column.
class BeamLoadStations : public BeamFixture {
protected:
    void SetUp() override {
        BeamFixture::SetUp();
        inches();
        beam->setData(BEAM_FLOOR, "Stations", "2@144", "0, 144, 288", "", "16", "0", 0.0, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        ASSERT_EQ(beam->setup(), 1);
        // Only the loads of each test.
        beam->elementLoads.clear();
        beam->elementLoads.setCount(0);
        beam->selfWeights.setCount(0);
        beam->nodalLoads.setCount(0);
    }
    void TearDown() override {
        beam->_free3spc(1, beam->cases.count());
        BeamFixture::TearDown();
    }
    void addLoad(int type, const char* elements, const char* positions, double a, double b, double v0,
                 double v1 = 0.0) {
        el_loads l;
        l.activity = 1;
        l.group = 1;
        l.caselist = "1";
        l.elemlist = elements;
        l.dist_list = positions;
        l.ldtype = type;
        if (type == 0) l.load_value[2] = v0;
        if (type == 1) l.load_value[0] = a, l.load_value[1] = b, l.load_value[3] = v0;
        if (type == 2) l.load_value[0] = a, l.load_value[1] = b, l.load_value[4] = v0, l.load_value[5] = v1;
        beam->elementLoads.push_back(l);
        beam->elementLoads.setCount(static_cast<int>(beam->elementLoads.size()));
    }
    void build() {
        beam->curElement = elinfo();
        ASSERT_EQ(beam->Get3spc(1, beam->cases.count()), 1);
        beam->buildLoads();
    }
    int stations(int column = 0) const { return beam->_nbrks[0][static_cast<std::size_t>(column)]; }
    double x(int k) const { return beam->_xp[0][0][static_cast<std::size_t>(k)]; }
    double co(int k) const { return beam->_co[0][0][1][static_cast<std::size_t>(k)]; }
    double wl(int k) const { return beam->_wl[0][0][1][static_cast<std::size_t>(k)]; }
    double wr(int k) const { return beam->_wr[0][0][1][static_cast<std::size_t>(k)]; }
};

TEST_F(BeamLoadStations, WithoutLoadsEveryColumnKeepsItsTwoEnds) {
    build();
    for (int c = 0; c < beam->cases.count(); ++c) EXPECT_EQ(stations(c), 2);
    EXPECT_DOUBLE_EQ(x(1), 288.0);
    EXPECT_EQ(co(0), 0.0);
}

TEST_F(BeamLoadStations, NearbyConcentratedLoadsAddUpAtOneStationOnTheSecondMember) {
    addLoad(0, "2", "10", 0, 0, -300.0);
    addLoad(0, "2", "10.00005", 0, 0, -200.0);
    build();
    ASSERT_EQ(stations(), 3);
    EXPECT_NEAR(x(1), 154.0, 1e-3);
    EXPECT_DOUBLE_EQ(co(1), -500.0);
}

TEST_F(BeamLoadStations, ARepeatedPositionPlacesTheLoadWhereTheAnalysisDoes) {
    addLoad(0, "1", "3@4", 0, 0, -100.0);
    build();
    ASSERT_EQ(stations(), 5);
    for (int k : {1, 2, 3}) {
        EXPECT_NEAR(x(k), 4.0 * k, 1e-9);
        EXPECT_DOUBLE_EQ(co(k), -100.0);
    }
}

TEST_F(BeamLoadStations, ALinearLoadThroughZeroGetsAStationWhereItCrosses) {
    addLoad(2, "1", "", 20, 120, 10.0, -10.0);
    build();
    ASSERT_EQ(stations(), 5);
    EXPECT_NEAR(x(2), 70.0, 1e-9);
    EXPECT_EQ(wl(2), 0.0);
    EXPECT_EQ(wr(2), 0.0);
    EXPECT_DOUBLE_EQ(wr(1), 10.0);
    EXPECT_DOUBLE_EQ(wl(3), -10.0);
}

TEST_F(BeamLoadStations, ALoadOfACaseThatDoesNotExistAddsNothing) {
    addLoad(1, "1", "", 0, 144, -5.0);
    beam->elementLoads[0].caselist = "999";
    build();
    EXPECT_EQ(stations(), 2);
    EXPECT_EQ(wr(0), 0.0);
}

TEST_F(BeamLoadStations, ARoofBeamDiagramRunsAlongItsSlopedLength) {
    beam->setData(BEAM_ROOF, "Roof", "120", "0, 120", "", "16", "0", 4.0, 12.0, 0, 0, beam->GetSubGradeModulus());
    ASSERT_EQ(beam->setup(), 1);
    beam->elementLoads.clear();
    beam->elementLoads.setCount(0);
    beam->nodalLoads.setCount(0);
    // Self weight only: its share across the member is the weight times the
    // slope's cosine, its share along it the weight times the sine.
    el_slfw weight;
    weight.activity = 1;
    weight.cases = "1";
    weight.elem_list = "1";
    weight.y_mult = -1.0;
    beam->selfWeights.assign(1, weight);
    beam->selfWeights.setCount(1);
    build();
    const double length = std::sqrt(120.0 * 120 + 40.0 * 40);
    ASSERT_EQ(stations(), 2);
    EXPECT_NEAR(x(1), length, 1e-9);
    const double w = beam->materials[0].wden * beam->properties[0].value[0];
    const double c = 120.0 / length, s = 40.0 / length;
    EXPECT_NEAR(wr(0), -w * c, 1e-12);
    // Row 2 is the force along the member.
    EXPECT_NEAR(beam->_wr[0][0][2][0], -w * s, 1e-12);
    EXPECT_NEAR(wl(1), -w * c, 1e-12);
}

} // namespace
} // namespace beam_test
