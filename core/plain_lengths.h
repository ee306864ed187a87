#pragma once
// Files hold lengths as plain numbers of inches whatever notation the user
// chose for the screen: a section of a file is read or written with the
// feet-inch notation switched off, and the user's choice comes back after it.

#include "core/units.h"

class PlainLengths {
public:
    PlainLengths() : saved(Units::IsArchitecturalNotation()) { Units::SetArchitecturalNotation(0); }
    ~PlainLengths() { Units::SetArchitecturalNotation(saved); }
    PlainLengths(const PlainLengths&) = delete;
    PlainLengths& operator=(const PlainLengths&) = delete;

private:
    int saved;
};
