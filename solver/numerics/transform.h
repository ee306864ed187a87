#pragma once
// Rotations between global axes (Y vertical, X and Z horizontal) and the
// local axes of members, supports and loads. A rotation R is 3 x 3 doubles in
// row order whose rows are the local axes in global components, so that
// local = R * global and global = R-transpose * local. Member matrices are
// 12 x 12 in row order: end 1 (three translations, three rotations), then end 2.

namespace kel {

// Member axes. dx, dy, dz: end 2 minus end 1; L: the length (not 0); Lxz: the
// length of the projection on the horizontal XZ plane; roll in radians. Row 3
// runs along the member; with roll 0 row 1 is horizontal. A member whose Lxz is
// 0.01 or less (inches) is vertical and takes its section axes from global X and Z.
void rot3d(double dx, double dy, double dz, double L, double Lxz, double roll, double* R);

// Axes turned about Y by a1, then about the new X by a2, then about the new Z by
// a3 (radians): R = Rz(a3) Rx(a2) Ry(a1).
void trans3d(double a1, double a2, double a3, double* R);

// Axes turned by the rotation vector (ax, ay, az) = axis times angle.
void Get_r(double ax, double ay, double az, double* R);

// w = R v (global to local) and w = R-transpose v (local to global).
void vgl_rot(const double* R, const double* v, double* w);
void vlg_rot(const double* R, const double* v, double* w);
// Two 3-vectors at once: w[0..2] = R pair[0..2], w[3..5] = R pair[3..5].
void vrmat(const double* R, const double* pair, double* w);

// The 3 x 3 block of the 12 x 12 K at first row i, first column j becomes
// R-transpose * block (tsmat) or block * R (srmat).
void tsmat(double* K, const double* R, int i, int j);
void srmat(double* K, const double* R, int i, int j);

// Rigid end offsets (end 1 x y z, end 2 x y z, global axes) applied to the
// columns of the 12 x 12 K: the rotation columns of an end gain offset x the
// translation columns of the same end.
void otrans(double* K, const double* offsets);

// Principal second moments of a section: I1, I2 and the principal angle, which
// is added to `angle`. With Ixy = 0, I1 = Ix and I2 = Iy and the angle stays.
void prin_axes(double Ix, double Iy, double Ixy, double& angle, double& I1, double& I2);

// Makes (cx, cy, cz) a unit vector; a vector too short to have a direction
// becomes (0, 1, 0), straight up.
void CheckUnitCosines(double& cx, double& cy, double& cz);

// Two angles of a direction: a1 = atan2(y, x), a2 = atan2(-a, b); when |b| is
// 0.01 or less (a vertical direction) a1 = pi/2 and a2 = -pi/2 for a >= 0, else +pi/2.
void CalcAngles(double& a1, double& a2, double y, double a, double x, double b);

} // namespace kel
