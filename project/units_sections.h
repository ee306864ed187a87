#pragma once
// The units part of the program's key=value files: "UnitsSystem" ("US", any
// other value is the SI system) and the [US Units] and [SI Units] sections
// with one display unit per quantity. Structure files, the model files read
// on their own and the settings file share this reading.

#include "core/units.h"

#include <string>

namespace kel {

enum class UnitsSection { None, UsUnits, SiUnits };

// The units section a header line ("[US Units]", "[SI Units]", any letter
// case) opens; None for any other header.
UnitsSection unitsSectionOf(const std::string& header);

// Sets the input and output units system from a "UnitsSystem" value.
void setUnitsSystem(const std::string& value);

// Takes one entry of a units section into the given unit table of units
// of units; nothing for UnitsSection::None.
void readUnitsEntry(UnitsSection section, const std::string& key, const std::string& value, Units& units,
                    UnitsMode table);

} // namespace kel
