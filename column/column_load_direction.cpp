#include "column/column_load_direction.h"

#include "column/cont_column.h"
#include "model/load_case_table.h"
#include "solver/numerics/transform.h"

#include <cmath>

namespace column_loads {

// An axial load runs along the column whatever its kind, distributed as
// well as concentrated: a global or projected system would turn it across
// the column (a vertical column's axis is global y, so a global or projected
// z is out of its plane). Moments act about the section's axes, and a
// moment per length reaches the solver as a distributed moment. The in-plane
// shear takes the system of its kind (gravity global, wind square to the
// column, live loads projected) on an inclined column; on a plumb one a
// global load would run down its axis and a projected one vanish, so there
// it acts across the column as the user gave it.
Placement placementOf(int comp, int kind, bool vertical) {
    switch (comp) {
    case COMP_AXIAL:
        return {2, SYS_LOCAL, true};
    case COMP_SHEAR_IN:
        return {1, vertical ? SYS_LOCAL : kel::loadSystemOfKind(kind), true};
    case COMP_SHEAR_OUT:
        return {0, SYS_LOCAL, false};
    case COMP_MOMENT_MAJOR:
        return {3, SYS_LOCAL, false};
    default:
        return {4, SYS_LOCAL, false};
    }
}

Direction directionOf(const Placement& placement, double elevation, double length) {
    const int k = placement.component;
    if (k < 0 || k > 2) return {};
    if (placement.ldsys != SYS_LOCAL) {
        // Global and projected forces keep the global axes; a projected one
        // is only scaled, never turned.
        if (k == 0) return {1.0, 0.0};
        if (k == 1) return {0.0, 1.0};
        return {};
    }
    // The member's local axes in global terms are the rows of its rotation,
    // built as the solver builds it (the roll turns the section, not the
    // plane the column's loads are given in).
    const double L = length > 0.0 ? length : 1.0;
    const double dx = L * std::cos(elevation), dy = L * std::sin(elevation);
    double R[9];
    kel::rot3d(dx, dy, 0.0, L, std::fabs(dx), 0.0, R);
    const double x = R[3 * k], y = R[3 * k + 1];
    // Out-of-plane axes have nothing in the plane; keep rounding noise out.
    if (std::fabs(x) < 1e-12 && std::fabs(y) < 1e-12) return {};
    return {x, y};
}

} // namespace column_loads
