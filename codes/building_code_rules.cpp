// The load rules of the building codes: minimum roof live load, live-load
// reductions, roof snow and the wind pressures on roof components. NationalCode
// holds the rules that BOCA 1999 and SBCCI 1999 share, UBC those of the UBC
// 1997. The rules work in psf, ft and mph, the units the codes are written in,
// and take and give internal units (psi, in, in^2, in/s).

#include "codes/codes.h"
#include "codes/ubc_wind_tables.h"
#include "core/number_routines.h"
#include "platform/os.h"
#include "project/project.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PsiPerPsf = 1.0 / 144.0;
constexpr double SqInPerSqFt = 144.0;
constexpr double InPerSecPerMph = 17.6;
constexpr double Pi = 3.14159265358979323846;

// Limits of slopes, loads and areas are written as exact numbers in the
// codes; a value that arrives a rounding error short of one (a 4:12 roof
// whose slope was worked out from lengths) belongs to the limit, not below it.
constexpr double Slack = 1e-9;
bool below(double value, double limit) {
    return value < limit - Slack * std::max(1.0, std::fabs(limit));
}
bool above(double value, double limit) {
    return value > limit + Slack * std::max(1.0, std::fabs(limit));
}

double psf(double psi) {
    return psi / PsiPerPsf;
}
double psi(double psf) {
    return psf * PsiPerPsf;
}
double squareFeet(double squareInches) {
    return squareInches / SqInPerSqFt;
}
double roofAngleDegrees(double slope) {
    return std::atan(slope) * 180.0 / Pi;
}

// The code's live-load reduction limit 0.231 (1 + D/L).
double deadLoadLimit(double L, double D) {
    return 0.231 * (1.0 + D / kel::check0(L));
}

// The roof slope factor Cs of ASCE 7-95 Figure 7-2: 1 up to a starting
// angle, then falling in a straight line to 0 at 70 degrees. Warm roofs
// (Ct up to 1.0) start at 30 degrees, or at 5 when an unobstructed slippery
// surface lets the snow slide off; cold roofs (Ct above 1.0) keep their snow
// longer: 45 degrees, or 15 when slippery. A cold roof therefore never takes
// less than a warm one.
double slopeFactor(double thetaDegrees, bool cold, bool slippery) {
    const double start = cold ? (slippery ? 15.0 : 45.0) : (slippery ? 5.0 : 30.0);
    if (thetaDegrees <= start) return 1.0;
    if (thetaDegrees >= 70.0) return 0.0;
    return 1.0 - (thetaDegrees - start) / (70.0 - start);
}

// Coefficients at a tributary area between the 10 ft^2 set and the large-area
// set. An inward coefficient that is 0 at 10 ft^2 has no inward case at all.
double interpolatedCq(double area, double at10, double atLarge, double largeArea, bool keepZero) {
    constexpr double TenSqFt = 10.0 * SqInPerSqFt;
    if (keepZero && at10 == 0.0) return 0.0;
    if (area <= TenSqFt) return at10;
    if (area > largeArea) return atLarge;
    return at10 + (atLarge - at10) * (area - TenSqFt) / kel::check0(largeArea - TenSqFt);
}

} // namespace

// ---- BOCA 1999 and SBCCI 1999 ------------------------------------------------

double NationalCode::minRoofLL(double slope, double area) {
    const double ft2 = squareFeet(area);
    int column = 2;
    if (!above(ft2, 200.0))
        column = 0;
    else if (!above(ft2, 600.0))
        column = 1;
    static const double bySlope[3][3] = {{20, 16, 12}, {16, 14, 12}, {12, 12, 12}};
    const int row = below(slope, 1.0 / 3.0) ? 0 : below(slope, 1.0) ? 1 : 2;
    return psi(bySlope[row][column]);
}

double NationalCode::reductionFactorRoofLL(double, double, double, double) {
    return 0.0;
}

// The reduction by influence area of ASCE 7-95 as BOCA and SBCCI adopt it:
// the reduced load is L (0.25 + 15 / sqrt(K A)) with K A in square feet, for
// K A above 400 ft^2, and never below half the load for a member of one level
// or 0.4 of it for others. The influence area of a beam between supports is
// twice its tributary area (K 2), of a column four times (K 4); a cantilever
// loads nothing beyond its own area (K 1). A passenger car garage is full as
// often as not: its live load is not reduced on a member of one level, and
// by no more than 20 % on others.
double NationalCode::reductionFactorFloorLL(double L, double, double area, int oneLevel, bool cantilever) {
    if (!below(psf(L), 100.0)) return oneLevel ? 0.0 : 0.2;
    if (isGarage && oneLevel) return 0.0;
    const double K = cantilever ? 1.0 : oneLevel ? 2.0 : 4.0;
    const double influence = K * squareFeet(area);
    if (!above(influence, 400.0)) return 0.0;
    const double reduction = 1.0 - (0.25 + 15.0 / std::sqrt(influence));
    return std::clamp(reduction, 0.0, isGarage ? 0.2 : oneLevel ? 0.5 : 0.6);
}

double NationalCode::GetSnow(int unbalanced, double slope, double postalSnow) {
    const double pg = psf(groundSnow(postalSnow));
    const double theta = roofAngleDegrees(slope);
    double pf = snowCe * snowCt * snowI * pg;
    // The minimum for low-slope roofs.
    if (theta < 15.0) pf = std::max(pf, below(pg, 20.0) ? snowI * pg : 20.0 * snowI);
    const double Cs = slopeFactor(theta, above(snowCt, 1.0), slipperyRoof != 0);
    if (!unbalanced) return psi(pf * Cs);
    if (theta < 15.0 || theta > 70.0) return 0.0;
    return psi(1.3 * pf * Cs / kel::check0(snowCe));
}

void NationalCode::GetRoofElementsCq10(double height, double dimension1, double dimension2, double slope,
                                       double cq10[4], double cqLarge[4], double& largeArea, double& zoneWidth) {
    const double least = std::min(dimension1, dimension2);
    zoneWidth = 0.1 * least;
    zoneWidth = std::min(zoneWidth, 0.4 * height);
    zoneWidth = std::max(zoneWidth, 36.0);
    zoneWidth = std::max(zoneWidth, 0.04 * least);

    // inward, zone 1, zone 2, zone 3 at 10 ft^2, then at the large area.
    struct Set {
        double at10[4];
        double large[4];
        double largeFt2;
    };
    static const Set sets[4] = {
        {{-0.3, 1.0, 1.8, 1.7}, {-0.2, 0.9, 1.1, 1.1}, 100.0},
        {{-0.5, 0.9, 2.1, 2.2}, {-0.2, 0.8, 1.4, 2.2}, 100.0},
        {{-0.9, 1.0, 1.2, 2.0}, {-0.8, 0.8, 1.0, 1.8}, 100.0},
        {{-1.0, 1.1, 1.0, 1.0}, {-0.7, 0.8, 0.8, 0.8}, 500.0},
    };
    const double tan10 = std::tan(10.0 * Pi / 180.0);
    const Set& set = !above(slope, tan10) ? sets[0] : !above(slope, 0.5) ? sets[1] : !above(slope, 1.0) ? sets[2]
                                                                                                       : sets[3];
    for (int i = 0; i < 4; ++i) {
        cq10[i] = set.at10[i];
        cqLarge[i] = set.large[i];
    }
    largeArea = set.largeFt2 * SqInPerSqFt;

    // The internal pressure, p = qh [(GCp) - (GCpi)]: the same at every
    // area and in every zone; +/-0.18 in an enclosed building, +0.80 and
    // -0.30 in a partially enclosed one (ASCE 7-95, 6.5.3). Inside pressure
    // adds to the uplift, inside suction to the inward pressure.
    const double outward = windOpen ? 0.8 : 0.18;
    const double inward = windOpen ? 0.3 : 0.18;
    for (double* cq : {cq10, cqLarge}) {
        for (int i = 1; i < 4; ++i) cq[i] += outward;
        if (cq[0] != 0.0) cq[0] -= inward;
    }
}

void NationalCode::GetRoofWind(double height, double postalWind, const double cq[4], double pressure[4]) {
    const double V = basicWindSpeed(postalWind) / InPerSecPerMph;
    const double q = 0.00256 * windI * V * V;
    // ASCE 7-95: the power-law exponent alpha and the gradient height zg of
    // exposures A, B, C and D. Kz = 2.01 (z / zg)^(2 / alpha), taken at zg
    // above it. These pressures are on components and cladding (the roof's
    // zones), which take Case 1 of Table 6-3: in the rough exposures a small
    // element feels the gusts of the open terrain around it, so Kz stays at
    // its value at 100 ft in A (0.68) and at 30 ft in B (0.70); C and D take
    // the value at 15 ft below 15 ft. An index past D takes D, the most
    // exposed terrain.
    struct Terrain {
        double alpha, zgFt, lowestFt;
    };
    static const Terrain terrains[4] = {
        {5.0, 1500.0, 100.0}, {7.0, 1200.0, 30.0}, {9.5, 900.0, 15.0}, {11.5, 700.0, 15.0}};
    const Terrain& terrain = terrains[std::min(exposureCat, 3u)];
    const double z = std::clamp(height / 12.0, terrain.lowestFt, terrain.zgFt);
    const double Kz = 2.01 * std::pow(z / terrain.zgFt, 2.0 / terrain.alpha);
    for (int i = 0; i < 4; ++i) {
        double p = q * Kz * cq[i];
        // The codes' least design pressure on a component, with its own sign.
        if (p == 0.0 || std::fabs(p) < 10.0) p = p < 0.0 ? -10.0 : 10.0;
        pressure[i] = psi(p);
    }
}

// ---- UBC 1997 ----------------------------------------------------------------

double UBC::minRoofLL(double slope, double /*area*/) {
    if (below(slope, 1.0 / 3.0)) return psi(20.0);
    if (below(slope, 1.0)) return psi(16.0);
    return psi(12.0);
}

double UBC::reductionFactorRoofLL(double L, double D, double area, double slope) {
    double rate = 0.0, largest = 0.0;
    if (below(slope, 1.0 / 3.0)) {
        rate = 0.08;
        largest = 0.40;
    } else if (below(slope, 1.0)) {
        rate = 0.06;
        largest = 0.25;
    }
    const double ft2 = squareFeet(area);
    if (!below(psf(L), 100.0) || !above(ft2, 150.0)) return 0.0;
    const double R = std::min(rate * (ft2 - 150.0) / 100.0, deadLoadLimit(L, D));
    return std::min(R, largest);
}

// UBC 1607.5 reduces by the tributary area of every member alike, in a
// garage for private cars by no more than 40 % on any member.
double UBC::reductionFactorFloorLL(double L, double D, double area, int oneLevel, bool /*cantilever*/) {
    if (!below(psf(L), 100.0)) return oneLevel ? 0.0 : 0.2;
    const double ft2 = squareFeet(area);
    if (!above(ft2, 150.0)) return 0.0;
    const double R = std::min(0.08 * (ft2 - 150.0) / 100.0, deadLoadLimit(L, D));
    return std::min(R, oneLevel || isGarage ? 0.4 : 0.6);
}

// UBC 1997 Section 1614, formula (14-1): snow loads above 20 psf may be
// reduced by Rs = S/40 - 1/2 psf for each degree of slope above 20 degrees;
// only the part above 20 psf is reducible, so the load stops at 20 psf.
double UBC::GetSnow(int /*unbalanced*/, double slope, double postalSnow) {
    const double pg = psf(groundSnow(postalSnow));
    const double theta = roofAngleDegrees(slope);
    if (!above(pg, 20.0) || theta <= 20.0) return psi(pg);
    return psi(std::max(pg - (pg - 20.0) * (theta - 20.0) / 40.0, 20.0));
}

void UBC::GetRoofElementsCq10(double /*height*/, double dimension1, double dimension2, double slope,
                              double cq10[4], double cqLarge[4], double& largeArea, double& zoneWidth) {
    zoneWidth = std::min(0.1 * std::min(dimension1, dimension2), 120.0);
    largeArea = 100.0 * SqInPerSqFt;

    const double sixth = 1.0 / 6.0, sevenTwelfths = 7.0 / 12.0;
    const bool atSevenTwelfths = !below(slope, sevenTwelfths) && !above(slope, sevenTwelfths);
    // Inward and zone 1, enclosed then with an open door.
    double inward = 0, zone1 = 0;
    if (below(slope, sixth)) {
        inward = 0.0;
        zone1 = windOpen ? 1.7 : 1.3;
    } else if (below(slope, sevenTwelfths)) {
        inward = windOpen ? -0.8 : 0.0;
        zone1 = windOpen ? 1.6 : 1.3;
    } else if (atSevenTwelfths) {
        inward = windOpen ? -0.8 : -1.3;
        zone1 = windOpen ? 1.6 : 1.3;
    } else if (!above(slope, 1.0)) {
        inward = windOpen ? -1.7 : -1.3;
        zone1 = windOpen ? 1.7 : 1.3;
    } else {
        inward = -1.2;
        zone1 = windOpen ? 1.6 : 1.2;
    }
    double zone2 = 1.5;
    if (below(slope, sixth))
        zone2 = 2.3;
    else if (!above(slope, sevenTwelfths))
        zone2 = 2.6;
    else if (!above(slope, 1.0))
        zone2 = 1.6;
    const double zone3 = below(slope, sixth) ? zone2 + 0.5 : zone2;

    cq10[0] = inward;
    cq10[1] = zone1;
    cq10[2] = zone2;
    cq10[3] = zone3;
    // Table 16-H, footnote: from 100 ft^2 on, 0.3 is taken off each
    // coefficient, and 0.8 off those at discontinuities (the edge and corner
    // zones) of roofs under 7:12. The reduction lowers the magnitude; an
    // inward coefficient of 0 has no inward case to reduce.
    const auto lessBy = [](double cq, double by) { return cq < 0.0 ? std::min(cq + by, 0.0) : std::max(cq - by, 0.0); };
    const double edgeReduction = below(slope, sevenTwelfths) ? 0.8 : 0.3;
    cqLarge[0] = lessBy(inward, 0.3);
    cqLarge[1] = lessBy(zone1, 0.3);
    cqLarge[2] = lessBy(zone2, edgeReduction);
    cqLarge[3] = lessBy(zone3, edgeReduction);
}

void UBC::GetRoofWind(double height, double postalWind, const double cq[4], double pressure[4]) {
    using namespace ubc_wind;
    // Exposures B, C and D are rows 1, 2 and 3 of the Ce table.
    const double Ce =
        kel::Getval(CeTable, height / 12.0, static_cast<double>(exposureCat) + 1.0, CeColumns, CeRows, 1, 0);
    const double V = basicWindSpeed(postalWind) / InPerSecPerMph;
    double qs = kel::Getval(QsTable, V, 1.0, QsColumns, QsRows, 1, 0);
    // Past the table's last speed its own rule, qs = 0.00256 V^2, carries on;
    // never less than the last column, so that qs keeps rising with V.
    if (V > QsTable[QsColumns - 1]) qs = std::max(qs, 0.00256 * V * V);
    for (int i = 0; i < 4; ++i) {
        double p = Ce * qs * windI * cq[i];
        // No component is designed for less than 10 psf: inward pressure
        // acts down, the zones lift.
        if (p == 0.0 || std::fabs(p) < 10.0) p = i == 0 ? -10.0 : 10.0;
        pressure[i] = psi(p);
    }
}

// ---- The code in force ---------------------------------------------------------

NationalCode& Codes::codeInForce() {
    if (bldgCode == 1) return *boca;
    if (bldgCode == 2) return *sbcci;
    return *ubc;
}

std::string Codes::GetZipFolder() const {
    const Project* owner = project ? project : GetProject();
    if (!owner) return std::string("dbase") + "/";
    return owner->GetExeDrive() + owner->GetExeDir() + "dbase" + owner->GetDirectoryChar();
}

std::string Codes::GetUserZipFolder() const {
    const std::string separator = "/";
    return platform::homeFolder() + separator + ".keldrin" + separator + "dbase" + separator;
}

std::string Codes::GetZipReadFolder() const {
    const std::string user = GetUserZipFolder();
    return platform::fileExists(user + ZipCode::TableName) ? user : GetZipFolder();
}

bool Codes::lookUpPostal() {
    return lookUpZip(postalCode) >= 0;
}

double Codes::postalSnow(const NationalCode& code) const {
    if (&code == boca.get()) return zipCode->bocaSnow;
    if (&code == sbcci.get()) return zipCode->sbcciSnow;
    return zipCode->ubcSnow;
}

double Codes::postalWind(const NationalCode& code) const {
    if (&code == boca.get()) return zipCode->bocaWind;
    if (&code == sbcci.get()) return zipCode->sbcciWind;
    return zipCode->ubcWind;
}

double Codes::minRoofLL(double slope, double area) {
    if (bldgCode == UserDefined) return 0.0;
    return codeInForce().minRoofLL(slope, area);
}

double Codes::reductionFactorRoofLL(double L, double D, double area, double slope) {
    if (bldgCode == UserDefined || &codeInForce() != ubc.get()) return 0.0;
    return ubc->reductionFactorRoofLL(L, D, area, slope);
}

// The minimum comes first and the reduction after it: the UBC minimum is the
// unreduced load of Table 16-C (Method 2) and its reduction by tributary area
// applies to it, so raising the reduced load back to the minimum would undo
// the reduction on every roof whose entered load is the minimum. BOCA and
// SBCCI reduce nothing here; their minimum already falls with the area.
double Codes::designRoofLL(double L, double D, double area, double slope) {
    const double raised = std::max(L, minRoofLL(slope, area));
    if (!useLLReduction) return raised;
    return (1.0 - reductionFactorRoofLL(raised, D, area, slope)) * raised;
}

double Codes::reductionFactorFloorLL(double L, double D, double area, int oneLevel, bool cantilever) {
    if (bldgCode == UserDefined) return 0.0;
    return codeInForce().reductionFactorFloorLL(L, D, area, oneLevel, cantilever);
}

double Codes::GetSnow(int unbalanced, double slope) {
    if (bldgCode == UserDefined) return 0.0;
    NationalCode& code = codeInForce();
    // The table is read only when its value is used; a failed read has been
    // reported and leaves the record's values.
    if (code.usePostal) lookUpPostal();
    return Pressure(code.GetSnow(unbalanced, slope, postalSnow(code))).conv();
}

void Codes::GetRoofElementsCq(double area, double height, double dimension1, double dimension2, double slope,
                              double& zoneWidth, double& inward, double& zone1, double& zone2, double& zone3) {
    // The user-defined code takes the UBC coefficients.
    NationalCode& code = bldgCode == 1 || bldgCode == 2 ? codeInForce() : *ubc;
    double at10[4], large[4], largeArea = 0;
    code.GetRoofElementsCq10(height, dimension1, dimension2, slope, at10, large, largeArea, zoneWidth);
    inward = interpolatedCq(area, at10[0], large[0], largeArea, true);
    zone1 = interpolatedCq(area, at10[1], large[1], largeArea, false);
    zone2 = interpolatedCq(area, at10[2], large[2], largeArea, false);
    zone3 = interpolatedCq(area, at10[3], large[3], largeArea, false);
}

void Codes::GetRoofWind(double area, double height, double /*unused*/, double dimension1, double dimension2,
                        double slope, double& zoneWidth, double& inward, double& zone1, double& zone2,
                        double& zone3) {
    const bool scaled = bldgCode != UserDefined;
    NationalCode& code = codeInForce();
    if (scaled && code.usePostal) lookUpPostal();
    GetRoofElementsCq(area, height, dimension1, dimension2, slope, zoneWidth, inward, zone1, zone2, zone3);
    // Under the user-defined code the coefficients are handed back unscaled.
    if (!scaled) return;
    const double cq[4] = {inward, zone1, zone2, zone3};
    double pressure[4];
    code.GetRoofWind(height, postalWind(code), cq, pressure);
    inward = pressure[0];
    zone1 = pressure[1];
    zone2 = pressure[2];
    zone3 = pressure[3];
}
