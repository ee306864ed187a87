/*
 * Keeps the report's switches and detail levels and turns them into key=value lines and back.
 * Write and Read both work from the one table that settings() builds, so an entry added there is
 * written and read alike. Levels travel as names: a name's position in its array is the enum
 * value, so arrays and enums must keep the same order.
 */
#include "core/number_field.h"
#include "core/text_routines.h"
#include "model/reports.h"
#include "project/structure_files.h"

#include <ostream>
#include <string>

namespace {

// A level the file names; a name that is none of the levels is refused with
// the names it takes and the level held before stays, as a report that left
// out a section the user asked for would go unnoticed.
template <class Level> void readLevel(const char* name, const char* const* names, int count, Level& level) {
    const int i = kel::nameIndex(name, names, count);
    if (i >= 0) {
        level = static_cast<Level>(i);
        return;
    }
    std::string takes = "it takes ";
    // With three levels the separators come out as "it takes None, Summary or Details": nothing
    // before the first name, " or " before the last, a comma between the others.
    for (int k = 0; k < count; ++k) takes += std::string(k == 0 ? "" : k + 1 == count ? " or " : ", ") + names[k];
    kel::refuseEntry(kel::FieldStatus::UnknownName, takes);
}

} // namespace

Reports::Reports(Structure* structure)
    : structure(structure), loadCaseLevel(LC_NONE), loadCombLevel(LC_SUMMARY), designLevel(DC_DETAILS) {}

void Reports::GetOptions(int* geometry, int* load, int* data, LCTypes* loadCase, LCTypes* loadComb,
                         DCTypes* design) const {
    *geometry = inputGeometry;
    *load = inputLoad;
    *data = designData;
    *loadCase = loadCaseLevel;
    *loadComb = loadCombLevel;
    *design = designLevel;
}

void Reports::setOptions(int geometry, int load, int data, LCTypes loadCase, LCTypes loadComb,
                         DCTypes design) {
    inputGeometry = geometry;
    inputLoad = load;
    designData = data;
    loadCaseLevel = loadCase;
    loadCombLevel = loadComb;
    designLevel = design;
}

// The lambdas capture `this`, so a table serves only the object that built it and must not outlive
// it; Write and Read each build their own. The counts 3 and 4 must match the lengths of the name
// arrays.
std::vector<kel::TwoWaySetting> Reports::settings() {
    using kel::yesNoSetting;
    return {yesNoSetting("ReportsInputGeometry", inputGeometry),
            yesNoSetting("ReportsInputLoad", inputLoad),
            yesNoSetting("ReportsDesignData", designData),
            {"ReportsLoadCase", [this](std::ostream& out) { out << GetLCType(loadCaseLevel); },
             [this](const char* value) { readLevel(value, levelNames, 3, loadCaseLevel); }},
            {"ReportsLoadComb", [this](std::ostream& out) { out << GetLCType(loadCombLevel); },
             [this](const char* value) { readLevel(value, levelNames, 3, loadCombLevel); }},
            {"ReportsDesign", [this](std::ostream& out) { out << GetDCType(designLevel); },
             [this](const char* value) { readLevel(value, designLevelNames, 4, designLevel); }}};
}

void Reports::Write(std::ostream& out) {
    kel::putSettings(out, settings());
}

void Reports::Read(const char* key, const char* value) {
    if (!key) return;
    // A null value is read as empty text, while a null key has already ended the call without a
    // note.
    if (!kel::readSetting(key, value ? value : "", settings())) kel::noteUnknownKey();
}

// A level outside the array gives "None", so a bad number stored through setOptions is never used
// as an index.
const char* Reports::GetLCType(LCTypes level) const {
    const int i = static_cast<int>(level);
    return i >= 0 && i < 3 ? levelNames[i] : levelNames[0];
}

const char* Reports::GetDCType(DCTypes level) const {
    const int i = static_cast<int>(level);
    return i >= 0 && i < 4 ? designLevelNames[i] : designLevelNames[0];
}
