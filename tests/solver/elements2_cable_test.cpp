#include "solver/cable_element.h"
#include "solver/cable_loads.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

struct Catenary {
    double forces[4] = {};
    double stiffness[4] = {};
    std::vector<std::array<double, 3>> profile;
    int code = -1;
    int result = 0;
};

Catenary solve(double l, double v, double A, double E, double L0, double w, int stations = 0, double dT = 0,
               double alpha = 0) {
    Catenary c;
    c.profile.resize(std::max(stations, 1));
    c.result = kel::cablefk(l, v, A, E, dT, alpha, L0, w, stations, c.forces, c.stiffness,
                            reinterpret_cast<double(*)[3]>(c.profile.data()), c.code);
    return c;
}

// The elastic catenary between level supports: V = w L0 / 2 at both ends and
// l = H L0 / EA + 2 (H / w) asinh(w L0 / 2H); the sag at mid-span of the
// inextensible part is (H / w)(cosh(w l' / 2H) - 1) to first order in 1/EA.
TEST(CableElement, LevelCatenaryUnderSelfWeight) {
    const double A = 0.5, E = 2.9e7, w = 0.05, L0 = 1250.0, l = 1200.0;
    const Catenary c = solve(l, 0.0, A, E, L0, w, 21);
    ASSERT_EQ(c.result, 1);
    EXPECT_EQ(c.code, 0);
    const double H = std::fabs(c.forces[0]);
    EXPECT_LT(c.forces[0], 0.0); // end 1 is pulled towards end 2
    EXPECT_DOUBLE_EQ(c.forces[2], -c.forces[0]);
    EXPECT_NEAR(c.forces[1], w * L0 / 2, 1e-6 * w * L0);
    EXPECT_NEAR(c.forces[3], w * L0 / 2, 1e-6 * w * L0);
    const double span = H * L0 / (E * A) + 2.0 * H / w * std::asinh(w * L0 / (2.0 * H));
    EXPECT_NEAR(span, l, 1e-3 * l);
    // Profile: from (0, 0) to (l, 0), lowest at mid-span.
    EXPECT_NEAR(c.profile[0][0], 0.0, 1e-9);
    EXPECT_NEAR(c.profile[0][1], 0.0, 1e-9);
    EXPECT_NEAR(c.profile[20][0], l, 1e-3 * l);
    EXPECT_NEAR(c.profile[20][1], 0.0, 1e-3 * l);
    const double sag = H / w * (std::cosh(w * span / (2.0 * H)) - 1.0);
    EXPECT_NEAR(c.profile[10][0], l / 2, 1e-3 * l);
    EXPECT_NEAR(-c.profile[10][1], sag, 0.01 * sag);
}

// The unstressed length found for a horizontal force gives that force back
// (cables with a clear sag: near a taut chord the iteration's span tolerance
// of 1e-4 of the length leaves the force less certain).
TEST(CableElement, UnstressedLengthRoundTrip) {
    const double A = 0.3, E = 2.9e7, w = 0.02;
    struct Case {
        double l, v, H;
    };
    for (const Case& k : {Case{1000, 0, 20}, Case{800, -200, 16}, Case{600, -350, 15}}) {
        SCOPED_TRACE(testing::Message() << k.l << " " << k.v << " " << k.H);
        double L0 = 0;
        int code = 0;
        ASSERT_EQ(kel::cablelu(k.l, k.v, A, E, w, k.H, &L0, code), 1);
        EXPECT_GT(L0, std::hypot(k.l, k.v) * 0.99);
        const Catenary c = solve(k.l, k.v, A, E, L0, w);
        ASSERT_EQ(c.result, 1);
        EXPECT_NEAR(-c.forces[0], k.H, 0.002 * k.H);
        EXPECT_NEAR(c.forces[1] + c.forces[3], w * L0, 1e-6 * w * L0);
    }
}

// A rising chord (v > 0) is the falling one with the ends exchanged.
TEST(CableElement, MirroredCableEqualsEndsExchanged) {
    const double A = 0.3, E = 2.9e7, w = 0.02, L0 = 900;
    const Catenary up = solve(700, 300, A, E, L0, w, 11);
    const Catenary down = solve(-700, -300, A, E, L0, w, 11);
    ASSERT_EQ(up.result, 1);
    ASSERT_EQ(down.result, 1);
    EXPECT_DOUBLE_EQ(up.forces[0], down.forces[2]);
    EXPECT_DOUBLE_EQ(up.forces[1], down.forces[3]);
    EXPECT_DOUBLE_EQ(up.forces[2], down.forces[0]);
    EXPECT_DOUBLE_EQ(up.forces[3], down.forces[1]);
    // The upper end carries more of the weight.
    EXPECT_GT(up.forces[3], up.forces[1]);
    // Its profile runs from end 1 at (0, 0) to end 2 at (700, 300).
    EXPECT_NEAR(up.profile[0][0], 0.0, 1.0);
    EXPECT_NEAR(up.profile[0][1], 0.0, 1.0);
    EXPECT_NEAR(up.profile[10][0], 700.0, 1e-9);
    EXPECT_NEAR(up.profile[10][1], 300.0, 1e-9);
}

// A taut cable (chord longer than its unstressed length) and a hanging
// vertical one.
TEST(CableElement, TautAndVerticalCables) {
    const double A = 0.2, E = 2.9e7, w = 0.01;
    {
        SCOPED_TRACE("taut");
        const double l = 500, L0 = 499.5;
        const Catenary c = solve(l, 0, A, E, L0, w);
        ASSERT_EQ(c.result, 1);
        const double H = -c.forces[0];
        // Nearly straight: the tension is EA times the strain.
        EXPECT_NEAR(H, E * A * (l - L0) / L0, 0.01 * H);
        const double span = H * L0 / (E * A) + 2.0 * H / w * std::asinh(w * L0 / (2.0 * H));
        EXPECT_NEAR(span, l, 1e-4 * l);
        EXPECT_GT(c.stiffness[0], 0.9 * E * A / L0);
    }
    {
        SCOPED_TRACE("vertical");
        const double L0 = 300;
        const double v = -L0 * (1.0 + w * L0 / (2.0 * E * A)); // stretched by its own weight
        const Catenary c = solve(0, v, A, E, L0, w);
        ASSERT_EQ(c.result, 1);
        EXPECT_NEAR(c.forces[0], 0.0, 1e-6);
        EXPECT_NEAR(c.forces[1] + c.forces[3], w * L0, 1e-9);
        EXPECT_NEAR(c.forces[1], w * L0, 0.01 * w * L0); // the upper end carries it all
    }
}

TEST(CableElement, TemperatureLengthensTheCable) {
    const double A = 0.3, E = 2.9e7, w = 0.02, L0 = 1010, l = 1000;
    const Catenary cold = solve(l, 0, A, E, L0, w);
    const Catenary warm = solve(l, 0, A, E, L0, w, 0, 100.0, 6.5e-6);
    ASSERT_EQ(warm.result, 1);
    EXPECT_LT(-warm.forces[0], -cold.forces[0]);
    // Same weight in total: w is per unstressed length.
    EXPECT_NEAR(warm.forces[1] + warm.forces[3], w * L0, 1e-9);
}

TEST(CableElement, ZeroWeightOrLengthIsAnError) {
    Catenary c = solve(100, 0, 1, 1e6, 110, 0.0);
    EXPECT_EQ(c.result, -1);
    EXPECT_EQ(c.code, kel::kCableZeroWeight);
    c = solve(100, 0, 1, 1e6, 0.0, 0.1);
    EXPECT_EQ(c.result, -1);
    EXPECT_EQ(c.code, kel::kCableZeroLength);
    double L0 = 0;
    int code = 0;
    EXPECT_EQ(kel::cablelu(100, 0, 1, 1e6, 1e-9, 10, &L0, code), -1);
    EXPECT_EQ(code, kel::kCableZeroWeight);
    EXPECT_STREQ(kel::cableErrorText(kel::kCableNoConvergence),
                 "Cablefk does not converge after 2000 cycles");
}

// The cable plane: local y against the load, the chord in the (z, y) plane.
TEST(CableElement, CablePlaneAxes) {
    struct Case {
        const char* name;
        double chord[3], load[3];
    };
    const Case cases[] = {
        {"level along X, gravity", {100, 0, 0}, {0, -1, 0}},
        {"sloping, gravity and wind", {80, -30, 60}, {0.3, -1, 0.2}},
        {"hanging along the load", {0, -50, 0}, {0, -2, 0}},
        {"rising against the load", {0, 50, 0}, {0, -2, 0}},
        {"sloping along the load", {30, -40, 0}, {3, -4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double R[9];
        kel::rotcable(c.chord, c.load, R);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double d = 0;
                for (int k = 0; k < 3; ++k) d += R[3 * i + k] * R[3 * j + k];
                EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-12);
            }
        const double det = R[0] * (R[4] * R[8] - R[5] * R[7]) - R[1] * (R[3] * R[8] - R[5] * R[6]) +
                           R[2] * (R[3] * R[7] - R[4] * R[6]);
        EXPECT_NEAR(det, 1.0, 1e-12);
        const double ql = std::sqrt(c.load[0] * c.load[0] + c.load[1] * c.load[1] + c.load[2] * c.load[2]);
        double loadY = 0, chordX = 0;
        for (int k = 0; k < 3; ++k) {
            loadY += R[3 + k] * c.load[k] / ql;
            chordX += R[k] * c.chord[k];
        }
        EXPECT_NEAR(loadY, -1.0, 1e-9);
        EXPECT_NEAR(chordX, 0.0, 1e-9);
    }
}

TEST(CableLoads, WindAndIce) {
    const double D = 1.0;
    kel::CableWeather weather;
    weather.pressure = 0.02;
    weather.iceThickness = 0.5;
    weather.iceDensity = 0.033;
    const double g = -kPi * 0.033 * 0.5 * 1.5;
    const double wind = 1.2 * 0.02 * 2.0; // iced diameter 2
    struct Case {
        const char* name;
        double chord[3], Lxz, angle;
        double expected[3];
    };
    const Case cases[] = {
        {"along Z, wind along it", {0, 0, 100}, 100, 0, {0, g, 0}},
        {"along X, wind along Z", {100, 0, 0}, 100, 0, {0, g, wind}},
        {"vertical, wind at 30 degrees", {0, 100, 0}, 0, kPi / 6, {wind * 0.5, g, wind * std::cos(kPi / 6)}},
        // Wind square to a horizontal cable at 45 degrees in plan.
        {"diagonal, wind square to it",
         {100, 0, -100},
         std::sqrt(2.0) * 100,
         kPi / 4,
         {wind * std::sqrt(0.5), g, wind * std::sqrt(0.5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weather.angle = c.angle;
        double out[3];
        kel::cableWindIce(c.chord, c.Lxz, D, weather, out);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-12) << i;
    }
    // Without ice the bare diameter takes the wind and nothing acts down.
    weather.iceThickness = 0;
    weather.angle = 0;
    const double chord[3] = {100, 0, 0};
    double out[3];
    kel::cableWindIce(chord, 100, D, weather, out);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_NEAR(out[2], 1.2 * 0.02 * 1.0, 1e-15);
}

// Wind blowing obliquely on a sloping cable: the load is square to the cable.
TEST(CableLoads, ObliqueWindIsSquareToTheCable) {
    kel::CableWeather weather;
    weather.pressure = 0.03;
    weather.angle = 0.4;
    const double chord[3] = {60, -25, 80};
    double out[3];
    kel::cableWindIce(chord, std::hypot(80.0, 60.0), 0.8, weather, out);
    EXPECT_NEAR(out[0] * chord[0] + out[1] * chord[1] + out[2] * chord[2], 0.0, 1e-12);
    EXPECT_GT(std::hypot(out[0], out[1], out[2]), 0.0);
}

} // namespace
