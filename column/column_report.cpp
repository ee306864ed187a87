// The column's structure report: the document with its page header, the
// title block, then the geometry, loads, forces and design sections that the
// report switches ask for, each from its template of the reports folder.

#include "column/column_report.h"

#include "member/structure_report.h"
#include "codes/codes.h"
#include "column/cont_column.h"
#include "core/global_data.h"
#include "core/number_routines.h"
#include "core/report_texts.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/results_state.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

using structure_report::format;
using structure_report::lengthText;
using structure_report::resultsPath;
using structure_report::templatePath;

namespace column_report {

std::string baseFixityText(int fixity, unsigned perCent) {
    switch (fixity) {
    case BASE_50_PERCENT:
        return "to be 50 % fixed";
    case BASE_FIXED:
        return "to be fixed";
    case BASE_USER:
        return "to be " + std::to_string(perCent) + " % fixed";
    default:
        return "to be pinned";
    }
}

bool listedLoad(const contColumnLoads& l) {
    switch (l.GetType()) {
    case LOAD_CONC:
        return l.GetConc() != 0.0;
    case LOAD_UNIF:
        return l.GetUnif() != 0.0;
    case LOAD_LINR:
        return l.GetLinrBeg() != 0.0 || l.GetLinrEnd() != 0.0;
    default:
        return false;
    }
}

} // namespace column_report

int contColumn::CreateReports() {
    if (structure_report::reportPath(project).empty()) return -1;
    std::ostringstream out;
    setupHeaderRTF(out);
    // A column has no one-page form: the title, then the switched sections.
    outputTitle(out);
    const int result = structure_report::writeSwitchedSections(*this, out, *reportSwitches);
    return structure_report::finishReport(*this, out, result);
}

void contColumn::outputTitle(std::ostream& out) {
    if (loadRTF(templatePath(project, "ptoxco01.rtf").c_str()) != 1) return;
    printfRTF(out, 6);
}

void contColumn::outputGeomData(std::ostream& out) {
    if (loadRTF(templatePath(project, "ptoxco02.rtf").c_str()) != 1) return;

    std::ifstream results(resultsPath(project, "out"), std::ios::binary);
    std::ifstream index(resultsPath(project, "idx"), std::ios::binary);
    bool points = false;
    if (results && index) points = ReadVMD(results, index, -1, FIRST_ORDER_ANALYSIS, DISPLAY_CASES) == 1;
    if (!points) FreeVMD();

    printfRTF(out, 6);
    // The column is the model's first element; a model without one has no
    // span rows to give.
    std::size_t record = 0;
    bool element = false;
    if (!elementMap.empty()) {
        const int at = elementMap[0];
        element = at >= 1 && at <= static_cast<int>(elements.size());
        if (element) record = static_cast<std::size_t>(at - 1);
    }
    if (points && element) {
        const std::string unit = kel::unitSymbol(Length().abbr());
        printfRTF(out, 7, unit, unit, unit, unit, unit);
        // Design option 1 gives the unbraced lengths; it stays the current option.
        DesignOption* o = option(1);
        const double c = std::cos(elevationValue());
        const double s = std::sin(elevationValue());
        const int spans = std::max(1, elements[record].span_count);
        const auto& spanPoints = this->results().vmd[record];
        double sumH = 0.0, sumV = 0.0, sumL = 0.0;
        for (int i = 0; i < spans; ++i) {
            double L = 0.0;
            if (static_cast<std::size_t>(i) < spanPoints.size() &&
                !spanPoints[static_cast<std::size_t>(i)].empty())
                L = spanPoints[static_cast<std::size_t>(i)].back()[11];
            double lx = 0.0, kx = 0.0, ly = 0.0, ky = 0.0;
            if (auto* timber = dynamic_cast<TimberOption*>(o)) {
                // The lengths the timber check buckles the span over: a 0
                // (a stud held by its sheathing) is braced, not the span.
                timber->ColumnUnbracedLengths(i, L, MemberLengthsForLx(), lx, ly);
            } else if (o) {
                o->GetStabilityFactors(i, L, lx, kx, ly, ky);
                if (lx == 0.0) lx = L;
                if (ly == 0.0) ly = L;
            }
            sumH += L * c;
            sumV += L * s;
            sumL += L;
            printfRTF(out, 8, format("%d", i + 1), lengthText(kel::pround(L * c, 4)),
                      lengthText(kel::pround(L * s, 4)), lengthText(kel::pround(L, 4)),
                      lengthText(kel::pround(lx, 4)), lengthText(kel::pround(ly, 4)));
        }
        printfRTF(out, 9, lengthText(kel::pround(sumH, 4)), lengthText(kel::pround(sumV, 4)),
                  lengthText(kel::pround(sumL, 4)));
    }
    printfRTF(out, 10);
    printfRTF(out, 11);
    const Rotation elevation(elevationValue());
    const Rotation roll(rollValue());
    if (std::fabs(elevationValue()) >= 0.0001)
        printfRTF(out, 12, format("%g %s", elevation.conv(), kel::unitSymbol(elevation.abbr())));
    if (std::fabs(rollValue()) >= 0.0001)
        printfRTF(out, 13, format("%g %s", roll.conv(), kel::unitSymbol(roll.abbr())));
    printfRTF(out, 14, "Bottom is ", column_report::baseFixityText(GetBaseFixity(), GetPerCentFix()));
    if (GetTopIsCantilever()) printfRTF(out, 15);
    printfRTF(out, 16);
    printfRTF(out, 17);
    FreeVMD();
}

void contColumn::outputLoadData(std::ostream& out) {
    if (loadRTF(templatePath(project, "ptoxco03.rtf").c_str()) != 1) return;

    int count = 0;
    bool force = false, distributed = false, moment = false;
    for (const auto& slot : loads) {
        if (!column_report::listedLoad(*slot)) continue;
        ++count;
        if (slot->GetType() != LOAD_CONC)
            distributed = true;
        else if (slot->isMoment())
            moment = true;
        else
            force = true;
    }
    const std::string lengthUnit = kel::unitSymbol(Length().abbr());
    int written = 0;
    for (const auto& slot : loads) {
        contColumnLoads& l = *slot;
        if (!column_report::listedLoad(l)) continue;
        if (written == 0) {
            const std::string heads =
                structure_report::unitHeads(*this, force ? 1 : 0, distributed ? 1 : 0, moment ? 1 : 0);
            printfRTF(out, 6);
            printfRTF(out, 7, lengthUnit, lengthUnit, heads, heads, lengthUnit, lengthUnit);
        }
        ++written;
        printfRTF(out, 8, l.GetDescr());
        const int type = l.GetType();
        const structure_report::LoadRowTexts row = structure_report::loadRowTexts(*this, l);
        // Plain decimals: an intensity of 1500 is never printed as 1.5e+03.
        // The head lists every unit of the table ("lb, pli"): each value
        // names its own, so that a row reads alone.
        const std::string unit = type == LOAD_CONC ? (l.isMoment() ? kel::unitSymbol(Moment().abbr())
                                                                   : kel::unitSymbol(Force().abbr()))
                                                   : kel::unitSymbol(Load().abbr());
        const std::string first = structure_report::plainNumber(type == LOAD_CONC   ? l.GetConc()
                                                                : type == LOAD_UNIF ? l.GetUnif()
                                                                                    : l.GetLinrBeg()) +
                                  " " + unit;
        const std::string second =
            type == LOAD_LINR ? structure_report::plainNumber(l.GetLinrEnd()) + " " + unit : std::string();
        printfRTF(out, written == count ? 10 : 9, row.caseName, row.typeName, l.GetLoadCompName(), row.starts,
                  row.loadLength, first, second, l.GetOffsetX(), l.GetOffsetY());
    }

    const Codes& code = *PCode();
    if (code.GetBldgCode() == 3) {
        printfRTF(out, 11);
        printfRTF(out, 12, code.GetLoadsActDown() ? "down" : "up");
        printfRTF(out, 13);
        if (code.GetPatternLive())
            printfRTF(out, 14, format("%d", structure_report::unloadedSpanPerCent(code)));
        printfRTF(out, 15, code.GetInclSelfWt() ? "is" : "is not");
        printfRTF(out, 16);
    }
}

int contColumn::outputDesign(std::ostream& out, int designData, DCTypes level, int sectionsSoFar) {
    // The column has one design option; it is left the current one.
    DesignOption* o = option(1);
    if (!o || o->GetActive() != 1) return 1;
    const std::string path = project->PFileSystem()->GetFname() +
                             (o->GetDesignType() == MATL_TIMBER ? "timber.out" : "design.out");
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in) return -1;
    int result = 1;
    if (level == DC_SINGLELINE) {
        o->outputSingleLineReport(in, out, 1, elementCount, designData);
    } else {
        ColumnWindows* windows = installedColumnWindows();
        result = structure_report::writeDesignBlocks(
            *this, out, *o, 1, in, elementCount, designData, level, sectionsSoFar,
            [&](int member) { return windows ? windows->chooseSolutions(*this, 1, member) : 1; },
            [&] { outputTitle(out); });
    }
    std::fclose(in);
    return result;
}
