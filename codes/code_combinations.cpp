// The load combinations of the building code in force: generated from the
// load-case kinds the structure has under UBC, BOCA and SBCCI, the user's own
// under the user-defined code, and handed to the structure one by one as an
// index, a factor list ("1D+0.5S+1W") and a description.

#include "codes/codes.h"
#include "core/global_data.h"
#include "model/structure_link.h"
#include "platform/c_locale.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The load-case codes and names; a structure outside a started project uses
// a table of its own (the texts never change).
const GlobalData& nameTables(Structure* structure) {
    if (structure)
        if (const GlobalData* names = StructureLink(*structure).PGlobal()) return *names;
    static const GlobalData builtIn;
    return builtIn;
}

// Snow counts as heavy in the earthquake combinations from 30 psf of ground
// snow on.
bool heavySnow(double groundSnowPsi) {
    return groundSnowPsi * 144.0 >= 30.0 - 1e-9;
}

} // namespace

void NationalCode::clearCombinations() {
    combinations.assign(CombinationSlots, LoadCombination());
}

void NationalCode::makeCombination(int index, int kind, double factor) {
    if (index < 0 || index >= static_cast<int>(combinations.size()))
        throw std::invalid_argument("Combination index " + std::to_string(index) + " is out of range");
    const GlobalData& names = nameTables(structure);
    const std::string code = names.GetLoadCaseAbbr(kind);
    const std::string name = names.GetLoadCaseName(kind);
    LoadCombination& combination = combinations[static_cast<std::size_t>(index)];
    if (combination.GetFactorList().empty()) {
        // A first term of factor 1 stands alone; any other factor shows, so
        // that the reduced dead load (0.6*Dead+Wind in Pos X) is never named
        // like the full one.
        const bool unit = std::fabs(factor - 1.0) < 0.0001;
        combination.SetDescription(unit ? name : platform::formatC("%g*", factor) + name);
        combination.setFactorList(platform::formatC("%g", factor) + code);
        return;
    }
    std::string description = combination.GetDescription() + (factor < 0 ? "-" : "+");
    if (std::fabs(factor - 1.0) >= 0.0001) description += platform::formatC("%g*", std::fabs(factor));
    combination.SetDescription(description + name);
    combination.setFactorList(combination.GetFactorList() + platform::formatC("%+g", factor) + code);
}

void NationalCode::addCombination(int& n, std::initializer_list<std::pair<int, double>> terms) {
    for (const auto& [kind, factor] : terms) makeCombination(n, kind, factor);
    ++n;
}

void NationalCode::BaseCombinations(const int flags[], int& n) {
    const auto has = [&](LoadCases kind) { return flags[kind] != 0; };
    const auto add = [&](std::initializer_list<std::pair<int, double>> terms) { addCombination(n, terms); };

    if (has(CASE_PC)) {
        if (has(CASE_PD))
            add({{CASE_PC, 1}, {CASE_PD, 1}});
        else
            add({{CASE_PC, 1}});
    }
    if (has(CASE_C)) {
        if (has(CASE_D))
            add({{CASE_C, 1}, {CASE_D, 1}});
        else
            add({{CASE_C, 1}});
    }
    // The dead load alone is always a combination, whether a dead case
    // exists or not.
    add({{CASE_D, 1}});
    if (has(CASE_L)) add({{CASE_D, 1}, {CASE_L, 1}});
    for (LoadCases live : {CASE_R, CASE_S, CASE_S2}) {
        if (!has(live)) continue;
        add({{CASE_D, 1}, {live, 1}});
        if (has(CASE_L)) add({{CASE_D, 1}, {CASE_L, 1}, {live, 1}});
    }
    for (LoadCases wind : {CASE_W, CASE_WNX, CASE_WZ, CASE_WNZ}) {
        if (!has(wind)) continue;
        add({{CASE_D, 1}, {wind, 1}});
        if (has(CASE_L)) add({{CASE_D, 1}, {CASE_L, 1}, {wind, 1}});
        for (LoadCases snow : {CASE_S, CASE_S2}) {
            if (!has(snow)) continue;
            add({{CASE_D, 1}, {snow, 0.5}, {wind, 1}});
            add({{CASE_D, 1}, {snow, 1}, {wind, 0.5}});
        }
    }
}

void NationalCode::BaseEarthquake(const int flags[], int& n, double groundSnowLoad) {
    const bool heavy = heavySnow(groundSnowLoad);
    const double withSnow = snowQuakeFactor();
    for (LoadCases quake : {CASE_E, CASE_EZ}) {
        if (!flags[quake]) continue;
        makeCombination(n, CASE_D, 1);
        makeCombination(n++, quake, 1);
        if (!heavy) continue;
        for (LoadCases snow : {CASE_S, CASE_S2}) {
            if (!flags[snow]) continue;
            makeCombination(n, CASE_D, 1);
            makeCombination(n, snow, 1);
            makeCombination(n++, quake, withSnow);
        }
    }
}

// ASCE 7-95, 2.4.1, as BOCA 1999 and SBC 1999 adopt it: where the dead load
// resists uplift or overturning only 0.6 of it may be counted, 0.6D + W and
// 0.6D + E. The wind kinds carry their own directions; the earthquake acts
// either way. Without a dead case the forms would repeat the wind and
// earthquake combinations, so they are made only with one.
void NationalCode::ReducedDeadCombinations(const int flags[], int& n) {
    if (!flags[CASE_D]) return;
    for (LoadCases wind : {CASE_W, CASE_WNX, CASE_WZ, CASE_WNZ}) {
        if (!flags[wind]) continue;
        makeCombination(n, CASE_D, 0.6);
        makeCombination(n++, wind, 1);
    }
    reducedDeadWithQuake(flags, n, 0.6, 1.0);
}

// UBC 1997, 1612.3.1, formula (12-10): 0.9D +/- E/1.4.
void UBC::ReducedDeadCombinations(const int flags[], int& n) {
    if (!flags[CASE_D]) return;
    reducedDeadWithQuake(flags, n, 0.9, 1.0 / 1.4);
}

// ASCE 7-95, 2.4.1, as BOCA and SBCCI take it: D + L + (Lr or S) + (W or E),
// where the sum of two or more transient loads may be taken at 0.75 of
// itself, and the worst case may be with some of them absent. The forms
// already made bound most of these: D + L + W and D + L + S exceed their
// 0.75 forms, and of D + 0.5S + W and D + S + 0.5W one exceeds
// D + 0.75(S + W). Left are the roof live load with the wind, the floor live
// load with a roof load and the wind, and the floor live or roof live load
// with the earthquake (the snow only when it is heavy, as in the forms
// without the floor live load): at equal loads 0.75 (L + W) is half as much
// again as either alone.
void NationalCode::TransientCombinations(const int flags[], int& n, double groundSnowLoad) {
    constexpr double part = 0.75;
    const bool live = flags[CASE_L] != 0;
    for (LoadCases wind : {CASE_W, CASE_WNX, CASE_WZ, CASE_WNZ}) {
        if (!flags[wind]) continue;
        if (flags[CASE_R]) addCombination(n, {{CASE_D, 1}, {CASE_R, part}, {wind, part}});
        if (!live) continue;
        for (LoadCases roof : {CASE_R, CASE_S, CASE_S2})
            if (flags[roof]) addCombination(n, {{CASE_D, 1}, {CASE_L, part}, {roof, part}, {wind, part}});
    }
    const bool heavy = heavySnow(groundSnowLoad);
    for (LoadCases quake : {CASE_E, CASE_EZ}) {
        if (!flags[quake]) continue;
        if (live) addCombination(n, {{CASE_D, 1}, {CASE_L, part}, {quake, part}});
        if (flags[CASE_R]) addCombination(n, {{CASE_D, 1}, {CASE_R, part}, {quake, part}});
        if (!live) continue;
        if (flags[CASE_R]) addCombination(n, {{CASE_D, 1}, {CASE_L, part}, {CASE_R, part}, {quake, part}});
        if (!heavy) continue;
        for (LoadCases snow : {CASE_S, CASE_S2})
            if (flags[snow]) addCombination(n, {{CASE_D, 1}, {CASE_L, part}, {snow, part}, {quake, part}});
    }
}

// UBC 1997, 1612.3.2: the floor live load goes with the wind and snow,
// (12-14) D + L + W + S/2 and (12-15) D + L + S + W/2, and with the
// earthquake, (12-13) D + L + E/1.4 and (12-16) D + L + S + E/1.4, the snow
// with the earthquake only when it is heavy, as in the forms without L. The
// forms without L stay: a floor live load is left out where leaving it out
// gives the higher stress.
void UBC::TransientCombinations(const int flags[], int& n, double groundSnowLoad) {
    if (!flags[CASE_L]) return;
    const auto add = [&](std::initializer_list<std::pair<int, double>> terms) { addCombination(n, terms); };
    for (LoadCases wind : {CASE_W, CASE_WNX, CASE_WZ, CASE_WNZ}) {
        if (!flags[wind]) continue;
        for (LoadCases snow : {CASE_S, CASE_S2}) {
            if (!flags[snow]) continue;
            add({{CASE_D, 1}, {CASE_L, 1}, {snow, 0.5}, {wind, 1}});
            add({{CASE_D, 1}, {CASE_L, 1}, {snow, 1}, {wind, 0.5}});
        }
    }
    const double quakeFactor = 1.0 / 1.4;
    for (LoadCases quake : {CASE_E, CASE_EZ}) {
        if (!flags[quake]) continue;
        add({{CASE_D, 1}, {CASE_L, 1}, {quake, quakeFactor}});
        if (!heavySnow(groundSnowLoad)) continue;
        for (LoadCases snow : {CASE_S, CASE_S2})
            if (flags[snow]) add({{CASE_D, 1}, {CASE_L, 1}, {snow, 1}, {quake, quakeFactor}});
    }
}

void NationalCode::reducedDeadWithQuake(const int flags[], int& n, double deadFactor, double quakeFactor) {
    for (LoadCases quake : {CASE_E, CASE_EZ}) {
        if (!flags[quake]) continue;
        for (double sign : {1.0, -1.0}) {
            makeCombination(n, CASE_D, deadFactor);
            makeCombination(n++, quake, sign * quakeFactor);
        }
    }
}

void NationalCode::EvaluateCombinations(int count) {
    if (!structure) return;
    for (int i = 0; i < count && i < static_cast<int>(combinations.size()); ++i) {
        const LoadCombination& combination = combinations[static_cast<std::size_t>(i)];
        if (combination.GetFactorList().empty()) continue;
        StructureLink(*structure).EvaluateCombination(i, combination.GetFactorList().c_str(),
                                                      combination.GetDescription().c_str());
    }
}

void NationalCode::GetCombinations(const int flags[], double groundSnowLoad) {
    clearCombinations();
    int n = 0;
    BaseCombinations(flags, n);
    BaseEarthquake(flags, n, groundSnowLoad);
    ReducedDeadCombinations(flags, n);
    TransientCombinations(flags, n, groundSnowLoad);
    EvaluateCombinations(n);
}

// ---- Codes ---------------------------------------------------------------------

void Codes::addBldgCodeCombinations() {
    if (!structure) return;
    int flags[LOAD_CASE_COUNT] = {};
    StructureLink(*structure).GetCaseExists(flags);
    if (bldgCode == UserDefined) {
        GetUserCombinations(flags);
        return;
    }
    NationalCode& code = codeInForce();
    // The heavy-snow test takes the ground snow the snow loads are made
    // from: the postal table's when the code uses it. The table is read only
    // when the answer can matter.
    const bool snowWithQuake =
        (flags[CASE_E] || flags[CASE_EZ]) && (flags[CASE_S] || flags[CASE_S2]);
    if (snowWithQuake && code.usePostal) lookUpPostal();
    code.GetCombinations(flags, code.groundSnow(postalSnow(code)));
}

void Codes::GetUserCombinations(const int flags[]) {
    if (!structure) return;
    const int slots = std::min(UsedSlots, static_cast<int>(combinations.size()));
    int filled = 0;
    for (int slot = 0; slot < slots; ++slot)
        if (!combinations[static_cast<std::size_t>(slot)].GetFactorList().empty()) ++filled;
    if (filled > 0) {
        for (int slot = 0; slot < slots; ++slot) {
            const LoadCombination& user = combinations[static_cast<std::size_t>(slot)];
            if (user.GetFactorList().empty()) continue;
            StructureLink(*structure).EvaluateCombination(slot, user.GetFactorList().c_str(),
                                                          user.GetDescription().c_str());
        }
        return;
    }
    // No combination of the user's: the basic set, without earthquakes.
    boca->clearCombinations();
    int n = 0;
    boca->BaseCombinations(flags, n);
    boca->EvaluateCombinations(n);
}

std::vector<std::string>& Codes::GetLoadCombNameList() {
    combinationNames.assign(UserSlots + 1, std::string());
    if (bldgCode == UserDefined) {
        // Slot by slot, so that name k belongs to slot k + 1.
        for (int i = 0; i < UserSlots && i < static_cast<int>(combinations.size()); ++i)
            combinationNames[static_cast<std::size_t>(i)] = combinations[static_cast<std::size_t>(i)].GetDescription();
        return combinationNames;
    }
    const std::vector<LoadCombination>& generated = codeInForce().combinations;
    for (int i = 0; i < UserSlots && i < static_cast<int>(generated.size()); ++i) {
        if (generated[static_cast<std::size_t>(i)].GetFactorList().empty()) break;
        combinationNames[static_cast<std::size_t>(i)] = generated[static_cast<std::size_t>(i)].GetDescription();
    }
    return combinationNames;
}
