#pragma once
// Small pieces the analysis stages share: a work matrix released with its
// scope, a screen-string entry filled with its arguments, records of a fixed
// file read with zeros where none was written, and node lookups.

#include "model/structure.h"
#include "project/bfile.h"
#include "solver/numerics/matrix.h"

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
    return (s.nodeFlags[static_cast<std::size_t>(position - 1)] & 0x80) != 0;
}

} // namespace kel::stages
