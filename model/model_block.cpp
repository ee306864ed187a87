// Reading the analysis model of a structure input file on its own: the units
// it was written in, then the model block.

#include "model/model_block.h"

#include "core/text_routines.h"
#include "core/units.h"
#include "model/structure.h"
#include "project/text_lines.h"
#include "project/units_sections.h"

#include <istream>
#include <string>

namespace kel {

int ReadModelFile(Structure& structure, std::istream& in) {
    bool common = false;
    UnitsSection units = UnitsSection::None;
    Units reader(0.0, LENGTH, 1); // the unit tables are shared; this only reads into them
    bool blockRead = false;
    int lineNumber = 0;
    std::string line, key, value;
    while (readTextLine(in, line, lineNumber)) {
        if (!line.empty() && line[0] == '[') {
            if (kel::iequals(line, "[TELKAN]")) {
                // The base reader: the block is read whatever kind of
                // structure receives it.
                structure.Structure::ReadTELKAN(in, lineNumber);
                blockRead = true;
                break;
            }
            if (kel::iequals(line, "[Application]")) break;
            common = kel::iequals(line, "[Common]");
            units = unitsSectionOf(line);
            continue;
        }
        if (!splitEntry(line, key, value)) continue;
        if (common && kel::iequals(key, "UnitsSystem")) setUnitsSystem(value);
        readUnitsEntry(units, key, value, reader, CURRENT_UNITS);
    }
    if (blockRead && !structure.modelRefusal.empty()) return -2;
    return blockRead ? structure.modelBlockWarnings : -1;
}

} // namespace kel
