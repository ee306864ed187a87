/*
 * Checks the 12 by 12 stiffness matrix of a beam element, its geometric stiffness and its end
 * releases against closed-form answers. Freedoms 0 to 5 belong to end 1 and 6 to 11 to end 2, each
 * end with three displacements and then three rotations, and freedom 2 runs along the member. Some
 * tests read single terms; others invert the end-2 block and compare tip displacements, which also
 * tests how the terms work together. Releases depend on order: the stiffness comes first, springs
 * are scaled from its diagonal, and condensation then rewrites the matrix in place. Each test
 * builds its own section and matrix.
 */
#include "solver/assembly.h"
#include "solver/beam_element.h"
#include "solver/numerics/matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using Matrix = std::array<double, 144>;

kel::BeamSection section(double sfx = 0.0, double sfy = 0.0) {
    kel::BeamSection s;
    // Distinct moduli in each direction so that a term taken from the wrong
    // plane shows.
    s.E1 = 1.0e6;
    s.E2 = 2.0e6;
    s.E3 = 3.0e6;
    // Isotropic relation G = E / (2 (1 + nu)) with nu = 0.3 here and 0.25 for G2, giving about
    // 384,615 and 800,000.
    s.G1 = s.E1 * 0.5 / 1.3;
    s.G2 = s.E2 * 0.5 / 1.25;
    s.area = 10.0;
    s.ix = 100.0;
    s.iy = 50.0;
    s.iz = 20.0;
    s.sfx = sfx;
    s.sfy = sfy;
    return s;
}

// The matrix is stored by rows, so K(5, 11) is entry 5 * 12 + 11 = 71.
double at(const Matrix& K, int i, int j) {
    return K[static_cast<std::size_t>(i * 12 + j)];
}

// Displacements of end 2 of a cantilever fixed at end 1 under end-2 forces.
std::array<double, 6> cantileverTip(const Matrix& K, const std::array<double, 6>& force) {
    // Fixing end 1 strikes out rows and columns 0 to 5. What remains is the end-2 block, whose
    // inverse is the tip flexibility, so u = inverse * force.
    double block[36];
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) block[i * 6 + j] = at(K, 6 + i, 6 + j);
    // The inverse replaces the block in place, and a return of 1 means success. EXPECT is used
    // because gtest's ASSERT macros need a function returning void.
    EXPECT_EQ(kel::matinv(block, 6), 1);
    std::array<double, 6> u{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            u[static_cast<std::size_t>(i)] += block[i * 6 + j] * force[static_cast<std::size_t>(j)];
    return u;
}

// With both shear factors zero the shear terms vanish and the plain bending terms remain, e.g. 12
// E1 ix / L^3 = 1.2e9 / 1.728e6 = 694.4.
TEST(BeamStiffness, EulerBernoulliTermsMatchClosedForms) {
    const auto s = section();
    const double L = 120.0, L2 = L * L, L3 = L2 * L;
    Matrix K{};
    ASSERT_TRUE(kel::beamStiffness(s, L, false, K.data()));
    struct Term {
        int i, j;
        double value;
    };
    // The coupling signs differ between the planes: a positive turn about y goes with displacement
    // growing along x, but a positive turn about x with displacement falling along y. Hence K(0,4)
    // is positive and K(1,3) negative.
    const Term terms[] = {
        {2, 2, s.area * s.E3 / L},
        {2, 8, -s.area * s.E3 / L},
        {1, 1, 12 * s.E1 * s.ix / L3},
        {1, 7, -12 * s.E1 * s.ix / L3},
        {0, 0, 12 * s.E2 * s.iy / L3},
        {3, 3, 4 * s.E1 * s.ix / L},
        {3, 9, 2 * s.E1 * s.ix / L},
        {4, 4, 4 * s.E2 * s.iy / L},
        {4, 10, 2 * s.E2 * s.iy / L},
        {1, 3, -6 * s.E1 * s.ix / L2},
        {3, 7, 6 * s.E1 * s.ix / L2},
        {0, 4, 6 * s.E2 * s.iy / L2},
        {4, 6, -6 * s.E2 * s.iy / L2},
        {5, 5, s.G1 * s.iz / L},
        {5, 11, -s.G1 * s.iz / L},
        {0, 1, 0.0},
        {2, 3, 0.0},
        {3, 4, 0.0},
    };
    for (const Term& t : terms) {
        SCOPED_TRACE(testing::Message() << "K(" << t.i << "," << t.j << ")");
        // The absolute 1e-9 is for the terms expected to be zero, where the relative part of the
        // tolerance vanishes.
        EXPECT_NEAR(at(K, t.i, t.j), t.value, 1e-9 * std::fabs(t.value) + 1e-9);
        EXPECT_DOUBLE_EQ(at(K, t.i, t.j), at(K, t.j, t.i));
    }
}

TEST(BeamStiffness, CantileverTipFollowsBendingShearAndTorsion) {
    // Tip deflection of a Timoshenko cantilever: P L^3 / (3 E I) + P L sf / (A G).
    struct Case {
        const char* what;
        double sfx, sfy;
        std::array<double, 6> force;
        int dof;
        double expected;
    };
    const double L = 120.0, P = 1000.0, M = 5000.0, T = 700.0;
    const auto s0 = section();
    // sfy works with G1 on loads along y, sfx with G2 on loads along x. For the factor 1.2 the tip
    // moves 5.76 in bending plus 0.0374 in shear. The slope and moment cases keep a shear factor
    // on purpose: shear must leave end rotations unchanged.
    const Case cases[] = {
        {"load along y, no shear", 0, 0, {0, P, 0, 0, 0, 0}, 1, P * L * L * L / (3 * s0.E1 * s0.ix)},
        {"load along x, no shear", 0, 0, {P, 0, 0, 0, 0, 0}, 0, P * L * L * L / (3 * s0.E2 * s0.iy)},
        {"load along y, shear factor 1.2",
         0,
         1.2,
         {0, P, 0, 0, 0, 0},
         1,
         P * L * L * L / (3 * s0.E1 * s0.ix) + P * L * 1.2 / (s0.area * s0.G1)},
        {"load along x, shear factor 1.5",
         1.5,
         0,
         {P, 0, 0, 0, 0, 0},
         0,
         P * L * L * L / (3 * s0.E2 * s0.iy) + P * L * 1.5 / (s0.area * s0.G2)},
        {"tip slope from a load along y", 0, 1.2, {0, P, 0, 0, 0, 0}, 3, -P * L * L / (2 * s0.E1 * s0.ix)},
        {"moment about x", 0, 1.2, {0, 0, 0, M, 0, 0}, 3, M * L / (s0.E1 * s0.ix)},
        {"moment about y", 1.5, 0, {0, 0, 0, 0, M, 0}, 4, M * L / (s0.E2 * s0.iy)},
        {"axial", 0, 0, {0, 0, P, 0, 0, 0}, 2, P * L / (s0.area * s0.E3)},
        {"torsion", 0, 0, {0, 0, 0, 0, 0, T}, 5, T * L / (s0.G1 * s0.iz)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Matrix K{};
        kel::beamStiffness(section(c.sfx, c.sfy), L, false, K.data());
        const auto u = cantileverTip(K, c.force);
        EXPECT_NEAR(u[static_cast<std::size_t>(c.dof)], c.expected, 1e-9 * std::fabs(c.expected));
    }
}

TEST(BeamStiffness, WarpingRestraintStiffensTorsionUnlessABendingEndIsReleased) {
    auto s = section();
    s.cw = 4000.0;
    // Here lambda is about 0.0439, so at L = 120 restraint shortens the effective length to about
    // 97.2 and raises the torsional stiffness from about 64,100 to 79,100.
    const double lambda = std::sqrt(s.G1 * s.iz / (s.E1 * s.cw));
    struct Case {
        double L;
        bool released;
        double expected;
    };
    const Case cases[] = {
        {120.0, false, s.G1 * s.iz / (120.0 - std::tanh(lambda * 120.0) / lambda)},
        {120.0, true, s.G1 * s.iz / 120.0},
        // So short that L - tanh(lambda L) / lambda vanishes: the floor holds.
        {1e-3, false, s.G1 * s.iz / 0.0001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.L << " released " << c.released);
        Matrix K{};
        // The released flag switches warping restraint off, so the second case falls back to G J /
        // L although cw is set.
        kel::beamStiffness(s, c.L, c.released, K.data());
        EXPECT_NEAR(at(K, 5, 5), c.expected, 1e-9 * c.expected);
        EXPECT_NEAR(at(K, 5, 11), -c.expected, 1e-9 * c.expected);
    }
}

TEST(BeamStiffness, ProductOfInertiaBendsAboutPrincipalAxes) {
    auto s = section();
    // One modulus for both planes is needed here: only then do the principal axes of the inertias
    // alone give the principal flexibilities.
    s.E2 = s.E1;
    s.G2 = s.G1;
    s.ixy = 30.0;
    const double L = 96.0;
    Matrix K{};
    ASSERT_TRUE(kel::beamStiffness(s, L, false, K.data()));
    // The tip compliance for forces across the member has the principal
    // flexibilities L^3 / (3 E I1,2) as its eigenvalues whatever the angle.
    const auto ux = cantileverTip(K, {1, 0, 0, 0, 0, 0});
    const auto uy = cantileverTip(K, {0, 1, 0, 0, 0, 0});
    const double a = ux[0], b = ux[1], d = uy[1];
    EXPECT_NEAR(b, uy[0], 1e-12);
    EXPECT_GT(std::fabs(b), 1e-9); // the product of inertia couples the planes
    // Eigenvalues of the symmetric 2 by 2 flexibility {a, b; b, d}, as on Mohr's circle. The
    // inertias give c = 75 and r = 39.05, so the principal values are 114.05 and 35.95; the larger
    // flexibility belongs to the smaller inertia.
    const double mean = (a + d) / 2, radius = std::sqrt((a - d) * (a - d) / 4 + b * b);
    const double c = (s.ix + s.iy) / 2, r = std::sqrt((s.ix - s.iy) * (s.ix - s.iy) / 4 + s.ixy * s.ixy);
    const double f = L * L * L / (3 * s.E1);
    EXPECT_NEAR(mean + radius, f / (c - r), 1e-9 * f / (c - r));
    EXPECT_NEAR(mean - radius, f / (c + r), 1e-9 * f / (c + r));

    // A released bending freedom drops the product of inertia.
    Matrix pinned{};
    kel::beamStiffness(s, L, true, pinned.data());
    EXPECT_EQ(at(pinned, 0, 1), 0.0);
    EXPECT_NEAR(at(pinned, 1, 1), 12 * s.E1 * s.ix / (L * L * L), 1e-9);

    // A section without bending inertia about y must be refused through the return value.
    auto bad = section();
    bad.iy = 0.0;
    EXPECT_FALSE(kel::beamStiffness(bad, L, false, pinned.data()));
}

TEST(BeamStiffness, GeometricStiffnessOfAnAxialForce) {
    Matrix K{};
    const double c = 2.5, L = 100.0;
    // K starts at zero, so the terms read below are just what the call adds. They match the usual
    // beam-column matrix when c is the axial force over 30: 36 c / L is then 6 N / (5 L), here
    // 0.9.
    kel::addGeometricStiffness(K.data(), c, L);
    EXPECT_DOUBLE_EQ(at(K, 0, 0), 36 * c / L);
    EXPECT_DOUBLE_EQ(at(K, 7, 1), -36 * c / L);
    EXPECT_DOUBLE_EQ(at(K, 10, 10), 4 * c * L);
    EXPECT_DOUBLE_EQ(at(K, 9, 3), -c * L);
    EXPECT_DOUBLE_EQ(at(K, 10, 0), 3 * c);
    EXPECT_DOUBLE_EQ(at(K, 3, 1), -3 * c);
    EXPECT_DOUBLE_EQ(at(K, 2, 2), 0.0);
    // Rigid-body translation across the member costs nothing.
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(at(K, i, 0) + at(K, i, 6), 0.0, 1e-12);
}

TEST(EndReleases, ReleaseCodesReadDigitsFromTheLeft) {
    struct Case {
        long code;
        std::array<bool, 6> flags;
    };
    // Codes are read as six digits with leading zeros restored: 11 is 000011 and releases freedoms
    // 4 and 5. Any non-zero digit counts, as the 2 in 10200 shows.
    const Case cases[] = {
        {0, {false, false, false, false, false, false}},
        {11, {false, false, false, false, true, true}},
        {100000, {true, false, false, false, false, false}},
        {10200, {false, true, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Left unset, so releaseFlags has to write all six entries, the false ones too.
        bool flags[6];
        kel::releaseFlags(c.code, flags);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(flags[i], c.flags[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(EndReleases, SpringsOfFixedReleasedAndSemiRigidEnds) {
    const auto s = section();
    const double L = 120.0;
    Matrix K{};
    kel::beamStiffness(s, L, true, K.data());
    const double EI[3] = {s.E1 * s.ix, s.E2 * s.iy, s.E3 * s.iz};
    struct Case {
        const char* what;
        double spring;
        bool fixity;
        double expected; // negative: rigid
    };
    // A rigid spring is 1e8 times the freedom's own diagonal term, so it dominates whatever the
    // member's size; here 1e8 * 4 EI / L = 3.33e14.
    const double rigid = 1e8 * at(K, 4, 4);
    // A factor of one half gives 3 EI / L = 3e8 / 120 = 2.5e6. Values just above 1 still count as
    // rigid, while 2.0 is taken as a stiffness. With the fixity flag false, 0.5 is a stiffness as
    // well.
    const Case cases[] = {
        {"fixity factor one half", 0.5, true, 3 * EI[1] / L},
        {"fixity factor 1.00005 is rigid", 1.00005, true, rigid},
        {"2.0 is a plain spring", 2.0, true, 2.0},
        {"zero spring is a pin", 0.0, true, 0.0},
        {"tapered beams take the value as a spring", 0.5, false, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool released[12] = {};
        released[4] = true;
        double springs1[6] = {0, 0, 0, 0, c.spring, 0}, springs2[6] = {};
        double out[12];
        kel::releaseSprings(K.data(), released, springs1, springs2, EI, L, c.fixity, out);
        // For the pin the tolerance is zero, so the spring must come out as exactly 0.
        EXPECT_NEAR(out[4], c.expected, 1e-9 * c.expected);
        EXPECT_DOUBLE_EQ(out[10], rigid); // end 2 stays fixed
        EXPECT_DOUBLE_EQ(out[1], 1e8 * at(K, 1, 1));
    }
}

TEST(EndReleases, PinnedEndGivesProppedCantileverStiffnessAndLoads) {
    const auto s = section();
    const double L = 120.0, w = 10.0, EI = s.E2 * s.iy;
    Matrix K{};
    kel::beamStiffness(s, L, true, K.data());
    bool released[12] = {};
    released[4] = true; // end 1 free to turn about y
    double springs[6] = {}, s12[12];
    const double EIs[3] = {s.E1 * s.ix, EI, s.E3 * s.iz};
    kel::releaseSprings(K.data(), released, springs, springs, EIs, L, true, s12);

    // Fixed-end forces of a uniform load w along x, one load column.
    std::vector<double> in(12, 0.0), out(12, 0.0);
    // Both ends fixed: shears of w L / 2 = 600 and moments of w L^2 / 12 = 12,000.
    in[0] = -w * L / 2;
    in[4] = -w * L * L / 12;
    in[6] = -w * L / 2;
    in[10] = w * L * L / 12;
    in[1] = 7.0; // another set's loads pass unchanged
    // Loads are passed as one row pointer per freedom, each row holding as many columns as the
    // last argument says, here one.
    std::vector<double*> inRows(12), outRows(12);
    for (int i = 0; i < 12; ++i)
        inRows[static_cast<std::size_t>(i)] = &in[static_cast<std::size_t>(i)],
        outRows[static_cast<std::size_t>(i)] = &out[static_cast<std::size_t>(i)];
    // Copied before condensation overwrites K, for the comparison of untouched terms at the end.
    const Matrix before = K;
    ASSERT_TRUE(kel::condenseReleases(K.data(), released, s12, inRows.data(), outRows.data(), 1));

    // Looser than the 1e-9 used elsewhere, since fixed freedoms are held by large but finite
    // springs.
    const double tol = 1e-6;
    // Eliminating the released rotation leaves 12 - 6 * 6 / 4 = 3 times EI / L^3.
    EXPECT_NEAR(at(K, 0, 0), 3 * EI / (L * L * L), tol * 3 * EI / (L * L * L));
    EXPECT_NEAR(at(K, 0, 10), 3 * EI / (L * L), tol * 3 * EI / (L * L));
    EXPECT_NEAR(at(K, 10, 10), 3 * EI / L, tol * 3 * EI / L);
    EXPECT_NEAR(at(K, 4, 4), 0.0, 1e-6);
    EXPECT_NEAR(out[4], 0.0, 1e-6 * w * L * L);
    // The released 12,000 carries half over to end 2: 12,000 + 6,000 = 18,000 = w L^2 / 8. The end
    // shears shift by 150 to 450 and 750, still 1,200 in total.
    EXPECT_NEAR(out[10], w * L * L / 8, tol * w * L * L);
    EXPECT_NEAR(out[0], -3 * w * L / 8, tol * w * L);
    EXPECT_NEAR(out[6], -5 * w * L / 8, tol * w * L);
    EXPECT_DOUBLE_EQ(out[1], 7.0);
    // Sets without a release keep their terms exactly.
    for (int i : {1, 3, 7, 9, 2, 8, 5, 11})
        for (int j : {1, 3, 7, 9, 2, 8, 5, 11}) EXPECT_EQ(at(K, i, j), at(before, i, j));
}

} // namespace
