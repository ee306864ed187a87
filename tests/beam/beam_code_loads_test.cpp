// The beam's load-case table and its building-code loads.

#include "beam_fixture.h"

#include "codes/codes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace beam_test {
namespace {

class CodeLoadsTest : public BeamFixture {
protected:
    void SetUp() override {
        BeamFixture::SetUp();
        inches();
        Codes& c = *beam->PCode();
        for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                         &Codes::setPostCompDead, &Codes::setRoof, &Codes::setFloor, &Codes::setUserSnow,
                         &Codes::setUserWind})
            (c.*set)(0.0);
        c.SetBldgCode(3);
        c.setPatternLive(0);
        c.setPatternPerCent(100);
        c.setUseLLReduction(0);
        c.setInclSelfWt(0);
        c.setLoadsActDown(1);
    }
    void geometry(int type, const char* lengths, const char* supports, const char* spacing) {
        beam->setData(type, "code loads", lengths, supports, "9@3.5", spacing, "0", 0.0, 12.0, 0, 0, 0.0);
    }
    int caseOf(int group, int k) const { return 14 + group * beam->spanCount() + k; }
    // Total load of the element loads of one case: sum of py times loaded length.
    double total(int caseNumber) const {
        double sum = 0.0;
        for (const el_loads& l : loadsInCases(std::to_string(caseNumber))) {
            const int e = std::stoi(l.elemlist);
            sum += l.load_value[3] * (l.load_value[1] - l.load_value[0]) *
                   beam->elements[static_cast<std::size_t>(e - 1)].length;
        }
        return sum;
    }
    void lengthsOfElements() {
        for (int e = 0; e < beam->elementCount; ++e) {
            elinfo& el = beam->elements[static_cast<std::size_t>(e)];
            el.length = std::fabs(beam->nodes[static_cast<std::size_t>(el.node2 - 1)].x -
                                  beam->nodes[static_cast<std::size_t>(el.node1 - 1)].x);
        }
    }
};

TEST_F(CodeLoadsTest, CaseTableOfOneSpan) {
    geometry(BEAM_FLOOR, "144", "0, 144", "12");
    ASSERT_EQ(beam->setup(), 1);
    ASSERT_EQ(beam->spanCount(), 1);
    ASSERT_EQ(beam->cases.count(), 52);
    const int fixedKinds[14] = {0, 2, 1, 3, 5, 6, 9, 10, 12, 13, 8, 11, 7, 4};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(beam->cases[static_cast<std::size_t>(i)].kind, fixedKinds[i]);
        EXPECT_EQ(beam->cases[static_cast<std::size_t>(i)].number, i + 1);
    }
    struct Block {
        int first, last, kind;
    };
    for (const Block& b : {Block{15, 21, 14}, Block{22, 28, 16}, Block{29, 33, 15}, Block{34, 38, 17},
                           Block{39, 45, 18}, Block{46, 52, 19}})
        for (int c = b.first; c <= b.last; ++c) {
            const st_cases& row = beam->cases[static_cast<std::size_t>(c - 1)];
            EXPECT_EQ(row.kind, b.kind) << c;
            if (b.kind == 15 || b.kind == 17)
                EXPECT_EQ(row.pattern, 0);
            else
                EXPECT_EQ(row.pattern, c - b.first + 1);
        }
    EXPECT_EQ(beam->cases[33].description, "1/3 Span 1 - 0 lb Force ") << "User Defined has no code force";
    EXPECT_EQ(beam->cases[28].description, "1/3 Span 1 - 2000 lb Force 1605.2(3)");
    EXPECT_EQ(beam->cases[45].description, "Snow Condition 2 Full Span 1");
}

TEST_F(CodeLoadsTest, CaseTableOfThreeSpans) {
    geometry(BEAM_FLOOR, "3@144", "0, 144, 288, 432", "12");
    beam->PCode()->SetBldgCode(0);
    beam->PCode()->setUBCConcForce(2000.0);
    ASSERT_EQ(beam->setup(), 1);
    ASSERT_EQ(beam->cases.count(), 128);
    EXPECT_EQ(beam->cases[15].description, "Roof Live Full Span 2");
    const st_cases& snow = beam->cases[86];
    EXPECT_EQ(snow.kind, 18);
    EXPECT_EQ(snow.pattern, 1);
    EXPECT_EQ(snow.span, 1);
    EXPECT_EQ(beam->cases[static_cast<std::size_t>(14 + 19 * 3 + 2 - 1)].description,
              "1/3 Span 2 - 2000 lb Force UBC 1607.3.3");
    EXPECT_EQ(loadsInCases("4").at(0).elemlist, "1-3");
}

TEST_F(CodeLoadsTest, RoofPatternsOfTwoEqualSpans) {
    geometry(BEAM_ROOF, "2@144", "0, 144, 288", "16");
    beam->PCode()->setRoof(20.0);
    beam->PCode()->setPatternLive(1);
    ASSERT_EQ(beam->setup(), 1);
    EXPECT_EQ(loadsInCases("13,15").size(), 1u);
    EXPECT_EQ(loadsInCases("13,16").size(), 1u);
    EXPECT_NEAR(loadsInCases("13,15")[0].load_value[3], -20.0 / 144.0 * 16.0, 1e-12);
    for (int k = 1; k <= 2; ++k)
        for (int group = 1; group <= 6; ++group) {
            const auto partial = loadsInCases(std::to_string(caseOf(group, k)));
            ASSERT_EQ(partial.size(), 1u) << group;
            EXPECT_EQ(partial[0].elemlist, std::to_string(k));
        }
    const auto left = loadsInCases(std::to_string(caseOf(1, 1)));
    EXPECT_EQ(left[0].description, "Roof Live 1/3 Left Span 1");
    EXPECT_NEAR(left[0].load_value[1], 1.0 / 3.0, 1e-12);

    geometry(BEAM_ROOF, "144", "0, 144", "16");
    ASSERT_EQ(beam->setup(), 1);
    EXPECT_EQ(loadsInCases("13").size(), 1u) << "one span: no pattern case in the list";
    EXPECT_EQ(loadsInCases(std::to_string(caseOf(6, 1))).size(), 1u);
}

// A UBC roof joist over 20 ft at 20 ft spacing carries 400 ft^2: the flat
// roof's 20 psf is reduced by R = 0.08 (400 - 150) / 100 = 0.20 to 16 psf and
// stays there.
TEST_F(CodeLoadsTest, ReducedRoofLiveLoadIsNotRaisedBackToTheMinimum) {
    geometry(BEAM_ROOF, "240", "0, 240", "240");
    Codes& c = *beam->PCode();
    c.SetBldgCode(0);
    c.setRoof(20.0);
    c.setUseLLReduction(1);
    ASSERT_EQ(beam->setup(), 1);
    const auto live = loadsInCases("13");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(live[0].load_value[3], -16.0 / 144.0 * 240.0, 1e-12);
}

TEST_F(CodeLoadsTest, FloorLiveOfOneSpan) {
    geometry(BEAM_FLOOR, "144", "0, 144", "16");
    beam->PCode()->setFloor(40.0);
    ASSERT_EQ(beam->setup(), 1);
    const auto live = loadsInCases("14");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(live[0].load_value[3], -40.0 / 144.0 * 16.0, 1e-12);
    EXPECT_EQ(live[0].description, "Floor Live Full Span");
}

// The floor force as a line load over its length at the thirds, the middle
// and both ends of the span, for the two garage settings and two spacings.
TEST_F(CodeLoadsTest, FloorForceLineLoads) {
    struct Case {
        int garage;
        double spacing, py, length;
    };
    for (const Case& c : {Case{0, 16.0, -(4000.0 / 900.0) * 15 * 17 / 512 * 16, 30.0},
                          Case{1, 16.0, -1375.0, 1.0},
                          // a = min(s, 10): never an upward force at small spacings
                          Case{1, 4.0, -(4000.0 / 20.0) * 4 * 4 / 32 * 4, 1.0},
                          Case{0, 4.0, -(4000.0 / 900.0) * 4 * 4 / 32 * 4, 30.0}}) {
        SCOPED_TRACE(c.spacing);
        SCOPED_TRACE(c.garage);
        geometry(BEAM_FLOOR, "144", "0, 144", std::to_string(c.spacing).c_str());
        beam->PCode()->SetBldgCode(1);
        beam->PCode()->SetBOCAConcForce(2000.0);
        beam->PCode()->SetBOCAIsGarage(c.garage);
        ASSERT_EQ(beam->setup(), 1);
        const double points[5] = {48.0, 72.0, 96.0, c.length / 2, 144.0 - c.length / 2};
        for (int place = 0; place < 5; ++place) {
            const auto force = loadsInCases(std::to_string(caseOf(19 + place, 1)));
            ASSERT_EQ(force.size(), 1u) << place;
            EXPECT_NEAR(force[0].load_value[3], c.py, 1e-9);
            EXPECT_LT(force[0].load_value[3], 0.0);
            EXPECT_NEAR((force[0].load_value[1] - force[0].load_value[0]) * 144.0, c.length, 1e-9);
            EXPECT_NEAR((force[0].load_value[1] + force[0].load_value[0]) / 2 * 144.0, points[place], 1e-9);
        }
        EXPECT_EQ(beam->cases[static_cast<std::size_t>(caseOf(20, 1) - 1)].activity, 1);
    }
}

// A code force spread over 30 in keeps its whole force on an overhang shorter
// than that: the BOCA 2000 lb force at 16 in spacing is w_c = (2 x 2000 / 900)
// x 15 x (32 - 15) / (2 x 16^2) = 2.2135 psi, 2.2135 x 16 x 30 = 1062.5 lb,
// spread over the 24 in overhang at 1062.5 / 24 = 44.27 lb/in (not 850 lb,
// what the first 24 in of the patch hold). The patches of the span between
// the supports keep their 30 in.
TEST_F(CodeLoadsTest, AShortOverhangCarriesTheWholeCodeForce) {
    geometry(BEAM_FLOOR, "168", "0, 144", "16");
    beam->PCode()->SetBldgCode(1);
    beam->PCode()->SetBOCAConcForce(2000.0);
    beam->PCode()->SetBOCAIsGarage(0);
    ASSERT_EQ(beam->setup(), 1);
    ASSERT_EQ(beam->spanCount(), 2);
    lengthsOfElements();
    EXPECT_NEAR(total(caseOf(23, 2)), -1062.5, 1e-9) << "the right overhang";
    const auto overhang = loadsInCases(std::to_string(caseOf(23, 2)));
    ASSERT_EQ(overhang.size(), 1u);
    EXPECT_NEAR(overhang[0].load_value[3], -1062.5 / 24, 1e-9);
    EXPECT_NEAR((overhang[0].load_value[1] - overhang[0].load_value[0]) * 168.0, 24.0, 1e-9);
    for (int place = 0; place < 5; ++place)
        EXPECT_NEAR(total(caseOf(19 + place, 1)), -1062.5, 1e-9) << place;
}

// The UBC roof force of a sloping roof beam is spread over 30 in along the
// member, so that it carries the whole force: at 24 in spacing w_c = (2 x
// 2000 / 900) x 15 x (48 - 15) / (2 x 24^2) = 1.909722 psi and 1.909722 x 24
// x 30 = 1375 lb, where a load per horizontal length over 30 in of a 6:12
// slope would carry 1375 x 12 / 13.416 = 1229.8 lb.
TEST_F(CodeLoadsTest, ARoofForceIsCarriedWholeAlongASlope) {
    beam->setData(BEAM_ROOF, "code loads", "1200", "0, 1200", "9@3.5", "24", "0", 6.0, 12.0, 0, 0, 0.0);
    beam->PCode()->SetBldgCode(0);
    ASSERT_EQ(beam->setup(), 1);
    const double along = std::hypot(1200.0, 600.0);
    for (int place = 0; place < 5; ++place) {
        SCOPED_TRACE(place);
        double sum = 0.0;
        const auto force = loadsInCases(std::to_string(caseOf(14 + place, 1)));
        ASSERT_FALSE(force.empty());
        for (const el_loads& l : force) {
            EXPECT_EQ(static_cast<int>(l.ldsys), SYS_GLOBAL);
            sum += l.load_value[3] * (l.load_value[1] - l.load_value[0]) * along;
        }
        EXPECT_NEAR(sum, -1375.0, 1e-9);
    }
}

// The UBC roof force applies to spans of more than 200 ft^2 of roof.
TEST_F(CodeLoadsTest, RoofForceAtTheAreaLimit) {
    for (const auto& [length, forces] : {std::pair{"1200", 0u}, std::pair{"1201", 1u}}) {
        SCOPED_TRACE(length);
        geometry(BEAM_ROOF, length, (std::string("0, ") + length).c_str(), "24");
        beam->PCode()->SetBldgCode(0);
        ASSERT_EQ(beam->setup(), 1);
        EXPECT_EQ(loadsInCases(std::to_string(caseOf(15, 1))).size(), forces);
    }
}

// A span made of two members takes each force once, at its place over the
// span, and the whole span's live load reduction.
TEST_F(CodeLoadsTest, TwoMemberSpanGetsEachForceOnce) {
    geometry(BEAM_FLOOR, "2@72", "0, 144", "16");
    beam->PCode()->SetBldgCode(1);
    beam->PCode()->SetBOCAConcForce(2000.0);
    beam->PCode()->SetBOCAIsGarage(0);
    ASSERT_EQ(beam->setup(), 1);
    lengthsOfElements();
    const double wc = (4000.0 / 900.0) * 15 * 17 / 512;
    for (int place = 0; place < 5; ++place)
        EXPECT_NEAR(total(caseOf(19 + place, 1)), -wc * 16 * 30, 1e-6) << place;
    const auto middle = loadsInCases(std::to_string(caseOf(20, 1)));
    ASSERT_EQ(middle.size(), 2u) << "the middle force straddles the member joint";
    EXPECT_NEAR(middle[0].load_value[0], 57.0 / 72.0, 1e-12);
    EXPECT_NEAR(middle[1].load_value[1], 15.0 / 72.0, 1e-12);
    const auto third = loadsInCases(std::to_string(caseOf(19, 1)));
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].elemlist, "1");
}

TEST_F(CodeLoadsTest, LiveLoadReductionUsesTheWholeSpan) {
    auto reduced = [&](const char* lengths) {
        geometry(BEAM_FLOOR, lengths, "0, 480", "96");
        beam->PCode()->SetBldgCode(0);
        beam->PCode()->setFloor(50.0);
        beam->PCode()->setUseLLReduction(1);
        EXPECT_EQ(beam->setup(), 1);
        const auto live = loadsInCases("14");
        std::vector<double> values;
        for (const el_loads& l : live) values.push_back(l.load_value[3]);
        return values;
    };
    const auto whole = reduced("480");
    const auto split = reduced("2@240");
    ASSERT_EQ(whole.size(), 1u);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_GT(whole[0], -50.0 / 144.0 * 96.0) << "320 ft^2 of floor is reduced";
    EXPECT_DOUBLE_EQ(split[0], whole[0]);
    EXPECT_DOUBLE_EQ(split[1], whole[0]);
}

// BOCA and SBCCI reduce by influence area, twice the tributary area of a beam
// between supports but only its own area for an overhang: a 12 ft overhang at
// 20 ft spacing (240 ft^2) carries its whole 40 psf, the 20 ft back span
// (800 ft^2 of influence) 40 (0.25 + 15 / sqrt(800)).
TEST_F(CodeLoadsTest, AnOverhangIsReducedByItsOwnAreaUnderBoca) {
    geometry(BEAM_FLOOR, "240, 144", "0, 240", "240");
    beam->PCode()->SetBldgCode(1);
    beam->PCode()->setFloor(40.0);
    beam->PCode()->setUseLLReduction(1);
    ASSERT_EQ(beam->setup(), 1);
    const auto live = loadsInCases("14");
    ASSERT_EQ(live.size(), 2u);
    const double full = -40.0 / 144.0 * 240.0;
    EXPECT_NEAR(live[0].load_value[3], full * (0.25 + 15.0 / std::sqrt(800.0)), 1e-9);
    EXPECT_NEAR(live[1].load_value[3], full, 1e-9);
}

// UBC 1607.5 on a 40 ft span at 20 ft spacing (800 ft^2), 40 psf floor live
// and 10 psf dead: R = 0.08 (800 - 150) / 100 = 0.52, limited to
// 0.231 (1 + 10/40) = 0.28875, leaves 28.45 psf. A pre-composite dead load
// typed for a beam that is not composite is not on the floor: it does not
// raise the limit (it gave 0.4 and 24 psf).
TEST_F(CodeLoadsTest, TheUbcReductionIsLimitedByTheDeadLoadTheFloorCarries) {
    geometry(BEAM_FLOOR, "480", "0, 480", "240");
    Codes& c = *beam->PCode();
    c.SetBldgCode(0);
    c.setFloor(40.0);
    c.setPostCompDead(10.0);
    c.setPreCompDead(30.0);
    c.setUseLLReduction(1);
    ASSERT_EQ(beam->setup(), 1);
    const auto live = loadsInCases("14");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(live[0].load_value[3], -28.45 / 144.0 * 240.0, 1e-9);
}

// A garage floor under BOCA or SBCCI (ASCE 7-95) keeps its whole live load on
// a beam; without the garage the 20 ft span at 20 ft spacing (800 ft^2 of
// influence) takes 40 (0.25 + 15 / sqrt 800) psf.
TEST_F(CodeLoadsTest, AGarageFloorBeamIsNotReducedUnderBocaAndSbcci) {
    for (int code : {1, 2}) {
        for (int garage : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "code " << code << " garage " << garage);
            geometry(BEAM_FLOOR, "240", "0, 240", "240");
            Codes& c = *beam->PCode();
            c.SetBldgCode(code);
            c.SetBOCAIsGarage(garage);
            c.setSBCCIIsGarage(garage);
            c.SetBOCAConcForce(0.0);
            c.setSBCCIConcForce(0.0);
            c.setFloor(40.0);
            c.setUseLLReduction(1);
            ASSERT_EQ(beam->setup(), 1);
            const auto live = loadsInCases("14");
            ASSERT_EQ(live.size(), 1u);
            const double full = -40.0 / 144.0 * 240.0;
            EXPECT_NEAR(live[0].load_value[3], garage ? full : full * (0.25 + 15.0 / std::sqrt(800.0)), 1e-9);
        }
    }
}

TEST_F(CodeLoadsTest, UserDefinedWindAndSnow) {
    geometry(BEAM_ROOF, "144", "0, 144", "12");
    beam->PCode()->setUserWind(15.0);
    beam->PCode()->setUserSnow(30.0);
    ASSERT_EQ(beam->setup(), 1);
    ASSERT_EQ(loadsInCases("8,9,10").size(), 1u);
    ASSERT_EQ(loadsInCases("7").size(), 1u);
    EXPECT_NEAR(loadsInCases("7")[0].load_value[3], 15.0 / 144.0 * 12.0, 1e-12);
    EXPECT_EQ(loadsInCases("5").size(), 1u);
    EXPECT_TRUE(loadsInCases("6").empty());
}

// The most spans the analysis's case numbers (up to 999) hold: 25, whose
// table ends at case 14 + 38 x 25 = 964. More are refused by the setup.
TEST_F(CodeLoadsTest, ManySpansGrowTheArrays) {
    std::string supports = "0";
    for (int k = 1; k <= 25; ++k) supports += ", " + std::to_string(144 * k);
    geometry(BEAM_ROOF, "25@144", supports.c_str(), "16");
    // A user snow load patterned span by span: the case of span 25 is 639.
    userLoad(0, CASE_S, LOAD_UNIF, "0", 1.0, "3600");
    beam->PCode()->setRoof(20.0);
    beam->PCode()->setUserSnow(30.0);
    beam->PCode()->setPatternLive(1);
    ASSERT_EQ(beam->setup(), 1);
    EXPECT_EQ(beam->cases.count(), 14 + 38 * 25);
    EXPECT_GT(beam->elementLoads.count(), 25 * 14);
    const auto span25 = loadsInCases(std::to_string(14 + 24 * 25 + 25));
    ASSERT_FALSE(span25.empty());
    EXPECT_EQ(span25.back().elemlist, "25");
    EXPECT_EQ(beam->cases[static_cast<std::size_t>(14 + 24 * 25 + 25 - 1)].activity, 1);
}

} // namespace
} // namespace beam_test

namespace beam_test {
namespace {

// The mean roof height is the eave plus half the roof's rise: the slope
// (rise over run) times half the horizontal length.
TEST_F(CodeLoadsTest, RoofWindUsesTheMeanRoofHeight) {
    beam->setData(BEAM_ROOF, "wind", "240", "0, 240", "2@3.5", "24", "120", 12.0, 12.0, 0, 0, 0.0);
    Codes& c = *beam->PCode();
    c.SetBldgCode(0);
    c.setUBCUsePostal(0);
    c.setUBCWindSpeed(150.0);
    c.setUBCExposureCat(2);
    ASSERT_EQ(beam->setup(), 1);
    const double area = std::hypot(240.0, 240.0) * 24.0;
    double a = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    c.GetRoofWind(area, 120.0 + 0.5 * 240.0 * 1.0, 0, 240.0, 1200.0, 1.0, a, p1, p2, p3, p4);
    double a2 = 0, q1 = 0, q2 = 0, q3 = 0, q4 = 0;
    c.GetRoofWind(area, 120.0 + 0.5 * 240.0 * std::sin(std::atan(1.0)), 0, 240.0, 1200.0, 1.0, a2, q1, q2, q3, q4);
    ASSERT_NE(p1, q1) << "the two heights must give different pressures for this test to mean anything";
    const auto pos = loadsInCases("7");
    ASSERT_FALSE(pos.empty());
    for (const el_loads& l : pos) EXPECT_NEAR(l.load_value[3], p1 * 24.0, 1e-9);
    EXPECT_EQ(pos[0].ldsys, 1);
}

} // namespace
} // namespace beam_test

namespace beam_test {
namespace {

// An overhang takes the same wind at either end of the beam: the inward roof
// pressure with the inward case (7) and the overhang's uplift with the
// outward one (8). UBC 1997, 9:12 roof, enclosed, exposure C, 100 mph, eave
// 8 ft: h = 8 + 0.5 x 14 ft x 0.75 = 13.25 ft, Ce = 1.06 (0-15 ft), qs =
// 25.6 psf; the 2 ft overhang at 16 in holds 30 x 16 = 480 in^2, under
// 10 ft^2, so inward Cq = 1.3 and the overhang's Cq = 1.6:
// p1 = -1.06 x 25.6 x 1.3 = -35.2768 psf, p4 = 1.06 x 25.6 x 1.6 =
// 43.4176 psf. The left overhang took the overhang's uplift in case 7 and
// the edge zone's in case 8 before: the wind never pressed it down.
TEST_F(CodeLoadsTest, AnOverhangTakesTheSameWindAtEitherEnd) {
    struct Beam {
        const char* name;
        const char* supports;
        double overhangFrom, overhangTo;
    };
    const Beam beams[] = {{"right overhang", "0, 144", 144.0, 168.0}, {"left overhang", "24, 168", 0.0, 24.0}};
    const double inward = -1.06 * 25.6 * 1.3 / 144.0 * 16.0;
    const double uplift = 1.06 * 25.6 * 1.6 / 144.0 * 16.0;
    for (const Beam& b : beams) {
        SCOPED_TRACE(b.name);
        beam->setData(BEAM_ROOF, "wind", "168", b.supports, "2@3.5", "16", "96", 9.0, 12.0, 0, 0, 0.0);
        Codes& c = *beam->PCode();
        c.SetBldgCode(0);
        c.setUBCUsePostal(0);
        c.setUBCWindSpeed(100.0);
        c.setUBCExposureCat(1u);
        c.setUBCWindOpen(0);
        c.setUBCWindI(1.0);
        ASSERT_EQ(beam->setup(), 1);
        // The member is one element of 168 in: the overhang's loads are
        // those over its fractions of the element.
        const auto onOverhang = [&](const std::string& cases) {
            std::vector<double> found;
            for (const el_loads& l : loadsInCases(cases))
                if (l.load_value[0] >= b.overhangFrom / 168.0 - 1e-9 && l.load_value[1] <= b.overhangTo / 168.0 + 1e-9)
                    found.push_back(l.load_value[3]);
            return found;
        };
        const std::vector<double> pos = onOverhang("7");
        const std::vector<double> neg = onOverhang("8");
        ASSERT_EQ(pos.size(), 1u);
        ASSERT_EQ(neg.size(), 1u);
        EXPECT_NEAR(pos[0], inward, 1e-9);
        EXPECT_NEAR(neg[0], uplift, 1e-9);
    }
}

} // namespace
} // namespace beam_test

namespace beam_test {
namespace {

// A roof of two 12 ft spans and a 2 ft overhang at the right, 6:12, eave 8 ft,
// 16 in spacing, under BOCA 1999 (ASCE 7-95): 90 mph, exposure B, enclosed;
// ground snow 30 psf, Ce 0.7, Ct 1, I 1. Worked by hand:
//   h = 8 + 0.5 x 26 x 0.5 = 14.5 ft; components take Kz at 30 ft in
//   exposure B, 2.01 (30/1200)^(2/7) = 0.70059; qh = 0.00256 x 90^2 x
//   0.70059 = 14.527 psf.
//   a = 10 % of 26 ft = 2.6 ft (0.4 h = 5.8 ft), raised to 3 ft = 36 in.
//   A span holds 144 x 1.1180 x 16 in = 17.89 ft^2; between 10 and 100 ft^2
//   the GCp of 10 to 30 degrees interpolate by t = 7.89 / 90 = 0.0877:
//   zone 1 0.9 - 0.1 t + 0.18 = 1.0712 -> 15.56 psf, zone 2 2.1 - 0.7 t +
//   0.18 = 2.2186 -> 32.23 psf, inward -0.5 + 0.3 t - 0.18 = -0.654 ->
//   -9.50 psf, raised to the 10 psf floor. The overhang holds 3.0 ft^2:
//   2.2 + 0.18 = 2.38 -> 34.58 psf.
//   Snow: pf = 0.7 x 30 = 21 psf, Cs 1 at 26.6 degrees (warm roof); the
//   unbalanced load 1.3 x 21 / 0.7 = 39 psf.
TEST_F(CodeLoadsTest, BocaRoofOfTwoSpansAndAnOverhangAgainstTheHandNumbers) {
    beam->setData(BEAM_ROOF, "boca", "312", "0, 144, 288", "3@3.5", "16", "96", 6.0, 12.0, 0, 0, 0.0);
    Codes& c = *beam->PCode();
    c.SetBldgCode(1);
    c.SetBOCAUsePostal(0);
    c.SetBOCAWindSpeed(90.0);
    c.SetBOCAExposureCat(1u);
    c.SetBOCAWindOpen(0);
    c.SetBOCAWindI(1.0);
    c.SetBOCASnow(30.0);
    c.SetBOCASnowCe(0.7);
    c.SetBOCASnowCt(1.0);
    c.SetBOCASnowI(1.0);
    ASSERT_EQ(beam->setup(), 1);

    const double perPsf = 16.0 / 144.0; // lb/in of line load per psf
    const double qh = 0.00256 * 90.0 * 90.0 * 2.01 * std::pow(30.0 / 1200.0, 2.0 / 7.0);
    EXPECT_NEAR(qh, 14.527, 0.001);
    const double t = (144.0 * std::sqrt(1.25) * 16.0 / 144.0 - 10.0) / 90.0;
    const double zone1 = (0.9 - 0.1 * t + 0.18) * qh, zone2 = (2.1 - 0.7 * t + 0.18) * qh;
    const double overhang = (2.2 + 0.18) * qh;
    EXPECT_NEAR(zone1, 15.56, 0.01);
    EXPECT_NEAR(zone2, 32.23, 0.01);
    EXPECT_NEAR(overhang, 34.58, 0.01);

    struct Expected {
        double from, to, pressure; // in along the horizontal, psf
    };
    const Expected uplift[] = {
        {0, 36, zone2}, {36, 144, zone1}, {144, 276, zone1}, {276, 288, zone2}, {288, 312, overhang}};
    const auto outward = loadsInCases("8");
    ASSERT_EQ(outward.size(), std::size(uplift));
    for (const Expected& e : uplift) {
        SCOPED_TRACE(testing::Message() << "outward from " << e.from);
        const auto at = std::find_if(outward.begin(), outward.end(), [&](const el_loads& l) {
            return std::fabs(l.load_value[0] * 312.0 - e.from) < 1e-6;
        });
        ASSERT_NE(at, outward.end());
        EXPECT_NEAR(at->load_value[1] * 312.0, e.to, 1e-6);
        EXPECT_NEAR(at->load_value[3], e.pressure * perPsf, 1e-9);
    }
    // Inward: the 10 psf floor everywhere, the overhang included.
    const auto inward = loadsInCases("7");
    ASSERT_EQ(inward.size(), std::size(uplift));
    for (const el_loads& l : inward) EXPECT_NEAR(l.load_value[3], -10.0 * perPsf, 1e-9);

    // One load of each snow condition per span, per horizontal length.
    for (const auto& [cases, psf] : {std::pair{"5", 21.0}, std::pair{"6", 39.0}}) {
        const auto snow = loadsInCases(cases);
        ASSERT_EQ(snow.size(), 3u) << cases;
        for (const el_loads& l : snow) EXPECT_NEAR(l.load_value[3], -psf * perPsf, 1e-9) << cases;
    }
}

} // namespace
} // namespace beam_test
