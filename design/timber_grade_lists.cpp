#include "design/timber_grade_lists.h"

#include "core/text_routines.h"
#include "design/section_values.h"
#include "design/timber_lists.h"
#include "design/timber_option.h"
#include "materials/dbase.h"
#include "materials/section.h"
#include "materials/timber_grades.h"

namespace {

using timber_lists::maxClasses;
using timber_lists::maxGrades;
using timber_lists::maxTypes;
constexpr unsigned maxSections = 1000;

// The position of the name the text selects (timber::matchName), else 0; -1
// for no names.
int matched(const std::vector<std::string>& names, const std::string& text) {
    if (names.empty()) return -1;
    const int found = timber::matchName(names, text);
    return found < 0 ? 0 : found;
}

std::string nameAt(const std::vector<std::string>& names, int index) {
    return index < 0 ? std::string() : names[static_cast<std::size_t>(index)];
}

} // namespace

TimberGradeLists buildTimberGradeLists(TimberOption& option, const std::string& type, const std::string& cls,
                                       const std::string& grade) {
    TimberGradeLists lists;
    const unsigned typeCount = std::min(option.GetNumberOfTypes(), maxTypes);
    for (unsigned t = 0; t < typeCount; ++t)
        if (TimberType* each = option._type(t)) lists.types.push_back(each->GetTypeName());
    const int typeAt = matched(lists.types, type);
    lists.type = nameAt(lists.types, typeAt);
    if (typeAt < 0) return lists;

    TimberType* chosenType = option._type(static_cast<unsigned>(typeAt));
    if (!chosenType) return lists;
    const unsigned classCount = std::min(chosenType->GetNumClasses(), maxClasses);
    for (unsigned c = 0; c < classCount; ++c)
        if (TimberClass* each = chosenType->_class(c)) lists.classes.push_back(each->GetClassName());
    const int classAt = matched(lists.classes, cls);
    lists.cls = nameAt(lists.classes, classAt);
    if (classAt < 0) return lists;

    TimberClass* chosenClass = chosenType->_class(static_cast<unsigned>(classAt));
    if (!chosenClass) return lists;
    const unsigned gradeCount = std::min(chosenClass->GetNumGrades(), maxGrades);
    for (unsigned g = 0; g < gradeCount; ++g)
        if (TimberMaterial* each = chosenClass->_grade(g)) lists.grades.push_back(each->GetGradeName());
    lists.grade = nameAt(lists.grades, matched(lists.grades, grade));
    return lists;
}

SectionNameList buildSectionNameList(Project* project, Structure* structure, const std::string& material,
                                     const std::string& sectionType, const std::string& name) {
    SectionNameList list;
    Dbase base(project, structure, material, sectionType);
    list.names = base.GetSectionList();
    if (list.names.size() > maxSections) list.names.resize(maxSections);
    // Sections of one database: the first equal name is the section.
    for (const std::string& each : list.names)
        if (kel::iequals(each, name)) {
            list.name = each;
            return list;
        }
    // A name of the other unit system is its section's name as now shown.
    if (const Section* named = design_values::findSection(base, name)) {
        list.name = named->GetName();
        return list;
    }
    list.name = list.names.empty() ? std::string() : list.names.front();
    return list;
}
