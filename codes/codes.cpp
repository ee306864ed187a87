#include "codes/codes.h"

#include "codes/settings_text.h"
#include "core/file_routines.h"
#include "core/number_field.h"
#include "core/rep_error.h"
#include "model/change_count.h"
#include "model/structure_link.h"
#include "platform/os.h"
#include "platform/c_locale.h"
#include "project/project.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace {

// First position of each group in the name table.
constexpr int UBCExposureFirst = 0;
constexpr int SBCCIExposureFirst = 3;
constexpr int BOCAExposureFirst = 7;
constexpr int SteelFirst = 11;
constexpr int ConcreteFirst = 19;
constexpr int AluminumFirst = 22;
constexpr int TimberFirst = 24;
constexpr int MasonryFirst = 26;
constexpr int BuildingFirst = 30;

// Number of valid indices of each group (the groups of aluminum and timber
// carry an unused empty entry that is never a valid choice).
constexpr int UBCExposureCount = 3;
constexpr int SBCCIExposureCount = 4;
constexpr int BOCAExposureCount = 4;
constexpr int SteelCount = 8;
constexpr int ConcreteCount = 3;
constexpr int AluminumCount = 1;
constexpr int TimberCount = 1;
constexpr int MasonryCount = 4;
constexpr int BuildingCount = 4;

constexpr double psf = 1.0 / 144.0; // internal psi per psf
constexpr double mph = 17.6;        // internal in/s per mph

bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

} // namespace

NationalCode::NationalCode(Structure* owner)
    : structure(owner), concForce(0.0), windSpeed(70 * mph), snow(20 * psf), combinations(100) {}

void NationalCode::CopyParameters(const NationalCode& from) {
    isGarage = from.isGarage;
    windOpen = from.windOpen;
    usePostal = from.usePostal;
    slipperyRoof = from.slipperyRoof;
    exposureCat = from.exposureCat;
    windI = from.windI;
    snowCe = from.snowCe;
    snowCt = from.snowCt;
    snowI = from.snowI;
    concForce = static_cast<double>(from.concForce);
    windSpeed = static_cast<double>(from.windSpeed);
    snow = static_cast<double>(from.snow);
}

Codes::Codes(Project* owningProject, Structure* owningStructure, const char* /*unused*/)
    : combinationNames(UserSlots + 1), preCompConstruction(10 * psf), construction(10 * psf),
      preCompDead(10 * psf), postCompDead(10 * psf), roof(20 * psf), floor(40 * psf), userSnow(20 * psf),
      userWind(20 * psf), project(owningProject), structure(owningStructure),
      sbcci(std::make_unique<SBCCI>(owningStructure)), ubc(std::make_unique<UBC>(owningStructure)),
      boca(std::make_unique<BOCA>(owningStructure)), zipCode(std::make_unique<ZipCode>()) {
    // clang-format off
    static const char* const table[36] = {
        "B", "C", "D",                                            // UBC exposure
        "A", "B", "C", "D",                                       // SBCCI exposure
        "A", "B", "C", "D",                                       // BOCA exposure
        "AISC ASD", "AISC LRFD", "RPI RP-2A", "AISI", "CISC LRFD", // steel
        "AASHTO LRFD", "AASHTO ASD", "ASCE 52",
        "ACI WSD", "ACI USD", "AASTHO USD",                       // concrete
        "Aluminum Assoc.", "",                                    // aluminum
        "AFPA NDS 1997", "",                                      // timber
        "ASCE", "UBC Unity", "UBC Interaction", "UBC Slender Wall", // masonry
        "UBC 1997", "BOCA 1999", "SBCCI 1999", "User Defined", "", "", // building
    };
    // clang-format on
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = table[i];
    clearCombinations();
}

Codes::~Codes() = default;

// --- design-code and building-code choices ---------------------------------

namespace {

const char* groupName(const std::array<std::string, 36>& names, int first, int count, long index) {
    return index >= 0 && index < count ? names[first + index].c_str() : "";
}

// Index of the group entry equal to the text without regard to case; -1 when none.
int findName(const std::array<std::string, 36>& names, int first, int count, const char* text) {
    if (!text) return -1;
    for (int i = 0; i < count; ++i)
        if (kel::iequals(names[first + i], text)) return i;
    return -1;
}

// The same with case counting (exposure categories).
int findExactName(const std::array<std::string, 36>& names, int first, int count, const char* text) {
    if (!text) return -1;
    for (int i = 0; i < count; ++i)
        if (names[first + i] == text) return i;
    return -1;
}

} // namespace

const char* Codes::GetSteelCodeName() const {
    return groupName(names, SteelFirst, SteelCount, steelCode);
}
const char* Codes::GetAlumCodeName() const {
    return groupName(names, AluminumFirst, AluminumCount, alumCode);
}
const char* Codes::GetTimberCodeName() const {
    return groupName(names, TimberFirst, TimberCount, timberCode);
}
const char* Codes::GetConcreteCodeName() const {
    return groupName(names, ConcreteFirst, ConcreteCount, concreteCode);
}
const char* Codes::GetMasonryCodeName() const {
    return groupName(names, MasonryFirst, MasonryCount, masonryCode);
}
const char* Codes::GetBldgCodeName() const {
    return groupName(names, BuildingFirst, BuildingCount, bldgCode);
}

void Codes::setSteelCode(int index) {
    if (inRange(index, SteelCount)) steelCode = index;
}
void Codes::setAlumCode(int index) {
    if (inRange(index, AluminumCount)) alumCode = index;
}
void Codes::setTimberCode(int index) {
    if (inRange(index, TimberCount)) timberCode = index;
}
void Codes::setConcreteCode(int index) {
    if (inRange(index, ConcreteCount)) concreteCode = index;
}
void Codes::setMasonryCode(int index) {
    if (inRange(index, MasonryCount)) masonryCode = index;
}

void Codes::setSteelCode(const char* name) {
    setSteelCode(findName(names, SteelFirst, SteelCount, name));
}
void Codes::setAlumCode(const char* name) {
    setAlumCode(findName(names, AluminumFirst, AluminumCount, name));
}
void Codes::setTimberCode(const char* name) {
    setTimberCode(findName(names, TimberFirst, TimberCount, name));
}
void Codes::setConcreteCode(const char* name) {
    setConcreteCode(findName(names, ConcreteFirst, ConcreteCount, name));
}
void Codes::setMasonryCode(const char* name) {
    setMasonryCode(findName(names, MasonryFirst, MasonryCount, name));
}
void Codes::SetBldgCode(const char* name) {
    int index = findName(names, BuildingFirst, BuildingCount, name);
    if (index >= 0) bldgCode = index;
}

void Codes::SetBldgCode(int index) {
    // The project's defaults have no structure to ask; they take any valid code.
    if (structure && !StructureLink(*structure).AllowCodeInput()) {
        bldgCode = UserDefined;
        return;
    }
    if (inRange(index, BuildingCount)) bldgCode = index;
}

const char* Codes::GetUBCExposureCatName() const {
    return groupName(names, UBCExposureFirst, UBCExposureCount, ubc->exposureCat);
}
const char* Codes::GetSBCCIExposureCatName() const {
    return groupName(names, SBCCIExposureFirst, SBCCIExposureCount, sbcci->exposureCat);
}
const char* Codes::GetBOCAExposureCatName() const {
    return groupName(names, BOCAExposureFirst, BOCAExposureCount, boca->exposureCat);
}

void Codes::setUBCExposureCat(const char* name) {
    int index = findExactName(names, UBCExposureFirst, UBCExposureCount, name);
    if (index >= 0) ubc->exposureCat = static_cast<unsigned>(index);
}
void Codes::setSBCCIExposureCat(const char* name) {
    int index = findExactName(names, SBCCIExposureFirst, SBCCIExposureCount, name);
    if (index >= 0) sbcci->exposureCat = static_cast<unsigned>(index);
}
void Codes::SetBOCAExposureCat(const char* name) {
    int index = findExactName(names, BOCAExposureFirst, BOCAExposureCount, name);
    if (index >= 0) boca->exposureCat = static_cast<unsigned>(index);
}

// --- units and name tables ---------------------------------------------------

std::string Codes::GetLoadUnits() {
    return roof.abbr();
}
std::string Codes::GetWindSpeedUnits() {
    return ubc->windSpeed.abbr();
}
std::string Codes::GetSnowUnits() {
    return ubc->snow.abbr();
}
std::string Codes::GetForceUnits() {
    return ubc->concForce.abbr();
}
GlobalData* Codes::PGlobal() {
    return project ? project->PGlobal() : nullptr;
}

const std::pair<const char*, Pressure Codes::*> Codes::areaLoadKeys[8] = {
    {"PreCompositeConstructionLoad", &Codes::preCompConstruction},
    {"ConstructionLoad", &Codes::construction},
    {"PreCompositeDeadLoad", &Codes::preCompDead},
    {"PostCompositeDeadLoad", &Codes::postCompDead},
    {"RoofLiveLoad", &Codes::roof},
    {"FloorLiveLoad", &Codes::floor},
    {"SnowLoad", &Codes::userSnow},
    {"WindLoad", &Codes::userWind},
};

// --- dialog setters -----------------------------------------------------------

void Codes::countChange(int stored, int given) {
    if (structure) changeCountOf(structure)->CheckState(stored, given);
}

void Codes::countChange(double stored, double given) {
    if (structure && kel::realsDiffer(stored, given)) changeCountOf(structure)->SetChanges();
}

void Codes::setData(int steel, int aluminum, int timber, int concrete, int masonry, int building, long postal,
                    int patternOn, double percent, int actDown, int selfWeight, int llReduction,
                    double preCompConstructionLoad, double constructionLoad, double preCompDeadLoad,
                    double postCompDeadLoad, double roofLoad, double floorLoad, double userSnowLoad,
                    double userWindLoad) {
    countChange(steelCode, steel);
    countChange(alumCode, aluminum);
    countChange(timberCode, timber);
    countChange(concreteCode, concrete);
    countChange(masonryCode, masonry);
    countChange(bldgCode, building);
    if (structure) changeCountOf(structure)->CheckState(static_cast<long>(postalCode), postal);
    countChange(patternLive, patternOn);
    countChange(static_cast<double>(patternPerCent), percent);
    countChange(loadsActDown, actDown);
    countChange(inclSelfWt, selfWeight);
    countChange(useLLReduction, llReduction);
    // The area loads given, in the order of their keys.
    const double areaLoads[8] = {preCompConstructionLoad, constructionLoad, preCompDeadLoad, postCompDeadLoad,
                                 roofLoad,                floorLoad,        userSnowLoad,    userWindLoad};
    for (int i = 0; i < 8; ++i) countChange((this->*areaLoadKeys[i].second).conv(), areaLoads[i]);

    setSteelCode(steel);
    setAlumCode(aluminum);
    setTimberCode(timber);
    setConcreteCode(concrete);
    setMasonryCode(masonry);
    SetBldgCode(building);
    postalCode = static_cast<std::uint32_t>(postal);
    patternLive = patternOn;
    patternPerCent = static_cast<unsigned>(percent); // the dialog's real is truncated
    loadsActDown = actDown;
    inclSelfWt = selfWeight;
    useLLReduction = llReduction;
    for (int i = 0; i < 8; ++i) (this->*areaLoadKeys[i].second).conv(areaLoads[i]);
}

void Codes::setNationalData(NationalCode& code, unsigned /*exposureCount*/, unsigned exposure,
                            double windImportance, double windSpeed, double groundSnow, double ce, double ct,
                            double snowImportance, int garage, double concentratedForce, int openDoor,
                            int postal, bool snowFactors) {
    countChange(static_cast<int>(code.exposureCat), static_cast<int>(exposure));
    countChange(code.windI, windImportance);
    countChange(code.windSpeed.conv(), windSpeed);
    countChange(code.snow.conv(), groundSnow);
    if (snowFactors) {
        countChange(code.snowCe, ce);
        countChange(code.snowCt, ct);
        countChange(code.snowI, snowImportance);
    }
    countChange(code.concForce.conv(), concentratedForce);
    countChange(code.isGarage, garage);
    countChange(code.windOpen, openDoor);
    countChange(code.usePostal, postal);

    code.exposureCat = exposure;
    code.windI = windImportance;
    code.windSpeed.conv(windSpeed);
    code.snow.conv(groundSnow);
    if (snowFactors) {
        code.snowCe = ce;
        code.snowCt = ct;
        code.snowI = snowImportance;
    }
    code.concForce.conv(concentratedForce);
    code.isGarage = garage;
    code.windOpen = openDoor;
    code.usePostal = postal;
}

void Codes::setUBCData(unsigned exposure, double windImportance, double windSpeed, double groundSnow,
                       double concentratedForce, int garage, int openDoor, int postal) {
    setNationalData(*ubc, UBCExposureCount, exposure, windImportance, windSpeed, groundSnow, 0, 0, 0, garage,
                    concentratedForce, openDoor, postal, false);
}

void Codes::setBOCAData(unsigned exposure, double windImportance, double windSpeed, double groundSnow,
                        double ce, double ct, double snowImportance, int garage, double concentratedForce,
                        int openDoor, int postal) {
    setNationalData(*boca, BOCAExposureCount, exposure, windImportance, windSpeed, groundSnow, ce, ct,
                    snowImportance, garage, concentratedForce, openDoor, postal, true);
}

void Codes::setSBCCIData(unsigned exposure, double windImportance, double windSpeed, double groundSnow,
                         double ce, double ct, double snowImportance, int garage, double concentratedForce,
                         int openDoor, int postal) {
    setNationalData(*sbcci, SBCCIExposureCount, exposure, windImportance, windSpeed, groundSnow, ce, ct,
                    snowImportance, garage, concentratedForce, openDoor, postal, true);
}

// --- copying -----------------------------------------------------------------

void Codes::CopyCore(Codes* from) {
    if (!from || from == this) return;
    steelCode = from->steelCode;
    alumCode = from->alumCode;
    timberCode = from->timberCode;
    concreteCode = from->concreteCode;
    masonryCode = from->masonryCode;
    bldgCode = from->bldgCode;
    patternLive = from->patternLive;
    patternPerCent = from->patternPerCent;
    loadsActDown = from->loadsActDown;
    useLLReduction = from->useLLReduction;
    inclSelfWt = from->inclSelfWt;
    postalCode = from->postalCode;
    preCompConstruction = static_cast<double>(from->preCompConstruction);
    construction = static_cast<double>(from->construction);
    preCompDead = static_cast<double>(from->preCompDead);
    postCompDead = static_cast<double>(from->postCompDead);
    roof = static_cast<double>(from->roof);
    floor = static_cast<double>(from->floor);
    userSnow = static_cast<double>(from->userSnow);
    userWind = static_cast<double>(from->userWind);
    // Texts only: every slot stays linked to its own structure.
    const std::size_t slots =
        std::min({static_cast<std::size_t>(UsedSlots), combinations.size(), from->combinations.size()});
    for (std::size_t i = 0; i < slots; ++i) {
        combinations[i].SetDescription(from->combinations[i].GetDescription());
        combinations[i].setFactorList(from->combinations[i].GetFactorList());
    }
}

void Codes::Copy(Codes* from, const char* part) {
    if (!from || from == this) return;
    if (!part) {
        CopyCore(from);
        return;
    }
    const std::string what = part;
    if (what == "ALL") {
        CopyCore(from);
        ubc->CopyParameters(*from->ubc);
        sbcci->CopyParameters(*from->sbcci);
        boca->CopyParameters(*from->boca);
    } else if (what == "UBC") {
        ubc->CopyParameters(*from->ubc);
    } else if (what == "SBCCI") {
        sbcci->CopyParameters(*from->sbcci);
    } else if (what == "BOCA") {
        boca->CopyParameters(*from->boca);
    }
}

// --- user combinations -------------------------------------------------------

LoadCombination* Codes::loadComb() {
    if (loadCombination < 0 || static_cast<std::size_t>(loadCombination) >= combinations.size())
        return nullptr;
    return &combinations[static_cast<std::size_t>(loadCombination)];
}

void Codes::setCombinationHi(int count) {
    combinations.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (LoadCombination& slot : combinations) slot.setStructure(structure);
}

void Codes::clearCombinations() {
    combinations.assign(UserSlots, LoadCombination());
    for (LoadCombination& slot : combinations) slot.setStructure(structure);
}

// --- the [Codes] section -----------------------------------------------------

namespace {

// The design and building codes of the [Codes] section, in the order Write
// puts them out: the key, the group of the code's names in the name table,
// and the code's name and its setter by name.
struct CodeChoice {
    const char* key;
    int first, count;
    const char* (Codes::*name)() const;
    void (Codes::*set)(const char*);
};
const CodeChoice codeChoices[] = {
    {"SteelCode", SteelFirst, SteelCount, &Codes::GetSteelCodeName, &Codes::setSteelCode},
    {"AluminumCode", AluminumFirst, AluminumCount, &Codes::GetAlumCodeName, &Codes::setAlumCode},
    {"TimberCode", TimberFirst, TimberCount, &Codes::GetTimberCodeName, &Codes::setTimberCode},
    {"ConcreteCode", ConcreteFirst, ConcreteCount, &Codes::GetConcreteCodeName, &Codes::setConcreteCode},
    {"MasonryCode", MasonryFirst, MasonryCount, &Codes::GetMasonryCodeName, &Codes::setMasonryCode},
    {"BuildingCode", BuildingFirst, BuildingCount, &Codes::GetBldgCodeName, &Codes::SetBldgCode},
};

void writeNational(std::ostream& out, const char* prefix, NationalCode& code, const char* exposureName,
                   bool snowFactors) {
    using kel::settingsLine;
    using kel::yesNo;
    const std::string p = prefix;
    settingsLine(out, p + "WindExposureCategory", exposureName);
    settingsLine(out, p + "WindI", kel::formatReal(code.windI));
    settingsLine(out, p + "WindSpeed", kel::formatReal(code.windSpeed.conv()));
    settingsLine(out, p + "WindOpenDoor", yesNo(code.windOpen));
    settingsLine(out, p + "SnowLoad", kel::formatReal(code.snow.conv()));
    settingsLine(out, p + "ConcentratedForce", kel::formatReal(code.concForce.conv()));
    if (snowFactors) {
        settingsLine(out, p + "SnowI", kel::formatReal(code.snowI));
        settingsLine(out, p + "SnowCe", kel::formatReal(code.snowCe));
        settingsLine(out, p + "SnowCt", kel::formatReal(code.snowCt));
    }
    settingsLine(out, p + "IsGarage", yesNo(code.isGarage));
    settingsLine(out, p + "UsePostal", yesNo(code.usePostal));
    // Written only when set, so that a file of a roof without the setting
    // reads as before in every version.
    if (snowFactors && code.slipperyRoof) settingsLine(out, p + "SlipperyRoof", yesNo(code.slipperyRoof));
}

} // namespace

std::vector<kel::TwoWaySetting> Codes::sectionSettings() {
    std::vector<kel::TwoWaySetting> settings;
    for (const CodeChoice& choice : codeChoices)
        settings.push_back({choice.key, [this, &choice](std::ostream& out) { out << (this->*choice.name)(); },
                            [this, &choice](const char* value) {
                                // A name that is none of its group's keeps the choice held
                                // before and is refused: "BOCA" for "BOCA 1999" would leave
                                // the code loads of another code, or none, without a word.
                                if (findName(names, choice.first, choice.count, value) < 0)
                                    kel::refuseEntry(kel::FieldStatus::UnknownName);
                                else
                                    (this->*choice.set)(value);
                            }});
    settings.insert(settings.end(), {kel::yesNoSetting("PatternLive", patternLive),
                                     kel::wholeNumberSetting("PostalCode", postalCode),
                                     kel::wholeNumberSetting("PatternPerCent", patternPerCent),
                                     kel::yesNoSetting("LoadsActPositiveDown", loadsActDown),
                                     kel::yesNoSetting("IncludeSelfWeight", inclSelfWt),
                                     kel::yesNoSetting("UseLiveLoadReduction", useLLReduction)});
    for (const auto& [key, load] : areaLoadKeys)
        settings.push_back(
            {key, [this, load = load](std::ostream& out) { out << kel::formatReal((this->*load).conv()); },
             [this, load = load](const char* value) {
                 kel::readEntryNumberInto(value, [&](double x) { (this->*load).conv(x); });
             }});
    return settings;
}

void Codes::Write(std::ostream& out) {
    using kel::settingsLine;
    out << "[Codes]" << kel::LineEnd;
    kel::putSettingLines(out, sectionSettings());
    writeNational(out, "UBC", *ubc, GetUBCExposureCatName(), false);
    writeNational(out, "SBCCI", *sbcci, GetSBCCIExposureCatName(), true);
    writeNational(out, "BOCA", *boca, GetBOCAExposureCatName(), true);
    const std::size_t slots = std::min(static_cast<std::size_t>(UsedSlots), combinations.size());
    for (std::size_t i = 0; i < slots; ++i) {
        const LoadCombination& slot = combinations[i];
        if (slot.GetFactorList().empty()) continue;
        settingsLine(out, "LoadCombinationNumber", std::to_string(i + 1));
        settingsLine(out, "LoadCombinationDescription", slot.GetDescription());
        settingsLine(out, "LoadCombinationFactorList", slot.GetFactorList());
    }
}

namespace {

// Reads one key of a building code's parameters; false when the key is not one.
bool readNational(const std::string& key, const char* value, const char* prefix, NationalCode& code,
                  Codes& codes, void (Codes::*setExposure)(const char*), const char* (Codes::*exposure)() const,
                  bool snowFactors) {
    const std::string p = prefix;
    if (key.size() <= p.size() || !kel::iequals(key.substr(0, p.size()), p)) return false;
    const std::string rest = key.substr(p.size());
    if (kel::iequals(rest, "WindExposureCategory")) {
        // A category that is none of the code's keeps the one held before.
        (codes.*setExposure)(value);
        if ((codes.*exposure)() != std::string_view(value)) kel::refuseEntry(kel::FieldStatus::UnknownName);
    } else if (kel::iequals(rest, "WindI"))
        kel::readEntryNumber(value, code.windI);
    else if (kel::iequals(rest, "WindSpeed"))
        kel::readEntryNumberInto(value, [&](double x) { code.windSpeed.conv(x); });
    else if (kel::iequals(rest, "WindOpenDoor"))
        kel::readEntryYesNo(value, code.windOpen);
    else if (kel::iequals(rest, "SnowLoad"))
        kel::readEntryNumberInto(value, [&](double x) { code.snow.conv(x); });
    else if (kel::iequals(rest, "ConcentratedForce"))
        kel::readEntryNumberInto(value, [&](double x) { code.concForce.conv(x); });
    else if (snowFactors && kel::iequals(rest, "SnowI"))
        kel::readEntryNumber(value, code.snowI);
    else if (snowFactors && kel::iequals(rest, "SnowCe"))
        kel::readEntryNumber(value, code.snowCe);
    else if (snowFactors && kel::iequals(rest, "SnowCt"))
        kel::readEntryNumber(value, code.snowCt);
    else if (kel::iequals(rest, "IsGarage"))
        kel::readEntryYesNo(value, code.isGarage);
    else if (kel::iequals(rest, "UsePostal"))
        kel::readEntryYesNo(value, code.usePostal);
    else if (snowFactors && kel::iequals(rest, "SlipperyRoof"))
        kel::readEntryYesNo(value, code.slipperyRoof);
    else
        return false;
    return true;
}

} // namespace

void Codes::Read(const char* keyText, const char* valueText) {
    if (!keyText) return;
    const std::string key = keyText;
    const char* value = valueText ? valueText : "";

    if (kel::readSetting(keyText, value, sectionSettings())) return;
    if (kel::iequals(key, "LoadCombinationNumber")) {
        // A number that is not one of the slots selects none: the texts that
        // follow it are dropped rather than put into the slot named before.
        int number = 0;
        const int slots = static_cast<int>(combinations.size());
        loadCombination = kel::readEntryInteger(value, number, 1, slots) ? number - 1 : -1;
    } else if (kel::iequals(key, "LoadCombinationDescription")) {
        // A number outside the slots selects nothing: its texts are dropped.
        if (LoadCombination* slot = loadComb()) slot->SetDescription(value);
    } else if (kel::iequals(key, "LoadCombinationFactorList")) {
        if (LoadCombination* slot = loadComb()) slot->setFactorList(value);
    } else if (readNational(key, value, "UBC", *ubc, *this, &Codes::setUBCExposureCat,
                            &Codes::GetUBCExposureCatName, false)) {
    } else if (readNational(key, value, "SBCCI", *sbcci, *this, &Codes::setSBCCIExposureCat,
                            &Codes::GetSBCCIExposureCatName, true)) {
    } else if (!readNational(key, value, "BOCA", *boca, *this, &Codes::SetBOCAExposureCat,
                             &Codes::GetBOCAExposureCatName, true)) {
        kel::noteUnknownKey();
    }
}

// --- the postal-code table ----------------------------------------------------

int Codes::GetZipInfo(unsigned long zip, double& ubcWind, double& ubcSnow, double& sbcciWind, double& sbcciSnow,
                      double& bocaWind, double& bocaSnow) {
    const int found = lookUpZip(zip);
    if (found < 0) return -1;
    ubcWind = zipCode->ubcWind.conv();
    ubcSnow = zipCode->ubcSnow.conv();
    sbcciWind = zipCode->sbcciWind.conv();
    sbcciSnow = zipCode->sbcciSnow.conv();
    bocaWind = zipCode->bocaWind.conv();
    bocaSnow = zipCode->bocaSnow.conv();
    return found;
}

int Codes::lookUpZip(unsigned long zip) {
    const int found = zipCode->lookUp(GetZipReadFolder(), zip);
    if (found != 0) {
        if (found == 1) uncoveredShown = false;
        return found;
    }
    // No row speaks for this code: the values the user entered for each
    // building code stand in, and the user is told so.
    zipCode->ubcWind = static_cast<double>(ubc->windSpeed);
    zipCode->ubcSnow = static_cast<double>(ubc->snow);
    zipCode->sbcciWind = static_cast<double>(sbcci->windSpeed);
    zipCode->sbcciSnow = static_cast<double>(sbcci->snow);
    zipCode->bocaWind = static_cast<double>(boca->windSpeed);
    zipCode->bocaSnow = static_cast<double>(boca->snow);
    const std::uint32_t code = static_cast<std::uint32_t>(zip);
    if (!uncoveredShown || uncoveredReported != code) {
        uncoveredShown = true;
        uncoveredReported = code;
        kel::show_error("Postal code " + platform::formatC("%05u", static_cast<unsigned>(code)) +
                        ": no postal data for this code. The wind speed and ground snow load entered for "
                        "the building code are used.");
    }
    return 0;
}

int Codes::setZipInfo(unsigned long zip, double ubcWind, double ubcSnow, double sbcciWind, double sbcciSnow,
                      double bocaWind, double bocaSnow) {
    zipCode->zip = static_cast<std::uint32_t>(zip);
    zipCode->ubcWind.conv(ubcWind);
    zipCode->ubcSnow.conv(ubcSnow);
    zipCode->sbcciWind.conv(sbcciWind);
    zipCode->sbcciSnow.conv(sbcciSnow);
    zipCode->bocaWind.conv(bocaWind);
    zipCode->bocaSnow.conv(bocaSnow);
    // The program's table is written where it can be; an installed program's
    // folder may be read-only, and then (and from then on) the user's own
    // copy takes the values, starting from the table as it stands.
    const std::string program = GetZipFolder();
    const std::string user = GetUserZipFolder();
    const bool userCopy = platform::fileExists(user + ZipCode::TableName);
    if (!userCopy && platform::folderWritable(program)) return zipCode->store(program);
    if (!userCopy) {
        std::string error;
        if (!platform::makeFolders(user, &error)) {
            kel::show_error(error);
            return -1;
        }
        const std::string source = platform::fileExists(program + ZipCode::TableName) ? program + ZipCode::TableName
                                                                                       : program + ZipCode::ShippedName;
        if (kel::filecopy(source, user + ZipCode::TableName, 0) != 1) {
            kel::open_error(user + ZipCode::TableName);
            return -1;
        }
    }
    return zipCode->store(user);
}
