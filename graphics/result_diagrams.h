#pragma once
// The result diagrams that the beam and the column draw alike: the results of
// one plotted case, combination or envelope read from the text results file,
// the decade scale of a diagram, the fill-then-label passes of the shear,
// moment, torsion, deflection and load diagrams, the base line of a panel,
// the load stations of the load views, and the caption and project lines
// under every picture. Each structure chooses what differs (which values, the
// font, where its supports stand); the rules for peaks, jumps and labels live
// here once.

#include "graphics/canvas.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

class Graphics;
class Project;
class Structure;
enum LoadDisplayMode : int;

namespace diagrams {

// The power of ten that brings a range into 100..1000 (1 for a range already
// there). A range with no length (0, negative or not a number) keeps scale 1:
// there is no power of ten that would bring it there.
double decadeScale(double range);

// The labels of loads drawn in a picture: a value in internal units shown in
// its display unit to two decimals, as the result diagrams' labels are, with
// the unit ("12.43 plf", "1500 lb", never "12.4306 plf" nor "-0 lb").
std::string forceLabel(double internal);
std::string momentLabel(double internal);
std::string distributedLabel(double internal);

// A viewport in per cent of the drawing area.
struct Viewport {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Scales of a load diagram, drawing units per force unit, from the extremes
// of the drawn concentrated and distributed values: each kind's full range
// spans 100 units, and a band of distributed load is never taller than the
// longest arrow.
struct LoadScales {
    double concentrated = 1.0, distributed = 1.0;
};
LoadScales loadScales(double minConcentrated, double maxConcentrated, double minDistributed, double maxDistributed);

// The colours of the structures' pictures.
namespace colour {
constexpr gfx::Colour cyan = gfx::rgb(0, 255, 255);
constexpr gfx::Colour yellow = gfx::rgb(255, 255, 0);
constexpr gfx::Colour magenta = gfx::rgb(255, 0, 255);
constexpr gfx::Colour red = gfx::rgb(255, 0, 0);
constexpr gfx::Colour blue = gfx::rgb(0, 0, 255);
constexpr gfx::Colour grey = gfx::rgb(128, 128, 128);
constexpr gfx::Colour silver = gfx::rgb(192, 192, 192);
constexpr gfx::Colour memberLine = gfx::rgb(0, 0, 113);
} // namespace colour

// Point slots of the results file.
enum PointSlot { AXIAL = 0, TORSION = 1, VX = 2, MY = 3, DX = 4, VY = 5, MX = 6, DY = 7, XCOOR = 8, YCOOR = 9,
                 ZCOOR = 10, LOC = 11, MIN_MX = 12 };
// Where the results reader puts an envelope's minima (the maxima stand in
// their own slots).
constexpr int MIN_TORSION = DY, MIN_VX = XCOOR, MIN_MY = YCOOR, MIN_VY = ZCOOR;

// The results of one case, combination or envelope as the result views draw
// them: per element record its point lines (13 values each, in the order of
// the results file; an envelope's minima in the slots the reader gives them)
// and the loads at the stations of each span.
struct SpanStations {
    std::vector<double> x;             // distance from the span's start
    std::vector<double> co, wl, wr;    // force y: concentrated, just left, just right
    std::vector<double> cox, wlx, wrx; // force x, the same way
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

// The point lines of one span.
using PointLines = std::vector<std::array<double, 13>>;

// The envelope points of one span (the maxima and minima in the slots the
// results reader gives them) with the point lines of the envelope's
// combinations (one list each, in the order of the results file) merged in.
// The results file keeps an envelope at equally spaced points only, while a
// combination has lines at its loads (two at one x where the values jump)
// and at its largest moments and deflections: between two envelope points the
// peak under a concentrated load is missed and the jump of the shear drawn as
// a slope. Every x of a combination's lines becomes an envelope point with
// the largest and the smallest value of the combinations there, each read
// from its own lines (straight between them); where one of them jumps, two
// points at that x, the left side and the right. An envelope point already
// at such an x stands for it, unless the values jump there: it is then
// replaced by the two sides. With `allCombinations` (the lists are those of
// every combination of the envelope) the envelope's own points take the
// combinations' values too; otherwise they keep their values.
void addCombinationPoints(PointLines& envelope, const std::vector<PointLines>& combinations,
                          bool allCombinations);

// Reads the results of `number` of the structure's results file into `plot`
// unless they are there already from the same solution; false when they
// cannot be read (and `plot` is then empty). The points of an envelope
// carry the lines of its combinations (see addCombinationPoints).
bool readPlotResults(Structure& structure, int number, LoadDisplayMode mode, PlotResults& plot);

// The group-1 element records with point lines, in element order.
std::vector<const ElementResults*> memberRecords(const PlotResults& plot);

// Shear, moment and torsion share their frame. Slots name the values (the
// second is the envelope minimum). A shear diagram of the column splits the
// first segment that crosses the base line at the crossing and stores the
// crossing in `crossingX` and `crossingY`.
struct ForceDiagram {
    enum Kind { Shear, Moment, Torsion } kind = Shear;
    int slot = VY;
    int minimumSlot = MIN_VY;
    int fontSize = 10;
    // Non-null: split at the first zero crossing and keep the crossing here.
    float* crossingX = nullptr;
    float* crossingY = nullptr;
};
// The measuring call (min and max given) sets the scales, the drawing call uses them.
void drawForceDiagram(Graphics& g, const PlotResults& plot, const ForceDiagram& d, double& ys, double& xs,
                      double threshold, double* min, double* max);

// The deflection: the value of a point is row `row` of the rotation R applied
// to its displacement.
void drawDeflectionDiagram(Graphics& g, const PlotResults& plot, const double R[9], int row, int fontSize,
                           double& ys, double& xs, double* min, double* max);

// The loads at the stations: component 1 (force y) or 0 (force x), the sign
// of the code's loads-act-down setting. The column's diagram stands on a base
// line lowered by its smallest distributed value and skips values below
// 0.0001; the beam's stands on 0 and draws every value that is not 0.
struct LoadDiagram {
    int component = 1;
    double sign = 1.0;
    bool shiftBaseline = false;
    double tolerance = 0.0;
};
void drawLoadDiagram(Graphics& g, const PlotResults& plot, const LoadDiagram& d, double& xs, double* min,
                     double* max);

// The intersection of the line through (a, b) and (c, d) with the line
// through (e, f) and (g, h), in single precision as the diagrams place it.
void lineIntersection(float a, float b, float c, float d, float e, float f, float g, float h, float& x, float& y);

// The base line of a diagram panel: the label, the red line from x1 to x2,
// and white arrows of the given length up to it at the supports.
void drawPanelBaseline(Graphics& g, const char* label, int fontSize, double x1, double x2,
                       const std::vector<double>& supports, double arrowLength);

// Sets the panel's viewport and a model window round the measured extents,
// widened by 0.05 of their width and 0.2 of their height.
void setPanelWindow(Graphics& g, const Viewport& v, const double* min, const double* max);

// The load stations of every load case along one span of length L (from the
// origin), in the structure's borrowed station arrays of span 0: every
// self weight, element and nodal load of group-1 members unscaled in the
// columns of the cases it names, and a station of its own where a
// distributed load crosses zero.
void buildLoadStations(Structure& s, double L);

// The stations of the load case named (or of the first active case when
// none has that name): the station arrays are borrowed, filled by `build`,
// copied and freed. False when there is no active case or no room.
struct CaseStations {
    std::string description;
    int kind = 0;
    std::vector<double> x;
    std::array<std::vector<double>, 6> co, wl, wr; // PX PY PZ MX MY MZ
};
bool readCaseStations(Structure& s, const std::string& name, const std::function<void()>& build, CaseStations& out);

// The red band under a picture with the project line and the structure line
// (`structureWord`, "Structure ", before the name).
void drawProjectLines(Graphics& g, Project* project, double windowTop, double bandY, const char* structureWord);

// The structure's name across the top of a picture, in red on a grey shadow,
// over the band of drawProjectLines.
void drawTitle(Graphics& g, Project* project, const std::string& description, const char* structureWord);

// Readies the Notes panel at the left of a picture, from 2 to `right` percent
// of the view's width, and writes its heading; the notes follow in the
// caption's font and colour.
void startNotes(Graphics& g, double right);

// A text broken into lines no wider than `width` as `measure` gives it: at
// spaces, and inside a word only where the word alone is wider: after its
// commas first, then between characters. A text that fits stays one line; an
// empty text gives none.
std::vector<std::string> wrapText(const std::string& text, double width,
                                  const std::function<double(const std::string&)>& measure);

// Writes the lines of a note from (x, y) down, `pitch` pixels apart (more
// when the font's line is taller), each broken where it would run past the
// picture's right edge, and marks where the notes end so that the panels
// below start under them. Returns the y of the next note.
double drawNoteLines(Graphics& g, double x, double y, double pitch, const std::string& text);

// A member's band in a picture: the line from (x1, y1) to (x2, y2) moved
// `top` along the unit normal (nx, ny) is its top edge (t1, t2), and the band
// reaches `depth` back towards the line (b1, b2).
struct MemberBand {
    double b1x, b1y, t1x, t1y, b2x, b2y, t2x, t2y;
};
MemberBand memberBand(double x1, double y1, double x2, double y2, double nx, double ny, double top,
                      double depth);
// Draws the band filled in the colour with the members' outline colour, or
// the line (x1, y1) to (x2, y2) in white where `depth` (inches) is less than
// six pixels deep on the view. With `outline` the band is outlined.
void drawMemberBand(Graphics& g, const MemberBand& band, double depth, gfx::Colour fill, double x1, double y1,
                    double x2, double y2, bool outline);

// A pair of extents arrays (minimum, maximum of x, y, z) that a drawing
// routine widens by what it would draw; without them it draws.
struct Extents {
    double* min;
    double* max;
    bool measuring() const { return min && max; }
    void widen(double x, double y) const {
        min[0] = std::min(min[0], x);
        min[1] = std::min(min[1], y);
        max[0] = std::max(max[0], x);
        max[1] = std::max(max[1], y);
    }
    void widen(const MemberBand& b) const {
        widen(b.b1x, b.b1y);
        widen(b.t1x, b.t1y);
        widen(b.b2x, b.b2y);
        widen(b.t2x, b.t2y);
    }
    // A line of the picture: measured, or drawn in the current line type.
    void line(Graphics& g, double x1, double y1, double x2, double y2) const;
};

// The legend of a load view: a red line of the member's direction, and a
// cyan arrow from (x1, y1) to (x2, y2) with its text (none when null) at
// (tx, ty) in the alignment given.
void drawLegendLine(Graphics& g, double x1, double y1, double x2, double y2);
void drawLegendArrow(Graphics& g, double x1, double y1, double x2, double y2, const char* text,
                     const char* align, double tx, double ty);

// The structure's number of the case, combination or envelope the Graphics
// plots (the name its display mode shows); 0 when the structure has none.
int plottedNumber(Structure& structure, const Graphics& g);

// The caption of the plotted case, combination or envelope, as the result
// views show it above their panels.
std::string caseCaption(const Graphics& g);

// Starts a paint of the structure's picture on a cleared view: what was read
// of a solution goes with the solution, and the mouse places no loads. The
// extents of the model go into min and max (x, y, z).
void startPicture(Graphics& g, Structure& structure, PlotResults& plot, double min[3], double max[3]);

// Readies the band across the top of a result view for the case caption:
// its viewport in percent of the view, the caption's font and colour, text
// from the top left corner.
void startCaseBand(Graphics& g);

} // namespace diagrams
