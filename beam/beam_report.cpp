// The beam's structure report: the document with its page header, then the
// one-page summary or the title with the geometry, loads, forces and design
// sections that the report switches ask for, each from its template of the
// reports folder.

#include "beam/beam_report.h"

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "core/measured_distance.h"
#include "core/number_routines.h"
#include "core/report_texts.h"
#include "core/text_routines.h"
#include "model/design_option.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/list_walk.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace beam_report {

bool listedLoad(const contBeamLoads& l) {
    switch (l.GetType()) {
    case LOAD_CONC: return l.GetConc() != 0.0;
    case LOAD_UNIF: return l.GetUnif() != 0.0;
    case LOAD_LINR: return l.GetLinrBeg() != 0.0 || l.GetLinrEnd() != 0.0;
    default: return false;
    }
}

ListedLoads listedLoads(contBeam& beam) {
    ListedLoads listed;
    for (int slot = 0; slot < contBeam::loadSlots; ++slot)
        if (const contBeamLoads& l = *beam.load(slot); listedLoad(l)) {
            ++listed.count;
            (l.GetType() == LOAD_CONC ? listed.concentrated : listed.distributed) = true;
        }
    listed.heads = structure_report::unitHeads(beam, listed.concentrated ? 1 : 0, listed.distributed ? 1 : 0, 0);
    return listed;
}

double firstLoadValue(const contBeamLoads& l) {
    const int type = l.GetType();
    return type == LOAD_CONC ? l.GetConc() : type == LOAD_UNIF ? l.GetUnif() : l.GetLinrBeg();
}

double slopeFactor(int beamType, double rise, double run) {
    if (beamType != BEAM_ROOF || rise == 0.0) return 1.0;
    return std::cos(std::atan(rise / kel::check0(run)));
}

} // namespace beam_report

using beam_report::format;
using beam_report::lengthText;

int contBeam::chooseSolutions(int optionNumber, int member) {
    BeamWindows* w = installedBeamWindows();
    return w ? w->chooseSolutions(*this, optionNumber, member) : 1;
}

bool contBeam::printsSolution(DesignOption& o, int solution, int solutions) {
    return structure_report::printsSolution(o, solution, solutions);
}

int contBeam::CreateReports() {
    if (structure_report::reportPath(project).empty()) return -1;
    std::ostringstream out;
    setupHeaderRTF(out);

    int active = 0;
    DesignType lastType = MATL_TIMBER;
    const int current = GetDesignRecord();
    for (int i = 1; i <= designSlots; ++i) {
        DesignOption* o = option(i);
        if (o && o->GetActive()) {
            ++active;
            lastType = o->GetDesignType();
        }
    }
    option(current);

    int geometry = 0, loads = 0, designData = 0;
    LCTypes caseLevel = LC_NONE, combLevel = LC_NONE;
    DCTypes designLevel = DC_NONE;
    reportSwitches->GetOptions(&geometry, &loads, &designData, &caseLevel, &combLevel, &designLevel);

    int result = 1;
    const bool onePage = elementCount == 1 && active == 1 && lastType == MATL_TIMBER && !geometry && !loads &&
                         caseLevel == LC_NONE && combLevel == LC_NONE && designLevel == DC_NONE;
    if (onePage) {
        result = outputOnePage(out);
    } else {
        outputTitle(out);
        result = structure_report::writeSwitchedSections(*this, out, *reportSwitches);
    }
    return structure_report::finishReport(*this, out, result);
}

void contBeam::outputTitle(std::ostream& out) {
    if (loadRTF(beam_report::templatePath(project, "ptoxbm01.rtf").c_str()) != 1) return;
    printfRTF(out, 6);
}

void contBeam::outputGeomData(std::ostream& out) {
    if (loadRTF(beam_report::templatePath(project, "ptoxbm02.rtf").c_str()) != 1) return;
    const double c = beam_report::slopeFactor(beamType, rise, run);

    std::ifstream results(beam_report::resultsPath(project, "out"), std::ios::binary);
    std::ifstream index(beam_report::resultsPath(project, "idx"), std::ios::binary);
    bool points = false;
    if (results && index) points = ReadVMD(results, index, -1, FIRST_ORDER_ANALYSIS, DISPLAY_CASES) == 1;
    if (!points) FreeVMD();

    printfRTF(out, 6);
    const Length length;
    const SectionDepth depth;
    const std::string lengthUnit = kel::unitSymbol(length.abbr());
    const std::string depthUnit = kel::unitSymbol(depth.abbr());
    printfRTF(out, 7, lengthUnit, lengthUnit, depthUnit, depthUnit);

    auto widthText = [](const ninfo* support) -> std::string {
        if (!support || support->support_width[0] == 0.0) return "";
        SectionDepth w(kel::pround(support->support_width[0], 4));
        return format("%g", w.conv());
    };
    double x0 = 0.0, sumH = 0.0, sumL = 0.0, lastLm = 0.0;
    for (int k = 1; k <= elementCount && k <= static_cast<int>(elementMap.size()); ++k) {
        const int at = elementMap[static_cast<std::size_t>(k - 1)];
        if (at < 1 || at > static_cast<int>(elements.size())) continue;
        const elinfo& el = elements[static_cast<std::size_t>(at - 1)];
        if (el.group != 1) continue;
        printfRTF(out, 8, format("%d", k));
        if (!points) continue;
        std::vector<const ninfo*> supports;
        for (const ninfo* n : drawingNodes())
            if (n->isElementConnected(el.number) && n->code[1] != 0) supports.push_back(n);
        std::stable_sort(supports.begin(), supports.end(), [](const ninfo* a, const ninfo* b) { return a->x < b->x; });
        const ninfo* first = nodeNumbered(std::abs(el.node1));
        const ninfo* last = nodeNumbered(std::abs(el.node2));
        double Hm = 0.0, Lm = 0.0;
        const std::size_t record = static_cast<std::size_t>(at - 1);
        const int spans = std::max(1, el.span_count);
        // The ends of the spans are the member's end nodes and the supports
        // between them: lengths and bearings come from the node positions, so
        // that a sloping member neither gathers the rounding of its spans'
        // lengths nor misses a bearing by it.
        std::vector<const ninfo*> ends;
        if (first && last) {
            ends.push_back(first);
            for (const ninfo* n : supports)
                if (n != first && n != last && n->x > first->x + 0.0001 && n->x < last->x - 0.0001) ends.push_back(n);
            ends.push_back(last);
        }
        const bool fromNodes = static_cast<int>(ends.size()) == spans + 1;
        auto bearing = [](const ninfo* n) { return n->code[1] != 0 ? n : nullptr; };
        for (int s = 1; s <= spans; ++s) {
            double L = 0.0, H = 0.0;
            const ninfo* left = nullptr;
            const ninfo* right = nullptr;
            if (fromNodes) {
                const ninfo* a = ends[static_cast<std::size_t>(s - 1)];
                const ninfo* b = ends[static_cast<std::size_t>(s)];
                H = b->x - a->x;
                L = std::hypot(b->x - a->x, b->y - a->y);
                left = bearing(a);
                right = bearing(b);
            } else {
                if (record < this->results().vmd.size() &&
                    static_cast<std::size_t>(s - 1) < this->results().vmd[record].size() &&
                    !this->results().vmd[record][static_cast<std::size_t>(s - 1)].empty())
                    L = this->results().vmd[record][static_cast<std::size_t>(s - 1)].back()[11];
                H = L * c;
                std::vector<const ninfo*> inRange;
                for (const ninfo* n : supports)
                    if (n->x >= x0 - 0.0001 && n->x <= x0 + H + 0.0001) inRange.push_back(n);
                if (!inRange.empty()) {
                    if (s == 1 && inRange.front() != first) {
                        right = inRange.front();
                    } else {
                        left = inRange.front();
                        if (inRange.size() > 1) right = inRange[1];
                    }
                }
            }
            x0 += H;
            Hm += H;
            Lm += L;
            sumH += H;
            sumL += L;
            printfRTF(out, 9, format("%d", s), lengthText(kel::pround(H, 4)), lengthText(kel::pround(L, 4)), widthText(left),
                      widthText(right));
        }
        printfRTF(out, 10, lengthText(kel::pround(Hm, 4)), lengthText(kel::pround(Lm, 4)));
        lastLm = Lm;
    }
    if (points && sumL - lastLm > 0.0001) printfRTF(out, 10, lengthText(kel::pround(sumH, 4)), lengthText(kel::pround(sumL, 4)));
    printfRTF(out, 11);
    printfRTF(out, 12);
    const bool feetInch = Units::IsArchitecturalNotation() != 0;
    if (beamType == BEAM_ROOF) {
        printfRTF(out, 13, format("%g", rise), format("%g", run));
        const std::string eave = kel::reportLength(eaveHt.createString());
        printfRTF(out, 14, feetInch ? eave : eave + " " + lengthUnit);
    }
    if (beamType == BEAM_GRADE)
        printfRTF(out, 15, format("%g %s", subgradeModulus.conv(), kel::unitSymbol(subgradeModulus.abbr())));
    if (leftEndFixed && rightEndFixed)
        printfRTF(out, 16, "Both ends are", "fixed");
    else if (leftEndFixed)
        printfRTF(out, 16, "Left end is", "fixed");
    else if (rightEndFixed)
        printfRTF(out, 16, "Right end is", "fixed");
    printfRTF(out, 17, kel::reportLength(spacing.createString()),
              feetInch && Units::GetIOSystem() == US ? std::string() : lengthUnit);
    FreeVMD();
}

void contBeam::outputLoadData(std::ostream& out) {
    if (loadRTF(beam_report::templatePath(project, "ptoxbm03.rtf").c_str()) != 1) return;
    Codes& code = *PCode();
    const bool userCode = code.GetBldgCode() == 3;
    const double slopeRatio = rise / kel::check0(run);
    const double snow = userCode ? code.GetUserSnow() : code.GetSnow(0, slopeRatio);

    const Pressure pressure;
    const std::string pressureUnit = kel::unitSymbol(pressure.abbr());
    const double areaValues[] = {code.GetPostCompDead(), code.GetConstruction(), code.GetFloor(), code.GetRoof(),
                                 userCode ? code.GetUserWind() : 0.0, snow};
    bool anyArea = false;
    for (double v : areaValues) anyArea = anyArea || std::fabs(v) >= 0.0001;
    if (anyArea) {
        printfRTF(out, 36);
        printfRTF(out, 37, pressureUnit, pressureUnit, pressureUnit, pressureUnit, pressureUnit, pressureUnit);
        printfRTF(out, 38, format("%g", code.GetPostCompDead()), format("%g", code.GetConstruction()),
                  format("%g", code.GetFloor()), format("%g", code.GetRoof()),
                  userCode ? format("%g", code.GetUserWind()) : std::string("Varies"), format("%g", snow));
    }

    // User loads: only those with a value of their kind.
    const beam_report::ListedLoads listed = beam_report::listedLoads(*this);
    const Length length;
    const std::string lengthUnit = kel::unitSymbol(length.abbr());
    int written = 0;
    for (const auto& slot : loads) {
        contBeamLoads& l = *slot;
        if (!beam_report::listedLoad(l)) continue;
        if (written == 0) {
            printfRTF(out, 19);
            printfRTF(out, 20, lengthUnit, lengthUnit, listed.heads, listed.heads, lengthUnit);
        }
        ++written;
        printfRTF(out, 21, l.GetDescr());
        const int type = l.GetType();
        const structure_report::LoadRowTexts row = structure_report::loadRowTexts(*this, l);
        const std::string first = format("%g", beam_report::firstLoadValue(l));
        const std::string second = type == LOAD_LINR ? format("%g", l.GetLinrEnd()) : std::string();
        printfRTF(out, written == listed.count ? 23 : 22, row.caseName, row.typeName, row.starts, row.loadLength,
                  first, second, kel::reportLength(l.GetOffset()));
    }

    const int bldg = code.GetBldgCode();
    if (bldg >= 0 && bldg <= 2) {
        double speed = 0.0, codeSnow = 0.0;
        int usePostal = 0;
        double zip[6] = {};
        // 0: no row covers the postal code, and the outputs hold the code's
        // own entered values, which the loads were made from.
        const int postalFound = code.GetZipInfo(code.GetPostalCode(), zip[0], zip[1], zip[2], zip[3], zip[4], zip[5]);
        const bool postalRead = postalFound >= 0;
        for (double& v : zip)
            if (!postalRead || std::fabs(v) > 1e200) v = 0.0;
        const Velocity velocity;
        const std::string yesNo[2] = {"No", "Yes"};
        // The code's wind and snow load a roof only: a floor or grade beam
        // carries neither, and a table of them would read as if it did.
        const bool windAndSnowApply = beamType == BEAM_ROOF;
        if (bldg == 0) {
            usePostal = code.GetUBCUsePostal();
            speed = usePostal ? zip[0] : code.GetUBCWindSpeed();
            codeSnow = usePostal ? zip[1] : code.GetUBCSnow();
            printfRTF(out, 6, code.GetBldgCodeName());
            if (windAndSnowApply) {
                printfRTF(out, 7);
                printfRTF(out, 8);
                printfRTF(out, 9, kel::unitSymbol(velocity.abbr()), pressureUnit);
                printfRTF(out, 10, format("%g", speed), format("%g", code.GetUBCWindI()),
                          code.GetUBCExposureCatName(), yesNo[code.GetUBCWindOpen() ? 1 : 0],
                          format("%g", codeSnow));
            }
        } else {
            const bool boca = bldg == 1;
            usePostal = boca ? code.GetBOCAUsePostal() : code.GetSBCCIUsePostal();
            speed = usePostal ? (boca ? zip[4] : zip[2]) : (boca ? code.GetBOCAWindSpeed() : code.GetSBCCIWindSpeed());
            codeSnow = usePostal ? (boca ? zip[5] : zip[3]) : (boca ? code.GetBOCASnow() : code.GetSBCCISnow());
            const int base = boca ? 11 : 15;
            printfRTF(out, 6, code.GetBldgCodeName());
            if (windAndSnowApply) {
                printfRTF(out, base);
                printfRTF(out, base + 1);
                printfRTF(out, base + 2, kel::unitSymbol(velocity.abbr()), pressureUnit);
                printfRTF(out, base + 3, format("%g", speed),
                          format("%g", boca ? code.GetBOCAWindI() : code.GetSBCCIWindI()),
                          boca ? code.GetBOCAExposureCatName() : code.GetSBCCIExposureCatName(),
                          yesNo[(boca ? code.GetBOCAWindOpen() : code.GetSBCCIWindOpen()) ? 1 : 0],
                          format("%g", codeSnow),
                          format("%g", boca ? code.GetBOCASnowI() : code.GetSBCCISnowI()),
                          format("%g", boca ? code.GetBOCASnowCe() : code.GetSBCCISnowCe()),
                          format("%g", boca ? code.GetBOCASnowCt() : code.GetSBCCISnowCt()));
            }
        }
        printfRTF(out, 24);
        printfRTF(out, 25, code.GetLoadsActDown() ? "down" : "up");
        const double force = bldg == 0 ? code.GetUBCConcForce() : bldg == 1 ? code.GetBOCAConcForce() : code.GetSBCCIConcForce();
        const int garage = bldg == 0 ? code.GetUBCIsGarage() : bldg == 1 ? code.GetBOCAIsGarage() : code.GetSBCCIIsGarage();
        // The heading of the code's concentrated load, with the load under it:
        // alone it read as a list left empty.
        if (force != 0.0 && beamType == BEAM_FLOOR) {
            printfRTF(out, 26);
            printfRTF(out, 27, garage ? "Garage floor" : "Floor",
                      format("%g %s", force, kel::unitSymbol(Force().abbr())));
        }
        // The report names the postal code only when its row gave the values.
        if (windAndSnowApply && usePostal && postalFound == 1)
            printfRTF(out, 28, structure_report::postalCodeText(code.GetPostalCode()));
        if (code.GetPatternLive()) printfRTF(out, 29, format("%d", structure_report::unloadedSpanPerCent(code)));
        if (code.GetUseLLReduction()) printfRTF(out, 30);
    } else {
        printfRTF(out, 24);
        printfRTF(out, 25, code.GetLoadsActDown() ? "down" : "up");
        if (code.GetPatternLive()) printfRTF(out, 29, format("%d", structure_report::unloadedSpanPerCent(code)));
    }
    printfRTF(out, 31, code.GetInclSelfWt() ? "is" : "is not");
}

int contBeam::outputDesign(std::ostream& out, int designData, DCTypes level, int sectionsSoFar) {
    const int current = GetDesignRecord();
    for (int i = 1; i <= designSlots; ++i) {
        DesignOption* o = option(i);
        if (!o || !o->GetActive()) continue;
        const std::string path =
            project->PFileSystem()->GetFname() + (o->GetDesignType() == MATL_TIMBER ? "timber.out" : "design.out");
        FILE* in = std::fopen(path.c_str(), "r");
        if (!in) continue;
        if (level == DC_SINGLELINE) {
            o->outputSingleLineReport(in, out, i, elementCount, designData);
            std::fclose(in);
            continue;
        }
        const int written = structure_report::writeDesignBlocks(
            *this, out, *o, i, in, elementCount, designData, level, sectionsSoFar,
            [&](int member) { return chooseSolutions(i, member); }, [&] { outputTitle(out); });
        std::fclose(in);
        if (written == -1) {
            option(current);
            return -1;
        }
    }
    option(current);
    return 1;
}
