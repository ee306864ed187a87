#pragma once
// Units and lengths as a printed report shows them to an engineer.

#include <string>

namespace kel {

// The symbol a printed report shows for a display abbreviation. The unit names
// kept in the settings and structure files are codes ("KPa", "KN-m", "nlm" for
// N/m, "Ncm" for N/m³, "kgsm" for kg/m²), not the SI symbols an engineer reads
// ("kPa", "kN-m", "N/m", "N/m³", "kg/m²"). Each part of a compound unit
// ("KPa-mm^4", "KN-m/m") is mapped on its own; a text with no code of its own
// ("psf", "in^4") is returned as it is. The text stays valid while the program
// runs.
const char* unitSymbol(const char* abbreviation);

// A feet-inch text as drawings and calculations write it: a dash between the
// feet and the inches, a blank between the inches and their fraction
// (12'6-1/2" becomes 12'-6 1/2"). Every item of a list ("3@12'6"") is
// rewritten; decimal texts and a leading minus sign stay as they are.
std::string reportLength(const std::string& text);

} // namespace kel
