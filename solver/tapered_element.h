#pragma once
// Tapered (non-prismatic) beam: area, the two bending inertias and the torsion
// constant each vary along the member as base * (1 + r xi)^n, xi running from
// 0 at end 1 to 1 at end 2. The flexibility is integrated with the composite
// three-eighths rule over 21 equal intervals; no shear deformation, no warping.
//
// Local freedoms 0..11 as for the prismatic beam: end 1 ux uy uz rx ry rz,
// then end 2; local z runs along the member, E1 goes with ix (bending in the
// local y direction), E2 with iy, E3 is axial and G1 torsional.

namespace kel {

// The twelve section values of a tapered member: 0 area, 1 ix, 2 iy, 3 iz
// (values at end 1), 4..7 the ratios r1..r4, 8..11 the exponents n1..n4.
struct TaperedSection {
    double value[12] = {};
    double area() const { return value[0]; }
};

// Weights of the composite three-eighths rule at the 22 stations i / 21:
// 1 at both ends, 2 at every third inner station, 3 elsewhere.
void taperWeights(double weights[22]);

// Section factor (1 + r xi)^n of entry `which` (0 area, 1 ix, 2 iy, 3 iz) at
// station k of 21.
double taperFactor(const TaperedSection& s, int which, int k);

// Fills K (12 x 12, row order) for a member of length L with moduli
// E = {E1, E2, E3} and shear moduli G = {G1, G2}.
void npbmstf(const TaperedSection& s, double L, const double E[3], const double G[2],
             const double weights[22], double* K);

} // namespace kel
