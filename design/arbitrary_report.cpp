// The report of the user-material option: the material and section of a
// member and its largest reactions, stresses and deflections, per member or
// as one table of the option's members, filled into the template
// ptoxar01.rtf.

#include "core/report_texts.h"
#include "design/arbitrary_option.h"

#include "core/measured_distance.h"
#include "core/number_routines.h"
#include "core/units.h"
#include "design/report_text.h"
#include "materials/name_tables.h"
#include "model/structure.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace design_report;

namespace {

// Template lines.
constexpr int LinePropertiesHeading = 7, LineMember = 8, LineMaterial = 9, LineFirstProperty = 10;
constexpr int LineSummaryHeading = 16, LineSummaryUnits = 17, LineSummaryValues = 18, LineSummaryPlaces = 19;
constexpr int LineDetailsHeading = 20, LineDetailsUnits = 21, LineSpan = 22, LineSpanValues = 23,
              LineSpanPlaces = 24;
constexpr int LineHangers = 25, LineMemberHeading = 26, LineOptionHeading = 27;
constexpr int LineTableUnits = 28, LineTableRow = 29, LineTableLastRow = 30, LineOneRowUnits = 31,
              LineOneRow = 32;

// Sizes the arrays in Largest and the text rows below. Indices 0 to 6 must keep the same meaning
// in columnQuantity, largestOf and the template's columns.
constexpr int Columns = 7;

// The quantity of result column c (0-based): a force, four stresses, two
// deflections.
Units columnQuantity(int c, double value) {
    // The class chosen here decides both the conversion factor and the unit label of a column, so
    // values and headings can't disagree.
    if (c == 0) return Force(value);
    if (c <= 4) return Stress(value);
    return Displacement(value);
}

// The value of largest magnitude per column, kept with its sign, and the place where it occurs.
struct Largest {
    double value[Columns] = {};
    double at[Columns] = {};
    void keep(int c, double v, double where) {
        // The comparison is strict, so the first of two equal magnitudes stays: -5 at 0 followed
        // by 5 at 10 keeps -5 at 0. While the held value is still zero any new one is taken, so a
        // column of zeros also gets a location, that of the last value offered.
        if (std::fabs(v) > std::fabs(value[c]) || value[c] == 0) {
            value[c] = v;
            at[c] = where;
        }
    }
};

// The distance of span end point p (0 at the member's start) from the start.
double pointAt(const mdes& r, int p) {
    // Adds up the spans before the point: with spans of 10 and 12, point 0 gives 0, point 1 gives
    // 10 and point 2 gives 22. The second bound keeps the index inside spanlength.
    double x = 0.0;
    for (int k = 0; k < p && k < mdes::Spans; ++k) x += r.spanlength[k];
    return x;
}

// The seven values of solution s over the spans first..last of the record
// (column 1 over their end points, located at the support that carries it).
Largest largestOf(const mdes& r, int s, int first, int last) {
    // Passing the same span as first and last gives the values of that span alone. The reactions
    // are not stored per solution, so column 1 is the same for every solution s.
    Largest out;
    for (int i = first; i <= last && i < mdes::Spans; ++i) {
        // Both ends of each span are offered, so an inner support comes up twice; the repeat has
        // an equal magnitude and changes nothing. Offering the maximum and the minimum lets uplift
        // win: 500 and -800 leave -800.
        for (int p : {i, i + 1}) {
            if (p >= mdes::Points) continue;
            out.keep(0, r.maxry[p], pointAt(r, p));
            out.keep(0, r.minry[p], pointAt(r, p));
        }
        // From here on the places come from the record as stored, not from pointAt.
        out.keep(1, r.fa[s][i], r.fa_loc[s][i]);
        out.keep(2, r.fbx[s][i], r.fbx_loc[s][i]);
        out.keep(3, r.fby[s][i], r.fby_loc[s][i]);
        out.keep(4, r.fvy[s][i], r.fvy_loc[s][i]);
        out.keep(5, r.mlldeflx[s][i], r.lldeflxloc[s][i]);
        out.keep(6, r.mtldeflx[s][i], r.tldeflxloc[s][i]);
    }
    return out;
}

// Display texts of the values: rounded in internal units first when
// `twice` (2 decimals for forces and stresses, 4 for deflections), then
// converted and rounded (3, respectively 4 decimals).
std::array<std::string, Columns> valueTexts(const Largest& l, bool twice) {
    std::array<std::string, Columns> out;
    for (int c = 0; c < Columns; ++c) {
        const int decimals = c < 5 ? 3 : 4;
        // The extra rounding can change the last digits shown. Where display and internal units
        // agree, a stress of 12.3456 becomes 12.35 when rounded twice, but 12.346 when rounded
        // once.
        const double internal = twice ? kel::pround(l.value[c], c < 5 ? 2 : 4) : l.value[c];
        out[static_cast<std::size_t>(c)] =
            number("%g", kel::pround(columnQuantity(c, internal).conv(), decimals));
    }
    return out;
}

std::array<std::string, Columns> placeTexts(const Largest& l) {
    std::array<std::string, Columns> out;
    for (int c = 0; c < Columns; ++c) out[static_cast<std::size_t>(c)] = lengthText(l.at[c]);
    return out;
}

std::array<std::string, Columns> unitLabels() {
    std::array<std::string, Columns> out;
    // The quantity is built with 0.0 because only its unit abbreviation is wanted.
    for (int c = 0; c < Columns; ++c)
        out[static_cast<std::size_t>(c)] = kel::unitSymbol(columnQuantity(c, 0.0).abbr());
    return out;
}

template <std::size_t N> std::vector<std::string> list(const std::array<std::string, N>& texts) {
    return {texts.begin(), texts.end()};
}

} // namespace

// Uses PStructure() without a null test and expects the template to be loaded; both callers see to
// that first.
void ArbitraryOption::writePropertyLines(std::ostream& report, int member, const std::string& sectionName) {
    Structure& s = *PStructure();
    char name[256];
    double E[3] = {}, G[2] = {}, thermal = 0, density = 0;
    ReadMaterial(name, &E[0], &E[1], &E[2], &G[0], &G[1], &thermal, &density);
    double v[12] = {};
    char section[256];
    ReadSection(section, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                &v[11]);
    // The order must follow the parameters of ReadSection, as the array is filled by position.
    const double width = v[0], depth = v[1], area = v[2], ix = v[3], iy = v[4], ixy = v[5], cw = v[6],
                 torsion = v[7], sx = v[8], sy = v[9], sfx = v[10], sfy = v[11];
    printLine(s, report, LinePropertiesHeading, {});
    printLine(s, report, LineMember, {integer(member), sectionName});
    printLine(s, report, LineMaterial, {name});
    ThermalCoeff coefficient(thermal);
    const std::string thermalText =
        number("%g", coefficient.conv()) + " " + kel::unitSymbol(coefficient.abbr());
    // The second argument of Properties is the power of length: 1 for width, 2 for area, 3 for
    // section moduli, 4 for inertias and 6 for cw. Each of the six lines pairs one material value
    // with two section values.
    printLine(
        s, report, LineFirstProperty,
        {withUnit(Modulus(E[0]), 3), withUnit(Properties(width, 1), 2), withUnit(Properties(ixy, 4), 2)});
    printLine(
        s, report, LineFirstProperty + 1,
        {withUnit(Modulus(E[1]), 3), withUnit(Properties(depth, 1), 2), withUnit(Properties(area, 2), 2)});
    printLine(
        s, report, LineFirstProperty + 2,
        {withUnit(Modulus(G[0]), 3), withUnit(Properties(ix, 4), 2), withUnit(Properties(torsion, 4), 2)});
    // sfx here and sfy on the next line are printed as plain numbers, without a unit.
    printLine(s, report, LineFirstProperty + 3,
              {withUnit(Modulus(E[2]), 3), withUnit(Properties(sx, 3), 2), number("%g", sfx)});
    printLine(s, report, LineFirstProperty + 4,
              {withUnit(Density(density), 2), withUnit(Properties(iy, 4), 2), number("%g", sfy)});
    printLine(s, report, LineFirstProperty + 5,
              {thermalText, withUnit(Properties(sy, 3), 2), withUnit(Properties(cw, 6), 2)});
}

void ArbitraryOption::outputDesignData(std::ostream& report, int optionNumber, int member, int solution,
                                       int designData, DCTypes level) {
    // Material data requested with DC_NONE still goes on and prints the member heading and the
    // property lines; only when neither is wanted does nothing get written.
    if (!designData && level == DC_NONE) return;
    Structure* s = PStructure();
    if (!s) return;
    const std::string path = materials::programFolder(PProject()) + "reports/ptoxar01.rtf";
    if (s->loadRTF(path.c_str()) != 1) return;
    // This is the shared record, and it is not read here: the caller must have read or designed
    // this member beforehand, since the member argument is only printed.
    const mdes& r = memberDesign();
    // A solution out of range, such as -1, selects the record's picked one, or the first if the
    // pick is out of range too.
    if (solution < 0 || solution >= mdes::Solutions)
        solution = r.pick >= 0 && r.pick < mdes::Solutions ? r.pick : 0;
    const std::string sectionName = r.section_name[solution];
    // At least one span is reported even if the record holds none, and never more than its arrays
    // can hold.
    const int spans = std::max(1, std::min<int>(r.numspans, mdes::Spans));

    printLine(*s, report, LineMemberHeading,
              {integer(optionNumber), description, integer(member), sectionName});
    if (designData) writePropertyLines(report, member, sectionName);
    if (level == DC_SUMMARY) {
        const Largest l = largestOf(r, solution, 0, spans - 1);
        printLine(*s, report, LineSummaryHeading, {});
        printLine(*s, report, LineSummaryUnits, list(unitLabels()));
        printLine(*s, report, LineSummaryValues, list(valueTexts(l, true)));
        printLine(*s, report, LineSummaryPlaces, list(placeTexts(l)));
    }
    if (level == DC_DETAILS) {
        printLine(*s, report, LineDetailsHeading, {});
        printLine(*s, report, LineDetailsUnits, list(unitLabels()));
        for (int i = 0; i < spans; ++i) {
            // One span at a time, yet its reactions are still located from the member's start, as
            // pointAt measures from there.
            const Largest l = largestOf(r, solution, i, i);
            printLine(*s, report, LineSpan, {integer(i + 1)});
            printLine(*s, report, LineSpanValues, list(valueTexts(l, true)));
            printLine(*s, report, LineSpanPlaces, list(placeTexts(l)));
        }
    }
    if (level == DC_SUMMARY || level == DC_DETAILS) {
        // The hanger values belong to the whole member, so they follow once after either level.
        Force first(r.hanger1), second(r.hanger2);
        // A cantilever's free end has no hanger.
        const std::string firstValue = r.isleftcant ? "none" : number("%g", kel::pround(first.conv(), 3));
        const std::string firstUnit = r.isleftcant ? "" : kel::unitSymbol(first.abbr());
        const std::string secondValue = r.isrightcant ? "none" : number("%g", kel::pround(second.conv(), 3));
        const std::string secondUnit = r.isrightcant ? "" : kel::unitSymbol(second.abbr());
        printLine(*s, report, LineHangers, {firstValue, firstUnit, secondValue, secondUnit});
    }
}

// Works in two passes over the design file: the first finds the members to report and counts their
// rows, the second reads each again and prints it. The count is needed beforehand because a single
// row and the last row use their own template lines.
void ArbitraryOption::outputSingleLineReport(FILE* designFile, std::ostream& report, int optionNumber,
                                             int elementCount, int designData) {
    Structure* s = PStructure();
    if (!s || !designFile) return;
    const std::string path = materials::programFolder(PProject()) + "reports/ptoxar01.rtf";
    if (s->loadRTF(path.c_str()) != 1) return;
    char materialName[256];
    // Only the name is wanted, so the value pointers are null; the same name goes into every row.
    ReadMaterial(materialName, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

    const mdes& r = memberDesign();
    std::vector<int> members;
    int rows = 0;
    for (const int m : ListedMembers(elementCount)) {
        if (ReadMemberDesign(designFile, m, optionNumber) != 1 || r.num_sols < 1) continue;
        members.push_back(m);
        // Capped just as the printing loop below is, so that the count matches the rows printed.
        rows += std::min<int>(r.num_sols, mdes::Solutions);
    }
    if (rows == 0) return;

    printLine(*s, report, LineOptionHeading, {integer(optionNumber), description, memberList});
    if (designData) {
        // The material and section block names the first member it reports.
        ReadMemberDesign(designFile, members.front(), optionNumber);
        // Shows the section of that member's first solution. The record now holds this member,
        // which does no harm as the loop below reads its own.
        writePropertyLines(report, members.front(), r.section_name[0]);
    }
    printLine(*s, report, rows == 1 ? LineOneRowUnits : LineTableUnits, list(unitLabels()));
    int written = 0;
    bool closed = false;
    for (const int m : members) {
        // Each row takes the values of its own member's record.
        if (ReadMemberDesign(designFile, m, optionNumber) != 1) continue;
        const int spans = std::max(1, std::min<int>(r.numspans, mdes::Spans));
        for (int sol = 0; sol < r.num_sols && sol < mdes::Solutions; ++sol) {
            std::vector<std::string> row = {integer(m), materialName, r.section_name[sol]};
            const auto values = valueTexts(largestOf(r, sol, 0, spans - 1), false);
            row.insert(row.end(), values.begin(), values.end());
            ++written;
            // With three rows, the first two use LineTableRow and the third LineTableLastRow; a
            // single row uses LineOneRow.
            const int line = rows == 1 ? LineOneRow : written == rows ? LineTableLastRow : LineTableRow;
            closed = line == LineTableLastRow;
            printLine(*s, report, line, row);
        }
    }
    // If a member can't be read the second time, the count is never reached and the last-row line
    // stays unused. It is then printed with ten blank cells, for member, material, section and the
    // seven values, to end the table.
    if (rows > 1 && !closed) printLine(*s, report, LineTableLastRow, std::vector<std::string>(10, " "));
}
