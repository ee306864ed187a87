#pragma once
// Fixed-end forces of loads on tapered beams by the flexibility method: the
// member is taken as a cantilever fixed at end 2, its end-1 displacements are
// integrated over 21 intervals with the three-eighths rule, and the element's
// own stiffness K (12 x 12, row order) turns them into end forces.
//
// End-force vector f (12): end 1 Fx Fy Fz Mx My Mz, then end 2, local axes.
// Load 6-vectors: px py pz mx my mz in local axes. E = {E1, E2, E3}, G = {G1, G2}.

#include "solver/tapered_element.h"

namespace kel {

struct TaperedMember {
    const TaperedSection* section = nullptr;
    double L = 0;
    double E[3] = {};
    double G[2] = {};
    const double* weights = nullptr; // 22 three-eighths weights
    const double* K = nullptr;       // the element's local stiffness
};

// Adds the fixed-end forces of the concentrated load P at x.
void npclds(const TaperedMember& m, double x, const double P[6], double f[12]);

// Adds those of a load varying linearly from P1 at x1 to P2 at x2.
void nplinlds(const TaperedMember& m, double x1, double x2, const double P1[6], const double P2[6],
              double f[12]);

// Fixed-end forces of the member's self weight: w is the weight density (the
// area is applied here), s the load direction in local axes. Adds into f.
void taperedSelfWeight(const TaperedMember& m, double w, const double s[3], double f[12]);

// Axial fixed-end force of a free thermal strain whose prismatic force (at the
// end-1 area) is t: the force that keeps the member's ends in place.
double taperedThermalForce(const TaperedMember& m, double t);

} // namespace kel
