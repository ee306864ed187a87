#pragma once
// The arithmetic of the beam's pictures that does not need a device: the
// decade scale of the result diagrams, the panel layout of the result view
// and the room left around the beam.

#include "app/graphics/canvas.h"

#include <array>
#include <string>
#include <vector>

namespace beam_drawing {

// The power of ten that brings a range into 100..1000 (1 for a range already
// there). A range with no length (0, negative or not a number) keeps scale 1:
// there is no power of ten that would bring it there.
double decadeScale(double range);

// A viewport in per cent of the drawing area.
struct Viewport {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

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

// The results of one case, combination or envelope as the result view draws
// them: per element record its point lines (13 values each, in the order of
// the results file; an envelope's minima in the slots the reader gives them)
// and the vertical loads at the stations of each span.
struct SpanStations {
    std::vector<double> x;          // distance from the span's start
    std::vector<double> co, wl, wr; // force y: concentrated, just left, just right
};
struct ElementResults {
    int group = 0;
    std::vector<std::vector<std::array<double, 13>>> spans;
    std::vector<SpanStations> stations;
};
struct PlotResults {
    std::string solution; // which results file, as it was when read
    int number = 0;
    int mode = -1;
    bool envelope = false;
    std::vector<ElementResults> elements;
    double threshold = 1.0; // shear jump threshold, set once per reading
    bool thresholdSet = false;
    void clear() { *this = PlotResults(); }
};

// Scales of a load diagram, drawing units per force unit, from the extremes
// of the drawn concentrated and distributed values: each kind's full range
// spans 100 units, and a band of distributed load is never taller than the
// longest arrow.
struct LoadScales {
    double concentrated = 1.0, distributed = 1.0;
};
LoadScales loadScales(double minConcentrated, double maxConcentrated, double minDistributed, double maxDistributed);

// The colours of the beam's pictures.
namespace colour {
constexpr gfx::Colour cyan = gfx::rgb(0, 255, 255);
constexpr gfx::Colour yellow = gfx::rgb(255, 255, 0);
constexpr gfx::Colour magenta = gfx::rgb(255, 0, 255);
constexpr gfx::Colour red = gfx::rgb(255, 0, 0);
constexpr gfx::Colour blue = gfx::rgb(0, 0, 255);
constexpr gfx::Colour grey = gfx::rgb(128, 128, 128);
constexpr gfx::Colour memberLine = gfx::rgb(0, 0, 113);
} // namespace colour

// Point slots of the results file.
enum PointSlot { AXIAL = 0, TORSION = 1, VX = 2, MY = 3, DX = 4, VY = 5, MX = 6, DY = 7, XCOOR = 8, YCOOR = 9,
                 ZCOOR = 10, LOC = 11, MIN_MX = 12 };

} // namespace beam_drawing
