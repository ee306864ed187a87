#pragma once
// The stiffness of a prismatic three-dimensional beam in its local axes:
// Timoshenko bending in two planes with their own moduli and shear factors,
// axial stretching, uniform torsion with an optional warping restraint, and
// the geometric stiffness of an axial force for second-order cycles.
//
// Local freedoms 0..11: end 1 ux uy uz rx ry rz, then end 2. Local z runs
// along the member; bending along y (E1, I1, sfy) goes with rx, bending along
// x (E2, I2, sfx) with ry, E3 is axial and rz is torsion.

namespace kel {

struct BeamSection {
    double E1 = 0, E2 = 0, E3 = 0; // moduli
    double G1 = 0, G2 = 0;         // shear moduli of the two bending planes
    double area = 0;
    double ix = 0, iy = 0;   // bending inertias about the section axes x and y
    double iz = 0;           // torsion constant
    double ixy = 0;          // product of inertia
    double sfx = 0, sfy = 0; // shear factors: shear area = area / factor
    double cw = 0;           // warping constant
};

// Fills K (12 x 12, row order) for a member of length L. With
// `bendingReleased` (a bending freedom released at either end) the warping
// restraint and the product of inertia are ignored. A section with ixy is
// formed on its principal axes and turned back to the section axes. Returns
// false when a principal inertia is not positive (K is formed all the same).
bool beamStiffness(const BeamSection& section, double L, bool bendingReleased, double* K);

// Adds the geometric stiffness of the axial term c = (A E3 / L) * elongation / 30.
void addGeometricStiffness(double* K, double c, double L);

// Release flags of one end from its six-digit code: digit i from the left
// releases freedom i when it is not 0.
void releaseFlags(long code, bool released[6]);

} // namespace kel
