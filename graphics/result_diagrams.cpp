// The diagram passes shared by the beam's and the column's result views: the
// fill pass draws every segment as a band from the base line, the label pass
// writes the values where an engineer reads them (ends, jumps, peaks).

#include "graphics/result_diagrams.h"

#include "graphics/graphics.h"
#include "core/number_routines.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "model/structure.h"
#include "project/file_system.h"
#include "project/project.h"
#include "results/member_span_results.h"
#include "solver/list_walk.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>

namespace diagrams {

// Returns the power of ten that brings a range into 100..1000, so that a panel has a workable size
// whatever the units of its values. A range of 0.25 is raised by tens to 250 and gives 1000; a
// range of 25000 is lowered to 250 and gives 0.01. A range already between the two limits gives 1.
double decadeScale(double range) {
    double scale = 1.0;
    // The negated test turns away NaN along with zero and negative ranges. Without it a range of 0
    // would drive the scale up until it overflowed, since no factor lifts 0 to 100.
    if (!(range > 0.0) || !std::isfinite(range)) return scale;
    while (range * scale > 1000.0) scale *= 0.1;
    while (range * scale < 100.0) scale *= 10.0;
    return scale;
}

// Gives the factors that draw concentrated and distributed loads about 100 units high. Each starts
// as 100 over its own range, then the distributed one is lowered until its largest value stands no
// higher than the largest concentrated load. With concentrated -20..30 the factor is 2;
// distributed 0..5 alone would give 20, but 2 * 30 / 5 = 12 is smaller, so both peaks reach 60.
LoadScales loadScales(double minC, double maxC, double minD, double maxD) {
    auto scaleOf = [](double lo, double hi) {
        // A range of zero width has no span to divide by, so the value itself sets the scale: a
        // single load of 50 at both ends gives 2. When both ends are 0 there is nothing to draw
        // and the factor stays 1.
        if (hi != lo) return 100.0 / std::fabs(hi - lo);
        if (hi != 0.0) return 100.0 / std::fabs(hi);
        if (lo != 0.0) return 100.0 / std::fabs(lo);
        return 1.0;
    };
    LoadScales k;
    k.concentrated = scaleOf(minC, maxC);
    k.distributed = scaleOf(minD, maxD);
    // The two ends are limited separately, and an end counts where both kinds of load have a value
    // there. That keeps the divisor from being 0 and keeps an absent kind of load from flattening
    // the other to nothing.
    if (maxD != 0.0 && maxC != 0.0) k.distributed = std::min(k.distributed, std::fabs(k.concentrated * maxC / maxD));
    if (minD != 0.0 && minC != 0.0) k.distributed = std::min(k.distributed, std::fabs(k.concentrated * minC / minD));
    return k;
}

namespace {

using namespace colour;

// Widens extents by a y value, keeping both ends.
void widenY(double* min, double* max, double y) {
    min[1] = std::min(min[1], y);
    max[1] = std::max(max[1], y);
}

// Starting from 0 instead of from the first value keeps the base line and the start of the member
// inside the panel, because widenY can move the ends outwards but not inwards.
void zero(double* min, double* max) {
    for (int i = 0; i < 3; ++i) min[i] = max[i] = 0.0;
}

// Scales both ends of an extent by the decade that brings it into 100..1000.
double normalise(double* min, double* max, int axis) {
    const double k = decadeScale(max[axis] - min[axis]);
    min[axis] *= k;
    max[axis] *= k;
    // The caller has to keep this factor: the extents are already scaled by it, and the drawing
    // call must multiply its coordinates by the same one to land inside them.
    return k;
}

// "%g %s" of a value in internal units shown in the unit of `quantity`,
// rounded to `decimals`; the rounded value comes back in `shown`.
template <class Quantity> std::string valueText(double internal, int decimals, bool withUnit, double& shown) {
    Quantity q(internal);
    shown = kel::pround(q.conv(), decimals) + 0.0; // no "-0"
    // %g drops trailing zeros, so 12.50 is written 12.5, and it keeps six significant digits. The
    // value is rounded beforehand so that a caller can compare `shown` with 0 and leave out a
    // label that would read as nothing.
    char text[96];
    if (withUnit)
        std::snprintf(text, sizeof text, "%g %s", shown, q.abbr());
    else
        std::snprintf(text, sizeof text, "%g", shown);
    return text;
}

// The drawing state every diagram starts from: line and fill colour, labels
// in white Arial, level.
void diagramStyle(Graphics& g, gfx::Colour colour, int fontSize, const char* alignment) {
    g.setLineType(Graphics::FILL_SOLID, colour);
    g.SetBrushColor(colour);
    g.setFontType("Arial", fontSize, 400, 0);
    g.setTextAngle(1, 0);
    g.setTextColor(gfx::WHITE);
    g.setTextAlignment(alignment);
}

// Where the results file of this structure stands: its path, size and time
// of writing. Empty when there is none.
std::string solutionStamp(const std::string& path) {
    // The overloads that take an error code report a missing or unreadable file through ec instead
    // of throwing, so the absence of a solution is an ordinary result here.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return {};
    // readPlotResults compares this text with the stamp of what it read last. A new solution
    // written to the same path changes the size or the time, and so makes the kept results count
    // as out of date.
    return path + "|" + std::to_string(size) + "|" + std::to_string(time.time_since_epoch().count());
}

} // namespace

namespace {

// Lines this close stand at one x (inch): the results file's own tolerance
// for a point at the end of a span, ten times the rounding of its positions.
constexpr double sameX = 0.001;
// The two sides of a jump differ by more than this in some value.
constexpr double sameValue = 0.0001;

// The values of a combination line and where an envelope keeps their maxima
// and minima (the axial minimum stands in the deflection slot).
constexpr int valueSlots[6] = {AXIAL, TORSION, VX, MY, VY, MX};
// Runs in parallel with valueSlots: entry k of one is the maximum and entry k of the other the
// minimum of the same quantity. An entry added, removed or moved in one needs the same change in
// the other, and the loops over 6 with it.
constexpr int minimumSlots[6] = {DX, MIN_TORSION, MIN_VX, MIN_MY, MIN_VY, MIN_MX};

using PointLine = std::array<double, 13>;

// A combination's values at x from its own lines: the line at x (the last
// of a jump's two for the right side), or the straight line between the two
// lines either side of it; the end line beyond either end.
PointLine combinationAt(const PointLines& lines, double x, bool right) {
    // The lines must be sorted by LOC and must not be empty, because the search is binary and
    // lines.back() is read when it runs off the end. Searching from x - sameX lets a line that
    // rounding put slightly before x still count as standing at x.
    auto at = std::lower_bound(lines.begin(), lines.end(), x - sameX,
                               [](const PointLine& p, double v) { return p[LOC] < v; });
    if (at == lines.end()) return lines.back();
    if (std::fabs((*at)[LOC] - x) <= sameX) {
        // lower_bound stops at the first line of a jump, which is its left side. The right side is
        // found by stepping on while the following line still stands at the same x.
        if (right)
            while (at + 1 != lines.end() && std::fabs((*(at + 1))[LOC] - x) <= sameX) ++at;
        return *at;
    }
    if (at == lines.begin()) return *at;
    const PointLine& a = *(at - 1);
    const PointLine& b = *at;
    // The divisor cannot be 0: a lies more than sameX before x, and b more than sameX after it, or
    // one of them would have been taken above. With 4 at x = 10 and 8 at x = 20, x = 15 gives t =
    // 0.5 and the value 6.
    const double t = (x - a[LOC]) / (b[LOC] - a[LOC]);
    // The slots outside valueSlots stay 0, LOC among them; envelopeAt writes the position itself.
    PointLine p{};
    for (int k : valueSlots) p[static_cast<std::size_t>(k)] = a[k] + t * (b[k] - a[k]);
    return p;
}

// Whether a combination has two lines (a jump) at x.
bool jumpsAt(const PointLines& lines, double x) {
    int found = 0;
    for (const PointLine& p : lines)
        if (std::fabs(p[LOC] - x) <= sameX) ++found;
    return found > 1;
}

// The envelope point at x of the combinations' values on one side.
PointLine envelopeAt(const std::vector<PointLines>& combinations, double x, bool right) {
    PointLine row{};
    // The first combination that has lines sets both the maximum and the minimum. Starting them
    // from 0 instead would be wrong for values of one sign: -5 and -3 must give a maximum of -3,
    // not 0.
    bool first = true;
    for (const PointLines& lines : combinations) {
        // combinationAt needs at least one line. If every combination is empty the row keeps its
        // zeros and carries just the position.
        if (lines.empty()) continue;
        const PointLine v = combinationAt(lines, x, right);
        for (int k = 0; k < 6; ++k) {
            const std::size_t value = static_cast<std::size_t>(valueSlots[k]);
            const std::size_t low = static_cast<std::size_t>(minimumSlots[k]);
            row[value] = first ? v[value] : std::max(row[value], v[value]);
            row[low] = first ? v[value] : std::min(row[low], v[value]);
        }
        first = false;
    }
    row[LOC] = x;
    return row;
}

// A single value that moves by more than sameValue, among the maxima or the minima, is enough to
// make the two sides of a jump worth two points.
bool differs(const PointLine& a, const PointLine& b) {
    for (int k = 0; k < 6; ++k)
        for (int slot : {valueSlots[k], minimumSlots[k]})
            if (std::fabs(a[static_cast<std::size_t>(slot)] - b[static_cast<std::size_t>(slot)]) > sameValue)
                return true;
    return false;
}

} // namespace

// Adds to an envelope's points the places where its combinations have lines of their own, and
// opens a jump into two points. An envelope at 0, 10, 20 with a combination at 0, 5, 10, 10, 20
// becomes 0, 5, 10 left, 10 right, 20 when the two lines at 10 differ. Both inputs must be sorted
// by LOC, and the result is sorted too.
void addCombinationPoints(PointLines& envelope, const std::vector<PointLines>& combinations, bool allCombinations) {
    if (envelope.empty()) return;
    // The envelope's own ends bound the merge: lines of a combination outside them by more than
    // the tolerance are left out, so the span keeps its length.
    const double start = envelope.front()[LOC], end = envelope.back()[LOC];
    std::vector<double> xs;
    for (const PointLines& lines : combinations)
        for (const PointLine& p : lines)
            if (p[LOC] >= start - sameX && p[LOC] <= end + sameX) xs.push_back(p[LOC]);
    std::sort(xs.begin(), xs.end());
    // One x for the lines that stand together.
    std::vector<double> stations;
    // Each x is compared with the last station kept, not with its neighbour in the list, so a row
    // of positions each a little apart cannot melt into one station over a long distance.
    for (double x : xs)
        if (stations.empty() || x - stations.back() > sameX) stations.push_back(x);

    PointLines merged;
    // A station adds at most two points, the sides of a jump, so this size is enough for the whole
    // merge.
    merged.reserve(envelope.size() + 2 * stations.size());
    std::size_t i = 0;
    // The file's own point i: its values, or the combinations' at its x.
    auto keep = [&] {
        // Taking a point also moves i on, so every call of keep uses up one point of the file.
        // With allCombinations the values are worked out afresh at the point's x and the file's
        // are dropped.
        const PointLine& p = envelope[i++];
        merged.push_back(allCombinations ? envelopeAt(combinations, p[LOC], false) : p);
    };
    for (double x : stations) {
        while (i < envelope.size() && envelope[i][LOC] < x - sameX) keep();
        // The points before the station have been passed on by now, so point i is the one
        // candidate that can stand at x.
        const bool present = i < envelope.size() && std::fabs(envelope[i][LOC] - x) <= sameX;
        bool jump = false;
        for (const PointLines& lines : combinations) jump = jump || jumpsAt(lines, x);
        // Where no combination jumps, the two sides are the same and the second pass over the
        // combinations is saved.
        const PointLine left = envelopeAt(combinations, x, false);
        const PointLine right = jump ? envelopeAt(combinations, x, true) : left;
        if (jump && differs(left, right)) {
            // The two sides replace the one point the file has here, which
            // held the larger of them in its maximum, the smaller in its minimum.
            while (i < envelope.size() && std::fabs(envelope[i][LOC] - x) <= sameX) ++i;
            merged.push_back(left);
            merged.push_back(right);
        } else if (!present) {
            // A station that the file already has needs nothing here: its point is still waiting
            // at i and goes through keep before the next station or in the closing loop. A jump
            // whose two sides agree is treated in the same way, so it does not make a double
            // point.
            merged.push_back(left);
        }
    }
    while (i < envelope.size()) keep();
    envelope = std::move(merged);
}

namespace {

// The combination numbers of the envelope numbered `number`, each once.
std::vector<int> envelopeCombinationNumbers(const Structure& s, int number) {
    std::vector<int> list;
    // Numbers need not run from 1 to the count, so the limit for the list is raised to the largest
    // number in use. With three combinations numbered 1, 2 and 10 the limit is 10, and a list that
    // names 10 still finds it.
    int highest = s.combinations.count();
    for (int c = 0; c < s.combinations.count(); ++c)
        highest = std::max(highest, s.combinations[static_cast<std::size_t>(c)].number);
    for (int e = 0; e < s.envelopes.count(); ++e) {
        const st_envls& envelope = s.envelopes[static_cast<std::size_t>(e)];
        if (envelope.number != number) continue;
        kel::forEachListValue(envelope.comb_list.c_str(), highest, [&](int n) {
            // A number named twice, alone or inside a range, is taken once. The comparison of the
            // count read with the count listed in addEnvelopeCombinations depends on this.
            if (n >= 1 && n <= highest && std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
        });
        // The first envelope with the number settles the list; a later one with the same number is
        // not looked at.
        break;
    }
    return list;
}

// Whether the envelope numbered `number` fits curves through its values.
bool fittedEnvelope(const Structure& s, int number) {
    for (int e = 0; e < s.envelopes.count(); ++e) {
        const st_envls& envelope = s.envelopes[static_cast<std::size_t>(e)];
        if (envelope.number == number) return !envelope.curve_fit.empty() && envelope.curve_fit[0] == 'Y';
    }
    return false;
}

// Merges into the envelope's member spans the point lines of the
// combinations it lists, read from the combination blocks of the results
// file; a combination that cannot be read adds nothing.
void addEnvelopeCombinations(Structure& s, std::istream& out, std::istream& idx, int number, PlotResults& plot) {
    // [record][span] the lines of each combination read.
    std::vector<std::vector<std::vector<PointLines>>> lines(plot.elements.size());
    const std::vector<int> listed = envelopeCombinationNumbers(s, number);
    std::size_t read = 0;
    for (int n : listed) {
        // A read that ran to the end of the file leaves the stream in a failed state, in which
        // every further read fails. Both streams are reset before each combination so that one
        // failure does not spoil the next.
        out.clear();
        idx.clear();
        if (s.ReadVMD(out, idx, n, FIRST_ORDER_ANALYSIS, DISPLAY_COMBINATIONS) == 1) {
            ++read;
            const auto& vmd = s.results().vmd;
            const auto& pts = s.results().pts;
            // Record r means the same element in the solver's arrays and in the plot, so the two
            // are walked with one index, up to the shorter of them.
            for (std::size_t r = 0; r < lines.size() && r < vmd.size(); ++r) {
                if (plot.elements[r].group != 1) continue;
                if (lines[r].size() < vmd[r].size()) lines[r].resize(vmd[r].size());
                for (std::size_t j = 0; j < vmd[r].size(); ++j) {
                    // The span is copied because FreeVMD gives the solver's arrays back before the
                    // next combination is read.
                    PointLines span = vmd[r][j];
                    if (r < pts.size() && j < pts[r].size())
                        span.resize(static_cast<std::size_t>(std::max(0, pts[r][j])));
                    // A span without points is left out, so lines[r][j] can hold fewer entries
                    // than there were combinations read. The merge below checks for that before it
                    // trusts the entries to be the whole envelope.
                    if (!span.empty()) lines[r][j].push_back(std::move(span));
                }
            }
        }
        // Runs after a failed read as well, so that whatever the attempt left in the arrays is
        // released before the next one.
        s.FreeVMD();
    }
    // The file's own points take the combinations' values too when all of
    // them are at hand, unless the user asked for the envelope's curves to be
    // fitted: the file keeps the envelope between the stations of its
    // combinations on straight lines, a little inside the curves of the
    // moment, and beside the combinations' own values there those points
    // would make small peaks of their own, with labels, where there are none.
    const bool all = !listed.empty() && read == listed.size() && !fittedEnvelope(s, number);
    // The merge works span by span. A span that lacks the lines of even one combination keeps the
    // file's values at its own points, since a maximum over the rest could fall short of the true
    // one; the extra stations are still added.
    for (std::size_t r = 0; r < lines.size(); ++r)
        for (std::size_t j = 0; j < lines[r].size() && j < plot.elements[r].spans.size(); ++j)
            if (!lines[r][j].empty())
                addCombinationPoints(plot.elements[r].spans[j], lines[r][j], all && lines[r][j].size() == read);
}

} // namespace

// Makes plot hold the results of one case, combination or envelope, reading the files when it does
// not hold them yet. It returns false when there is no project, no solution or a read fails. The
// member diagrams come from ReadVMD and the load stations from ReadBUVM; both fill arrays owned by
// the structure, which are copied into plot and released before returning.
bool readPlotResults(Structure& s, int number, LoadDisplayMode mode, PlotResults& plot) {
    auto& arrays = s.spanResults();
    Project* project = s.PProject();
    if (!project || !project->PFileSystem()) return false;
    std::string outPath = project->PFileSystem()->GetFname() + "struct";
    std::string idxPath = outPath;
    kel::ckext(outPath, "out");
    kel::ckext(idxPath, "idx");
    const std::string stamp = solutionStamp(outPath);
    if (stamp.empty()) {
        // The solution is gone, and with it what was read of it.
        plot.clear();
        return false;
    }
    // Pictures are redrawn far more often than a structure is solved, so the files are left alone
    // while the stamp, the number and the mode all match. The mode has to be part of the test
    // because a case and a combination can share a number.
    if (plot.solution == stamp && plot.number == number && plot.mode == mode && !plot.elements.empty()) return true;
    // From here on a failure leaves plot empty, so the values of the previous selection cannot be
    // drawn under the name of the new one.
    plot.clear();

    std::ifstream out(outPath, std::ios::binary);
    if (!out) return false;
    std::ifstream idx(idxPath, std::ios::binary);
    if (!idx) return false;
    if (s.ReadVMD(out, idx, number, FIRST_ORDER_ANALYSIS, mode) == -1) {
        s.FreeVMD();
        return false;
    }
    // At least one span is asked for, and the same spans and columns are handed to _free3spc
    // below; the release has to be given the sizes of the read.
    const int spans = std::max(1, s.GetMaxSpans());
    const int columns = std::max(s.elementCount, s.elementMapCount);
    out.clear();
    idx.clear();
    // The first read has moved through the index, so the second one starts again from its
    // beginning. The state is cleared first, because a seek on a failed stream does nothing.
    idx.seekg(0);
    if (s.ReadBUVM(out, idx, number, spans, FIRST_ORDER_ANALYSIS, mode) == -1) {
        // By this point the first read has succeeded, so its arrays have to be released along with
        // those of the second.
        arrays._free3spc(spans, columns);
        s.FreeVMD();
        return false;
    }
    // The results are gathered in a separate object and moved into plot as the last step, so plot
    // is not seen half filled.
    PlotResults fresh;
    fresh.solution = stamp;
    fresh.number = number;
    fresh.mode = mode;
    fresh.envelope = mode == DISPLAY_ENVELOPES;
    const int records = std::min(s.elementMapCount, static_cast<int>(s.elements.size()));
    fresh.elements.resize(static_cast<std::size_t>(std::max(records, 0)));
    const auto& vmd = s.results().vmd;
    const auto& pts = s.results().pts;
    for (int r = 0; r < records; ++r) {
        const std::size_t rr = static_cast<std::size_t>(r);
        ElementResults& e = fresh.elements[rr];
        // An inactive element gets group 0. The drawing calls pick their records by group 1, so
        // this one assignment keeps inactive elements out of all of them without a second test.
        e.group = s.elements[rr].activity ? s.elements[rr].group : 0;
        if (rr < vmd.size()) e.spans = vmd[rr];
        // The arrays can be longer than what was read into them; pts holds the number of points in
        // use, and the rest is cut off so that back() is the true end of the span.
        if (rr < pts.size())
            for (std::size_t j = 0; j < e.spans.size() && j < pts[rr].size(); ++j)
                e.spans[j].resize(static_cast<std::size_t>(std::max(0, pts[rr][j])));
        // An element without diagram spans still gets one set of stations, so its loads can be
        // kept although there are no member forces to show.
        e.stations.resize(e.spans.empty() ? 1 : e.spans.size());
        for (std::size_t j = 0; j < e.stations.size(); ++j) {
            // A span or a record that the station arrays do not reach keeps an empty set, which
            // the drawing loops pass over.
            if (j >= arrays._nbrks.size() || rr >= arrays._nbrks[j].size()) continue;
            const int n = arrays._nbrks[j][rr];
            SpanStations& st = e.stations[j];
            for (int k = 0; k < n; ++k) {
                const std::size_t kk = static_cast<std::size_t>(k);
                // The arrays are indexed by span, record, component and station. Component 1 goes
                // into co, wl and wr, component 0 into the same names ending in x; wl is the
                // distributed load just left of a station and wr the one just right of it.
                st.x.push_back(arrays._xp[j][rr][kk]);
                st.co.push_back(arrays._co[j][rr][1][kk]);
                st.wl.push_back(arrays._wl[j][rr][1][kk]);
                st.wr.push_back(arrays._wr[j][rr][1][kk]);
                st.cox.push_back(arrays._co[j][rr][0][kk]);
                st.wlx.push_back(arrays._wl[j][rr][0][kk]);
                st.wrx.push_back(arrays._wr[j][rr][0][kk]);
            }
        }
    }
    arrays._free3spc(spans, columns);
    s.FreeVMD();
    // Reading the combinations fills and frees the same arrays of the structure again. It
    // therefore has to come after the envelope's own data have been copied out and released, while
    // the two streams are still open.
    if (fresh.envelope) addEnvelopeCombinations(s, out, idx, number, fresh);
    plot = std::move(fresh);
    return true;
}

// The pointers lead into plot.elements, so they hold as long as plot is neither cleared nor read
// again. The drawing calls build the list anew each time and do not keep it.
std::vector<const ElementResults*> memberRecords(const PlotResults& plot) {
    std::vector<const ElementResults*> list;
    for (const ElementResults& e : plot.elements)
        if (e.group == 1 && !e.spans.empty()) list.push_back(&e);
    return list;
}

// Finds where the line through (a,b) and (c,d) meets the line through (e,f) and (g,h), from the
// two slopes o and u. For the base line (0,0)-(10,0) and a segment (0,-2)-(10,3) the slopes are 0
// and 0.5, so x = -2 / -0.5 = 4 and y = 0. An upright line gets a steep but finite slope, and
// parallel lines give a point at a finite distance.
void lineIntersection(float a, float b, float c, float d, float e, float f, float g, float h, float& x, float& y) {
    // The divisors follow the program's rule for a divisor too close to 0.
    auto divisor = [](float v) { return std::fabs(v) < 1e-8f ? 0.0001f : v; };
    const float o = (d - b) / divisor(c - a);
    const float u = (h - f) / divisor(g - e);
    x = (a * o + (f - b) - e * u) / divisor(o - u);
    y = b + o * (x - a);
}

// Works in two calls. With min and max it measures the values, sets ys and xs and returns without
// drawing; without them it draws, using the scales that the first call left in ys and xs. Drawing
// goes over the members twice, bands first and labels second, and for an envelope each time over
// the maxima and then the minima.
void drawForceDiagram(Graphics& g, const PlotResults& plot, const ForceDiagram& d, double& ys, double& xs,
                      double threshold, double* min, double* max) {
    const ForceDiagram::Kind which = d.kind;
    const bool envelope = plot.envelope;
    const int components = envelope ? 2 : 1;
    const auto records = memberRecords(plot);

    // x runs along the members laid end to end, so the width is the sum of the span lengths, while
    // y takes the extremes over all of them.
    if (min && max) {
        zero(min, max);
        for (const ElementResults* e : records)
            for (const auto& span : e->spans) {
                for (const auto& p : span) {
                    widenY(min, max, p[d.slot]);
                    if (envelope) widenY(min, max, p[d.minimumSlot]);
                }
                if (!span.empty()) max[0] += span.back()[LOC];
            }
        // Leaves room under the base line even when no value is negative: a fifth of the maximum
        // or 100 units, whichever is more. A maximum of 5000 gives a lower end of -1000; the range
        // of 6000 then makes ys 0.1 and the panel runs from -100 to 500. As the range is at least
        // 100, ys does not rise above 1.
        min[1] = std::min({min[1], -0.2 * max[1], -100.0});
        ys = normalise(min, max, 1);
        xs = normalise(min, max, 0);
        return;
    }

    // The values below are already multiplied by ys, so the threshold is brought to the same scale
    // before they are compared with it.
    const double M = threshold * ys;
    auto label = [&](int component, double x, double y, const char* align, bool withUnit) {
        double shown = 0.0;
        // The height on the panel is turned back into an internal value before it is written; a
        // label placed at a scaled height therefore still reads the real force or moment.
        const double internal = y / ys;
        const std::string text = which == ForceDiagram::Shear ? valueText<Force>(internal, 2, withUnit, shown)
                                                              : valueText<Moment>(internal, 2, withUnit, shown);
        // A value that rounds to 0 in the shown unit gets no label, even if its height on the
        // panel passed the tests below.
        if (shown == 0.0) return;
        // The maxima write their values from 0 up and the minima those below 0. Where both curves
        // lie on one side of the base line, the inner one is drawn but stays without labels, which
        // keeps the two sets from printing over each other.
        if (envelope && component == 0 && shown < 0.0) return;
        if (envelope && component == 1 && shown >= 0.0) return;
        g.setTextAlignment(align);
        g.DrawTextWithSprite(x, y, text);
    };
    auto bySign = [](double y, const char* up, const char* down) { return y > 0 ? up : down; };

    // The passes are the outer loop so that no band is drawn after a label. With the order turned
    // round, the band of a later span or of the minima could cover values already written.
    for (int pass = 0; pass < 2; ++pass) {
        for (int component = 0; component < components; ++component) {
            const int slot = component == 0 ? d.slot : d.minimumSlot;
            // The envelope minimum combines with the maximum under it.
            diagramStyle(g, component == 0 ? blue : magenta, d.fontSize, "TOP_LEFT");
            g.setBlendCombine(component != 0);
            double offset = 0.0;
            // Allows one split at a crossing per component and pass. It is reset here, along with
            // the offset, because each component starts again at the left end.
            bool split = false;
            // Shear: the previous end value N; moment and torsion: the
            // previous end value P and slope u; all: the last labelled value m.
            double N = 0.0, Nx = 0.0, m = 0.0, u = 0.0, P = 0.0, Px = 0.0;
            for (std::size_t r = 0; r < records.size(); ++r) {
                const ElementResults& e = *records[r];
                for (std::size_t sp = 0; sp < e.spans.size(); ++sp) {
                    const auto& pts = e.spans[sp];
                    const bool lastSpan = r + 1 == records.size() && sp + 1 == e.spans.size();
                    // Moment and torsion do not carry their end value into the next span, so the
                    // value at a span's start is judged against 0. Shear keeps N: a shear that
                    // runs on unchanged over the joint is not written a second time.
                    if (which != ForceDiagram::Shear) P = 0.0;
                    // A segment joins points j - 1 and j, so a span with fewer than two points
                    // draws nothing.
                    for (std::size_t j = 1; j < pts.size(); ++j) {
                        double x1 = offset + pts[j - 1][LOC] * xs, x2 = offset + pts[j][LOC] * xs;
                        double y1 = pts[j - 1][slot] * ys, y2 = pts[j][slot] * ys;
                        if (d.crossingX && d.crossingY) {
                            // The column's shear segment ends are single precision.
                            x1 = static_cast<float>(x1), x2 = static_cast<float>(x2);
                            y1 = static_cast<float>(y1), y2 = static_cast<float>(y2);
                        }
                        // Two points at one x are the sides of a jump. Such a segment has no width
                        // to fill, but the label pass needs it to see the value just before the
                        // jump.
                        const bool step = std::fabs(x2 - x1) < 0.0001;
                        const bool first = j == 1, last = j + 1 == pts.size();
                        if (pass == 0) {
                            if (step) continue;
                            // A segment that crosses the base line is filled as the two
                            // triangles either side of the crossing, once per component,
                            // where the stations are evenly spaced. The last segment of
                            // a span has no following interval and is filled whole.
                            const bool crosses = (y1 < 0 && 0 < y2) || (y2 < 0 && 0 < y1);
                            if (d.crossingX && d.crossingY && which == ForceDiagram::Shear && crosses && !split && !last) {
                                // Point j + 1 exists here because the last segment was ruled out
                                // by the test above. The widths are compared after rounding to
                                // whole units, so intervals of 12.3 and 11.8 both count as 12 and
                                // as evenly spaced.
                                const double next = pts[j + 1][LOC] * xs - pts[j][LOC] * xs;
                                if (kel::pround(x2 - x1, 0) == kel::pround(next, 0)) {
                                    split = true;
                                    // The corners passed to the fill below go from the start of
                                    // the segment to the crossing and then to the base line at x2,
                                    // leaving out the segment's own end. That end is handed over
                                    // beforehand as the closing point.
                                    g.SetClosingPoint(x2, y2);
                                    lineIntersection(static_cast<float>(x1), 0.0f, static_cast<float>(x2), 0.0f,
                                                     static_cast<float>(x1), static_cast<float>(y1),
                                                     static_cast<float>(x2), static_cast<float>(y2), *d.crossingX,
                                                     *d.crossingY);
                                    g.drawFilledPolygon(x1, 0, x1, y1, *d.crossingX, *d.crossingY, x2, 0);
                                    continue;
                                }
                            }
                            g.drawFilledPolygon(x1, 0, x1, y1, x2, y2, x2, 0);
                            continue;
                        }
                        if (which == ForceDiagram::Shear) {
                            if (step) {
                                // At a jump the value before it is written. N is not touched, so
                                // the next segment still compares its start with the value before
                                // the jump. For a drop from 30 to -20 with M = 5, this step writes
                                // 30; the next segment finds a difference of 50, sees that N is
                                // already labelled and writes -20 alone.
                                if (std::fabs(y1 - y2) > M && std::fabs(y1) > 1) {
                                    label(component, x1, y1, bySign(y1, "BOTTOM_CENTER", "TOP_CENTER"), true);
                                    m = y1;
                                }
                                continue;
                            }
                            if (first) {
                                // The start of a span is written if it is large enough in itself
                                // and also differs from the end of the span before, which N still
                                // holds. In the first span N is 0, so the two tests are the same.
                                if (std::fabs(y1) > M && std::fabs(y1 - N) > M) {
                                    label(component, x1, y1, bySign(y1, "BOTTOM_LEFT", "TOP_LEFT"), true);
                                    m = y1;
                                }
                            } else if (std::fabs(y1 - N) > M) {
                                // The end of the previous segment is written too when nothing
                                // close to it has been labelled, so that both sides of the change
                                // can be read. It leaves off the unit, which the label of the new
                                // value next to it carries.
                                if (std::fabs(N) > 1 && std::fabs(N - m) > M) {
                                    label(component, Nx, N, bySign(N, "BOTTOM_CENTER", "TOP_CENTER"), false);
                                    m = y1;
                                }
                                if (std::fabs(y1) > 1) {
                                    label(component, x1, y1, bySign(y1, "BOTTOM_CENTER", "TOP_CENTER"), true);
                                    m = y1;
                                }
                            }
                            // The end of a span is passed over when it lies within M of the last
                            // labelled value, so a constant shear is written once and not at both
                            // ends.
                            if (last && std::fabs(y2) > 1 && std::fabs(y2 - m) > M) {
                                label(component, x2, y2, bySign(y2, "BOTTOM_RIGHT", "TOP_RIGHT"), true);
                                m = y1;
                            }
                            N = y2;
                            Nx = x2;
                            continue;
                        }
                        // Moment and torsion.
                        const double K = y2 - y1;
                        if (step) {
                            // A moment that jumps against the direction it was running in drops
                            // the carried values. The next segment then judges its start against
                            // 0, so the value after the jump is written and the one before it is
                            // not.
                            if (which == ForceDiagram::Moment && u * K < 0) u = P = m = 0.0;
                            continue;
                        }
                        // With u equal to K the product cannot be negative, so the first segment
                        // of a span does not report a turning point that would in truth come from
                        // the span before.
                        if (first) u = K;
                        if (first && r == 0 && sp == 0) {
                            if (std::fabs(y1) > 1) label(component, x1, y1, bySign(y1, "BOTTOM_LEFT", "TOP_LEFT"), true);
                        } else if (which == ForceDiagram::Moment) {
                            // Along an unbroken curve the start of a segment is the end of the one
                            // before, so the difference is 0. More than 1 means a jump between
                            // them, or the start of a span, where P was set to 0.
                            if (std::fabs(y1 - P) > 1) {
                                if (std::fabs(P) >= 0.0001 && std::fabs(P - m) >= 0.0001)
                                    label(component, Px, P, bySign(P, "BOTTOM_CENTER", "TOP_CENTER"), true);
                                if (std::fabs(y1) >= 0.0001)
                                    label(component, x1, y1, bySign(y1, "BOTTOM_CENTER", "TOP_CENTER"), true);
                                m = y1;
                            } else if (u * K <= 0 && !(u == 0 && K == 0) && std::fabs(y1) > 1) {
                                // A peak inside the span: values of 80, 100 and 90 give u = 20 and
                                // K = -10, the product is negative and 100 is written. Two flat
                                // segments in a row are left out by the test above, otherwise a
                                // constant moment would be written at every station.
                                label(component, x1, y1, bySign(y1, "BOTTOM_CENTER", "TOP_CENTER"), true);
                            }
                        } else if (std::fabs(y1 - P) > 1) {
                            // Torsion is written at its jumps and ends and has no test for turning
                            // points, unlike the moment. The value before the jump is added when
                            // it differs by more than 1 from the last one labelled.
                            if (std::fabs(P) > 1 && std::fabs(P - m) > 1)
                                label(component, Px, P, bySign(P, "BOTTOM_CENTER", "TOP_CENTER"), true);
                            if (std::fabs(y1) > 1)
                                label(component, x1, y1, bySign(y1, "BOTTOM_CENTER", "TOP_CENTER"), true);
                            m = y1;
                        }
                        // The end of a span is written if it stands apart from the last labelled
                        // value. At the far end of the diagram the text is aligned to the right so
                        // that it stays inside the panel; at an inner joint it is centred.
                        if (last && std::fabs(y2) > 1 && std::fabs(y2 - m) > 1) {
                            if (lastSpan)
                                label(component, x2, y2, bySign(y2, "BOTTOM_RIGHT", "TOP_RIGHT"), true);
                            else
                                label(component, x2, y2, bySign(y2, "BOTTOM_CENTER", "TOP_CENTER"), true);
                            m = y1;
                        }
                        // These are updated after segments that have a width. A jump leaves the
                        // function's loop earlier, so across it they still describe the curve
                        // before the jump.
                        u = K;
                        P = y2;
                        Px = x2;
                    }
                    // The next span starts where this one ended, in scaled units. LOC is counted
                    // from the start of each span, so without the offset the spans would be drawn
                    // on top of each other.
                    if (!pts.empty()) offset += pts.back()[LOC] * xs;
                }
            }
        }
    }
    // The minima switched the combining on. It is switched off again here so that whatever is
    // drawn next is not blended with this diagram.
    g.setBlendCombine(false);
}

// Draws the displacement along one axis, chosen by `row` of the 3 by 3 matrix R, stored row by
// row. As with the forces, a call with min and max measures and sets ys and xs, and a call without
// them draws with those scales.
void drawDeflectionDiagram(Graphics& g, const PlotResults& plot, const double R[9], int row, int fontSize,
                           double& ys, double& xs, double* min, double* max) {
    const double* r = R + 3 * row;
    // The product of the chosen row with the three displacement slots of a point, which is the
    // part of the displacement along that row's direction.
    auto value = [&](const std::array<double, 13>& p) { return r[0] * p[XCOOR] + r[1] * p[YCOOR] + r[2] * p[ZCOOR]; };
    std::vector<const ElementResults*> records;
    for (const ElementResults& e : plot.elements)
        if (e.group == 1) records.push_back(&e);

    if (min && max) {
        zero(min, max);
        for (const ElementResults* e : records)
            for (const auto& span : e->spans) {
                for (const auto& p : span) widenY(min, max, value(p));
                if (!span.empty()) max[0] += span.back()[LOC];
            }
        const double A = std::max(std::fabs(min[1]), std::fabs(max[1]));
        // A deflection too small for a label of its own is none: a member
        // loaded along its axis only deflects sideways by the rounding of its
        // direction's cosines (1e-16 of its shortening), which scaled up to
        // the panel would draw a full shape with no value beside it.
        if (kel::pround(Displacement(A).conv(), 5) != 0.0) {
            // The panel is made symmetric about the base line and the larger deflection is
            // stretched to 1000 units. With A = 0.4 the scale is 2500 and the panel runs from
            // -1000 to 1000.
            min[1] = -A;
            max[1] = A;
            ys = 1000.0 / A;
        } else {
            // With nothing to show the panel still gets a height, so that the window set from
            // these extents is not of zero size, and a scale of 1 leaves the tiny values
            // invisible.
            min[1] = std::min(-0.2 * max[1], -100.0);
            ys = 1.0;
        }
        min[1] *= ys;
        max[1] *= ys;
        xs = normalise(min, max, 0);
        return;
    }

    diagramStyle(g, blue, fontSize, "TOP_LEFT");
    // The labels are gathered first and drawn once the diagram is done: two
    // of them close together (a turning point next to the end of a segment,
    // where a concentrated load splits a span) would print over one another,
    // and only the larger deflection of the two is kept.
    struct Label {
        // x and y are the position in the diagram, where the text is drawn; px and py are the same
        // point in pixels, where the sizes of two texts can be compared. `shown` is the rounded
        // value that decides which of two labels stays.
        double x, y, px, py, shown;
        std::string text;
        const char* align;
    };
    std::vector<Label> labels;
    auto label = [&](double x, double y, const char* align) {
        // The height is divided by ys to get the displacement back. One that rounds to 0 at five
        // decimals gets no label, the same limit that decides above whether the shape is stretched
        // at all.
        Displacement d(y / ys);
        const double shown = kel::pround(d.conv(), 5);
        if (shown == 0.0) return;
        char text[96];
        std::snprintf(text, sizeof text, "%.4f %s", shown, d.abbr());
        double px = 0.0, py = 0.0;
        // The projection depends on the window that is set at this moment, so the panel's viewport
        // has to be in place before the diagram is drawn.
        g.project(x, y, px, py);
        labels.push_back({x, y, px, py, shown, text, align});
    };
    auto drawLabels = [&] {
        // A label's box in pixels, as the text's drawn size: its font is
        // fontSize x 1.5 pixels high and an Arial figure about 0.6 of that
        // wide; a little more, so that the test errs towards room.
        const double height = fontSize * 1.5 * 1.2;
        // At font size 10 a text of nine characters is taken as 9 * 10 * 1.5 * 0.62 = 83.7 pixels
        // wide and 18 high. Two such texts clash when their points are less than 83.7 pixels apart
        // sideways and less than 18 in height.
        auto width = [&](const Label& l) { return static_cast<double>(l.text.size()) * fontSize * 1.5 * 0.62; };
        // Labels of opposite sign do not clash, since a positive one stands above its point and a
        // negative one below it.
        auto clash = [&](const Label& a, const Label& b) {
            return std::fabs(a.px - b.px) < (width(a) + width(b)) / 2.0 && std::fabs(a.py - b.py) < height &&
                   (a.shown > 0) == (b.shown > 0);
        };
        std::vector<bool> kept(labels.size(), true);
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                // A label already dropped takes no further part, so it cannot push out another
                // one. Of two equal deflections the earlier stays.
                if (!kept[i] || !kept[j] || !clash(labels[i], labels[j])) continue;
                if (std::fabs(labels[j].shown) > std::fabs(labels[i].shown))
                    kept[i] = false;
                else
                    kept[j] = false;
            }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (!kept[i]) continue;
            g.setTextAlignment(labels[i].align);
            g.DrawTextWithSprite(labels[i].x, labels[i].y, labels[i].text);
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        double offset = 0.0, u = 0.0;
        bool veryFirst = true;
        for (std::size_t rr = 0; rr < records.size(); ++rr) {
            const ElementResults& e = *records[rr];
            for (std::size_t sp = 0; sp < e.spans.size(); ++sp) {
                const auto& pts = e.spans[sp];
                const bool lastSpan = rr + 1 == records.size() && sp + 1 == e.spans.size();
                for (std::size_t j = 1; j < pts.size(); ++j) {
                    const double x1 = offset + pts[j - 1][LOC] * xs, x2 = offset + pts[j][LOC] * xs;
                    const double y1 = value(pts[j - 1]) * ys, y2 = value(pts[j]) * ys;
                    if (pass == 0) {
                        if (std::fabs(x2 - x1) >= 0.0001) g.drawFilledPolygon(x1, 0, x1, y1, x2, y2, x2, 0);
                        continue;
                    }
                    const double K = y2 - y1;
                    if (veryFirst) {
                        label(x1, y1, y1 > 0 ? "BOTTOM_LEFT" : "TOP_LEFT");
                        // The start of the whole diagram is written once; later spans begin
                        // without a label because the end of the span before has already written
                        // the joint.
                        veryFirst = false;
                    } else if (j > 1 && u * K <= 0 && !(u == 0 && K == 0)) {
                        // A turning point or the edge of a flat stretch. The test needs j > 1,
                        // because on a span's first segment u still holds the slope of the span
                        // before.
                        label(x1, y1, y1 > 0 ? "BOTTOM_CENTER" : "TOP_CENTER");
                    }
                    // Every span writes its end, so the joints between spans show their deflection
                    // even where the curve does not turn.
                    if (j + 1 == pts.size()) {
                        if (lastSpan)
                            label(x2, y2, y2 > 0 ? "BOTTOM_RIGHT" : "TOP_RIGHT");
                        else
                            label(x2, y2, y2 > 0 ? "BOTTOM_CENTER" : "TOP_CENTER");
                    }
                    u = K;
                }
                if (!pts.empty()) offset += pts.back()[LOC] * xs;
            }
        }
    }
    drawLabels();
}

// Draws distributed loads as bands and concentrated loads as arrows along the members laid end to
// end. The measuring call sets xs from the lengths alone; the drawing call finds the heights
// itself through loadScales, so no vertical scale passes between the two.
void drawLoadDiagram(Graphics& g, const PlotResults& plot, const LoadDiagram& d, double& xs, double* min,
                     double* max) {
    std::vector<const ElementResults*> records;
    for (const ElementResults& e : plot.elements)
        if (e.group == 1) records.push_back(&e);
    auto co = [&](const SpanStations& st) -> const std::vector<double>& { return d.component == 0 ? st.cox : st.co; };
    auto wl = [&](const SpanStations& st) -> const std::vector<double>& { return d.component == 0 ? st.wlx : st.wl; };
    auto wr = [&](const SpanStations& st) -> const std::vector<double>& { return d.component == 0 ? st.wrx : st.wr; };
    const double tol = d.tolerance;
    // With a tolerance a load counts from that size on; without one everything but an exact 0
    // counts.
    auto counts = [&](double v) { return tol > 0.0 ? std::fabs(v) >= tol : v != 0.0; };

    if (min && max) {
        zero(min, max);
        for (const ElementResults* e : records)
            for (const auto& st : e->stations)
                if (!st.x.empty()) max[0] += st.x.back();
        // The height depends on the length and not on the loads, which loadScales brings to about
        // 100 units anyway. A total length of 600 gives 200 above the base line and 100 below; x
        // has a range of 600, so xs stays 1.
        max[1] = std::max(max[0] / 3.0, 150.0);
        min[1] = std::min(-0.2 * max[1], -100.0);
        xs = normalise(min, max, 0);
        return;
    }

    // The extremes start at 0, so the ranges given to loadScales include the base line even when
    // the loads all have one sign.
    double w = 0.0, v = 0.0, a = 0.0, b = 0.0;
    for (const ElementResults* e : records)
        for (const auto& st : e->stations)
            for (std::size_t k = 0; k < st.x.size() && k < co(st).size(); ++k) {
                // The stored values are negated throughout the drawing, so a negative load stands
                // above the base line. Both sides of each station are looked at, since a load can
                // jump there.
                for (double q : {-wl(st)[k], -wr(st)[k]}) {
                    w = std::min(w, q);
                    v = std::max(v, q);
                }
                a = std::min(a, -co(st)[k]);
                b = std::max(b, -co(st)[k]);
            }
    const LoadScales scales = loadScales(a, b, w, v);
    const double Bc = scales.concentrated, Cd = scales.distributed;
    // The column's diagram stands on its smallest distributed value, so that
    // a band that points down stays inside the panel.
    const double base = d.shiftBaseline ? -w : 0.0;

    diagramStyle(g, blue, 10, "BOTTOM_LEFT");
    for (int pass = 0; pass < 2; ++pass) {
        double offset = 0.0, lastLabel = 0.0;
        for (const ElementResults* e : records)
            for (const auto& st : e->stations) {
                for (std::size_t k = 0; k + 1 < st.x.size() && k + 1 < co(st).size(); ++k) {
                    // The band between two stations runs from the value just right of the first to
                    // the value just left of the second. Taking the same side at both ends would
                    // turn a load that begins at a station into a slope across the interval.
                    const double qa = -wr(st)[k], qb = -wl(st)[k + 1];
                    if (!counts(qa) && !counts(qb)) continue;
                    const double x1 = offset + st.x[k] * xs, x2 = offset + st.x[k + 1] * xs;
                    const double y1 = base + qa * Cd, y2 = base + qb * Cd;
                    if (pass == 0) {
                        g.drawFilledPolygon(x1, base, x1, y1, x2, y2, x2, base);
                        continue;
                    }
                    auto label = [&](double q, double x, double y) {
                        // A value equal to the last one written is not repeated, so a uniform load
                        // cut into several intervals by other loads reads once. As lastLabel
                        // starts at 0, a triangular load that begins at 0 gets no label there.
                        if (tol > 0.0 ? std::fabs(q - lastLabel) < tol : q == lastLabel) return;
                        lastLabel = q;
                        // The minus sign undoes the negation used for drawing, so the text shows
                        // the stored load times d.sign.
                        g.DrawTextWithSprite(x, y, distributedLabel(-(q * d.sign)));
                    };
                    label(qa, x1, y1);
                    label(qb, x2, y2);
                }
                // The last station is taken as the end of the span, and the next span's loads
                // start from there. The second pass resets the offset and walks the same way,
                // which keeps labels and bands together.
                if (!st.x.empty()) offset += st.x.back() * xs;
            }
    }

    g.setLineType(Graphics::FILL_SOLID, red);
    g.SetBrushColor(red);
    g.setTextAlignment("BOTTOM_RIGHT");
    g.setTextColor(gfx::WHITE);
    double offset = 0.0;
    for (const ElementResults* e : records)
        for (const auto& st : e->stations) {
            for (std::size_t k = 0; k < st.x.size() && k < co(st).size(); ++k) {
                const double py = co(st)[k];
                if (std::fabs(py) < 0.0001) continue;
                const double x = offset + st.x[k] * xs;
                double y1 = base, y2 = base;
                // A negative load points down onto the base line and a positive one points up from
                // it. With Bc = 2 a load of -30 is an arrow from 60 above the base line down to
                // it, its value written at half height.
                if (py < 0) {
                    y1 = base - Bc * py;
                    g.drawArrow(x, y1, x, base);
                } else {
                    y2 = base + Bc * py;
                    g.drawArrow(x, base, x, y2);
                }
                g.DrawTextWithSprite(x, (y1 + y2) / 2, forceLabel(py * d.sign));
            }
            if (!st.x.empty()) offset += st.x.back() * xs;
        }
}

// Draws the panel's name, its zero line and the supports. It sets font, colours and alignment
// itself and leaves them changed, so whatever is drawn afterwards has to set its own.
void drawPanelBaseline(Graphics& g, const char* label, int fontSize, double x1, double x2,
                       const std::vector<double>& supports, double arrowLength) {
    g.setFontType("Arial", fontSize, 400, 0);
    g.setTextAngle(1, 0);
    g.setTextColor(gfx::WHITE);
    g.setTextAlignment("TOP_LEFT");
    g.DrawTextWithSprite(0.05 * std::fabs(x2 - x1), 0, label);
    g.setLineType(Graphics::FILL_SOLID, red);
    g.drawLine(x1, 0, x2, 0);
    g.setLineType(Graphics::FILL_SOLID, gfx::WHITE);
    g.SetBrushColor(gfx::WHITE);
    // The arrow starts below the base line and its head touches it, so a support reads as a
    // reaction pushing up. The positions must already be in the panel's scaled units.
    for (double X : supports) g.drawArrow(X, -arrowLength, X, 0);
}

// Maps the extents onto the panel with a margin of 5 percent of the width at each side and 20
// percent of the height above and below, which leaves room for labels at the ends and peaks.
// Extents of 0..600 by -100..200 give a window of -30..630 by -160..260.
void setPanelWindow(Graphics& g, const Viewport& v, const double* min, const double* max) {
    g.setViewport(v.x1, v.y1, v.x2, v.y2);
    const double dx = max[0] - min[0], dy = max[1] - min[1];
    g.calculateViewportScale(min[0] - 0.05 * dx, min[1] - 0.2 * dy, max[0] + 0.05 * dx, max[1] + 0.2 * dy, 0);
}

namespace {

// A node of the model by its number, through the node map.
const ninfo* nodeNumbered(const Structure& s, int number) {
    // Numbers and the positions stored in the map both count from 1, hence the two subtractions. A
    // number outside the map, or a map entry that leads to no node, gives a null pointer, which
    // the callers test.
    if (number < 1 || number > static_cast<int>(s.nodeMap.size())) return nullptr;
    const int position = s.nodeMap[static_cast<std::size_t>(number - 1)];
    if (position < 1 || position > s.nodes.count()) return nullptr;
    return &s.nodes[static_cast<std::size_t>(position - 1)];
}

} // namespace

// Turns the loads of the whole model into stations on one span of length L, with a column for each
// load case: self weights first, then element loads, then nodal loads, and last the zero
// crossings. Span 0 of the station arrays must be allocated beforehand, as it is indexed directly.
// If adding a load fails, the function returns early with the stations placed so far.
void buildLoadStations(Structure& s, double L) {
    auto& arrays = s.spanResults();
    const int n = s.cases.count();
    if (n < 1) return;
    s.results().loadCaseCount = n;

    // Every load goes, unscaled, into the columns of the cases it names.
    std::vector<std::vector<double>> identity;
    std::vector<double*> factors;
    try {
        identity.assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0.0));
        for (int i = 0; i < n; ++i) {
            identity[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 1.0;
            // The table holds bare pointers into the rows of identity, so identity must not grow
            // or move until the last load has been added. Row i has 1 in column i and 0 elsewhere:
            // with three cases the second row is 0, 1, 0.
            factors.push_back(identity[static_cast<std::size_t>(i)].data());
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    double** table = factors.data();

    for (int c = 0; c < n && c < static_cast<int>(arrays._nbrks[0].size()); ++c) {
        // The count is set before reGet3spc is called, and the two positions are written after it.
        // Every column thus starts as a single interval from 0 to L, into which the loads then put
        // their stations.
        arrays._nbrks[0][static_cast<std::size_t>(c)] = 2;
        if (arrays.reGet3spc(0, c) == -1) return;
        arrays._xp[0][static_cast<std::size_t>(c)][0] = 0.0;
        arrays._xp[0][static_cast<std::size_t>(c)][1] = L;
    }

    // An active beam element of the model by its number, with its start's
    // distance from the origin and its length.
    struct Member {
        const elinfo* el = nullptr;
        double h = 0.0, length = 0.0, dx = 0.0, dy = 0.0;
    };
    // Gives false for a number that leads to no element, for an inactive element, for one outside
    // group 1 and for one with a missing node, so a list may name such elements without adding a
    // load for them.
    auto memberNumbered = [&](int number, Member& m) {
        if (number < 1 || number > static_cast<int>(s.elementMap.size())) return false;
        const int at = s.elementMap[static_cast<std::size_t>(number - 1)];
        if (at < 1 || at > static_cast<int>(s.elements.size())) return false;
        const elinfo& el = s.elements[static_cast<std::size_t>(at - 1)];
        if (el.activity != 1 || el.group != 1) return false;
        // The node numbers of an element can carry a sign, which is taken off before the lookup.
        const ninfo* a = nodeNumbered(s, std::abs(el.node1));
        const ninfo* b = nodeNumbered(s, std::abs(el.node2));
        if (!a || !b) return false;
        m.el = &el;
        // The distance from the origin serves as the position of the member's start along the
        // span. A load at a distance p from the start therefore belongs at h + p.
        m.h = std::hypot(a->x, a->y);
        m.dx = b->x - a->x;
        m.dy = b->y - a->y;
        m.length = std::hypot(m.dx, m.dy);
        return true;
    };
    bool failed = false;
    // Once a call has returned -1 the flag stays set, and the loops over loads and the list
    // callbacks test it, so no further load is put into arrays that could not be enlarged.
    auto check = [&](int result) {
        if (result == -1) failed = true;
        return !failed;
    };

    for (int i = 0; i < s.selfWeights.count() && i < static_cast<int>(s.selfWeights.size()) && !failed; ++i) {
        const el_slfw& sw = s.selfWeights[static_cast<std::size_t>(i)];
        if (sw.activity != 1 || sw.elem_list.empty() || sw.cases.empty()) continue;
        if (sw.x_mult == 0.0 && sw.y_mult == 0.0 && sw.z_mult == 0.0) continue;
        kel::forEachListValue(sw.elem_list.c_str(), s.elementCount, [&](int number) {
            Member m;
            if (failed || !memberNumbered(number, m)) return;
            const elinfo& el = *m.el;
            if (el.mat < 1 || el.mat > static_cast<int>(s.materials.size()) || el.prop < 1 ||
                el.prop > static_cast<int>(s.properties.size()))
                return;
            const double w = s.materials[static_cast<std::size_t>(el.mat - 1)].wden *
                             s.properties[static_cast<std::size_t>(el.prop - 1)].value[0];
            double R[9];
            // R turns the weight from the global axes into those of the member. A level member
            // takes a vertical weight wholly across itself, while an inclined one gets a part
            // along its axis as well.
            kel::rot3d(m.dx, m.dy, 0.0, m.length, std::fabs(m.dx), 0.0, R);
            const double g[3] = {sw.x_mult * w, sw.y_mult * w, sw.z_mult * w};
            double local[6] = {};
            for (int r = 0; r < 3; ++r) local[r] = R[3 * r] * g[0] + R[3 * r + 1] * g[1] + R[3 * r + 2] * g[2];
            if (local[0] == 0.0 && local[1] == 0.0 && local[2] == 0.0) return;
            // The same values are passed for both ends, which makes the weight uniform from the
            // member's start to its end.
            check(s._lin3bks(0, sw.cases.c_str(), m.h, m.h + m.length, L, local, local, table, n));
        });
    }

    for (int i = 0; i < s.elementLoads.count() && i < static_cast<int>(s.elementLoads.size()) && !failed; ++i) {
        const el_loads& ld = s.elementLoads[static_cast<std::size_t>(i)];
        if (ld.activity != 1 || ld.group != 1 || ld.elemlist.empty() || ld.caselist.empty()) continue;
        const int type = static_cast<int>(ld.ldtype);
        const bool fraction = static_cast<int>(ld.dist_spec) != 0;
        const double* v = ld.load_value;
        kel::forEachListValue(ld.elemlist.c_str(), s.elementCount, [&](int number) {
            Member m;
            if (failed || !memberNumbered(number, m)) return;
            // The positions of a load are either lengths or fractions of the member; f brings both
            // to lengths. On a member 240 long a fraction of 0.25 falls 60 after its start.
            const double f = fraction ? m.length : 1.0;
            if (type == 0) {
                // The positions the analysis places the load at.
                kel::forEachLoadPosition(ld.dist_list.c_str(), [&](double p) {
                    return check(s._c3bks(0, ld.caselist.c_str(), m.h + p * f, L, v + 1, table, n));
                });
            } else if (type == 1) {
                // load_value begins with the start and end positions, followed by one value for
                // each component; passing them for both ends makes the load uniform.
                check(s._lin3bks(0, ld.caselist.c_str(), m.h + v[0] * f, m.h + v[1] * f, L, v + 2, v + 2, table, n));
            } else if (type == 2) {
                // Here the values after the two positions come in pairs, start then end, for each
                // component: v[2] and v[3] belong to component 0, v[4] and v[5] to component 1.
                // They are sorted into one array for each end.
                double w0[6], w1[6];
                for (int r = 0; r < 6; ++r) {
                    w0[r] = v[2 + 2 * r];
                    w1[r] = v[3 + 2 * r];
                }
                check(s._lin3bks(0, ld.caselist.c_str(), m.h + v[0] * f, m.h + v[1] * f, L, w0, w1, table, n));
            }
        });
    }

    for (int i = 0; i < s.nodalLoads.count() && i < static_cast<int>(s.nodalLoads.size()) && !failed; ++i) {
        const nd_loads& nl = s.nodalLoads[static_cast<std::size_t>(i)];
        if (nl.activity != 1) continue;
        const int number = std::atoi(nl.node_list.c_str());
        const ninfo* node = nodeNumbered(s, number);
        if (!node) continue;
        const double force[6] = {0.0, nl.py, 0.0, 0.0, 0.0, 0.0};
        check(s._c3bks(0, nl.caselist.c_str(), std::hypot(node->x, node->y), L, force, table, n));
    }
    if (failed) return;

    // A zero crossing of a distributed load becomes a station of its own, so
    // that every interval is drawn as one simple band.
    for (int c = 0; c < n && c < static_cast<int>(arrays._nbrks[0].size()); ++c) {
        const std::size_t cc = static_cast<std::size_t>(c);
        // The bound is read again on every turn because the loop itself adds stations. After an
        // insertion at k + 1 the rest of the old interval is visited on the next turn.
        for (int k = 0; k + 1 < arrays._nbrks[0][cc]; ++k) {
            for (int r : {0, 1, 3, 4, 5}) {
                const std::size_t rr = static_cast<std::size_t>(r);
                const double right = arrays._wr[0][cc][rr][static_cast<std::size_t>(k)];
                const double left = arrays._wl[0][cc][rr][static_cast<std::size_t>(k + 1)];
                // The strict comparison leaves alone an interval whose load just reaches 0 at one
                // end. It also ends the splitting: the new station holds an exact 0 for this
                // component, so neither half can qualify again for it.
                if (!(right * left < 0.0)) continue;
                const double xa = arrays._xp[0][cc][static_cast<std::size_t>(k)];
                const double xb = arrays._xp[0][cc][static_cast<std::size_t>(k + 1)];
                // The place where the straight line between the two values passes 0. With -3 at xa
                // = 0 and 6 at xb = 90, x0 = 90 * 3 / 9 = 30 and f is one third.
                const double x0 = xa - (xb - xa) * right / (left - right);
                const double f = (x0 - xa) / (xb - xa);
                const int count = arrays._nbrks[0][cc];
                // The count is raised before the arrays are regrown, as at the start of the
                // function, so that there is room for the shift below. The old count stays in
                // `count` to mark the end of what has to move.
                arrays._nbrks[0][cc] = count + 1;
                if (arrays.reGet3spc(0, c) == -1) return;
                auto& xp = arrays._xp[0][cc];
                // The positions after k move up by one, starting from the last so that none is
                // overwritten before it has been copied. The loads are shifted in the same way,
                // which keeps every row in step with its position.
                std::move_backward(xp.begin() + k + 1, xp.begin() + count, xp.begin() + count + 1);
                xp[static_cast<std::size_t>(k + 1)] = x0;
                for (auto* a : {&arrays._co, &arrays._wl, &arrays._wr})
                    for (auto row : (*a)[0][cc])
                        std::move_backward(row.begin() + k + 1, row.begin() + count, row.begin() + count + 1);
                const std::size_t at = static_cast<std::size_t>(k + 1);
                for (std::size_t q = 0; q < 6; ++q) {
                    // Concentrated loads stand at stations of their own, so the crossing brings
                    // none.
                    arrays._co[0][cc][q][at] = 0.0;
                    const double rq = arrays._wr[0][cc][q][static_cast<std::size_t>(k)];
                    // The former right end of the interval now stands at k + 2, after the shift.
                    const double lq = arrays._wl[0][cc][q][static_cast<std::size_t>(k + 2)];
                    // The crossing component is set to exactly 0, since the interpolation could
                    // leave a remainder of rounding and the interval would be split again. The
                    // others take their value on the straight line, so their bands keep their
                    // shape.
                    const double value = q == rr ? 0.0 : rq + f * (lq - rq);
                    arrays._wl[0][cc][q][at] = value;
                    arrays._wr[0][cc][q][at] = value;
                }
            }
        }
    }
}


// Copies the stations of one load case into out: it allocates the arrays, runs build to fill them,
// takes the one column it needs and frees them. The case is found by its description without
// regard to upper and lower case; if no active case matches, the first active one is used. A true
// result can come with no stations, when the case's number has no column.
bool readCaseStations(Structure& s, const std::string& name, const std::function<void()>& build, CaseStations& out) {
    // Cleared first, so that a false result does not leave the stations of an earlier call behind.
    out = CaseStations();
    if (name.empty() || s.cases.count() < 1) return false;
    const st_cases* shown = nullptr;
    for (int i = 0; i < s.cases.count() && !shown; ++i) {
        const st_cases& c = s.cases[static_cast<std::size_t>(i)];
        if (c.activity == 1 && kel::iequals(c.description, name)) shown = &c;
    }
    for (int i = 0; i < s.cases.count() && !shown; ++i)
        if (s.cases[static_cast<std::size_t>(i)].activity == 1) shown = &s.cases[static_cast<std::size_t>(i)];
    if (!shown) return false;
    // The description comes from the case really used, which can be another than the one asked
    // for, so a caption built from it matches the loads shown.
    out.description = shown->description;
    out.kind = shown->kind;

    // The station arrays of one span are borrowed for this one drawing; the
    // current element decides how many stations a fresh column starts with.
    const elinfo keptElement = s.curElement;
    s.curElement = elinfo();
    const int columns = s.cases.count();
    if (s.Get3spc(1, columns) == -1) {
        s.spanResults()._free3spc(1, columns);
        // The current element is put back on this way out as well as on the normal one; otherwise
        // the rest of the program would go on with an empty element.
        s.curElement = keptElement;
        return false;
    }
    build();
    // Column and case number differ by one, so the case in column 0 has number 1. A number outside
    // the columns leaves the stations empty instead of reading past the arrays.
    const int column = shown->number - 1;
    if (column >= 0 && column < columns && !s.spanResults()._nbrks.empty() &&
        column < static_cast<int>(s.spanResults()._nbrks[0].size())) {
        const std::size_t cc = static_cast<std::size_t>(column);
        for (int k = 0; k < s.spanResults()._nbrks[0][cc]; ++k) {
            const std::size_t kk = static_cast<std::size_t>(k);
            out.x.push_back(s.spanResults()._xp[0][cc][kk]);
            for (std::size_t q = 0; q < 6; ++q) {
                out.co[q].push_back(s.spanResults()._co[0][cc][q][kk]);
                out.wl[q].push_back(s.spanResults()._wl[0][cc][q][kk]);
                out.wr[q].push_back(s.spanResults()._wr[0][cc][q][kk]);
            }
        }
    }
    s.spanResults()._free3spc(1, columns);
    s.curElement = keptElement;
    return true;
}

// Draws the red rule under the picture and the project and structure lines. windowTop and bandY
// belong together: bandY is a height in a window that runs from 0 to windowTop, so the same bandY
// gives another place when windowTop changes.
void drawProjectLines(Graphics& g, Project* project, double windowTop, double bandY, const char* structureWord) {
    using namespace colour;
    g.setViewport(2, 0, 98, 5);
    g.calculateViewportScale(0, 0, 100, windowTop, 0);
    g.setLineType(Graphics::FILL_SOLID, red);
    g.SetBrushColor(red);
    g.RequestOutline();
    g.drawFilledPolygon(2, bandY, 98, bandY, 98, bandY + 0.5, 2, bandY + 0.5);
    g.setFontType("Arial", 12, 700, 0);
    g.setTextColor(yellow);
    const double right = g.GetDrawWidth(), bottom = g.GetDrawHeight();
    std::string projectLine = "Project  - ";
    std::string structureLine = structureWord;
    if (project) {
        projectLine = "Project " + project->GetProjectNumber() + " - " + project->GetProjectName();
        if (project->PFileSystem()) structureLine += project->PFileSystem()->GetStructureName();
    }
    // Both lines stand on a base 4 pixels above the picture's lower edge,
    // the structure's ending 15 pixels from its right edge: the texts are
    // measured where they are drawn, so neither is cut by the edge, whatever
    // the font makes of their letters.
    const double base = bottom - 4;
    g.setTextAlignment("BOTTOM_LEFT");
    g.DrawpositiveText(15, base, projectLine);
    g.setTextAlignment("BOTTOM_RIGHT");
    g.DrawpositiveText(right - 15, base, structureLine);
    // Puts the alignment back to the top left, since the structure's line is aligned to its right
    // end.
    g.setTextAlignment("TOP_LEFT");
}

namespace {

// The band across the top of a picture, in percent of the view, its text
// written level from the top left corner in bold Arial of that height and
// font flag.
void startTopBand(Graphics& g, int height, int fontFlag, gfx::Colour textColour) {
    g.setViewport(2, 90, 98, 100);
    g.calculateViewportScale(0, 0, 100, 100, 0);
    g.setFontType("Arial", height, 700, fontFlag);
    g.setTextAngle(1, 0);
    g.setTextAlignment("TOP_LEFT");
    g.setTextColor(textColour);
}

} // namespace

void drawTitle(Graphics& g, Project* project, const std::string& description, const char* structureWord) {
    startTopBand(g, 20, 1, colour::grey);
    // The description is written twice, in grey and then slightly shifted in red, which gives the
    // title a shadow. The red one has to come second to lie on top.
    g.DrawpositiveText(2, 8, description);
    g.setTextColor(colour::red);
    g.DrawpositiveText(0, 6, description);
    drawProjectLines(g, project, 170, 6, structureWord);
}

void startNotes(Graphics& g, double right) {
    g.setViewport(2, 70, right, 90);
    g.calculateViewportScale(0, 0, 100, 100, 0);
    g.setLineType(Graphics::FILL_SOLID, colour::yellow);
    g.setTextAlignment("TOP_LEFT");
    g.setFontType("Arial", 14, 700, 1);
    g.setTextColor(colour::yellow);
    g.DrawpositiveText(2, 50, "Notes");
    // Changes from the heading's font to that of the notes and leaves it set, so drawNoteLines,
    // which sets none itself, writes in this font and colour.
    g.setFontType("Arial", 11, 700, 0);
    g.setTextColor(colour::magenta);
}

// Breaks a text into lines no wider than `width`, as measured by the caller's function, putting as
// many words on each line as fit. Runs of spaces count as one, and a text of nothing but spaces
// gives no lines.
std::vector<std::string> wrapText(const std::string& text, double width,
                                  const std::function<double(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::string line;
    auto fits = [&](const std::string& t) { return measure(t) <= width; };
    // A word wider than the line breaks after its commas (a list of lengths
    // typed without spaces is one word), and a piece still too wide is cut
    // where the next character would not fit, never inside a character of
    // several bytes.
    auto placeLongWord = [&](const std::string& word) {
        std::string piece;
        auto cut = [&](const std::string& part) {
            for (std::size_t i = 0; i < part.size();) {
                // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. Moving
                // next past them keeps the bytes of one character together when the word is cut.
                std::size_t next = i + 1;
                while (next < part.size() && (static_cast<unsigned char>(part[next]) & 0xC0u) == 0x80u) ++next;
                const std::string character = part.substr(i, next - i);
                // A character is placed even when it alone is too wide, because an empty piece is
                // not broken off. Otherwise a very narrow width would produce empty lines.
                if (!piece.empty() && !fits(piece + character)) {
                    lines.push_back(piece);
                    piece.clear();
                }
                piece += character;
                i = next;
            }
        };
        for (std::size_t i = 0; i < word.size();) {
            std::size_t comma = word.find(',', i);
            // The comma stays with the part before it. Where eight characters fit, "120,240,360"
            // becomes "120,240," and "360".
            const std::size_t end = comma == std::string::npos ? word.size() : comma + 1;
            const std::string part = word.substr(i, end - i);
            i = end;
            if (fits(piece + part)) {
                piece += part;
                continue;
            }
            if (!piece.empty()) {
                lines.push_back(piece);
                piece.clear();
            }
            if (fits(part))
                piece = part;
            else
                cut(part);
        }
        // The last piece is handed back instead of being stored as a line, so the words that
        // follow can still be put behind it.
        return piece;
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (line.empty()) {
            line = fits(word) ? word : placeLongWord(word);
        } else if (fits(line + " " + word)) {
            line += " " + word;
        } else {
            lines.push_back(line);
            line = fits(word) ? word : placeLongWord(word);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Writes a text wrapped to the picture's width and returns the y below its last line, from which
// the next block can go on. The font must be set beforehand, since both the wrapping and the line
// height are measured with it.
double drawNoteLines(Graphics& g, double x, double y, double pitch, const std::string& text) {
    // The right margin of the project line under the picture.
    const double width = static_cast<double>(g.GetDrawWidth()) - x - 15.0;
    for (const std::string& line :
         wrapText(text, width, [&](const std::string& t) { return g.measurePositiveText(t).width; })) {
        g.DrawpositiveText(x, y, line);
        const double height = g.measurePositiveText(line).height;
        // Records the lowest edge reached by text at the top of the picture; it can grow here but
        // not shrink.
        g.topTextBottom = std::max(g.topTextBottom, y + height);
        // The pitch is the least distance between lines, and a taller line pushes the next one
        // further down. With a pitch of 14 and a height of 16.2 the step is 17.
        y += std::max(pitch, std::ceil(height));
    }
    return y;
}

void startPicture(Graphics& g, Structure& structure, PlotResults& plot, double min[3], double max[3]) {
    structure.GetMax(min, max);
    // Results kept from an earlier solution are dropped once the structure has none, so that an
    // old diagram is not drawn for a changed model.
    if (!plot.solution.empty() && structure.IsThereSolution() == 0) plot.clear();
    g.AllowMouseForLoads(0);
    g.openWorkstation();
    g.BeginDraw();
    g.ClearViewPort();
}

void startCaseBand(Graphics& g) {
    g.setLineType(Graphics::FILL_SOLID, colour::yellow);
    startTopBand(g, 11, 0, colour::magenta);
}

// Gives the four corners of a member drawn with its depth, by moving both ends along the normal
// (nx, ny). The upper edge lies `top` from the axis and the lower one `top - depth`. For a level
// member with normal (0, 1), top 5 and depth 12 the edges are at 5 and -7. The normal should have
// length 1, or the depth is stretched.
MemberBand memberBand(double x1, double y1, double x2, double y2, double nx, double ny, double top,
                      double depth) {
    return {x1 + (top - depth) * nx, y1 + (top - depth) * ny, x1 + top * nx, y1 + top * ny,
            x2 + (top - depth) * nx, y2 + (top - depth) * ny, x2 + top * nx, y2 + top * ny};
}

void drawMemberBand(Graphics& g, const MemberBand& band, double depth, gfx::Colour fill, double x1, double y1,
                    double x2, double y2, bool outline) {
    CRect shown{0, 0, 0, static_cast<int>(std::lround(depth))};
    // Converts the depth to its size on the screen, in place. Under 6 pixels the two edges would
    // run together, so a white line between the ends stands for the member.
    g.calculateDistance(shown);
    if (std::abs(shown.bottom - shown.top) < 6) {
        g.setLineType(Graphics::FILL_SOLID, gfx::WHITE);
        g.drawLine(x1, y1, x2, y2);
        return;
    }
    g.SetBrushColor(fill);
    g.setLineType(Graphics::FILL_SOLID, colour::memberLine);
    if (outline) g.RequestOutline();
    g.drawFilledPolygon(band.b1x, band.b1y, band.t1x, band.t1y, band.t2x, band.t2y, band.b2x, band.b2y);
}

// Lets one drawing routine serve both for measuring and for drawing: while measuring, the ends of
// the line widen the extents and nothing reaches the screen.
void Extents::line(Graphics& g, double x1, double y1, double x2, double y2) const {
    if (measuring()) {
        widen(x1, y1);
        widen(x2, y2);
    } else {
        g.drawLine(x1, y1, x2, y2);
    }
}

void drawLegendLine(Graphics& g, double x1, double y1, double x2, double y2) {
    g.setLineType(Graphics::FILL_SOLID, colour::red);
    g.drawLine(x1, y1, x2, y2);
}

void drawLegendArrow(Graphics& g, double x1, double y1, double x2, double y2, const char* text,
                     const char* align, double tx, double ty) {
    g.setLineType(Graphics::FILL_SOLID, colour::cyan);
    g.SetBrushColor(colour::cyan);
    g.drawArrow(x1, y1, x2, y2);
    // A null text draws the arrow alone, in which case align, tx and ty are not used.
    if (!text) return;
    g.setTextAlignment(align);
    g.DrawTextWithSprite(tx, ty, text);
}

// Looks up the number that belongs to the name chosen in the view, taking the name from the list
// that fits the current mode. A mode that is neither cases nor combinations is treated as
// envelopes.
int plottedNumber(Structure& structure, const Graphics& g) {
    const LoadDisplayMode mode = g.GetCaseOrComb();
    const std::string name = mode == DISPLAY_CASES          ? g.GetLoadCaseToPlot()
                             : mode == DISPLAY_COMBINATIONS ? g.GetLoadCombToPlot()
                                                            : g.GetLoadEnvelopeToPlot();
    return structure.GetLoadCaseNumberToPlot(mode, name.c_str());
}

std::string caseCaption(const Graphics& g) {
    const char* format = "Load Case : %-128s";
    std::string name = g.GetLoadCaseToPlot();
    if (g.GetCaseOrComb() == DISPLAY_COMBINATIONS) {
        format = "Low Level Combination : %-128s";
        name = g.GetLoadCombToPlot();
    } else if (g.GetCaseOrComb() == DISPLAY_ENVELOPES) {
        format = "Design Combination (Min/Max Envelope) : %-128s";
        name = g.GetLoadEnvelopeToPlot();
    }
    // The name is padded to 128 characters and the longest heading adds 40, so 200 beyond the
    // name's length leaves room for both and the closing zero, whether the name is empty or longer
    // than the padding.
    std::vector<char> text(name.size() + 200);
    std::snprintf(text.data(), text.size(), format, name.c_str());
    // The padding of the caption is for a fixed-width field; the text ends at the name.
    std::string caption = text.data();
    // The heading's colon is not a space, so there is something to find even for an empty name,
    // and the caption then ends at the colon.
    caption.erase(caption.find_last_not_of(' ') + 1);
    return caption;
}

// Writes a force given in internal units to two decimals with its unit. Unlike the labels of the
// force diagrams it also writes a 0; callers that want none have to test the value first, as
// drawLoadDiagram does for its arrows.
std::string forceLabel(double internal) {
    double shown = 0.0;
    return valueText<Force>(internal, 2, true, shown);
}

std::string momentLabel(double internal) {
    double shown = 0.0;
    return valueText<Moment>(internal, 2, true, shown);
}

std::string distributedLabel(double internal) {
    double shown = 0.0;
    return valueText<Load>(internal, 2, true, shown);
}

} // namespace diagrams
