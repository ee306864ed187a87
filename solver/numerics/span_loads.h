#pragma once
// Fixed-end forces of loads on a prismatic member fixed at both ends and
// flexible in shear. Local axes: 1 and 2 the section axes, 3 along the member
// from end 1 to end 2. A load 6-vector is (force 1, force 2, force 3, moment 1,
// moment 2, moment 3), intensities per unit length for distributed loads. The
// 12-entry vector F is end 1 then end 2, each (translation 1, 2, 3, rotation
// 1, 2, 3); it receives the forces the fixed ends exert on the loaded member
// (a uniform load w along +1 adds -wL/2 at both ends). The routines add to F.
//
// phi1 belongs to bending in plane 1 (loads along 1, rotations about 2), phi2
// to plane 2; phi = 6 E I / (kappa G A L^2) of that plane, 0 without shear
// deformation. End-force denominators are u = 1 + 2 phi.

namespace kel {

// Concentrated load vector P at distance a from end 1 of a member of length L.
void c3lds(double a, double L, double phi1, double phi2, const double* P, double* F);

// Load varying linearly from the intensities w1 at x1 to w2 at x2 (either order).
void lin3lds(double x1, double x2, double L, double phi1, double phi2, const double* w1, const double* w2,
             double* F);

// When x2 is not greater than x1: swaps the positions and the six values of w1 and w2.
void swp3lds(double& x1, double& x2, double* w1, double* w2);

// A load given per unit of projected length made per unit of member length:
// each global force intensity w[0..2] (X, Y, Z) is scaled by the length of
// the member's projection on the plane normal to that axis over the member
// length. dx, dy, dz: end 2 minus end 1; L the length; Lxz the horizontal
// projection (1e-8 or less counts as vertical).
void projld(double dx, double dy, double dz, double L, double Lxz, double* w);

// The six decimal digits of a release or restraint code, most significant
// first ("110000" gives 1 1 0 0 0 0). Returns what is left of the code (0).
int GetCode(int code, int* digits);

} // namespace kel
