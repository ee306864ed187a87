/*
 * Builds 3 x 3 rotation matrices and applies them to vectors and to the blocks of a 12 x 12 member
 * matrix, with helpers for end offsets, principal axes and direction cosines. A matrix is stored
 * by rows, and each row holds one turned axis in the components of the original system.
 * Multiplying by R therefore goes into the turned axes (vgl_rot, vrmat), and multiplying by its
 * transpose comes back (vlg_rot). tsmat and srmat together give transpose(R) K R on a block, the
 * same change of axes for a matrix.
 */
#include "solver/numerics/transform.h"

#include <cmath>
#include <numbers>

namespace kel {
namespace {

double length3(double a, double b, double c) {
    if (a == 0.0 && b == 0.0 && c == 0.0) return 0.0;
    return std::sqrt(a * a + b * b + c * c);
}

void identity3(double* R) {
    for (int i = 0; i < 9; ++i) R[i] = i % 4 == 0 ? 1.0 : 0.0;
}

} // namespace

// The third row is the unit vector along the member; roll turns the first two about it. A member
// along X without roll gets the rows (0, 0, -1), (0, 1, 0) and (1, 0, 0). L must not be zero.
void rot3d(double dx, double dy, double dz, double L, double Lxz, double roll, double* R) {
    const double cy = dy / L;
    const double cxz = Lxz / L;
    double p = 1.0, q = 0.0; // a vertical member: section axes from global X and Z
    // For a nearly vertical member the horizontal direction is a quotient of two tiny numbers, so
    // a fixed one is used instead.
    if (Lxz > 0.01) {
        p = dx / Lxz;
        q = dz / Lxz;
    }
    const double c = roll == 0.0 ? 1.0 : std::cos(roll);
    const double s = roll == 0.0 ? 0.0 : std::sin(roll);
    R[0] = q * c - p * cy * s;
    R[1] = cxz * s;
    R[2] = -q * cy * s - p * c;
    R[3] = -p * cy * c - q * s;
    R[4] = cxz * c;
    R[5] = -q * cy * c + p * s;
    R[6] = p * cxz;
    R[7] = cy;
    R[8] = q * cxz;
}

// Turns the axes by a1 about the second axis, then by a2 about the new first axis, then by a3
// about the new third axis. The order matters: exchanging the angles gives another matrix.
void trans3d(double a1, double a2, double a3, double* R) {
    if (a1 == 0.0 && a2 == 0.0 && a3 == 0.0) {
        identity3(R);
        return;
    }
    const double ca = std::cos(a1), sa = std::sin(a1);
    const double cb = std::cos(a2), sb = std::sin(a2);
    const double cg = std::cos(a3), sg = std::sin(a3);
    R[0] = cg * ca + sg * sb * sa;
    R[1] = sg * cb;
    R[2] = sb * sg * ca - cg * sa;
    R[3] = sb * cg * sa - sg * ca;
    R[4] = cg * cb;
    R[5] = sb * cg * ca + sg * sa;
    R[6] = sa * cb;
    R[7] = -sb;
    R[8] = ca * cb;
}

// The vector's direction is the axis of rotation and its length the angle in radians: (0, 0, pi/2)
// gives a first row of (0, 1, 0). A length under 1e-8 has no usable direction and counts as no
// rotation.
void Get_r(double ax, double ay, double az, double* R) {
    const double t = length3(ax, ay, az);
    if (t < 1e-8) {
        identity3(R);
        return;
    }
    const double ux = ax / t, uy = ay / t, uz = az / t;
    const double C = std::cos(t), S = std::sin(t);
    // Turns axes, not vectors: the transpose of the usual rotation of a vector.
    R[0] = ux * ux + C * (1.0 - ux * ux);
    R[1] = (1.0 - C) * ux * uy + S * uz;
    R[2] = (1.0 - C) * ux * uz - S * uy;
    R[3] = (1.0 - C) * ux * uy - S * uz;
    R[4] = uy * uy + C * (1.0 - uy * uy);
    R[5] = (1.0 - C) * uy * uz + S * ux;
    R[6] = (1.0 - C) * ux * uz + S * uy;
    R[7] = (1.0 - C) * uy * uz - S * ux;
    R[8] = uz * uz + C * (1.0 - uz * uz);
}

// w is written while v is still being read, so the two must not overlap; the same holds for
// vlg_rot and vrmat.
void vgl_rot(const double* R, const double* v, double* w) {
    for (int i = 0; i < 3; ++i) w[i] = R[3 * i] * v[0] + R[3 * i + 1] * v[1] + R[3 * i + 2] * v[2];
}

void vlg_rot(const double* R, const double* v, double* w) {
    for (int i = 0; i < 3; ++i) w[i] = R[i] * v[0] + R[3 + i] * v[1] + R[6 + i] * v[2];
}

void vrmat(const double* R, const double* pair, double* w) {
    vgl_rot(R, pair, w);
    vgl_rot(R, pair + 3, w + 3);
}

namespace {

// Replaces the 3 x 3 block of the 12 x 12 matrix K at row i, column j by
// entry(block, a, b) at each of its places, from a copy of the old block.
template <typename Entry> void replaceBlock(double* K, int i, int j, Entry entry) {
    // Every new entry combines a whole row or column of the old block, so writing in place without
    // the copy would mix old and new values.
    double block[3][3];
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) block[a][b] = K[(i + a) * 12 + j + b];
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) K[(i + a) * 12 + j + b] = entry(block, a, b);
}

} // namespace

// i and j are the row and column of the block's first entry, not block numbers: the second block
// starts at 3.
void tsmat(double* K, const double* R, int i, int j) {
    replaceBlock(K, i, j, [R](const double(&block)[3][3], int a, int b) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) sum += R[3 * k + a] * block[k][b];
        return sum;
    });
}

void srmat(double* K, const double* R, int i, int j) {
    replaceBlock(K, i, j, [R](const double(&block)[3][3], int a, int b) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) sum += block[a][k] * R[3 * k + b];
        return sum;
    });
}

// Changes only the rotation columns, so K then takes node displacements but still gives forces at
// the member ends. The offsets must be in the axes of K. An offset of (0, 2, 0) adds twice column
// 2 to column 3 and takes twice column 0 from column 5.
void otrans(double* K, const double* offsets) {
    for (int end = 0; end < 2; ++end) {
        const double ex = offsets[3 * end], ey = offsets[3 * end + 1], ez = offsets[3 * end + 2];
        if (ex == 0.0 && ey == 0.0 && ez == 0.0) continue;
        const int t = 6 * end; // first translation column of this end
        for (int r = 0; r < 12; ++r) {
            double* row = K + 12 * r;
            // A unit node rotation theta moves the offset member end by theta x e;
            // the rotation column is the response to that end translation.
            row[t + 3] += ey * row[t + 2] - ez * row[t + 1];
            row[t + 4] += ez * row[t] - ex * row[t + 2];
            row[t + 5] += ex * row[t + 1] - ey * row[t];
        }
    }
}

// The rotation is added to angle, so the caller must set it beforehand. Ix = 10, Iy = 4 and Ixy =
// 4 give h = 5 and m = 7, hence I1 = 12 and I2 = 2.
void prin_axes(double Ix, double Iy, double Ixy, double& angle, double& I1, double& I2) {
    I1 = Ix;
    I2 = Iy;
    if (Ixy == 0.0) return;
    const double d = Iy - Ix;
    // Nearly equal moments would make the quotient blow up; its limit is a turn of 45 degrees
    // either way, and the positive one is taken.
    const double theta = std::fabs(d) < 0.0001 ? std::numbers::pi / 4.0 : std::atan(2.0 * Ixy / d) / 2.0;
    const double h = std::cos(2.0 * theta) * (Ix - Iy) / 2.0 - Ixy * std::sin(2.0 * theta);
    const double m = (Ix + Iy) / 2.0;
    I1 = m + h;
    I2 = m - h;
    angle += theta;
}

// Cosines within 0.0001 of unit length stay untouched; (0, 3, 4) becomes (0, 0.6, 0.8), and a
// vector too short to have a direction becomes the second axis.
void CheckUnitCosines(double& cx, double& cy, double& cz) {
    const double n = length3(cx, cy, cz);
    if (std::fabs(n - 1.0) < 0.0001) return;
    if (n >= 0.0001) {
        cx /= n;
        cy /= n;
        cz /= n;
    } else {
        cx = 0.0;
        cy = 1.0;
        cz = 0.0;
    }
}

// With y, a and x equal to R[6], R[7] and R[8] of trans3d and b = cos(a2) above 0.01, this
// recovers a1 and a2.
void CalcAngles(double& a1, double& a2, double y, double a, double x, double b) {
    if (std::fabs(b) > 0.01) {
        a1 = std::atan2(y, x);
        a2 = std::atan2(-a, b);
    } else {
        // With b near zero, y and x no longer fix a1, so it gets a set value and a2 takes the
        // quarter turn opposite in sign to a.
        a1 = std::numbers::pi / 2.0;
        a2 = a >= 0.0 ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
    }
}

} // namespace kel
