#include "solver/beam_element.h"
#include "solver/tapered_element.h"
#include "solver/tapered_fef.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Matrix = std::array<double, 144>;

constexpr double kL = 150.0;
const double kE[3] = {1.0e6, 2.0e6, 3.0e6};
const double kG[2] = {1.0e6 * 0.5 / 1.3, 2.0e6 * 0.5 / 1.25};

kel::TaperedSection section() {
    kel::TaperedSection s;
    s.value[0] = 10.0;  // area
    s.value[1] = 100.0; // ix
    s.value[2] = 50.0;  // iy
    s.value[3] = 20.0;  // iz
    return s;
}

struct Weights {
    double w[22];
    Weights() { kel::taperWeights(w); }
};

Matrix tapered(const kel::TaperedSection& s, double L = kL) {
    Weights w;
    Matrix K{};
    kel::npbmstf(s, L, kE, kG, w.w, K.data());
    return K;
}

double relDiff(double a, double b) {
    const double scale = std::max(std::fabs(a), std::fabs(b));
    return scale == 0.0 ? 0.0 : std::fabs(a - b) / scale;
}

TEST(TaperedStiffness, WeightsAreTheThreeEighthsRule) {
    Weights w;
    double sum = 0;
    for (double x : w.w) sum += x;
    // 0.375 h sum = L: the rule integrates a constant exactly.
    EXPECT_DOUBLE_EQ(0.375 * sum / 21.0, 1.0);
    EXPECT_EQ(w.w[0], 1.0);
    EXPECT_EQ(w.w[3], 2.0);
    EXPECT_EQ(w.w[4], 3.0);
    EXPECT_EQ(w.w[21], 1.0);
}

// A member without taper is the prismatic Euler-Bernoulli beam, both when the
// ratios are 0 (closed forms) and when ratios are given with exponents 0 (the
// integrated flexibility, factor 1 everywhere).
TEST(TaperedStiffness, NoTaperGivesThePrismaticBeam) {
    kel::BeamSection b;
    b.E1 = kE[0];
    b.E2 = kE[1];
    b.E3 = kE[2];
    b.G1 = kG[0];
    b.G2 = kG[1];
    b.area = 10.0;
    b.ix = 100.0;
    b.iy = 50.0;
    b.iz = 20.0;
    Matrix P{};
    kel::beamStiffness(b, kL, false, P.data());

    kel::TaperedSection closed = section();
    kel::TaperedSection integrated = section();
    for (int i = 4; i < 8; ++i) integrated.value[i] = 0.7; // ratios with exponent 0
    for (const auto& [name, s] : {std::pair{"closed forms", closed}, std::pair{"integrated", integrated}}) {
        SCOPED_TRACE(name);
        const Matrix K = tapered(s);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                SCOPED_TRACE(testing::Message() << i << "," << j);
                EXPECT_LE(relDiff(K[i * 12 + j], P[i * 12 + j]), 1e-12);
            }
    }
}

// Area growing linearly to twice its end-1 value: EA / (L ln 2).
TEST(TaperedStiffness, LinearlyGrowingAreaGivesTheHarmonicAxialStiffness) {
    kel::TaperedSection s = section();
    s.value[4] = 1.0; // r1
    s.value[8] = 1.0; // n1
    const Matrix K = tapered(s);
    const double expected = kE[2] * 10.0 / (kL * std::log(2.0));
    EXPECT_NEAR(K[2 * 12 + 2] / (kE[2] * 10.0 / kL), 1.4427, 5e-5);
    EXPECT_LE(relDiff(K[2 * 12 + 2], expected), 1e-6);
    EXPECT_EQ(K[8 * 12 + 8], K[2 * 12 + 2]);
    EXPECT_EQ(K[2 * 12 + 8], -K[2 * 12 + 2]);
}

// Inertia growing linearly, ix = I0 (1 + xi): the cantilever flexibility
// integrals are ln 2, 1 - ln 2 and ln 2 - 1/2, inverted in closed form; the
// inversion magnifies the rule's error (h^4) tenfold.
TEST(TaperedStiffness, LinearlyGrowingInertiaAgainstClosedFlexibility) {
    kel::TaperedSection s = section();
    s.value[5] = 1.0; // r2 (ix)
    s.value[9] = 1.0;
    s.value[6] = 1.0; // r3 (iy)
    s.value[10] = 1.0;
    const Matrix K = tapered(s);
    const double ln2 = std::log(2.0);
    struct Plane {
        const char* name;
        double EI, sign;
        int force, rot;
    };
    for (const Plane& p : {Plane{"ix", kE[0] * 100.0, 1.0, 1, 3}, Plane{"iy", kE[1] * 50.0, -1.0, 0, 4}}) {
        SCOPED_TRACE(p.name);
        const double f00 = kL * ln2 / p.EI;
        const double f01 = p.sign * kL * kL * (1.0 - ln2) / p.EI;
        const double f11 = kL * kL * kL * (ln2 - 0.5) / p.EI;
        const double det = f00 * f11 - f01 * f01;
        EXPECT_LE(relDiff(K[p.rot * 12 + p.rot], f11 / det), 5e-5);
        EXPECT_LE(relDiff(K[p.force * 12 + p.rot], -f01 / det), 5e-5);
        EXPECT_LE(relDiff(K[p.force * 12 + p.force], f00 / det), 5e-5);
    }
}

// Every rigid-body motion of a tapered member is free of force: the terms the
// equilibrium table derives must balance the integrated ones.
TEST(TaperedStiffness, RigidBodyMotionsAreForceFree) {
    kel::TaperedSection s = section();
    const double r[4] = {0.5, -0.4, 1.2, 0.3};
    const double n[4] = {1.0, 3.0, 2.0, 4.0};
    for (int i = 0; i < 4; ++i) {
        s.value[4 + i] = r[i];
        s.value[8 + i] = n[i];
    }
    const Matrix K = tapered(s);
    std::array<std::array<double, 12>, 5> motions{};
    motions[0][0] = motions[0][6] = 1; // translation x
    motions[1][1] = motions[1][7] = 1; // translation y
    motions[2][2] = motions[2][8] = 1; // translation z
    motions[3][3] = motions[3][9] = 1; // rotation about x
    motions[3][7] = -kL;
    motions[4][4] = motions[4][10] = 1; // rotation about y
    motions[4][6] = kL;
    for (size_t m = 0; m < motions.size(); ++m) {
        SCOPED_TRACE(m);
        for (int i = 0; i < 12; ++i) {
            double f = 0, scale = 0;
            for (int j = 0; j < 12; ++j) {
                f += K[i * 12 + j] * motions[m][j];
                scale += std::fabs(K[i * 12 + j] * motions[m][j]);
            }
            EXPECT_LE(std::fabs(f), 1e-10 * (scale + 1.0)) << "row " << i;
        }
    }
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) EXPECT_EQ(K[i * 12 + j], K[j * 12 + i]);
}

struct Member {
    kel::TaperedSection s;
    Weights w;
    Matrix K;
    kel::TaperedMember m;
    explicit Member(const kel::TaperedSection& sec, double L = kL) : s(sec), K(tapered(sec, L)) {
        m.section = &s;
        m.L = L;
        for (int i = 0; i < 3; ++i) m.E[i] = kE[i];
        m.G[0] = kG[0];
        m.G[1] = kG[1];
        m.weights = w.w;
        m.K = K.data();
    }
};

void expectForces(const double* f, const std::array<double, 12>& expected, double tol) {
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(f[i], expected[i], tol) << "entry " << i;
}

// Without taper a full uniform load along y and along x gives the prismatic
// fixed-end forces, and the linear and self-weight paths agree with them.
TEST(TaperedFixedEndForces, UniformLoadsOnAnUntaperedMember) {
    Member b(section());
    const double w = 3.0, L = kL;
    const std::array<double, 12> alongY = {0, -w * L / 2, 0, w * L * L / 12,  0, 0,
                                           0, -w * L / 2, 0, -w * L * L / 12, 0, 0};
    const std::array<double, 12> alongX = {-w * L / 2, 0, 0, 0, -w * L * L / 12, 0,
                                           -w * L / 2, 0, 0, 0, w * L * L / 12,  0};
    {
        SCOPED_TRACE("linear load along y");
        const double P[6] = {0, w, 0, 0, 0, 0};
        double f[12] = {};
        kel::nplinlds(b.m, 0.0, L, P, P, f);
        expectForces(f, alongY, 1e-9 * w * L * L);
    }
    {
        SCOPED_TRACE("linear load along x");
        const double P[6] = {w, 0, 0, 0, 0, 0};
        double f[12] = {};
        kel::nplinlds(b.m, 0.0, L, P, P, f);
        expectForces(f, alongX, 1e-9 * w * L * L);
    }
    {
        SCOPED_TRACE("self weight along y; density w / area");
        const double dir[3] = {0, 1, 0};
        double f[12] = {};
        kel::taperedSelfWeight(b.m, w / 10.0, dir, f);
        expectForces(f, alongY, 1e-9 * w * L * L);
    }
    {
        SCOPED_TRACE("self weight along the member");
        const double dir[3] = {0, 0, 1};
        double f[12] = {};
        kel::taperedSelfWeight(b.m, w / 10.0, dir, f);
        std::array<double, 12> axial{};
        axial[2] = axial[8] = -w * L / 2;
        expectForces(f, axial, 1e-9 * w * L);
    }
}

// Concentrated loads on an untapered member at a panel boundary (x = 3L/7,
// where the rule is exact) against P b^2 (L + 2a) / L^3 and P a b^2 / L^2.
TEST(TaperedFixedEndForces, ConcentratedLoadAgainstPrismaticFormulas) {
    Member b(section());
    const double L = kL, a = 3.0 * L / 7.0, bb = L - a, P = 1000.0;
    const double load[6] = {0, P, 0, 0, 0, 0};
    double f[12] = {};
    kel::npclds(b.m, a, load, f);
    const std::array<double, 12> expected = {
        0, -P * bb * bb * (L + 2 * a) / (L * L * L), 0, P * a * bb * bb / (L * L), 0, 0,
        0, -P * a * a * (L + 2 * bb) / (L * L * L),  0, -P * a * a * bb / (L * L), 0, 0};
    expectForces(f, expected, 1e-7 * P * L);
}

TEST(TaperedFixedEndForces, LoadsAtTheEndsGoStraightToThatEnd) {
    Member b(section());
    const double P[6] = {1, 2, 3, 4, 5, 6};
    struct Case {
        double x;
        int end;
    };
    for (const Case& c : {Case{0.00005, 0}, Case{kL - 0.00005, 1}}) {
        SCOPED_TRACE(c.x);
        double f[12] = {};
        kel::npclds(b.m, c.x, P, f);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(f[6 * c.end + i], -P[i]);
            EXPECT_EQ(f[6 * (1 - c.end) + i], 0.0);
        }
    }
}

// Uniform axial load q over [0, 3L/7]: -33 qL/98 at end 1, -9 qL/98 at end 2.
TEST(TaperedFixedEndForces, PartialAxialLoad) {
    Member b(section());
    const double q = 2.0, L = kL;
    const double P[6] = {0, 0, q, 0, 0, 0};
    double f[12] = {};
    kel::nplinlds(b.m, 0.0, 3.0 * L / 7.0, P, P, f);
    EXPECT_NEAR(f[2], -33.0 * q * L / 98.0, 1e-9 * q * L);
    EXPECT_NEAR(f[8], -9.0 * q * L / 98.0, 1e-9 * q * L);
}

// A linear load on a tapered member: order of the ends does not matter, and
// the end forces balance the load and its moments.
TEST(TaperedFixedEndForces, LinearLoadOnTaperedMemberBalancesAndIgnoresOrder) {
    kel::TaperedSection s = section();
    for (int i = 4; i < 8; ++i) s.value[i] = 0.6;
    for (int i = 8; i < 12; ++i) s.value[i] = 2.0;
    Member b(s);
    const double P1[6] = {1.5, -2.0, 0.7, 3.0, -1.0, 0.4};
    const double P2[6] = {-0.5, 4.0, 1.1, -2.0, 2.5, 0.9};
    const double x1 = 20.0, x2 = 110.0, d = x2 - x1;
    double f[12] = {}, g[12] = {};
    kel::nplinlds(b.m, x1, x2, P1, P2, f);
    kel::nplinlds(b.m, x2, x1, P2, P1, g);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(f[i], g[i], 1e-9 * (std::fabs(f[i]) + 1)) << i;
    double total[6], lever[6];
    for (int i = 0; i < 6; ++i) {
        total[i] = (P1[i] + P2[i]) * d / 2;
        // moment of the load about end 1 (positions measured from end 1)
        lever[i] = P1[i] * d * (x1 + x2) / 2 + (P2[i] - P1[i]) * d * (x1 + 2 * x2) / 6;
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(f[i] + f[6 + i] + total[i], 0.0, 1e-9) << i;
    EXPECT_NEAR(f[5] + f[11] + total[5], 0.0, 1e-9);
    // Moments about end 1, local axes with z along the member: a force py at
    // z gives -py z about x, px at z gives +px z about y.
    EXPECT_NEAR(f[3] + f[9] + total[3] - f[7] * kL - lever[1], 0.0, 1e-4);
    EXPECT_NEAR(f[4] + f[10] + total[4] + f[6] * kL + lever[0], 0.0, 1e-4);
    // The taper moves the forces away from the prismatic ones.
    Member prismatic(section());
    double p[12] = {};
    kel::nplinlds(prismatic.m, x1, x2, P1, P2, p);
    EXPECT_GT(std::fabs(f[3] - p[3]), 1.0);
}

// The restrained thermal force equals the prismatic one without taper and
// follows the axial stiffness with it.
TEST(TaperedFixedEndForces, ThermalForce) {
    const double t = 1234.0;
    Member plain(section());
    EXPECT_NEAR(kel::taperedThermalForce(plain.m, t), t, 1e-9 * t);
    kel::TaperedSection s = section();
    s.value[4] = 1.0;
    s.value[8] = 1.0;
    Member growing(s);
    EXPECT_NEAR(kel::taperedThermalForce(growing.m, t), t / std::log(2.0), 1e-5 * t);
}

} // namespace
