#pragma once
// The limits that the building-code dialogs put on a typed wind speed, ground
// snow load, floor concentrated load and UBC wind importance factor, with the
// messages that name them in the unit shown. A limit holds one physical range
// (70 to 130 mph, 0 to 3000 lb) and is tested in internal units with a small
// relative tolerance, so that a value the dialog showed, rounded to the
// decimals of its box, passes when it is confirmed unchanged.

#include <string>

namespace kel {

// True when value lies in [low, high] allowing a relative 1e-5 of the bound
// (a shown "%.4f" value reread lies well within it; a typed 0.1 % beyond
// does not).
bool withinLimits(double value, double low, double high);

// The message for a value typed in the current display unit that lies
// outside the limit; "" when it lies inside (or no limit applies).
// Basic wind speed, 70 to 130 mph in every unit.
std::string windSpeedLimitMessage(double shown);
// Ground snow load, 0 to 999.999 in the unit shown.
std::string snowLoadLimitMessage(double shown);
// Floor concentrated load, 0 to 3000 lb; no test when the force unit is the
// metric tonne.
std::string concentratedLoadLimitMessage(double shown);
// UBC wind importance factor, 1 to 1.15.
std::string ubcWindImportanceMessage(double shown);

} // namespace kel
