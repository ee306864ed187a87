#pragma once
// What the design options give of a named section and a material name: the
// name copied into a caller's buffer of 256 characters, and the section's
// twelve properties looked up in a section database.

#include <string>

class Dbase;
class Project;
class Section;
class Structure;

namespace design_values {

// Copies at most 255 characters and the end mark; nothing for a null buffer.
void copyName(char* out, const std::string& name);

// The section of `sectionName` (any letter case) in `base`: by the name of
// the display system, else by the other system's name; null when none.
const Section* findSection(Dbase& base, const std::string& sectionName);

// The twelve properties (internal units: width, depth, area, Ix, Iy, Ixy,
// Cw, J, Sx, Sy, SFx, SFy) of the section named `sectionName` (any letter
// case, by either system's name) in the database of `materialName` and
// `databaseName`; those of a newly made section when there is none. A null target is skipped.
void readSection(Project* project, Structure* structure, const std::string& materialName,
                 const std::string& databaseName, const std::string& sectionName,
                 double* const (&targets)[12]);

} // namespace design_values
