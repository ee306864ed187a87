// Reading the analysis model of a structure input file on its own: the units
// it was written in, then the model block.

#include "model/model_block.h"

#include "core/text_routines.h"
#include "core/units.h"
#include "model/structure.h"

#include <istream>
#include <string>

namespace {

bool readLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

} // namespace

namespace kel {

int ReadModelFile(Structure& structure, std::istream& in) {
    enum class Section { Other, Common, UsUnits, SiUnits };
    Section section = Section::Other;
    Units reader(0.0, LENGTH, 1); // the unit tables are shared; this only reads into them
    bool blockRead = false;
    int lineNumber = 0;
    std::string line;
    while (readLine(in, line)) {
        ++lineNumber;
        if (!line.empty() && line[0] == '[') {
            const char* header = line.c_str();
            if (kel::iequals(header, "[Common]")) {
                section = Section::Common;
            } else if (kel::iequals(header, "[US Units]")) {
                section = Section::UsUnits;
            } else if (kel::iequals(header, "[SI Units]")) {
                section = Section::SiUnits;
            } else if (kel::iequals(header, "[TELKAN]")) {
                // The base reader: the block is read whatever kind of
                // structure receives it.
                structure.Structure::ReadTELKAN(in, lineNumber);
                blockRead = true;
                break;
            } else if (kel::iequals(header, "[Application]")) {
                break;
            } else {
                section = Section::Other;
            }
            continue;
        }
        if (section == Section::Other || line.empty() || line[0] == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        std::size_t start = equals + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        const std::string value = line.substr(start);
        switch (section) {
        case Section::Common:
            // Any value but "US" is the SI system.
            if (kel::iequals(key.c_str(), "UnitsSystem"))
                Units::SetIOSystem(kel::iequals(value.c_str(), "US") ? US : SI);
            break;
        case Section::UsUnits:
            reader.Read(key.c_str(), value.c_str(), US, CURRENT_UNITS);
            break;
        case Section::SiUnits:
            reader.Read(key.c_str(), value.c_str(), SI, CURRENT_UNITS);
            break;
        case Section::Other:
            break;
        }
    }
    return blockRead ? structure.modelBlockWarnings : -1;
}

} // namespace kel
