#include "project/units_sections.h"

#include "core/units.h"
#include "project/text_lines.h"

namespace kel {

UnitsSection unitsSectionOf(const std::string& header) {
    if (kel::iequals(header, "[US Units]")) return UnitsSection::UsUnits;
    if (kel::iequals(header, "[SI Units]")) return UnitsSection::SiUnits;
    return UnitsSection::None;
}

void setUnitsSystem(const std::string& value) {
    Units::SetIOSystem(kel::iequals(value, "US") ? US : SI);
}

void readUnitsEntry(UnitsSection section, const std::string& key, const std::string& value, Units& units,
                    UnitsMode table) {
    if (section == UnitsSection::None) return;
    units.Read(key.c_str(), value.c_str(), section == UnitsSection::UsUnits ? US : SI, table);
}

} // namespace kel
