// Forces and moments inside the spans of a beam, read back from the results
// file as the report, the envelope and the design read them, against hand
// statics of the continuous beam.

#include "beam_fixture.h"

#include "codes/codes.h"
#include "results/member_span_results.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace beam_test {
namespace {

using testing_support::readFile;

class BeamSpanValues : public BeamFixture {
protected:
    void TearDown() override {
        if (columns > 0) beam->spanResults()._free3spc(spans, columns);
        BeamFixture::TearDown();
    }

    // A floor beam of the BOCA code with only a dead and a floor live area load.
    // Two 144 in spans unless told.
    void floorBeam(const char* spacing, double dead, double live, int selfWeight, int patterns, int percent,
                   const char* length = "288", const char* supports = "0, 144, 288") {
        inches();
        beam->setData(BEAM_FLOOR, "Floor beam", length, supports, "3@3.5", spacing, "0", 0.0, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        Codes& codes = *beam->PCode();
        for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                         &Codes::setRoof, &Codes::setUserSnow, &Codes::setUserWind})
            (codes.*set)(0.0);
        codes.SetBldgCode(1);
        codes.SetBOCAConcForce(0.0);
        codes.setPostCompDead(dead);
        codes.setFloor(live);
        codes.setPatternLive(patterns);
        codes.setPatternPerCent(static_cast<unsigned>(percent));
        codes.setUseLLReduction(0);
        codes.setInclSelfWt(selfWeight);
        codes.setLoadsActDown(1);
    }

    void analyse() {
        Structure& s = *beam;
        ASSERT_EQ(beam->setup(), 1);
        ASSERT_EQ(s.feopts(), 1);
        ASSERT_EQ(s.mksegs(), 1);
        ASSERT_EQ(s.fp_open(""), 1);
        s.SetSolutionErrorCount(0);
        ASSERT_EQ(s.aamain(), 1) << readFile(folder() + "telkan.err");
        s.fp_close();
    }

    // The span arrays of the member in one display mode.
    void read(LoadDisplayMode mode) {
        if (columns > 0) beam->spanResults()._free3spc(spans, columns);
        columns = 0;
        std::ifstream out(folder() + "struct.out", std::ios::binary),
            index(folder() + "struct.idx", std::ios::binary);
        ASSERT_EQ(beam->ReadBUVM(out, index, 1, FIRST_ORDER_ANALYSIS, mode, columns), 1);
        spans = beam->elements[0].span_count;
    }

    // The largest moment of one span and column on the side of the span's
    // loads (the sagging moment, in magnitude) and where it lies.
    double sagging(int span, int column) const {
        const Structure& s = *beam;
        const auto sp = static_cast<std::size_t>(span), c = static_cast<std::size_t>(column);
        return std::fabs(s.spanResults()._maxmom[sp][0][c]);
    }

    // The strong-axis shear of one span and column at x along the span: the
    // shear runs straight between the column's stations, which stand at every
    // change of its loads.
    double shearAt(int span, int column, double x) const {
        const Structure& s = *beam;
        const auto sp = static_cast<std::size_t>(span), c = static_cast<std::size_t>(column);
        const std::vector<double>& xp = s.spanResults()._xp[sp][c];
        for (int i = 0; i + 1 < s.spanResults()._nbrks[sp][c]; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (x < xp[k] || x > xp[k + 1] || xp[k + 1] - xp[k] < 1e-9) continue;
            const double right = s.spanResults()._vr[sp][c][1][k],
                         left = s.spanResults()._vl[sp][c][1][k + 1];
            return right + (left - right) * (x - xp[k]) / (xp[k + 1] - xp[k]);
        }
        ADD_FAILURE() << "no station around " << x;
        return 0.0;
    }

    int columns = 0;
    int spans = 0;
};

// Two 144 in spans at 12 in spacing, 10 psf dead and 40 psf floor live, self
// weight on. Without a design the members hold the placeholder section,
// A = 10 in^2 of 35 lb/ft^3 wood: w_sw = 10 x 35 / 1728 = 0.202546 lb/in.
// Dead w_d = 10 x 12 / 144 + 0.202546 = 1.035880 lb/in; live w_l = 40 x 12 /
// 144 = 3.333333 lb/in. Two equal spans under one uniform load w over both:
// end reactions 3wL/8, sagging moment (3wL/8)^2 / (2w) = 9wL^2/128 at 3L/8
// from each outer end, the same in both spans by symmetry. Dead: 9 x
// 1.035880 x 20736 / 128 = 1510.313 in-lb; dead + live: 9 x 4.369213 x 20736
// / 128 = 6370.313 in-lb.
TEST_F(BeamSpanValues, SelfWeightIsCarriedAlongTheSpans) {
    floorBeam("12", 10.0, 40.0, 1, 0, 100);
    analyse();
    const double wsw = 10.0 * 35.0 / 1728.0, wd = 10.0 * 12 / 144 + wsw, wl = 40.0 * 12 / 144;
    const double L = 144.0;
    auto hand = [&](double w) { return 9.0 * w * L * L / 128; };

    read(DISPLAY_CASES);
    // The dead case holds the self weight (case 3 with no pre-composite case).
    int deadCase = 0;
    for (int c : {3, 4})
        if (beam->selfWeights.count() == 1 && beam->selfWeights[0].cases == std::to_string(c)) deadCase = c;
    ASSERT_NE(deadCase, 0);
    const int dead = deadCase - 1;
    for (int span = 0; span < 2; ++span) {
        SCOPED_TRACE("span " + std::to_string(span + 1));
        EXPECT_NEAR(sagging(span, dead), hand(wd), 0.01);
        // The span's shears close on its load: the end forces and the loads
        // along the span are the same loads.
        const auto last = static_cast<std::size_t>(beam->spanResults()._nbrks[span][dead] - 1);
        const double start = beam->spanResults()._vr[span][dead][1][0],
                     end = beam->spanResults()._vl[span][dead][1][last];
        EXPECT_NEAR(std::fabs(start - end), wd * L, 1e-3);
    }

    // The combinations that the envelopes and the design take: the worst
    // sagging moment is that of dead + live.
    read(DISPLAY_COMBINATIONS);
    for (int span = 0; span < 2; ++span) {
        SCOPED_TRACE("combinations, span " + std::to_string(span + 1));
        double worst = 0.0;
        for (int c = 0; c < columns; ++c) worst = std::max(worst, sagging(span, c));
        EXPECT_NEAR(worst, hand(wd + wl), 0.01);
    }
}

// Two 144 in spans at 16 in spacing, 10 psf dead and 40 psf floor live,
// patterns on at 50 per cent, no self weight: w_d = 10 x 16 / 144 = 1.1111
// lb/in, w_l = 40 x 16 / 144 = 4.4444 lb/in. Span 1 loaded: w1 = 5.5556 lb/in
// on it and w2 = 1.1111 + 0.5 x 4.4444 = 3.3333 lb/in on span 2. Moment over
// the middle support of two equal spans (w1 + w2) L^2 / 16 = 8.8889 x 20736 /
// 16 = 11520 in-lb; end reaction w1 L / 2 - 11520 / L = 400 - 80 = 320 lb;
// sagging moment 320^2 / (2 x 5.5556) = 9216 in-lb. Both spans fully loaded
// give only 3 x 5.5556 x 144 / 8 = 300 lb and 9 x 5.5556 x 20736 / 128 =
// 8100 in-lb.
TEST_F(BeamSpanValues, APatternKeepsTheFullLiveLoadOnItsLoadedSpan) {
    floorBeam("16", 10.0, 40.0, 0, 1, 50);
    analyse();
    read(DISPLAY_COMBINATIONS);
    double reaction = 0.0, moment = 0.0;
    for (int c = 0; c < columns; ++c) {
        reaction =
            std::max(reaction, std::fabs(beam->spanResults()._vr[0][static_cast<std::size_t>(c)][1][0]));
        moment = std::max(moment, sagging(0, c));
    }
    EXPECT_NEAR(reaction, 320.0, 0.01);
    EXPECT_NEAR(moment, 9216.0, 0.05);
}

// A floor live load standing in the loaded part of a partial live-load
// pattern is loaded with it. One 144 in span at 12 in spacing, 40 psf floor
// live, no dead load: w = 40 x 12 / 144 = 3.3333 lb/in. Shear at the third
// point x = 48 in, where the pattern "1/3 Right" (loading 48 to 144 in)
// governs: its left reaction is w x 96 x 48 / 144 = 106.667 lb.
// - A floor live point load P = 500 lb at midspan stands in that length:
//   + P x 72 / 144 = 250, 356.667 lb at 48 in, the most of any pattern
//   ("1/2 Right" 60 + 250, "2/3 Left" 213.333 - 160 + 250 = 303.333); the
//   whole span loaded gives w (72 - 48) + P / 2 = 80 + 250 = 330 lb, which
//   governed while the pattern left P out (7.5 % short).
// - A floor live uniform load u = 2 lb/in over the span: the pattern then
//   carries w + u = 5.3333 lb/in over 48 to 144: 5.3333 x 96 x 48 / 144 =
//   170.667 lb; the whole span gives 5.3333 x 24 = 128 lb, the pattern
//   without u 106.667 lb: 128 governed, 25 % short.
// At the support the whole span governs in both: w L / 2 + P / 2 = 240 +
// 250 = 490 lb, and (w + u) L / 2 = 384 lb.
TEST_F(BeamSpanValues, ALiveLoadIsPartOfThePartialPatternItStandsIn) {
    struct Case {
        const char* title;
        LoadTypes type;
        double value; // lb or lb/in
        double third, support;
    };
    for (const Case& c : {Case{"point load", LOAD_CONC, 500.0, 320.0 * 48.0 / 144.0 + 250.0, 490.0},
                          Case{"uniform load", LOAD_UNIF, 2.0, (40.0 / 12 + 2) * 96 * 48 / 144, (40.0 / 12 + 2) * 72}}) {
        SCOPED_TRACE(c.title);
        floorBeam("12", 0.0, 40.0, 0, 1, 100, "144", "0, 144");
        contBeamLoads& load = *beam->load(0);
        load.setLoadCase(CASE_L);
        load.setType(c.type);
        if (c.type == LOAD_CONC) {
            load.setLoadStart("72");
            load.setConc(Force(c.value).conv());
        } else {
            load.setLoadStart("0");
            load.setLoadLength("144");
            load.setUnif(Load(c.value).conv());
        }
        analyse();
        read(DISPLAY_COMBINATIONS);
        double third = 0.0, support = 0.0;
        for (int column = 0; column < columns; ++column) {
            third = std::max(third, std::fabs(shearAt(0, column, 48.0)));
            support = std::max(support,
                               std::fabs(beam->spanResults()._vr[0][static_cast<std::size_t>(column)][1][0]));
        }
        EXPECT_NEAR(third, c.third, 0.01);
        EXPECT_NEAR(support, c.support, 0.01);
    }
}

} // namespace
} // namespace beam_test
