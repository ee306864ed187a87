#include "design/timber_lists.h"

#include "design/timber_grade_lists.h"
#include "materials/timber_grades.h"

#include <utility>

namespace timber_lists {

// One builder reads the grade tree for every picker; the pickers differ only
// in what a missing list does to the names they hold.
Lists build(TimberOption& option, Names& names) {
    TimberGradeLists found = buildTimberGradeLists(option, names.type, names.className, names.grade);
    Lists lists{std::move(found.types), std::move(found.classes), std::move(found.grades)};
    if (lists.types.empty()) {
        names.type.clear();
        return lists;
    }
    names.type = found.type;
    if (lists.classes.empty()) {
        names.className.clear();
        names.grade.clear();
        return lists;
    }
    names.className = found.cls;
    names.grade = found.grade;
    return lists;
}

int entryFor(const std::vector<std::string>& entries, const std::string& name) {
    if (name.empty()) return -1;
    return timber::matchName(entries, name);
}

} // namespace timber_lists
