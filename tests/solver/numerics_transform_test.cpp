#include "solver/numerics/matrix.h"
#include "solver/numerics/transform.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace kel;

namespace {

using M3 = std::array<double, 9>;
constexpr double pi = std::numbers::pi;

void expectMatrixNear(const double* actual, const double* expected, int count, double tolerance) {
    for (int k = 0; k < count; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "entry " << k;
}

// Rows orthonormal and right-handed (row 1 x row 2 = row 3).
void expectProperRotation(const M3& R) {
    M3 t{}, product{};
    mattrn(R.data(), t.data(), 3, 3);
    matmul(R.data(), t.data(), product.data(), 3, 3, 3);
    const M3 eye = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    expectMatrixNear(product.data(), eye.data(), 9, 1e-12);
    EXPECT_NEAR(R[1] * R[5] - R[2] * R[4], R[6], 1e-12);
    EXPECT_NEAR(R[2] * R[3] - R[0] * R[5], R[7], 1e-12);
    EXPECT_NEAR(R[0] * R[4] - R[1] * R[3], R[8], 1e-12);
}

M3 member(double dx, double dy, double dz, double roll) {
    M3 R{};
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
    rot3d(dx, dy, dz, L, std::sqrt(dx * dx + dz * dz), roll, R.data());
    return R;
}

// Axes turned about one global axis by a (rows = new axes in old components).
M3 aboutX(double a) {
    return {1, 0, 0, 0, std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a)};
}
M3 aboutY(double a) {
    return {std::cos(a), 0, -std::sin(a), 0, 1, 0, std::sin(a), 0, std::cos(a)};
}
M3 aboutZ(double a) {
    return {std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1};
}

M3 times(const M3& a, const M3& b) {
    M3 c{};
    matmul(a.data(), b.data(), c.data(), 3, 3, 3);
    return c;
}

} // namespace

TEST(MemberAxes, KnownOrientations) {
    struct Case {
        const char* name;
        double dx, dy, dz, Lxz, roll;
        M3 expected;
    };
    const Case cases[] = {
        {"horizontal along +X", 120, 0, 0, 120, 0, {0, 0, -1, 0, 1, 0, 1, 0, 0}},
        {"horizontal along +Z", 0, 0, 96, 96, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"vertical upwards", 0, 144, 0, 0, 0, {0, 0, -1, -1, 0, 0, 0, 1, 0}},
        // Rolled by 90 degrees the section axes of a vertical member turn:
        // row 1 becomes the old row 2, row 2 minus the old row 1.
        {"vertical rolled 90", 0, 144, 0, 0, pi / 2, {-1, 0, 0, 0, 0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        M3 R{};
        const double L = std::sqrt(c.dx * c.dx + c.dy * c.dy + c.dz * c.dz);
        rot3d(c.dx, c.dy, c.dz, L, c.Lxz, c.roll, R.data());
        expectMatrixNear(R.data(), c.expected.data(), 9, 1e-12);
    }
    // Within 0.01 in of vertical the section axes are those of a vertical
    // member, although this one leans towards +Z.
    M3 R{};
    rot3d(0, 144, 0.005, std::hypot(144.0, 0.005), 0.005, 0, R.data());
    EXPECT_EQ(R[0], 0.0);
    EXPECT_EQ(R[1], 0.0);
    EXPECT_EQ(R[2], -1.0);
    EXPECT_NEAR(R[3], -1.0, 1e-9);
    // Just beyond the tolerance the member's own plan direction counts: +Z.
    rot3d(0, 144, 0.02, std::hypot(144.0, 0.02), 0.02, 0, R.data());
    EXPECT_NEAR(R[0], 1.0, 1e-12);
    EXPECT_NEAR(R[2], 0.0, 1e-12);
}

TEST(MemberAxes, AnyMemberGivesARotationAlongItsChordAndRollTurnsTheSection) {
    struct Case {
        double dx, dy, dz, roll;
    };
    for (const Case& c :
         {Case{3, 4, 12, 0.3}, Case{-50, -20, 7, -1.2}, Case{10, -60, -35, 2.5}, Case{0, -90, 0, 0.7}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz);
        const M3 R = member(c.dx, c.dy, c.dz, c.roll);
        expectProperRotation(R);
        const double L = std::sqrt(c.dx * c.dx + c.dy * c.dy + c.dz * c.dz);
        EXPECT_NEAR(R[6], c.dx / L, 1e-12);
        EXPECT_NEAR(R[7], c.dy / L, 1e-12);
        EXPECT_NEAR(R[8], c.dz / L, 1e-12);
        const M3 plain = member(c.dx, c.dy, c.dz, 0.0);
        if (std::fabs(c.dx) + std::fabs(c.dz) > 0) {
            EXPECT_NEAR(plain[1], 0.0, 1e-12); // section axis 1 level
        }
        const double co = std::cos(c.roll), si = std::sin(c.roll);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(R[k], co * plain[k] + si * plain[3 + k], 1e-12);
            EXPECT_NEAR(R[3 + k], co * plain[3 + k] - si * plain[k], 1e-12);
        }
    }
}

TEST(AxisAngles, ThreeAnglesTurnAboutYThenXThenZ) {
    M3 R{};
    trans3d(0, 0, 0, R.data());
    const M3 eye = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(R, eye);
    struct Case {
        double a1, a2, a3;
    };
    for (const Case& c :
         {Case{0.4, 0, 0}, Case{0, -0.7, 0}, Case{0, 0, 1.1}, Case{0.3, -0.5, 2.0}, Case{-2.2, 1.0, 0.6}}) {
        SCOPED_TRACE(testing::Message() << c.a1 << " " << c.a2 << " " << c.a3);
        trans3d(c.a1, c.a2, c.a3, R.data());
        const M3 expected = times(aboutZ(c.a3), times(aboutX(c.a2), aboutY(c.a1)));
        expectMatrixNear(R.data(), expected.data(), 9, 1e-12);
    }
}

TEST(AxisAngles, RotationVectorTurnsAxesAboutItsDirection) {
    M3 R{};
    Get_r(0, 0, 0, R.data());
    const M3 eye = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(R, eye);
    Get_r(0, 0, 0.8, R.data());
    const M3 z = aboutZ(0.8);
    expectMatrixNear(R.data(), z.data(), 9, 1e-12);
    Get_r(-0.5, 0, 0, R.data());
    const M3 x = aboutX(-0.5);
    expectMatrixNear(R.data(), x.data(), 9, 1e-12);

    const double axis[3] = {0.3, -1.2, 0.5};
    Get_r(axis[0], axis[1], axis[2], R.data());
    expectProperRotation(R);
    double turned[3];
    vgl_rot(R.data(), axis, turned); // the axis itself is the same in both systems
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(turned[k], axis[k], 1e-12);
}

TEST(VectorRotation, GlobalToLocalAndBack) {
    const M3 R = member(3, 4, 12, 0.4);
    const double v[6] = {1.5, -2, 7, 100, 0, -30};
    double local[6], back[3], single[3];
    vrmat(R.data(), v, local);
    vgl_rot(R.data(), v + 3, single);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(local[3 + k], single[k]);
    EXPECT_NEAR(local[2], (3 * 1.5 - 4 * 2 + 12 * 7) / 13.0, 1e-12); // along the chord
    vlg_rot(R.data(), local, back);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], v[k], 1e-12);
}

TEST(MemberMatrix, BlockProductsGiveRTransposeKR) {
    const M3 R = member(-50, -20, 7, -1.2);
    std::vector<double> K(144), T(144, 0.0), Tt(144), KT(144), expected(144);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) K[i * 12 + j] = std::sin(1.0 + i * 12 + j);
    for (int b = 0; b < 4; ++b)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) T[(3 * b + r) * 12 + 3 * b + c] = R[3 * r + c];
    mattrn(T.data(), Tt.data(), 12, 12);
    matmul(K.data(), T.data(), KT.data(), 12, 12, 12);
    matmul(Tt.data(), KT.data(), expected.data(), 12, 12, 12);
    for (int i = 0; i < 12; i += 3)
        for (int j = 0; j < 12; j += 3) {
            tsmat(K.data(), R.data(), i, j);
            srmat(K.data(), R.data(), i, j);
        }
    expectMatrixNear(K.data(), expected.data(), 144, 1e-12);
}

TEST(MemberMatrix, EndOffsetsMoveTheEndsRigidly) {
    std::vector<double> K(144);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) K[i * 12 + j] = std::cos(0.5 + 7 * i + 3 * j);
    const double offsets[6] = {2, -3, 5, 0, 0, 0}; // end 2 without offset stays
    // The member end moves by u + theta x e: translation columns of the node
    // map to the end's translations, rotation columns pick up -[e]x.
    std::vector<double> T(144, 0.0), expected(144);
    for (int k = 0; k < 12; ++k) T[k * 12 + k] = 1.0;
    const double ex = offsets[0], ey = offsets[1], ez = offsets[2];
    const double skew[3][3] = {{0, ez, -ey}, {-ez, 0, ex}, {ey, -ex, 0}}; // theta x e = skew * theta
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) T[r * 12 + 3 + c] = skew[r][c];
    matmul(K.data(), T.data(), expected.data(), 12, 12, 12);
    otrans(K.data(), offsets);
    expectMatrixNear(K.data(), expected.data(), 144, 1e-12);
}

TEST(SectionAxes, PrincipalSecondMoments) {
    struct Case {
        const char* name;
        double Ix, Iy, Ixy, I1, I2, angle;
    };
    const double r = std::sqrt(18.0);
    const Case cases[] = {
        {"no product", 10, 4, 0, 10, 4, 0},
        {"equal moments use 45 degrees", 6, 6, 2, 4, 8, pi / 4},
        {"general", 10, 4, 3, 7 + r, 7 - r, -pi / 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double angle = 0.25, I1 = 0, I2 = 0;
        prin_axes(c.Ix, c.Iy, c.Ixy, angle, I1, I2);
        EXPECT_NEAR(I1, c.I1, 1e-12);
        EXPECT_NEAR(I2, c.I2, 1e-12);
        EXPECT_NEAR(angle, 0.25 + c.angle, 1e-12); // added to the angle passed in
        EXPECT_NEAR(I1 * I2, c.Ix * c.Iy - c.Ixy * c.Ixy, 1e-9);
    }
}

TEST(Directions, UnitCosinesAndAngles) {
    struct Cosines {
        double in[3], out[3];
    };
    for (const Cosines& c : {Cosines{{0, 0, 0}, {0, 1, 0}}, Cosines{{3, 0, 4}, {0.6, 0, 0.8}},
                             Cosines{{0.99995, 0, 0}, {0.99995, 0, 0}}, Cosines{{0, -0.5, 0}, {0, -1, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.in[0] << " " << c.in[1] << " " << c.in[2]);
        double x = c.in[0], y = c.in[1], z = c.in[2];
        CheckUnitCosines(x, y, z);
        EXPECT_DOUBLE_EQ(x, c.out[0]);
        EXPECT_DOUBLE_EQ(y, c.out[1]);
        EXPECT_DOUBLE_EQ(z, c.out[2]);
    }
    struct Angles {
        double y, a, x, b, a1, a2;
    };
    for (const Angles& c : {Angles{3, 4, 3, 3, pi / 4, std::atan2(-4.0, 3.0)},
                            Angles{1, 5, 0, 0.005, pi / 2, -pi / 2}, Angles{1, -5, 0, 0.0, pi / 2, pi / 2}}) {
        double a1 = 0, a2 = 0;
        CalcAngles(a1, a2, c.y, c.a, c.x, c.b);
        EXPECT_DOUBLE_EQ(a1, c.a1);
        EXPECT_DOUBLE_EQ(a2, c.a2);
    }
}
