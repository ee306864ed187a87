// Adjustment factors of the design values of timber members, after the NDS
// for wood construction: wet service, repetitive member, flat use, size, the
// Southern Pine size adjustments, column stability (NDS 3.7.1), beam
// stability (NDS 3.3.3) and volume (NDS 5.3.2).

#include "design/timber_factors.h"
#include "core/text_routines.h"
#include "design/timber_option.h"

#include "core/length_list.h"
#include "core/number_field.h"
#include "model/structure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace timber {

bool isSawn(int code) {
    switch (code) {
    case TT_SAWN:
    case TT_FLAT:
    case TT_SPACED:
    case TT_TNDLRMT:
    case TT_TNDLRIJ:
    case TT_USAWN:
    case TT_UFLAT:
    case TT_USPACED:
        return true;
    default:
        return false;
    }
}

bool isHeavy(int code) {
    return code == TT_HEAVY || code == TT_UHEAVY;
}

bool isGlulam(int code) {
    switch (code) {
    case TT_GENGLU:
    case TT_GLUWEST:
    case TT_GLUSOUTH:
    case TT_QVAIJCWS:
    case TT_QVAIJCSP:
    case TT_TNDLIJC:
    case TT_UGLULAMW:
    case TT_UGLULAMS:
    case TT_GLB:
        return true;
    default:
        return false;
    }
}

bool isSpaced(int code) {
    return code == TT_SPACED || code == TT_USPACED;
}

double guard(double divisor) {
    return std::fabs(divisor) < 1e-8 ? 0.0001 : divisor;
}

} // namespace timber

using namespace timber;

namespace {

// NDS Appendix G, Table G1: recommended design Ke for one end fixed against
// rotation and translation, the other free.
constexpr double cantileverBucklingFactor = 2.1;

// NDS 15.2.2: Kx = 2.5 for spacer blocks within l1/20 of the column ends
// (condition "a"); 3.0 needs them between l1/20 and l1/10, which the option
// cannot tell, so the smaller, safe value is taken.
constexpr double spacedColumnFixity = 2.5;

bool beginsWithDigit(const std::string& text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
}

// Machine-rated lumber of NDS Supplement Table 4C: machine stress rated
// grades are named by their bending value and modulus ("1650f-1.5E"),
// machine evaluated grades "M-10" to "M-31".
bool machineStressRated(const std::string& grade) {
    return beginsWithDigit(grade);
}
bool machineEvaluated(const std::string& grade) {
    return !grade.empty() && grade[0] == 'M';
}

} // namespace

void TimberOption::GetCM(double (&cm)[6]) const {
    static constexpr double sawn[6] = {0.85, 1.0, 0.97, 0.67, 0.8, 0.9};
    static constexpr double heavy[6] = {1.0, 1.0, 1.0, 0.67, 0.91, 1.0};
    static constexpr double glulam[6] = {0.8, 0.8, 0.875, 0.53, 0.73, 0.833};
    const double* values = nullptr;
    if (wetUse) {
        if (isSawn(timberType))
            values = sawn;
        else if (isHeavy(timberType))
            values = heavy;
        else if (isGlulam(timberType))
            values = glulam;
    }
    for (int i = 0; i < 6; ++i) cm[i] = values ? values[i] : 1.0;
}

void TimberOption::CheckCM(double cfComp, double cfBend, double faComp, double fbx, double (&cm)[6]) const {
    if (!isSawn(timberType)) return;
    // Wet lumber keeps its full bending value while Fb CF is at most 1150
    // psi, and its full compression value while Fc CF is at most 750 psi
    // (Supplement Tables 4A and 4B): a Southern Pine Non-Dense No. 1 2x12,
    // Fb 1150 psi, takes CM 1.0.
    constexpr double tolerance = 1e-6; // psi
    if (cfBend * fbx <= 1150 + tolerance) cm[0] = 1.0;
    if (cfComp * faComp <= 750 + tolerance) cm[4] = 1.0;
}

double TimberOption::GetCr(int plies, double joistSeries, double repetitiveUseFactor) const {
    if (!repetitiveUse) return 1.0;
    const bool closeOrBuiltUp = memberDesign.spacing <= 24.0001 || plies >= 3;
    switch (timberType) {
    case TT_SPACED:
    case TT_USPACED:
        return 1.15;
    case TT_SAWN:
    case TT_TNDLRMT:
    case TT_TNDLRIJ:
    case TT_USAWN:
        if (closeOrBuiltUp) return 1.15;
        break;
    case TT_QJI:
        if (std::fabs(joistSeries - 20) < 0.0001 || std::fabs(joistSeries - 32) < 0.0001) return 1.07;
        break;
    case TT_ORLLVL:
    case TT_FMLVL:
    case TT_QJSLVL:
    case TT_QJWLVL:
    case TT_TERVAN:
    case TT_YRLVL:
    case TT_ULVL:
        if (closeOrBuiltUp) return 1.04;
        break;
    default:
        break;
    }
    return StressTypeFlag == FORCE_GRADE ? repetitiveUseFactor : 1.0;
}

namespace {

// Beams and Stringers are graded for loads on their narrow face; loaded on
// the wide face they take the flat-use factors of NDS 1997 Supplement Table
// 4D: Select Structural 0.86 on Fb (1.00 on E), No. 1 0.74 on Fb and 0.90 on
// E, No. 2 1.00 on both. Posts and Timbers are graded for loads on either
// face. The grade's name tells the size class ("No. 1-Beams").
struct FlatUse {
    double bending = 1.0, modulus = 1.0;
};
FlatUse beamsAndStringersOnTheWideFace(const std::string& grade) {
    const std::string lower = kel::lowered(grade);
    auto has = [&lower](const char* part) { return lower.find(part) != std::string::npos; };
    if (!has("beams")) return {};
    if (has("select structural")) return {0.86, 1.0};
    if (has("no. 1") || has("no.1")) return {0.74, 0.90};
    return {};
}

} // namespace

double TimberOption::GetCfu(double a, double b) const {
    if (a > b) return 1.0;
    if (isHeavy(timberType))
        return a < b - 0.0001 ? beamsAndStringersOnTheWideFace(timberGradeName).bending : 1.0;
    switch (timberType) {
    case TT_SAWN:
    case TT_FLAT:
    case TT_SPACED:
    case TT_TNDLRMT:
    case TT_USAWN:
    case TT_UFLAT:
    case TT_USPACED:
        if (a < 3.49) return b < 3.49 ? 1.0 : b < 5.49 ? 1.1 : b < 9.25 ? 1.15 : 1.2;
        return b < 4.49 ? 1.0 : b < 9.25 ? 1.05 : 1.1;
    default:
        break;
    }
    if (isGlulam(timberType)) {
        return a < 2.501    ? 1.19
               : a < 3.126  ? 1.16
               : a < 5.126  ? 1.1
               : a < 6.751  ? 1.07
               : a < 8.751  ? 1.04
               : a < 12.001 ? 1.01
                            : 1.0;
    }
    return 1.0;
}

double TimberOption::GetCfuModulus(double a, double b) const {
    if (!isHeavy(timberType) || !(a < b - 0.0001)) return 1.0;
    return beamsAndStringersOnTheWideFace(timberGradeName).modulus;
}

void TimberOption::GetCf(double a, double b, double length, double& bending, double& tension,
                         double& compression) const {
    bending = tension = compression = 1.0;
    double d = std::max(a, b);
    if (d < 1e-8) d = 0.0001;
    const double t = std::min(a, b);
    const double r = 12.0 / d;
    switch (timberType) {
    case TT_GENLVL:
        bending = std::pow(r, 0.136);
        return;
    case TT_GENLSL:
    case TT_GENRIM:
    case TT_ULSL:
    case TT_ULSLRIM:
        bending = std::pow(r, 0.092);
        return;
    case TT_GENPSL:
    case TT_ORLLVL:
    case TT_ULVL:
    case TT_UPSL:
        bending = std::pow(r, 1.0 / 9.0);
        return;
    case TT_HEAVY:
    case TT_UHEAVY:
        if (d >= 11.99) bending = std::pow(r, 1.0 / 9.0);
        return;
    case TT_QJSLVL:
        if (d > 5.5) bending = std::pow(r, 1.0 / 9.0);
        return;
    case TT_QJWLVL:
        if (d > 3.5) bending = std::pow(r, 1.0 / 7.0);
        return;
    case TT_TERVAN:
        bending = std::min(std::pow(r, 0.25), 1.06);
        return;
    case TT_YRLVL:
        bending = std::pow(r, 1.0 / 9.0);
        if (length > 48.001) tension = std::pow(48.0 / length, 0.125);
        return;
    case TT_KSTAVE:
        bending = tension = compression = std::pow(r, 0.15);
        return;
    case TT_QUELLAM:
        bending = tension = compression = std::pow(r, 0.25);
        return;
    default:
        break;
    }
    if (!isSawn(timberType)) return;
    if (kel::iequals(timberClassName, "Southern Pine")) {
        // Table 4B carries the size effect in its width rows up to 12 in;
        // wider lumber takes the 12 in row times 0.9 on Fb, Ft and Fc.
        if (d >= 12.001) bending = tension = compression = 0.9;
        return;
    }
    // Table 4C values hold for every size of machine-rated lumber.
    if (machineStressRated(timberGradeName) || machineEvaluated(timberGradeName)) return;
    // Construction and Standard are graded in the 4 in width alone, and
    // their values stand as tabulated (Table 4A footnote: CF = 1.0).
    if (kel::iequals(timberGradeName, "Construction") || kel::iequals(timberGradeName, "Standard")) return;
    if (kel::iequals(timberGradeName, "Stud")) {
        if (d < 4.001) {
            bending = tension = 1.1;
            compression = 1.05;
        }
        return;
    }
    if (kel::iequals(timberGradeName, "Utility")) {
        if (d < 3.001) {
            bending = tension = 0.4;
            compression = 0.6;
        }
        return;
    }
    // NDS table 4A size factors; the thin column is for 2 and 3 in lumber.
    const bool thin = t < 3.001;
    if (d < 4.001)
        bending = 1.5, tension = 1.5, compression = 1.15;
    else if (d < 5.001)
        bending = 1.4, tension = 1.4, compression = 1.1;
    else if (d < 6.001)
        bending = 1.3, tension = 1.3, compression = 1.1;
    else if (d < 8.001)
        bending = thin ? 1.2 : 1.3, tension = 1.2, compression = 1.05;
    else if (d < 10.001)
        bending = thin ? 1.1 : 1.2, tension = 1.1, compression = 1.0;
    else if (d < 12.001)
        bending = thin ? 1.0 : 1.1, tension = 1.0, compression = 1.0;
    else
        bending = thin ? 0.9 : 1.0, tension = 0.9, compression = 0.9;
}

void TimberOption::SouthernPineAdjustValues(const std::string& gradeName, double dimension, double& ft,
                                            double& fc, double& fb, double& fv) {
    struct Row {
        const char* grade;
        double amounts[4][4]; // per bracket: Ft, Fc, Fb, Fv
    };
    static const Row rows[] = {
        {"Dense Select Structural",
         {{150, 100, 350, 10}, {300, 200, 600, 10}, {450, 250, 900, 10}, {550, 300, 1000, 10}}},
        {"Dense No. 1", {{150, 100, 250, 10}, {225, 200, 350, 10}, {325, 250, 550, 10}, {375, 300, 650, 10}}},
        {"Dense No. 2", {{100, 100, 250, 0}, {150, 200, 300, 0}, {200, 250, 500, 0}, {250, 300, 550, 0}}},
        // Fv of every Select Structural and No. 1 grade is 100 psi in the 2-4 in
        // widths and 90 psi from 5 in on (Table 4B), Non-Dense ones included.
        {"Non-Dense Select Structural",
         {{150, 100, 300, 10}, {250, 150, 550, 10}, {400, 200, 800, 10}, {450, 250, 900, 10}}},
        {"Non-Dense No. 1", {{100, 100, 200, 10}, {175, 150, 350, 10}, {250, 200, 500, 10}, {300, 200, 550, 10}}},
        {"Non-Dense No. 2", {{100, 100, 250, 0}, {150, 200, 300, 0}, {200, 250, 500, 0}, {250, 300, 550, 0}}},
        {"Select Structural",
         {{200, 100, 300, 10}, {300, 200, 550, 10}, {500, 250, 800, 10}, {550, 300, 950, 10}}},
        {"No. 1", {{150, 100, 200, 10}, {225, 200, 350, 10}, {325, 250, 550, 10}, {375, 250, 600, 10}}},
        {"No. 2", {{100, 50, 250, 0}, {175, 100, 300, 0}, {250, 150, 450, 0}, {275, 200, 525, 0}}},
    };
    if (dimension < 4.01) return;
    const int bracket = dimension < 6.01 ? 0 : dimension < 8.01 ? 1 : dimension < 10.01 ? 2 : 3;
    for (const Row& row : rows) {
        if (!kel::iequals(gradeName, row.grade)) continue;
        const double* amount = row.amounts[bracket];
        ft -= amount[0];
        fc -= amount[1];
        fb -= amount[2];
        fv -= amount[3];
        return;
    }
}

void TimberOption::CheckMaxLoad(int slot, double depth, double width) {
    if (slot < 0 || slot >= tdes::Solutions) return;
    tdes& r = memberDesign;
    r.cflag[slot] = r.billet[slot] = r.cantflag[slot] = 0;
    const int plies = r.numberunits[slot] > 0 ? r.numberunits[slot] : 1;
    if (StressTypeFlag == STRESS_GRADE) {
        if ((timberType == TT_ORLLVL || timberType == TT_FMLVL) && plies > 1) r.billet[slot] = 1;
    } else {
        auto near = [](double a, double b) { return std::fabs(a - b) < 0.0001; };
        double capacity = 1000; // pounds per ply
        if (timberType == TT_FMWI) {
            if (near(width, 2.625))
                capacity = near(depth, 9.25)    ? 1566
                           : near(depth, 11.25) ? 1960
                           : near(depth, 14)    ? 2217
                                                : 2227;
            else if (near(width, 3.5))
                capacity = near(depth, 9.25)    ? 1860
                           : near(depth, 11.25) ? 2200
                           : near(depth, 12)    ? 2340
                           : near(depth, 14)    ? 2405
                                                : 2421;
            else
                capacity = 10000;
        }
        const double load = PStructure() ? std::fabs(PStructure()->GetMaxConcLoad()) : 0.0;
        if (plies * capacity < load) r.cflag[slot] = 1;
    }
    if (timberType == TT_ORLTLI || timberType == TT_FMI || timberType == TT_QJI || timberType == TT_ASHCOM) {
        if (r.maxlclen[slot] != 0 || r.maxrclen[slot] != 0) r.cantflag[slot] = 1;
    }
}

double TimberOption::SpanListValues::at(const std::string& list, int span) {
    if (span < 0) return ListValueForSpan(list, span);
    if (list != text) {
        text = list;
        values.clear();
        known.clear();
    }
    const auto k = static_cast<std::size_t>(span);
    if (k >= known.size()) {
        values.resize(k + 1, 0.0);
        known.resize(k + 1, 0);
    }
    if (!known[k]) {
        values[k] = ListValueForSpan(list, span);
        known[k] = 1;
    }
    return values[k];
}

double TimberOption::GetCp(int span, int plies, double length, double plySpacing, double depth, double width,
                           double ex, double ey, double fcStar, double& fcEx, double& fcEy,
                           double& slendernessX, double& slendernessY, double& kcE, double& c, double& cpx,
                           double& cpy, double emptyLy) const {
    // Unbraced lengths: an empty Lx means the span itself is unbraced in the
    // depth direction, so a beam that carries axial force is checked for
    // column buckling too. Sideways the beam is held where its compression
    // edge is braced, and everywhere by an edge braced over its whole length:
    // a sheathed rafter does not buckle about its weak axis over the span.
    const std::string& lxText = checkListsSet ? checkLx : columnLx.GetStringInternal();
    const std::string& lyText = checkListsSet ? checkLy : columnLy.GetStringInternal();
    const double lx = lxText.empty() ? length : spanListValues[0].at(lxText, span);
    const double ly = !lyText.empty() ? spanListValues[1].at(lyText, span) : emptyLy >= 0 ? emptyLy : length;
    double kx = columnKx.empty() ? 1.0 : spanListValues[2].at(columnKx, span);
    double ky = columnKy.empty() ? 1.0 : spanListValues[3].at(columnKy, span);
    // A span with a free end buckles as a flagpole: its effective length is at
    // least the standard's 2.1 times the unbraced length for one end fixed and
    // the other free (NDS Appendix G). A factor of 1 left as it stands would
    // check a cantilevered post for half its buckling length.
    const tdes& r = memberDesign;
    const bool freeEnd = (span == 0 && r.isleftcant) || (span == r.numspans - 1 && r.isrightcant);
    if (freeEnd) {
        kx = std::max(kx, cantileverBucklingFactor);
        ky = std::max(ky, cantileverBucklingFactor);
    }
    const double lex = std::max(lx * kx, 0.0001);
    const double ley = std::max(ly * ky, 0.0001);
    // A spaced column (NDS 15.2) buckles across its gap as its members do,
    // each over its own thickness d1, held at the ends by the spacer blocks
    // (the end-fixity factor Kx); the gap adds no stiffness. In the other
    // direction each member is a solid column of its own depth, without Kx.
    // Neither direction takes the built-up column factor Kf: that belongs to
    // nailed or bolted members that act together, which spaced ones do not.
    (void)plySpacing;
    const bool spaced = isSpaced(timberType);
    const double b = spaced ? width : plies * width;
    const double fixity = spaced ? spacedColumnFixity : 1.0;
    if (isSawn(timberType)) {
        c = 0.8;
        // NDS 1997 3.7.1.5: 0.418 for COVE of 0.11 or less (machine stress
        // rated), 0.3 for visually graded and machine evaluated lumber.
        kcE = machineStressRated(timberGradeName) ? 0.418 : 0.3;
    } else if (isHeavy(timberType)) {
        c = 0.8;
        kcE = 0.3;
    } else {
        c = 0.9;
        kcE = 0.418;
    }
    fcEx = kcE * ex * depth * depth / guard(lex * lex);
    fcEy = kcE * fixity * ey * b * b / guard(ley * ley);
    slendernessX = lex / guard(depth);
    slendernessY = ley / guard(b);
    const double fc = guard(fcStar);
    const double m = plies > 1 && !spaced ? 0.6 : 1.0;
    auto axis = [&](double slenderness, double fcE, double limit) {
        if (slenderness < 0.0001) return 1.0;
        if (slenderness >= limit + 0.0001) return 0.0;
        const double alpha = (fcE / fc + 1.0) / (2.0 * c);
        const double ratio = fcE / (c * fc);
        if (ratio >= alpha * alpha) return 0.0;
        return std::clamp(m * (alpha - std::sqrt(alpha * alpha - ratio)), 0.0, 1.0);
    };
    cpx = axis(slendernessX, fcEx, SlendernessLimitX());
    cpy = axis(slendernessY, fcEy, SlendernessLimitY());
    return std::min(cpx, cpy);
}

double TimberOption::SlendernessLimitX() const {
    return static_cast<double>(ldLimit);
}

double TimberOption::SlendernessLimitY() const {
    // NDS 15.2.3: l1/d1 of a spaced column may reach 80, the spacer blocks
    // holding its members' ends.
    return isSpaced(timberType) ? 80.0 : static_cast<double>(ldLimit);
}

int TimberOption::ExceededSlendernessLimit(double slendernessX, double slendernessY) const {
    if (slendernessX >= SlendernessLimitX() + 0.0001) return static_cast<int>(SlendernessLimitX());
    if (slendernessY >= SlendernessLimitY() + 0.0001) return static_cast<int>(SlendernessLimitY());
    return 0;
}

double TimberOption::GetRb(double depth, double width, double lu) {
    const double d = guard(depth);
    double le;
    if (lu / d < 7)
        le = 2.06 * lu;
    else if (lu / d <= 14.3)
        le = 1.63 * lu + 3 * depth;
    else
        le = 1.84 * lu;
    if (le <= 0) return 0.0;
    return std::sqrt(depth * le / guard(width * width));
}

double TimberOption::GetKbE() const {
    // NDS 1997 3.3.3.8: 0.438 for visually graded and machine evaluated
    // lumber, 0.609 for products with COVE of 0.11 or less (machine stress
    // rated lumber, glued laminated timber and structural composite lumber,
    // Appendix F). Both are 1.2 x (1 - 1.645 COVE) x 1.03 / 1.66 rounded
    // down; a coefficient rounded up would overstate FbE and pass a beam
    // the standard fails.
    if (isSawn(timberType)) return machineStressRated(timberGradeName) ? 0.609 : 0.438;
    if (isHeavy(timberType)) return 0.438;
    return 0.609;
}

double TimberOption::GetCl(int /*span*/, double depth, double width, double lu, double e, double fbStar,
                           int plies, double& fbE, double& rb) const {
    rb = 0.0;
    // A member braced along its compression edge, or no deeper than it is
    // broad, cannot buckle sideways: no critical buckling stress (the report
    // shows N.A.), so the combined checks take no term for it. Set here, as
    // fbE would otherwise keep the value of the member checked before.
    fbE = noBucklingStress;
    if (lu < 0.0001 || depth <= plies * width) return 1.0;
    rb = GetRb(depth, plies * width, lu);
    fbE = GetKbE() * e / guard(rb * rb);
    if (rb > beamSlendernessLimit) return 0.0001;
    const double ratio = fbE / guard(fbStar);
    const double r = (ratio + 1.0) / 1.9;
    const double under = r * r - ratio / 0.95;
    if (under <= 0) return 0.01;
    return std::clamp(r - std::sqrt(under), 0.0001, 1.0);
}

double TimberOption::GetCv(double length, double depth, double width, double loadingCondition) const {
    double x;
    switch (timberType) {
    case TT_GENGLU:
    case TT_GLUWEST:
    case TT_QVAIJCWS:
    case TT_TNDLIJC:
    case TT_UGLULAMW:
    case TT_GLB:
        x = 10;
        break;
    case TT_GLUSOUTH:
    case TT_QVAIJCSP:
    case TT_UGLULAMS:
        x = 20;
        break;
    default:
        return 1.0;
    }
    auto floor = [](double v) { return std::fabs(v) < 1e-8 ? 0.0001 : v; };
    const double cv = loadingCondition * std::pow(252.0 / floor(length), 1 / x) *
                      std::pow(12.0 / floor(depth), 1 / x) * std::pow(5.125 / floor(width), 1 / x);
    return std::min(cv, 1.0);
}

double TimberOption::AdjustKeystaveIx(int span, double ix, double b, double c, double length) const {
    const tdes& r = memberDesign;
    if (span == 0 && r.isleftcant && r.numspans > 1)
        length = r.spanlength[1];
    else if (span == r.numspans - 1 && r.isrightcant && span > 0)
        length = r.spanlength[span - 1];
    return 1.0 / (11.52 * b / guard(length * length * c * 125000) + 1.0 / guard(ix));
}

void TimberOption::AddMembersLenToLx(const std::string& lx, const std::string& ly) {
    AddMembersLenToLx(lx, ly, std::string());
}

namespace {

// A column length list (display text) as the check reads it, in internal
// units: completed with the member lengths when they are given.
std::string checkedLengthList(const std::string& list, const std::string& memberLengths) {
    LengthList l;
    l.aconv(memberLengths.empty() ? list : timber::completeLengthList(list, memberLengths));
    return l.GetStringInternal();
}

} // namespace

void TimberOption::AddMembersLenToLx(const std::string& lx, const std::string& ly,
                                     const std::string& memberLengths) {
    // Work on copies: the option's own lists are the user's setting and must
    // survive the check unchanged.
    checkLx = checkedLengthList(lx, memberLengths);
    checkLy = checkedLengthList(ly, memberLengths);
    checkListsSet = true;
}

void TimberOption::ColumnUnbracedLengths(int span, double length, const std::string& memberLengths, double& lx,
                                         double& ly) {
    // As GetCp reads them: an empty list is the span; a 0 stays 0, a length
    // braced over the span (a sheathed stud about its weak axis).
    const std::string x = checkedLengthList(GetColumnLx(), memberLengths);
    const std::string y = checkedLengthList(GetColumnLy(), memberLengths);
    lx = x.empty() ? length : ListValueForSpan(x, span);
    ly = y.empty() ? length : ListValueForSpan(y, span);
}

namespace timber {

std::vector<double> ParseLengthsForLx(const std::string& text) {
    std::vector<double> lengths;
    std::size_t start = 0;
    do {
        const std::size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t at = item.find('@');
        if (at != std::string::npos) {
            // A count or length that is not a number adds nothing, or a length of 0.
            int count = 0;
            double value = 0.0;
            kel::readIntegerField(std::string_view(item).substr(0, at), count, 0);
            kel::readNumberField(std::string_view(item).substr(at + 1), value);
            for (int k = 0; k < count; ++k) lengths.push_back(value);
        } else {
            double value = 0.0;
            kel::readNumberField(item, value);
            lengths.push_back(value);
        }
        start = comma == std::string::npos ? std::string::npos : comma + 1;
    } while (start != std::string::npos);
    return lengths;
}

std::string completeLengthList(const std::string& list, const std::string& memberLengths) {
    if (list.empty()) return memberLengths;
    const std::vector<double> members = ParseLengthsForLx(memberLengths);
    const std::size_t have = ParseLengthsForLx(list).size();
    std::string out = list;
    char buffer[64];
    for (std::size_t i = have; i < members.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, ",%.2f", members[i]);
        out += buffer;
    }
    return out;
}

} // namespace timber
