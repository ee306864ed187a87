#pragma once
// The three lists of the timber pickers (the beam and column wizards' timber
// pages and the timber option dialog): the types of a timber option's grade
// tree, the classes of the chosen type and the grades of the chosen class.
// The pickers show these lists and the names they chose; a name that the tree
// does not hold falls back to the first entry of its list, so that what the
// picker stores is always a name the tree holds.

#include <string>
#include <vector>

class TimberOption;

namespace timber_lists {

// The most names each list offers: what the grade tree's own tables hold.
constexpr unsigned maxTypes = 45;
constexpr unsigned maxClasses = 50;
constexpr unsigned maxGrades = 100;

struct Names {
    std::string type;
    std::string className;
    std::string grade;
};

struct Lists {
    std::vector<std::string> types;
    std::vector<std::string> classes;
    std::vector<std::string> grades;
};

// Builds the lists for the names and corrects each name to the entry chosen:
// the last entry equal to it without regard to case, else the first entry,
// spelt as the tree holds it. With no types the type name becomes empty and
// the class and grade names keep their texts; a type without classes empties
// the class and grade names, a class without grades the grade name. Leaves
// the option's current type and that type's current class at the chosen
// entries. The option's grade tree must have been read (ReadTypes).
Lists build(TimberOption& option, Names& names);

// The entry of a sorted list box to select for a name: the first entry equal
// to it without regard to case, else the first that begins with it; -1 when
// none does (or the name is empty).
int entryFor(const std::vector<std::string>& entries, const std::string& name);

} // namespace timber_lists
