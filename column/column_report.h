#pragma once
// Texts of the column's report sections.

#include <string>

class contColumnLoads;

namespace column_report {

// The second value of the geometry's base line, after "Bottom is ": how the
// base is fixed, the user's per cent for a base of user fixity.
std::string baseFixityText(int fixity, unsigned perCent);

// A user load the report lists: a concentrated force or moment, a uniform or
// a linear load with a value other than 0 in display units.
bool listedLoad(const contColumnLoads& load);

} // namespace column_report
