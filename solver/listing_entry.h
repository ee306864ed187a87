#pragma once
// One entry of the analysis listing or of its messages: a screen string (or a
// literal) used as a printf format and filled with its arguments.

#include "core/number_format.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace kel::stages {

// The entries' formats were checked against their arguments when the screen
// strings were loaded; a missing entry prints nothing.
// Numbers are written with "." whatever the locale the windows use.
template <typename... Args>
void formatEntryTo(char* out, std::size_t size, const char* format, Args... args) {
    kel::formatTo(out, size, format, args...);
}

template <typename... Args> std::string formatEntry(const char* format, Args... args) {
    char buffer[512];
    formatEntryTo(buffer, sizeof buffer, format, args...);
    return buffer;
}

} // namespace kel::stages
