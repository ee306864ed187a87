#pragma once
// Lengths with their text: spans, positions, spacings. They are shown and
// typed in feet-inch-fraction notation in US units (see MeasuredDistance) and
// converted like every other measured quantity (core/units.h).

#include "core/measured_distance.h"

#include <cmath>

// A span or other length; stores the magnitude.
class Length : public MeasuredDistance {
public:
    Length(double x = 0.0) : MeasuredDistance(LENGTH, std::fabs(x)) {}
    using Units::operator=;
};

// The distance between repeated members (joists, studs); stores the magnitude.
class Spacing : public MeasuredDistance {
public:
    Spacing(double x = 0.0) : MeasuredDistance(LENGTH, std::fabs(x)) {}
    using Units::operator=;
};

// A position along a member or in space; keeps the sign.
class Coordinate : public MeasuredDistance {
public:
    Coordinate(double x = 0.0) : MeasuredDistance(LENGTH, x) {}
    using Units::operator=;
};
