// The forces section of the column's report: span by span the extreme axial
// force, shears, moments, torsion and deflections of the load cases or of the
// envelopes of the combinations, in summary or in detail (the major axis, and
// the minor axis when the column carries out-of-plane results), then the
// support reactions.

#include "member/structure_report.h"
#include "column/cont_column.h"
#include "core/number_routines.h"
#include "core/report_texts.h"
#include "core/unrounded.h"
#include "project/file_system.h"
#include "project/project.h"
#include "results/member_span_results.h"
#include "solver/numerics/matrix.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

using structure_report::format;
using structure_report::keepLarger;
using structure_report::MomentRange;
using structure_report::ReactionSigns;
using structure_report::TableRows;

namespace {

using Row = TableRows::Row;

// A value of a span row in its display unit; empty below 0.0001 in internal
// units.
// The report prints its own decimals: a deflection of 6.68 mm is not first
// rounded to the whole millimetre of the display.
template <class Q> std::string shown(double internal, const char* fmt) {
    return kel::checkTol(internal) ? format(fmt, kel::unrounded(Q(internal))) : std::string();
}

// The values of one detail row, internal units; `at` is measured from the
// column's base.
struct Detail {
    std::string name;
    double axial = 0.0, vStart = 0.0, vEnd = 0.0, mStart = 0.0, mEnd = 0.0, mMax = 0.0, at = 0.0,
           torsion = 0.0, deflection = 0.0;
};

// Fields 3 to 8, 10 and 11 count; the position of M max does not.
Row detailRow(const Detail& d, const char* positionFormat) {
    Row row(11);
    row[1] = d.name;
    row[2] = shown<Force>(d.axial, "%7.1f");
    row[3] = shown<Force>(d.vStart, "%7.1f");
    row[4] = shown<Force>(d.vEnd, "%7.1f");
    row[5] = shown<Moment>(d.mStart, "%7.1f");
    row[6] = shown<Moment>(d.mEnd, "%7.1f");
    row[7] = shown<Moment>(d.mMax, "%7.1f");
    if (!row[7].empty()) row[8] = shown<Length>(d.at, positionFormat);
    row[9] = shown<Moment>(d.torsion, "%7.1f");
    row[10] = shown<Displacement>(d.deflection, "%7.3f");
    return row;
}

bool anyCounted(const Row& row) {
    for (int f : {2, 3, 4, 5, 6, 7, 9, 10})
        if (!row[static_cast<std::size_t>(f)].empty()) return true;
    return false;
}

// Detail rows span by span; the span number stands on the first row written
// of each span. A row without a counted value is left out unless the results
// hold a single load column.
void addDetailRows(TableRows& table, const std::vector<std::vector<Row>>& spans, bool singleColumn) {
    for (std::size_t s = 0; s < spans.size(); ++s) {
        bool spanShown = false;
        for (Row row : spans[s]) {
            if (!anyCounted(row) && !singleColumn) continue;
            if (!spanShown) row[0] = format("%d", static_cast<int>(s) + 1);
            spanShown = true;
            table.add(std::move(row));
        }
    }
}

// The larger in magnitude of an envelope point's maximum and minimum value.
double larger(const std::array<double, 13>& point, int maxSlot, int minSlot) {
    double v = point[static_cast<std::size_t>(maxSlot)];
    keepLarger(v, point[static_cast<std::size_t>(minSlot)]);
    return v;
}

// Envelope point slots (maximum, minimum) of the quantities.
constexpr int axialSlots[2] = {0, 4}, torsionSlots[2] = {1, 7}, vxSlots[2] = {2, 8}, mySlots[2] = {3, 9},
              vySlots[2] = {5, 10}, mxSlots[2] = {6, 12};

// Reactions of one load column: PX, PY, PZ, MX, MZ (global axes).
struct Reaction {
    double px = 0.0, py = 0.0, pz = 0.0, mx = 0.0, mz = 0.0;
    void keep(const Reaction& r) {
        keepLarger(px, r.px);
        keepLarger(py, r.py);
        keepLarger(pz, r.pz);
        keepLarger(mx, r.mx);
        keepLarger(mz, r.mz);
    }
    bool carriesForce() const { return kel::checkTol(px) || kel::checkTol(py) || kel::checkTol(pz); }
};

// The load columns of a support's summary: each named column with its own
// reactions. The column of the largest PY leads (a support without a
// vertical reaction, the braced points of a vertical column, is led by its
// largest horizontal one); a column that gives another component its
// largest value follows on a row of its own, so that a summary row never
// shows one column's value beside another column's name.
struct SummaryRows {
    std::vector<Reaction> reactions;
    std::vector<std::string> names;
    void keep(const Reaction& c, const std::string& name) {
        reactions.push_back(c);
        names.push_back(name);
    }
    std::vector<std::size_t> order() const {
        std::vector<std::vector<double>> values;
        for (const Reaction& r : reactions) values.push_back({r.py, r.px, r.pz, r.mz, r.mx});
        return structure_report::governingColumns(values);
    }
};

// One forces section of one kind over the column's results files. The
// column is the model's first and only element.
class ForcesSection {
public:
    ForcesSection(contColumn& column, std::ostream& out, OutputTypes kind, std::istream& results,
                  std::istream& index, std::size_t record)
        : c(column), out(out), kind(kind), results(results), index(index), record(record),
          combinationKinds(kind == OUT_COMB_SUMMARY || kind == OUT_COMB_DETAILS) {
        for (int e = 0; e < c.envelopes.count() && e < static_cast<int>(c.envelopes.size()); ++e)
            if (c.envelopes[static_cast<std::size_t>(e)].activity == 1)
                activeEnvelopes.push_back(&c.envelopes[static_cast<std::size_t>(e)]);
    }
    ~ForcesSection() { freeStations(); }

    // The span tables of the kind; false when the results could not be read
    // and the section ends there.
    bool summary();
    bool caseDetails();
    bool combinationDetails();
    void reactions();

private:
    void status4(const std::string& text) {
        c.PProject()->SetMessage3(text);
        c.PProject()->UpdateStatus();
    }
    void rewind() {
        results.clear();
        index.clear();
        results.seekg(0);
        index.seekg(0);
    }
    std::string caseName(int number) const { return structure_report::descriptionOfNumber(c.cases, number); }
    std::string combinationName(int number) const {
        return structure_report::descriptionOfNumber(c.combinations, number);
    }
    std::vector<int> combinationsOf(const st_envls& e) const {
        return structure_report::envelopeCombinations(e, c.combinations.count());
    }
    // The envelope results can be read at all.
    bool envelopesReadable() {
        rewind();
        const bool readable = c.ReadVMD(results, index, -1, FIRST_ORDER_ANALYSIS, DISPLAY_ENVELOPES) == 1;
        c.FreeVMD();
        return readable;
    }
    // One envelope's points of the column's spans; null when they cannot be read.
    const std::vector<structure_report::EnvelopePoints>* envelopePoints(const st_envls& e) {
        rewind();
        if (c.ReadVMD(results, index, e.number, FIRST_ORDER_ANALYSIS, DISPLAY_ENVELOPES) != 1 ||
            record >= c.results().vmd.size()) {
            c.FreeVMD();
            return nullptr;
        }
        return &c.results().vmd[record];
    }
    // The station arrays of the column's load columns.
    bool readStations() {
        rewind();
        stations = c.ReadBUVM(results, index, c.elements[record].number, FIRST_ORDER_ANALYSIS,
                              combinationKinds ? DISPLAY_COMBINATIONS : DISPLAY_CASES, columns) == 1;
        spans = std::max(1, c.elements[record].span_count);
        return stations;
    }
    void freeStations() {
        if (stations) c.spanResults()._free3spc(spans, columns);
        stations = false;
    }
    int lastStation(int s, int col) const {
        return c.spanResults()._nbrks[static_cast<std::size_t>(s)][static_cast<std::size_t>(col)] - 1;
    }
    // Axial, torsion, Vy, Mx, Vx, My at a station: the larger side.
    void station(int s, int col, int k, double v[6]) {
        double loadY, distMx, loadX, distMy;
        c.spanResults()._vm3_at_x(
            c.spanResults()
                ._xp[static_cast<std::size_t>(s)][static_cast<std::size_t>(col)][static_cast<std::size_t>(k)],
            &v[0], &v[1], &v[2], &v[3], &loadY, &distMx, &v[4], &v[5], &loadX, &distMy, col, s, 4);
    }
    // Offsets of the spans from the base: the lengths of the spans before.
    std::vector<double> spanOffsets() const {
        std::vector<double> offset(static_cast<std::size_t>(spans), 0.0);
        for (int s = 1; s < spans; ++s) {
            const int last = columns > 0 ? lastStation(s - 1, 0) : -1;
            const double L =
                last >= 0
                    ? c.spanResults()._xp[static_cast<std::size_t>(s - 1)][0][static_cast<std::size_t>(last)]
                    : 0.0;
            offset[static_cast<std::size_t>(s)] = offset[static_cast<std::size_t>(s - 1)] + L;
        }
        return offset;
    }
    double maxMoment(int s, int axis, int col) const {
        return c.spanResults()._maxmom[static_cast<std::size_t>(s)][static_cast<std::size_t>(axis)]
                                      [static_cast<std::size_t>(col)];
    }
    double maxDistance(int s, int axis, int col) const {
        return c.spanResults()._xdist[static_cast<std::size_t>(s)][static_cast<std::size_t>(axis)]
                                     [static_cast<std::size_t>(col)];
    }
    double maxDeflection(int s, int axis, int col) const {
        return c.spanResults()._maxd[static_cast<std::size_t>(s)][static_cast<std::size_t>(axis)]
                                    [static_cast<std::size_t>(col)];
    }
    void detailHeads(const char* axis) {
        c.printfRTF(out, 6, axis, combinationKinds ? "Combinations" : "Cases");
        c.printfRTF(out, 7, "Case", kel::unitSymbol(force.abbr()), kel::unitSymbol(force.abbr()),
                    kel::unitSymbol(force.abbr()), kel::unitSymbol(moment.abbr()),
                    kel::unitSymbol(moment.abbr()), kel::unitSymbol(moment.abbr()),
                    kel::unitSymbol(length.abbr()), kel::unitSymbol(moment.abbr()),
                    kel::unitSymbol(displacement.abbr()));
    }
    std::vector<std::vector<Row>> caseDetailRows(int axis);
    std::vector<std::vector<Row>> combinationDetailRows(int axis, bool& minor);

    contColumn& c;
    std::ostream& out;
    const OutputTypes kind;
    std::istream& results;
    std::istream& index;
    const std::size_t record;
    const bool combinationKinds;
    std::vector<const st_envls*> activeEnvelopes;
    int columns = 0;
    int spans = 1;
    bool stations = false;
    const Force force;
    const Moment moment;
    const Displacement displacement;
    const Length length;
};

bool ForcesSection::summary() {
    c.printfRTF(out, 10, combinationKinds ? "Combinations" : "Cases");
    c.printfRTF(out, 11, kel::unitSymbol(force.abbr()), kel::unitSymbol(force.abbr()),
                kel::unitSymbol(force.abbr()), kel::unitSymbol(moment.abbr()), kel::unitSymbol(moment.abbr()),
                kel::unitSymbol(moment.abbr()), kel::unitSymbol(displacement.abbr()),
                kel::unitSymbol(displacement.abbr()));
    // Per span: axial, Vy, Vx, Mx, My, torsion, MaxdX, MaxdY.
    std::vector<std::array<double, 8>> kept;
    // Per span, both signs of Mx and of My: the support moment of a
    // continuous column alone hides the one between its supports.
    std::vector<std::array<MomentRange, 2>> moments;
    int loadColumns = 0;
    if (kind == OUT_CASE_SUMMARY) {
        if (!readStations()) return false;
        loadColumns = columns;
        kept.assign(static_cast<std::size_t>(spans), {});
        moments.assign(static_cast<std::size_t>(spans), {});
        for (int s = 0; s < spans; ++s) {
            auto& k = kept[static_cast<std::size_t>(s)];
            auto& range = moments[static_cast<std::size_t>(s)];
            for (int col = 0; col < columns; ++col) {
                for (int i = 0; i <= lastStation(s, col); ++i) {
                    double v[6];
                    station(s, col, i, v);
                    keepLarger(k[0], v[0]);
                    keepLarger(k[1], v[2]);
                    keepLarger(k[2], v[4]);
                    keepLarger(k[3], v[3]);
                    keepLarger(k[4], v[5]);
                    keepLarger(k[5], v[1]);
                    range[0].offer(v[3]);
                    range[1].offer(v[5]);
                }
                for (int axis : {0, 1}) {
                    keepLarger(k[static_cast<std::size_t>(3 + axis)], maxMoment(s, axis, col));
                    range[static_cast<std::size_t>(axis)].offer(maxMoment(s, axis, col));
                }
                keepLarger(k[6], maxDeflection(s, 0, col));
                keepLarger(k[7], maxDeflection(s, 1, col));
            }
        }
    } else {
        if (!envelopesReadable()) return false;
        // Forces: the largest of the envelopes' maxima and minima.
        kept.assign(static_cast<std::size_t>(std::max(c.GetMaxSpans(), 1)), {});
        moments.assign(kept.size(), {});
        for (const st_envls* e : activeEnvelopes) {
            const auto* points = envelopePoints(*e);
            if (!points) continue;
            if (kept.size() < points->size()) {
                kept.resize(points->size());
                moments.resize(points->size());
            }
            const int* slots[6] = {axialSlots, vySlots, vxSlots, mxSlots, mySlots, torsionSlots};
            for (std::size_t s = 0; s < points->size(); ++s)
                for (const auto& p : (*points)[s]) {
                    for (int q = 0; q < 6; ++q)
                        keepLarger(kept[s][static_cast<std::size_t>(q)], larger(p, slots[q][0], slots[q][1]));
                    for (int slot : {mxSlots[0], mxSlots[1]})
                        moments[s][0].offer(p[static_cast<std::size_t>(slot)]);
                    for (int slot : {mySlots[0], mySlots[1]})
                        moments[s][1].offer(p[static_cast<std::size_t>(slot)]);
                }
            c.FreeVMD();
        }
        // Deflections, and the moments' peaks between the supports, which the
        // envelopes' sampled points can miss: those of the combinations the
        // active envelopes gather.
        if (!readStations()) return false;
        loadColumns = static_cast<int>(activeEnvelopes.size());
        kept.resize(static_cast<std::size_t>(spans));
        moments.resize(static_cast<std::size_t>(spans));
        for (const st_envls* e : activeEnvelopes) {
            if (e->comb_list.find_first_not_of(" \t") == std::string::npos) continue;
            for (int n : combinationsOf(*e)) {
                if (n > columns) continue;
                for (int s = 0; s < spans; ++s) {
                    auto& k = kept[static_cast<std::size_t>(s)];
                    for (int axis : {0, 1}) {
                        const std::size_t a = static_cast<std::size_t>(axis);
                        if (maxDeflection(s, axis, n - 1) != 0.0)
                            keepLarger(k[6 + a], maxDeflection(s, axis, n - 1));
                        moments[static_cast<std::size_t>(s)][a].offer(maxMoment(s, axis, n - 1));
                    }
                }
            }
        }
    }
    auto momentCell = [](const MomentRange& range) {
        return structure_report::momentPair(shown<Moment>(range.largest, "%7.1f"),
                                            shown<Moment>(range.least, "%7.1f"));
    };
    TableRows table;
    for (int s = 0; s < spans; ++s) {
        const auto& k = kept[static_cast<std::size_t>(s)];
        Row row = {format("%d", s + 1),
                   shown<Force>(k[0], "%7.1f"),
                   shown<Force>(k[1], "%7.1f"),
                   shown<Force>(k[2], "%7.1f"),
                   momentCell(moments[static_cast<std::size_t>(s)][0]),
                   momentCell(moments[static_cast<std::size_t>(s)][1]),
                   shown<Moment>(k[5], "%7.1f"),
                   shown<Displacement>(k[6], "%6.3f"),
                   shown<Displacement>(k[7], "%6.3f")};
        bool any = false;
        for (std::size_t f = 1; f < row.size(); ++f) any = any || !row[f].empty();
        if (any || loadColumns == 1) table.add(std::move(row));
    }
    table.write(c, out, 12, 13);
    return true;
}

// axis 0: major (Vy, Mx, MaxdX); axis 1: minor (Vx, My, MaxdY).
std::vector<std::vector<Row>> ForcesSection::caseDetailRows(int axis) {
    const std::size_t shearRow = axis == 0 ? 1 : 0;
    const std::size_t momentRow = axis == 0 ? 0 : 1;
    const std::vector<double> offset = spanOffsets();
    std::vector<std::vector<Row>> rows(static_cast<std::size_t>(spans));
    for (int s = 0; s < spans; ++s)
        for (int col = 0; col < columns; ++col) {
            Detail d;
            d.name = caseName(col + 1);
            status4(format("Span %d Load Case %s", s + 1, d.name.c_str()));
            const int last = lastStation(s, col);
            if (last < 0) continue;
            const std::size_t ss = static_cast<std::size_t>(s), cc = static_cast<std::size_t>(col);
            for (int i = 0; i <= last; ++i) {
                double v[6];
                station(s, col, i, v);
                keepLarger(d.axial, v[0]);
                keepLarger(d.torsion, v[1]);
            }
            const std::size_t lastAt = static_cast<std::size_t>(last);
            d.vStart = c.spanResults()._vr[ss][cc][shearRow][0];
            d.vEnd = c.spanResults()._vl[ss][cc][shearRow][lastAt];
            d.mStart = c.spanResults()._mr[ss][cc][momentRow][0];
            d.mEnd = c.spanResults()._ml[ss][cc][momentRow][lastAt];
            d.mMax = maxMoment(s, axis, col);
            d.at = maxDistance(s, axis, col) + offset[ss];
            d.deflection = maxDeflection(s, axis, col);
            rows[ss].push_back(detailRow(d, "%7.1f"));
        }
    return rows;
}

bool ForcesSection::caseDetails() {
    if (!readStations()) return false;
    // Out-of-plane results: a minor-axis shear or moment at a span's ends,
    // or a minor-axis moment between stations.
    bool minor = false;
    for (int s = 0; s < spans && !minor; ++s)
        for (int col = 0; col < columns && !minor; ++col) {
            const int last = lastStation(s, col);
            if (last < 0) continue;
            const std::size_t ss = static_cast<std::size_t>(s), cc = static_cast<std::size_t>(col),
                              l = static_cast<std::size_t>(last);
            minor = kel::checkTol(c.spanResults()._vr[ss][cc][0][0]) ||
                    kel::checkTol(c.spanResults()._vl[ss][cc][0][l]) ||
                    kel::checkTol(c.spanResults()._mr[ss][cc][1][0]) ||
                    kel::checkTol(c.spanResults()._ml[ss][cc][1][l]) || kel::checkTol(maxMoment(s, 1, col));
        }
    for (int axis = 0; axis < (minor ? 2 : 1); ++axis) {
        detailHeads(axis == 0 ? "Major Axis" : "Minor Axis");
        TableRows table;
        addDetailRows(table, caseDetailRows(axis), columns == 1);
        table.write(c, out, 8, 9);
    }
    status4("");
    return true;
}

// axis 0: major (Vy, Mx, MaxdX); axis 1: minor (Vx, My, MaxdY). minor is set
// when an envelope carries out-of-plane shears or moments.
std::vector<std::vector<Row>> ForcesSection::combinationDetailRows(int axis, bool& minor) {
    const int* v = axis == 0 ? vySlots : vxSlots;
    const int* m = axis == 0 ? mxSlots : mySlots;
    const std::vector<double> offset = spanOffsets();
    std::vector<std::vector<Row>> rows(static_cast<std::size_t>(spans));
    for (const st_envls* e : activeEnvelopes) {
        status4(format("Load Combination %s", e->description.c_str()));
        const std::vector<int> list = combinationsOf(*e);
        const auto* points = envelopePoints(*e);
        if (!points) continue;
        for (int s = 0; s < spans && static_cast<std::size_t>(s) < points->size(); ++s) {
            const auto& p = (*points)[static_cast<std::size_t>(s)];
            if (p.empty()) continue;
            Detail d;
            d.name = e->description;
            d.vStart = larger(p.front(), v[0], v[1]);
            d.vEnd = larger(p.back(), v[0], v[1]);
            d.mStart = larger(p.front(), m[0], m[1]);
            d.mEnd = larger(p.back(), m[0], m[1]);
            for (const auto& q : p) {
                keepLarger(d.axial, larger(q, axialSlots[0], axialSlots[1]));
                keepLarger(d.torsion, larger(q, torsionSlots[0], torsionSlots[1]));
            }
            // The peak between the ends from the span results, where the
            // shear is zero, as the load-case rows give it: the envelope's
            // points are only samples of the curve.
            const structure_report::PeakMoment peak = structure_report::spanPeak(c, s, axis, list, columns);
            d.mMax = peak.value;
            d.at = peak.at + offset[static_cast<std::size_t>(s)];
            for (int n : list)
                if (n <= columns && maxDeflection(s, axis, n - 1) != 0.0)
                    keepLarger(d.deflection, maxDeflection(s, axis, n - 1));
            minor = minor || kel::checkTol(larger(p.front(), vxSlots[0], vxSlots[1])) ||
                    kel::checkTol(larger(p.back(), vxSlots[0], vxSlots[1])) ||
                    kel::checkTol(larger(p.back(), mySlots[0], mySlots[1]));
            rows[static_cast<std::size_t>(s)].push_back(detailRow(d, axis == 0 ? "%7.2f" : "%7.1f"));
        }
        c.FreeVMD();
    }
    return rows;
}

bool ForcesSection::combinationDetails() {
    if (!envelopesReadable()) return false;
    detailHeads("Major Axis");
    if (!readStations()) return false;
    bool minor = false;
    TableRows major;
    addDetailRows(major, combinationDetailRows(0, minor), activeEnvelopes.size() == 1);
    major.write(c, out, 8, 9);
    if (minor) {
        detailHeads("Minor Axis");
        TableRows table;
        bool unused = false;
        addDetailRows(table, combinationDetailRows(1, unused), activeEnvelopes.size() == 1);
        table.write(c, out, 8, 9);
    }
    status4("");
    return true;
}

void ForcesSection::reactions() {
    c.printfRTF(out, 14);
    c.printfRTF(out, 15, combinationKinds ? "Comb." : "Case", kel::unitSymbol(force.abbr()),
                kel::unitSymbol(force.abbr()), kel::unitSymbol(force.abbr()), kel::unitSymbol(moment.abbr()),
                kel::unitSymbol(moment.abbr()));
    TableRows rows;
    int supportNumber = 0;
    auto row = [&](bool first, const std::string& name, const Reaction& r) {
        rows.add({first ? format("%d", supportNumber) : std::string(), name,
                  format("%7.1f", Force(r.px).conv()), format("%7.1f", Force(r.pz).conv()),
                  format("%7.1f", Force(r.py).conv()), format("%7.1f", Moment(r.mz).conv()),
                  format("%7.1f", Moment(r.mx).conv())});
    };
    // The supports: the nodes held in at least one translation.
    std::vector<const ninfo*> supports;
    for (int position : c.nodeOrder) {
        if (position < 1 || position > static_cast<int>(c.nodes.size())) continue;
        const ninfo& n = c.nodes[static_cast<std::size_t>(position - 1)];
        if (n.activity == 1 && (n.code[0] != 0 || n.code[1] != 0 || n.code[2] != 0)) supports.push_back(&n);
    }
    for (const ninfo* node : supports) {
        rewind();
        int reactionColumns = 0, local = 0;
        if (c.ReadReact(results, index, node->number, FIRST_ORDER_ANALYSIS,
                        combinationKinds ? DISPLAY_COMBINATIONS : DISPLAY_CASES, reactionColumns,
                        local) != 1 ||
            !c.spanResults()._reacts) {
            c.spanResults()._freeReact();
            continue;
        }
        ++supportNumber;
        const std::size_t firstRow = rows.size();
        // A support whose axes are turned (an inclined column's braced
        // points) has its reactions in those axes in the results file; the
        // table's headings are global, so they are turned back first.
        double toGlobal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const bool turned = local != 0 && (node->alpha != 0.0 || node->beta != 0.0 || node->gamma != 0.0);
        if (turned) {
            double R[9];
            kel::trans3d(node->alpha, node->beta, node->gamma, R);
            kel::mattrn(R, toGlobal, 3, 3);
        }
        auto column = [&](int col) {
            double v[6];
            for (int k = 0; k < 6; ++k) v[k] = c.spanResults()._reacts[k][col];
            if (turned) {
                double g[6];
                kel::vrmat(toGlobal, v, g);
                std::copy(g, g + 6, v);
            }
            return Reaction{v[0], v[1], v[2], v[3], v[5]};
        };
        SummaryRows largest;
        bool first = true;
        if (!combinationKinds) {
            for (int col = 0; col < reactionColumns; ++col) {
                const Reaction r = column(col);
                if (!r.carriesForce()) continue;
                if (kind == OUT_CASE_DETAILS) {
                    row(first, caseName(col + 1), r);
                    first = false;
                } else {
                    largest.keep(r, caseName(col + 1));
                }
            }
        }
        // A support that one combination presses and another lifts: the row of
        // the other sign than the largest vertical reaction, after it.
        ReactionSigns overall;
        auto oppositeRow = [&](const ReactionSigns& signs, double largestPy) {
            const int col = signs.opposite(largestPy);
            if (col < 0) return;
            const Reaction r = column(col);
            row(false, structure_report::oppositeReactionName(combinationName(col + 1), r.py), r);
        };
        if (combinationKinds) {
            for (const st_envls* e : activeEnvelopes) {
                Reaction envelope;
                ReactionSigns signs;
                for (int n : combinationsOf(*e))
                    if (n >= 1 && n <= reactionColumns) {
                        envelope.keep(column(n - 1));
                        signs.offer(n - 1, column(n - 1).py);
                    }
                overall.offer(signs);
                if (kind == OUT_COMB_DETAILS) {
                    row(first, e->description, envelope);
                    first = false;
                    oppositeRow(signs, envelope.py);
                } else {
                    largest.keep(envelope, e->description);
                }
            }
        }
        if (kind == OUT_CASE_SUMMARY || kind == OUT_COMB_SUMMARY) {
            const std::vector<std::size_t> order = largest.order();
            if (order.empty()) row(true, std::string(), Reaction{});
            for (std::size_t i = 0; i < order.size(); ++i)
                row(i == 0, largest.names[order[i]], largest.reactions[order[i]]);
            if (kind == OUT_COMB_SUMMARY && !order.empty()) oppositeRow(overall, largest.reactions[order[0]].py);
        }
        rows.keepTogether(firstRow);
        c.spanResults()._freeReact();
    }
    rows.write(c, out, 16, 17);
}

} // namespace

void contColumn::outputForces(std::ostream& out, OutputTypes kind) {
    if (loadRTF(structure_report::templatePath(project, "ptoxco04.rtf").c_str()) != 1) return;
    std::ifstream results(structure_report::resultsPath(project, "out"), std::ios::binary);
    std::ifstream index(structure_report::resultsPath(project, "idx"), std::ios::binary);
    if (!results || !index) return;
    if (elementMap.empty() || elementMap[0] < 1 || elementMap[0] > static_cast<int>(elements.size())) return;
    const std::size_t record = static_cast<std::size_t>(elementMap[0] - 1);
    curElement = elements[record];
    project->SetMessage2("Member 1");
    project->UpdateStatus();

    ForcesSection section(*this, out, kind, results, index, record);
    bool complete = false;
    switch (kind) {
    case OUT_CASE_SUMMARY:
    case OUT_COMB_SUMMARY:
        complete = section.summary();
        break;
    case OUT_CASE_DETAILS:
        complete = section.caseDetails();
        break;
    case OUT_COMB_DETAILS:
        complete = section.combinationDetails();
        break;
    }
    if (complete) section.reactions();
}
