#pragma once
// Texts of the design reports: numbers as the report prints them, distances
// in the user's notation, and one template line written with its field texts.

#include "core/measured_distance.h"
#include "core/number_routines.h"
#include "core/units.h"
#include "model/structure.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace design_report {

inline std::string number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

inline std::string integer(int value) {
    return std::to_string(value);
}

// A quantity in display units rounded to `decimals` places, "%g".
template <class Quantity> std::string shown(const Quantity& quantity, int decimals) {
    return number("%g", kel::pround(quantity.conv(), decimals));
}

// The same followed by a blank and the unit.
template <class Quantity> std::string withUnit(const Quantity& quantity, int decimals) {
    return shown(quantity, decimals) + " " + quantity.abbr();
}

inline std::string lengthText(double inches) {
    MeasuredDistance distance(LENGTH, inches);
    return distance.createString();
}

inline void printLine(Structure& s, std::ostream& out, int line, const std::vector<std::string>& texts) {
    std::vector<const char*> values;
    values.reserve(texts.size());
    for (const std::string& t : texts) values.push_back(t.c_str());
    s.printfRTFValues(out, line, values.data(), values.size());
}

} // namespace design_report
