#pragma once
// The arithmetic of the column's pictures that needs no device: the room
// left around the column and its cross-section (chosen by the screen the
// picture is made for, the column's length and its angles), and the panel
// grid of the result view.

#include "graphics/result_diagrams.h"
#include "platform/screen.h"

#include <vector>

namespace column_drawing {

// Room around measured extents, in model units.
struct Margins {
    double left = 0, right = 0, bottom = 0, top = 0;
};

// Geometry mode, the column view: by the screen size, the column's total
// length in feet and its elevation value A = α · 90 / 1.57. A horizontal
// column (A = 0) keeps its own window whatever the screen.
Margins geometryMargins(platform::ScreenSize screen, double lengthFeet, double elevationValue, double size);
// Geometry mode, the section view: by the screen size and the roll value
// G = γ · 90 / 1.57.
Margins sectionMargins(platform::ScreenSize screen, double rollValue, double size);
// Load mode, the in-plane view: by the wizard's column kind and whether
// weak-axis loads call for the side view beside it.
Margins loadMargins(bool twoStory, bool weakAxisLoads, double size);
// Load mode, the side view: by the elevation value.
Margins sideViewMargins(double elevationValue, double size);

// The result view: a column of panels for the major axis, one for the minor
// axis when the results have weak-axis forces, and the torsion panel at the
// top of the last column.
struct ResultGrid {
    int panels = 0;  // n: 0 draws nothing
    int columns = 1; // c
    int rows = 1;    // r
    double height = 0, gap = 0, width = 0;
    // The viewport of panel `row` (from 0 at the top) of the major (0) or
    // minor (1) axis column.
    diagrams::Viewport panel(int axis, int row) const;
    diagrams::Viewport torsion() const;
    // Panel `row` of the last column, which holds the torsion and the axial
    // force (row 0 is the torsion panel when it is shown).
    diagrams::Viewport lastColumn(int row) const;
};
// `axisPanels` is how many of loads, shear, moment and deflection are shown;
// the torsion and the axial force share a column of their own.
ResultGrid resultGrid(bool weakAxis, int axisPanels, bool torsion, bool axial = false);

} // namespace column_drawing
