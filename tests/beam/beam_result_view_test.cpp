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
#include "results/member_span_results.h"
#include "support/recording_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

    // Solves the beam as set up and paints the shear and moment of the
    // envelope named; the labels come back joined for failure messages.
    std::string solveAndShowEnvelope(const std::string& envelope) {
        EXPECT_EQ(beam->setup(), 1);
        beam->solve();
        EXPECT_TRUE(platform::fileExists(folder() + "struct.out"))
            << testing_support::readFile(folder() + "telkan.err");
        EXPECT_EQ(beam->setup(), 1);
        Graphics& g = *beam->PGraphics();
        g.setCaseOrComb(DISPLAY_ENVELOPES);
        g.setLoadEnvelopeToPlot(envelope);
        g.setPlotLoads(0);
        g.setPlotShear(1);
        g.setPlotMoment(1);
        g.setPlotTorsion(0);
        g.setPlotDeflection(0);
        paint(PLOT_DISPLAY);
        EXPECT_EQ(surface.canvas.presents, 1);
        std::string joined;
        for (const auto& t : texts()) joined += "[" + t + "] ";
        EXPECT_TRUE(shows("Design Combination (Min/Max Envelope) : " + envelope)) << joined;
        return joined;
    }
    // The labels in the unit of the quantity, with their values there.
    template <class Q> std::vector<std::pair<double, const testing_support::RecordedText*>> valuesIn() const {
        const std::string unit = std::string(" ") + Q(1.0).abbr();
        std::vector<std::pair<double, const testing_support::RecordedText*>> found;
        for (const auto& t : surface.canvas.texts)
            if (t.text.size() > unit.size() && t.text.compare(t.text.size() - unit.size(), unit.size(), unit) == 0)
                found.emplace_back(std::strtod(t.text.c_str(), nullptr), &t);
        return found;
    }
    // The label within `tolerance` of `internal` in its display unit (the
    // results file keeps six figures); null when there is none.
    template <class Q> const testing_support::RecordedText* labelNear(double internal, double tolerance) const {
        for (const auto& [value, text] : valuesIn<Q>())
            if (std::fabs(value - Q(internal).conv()) <= tolerance) return text;
        return nullptr;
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

// A 16'-6" span under 300 plf dead and 400 plf snow over its length and
// 2,000 lb of floor live load at 8 ft. The envelope of the combination of
// all three keeps its points every L/20 = 9.9 in, the nearest either side of
// the load at 89.1 and 99 in. Left reaction 700 x 16.5 / 2 + 2000 x 8.5 /
// 16.5 = 6805.30 lb; under the load the moment peaks at 6805.30 x 8 - 350 x
// 8^2 = 32,042.4 ft-lb and the shear steps from 6805.30 - 700 x 8 = 1205.30
// lb to -794.70 lb.
TEST_F(BeamResultView, AnEnvelopeShowsThePeakAndTheJumpUnderAConcentratedLoad) {
    constexpr double span = 198.0, a = 96.0, P = 2000.0, wd = 25.0, ws = 400.0 / 12;
    beam->setData(BEAM_FLOOR, "Point load", "198", "0, 198", "", "16", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    userLoadsOnly(*beam->PCode());
    userLoad(0, CASE_D, LOAD_UNIF, "0", wd, "198");
    userLoad(1, CASE_S, LOAD_UNIF, "0", ws, "198");
    userLoad(2, CASE_L, LOAD_CONC, "96", P);
    const std::string joined = solveAndShowEnvelope("Dead+Floor Live+Snow Condition 1");

    const double w = wd + ws;
    const double R = w * span / 2 + P * (span - a) / span;
    const double peak = R * a - w * a * a / 2;
    EXPECT_NEAR(peak / 12, 32042.4, 0.05); // ft-lb
    EXPECT_NE(labelNear<Moment>(peak, 0.05), nullptr) << Moment(peak).conv() << " in " << joined;
    // Nothing larger is labelled, and the envelope point past the load (99
    // in, 31,821.9 ft-lb) is no peak of its own.
    for (const auto& [value, text] : valuesIn<Moment>()) EXPECT_LE(value, Moment(peak).conv() + 0.05) << text->text;
    const double past = R * 99.0 - w * 99.0 * 99.0 / 2 - P * (99.0 - a);
    EXPECT_NEAR(past / 12, 31821.9, 0.05);
    EXPECT_EQ(labelNear<Moment>(past, 0.2), nullptr) << joined;

    // Both sides of the jump are labelled at one x: the step is vertical.
    const double left = R - w * a, right = left - P;
    EXPECT_NEAR(left, 1205.30, 0.005);
    const auto* up = labelNear<Force>(left, 0.02);
    const auto* down = labelNear<Force>(right, 0.02);
    ASSERT_NE(up, nullptr) << left << " in " << joined;
    ASSERT_NE(down, nullptr) << right << " in " << joined;
    EXPECT_NEAR(up->x, down->x, 0.5);
    EXPECT_LT(up->y, down->y); // pixels run down
}

// Two 12 ft spans under 100 plf dead, 200 plf floor live patterned span by
// span and 1,500 lb of floor live at 5 ft on the first: the envelope of the
// patterns takes each span's peak from another combination, and neither peak
// stands on one of its points (every 7.2 in).
TEST_F(BeamResultView, APatternEnvelopeShowsEachSpansPeakFromItsOwnCombination) {
    constexpr double L = 144.0, a = 60.0, b = L - a, P = 1500.0, wd = 100.0 / 12, wl = 200.0 / 12;
    beam->setData(BEAM_FLOOR, "Pattern", "288", "0, 144, 288", "", "16", "0", 0.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    userLoadsOnly(*beam->PCode());
    beam->PCode()->setPatternLive(1);
    userLoad(0, CASE_D, LOAD_UNIF, "0", wd, "288");
    userLoad(1, CASE_L, LOAD_UNIF, "0", wl, "288");
    userLoad(2, CASE_L, LOAD_CONC, "60", P);
    const std::string joined = solveAndShowEnvelope("Dead+Floor Live w/Pattern Loads");

    // Span 1 loaded alone: the middle support's moment is that of the dead
    // load on both spans, -wd L^2/8, the live load on one, -wl L^2/16, and
    // the point load, -P a b (L + a) / 4L^2 (three moments).
    const double MB1 = -wd * L * L / 8 - wl * L * L / 16 - P * a * b * (L + a) / (4 * L * L);
    const double R1 = ((wd + wl) * L * L / 2 + P * b + MB1) / L;
    const double peak1 = R1 * a - (wd + wl) * a * a / 2;
    EXPECT_NEAR(peak1 / 12, 7479.38, 0.01); // ft-lb under the load
    EXPECT_NE(labelNear<Moment>(peak1, 0.05), nullptr) << Moment(peak1).conv() << " in " << joined;
    // Span 2 loaded alone: its shear is zero 84 in from the middle support.
    const double MB2 = -wd * L * L / 8 - wl * L * L / 16;
    const double V2 = (wd + wl) * L / 2 - MB2 / L;
    const double peak2 = MB2 + V2 * V2 / (2 * (wd + wl));
    EXPECT_NEAR(peak2 / 12, 3750.0, 1e-9);
    EXPECT_NE(labelNear<Moment>(peak2, 0.05), nullptr) << Moment(peak2).conv() << " in " << joined;
    // Both spans loaded: the largest moment over the middle support.
    const double MB = -wd * L * L / 8 - wl * L * L / 8 - P * a * b * (L + a) / (4 * L * L);
    EXPECT_NE(labelNear<Moment>(MB, 0.05), nullptr) << Moment(MB).conv() << " in " << joined;
    // No other peak is labelled: where a combination's line stands next to
    // a point of the file the envelope makes no small peak of its own.
    for (const auto& [value, text] : valuesIn<Moment>())
        EXPECT_TRUE(std::fabs(value - Moment(peak1).conv()) < 0.05 || std::fabs(value - Moment(peak2).conv()) < 0.05 ||
                    std::fabs(value - Moment(MB).conv()) < 0.05)
            << text->text << " in " << joined;

    // Under the point load the largest shear steps from span 1 loaded alone
    // (R1 - (wd + wl) a = 745.88 lb) and the smallest to both spans loaded
    // (R - (wd + wl) a - P = -904.12 lb), at one x.
    const double R = ((wd + wl) * L * L / 2 + P * b + MB) / L;
    const auto* up = labelNear<Force>(R1 - (wd + wl) * a, 0.02);
    const auto* down = labelNear<Force>(R - (wd + wl) * a - P, 0.02);
    ASSERT_NE(up, nullptr) << R1 - (wd + wl) * a << " in " << joined;
    ASSERT_NE(down, nullptr) << R - (wd + wl) * a - P << " in " << joined;
    EXPECT_NEAR(up->x, down->x, 0.5);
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
        beam->spanResults()._free3spc(1, beam->cases.count());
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
    int stations(int column = 0) const {
        return beam->spanResults()._nbrks[0][static_cast<std::size_t>(column)];
    }
    double x(int k) const { return beam->spanResults()._xp[0][0][static_cast<std::size_t>(k)]; }
    double co(int k) const { return beam->spanResults()._co[0][0][1][static_cast<std::size_t>(k)]; }
    double wl(int k) const { return beam->spanResults()._wl[0][0][1][static_cast<std::size_t>(k)]; }
    double wr(int k) const { return beam->spanResults()._wr[0][0][1][static_cast<std::size_t>(k)]; }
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
    EXPECT_NEAR(beam->spanResults()._wr[0][0][2][0], -w * s, 1e-12);
    EXPECT_NEAR(wl(1), -w * c, 1e-12);
}

} // namespace
} // namespace beam_test
