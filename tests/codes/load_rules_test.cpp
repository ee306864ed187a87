// The building-code load rules against values worked by hand from the codes:
// minimum roof live load, live-load reductions, roof snow, component
// coefficients and roof wind pressures, for each building code.

#include "codes/codes.h"
#include "core/units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double psf = 1.0 / 144.0; // psi
constexpr double ft2 = 144.0;       // in^2
constexpr double ft = 12.0;         // in
constexpr int UBCCode = 0, BOCACode = 1, SBCCICode = 2, UserCode = 3;

class LoadRules : public ::testing::Test {
protected:
    void SetUp() override { Units reset(US); }
    void TearDown() override { Units reset(US); }

    // Settings of the given code whose values are the code's own, not the
    // postal table's.
    Codes& under(int code) {
        codes.SetBldgCode(code);
        codes.setUBCUsePostal(0);
        codes.SetBOCAUsePostal(0);
        codes.setSBCCIUsePostal(0);
        return codes;
    }

    Codes codes{nullptr, nullptr};
};

TEST_F(LoadRules, MinimumRoofLiveLoadBySlopeAndArea) {
    struct Case {
        int code;
        double slope, areaFt2, expectedPsf;
    };
    const Case cases[] = {
        {UBCCode, 0.33, 100, 20},       {UBCCode, 1.0 / 3.0, 100, 16}, {UBCCode, 4.0 / 12.0, 5000, 16},
        {UBCCode, 0.99, 100, 16},       {UBCCode, 1.0, 100, 12},       {UBCCode, 0.0, 5000, 20},
        {BOCACode, 0.2, 200, 20},       {BOCACode, 0.2, 200.1, 16},    {BOCACode, 0.2, 600, 16},
        {BOCACode, 0.2, 601, 12},       {BOCACode, 0.5, 200, 16},      {BOCACode, 0.5, 400, 14},
        {BOCACode, 0.5, 601, 12},       {SBCCICode, 1.0, 100, 12},     {SBCCICode, 0.1, 500, 16},
        {UserCode, 0.0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " slope " << c.slope << " area " << c.areaFt2);
        EXPECT_NEAR(under(c.code).minRoofLL(c.slope, c.areaFt2 * ft2) / psf, c.expectedPsf, 1e-9);
    }
}

TEST_F(LoadRules, UbcRoofLiveLoadReduction) {
    struct Case {
        double L, D, areaFt2, slope, expected;
    };
    const Case cases[] = {
        {20, 15, 400, 0.25, 0.20},          // 0.08 x 250 / 100; neither limit binds
        {20, 15, 400, 0.5, 0.15},           // rate 0.06 from a third on
        {20, 15, 400, 1.0, 0.0},            // steep roofs are not reduced
        {20, 15, 150, 0.0, 0.0},            // 150 ft^2 and less: no reduction
        {20, 0, 1000, 0.0, 0.231},          // 0.231 (1 + D/L) binds
        {20, 40, 1000, 0.0, 0.40},          // the largest reduction binds
        {20, 40, 1000, 0.5, 0.25},          // ... at 0.25 above a third
        {100, 15, 1000, 0.0, 0.0},          // 100 psf and more: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.L << " D " << c.D << " A " << c.areaFt2 << " s " << c.slope);
        EXPECT_NEAR(under(UBCCode).reductionFactorRoofLL(c.L * psf, c.D * psf, c.areaFt2 * ft2, c.slope), c.expected,
                    1e-9);
    }
    EXPECT_EQ(under(BOCACode).reductionFactorRoofLL(20 * psf, 15 * psf, 400 * ft2, 0.25), 0.0);
    EXPECT_EQ(under(UserCode).reductionFactorRoofLL(20 * psf, 15 * psf, 400 * ft2, 0.25), 0.0);
}

// The reduced roof live load stands: UBC 1997 Table 16-C (Method 2) gives a
// flat roof 20 psf with R = 0.08 (A - 150) / 100; at 400 ft^2 R = 0.20, so
// 20 x 0.8 = 16 psf, which the slope-only minimum of 20 psf must not raise
// back. An entered load below the minimum is raised first, then reduced.
TEST_F(LoadRules, DesignRoofLiveLoadIsRaisedToTheMinimumThenReduced) {
    struct Case {
        int code;
        double L, D, areaFt2, slope;
        int reduce;
        double expectedPsf;
    };
    const Case cases[] = {
        {UBCCode, 20, 15, 400, 0.0, 1, 16},             // 20 x (1 - 0.20)
        {UBCCode, 12, 15, 400, 0.0, 1, 16},             // raised to 20, then reduced
        {UBCCode, 30, 15, 400, 0.0, 1, 24},             // 30 x (1 - 0.20)
        {UBCCode, 20, 15, 100, 0.0, 1, 20},             // 150 ft^2 and less: none
        {UBCCode, 20, 15, 400, 0.0, 0, 20},             // reduction switched off
        {UBCCode, 10, 15, 400, 4.0 / 12.0, 1, 13.6},    // 16 x (1 - 0.06 x 250 / 100)
        {UBCCode, 10, 15, 400, 1.0, 1, 12},             // steep: 12 psf, no reduction
        {BOCACode, 20, 15, 400, 0.0, 1, 20},            // no reduction under BOCA
        {BOCACode, 10, 15, 400, 0.0, 1, 16},            // the table's 16 psf at 400 ft^2
        {SBCCICode, 10, 15, 700, 0.0, 1, 12},
        {UserCode, 7, 15, 400, 0.0, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " L " << c.L << " A " << c.areaFt2 << " s "
                                        << c.slope << " reduce " << c.reduce);
        Codes& codesIn = under(c.code);
        codesIn.setUseLLReduction(c.reduce);
        EXPECT_NEAR(codesIn.designRoofLL(c.L * psf, c.D * psf, c.areaFt2 * ft2, c.slope) / psf, c.expectedPsf,
                    1e-9);
    }
}

TEST_F(LoadRules, FloorLiveLoadReduction) {
    struct Case {
        int code;
        double L, D, areaFt2;
        int oneLevel;
        double expected;
    };
    const Case cases[] = {
        {UBCCode, 40, 10, 1000, 1, 0.28875}, // R 0.68 limited to 0.231 x 1.25
        {UBCCode, 40, 40, 1000, 1, 0.40},    // 0.462 limit, 0.4 for one level
        {UBCCode, 40, 40, 1000, 0, 0.462},   // 0.6 for several levels
        {UBCCode, 40, 10, 150, 0, 0.0},
        {UBCCode, 125, 10, 1000, 0, 0.2},
        {UBCCode, 125, 10, 1000, 1, 0.0},
        // BOCA and SBCCI: 1 - (0.25 + 15 / sqrt(K A)), A in ft^2, K 2 for
        // one level and 4 otherwise, above K A = 400 ft^2.
        {BOCACode, 40, 10, 1000, 1, 0.4145898033750315},
        {BOCACode, 40, 10, 1000, 0, 0.5128291754873715},
        {SBCCICode, 40, 10, 150, 0, 0.13762756430420542},
        {SBCCICode, 40, 10, 100, 0, 0.0}, // K A = 400: no reduction
        {BOCACode, 40, 10, 10000, 0, 0.6},  // 0.675 capped
        {BOCACode, 40, 10, 10000, 1, 0.5},  // 0.644 capped
        {BOCACode, 125, 10, 1000, 0, 0.2},
        {SBCCICode, 125, 10, 1000, 1, 0.0},
        {UserCode, 40, 10, 1000, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " L " << c.L << " A " << c.areaFt2 << " one "
                                        << c.oneLevel);
        EXPECT_NEAR(under(c.code).reductionFactorFloorLL(c.L * psf, c.D * psf, c.areaFt2 * ft2, c.oneLevel),
                    c.expected, 1e-9);
    }
}

// ASCE 7-95 (BOCA, SBCCI): a cantilever's influence area is its tributary
// area, not twice it. A 12 ft overhang at 20 ft spacing (240 ft^2) is not
// reduced; taken as a beam between supports (480 ft^2) it lost 6.5 %.
TEST_F(LoadRules, ACantileverIsReducedByItsOwnAreaUnderBocaAndSbcci) {
    EXPECT_NEAR(under(BOCACode).reductionFactorFloorLL(40 * psf, 10 * psf, 240 * ft2, 1), 0.0653470, 1e-6);
    EXPECT_EQ(under(BOCACode).reductionFactorFloorLL(40 * psf, 10 * psf, 240 * ft2, 1, true), 0.0);
    // 500 ft^2: 1 - (0.25 + 15 / sqrt(500)).
    EXPECT_NEAR(under(SBCCICode).reductionFactorFloorLL(40 * psf, 10 * psf, 500 * ft2, 1, true), 0.0791796, 1e-6);
    // UBC 1607.5 takes the tributary area of every member: 0.08 % a ft^2 over 150.
    EXPECT_NEAR(under(UBCCode).reductionFactorFloorLL(40 * psf, 10 * psf, 240 * ft2, 1, true), 0.072, 1e-9);
}

// A passenger car garage: ASCE 7-95 (BOCA, SBCCI) reduces no live load on a
// member of one level and at most 20 % on others; the UBC 1607.5 reduces it
// by no more than 40 % on any member. A garage floor beam of 1000 ft^2 under
// BOCA lost 41 % of its 50 psf.
TEST_F(LoadRules, AGarageFloorKeepsItsLiveLoad) {
    struct Case {
        int code;
        double areaFt2;
        int oneLevel;
        double expected;
    };
    const Case cases[] = {
        {BOCACode, 1000, 1, 0.0},
        {SBCCICode, 1000, 1, 0.0},
        {BOCACode, 1000, 0, 0.2},
        {SBCCICode, 120, 0, 0.06534680311854235}, // K A 480: 1 - (0.25 + 15 / sqrt 480)
        {UBCCode, 1000, 1, 0.4},
        {UBCCode, 1000, 0, 0.4}, // 0.6 elsewhere
        {UBCCode, 400, 0, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " A " << c.areaFt2 << " one " << c.oneLevel);
        Codes& codesIn = under(c.code);
        codesIn.setUBCIsGarage(1);
        codesIn.SetBOCAIsGarage(1);
        codesIn.setSBCCIIsGarage(1);
        EXPECT_NEAR(codesIn.reductionFactorFloorLL(50 * psf, 40 * psf, c.areaFt2 * ft2, c.oneLevel), c.expected, 1e-9);
        codesIn.setUBCIsGarage(0);
        codesIn.SetBOCAIsGarage(0);
        codesIn.setSBCCIIsGarage(0);
    }
    // Not a garage: the same beam of 1000 ft^2 under BOCA is reduced by
    // 1 - (0.25 + 15 / sqrt 2000).
    EXPECT_NEAR(under(BOCACode).reductionFactorFloorLL(50 * psf, 40 * psf, 1000 * ft2, 1), 0.4145898033750315, 1e-9);
}

TEST_F(LoadRules, UbcRoofSnowFallsWithSlopeAboveTwentyDegrees) {
    struct Case {
        double groundPsf, degrees, expectedPsf;
    };
    const Case cases[] = {
        {30, 0, 30}, {30, 20, 30}, {30, 40, 25}, {30, 60, 20}, {30, 75, 20}, {20, 60, 20}, {15, 60, 15}, {50, 30, 42.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pg " << c.groundPsf << " at " << c.degrees);
        Codes& ubc = under(UBCCode);
        ubc.setUBCSnow(c.groundPsf);
        const double slope = std::tan(c.degrees * M_PI / 180.0);
        EXPECT_NEAR(ubc.GetSnow(0, slope), c.expectedPsf, 1e-9);
        EXPECT_NEAR(ubc.GetSnow(1, slope), c.expectedPsf, 1e-9);
    }
}

TEST_F(LoadRules, BocaAndSbcciBalancedAndUnbalancedSnow) {
    struct Case {
        int code;
        double groundPsf, Ce, Ct, I, slope, balanced, unbalanced;
    };
    const Case cases[] = {
        // flat: pf 7 raised to I pg = 10; no unbalanced load
        {BOCACode, 10, 0.7, 1.0, 1.0, 0.0, 10, 0},
        // flat: pf 17.5 raised to 20 I
        {SBCCICode, 25, 0.7, 1.0, 1.0, 0.0, 20, 0},
        // flat: pf 21 stands
        {BOCACode, 30, 0.7, 1.0, 1.0, 0.0, 21, 0},
        // 6:12 (26.57 degrees), warm roof of shingles: Cs = 1 up to 30
        // degrees; unbalanced 1.3 pf Cs / Ce = 1.3 x 21 / 0.7
        {SBCCICode, 30, 0.7, 1.0, 1.0, 0.5, 21, 39},
        // 12:12 (45 degrees), cold roof: pf 23.1, Cs = 1 up to 45 degrees
        {BOCACode, 30, 0.7, 1.1, 1.0, 1.0, 23.1, 42.9},
        // 60 degrees, warm: Cs = 1 - (60 - 30) / 40 = 0.25 on pf 21
        {BOCACode, 30, 0.7, 1.0, 1.0, std::tan(60 * M_PI / 180), 5.25, 9.75},
        // beyond 70 degrees nothing stays
        {BOCACode, 30, 0.7, 1.0, 1.0, 3.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " pg " << c.groundPsf << " slope " << c.slope);
        Codes& codesIn = under(c.code);
        if (c.code == BOCACode) {
            codesIn.SetBOCASnow(c.groundPsf);
            codesIn.SetBOCASnowCe(c.Ce);
            codesIn.SetBOCASnowCt(c.Ct);
            codesIn.SetBOCASnowI(c.I);
        } else {
            codesIn.setSBCCISnow(c.groundPsf);
            codesIn.setSBCCISnowCe(c.Ce);
            codesIn.setSBCCISnowCt(c.Ct);
            codesIn.setSBCCISnowI(c.I);
        }
        EXPECT_NEAR(codesIn.GetSnow(0, c.slope), c.balanced, 1e-9);
        EXPECT_NEAR(codesIn.GetSnow(1, c.slope), c.unbalanced, 1e-9);
    }
    EXPECT_EQ(under(UserCode).GetSnow(0, 0.0), 0.0);
}

// ASCE 7-95 Figure 7-2 by thermal factor and surface: a warm roof of
// shingles keeps all its snow up to 30 degrees. 6:12 with pg 40 psf, Ce 0.7,
// Ct 1.0, I 1.0: pf = 0.7 x 1.0 x 1.0 x 40 = 28.0 psf and Cs = 1, so 28.0 psf.
TEST_F(LoadRules, NationalSnowSlopeFactorFollowsThermalFactorAndSurface) {
    for (int code : {BOCACode, SBCCICode}) {
        SCOPED_TRACE(code);
        Codes& c = under(code);
        c.SetBOCASnow(40);
        c.setSBCCISnow(40);
        EXPECT_NEAR(c.GetSnow(0, 0.5), 28.0, 1e-9);
    }

    struct Case {
        double Ct;
        int slippery;
        double degrees, Cs;
    };
    const Case cases[] = {
        {1.0, 0, 30, 1.0},                        // warm, not slippery: 1 up to 30
        {1.0, 0, 50, 1.0 - 20.0 / 40.0},          // ... then to 0 at 70
        {1.0, 1, 5, 1.0},                         // warm, slippery: 1 up to 5
        {1.0, 1, 26.565051177077986, 1.0 - 21.565051177077986 / 65.0},
        {1.1, 0, 45, 1.0},                        // cold, not slippery: 1 up to 45
        {1.2, 0, 60, 1.0 - 15.0 / 25.0},
        {1.1, 1, 15, 1.0},                        // cold, slippery: 1 up to 15
        {1.1, 1, 30, 1.0 - 15.0 / 55.0},
        {0.85, 0, 70, 0.0},                       // a greenhouse counts as warm
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "Ct " << k.Ct << " slippery " << k.slippery << " at " << k.degrees);
        Codes& c = under(BOCACode);
        c.SetBOCASnow(40);
        c.SetBOCASnowCe(0.7);
        c.SetBOCASnowCt(k.Ct);
        c.SetBOCASlipperyRoof(k.slippery);
        const double pf = 0.7 * k.Ct * 40;
        EXPECT_NEAR(c.GetSnow(0, std::tan(k.degrees * M_PI / 180.0)), pf * k.Cs, 1e-9);
    }

    // A cold roof holds at least the snow of a warm one at every slope, on
    // either surface.
    for (int slippery : {0, 1}) {
        for (int degrees = 0; degrees <= 80; ++degrees) {
            SCOPED_TRACE(testing::Message() << "slippery " << slippery << " at " << degrees);
            Codes& c = under(SBCCICode);
            c.setSBCCISnow(40);
            c.setSBCCISlipperyRoof(slippery);
            const double slope = std::tan(degrees * M_PI / 180.0);
            c.setSBCCISnowCt(1.0);
            const double warm = c.GetSnow(0, slope);
            c.setSBCCISnowCt(1.1);
            EXPECT_GE(c.GetSnow(0, slope), warm);
        }
    }
}

TEST_F(LoadRules, SnowIsShownInDisplayUnits) {
    Codes& ubc = under(UBCCode);
    ubc.setUBCSnow(30);
    Units::SetIOSystem(SI);
    // 30 psf is 1.436 kPa.
    EXPECT_NEAR(ubc.GetSnow(0, 0.0), 30 * 0.047880258980, 1e-3);
}

struct Coefficients {
    double width, inward, zone1, zone2, zone3;
};

Coefficients coefficients(Codes& codes, double areaFt2, double heightFt, double slope, double d1 = 30 * ft,
                          double d2 = 40 * ft) {
    Coefficients c{};
    codes.GetRoofElementsCq(areaFt2 * ft2, heightFt * ft, d1, d2, slope, c.width, c.inward, c.zone1, c.zone2,
                            c.zone3);
    return c;
}

Coefficients pressures(Codes& codes, double areaFt2, double heightFt, double slope, double d1 = 30 * ft,
                       double d2 = 40 * ft) {
    Coefficients c{};
    codes.GetRoofWind(areaFt2 * ft2, heightFt * ft, 0.0, d1, d2, slope, c.width, c.inward, c.zone1, c.zone2,
                      c.zone3);
    c.inward /= psf;
    c.zone1 /= psf;
    c.zone2 /= psf;
    c.zone3 /= psf;
    return c;
}

TEST_F(LoadRules, UbcComponentCoefficientsBySlopeAndArea) {
    struct Case {
        double slope;
        int open;
        double areaFt2;
        Coefficients expected; // width unused here
    };
    const Case cases[] = {
        {0.0, 0, 10, {0, 0.0, 1.3, 2.3, 2.8}},
        // Table 16-H footnote, from 100 ft^2 on: 0.3 off zone 1 (1.3 -> 1.0)
        // and 0.8 off the edges and corners under 7:12 (2.3 -> 1.5, 2.8 -> 2.0)
        {0.0, 0, 55, {0, 0.0, 1.15, 1.9, 2.4}}, // halfway to the large-area set
        {0.0, 0, 100, {0, 0.0, 1.0, 1.5, 2.0}},
        {0.25, 1, 100, {0, -0.5, 1.3, 1.8, 1.8}},
        {0.0, 1, 10, {0, 0.0, 1.7, 2.3, 2.8}},
        {0.25, 1, 10, {0, -0.8, 1.6, 2.6, 2.6}},
        {7.0 / 12.0, 0, 10, {0, -1.3, 1.3, 2.6, 2.6}},
        // at 7:12 and steeper 0.3 comes off every coefficient
        {7.0 / 12.0, 0, 200, {0, -1.0, 1.0, 2.3, 2.3}},
        {0.75, 1, 200, {0, -1.4, 1.4, 1.3, 1.3}},
        {0.75, 1, 10, {0, -1.7, 1.7, 1.6, 1.6}},
        {1.5, 0, 10, {0, -1.2, 1.2, 1.5, 1.5}},
        {1.5, 0, 55, {0, -1.05, 1.05, 1.35, 1.35}}, // halfway to -0.9, 0.9, 1.2, 1.2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slope " << c.slope << " open " << c.open << " area " << c.areaFt2);
        Codes& ubc = under(UBCCode);
        ubc.setUBCWindOpen(c.open);
        const Coefficients got = coefficients(ubc, c.areaFt2, 15, c.slope);
        EXPECT_NEAR(got.inward, c.expected.inward, 1e-9);
        EXPECT_NEAR(got.zone1, c.expected.zone1, 1e-9);
        EXPECT_NEAR(got.zone2, c.expected.zone2, 1e-9);
        EXPECT_NEAR(got.zone3, c.expected.zone3, 1e-9);
    }
    // A tenth of the smaller plan dimension, at most 10 ft.
    EXPECT_NEAR(coefficients(under(UBCCode), 10, 15, 0.0).width, 36.0, 1e-9);
    EXPECT_NEAR(coefficients(under(UBCCode), 10, 15, 0.0, 200 * ft, 300 * ft).width, 120.0, 1e-9);
}

// ASCE 7-95 components and cladding, p = qh [(GCp) - (GCpi)]: the internal
// pressure is the building's, whatever the area and the zone: +/-0.18 when
// enclosed, +0.80 (adding to the uplift) and -0.30 (adding to the inward
// pressure) when partially enclosed.
TEST_F(LoadRules, BocaComponentCoefficientsTakeTheInternalPressureAtEveryArea) {
    Codes& boca = under(BOCACode);
    Coefficients small = coefficients(boca, 10, 15, 0.0);
    EXPECT_NEAR(small.inward, -0.48, 1e-9);
    EXPECT_NEAR(small.zone1, 1.18, 1e-9);
    EXPECT_NEAR(small.zone2, 1.98, 1e-9);
    EXPECT_NEAR(small.zone3, 1.88, 1e-9);
    Coefficients large = coefficients(boca, 100, 15, 0.0);
    EXPECT_NEAR(large.inward, -0.38, 1e-9);
    EXPECT_NEAR(large.zone1, 1.08, 1e-9);
    EXPECT_NEAR(large.zone3, 1.28, 1e-9);
    boca.SetBOCAWindOpen(1);
    small = coefficients(boca, 10, 15, 0.0);
    EXPECT_NEAR(small.inward, -0.6, 1e-9);
    EXPECT_NEAR(small.zone1, 1.8, 1e-9);
    EXPECT_NEAR(small.zone2, 2.6, 1e-9);
    EXPECT_NEAR(small.zone3, 2.5, 1e-9);
    large = coefficients(boca, 100, 15, 0.0);
    EXPECT_NEAR(large.inward, -0.5, 1e-9);
    EXPECT_NEAR(large.zone3, 1.9, 1e-9);
    // Steep roofs reach the large set at 500 ft^2: zone 2 from 1.0 to 0.8,
    // each with the 0.8 inside.
    const Coefficients steep = coefficients(boca, 255, 15, 1.5);
    EXPECT_NEAR(steep.zone2, (1.0 + 0.8) + (0.8 - 1.0) * 245.0 / 490.0, 1e-9);

    // Edge zone: a tenth of the least dimension, at most 0.4 h, at least
    // 3 ft and 4 % of the least dimension.
    struct Width {
        double heightFt, leastFt, expectedIn;
    };
    for (const Width& w : {Width{15, 30, 36}, Width{30, 100, 120}, Width{10, 100, 48}, Width{10, 1000, 480}}) {
        SCOPED_TRACE(testing::Message() << "h " << w.heightFt << " least " << w.leastFt);
        EXPECT_NEAR(coefficients(boca, 10, w.heightFt, 0.0, w.leastFt * ft, 2 * w.leastFt * ft).width, w.expectedIn,
                    1e-9);
    }
}

TEST_F(LoadRules, UbcRoofWindFromTheCeAndQsTables) {
    struct Case {
        unsigned exposure; // 0 B, 1 C, 2 D
        double heightFt, mph, areaFt2;
        double zone1, zone2; // psf
    };
    const Case cases[] = {
        // exposure D at 15 ft, 70 mph: Ce 1.39, qs 12.6
        {2, 15, 70, 10, 1.39 * 12.6 * 1.3, 1.39 * 12.6 * 2.3},
        // exposure C at 30 ft, 90 mph: Ce 1.23, qs 20.8
        {1, 30, 90, 10, 1.23 * 20.8 * 1.3, 1.23 * 20.8 * 2.3},
        // between rows: C at 35 ft is (1.23 + 1.31) / 2, 85 mph (16.4 + 20.8) / 2
        {1, 35, 85, 10, 1.27 * 18.6 * 1.3, 1.27 * 18.6 * 2.3},
        // B at 100 ft: 1.13; 110 mph: 31.0
        {0, 100, 110, 10, 1.13 * 31.0 * 1.3, 1.13 * 31.0 * 2.3},
        // below 15 ft the table's end is taken; 130 mph is the last column
        {0, 8, 130, 10, 0.62 * 43.3 * 1.3, 0.62 * 43.3 * 2.3},
        // past 130 mph the table's rule qs = 0.00256 V^2: 150 mph gives 57.6
        // psf, 140 mph 50.176 psf
        {0, 8, 150, 10, 0.62 * 57.6 * 1.3, 0.62 * 57.6 * 2.3},
        {2, 15, 140, 10, 1.39 * 50.176 * 1.3, 1.39 * 50.176 * 2.3},
        // large area, exposure B: zone 1 1.0 x 0.62 x 12.6 = 7.8 psf is lifted
        // to 10 psf, zone 2 1.5 x 0.62 x 12.6 = 11.7 psf stands
        {0, 15, 70, 100, 10, 0.62 * 12.6 * 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exposure " << c.exposure << " h " << c.heightFt << " V " << c.mph);
        Codes& ubc = under(UBCCode);
        ubc.setUBCExposureCat(c.exposure);
        ubc.setUBCWindSpeed(c.mph);
        const Coefficients p = pressures(ubc, c.areaFt2, c.heightFt, 0.0);
        EXPECT_NEAR(p.zone1, c.zone1, 1e-9);
        EXPECT_NEAR(p.zone2, c.zone2, 1e-9);
        // No inward coefficient on an enclosed flat roof: the 10 psf floor
        // acts downward.
        EXPECT_NEAR(p.inward, -10.0, 1e-9);
    }
    Codes& ubc = under(UBCCode);
    ubc.setUBCWindSpeed(70);
    ubc.setUBCWindI(1.15);
    ubc.setUBCExposureCat(2u);
    EXPECT_NEAR(pressures(ubc, 10, 15, 0.0).zone1, 1.39 * 12.6 * 1.15 * 1.3, 1e-9);
}

TEST_F(LoadRules, BocaRoofWindWithTheTenPsfFloor) {
    Codes& boca = under(BOCACode);
    boca.SetBOCAWindSpeed(90);
    boca.SetBOCAExposureCat(1u);
    // Exposure B: q = 0.00256 x 90^2 = 20.736 psf; components and cladding
    // take Kz at 30 ft at least, 2.01 (30/1200)^(2/7) = 0.700591
    const double qKz = 20.736 * 0.7005911248354256;
    // With the enclosed building's internal pressure, 0.18.
    const Coefficients large = pressures(boca, 100, 15, 0.0);
    EXPECT_NEAR(large.inward, -10.0, 1e-9); // -0.38 q Kz = -5.5 psf
    EXPECT_NEAR(large.zone1, 1.08 * qKz, 1e-9); // 15.69 psf
    EXPECT_NEAR(large.zone2, 1.28 * qKz, 1e-9);
    // Below 30 ft Kz is taken at 30 ft.
    EXPECT_NEAR(pressures(boca, 100, 10, 0.0).zone2, 1.28 * qKz, 1e-9);
    EXPECT_NEAR(pressures(boca, 100, 30, 0.0).zone2, 1.28 * qKz, 1e-9);
    // A small pressure keeps its sign at 10 psf: 20 mph gives well under 10.
    boca.SetBOCAWindSpeed(20);
    const Coefficients calm = pressures(boca, 10, 15, 0.0);
    EXPECT_NEAR(calm.inward, -10.0, 1e-9);
    EXPECT_NEAR(calm.zone1, 10.0, 1e-9);
}

// ASCE 7-95: qz = 0.00256 Kz V^2 I with Kz = 2.01 (z/zg)^(2/alpha) of the
// exposure, nothing more; the roof's zones are components and cladding, which
// take Case 1 of Table 6-3: z no lower than 100 ft in exposure A and 30 ft
// in B. 90 mph at 15 ft, 0.00256 x 8100 = 20.736 psf times
//   A: 2.01 (100/1500)^(2/5)  = 0.68039 -> 14.109 psf (0.32 at 15 ft: 6.6)
//   B: 2.01 (30/1200)^(2/7)   = 0.70059 -> 14.527 psf (0.57 at 15 ft: 11.9)
//   C: 2.01 (15/900)^(2/9.5)  = 0.84888 -> 17.602 psf
//   D: 2.01 (15/700)^(2/11.5) = 1.03023 -> 21.363 psf
// (the table prints Kz to two places, 0.68, 0.70, 0.85 and 1.03, which give
// 14.10, 14.52, 17.63 and 21.36 psf). Zone 2 of a flat roof over 100 ft^2
// has GCp 1.1, and 1.28 with the internal pressure of an enclosed building,
// which keeps every pressure above the 10 psf floor.
TEST_F(LoadRules, NationalRoofWindTakesKzOfTheExposure) {
    struct Case {
        unsigned exposure;
        double heightFt, qz;
    };
    const Case cases[] = {
        {0, 15, 20.736 * 0.6803925565263126},  {0, 100, 20.736 * 0.6803925565263126},
        // 150 ft, exposure A: 2.01 (150/1500)^(2/5) = 0.80214
        {0, 150, 20.736 * 2.01 * std::pow(150.0 / 1500.0, 2.0 / 5.0)},
        {1, 15, 20.736 * 0.7005911248354256},  {1, 30, 20.736 * 0.7005911248354256},
        // 60 ft, exposure B: 2.01 (60/1200)^(2/7) = 0.85341
        {1, 60, 20.736 * 2.01 * std::pow(60.0 / 1200.0, 2.0 / 7.0)},
        {2, 15, 20.736 * 0.848884152077903},
        {3, 15, 20.736 * 1.0302295642273647},  {3, 8, 20.736 * 1.0302295642273647},
        // 60 ft, exposure C: 2.01 (60/900)^(2/9.5) = 1.13573
        {2, 60, 20.736 * 2.01 * std::pow(60.0 / 900.0, 2.0 / 9.5)},
        // above the gradient height Kz stays 2.01
        {3, 800, 20.736 * 2.01},
    };
    for (int code : {BOCACode, SBCCICode}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << code << " exposure " << c.exposure << " z " << c.heightFt);
            Codes& codes = under(code);
            codes.SetBOCAWindSpeed(90);
            codes.setSBCCIWindSpeed(90);
            codes.SetBOCAExposureCat(c.exposure);
            codes.setSBCCIExposureCat(c.exposure);
            EXPECT_NEAR(pressures(codes, 100, c.heightFt, 0.0).zone2 / 1.28, c.qz, 1e-9);
        }
    }
    Codes& boca = under(BOCACode);
    boca.SetBOCAWindSpeed(90);
    boca.SetBOCAExposureCat(1u);
    EXPECT_NEAR(pressures(boca, 100, 15, 0.0).zone2 / 1.28, 14.53, 0.005);
    boca.SetBOCAExposureCat(2u);
    EXPECT_NEAR(pressures(boca, 100, 15, 0.0).zone2 / 1.28, 17.60, 0.005);
    boca.SetBOCAExposureCat(3u);
    EXPECT_NEAR(pressures(boca, 100, 15, 0.0).zone2 / 1.28, 21.36, 0.005);
}

TEST_F(LoadRules, UserDefinedCodeGivesTheUbcCoefficientsUnscaled) {
    Codes& user = under(UserCode);
    const Coefficients c = pressures(user, 55, 15, 0.0);
    // Handed back as coefficients, not psf.
    EXPECT_NEAR(c.zone1 * psf, 1.15, 1e-9);
    EXPECT_NEAR(c.zone2 * psf, 1.9, 1e-9);
}

} // namespace
