#pragma once
// Small pieces the analysis stages share: a work matrix released with its
// scope, a screen-string entry filled with its arguments, records of a fixed
// file read with zeros where none was written, and node lookups.

#include "core/units.h"
#include "model/structure.h"
#include "project/bfile.h"
#include "solver/numerics/matrix.h"
#include "solver/results_state.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace kel::stages {

struct WorkMatrix {
    double** m = nullptr;
    ~WorkMatrix() { kel::free_mat(m); }
};

// The entries' formats were checked against their arguments when the
// screen strings were loaded.
template <typename... Args> std::string formatEntry(const char* format, Args... args) {
    char buffer[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    std::snprintf(buffer, sizeof buffer, format != nullptr ? format : "", args...);
#pragma GCC diagnostic pop
    return buffer;
}

// A record of a fixed file; a record never written reads as zeros.
inline int readRows(BFile& file, double** rows, int r, int c, unsigned long record) {
    if (record > file.records()) {
        kel::matzero(rows, static_cast<unsigned>(r), static_cast<unsigned>(c));
        return 1;
    }
    return file.matread(rows, r, c, record);
}

// The node position of a node number, 0 when there is none.
inline int positionOf(const Structure& s, int number) {
    return number >= 1 && number <= static_cast<int>(s.nodeMap.size())
               ? s.nodeMap[static_cast<std::size_t>(number - 1)]
               : 0;
}

// A node with axes of its own.
inline bool ownAxes(const Structure& s, int position) {
    return (s.results().nodeFlags[static_cast<std::size_t>(position - 1)] & 0x80) != 0;
}

// The tail of a member's row in the listing: its temperature change in a
// column of `width`, then its six end offsets in columns of `offsetWidth`
// with `decimals`, each column blank where its value is 0; nothing at all
// when the member has neither.
inline void appendTemperatureAndOffsets(std::string& line, double temp, const double offsets[6], int width,
                                        int offsetWidth, int decimals) {
    bool hasOffsets = false;
    for (int k = 0; k < 6; ++k) hasOffsets = hasOffsets || offsets[k] != 0.0;
    char part[64];
    if (temp != 0.0) {
        std::snprintf(part, sizeof part, "%*.2lf", width, Temperature(temp).conv());
        line += part;
    } else if (hasOffsets) {
        line += std::string(static_cast<std::size_t>(width), ' ');
    }
    if (!hasOffsets) return;
    for (int k = 0; k < 6; ++k) {
        if (offsets[k] != 0.0) {
            std::snprintf(part, sizeof part, " %*.*lf", offsetWidth, decimals,
                          Units(offsets[k], LENGTH, 1).conv());
            line += part;
        } else {
            line += std::string(static_cast<std::size_t>(offsetWidth + 1), ' ');
        }
    }
}

} // namespace kel::stages
