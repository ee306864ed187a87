#pragma once
// The building-code settings of one owner: the project's defaults (no
// structure) or a structure's own. Which design code serves each material,
// which building code is in force, the site's postal code, pattern loading,
// the default area loads, the user's load combinations and the parameters of
// the three building codes. Stored in internal units (psi, in/s, lb); shown,
// entered and written in the current display units.

#include "codes/load_combination.h"
#include "codes/zip_code.h"
#include "core/units.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Project;
class Structure;
class GlobalData;
namespace kel {
struct TwoWaySetting;
}

using SteelCodes = int;
using AluminumCodes = int;
using TimberCodes = int;
using ConcreteCodes = int;
using MasonryCodes = int;
using BuildingCodes = int;

// The parameters of one building code and the load rules that use them.
// The shared rules are those of BOCA 1999 and SBCCI 1999; UBC overrides them
// with the UBC 1997 rules. Loads in psi, lengths in inches, areas in square
// inches, wind speeds in in/s; a slope is rise over run.
class NationalCode {
public:
    explicit NationalCode(Structure* owner);
    virtual ~NationalCode() = default;

    // Every parameter of the other code; the structure link and the
    // generated combinations stay as they are.
    void CopyParameters(const NationalCode& from);

    // The ground snow and basic wind speed the rules use: the postal table's
    // value when the postal switch is on, the code's own otherwise.
    double groundSnow(double postalSnow) const { return usePostal ? postalSnow : static_cast<double>(snow); }
    double basicWindSpeed(double postalWind) const {
        return usePostal ? postalWind : static_cast<double>(windSpeed);
    }

    // ---- Load rules
    // Minimum roof live load by slope and tributary area.
    virtual double minRoofLL(double slope, double area);
    // Fractions by which the caller reduces a live load L (D the dead load).
    virtual double reductionFactorRoofLL(double L, double D, double area, double slope);
    // A cantilever's influence area is its tributary area (ASCE 7-95), a
    // beam's between supports twice it.
    virtual double reductionFactorFloorLL(double L, double D, double area, int oneLevel, bool cantilever);
    // Roof snow load, balanced (unbalanced 0) or unbalanced.
    virtual double GetSnow(int unbalanced, double slope, double postalSnow);
    // Component coefficients (inward, zones 1, 2, 3) at 10 ft^2 and at the
    // large area, the large area and the width of the edge zones.
    virtual void GetRoofElementsCq10(double height, double dimension1, double dimension2, double slope,
                                     double cq10[4], double cqLarge[4], double& largeArea, double& zoneWidth);
    // Turns the four coefficients into the component pressures.
    virtual void GetRoofWind(double height, double postalWind, const double cq[4], double pressure[4]);

    // ---- Combinations of the code
    // Regenerates this code's combinations from the load-case kinds present
    // and hands them to the structure. groundSnow decides whether the snow is
    // heavy in the earthquake combinations.
    void GetCombinations(const int flags[], double groundSnowLoad);
    void clearCombinations();
    // Appends one term to combination index.
    void makeCombination(int index, int kind, double factor);
    // Makes combination n of the terms given, and moves n on.
    void addCombination(int& n, std::initializer_list<std::pair<int, double>> terms);
    void BaseCombinations(const int flags[], int& n);
    void BaseEarthquake(const int flags[], int& n, double groundSnowLoad);
    // The combinations in which a reduced dead load resists wind or
    // earthquake, after all others.
    virtual void ReducedDeadCombinations(const int flags[], int& n);
    // The combinations in which two or more transient loads (floor live,
    // roof live or snow, wind or earthquake) act together where the code
    // asks for them and no other combination covers them, after all others
    // so that the numbers of the others stay.
    virtual void TransientCombinations(const int flags[], int& n, double groundSnowLoad);
    void EvaluateCombinations(int count);

    Structure* structure;
    int isGarage = 0;
    int windOpen = 0;  // an open door: treated as partially enclosed
    int usePostal = 1; // wind speed and ground snow from the postal-code table
    // An unobstructed slippery roof surface (metal, glass, membranes) that
    // lets snow slide off the eaves; shingles and shakes are not slippery.
    int slipperyRoof = 0;
    unsigned int exposureCat = 0;
    double windI = 1.0;
    double snowCe = 0.7;
    double snowCt = 1.0;
    double snowI = 1.0;
    Force concForce;
    Velocity windSpeed;
    Pressure snow;
    std::vector<LoadCombination> combinations;

    static constexpr int CombinationSlots = 100;

protected:
    // The earthquake term's factor in a combination with heavy snow.
    virtual double snowQuakeFactor() const { return 1.0; }
    // deadFactor D + E and deadFactor D - E, E times quakeFactor, for each
    // earthquake kind present.
    void reducedDeadWithQuake(const int flags[], int& n, double deadFactor, double quakeFactor);
};

class UBC : public NationalCode {
public:
    explicit UBC(Structure* owner) : NationalCode(owner) {}

    // The area does not enter the UBC minimum; it is taken so that every code
    // is called alike.
    double minRoofLL(double slope, double area) override;
    double reductionFactorRoofLL(double L, double D, double area, double slope) override;
    double reductionFactorFloorLL(double L, double D, double area, int oneLevel, bool cantilever) override;
    double GetSnow(int unbalanced, double slope, double postalSnow) override;
    void GetRoofElementsCq10(double height, double dimension1, double dimension2, double slope, double cq10[4],
                             double cqLarge[4], double& largeArea, double& zoneWidth) override;
    void GetRoofWind(double height, double postalWind, const double cq[4], double pressure[4]) override;
    void ReducedDeadCombinations(const int flags[], int& n) override;
    void TransientCombinations(const int flags[], int& n, double groundSnowLoad) override;

protected:
    // UBC 1997 1612.3.2: with snow the earthquake load is taken as E/1.4.
    double snowQuakeFactor() const override { return 1.0 / 1.4; }
};

// The wind provisions of both codes are those of ASCE 7-95, which takes
// exposure C unless the designer shows that A, B or D applies: a new
// structure starts on C, never on the city-centre shelter of A.
constexpr unsigned NationalDefaultExposure = 2;

class BOCA : public NationalCode {
public:
    explicit BOCA(Structure* owner) : NationalCode(owner) { exposureCat = NationalDefaultExposure; }
};

class SBCCI : public NationalCode {
public:
    explicit SBCCI(Structure* owner) : NationalCode(owner) { exposureCat = NationalDefaultExposure; }
};

class Codes {
public:
    // The third text is accepted for the callers' sake and not used.
    Codes(Project* project, Structure* structure, const char* unused = nullptr);
    ~Codes();
    Codes(const Codes&) = delete;
    Codes& operator=(const Codes&) = delete;

    // Design-code and building-code choices (indices into the name groups).
    SteelCodes GetSteelCode() const { return steelCode; }
    AluminumCodes GetAlumCode() const { return alumCode; }
    TimberCodes GetTimberCode() const { return timberCode; }
    ConcreteCodes GetConcreteCode() const { return concreteCode; }
    MasonryCodes GetMasonryCode() const { return masonryCode; }
    BuildingCodes GetBldgCode() const { return bldgCode; }
    const char* GetSteelCodeName() const;
    const char* GetAlumCodeName() const;
    const char* GetTimberCodeName() const;
    const char* GetConcreteCodeName() const;
    const char* GetMasonryCodeName() const;
    const char* GetBldgCodeName() const;

    void setSteelCode(int index);
    void setAlumCode(int index);
    void setTimberCode(int index);
    void setConcreteCode(int index);
    void setMasonryCode(int index);
    void setSteelCode(const char* name);
    void setAlumCode(const char* name);
    void setTimberCode(const char* name);
    void setConcreteCode(const char* name);
    void setMasonryCode(const char* name);
    void SetBldgCode(const char* name);
    // A structure that takes no building-code input always gets User Defined.
    void SetBldgCode(int index);

    const char* GetUBCExposureCatName() const;
    const char* GetSBCCIExposureCatName() const;
    const char* GetBOCAExposureCatName() const;
    // Exposure names match with case counting ("b" is not "B").
    void setUBCExposureCat(const char* name);
    void setSBCCIExposureCat(const char* name);
    void SetBOCAExposureCat(const char* name);

    // General values; area loads in display units.
    unsigned long GetPostalCode() const { return postalCode; }
    void setPostalCode(unsigned long code) { postalCode = static_cast<std::uint32_t>(code); }
    unsigned GetPatternLive() const { return static_cast<unsigned>(patternLive); }
    void setPatternLive(unsigned on) { patternLive = static_cast<int>(on); }
    unsigned GetPatternPerCent() const { return patternPerCent; }
    void setPatternPerCent(unsigned percent) { patternPerCent = percent; }
    int GetLoadsActDown() const { return loadsActDown; }
    void setLoadsActDown(int on) { loadsActDown = on; }
    int GetInclSelfWt() const { return inclSelfWt; }
    void setInclSelfWt(int on) { inclSelfWt = on; }
    unsigned GetUseLLReduction() const { return static_cast<unsigned>(useLLReduction); }
    void setUseLLReduction(unsigned on) { useLLReduction = static_cast<int>(on); }

    double GetPreCompConstruction() { return preCompConstruction.conv(); }
    double GetConstruction() { return construction.conv(); }
    double GetPreCompDead() { return preCompDead.conv(); }
    double GetPostCompDead() { return postCompDead.conv(); }
    double GetRoof() { return roof.conv(); }
    double GetFloor() { return floor.conv(); }
    double GetUserSnow() { return userSnow.conv(); }
    double GetUserWind() { return userWind.conv(); }
    void setPreCompConstruction(double value) { preCompConstruction.conv(value); }
    void setConstruction(double value) { construction.conv(value); }
    void setPreCompDead(double value) { preCompDead.conv(value); }
    void setPostCompDead(double value) { postCompDead.conv(value); }
    void setRoof(double value) { roof.conv(value); }
    void setFloor(double value) { floor.conv(value); }
    void setUserSnow(double value) { userSnow.conv(value); }
    void setUserWind(double value) { userWind.conv(value); }

    std::string GetLoadUnits();
    std::string GetWindSpeedUnits();
    std::string GetSnowUnits();
    std::string GetForceUnits();
    GlobalData* PGlobal();

    // Building-code parameters; quantities in display units. These single
    // setters count no changes.
    unsigned GetUBCExposureCat() const { return ubc->exposureCat; }
    double GetUBCWindI() const { return ubc->windI; }
    double GetUBCWindSpeed() { return ubc->windSpeed.conv(); }
    double GetUBCSnow() { return ubc->snow.conv(); }
    double GetUBCConcForce() { return ubc->concForce.conv(); }
    int GetUBCIsGarage() const { return ubc->isGarage; }
    int GetUBCWindOpen() const { return ubc->windOpen; }
    int GetUBCUsePostal() const { return ubc->usePostal; }
    void setUBCExposureCat(unsigned index) { ubc->exposureCat = index; }
    void setUBCWindI(double value) { ubc->windI = value; }
    void setUBCWindSpeed(double value) { ubc->windSpeed.conv(value); }
    void setUBCSnow(double value) { ubc->snow.conv(value); }
    void setUBCConcForce(double value) { ubc->concForce.conv(value); }
    void setUBCIsGarage(int on) { ubc->isGarage = on; }
    void setUBCWindOpen(int on) { ubc->windOpen = on; }
    void setUBCUsePostal(int on) { ubc->usePostal = on; }

    unsigned GetSBCCIExposureCat() const { return sbcci->exposureCat; }
    double GetSBCCIWindI() const { return sbcci->windI; }
    double GetSBCCIWindSpeed() { return sbcci->windSpeed.conv(); }
    double GetSBCCISnow() { return sbcci->snow.conv(); }
    double GetSBCCIConcForce() { return sbcci->concForce.conv(); }
    double GetSBCCISnowCe() const { return sbcci->snowCe; }
    double GetSBCCISnowCt() const { return sbcci->snowCt; }
    double GetSBCCISnowI() const { return sbcci->snowI; }
    int GetSBCCIIsGarage() const { return sbcci->isGarage; }
    int GetSBCCIWindOpen() const { return sbcci->windOpen; }
    int GetSBCCIUsePostal() const { return sbcci->usePostal; }
    void setSBCCIExposureCat(unsigned index) { sbcci->exposureCat = index; }
    void setSBCCIWindI(double value) { sbcci->windI = value; }
    void setSBCCIWindSpeed(double value) { sbcci->windSpeed.conv(value); }
    void setSBCCISnow(double value) { sbcci->snow.conv(value); }
    void setSBCCIConcForce(double value) { sbcci->concForce.conv(value); }
    void setSBCCISnowCe(double value) { sbcci->snowCe = value; }
    void setSBCCISnowCt(double value) { sbcci->snowCt = value; }
    void setSBCCISnowI(double value) { sbcci->snowI = value; }
    void setSBCCIIsGarage(int on) { sbcci->isGarage = on; }
    void setSBCCIWindOpen(int on) { sbcci->windOpen = on; }
    void setSBCCIUsePostal(int on) { sbcci->usePostal = on; }
    int GetSBCCISlipperyRoof() const { return sbcci->slipperyRoof; }
    void setSBCCISlipperyRoof(int on) { sbcci->slipperyRoof = on; }

    unsigned GetBOCAExposureCat() const { return boca->exposureCat; }
    double GetBOCAWindI() const { return boca->windI; }
    double GetBOCAWindSpeed() { return boca->windSpeed.conv(); }
    double GetBOCASnow() { return boca->snow.conv(); }
    double GetBOCAConcForce() { return boca->concForce.conv(); }
    double GetBOCASnowCe() const { return boca->snowCe; }
    double GetBOCASnowCt() const { return boca->snowCt; }
    double GetBOCASnowI() const { return boca->snowI; }
    int GetBOCAIsGarage() const { return boca->isGarage; }
    int GetBOCAWindOpen() const { return boca->windOpen; }
    int GetBOCAUsePostal() const { return boca->usePostal; }
    void SetBOCAExposureCat(unsigned index) { boca->exposureCat = index; }
    void SetBOCAWindI(double value) { boca->windI = value; }
    void SetBOCAWindSpeed(double value) { boca->windSpeed.conv(value); }
    void SetBOCASnow(double value) { boca->snow.conv(value); }
    void SetBOCAConcForce(double value) { boca->concForce.conv(value); }
    void SetBOCASnowCe(double value) { boca->snowCe = value; }
    void SetBOCASnowCt(double value) { boca->snowCt = value; }
    void SetBOCASnowI(double value) { boca->snowI = value; }
    void SetBOCAIsGarage(int on) { boca->isGarage = on; }
    void SetBOCAWindOpen(int on) { boca->windOpen = on; }
    void SetBOCAUsePostal(int on) { boca->usePostal = on; }
    int GetBOCASlipperyRoof() const { return boca->slipperyRoof; }
    void SetBOCASlipperyRoof(int on) { boca->slipperyRoof = on; }

    // Dialog setters: each value that differs from the stored one adds one to
    // the structure's change counter (reals: 0.0001 or more in display
    // units), then all values are stored.
    void setData(int steel, int aluminum, int timber, int concrete, int masonry, int building, long postal,
                 int patternOn, double percent, int actDown, int selfWeight, int llReduction,
                 double preCompConstructionLoad, double constructionLoad, double preCompDeadLoad,
                 double postCompDeadLoad, double roofLoad, double floorLoad, double userSnowLoad,
                 double userWindLoad);
    void setUBCData(unsigned exposure, double windImportance, double windSpeed, double groundSnow,
                    double concentratedForce, int garage, int openDoor, int postal);
    void setBOCAData(unsigned exposure, double windImportance, double windSpeed, double groundSnow, double ce,
                     double ct, double snowImportance, int garage, double concentratedForce, int openDoor,
                     int postal);
    void setSBCCIData(unsigned exposure, double windImportance, double windSpeed, double groundSnow,
                      double ce, double ct, double snowImportance, int garage, double concentratedForce,
                      int openDoor, int postal);

    // Settings move between two objects only through these.
    void CopyCore(Codes* from);
    // part: null the general values only; "ALL" those and every code's
    // parameters; "UBC", "SBCCI" or "BOCA" that code's parameters; any other
    // text nothing. Case counts.
    void Copy(Codes* from, const char* part);

    // User combinations. The slot index is 0-based; slots 0 to 29 (numbers 1
    // to 30) are written, copied, listed and evaluated.
    LoadCombination* loadComb();
    unsigned GetLoadCombination() const { return static_cast<unsigned>(loadCombination); }
    void setLoadCombination(unsigned index) { loadCombination = static_cast<int>(index); }
    void setCombinationHi(int count);
    void clearCombinations();
    std::vector<LoadCombination>& GetCombinations() { return combinations; }
    // Hands the building-code or user combinations of the code in force to
    // the structure, each through Structure::EvaluateCombination.
    void addBldgCodeCombinations();

    // Under code 3 (User Defined) no combination is generated: these are the
    // user's slots that hold a factor list, or the basic set when none does.
    void GetUserCombinations(const int flags[]);
    // The descriptions of the combinations of the code in force (the user
    // slots under code 3), at most UserSlots of them, then an empty name.
    std::vector<std::string>& GetLoadCombNameList();

    // ---- Load rules of the building code in force. Loads and pressures in
    // psi, lengths in inches, areas in square inches, slope rise over run;
    // GetSnow alone answers in display units.
    double minRoofLL(double slope, double area);
    double reductionFactorRoofLL(double L, double D, double area, double slope);
    // The roof live load a member of the given tributary area carries: the
    // entered load L raised to the code's minimum for the slope and area,
    // then reduced by the code's reduction when live-load reduction is on.
    double designRoofLL(double L, double D, double area, double slope);
    double reductionFactorFloorLL(double L, double D, double area, int oneLevel, bool cantilever = false);
    double GetSnow(int unbalanced, double slope);
    // Out: zone width, then inward and zones 1, 2, 3.
    void GetRoofElementsCq(double area, double height, double dimension1, double dimension2, double slope,
                           double& zoneWidth, double& inward, double& zone1, double& zone2, double& zone3);
    // The same as pressures; unused is not read.
    void GetRoofWind(double area, double height, double unused, double dimension1, double dimension2,
                     double slope, double& zoneWidth, double& inward, double& zone1, double& zone2,
                     double& zone3);

    // ---- Postal-code table. Outputs and inputs in display units, in the
    // order UBC wind, UBC snow, SBCCI wind, SBCCI snow, BOCA wind, BOCA snow.
    // GetZipInfo returns 1; or 0 when no row of the table covers the code:
    // "no postal data for this code" is shown (once while the code stays the
    // same) and the outputs and the record hold each building code's own
    // entered wind speed and ground snow, which the load rules then use; or
    // -1 (reported, outputs and record unchanged) when the table cannot be
    // opened. setZipInfo returns 1, or -1 (reported,
    // table unchanged, record holding the new values) when it cannot be
    // rewritten.
    int GetZipInfo(unsigned long zip, double& ubcWind, double& ubcSnow, double& sbcciWind, double& sbcciSnow,
                   double& bocaWind, double& bocaSnow);
    int setZipInfo(unsigned long zip, double ubcWind, double ubcSnow, double sbcciWind, double sbcciSnow,
                   double bocaWind, double bocaSnow);
    ZipCode* PZip() { return zipCode.get(); }
    // "dbase" in the program folder, ending in the separator.
    std::string GetZipFolder() const;
    // The folder of the user's own copy of the table (".keldrin/dbase" in
    // the home folder): values stored while the program folder is read-only
    // go there, and once it holds a table every look-up reads that one.
    std::string GetUserZipFolder() const;
    // The folder whose table a look-up reads: the user's copy when it exists.
    std::string GetZipReadFolder() const;

    UBC* PUBC() { return ubc.get(); }
    SBCCI* PSBCCI() { return sbcci.get(); }
    BOCA* PBOCA() { return boca.get(); }
    Structure* PStructure() const { return structure; }

    // The [Codes] section: Write puts out the header and every entry, lines
    // ending CR LF; Read takes one key and value of the section.
    void Write(std::ostream& out);
    void Read(const char* key, const char* value);

    // Slots that take part in writing, copying, listing and evaluating:
    // every one of them.
    static constexpr int UserSlots = 30;
    // The building code whose loads and combinations are the user's own.
    static constexpr int UserDefined = 3;
    static constexpr int UsedSlots = UserSlots;

private:
    void countChange(int stored, int given);
    void countChange(double stored, double given);
    void setNationalData(NationalCode& code, unsigned exposureCount, unsigned exposure, double windImportance,
                         double windSpeed, double groundSnow, double ce, double ct, double snowImportance,
                         int garage, double concentratedForce, int openDoor, int postal, bool snowFactors);

    std::array<std::string, 36> names;
    std::vector<std::string> combinationNames;
    SteelCodes steelCode = 0;
    AluminumCodes alumCode = 0;
    TimberCodes timberCode = 0;
    ConcreteCodes concreteCode = 1;
    MasonryCodes masonryCode = 1;
    BuildingCodes bldgCode = 3;
    std::uint32_t postalCode = 53223;
    int loadCombination = 0;
    int patternLive = 1;
    unsigned int patternPerCent = 100;
    int loadsActDown = 1;
    int inclSelfWt = 1;
    int useLLReduction = 1;
    Pressure preCompConstruction;
    Pressure construction;
    Pressure preCompDead;
    Pressure postCompDead;
    Pressure roof;
    Pressure floor;
    Pressure userSnow;
    Pressure userWind;
    Project* project;
    Structure* structure;
    std::vector<LoadCombination> combinations;
    std::unique_ptr<SBCCI> sbcci;
    std::unique_ptr<UBC> ubc;
    std::unique_ptr<BOCA> boca;
    std::unique_ptr<ZipCode> zipCode;

    // The default area loads of the [Codes] section: key and load, in the
    // order Write puts them out and setData takes them.
    static const std::pair<const char*, Pressure Codes::*> areaLoadKeys[8];
    // The keys of the [Codes] section before the building codes' parameters:
    // the design and building codes, the switches, the postal code and the
    // area loads, in the order they are written, for both writing and reading.
    std::vector<kel::TwoWaySetting> sectionSettings();

    NationalCode& codeInForce();
    // The postal table's ground snow and wind speed for one code, from the
    // record (internal units).
    double postalSnow(const NationalCode& code) const;
    double postalWind(const NationalCode& code) const;
    // Looks the structure's postal code up into the record; false when the
    // table could not be read (the record then stays as it was).
    bool lookUpPostal();
    // Looks zip up into the record, as GetZipInfo does (1, 0 or -1).
    int lookUpZip(unsigned long zip);
    // The postal code last reported as having no row, so that one solve
    // shows its message once and not at every load it builds.
    std::uint32_t uncoveredReported = 0;
    bool uncoveredShown = false;
};
