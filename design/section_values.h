#pragma once
// What the design options give of a named section and a material name: the
// name copied into a caller's buffer of 256 characters, and the section's
// twelve properties looked up in a section database.

#include <string>

class Dbase;
class DesignOption;
class Project;
class Section;
class Structure;

namespace design_values {

// Copies at most 255 characters and the end mark; nothing for a null buffer.
void copyName(char* out, const std::string& name);

// The section of `sectionName` (any letter case) in `base`: by the name of
// the display system, else by the other system's name; null when none or
// when the name is blank.
const Section* findSection(Dbase& base, const std::string& sectionName);

// The name a member's chosen section is shown by in the units shown now. A
// property's designation keeps the name the design took (that of the units
// shown at the solve, with " N.G." after a failing section); the section is
// looked up by either name in the database of `option`, a timber option of
// `structure`, and its name in the units shown is given. The designation
// itself for another kind of option, a section not found or one without a
// name in these units. Nothing is shown about a database that cannot be
// read: it is looked up while a picture is painted.
std::string shownSectionName(Structure* structure, DesignOption* option, const std::string& designation);

// The name a dialog stores for the section its box shows: the stored name
// when the box shows that same section by the name of the units now shown
// (an untouched OK is no change), else the name shown.
std::string sectionNameToStore(Project* project, Structure* structure, const std::string& materialName,
                               const std::string& databaseName, const std::string& shown,
                               const std::string& stored);

// The twelve properties (internal units: width, depth, area, Ix, Iy, Ixy,
// Cw, J, Sx, Sy, SFx, SFy) of the section named `sectionName` (any letter
// case, by either system's name) in the database of `materialName` and
// `databaseName`; those of a newly made section when there is none. A null target is skipped.
void readSection(Project* project, Structure* structure, const std::string& materialName,
                 const std::string& databaseName, const std::string& sectionName,
                 double* const (&targets)[12]);

} // namespace design_values
