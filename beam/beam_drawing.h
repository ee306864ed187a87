#pragma once
// The arithmetic of the beam's pictures that does not need a device: the
// decade scale of the result diagrams, the panel layout of the result view
// and the room left around the beam.

#include "graphics/canvas.h"
#include "graphics/result_diagrams.h"

#include <array>
#include <string>
#include <vector>

namespace beam_drawing {

// The diagram arithmetic and the results the beam shares with the column.
using diagrams::decadeScale;
using diagrams::Viewport;
using diagrams::LoadScales;
using diagrams::loadScales;
using diagrams::SpanStations;
using diagrams::ElementResults;
using diagrams::PlotResults;
using diagrams::PointSlot;
using diagrams::AXIAL, diagrams::TORSION, diagrams::VX, diagrams::MY, diagrams::DX, diagrams::VY, diagrams::MX,
    diagrams::DY, diagrams::XCOOR, diagrams::YCOOR, diagrams::ZCOOR, diagrams::LOC, diagrams::MIN_MX;
namespace colour = diagrams::colour;

// The result view of n panels (the diagrams and, last, the beam itself):
// diagrams stacked top down in one column, or in two columns of three rows
// when there are more than three panels; the beam takes what is left.
struct PanelLayout {
    int columns = 1;
    int rows = 1;
    std::vector<Viewport> diagrams;
    Viewport beam;
};
PanelLayout panelLayout(int panels);

// Room around the beam's extents of size S, in model units.
struct Margins {
    double left = 0, right = 0, bottom = 0, top = 0;
};
// Geometry mode: by the beam's kind and its length in feet.
Margins geometryMargins(bool flat, double lengthFeet, double size);
// Load mode: by the length in feet only.
Margins loadMargins(double lengthFeet, double size);
// The beam panel of the result view, by the grid.
Margins beamPanelMargins(const PanelLayout& layout, int panels, bool sloped, double size);

} // namespace beam_drawing
