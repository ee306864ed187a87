// The model block of the structure file, "[TELKAN]" to "[EndTELKAN]".

#include "model/structure.h"

#include <ostream>
#include <strings.h>

void Structure::WriteTELKAN(std::ostream& out) {
    out << "[TELKAN]\n";
    out << "[EndTELKAN]\n";
}

void Structure::ReadTELKAN(std::istream& in, int& lineNumber) {
    std::string line;
    while (readStructureLine(in, line)) {
        ++lineNumber;
        if (!line.empty() && line[0] == '[' && strcasecmp(line.c_str(), "[EndTELKAN]") == 0) return;
    }
}
