#include "model/loads.h"

#include "model/structure.h"

#include "core/text_routines.h"

namespace {

constexpr int loadTypeCount = LOAD_TYPE_COUNT;
constexpr int loadCaseCount = LOAD_CASE_COUNT;

// The entry of a name table of the load types or cases (names or
// abbreviations) that a text names, letter case ignored; -1 for none.
int entryNamed(Structure& structure, const char* text, int count,
               const char* (GlobalData::*nameOf)(int) const) {
    const GlobalData* names = structure.PGlobal();
    for (int i = 0; text && i < count; ++i)
        if (kel::iequals(text, (names->*nameOf)(i))) return i;
    return -1;
}

// As entryNamed, the first entry for a text that names none.
template <class Entry>
Entry entryNamedOrFirst(Structure& structure, const char* text, int count,
                        const char* (GlobalData::*nameOf)(int) const) {
    const int k = entryNamed(structure, text, count, nameOf);
    return static_cast<Entry>(k >= 0 ? k : 0);
}

} // namespace

Loads::Loads(Structure* structure, LoadTypes type) : loadCase(CASE_D), type(type), structure(structure) {}

void Loads::setType(const char* name) {
    type = entryNamedOrFirst<LoadTypes>(*structure, name, loadTypeCount, &GlobalData::GetLoadTypeName);
}

void Loads::setTypeAbbr(const char* abbreviation) {
    type =
        entryNamedOrFirst<LoadTypes>(*structure, abbreviation, loadTypeCount, &GlobalData::GetLoadTypeAbbr);
}

void Loads::setType(int t) {
    type = static_cast<LoadTypes>(t >= 0 && t < loadTypeCount ? t : 0);
}

void Loads::setLoadCase(const char* name) {
    loadCase = entryNamedOrFirst<LoadCases>(*structure, name, loadCaseCount, &GlobalData::GetLoadCaseName);
}

void Loads::setLoadCaseAbbr(const char* code) {
    loadCase = entryNamedOrFirst<LoadCases>(*structure, code, loadCaseCount, &GlobalData::GetLoadCaseAbbr);
}

bool Loads::readLoadCase(const char* name) {
    const int k = entryNamed(*structure, name, loadCaseCount, &GlobalData::GetLoadCaseName);
    if (k < 0) return false;
    loadCase = static_cast<LoadCases>(k);
    return true;
}

bool Loads::readType(const char* name) {
    const int t = entryNamed(*structure, name, loadTypeCount, &GlobalData::GetLoadTypeName);
    if (t < 0) return false;
    type = static_cast<LoadTypes>(t);
    return true;
}

void Loads::setLoadCase(int k) {
    if (k >= 0 && k < loadCaseCount) loadCase = static_cast<LoadCases>(k);
}

const char* Loads::GetLoadCaseName() const {
    return structure->PGlobal()->GetLoadCaseName(loadCase);
}

const char* Loads::GetLoadCaseAbbr() const {
    return structure->PGlobal()->GetLoadCaseAbbr(loadCase);
}

const char* Loads::GetLoadTypeName() const {
    return structure->PGlobal()->GetLoadTypeName(type);
}

const char* Loads::GetLoadTypeAbbr() const {
    return structure->PGlobal()->GetLoadTypeAbbr(type);
}
