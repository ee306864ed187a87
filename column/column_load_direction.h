#pragma once
// Which way a column's user load acts. The analysis model lays each load by
// this rule and the load picture draws it by the same one, so that an arrow
// always points where the analysis pushes.

namespace column_loads {

// Where one component of a user load goes in an element load: the force or
// moment (0..5 as px py pz mx my mz), the load system, and whether the loads'
// sign convention applies (it turns forces that act "down"; the moments and
// the out-of-plane shear keep the sign the user gave).
struct Placement {
    int component = 0;
    int ldsys = 0;
    bool signedValue = true;
};

// The placement of a component (`ColumnComp`) of a load of a kind
// (`LoadCases`) on a column that is plumb or not.
Placement placementOf(int comp, int kind, bool vertical);

// A direction in the column's plane (global x across, global y up).
struct Direction {
    double x = 0.0, y = 0.0;
};

// The unit direction in the column's plane in which a positive value of a
// placed force acts on a column of a length rising at an elevation (radians),
// found with the member axes the analysis itself uses; a force out of the
// plane gives (0, 0).
Direction directionOf(const Placement& placement, double elevation, double length);

} // namespace column_loads
