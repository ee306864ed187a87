#include "solver/numerics/span_loads.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace kel;

namespace {

using Vec12 = std::array<double, 12>;
using SpanLoad = std::array<double, 6>;

// Fixed-end forces of a point force P and couple C at a on a fixed-fixed
// Timoshenko beam, from two exact Timoshenko elements meeting at the load.
// Convention: deflection v and slope theta = dv/dz; returns the forces the
// fixed ends exert on the member (v and theta of end 1, then end 2).
std::array<double, 4> timoshenkoFixedEnds(double a, double L, double phi, double P, double C) {
    const double EI = 1.0;
    const auto element = [&](double Le, double k[4][4]) {
        // phi = 6 EI / (kappa G A L^2) of the whole member, Phi = 12 EI / (kappa G A Le^2).
        const double Phi = 2.0 * phi * (L / Le) * (L / Le);
        const double f = EI / (Le * Le * Le * (1.0 + Phi));
        const double m[4][4] = {{12, 6 * Le, -12, 6 * Le},
                                {6 * Le, (4 + Phi) * Le * Le, -6 * Le, (2 - Phi) * Le * Le},
                                {-12, -6 * Le, 12, -6 * Le},
                                {6 * Le, (2 - Phi) * Le * Le, -6 * Le, (4 + Phi) * Le * Le}};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) k[i][j] = f * m[i][j];
    };
    double k1[4][4], k2[4][4];
    element(a, k1);
    element(L - a, k2);
    const double K[2][2] = {{k1[2][2] + k2[0][0], k1[2][3] + k2[0][1]},
                            {k1[3][2] + k2[1][0], k1[3][3] + k2[1][1]}};
    const double det = K[0][0] * K[1][1] - K[0][1] * K[1][0];
    const double v = (K[1][1] * P - K[0][1] * C) / det;
    const double t = (K[0][0] * C - K[1][0] * P) / det;
    return {k1[0][2] * v + k1[0][3] * t, k1[1][2] * v + k1[1][3] * t, k2[2][0] * v + k2[2][1] * t,
            k2[3][0] * v + k2[3][1] * t};
}

void expectNear(const Vec12& actual, const Vec12& expected, double tolerance) {
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "F" << k;
}

// Forces along 1 and 2 and the moments of both planes balance the load.
void expectEquilibrium(const Vec12& F, const SpanLoad& P, double a, double L) {
    EXPECT_NEAR(F[0] + F[6] + P[0], 0.0, 1e-9);
    EXPECT_NEAR(F[1] + F[7] + P[1], 0.0, 1e-9);
    EXPECT_NEAR(F[2] + F[8] + P[2], 0.0, 1e-9);
    EXPECT_NEAR(F[5] + F[11] + P[5], 0.0, 1e-9);
    // About axis 2 at end 1 (a force along 1 at z has moment z F), about axis 1 (moment -z F).
    EXPECT_NEAR(F[4] + F[10] + L * F[6] + a * P[0] + P[4], 0.0, 1e-9);
    EXPECT_NEAR(F[3] + F[9] - L * F[7] - a * P[1] + P[3], 0.0, 1e-9);
}

} // namespace

TEST(PointLoad, RigidInShearGivesTheClassicalFixedEndForces) {
    const double L = 200.0, P = 1500.0;
    for (const double a : {100.0, 50.0, 170.0, 0.0, 200.0}) {
        SCOPED_TRACE(a);
        const double b = L - a;
        Vec12 F{};
        const SpanLoad load = {P, 0, 0, 0, 0, 0};
        c3lds(a, L, 0.0, 0.0, load.data(), F.data());
        Vec12 expected{};
        expected[0] = -P * b * b * (L + 2 * a) / (L * L * L);
        expected[6] = -P * a * a * (L + 2 * b) / (L * L * L);
        expected[4] = -P * a * b * b / (L * L);
        expected[10] = P * a * a * b / (L * L);
        expectNear(F, expected, 1e-9);
    }
    Vec12 F{};
    const SpanLoad mid = {0, 8, 0, 0, 0, 0};
    c3lds(100.0, L, 0.0, 0.0, mid.data(), F.data());
    EXPECT_DOUBLE_EQ(F[1], -4.0);
    EXPECT_DOUBLE_EQ(F[7], -4.0);
    EXPECT_DOUBLE_EQ(F[3], 8 * L / 8); // plane 2: the moment about 1 has the opposite sign
    EXPECT_DOUBLE_EQ(F[9], -8 * L / 8);
}

TEST(PointLoad, ShearFlexibleMembersMatchTheTimoshenkoBeam) {
    const double L = 120.0;
    for (const double phi : {0.0, 0.3, 1.7}) {
        for (const double a : {60.0, 18.0, 97.0}) {
            SCOPED_TRACE(testing::Message() << "phi " << phi << " a " << a);
            // Plane 1: force along 1 and moment about 2 are v and theta directly.
            for (const SpanLoad& load : {SpanLoad{250, 0, 0, 0, 0, 0}, SpanLoad{0, 0, 0, 0, -4000, 0}}) {
                Vec12 F{};
                c3lds(a, L, phi, 0.9, load.data(), F.data());
                const auto r = timoshenkoFixedEnds(a, L, phi, load[0], load[4]);
                EXPECT_NEAR(F[0], r[0], 1e-9);
                EXPECT_NEAR(F[4], r[1], 1e-7);
                EXPECT_NEAR(F[6], r[2], 1e-9);
                EXPECT_NEAR(F[10], r[3], 1e-7);
                expectEquilibrium(F, load, a, L);
            }
            // Plane 2: theta about axis 1 is minus the slope of the deflection along 2.
            for (const SpanLoad& load : {SpanLoad{0, -75, 0, 0, 0, 0}, SpanLoad{0, 0, 0, 900, 0, 0}}) {
                Vec12 F{};
                c3lds(a, L, 0.4, phi, load.data(), F.data());
                const auto r = timoshenkoFixedEnds(a, L, phi, load[1], -load[3]);
                EXPECT_NEAR(F[1], r[0], 1e-9);
                EXPECT_NEAR(F[3], -r[1], 1e-7);
                EXPECT_NEAR(F[7], r[2], 1e-9);
                EXPECT_NEAR(F[9], -r[3], 1e-7);
                expectEquilibrium(F, load, a, L);
            }
        }
    }
}

TEST(PointLoad, MomentAxialAndTorsionTerms) {
    const double L = 100.0, M = 10.0;
    Vec12 F{};
    const SpanLoad moment = {0, 0, 0, 0, M, 0};
    c3lds(0.3 * L, L, 0.3, 0.0, moment.data(), F.data());
    EXPECT_NEAR(F[0], 6 * 0.7 * 0.3 * M / (1.6 * L), 1e-14);
    EXPECT_NEAR(F[6], -6 * 0.7 * 0.3 * M / (1.6 * L), 1e-14);
    EXPECT_NEAR(F[4], -0.30625 * M, 1e-13);
    EXPECT_NEAR(F[10], 0.09375 * M, 1e-13);

    Vec12 G{};
    const SpanLoad axial = {0, 0, 40, 0, 0, 12};
    c3lds(25.0, L, 0.3, 0.3, axial.data(), G.data());
    EXPECT_DOUBLE_EQ(G[2], -30.0); // the nearer end takes the larger share
    EXPECT_DOUBLE_EQ(G[8], -10.0);
    EXPECT_DOUBLE_EQ(G[5], -9.0);
    EXPECT_DOUBLE_EQ(G[11], -3.0);
}

TEST(DistributedLoad, UniformLoadOverTheSpanWhateverTheShear) {
    const double L = 144.0, w = 2.5;
    for (const double phi : {0.0, 0.3, 5.0}) {
        SCOPED_TRACE(phi);
        Vec12 F{};
        const SpanLoad q = {w, 0, 0, 0, 0, 0};
        lin3lds(0.0, L, L, phi, phi, q.data(), q.data(), F.data());
        Vec12 expected{};
        expected[0] = expected[6] = -w * L / 2;
        expected[4] = -w * L * L / 12;
        expected[10] = w * L * L / 12;
        expectNear(F, expected, 1e-9);
    }
}

TEST(DistributedLoad, UniformMomentOnAShearFlexibleMember) {
    // Solving the Timoshenko beam for a uniform distributed couple m about
    // axis 2: end shears m/u, both end moments -phi m L / u (none without
    // shear deformation).
    const double L = 100.0, m = 30.0;
    for (const double phi : {0.0, 0.25, 2.0}) {
        SCOPED_TRACE(phi);
        const double u = 1 + 2 * phi;
        Vec12 F{};
        const SpanLoad q = {0, 0, 0, 0, m, 0};
        lin3lds(0.0, L, L, phi, 0.0, q.data(), q.data(), F.data());
        EXPECT_NEAR(F[0], m / u, 1e-12);
        EXPECT_NEAR(F[6], -m / u, 1e-12);
        EXPECT_NEAR(F[4], -phi * m * L / u, 1e-9);
        EXPECT_NEAR(F[10], -phi * m * L / u, 1e-9);
        // The same couple about axis 1 in plane 2.
        Vec12 G{};
        const SpanLoad q1 = {0, 0, 0, m, 0, 0};
        lin3lds(0.0, L, L, 0.0, phi, q1.data(), q1.data(), G.data());
        EXPECT_NEAR(G[1], -m / u, 1e-12);
        EXPECT_NEAR(G[3], -phi * m * L / u, 1e-9);
        EXPECT_NEAR(G[9], -phi * m * L / u, 1e-9);
    }
}

TEST(DistributedLoad, PartialLinearLoadIsTheIntegralOfPointLoads) {
    const double L = 180.0, x1 = 30.0, x2 = 130.0;
    const SpanLoad w1 = {3, -2, 1.5, 40, -25, 7};
    const SpanLoad w2 = {-1, 5, 0.5, -10, 60, 2};
    for (const double phi : {0.0, 0.6}) {
        SCOPED_TRACE(phi);
        Vec12 F{};
        lin3lds(x1, x2, L, phi, phi / 2, w1.data(), w2.data(), F.data());
        // Composite Simpson over point loads, a different rule from the routine's.
        const int n = 400;
        const double step = (x2 - x1) / n;
        Vec12 expected{};
        for (int i = 0; i <= n; ++i) {
            const double weight = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
            const double t = static_cast<double>(i) / n;
            SpanLoad p{};
            for (int k = 0; k < 6; ++k) p[k] = (w1[k] + (w2[k] - w1[k]) * t) * weight * step / 3.0;
            c3lds(x1 + i * step, L, phi, phi / 2, p.data(), expected.data());
        }
        expectNear(F, expected, 1e-6); // Simpson is exact only to cubics: 1e-10 relative here
        // Equilibrium with the resultant of the load.
        SpanLoad total{};
        double firstMoment[6] = {};
        for (int k = 0; k < 6; ++k) {
            total[k] = (w1[k] + w2[k]) / 2 * (x2 - x1);
            firstMoment[k] = (x2 - x1) * (x1 * (2 * w1[k] + w2[k]) + x2 * (w1[k] + 2 * w2[k])) / 6;
        }
        EXPECT_NEAR(F[0] + F[6] + total[0], 0.0, 1e-9);
        EXPECT_NEAR(F[4] + F[10] + L * F[6] + firstMoment[0] + total[4], 0.0, 1e-7);
        EXPECT_NEAR(F[3] + F[9] - L * F[7] - firstMoment[1] + total[3], 0.0, 1e-7);
    }
}

TEST(DistributedLoad, PositionsInEitherOrderAndEmptySpans) {
    const double L = 100.0;
    const SpanLoad a = {1, 2, 3, 4, 5, 6}, b = {-6, 5, -4, 3, -2, 1};
    Vec12 forward{}, backward{}, none{};
    lin3lds(20, 70, L, 0.2, 0.1, a.data(), b.data(), forward.data());
    lin3lds(70, 20, L, 0.2, 0.1, b.data(), a.data(), backward.data());
    expectNear(backward, forward, 1e-12);
    lin3lds(40, 40, L, 0.2, 0.1, a.data(), b.data(), none.data());
    EXPECT_EQ(none, Vec12{});

    // Adds to what is there.
    Vec12 twice = forward;
    lin3lds(20, 70, L, 0.2, 0.1, a.data(), b.data(), twice.data());
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(twice[k], 2 * forward[k], 1e-12);

    double x1 = 5, x2 = 3;
    SpanLoad p = a, q = b;
    swp3lds(x1, x2, p.data(), q.data());
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(x2, 5);
    EXPECT_EQ(p, b);
    EXPECT_EQ(q, a);
    swp3lds(x1, x2, p.data(), q.data()); // already ascending: unchanged
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(p, b);
}

TEST(ProjectedLoad, ScaledByTheProjectionNormalToEachAxis) {
    struct Case {
        const char* name;
        double dx, dy, dz, Lxz;
        double scale[3];
    };
    const Case cases[] = {
        {"horizontal along X", 120, 0, 0, 120, {0, 1, 1}},
        {"vertical", 0, 96, 0, 0, {1, 0, 1}},
        {"sloping in the XY plane", 3, 4, 0, 3, {0.8, 0.6, 1}},
        {"sloping in plan and elevation",
         2,
         6,
         3,
         std::sqrt(13.0),
         {std::sqrt(45.0) / 7, std::sqrt(13.0) / 7, std::sqrt(40.0) / 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double L = std::sqrt(c.dx * c.dx + c.dy * c.dy + c.dz * c.dz);
        double w[6] = {2, 3, 4, 5, 6, 7};
        projld(c.dx, c.dy, c.dz, L, c.Lxz, w);
        EXPECT_NEAR(w[0], 2 * c.scale[0], 1e-12);
        EXPECT_NEAR(w[1], 3 * c.scale[1], 1e-12);
        EXPECT_NEAR(w[2], 4 * c.scale[2], 1e-12);
        EXPECT_EQ(w[3], 5); // moments are not projected
    }
}

TEST(ReleaseCode, DigitsMostSignificantFirst) {
    struct Case {
        int code;
        int digits[6];
    };
    for (const Case& c : {Case{101010, {1, 0, 1, 0, 1, 0}}, Case{110000, {1, 1, 0, 0, 0, 0}},
                          Case{11, {0, 0, 0, 0, 1, 1}}, Case{0, {0, 0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.code);
        int digits[6] = {9, 9, 9, 9, 9, 9};
        EXPECT_EQ(GetCode(c.code, digits), 0);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(digits[k], c.digits[k]);
    }
}
