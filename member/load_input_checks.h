#pragma once
// What the additional-loads dialogs of the beam and the column check in a
// load's texts before they store it, and the load-duration factor that each
// load-case name carries in their case lists.

#include <string>

namespace kel {

// A load value's magnitude may not exceed this (display units); the message
// names the bound that is applied.
constexpr double loadValueBound = 99999999.9999;
constexpr const char* loadValueBoundMessage = "Value beyond the limit of -99999999.9999 to 99999999.9999";

// "" when the text holds one plain value (an empty text passes); else the
// message: " Invalid input-> ," for a comma, " Invalid input-> ." for a second
// point. For load lengths and offsets.
std::string singleValueTextError(const std::string& text);

// "" when the text may be a load value (digits, points, apostrophes and
// minus signs; an empty text passes); else " Invalid input-> " and the comma
// or the first other character.
std::string loadValueTextError(const std::string& text);

// "" when a load value's text may be stored; else the message that refuses
// it, naming the field ("Load at Start: Invalid input-> O"): a character
// loadValueTextError refuses, or a text that is no number as a whole ("-",
// "5-3"), or one beyond 1e200 in size, which a load would read as 0. An empty
// text passes.
std::string loadValueProblem(const std::string& field, const std::string& text);

// "" when a load's description names it; else the message that asks for one.
// A description of blanks names nothing: the load list and the reports would
// show an empty name.
std::string loadDescriptionProblem(const std::string& description);

// True when a box's text is empty or blanks and tabs only: no value was
// typed there, whatever the box showed before.
bool loadTextIsBlank(const std::string& text);

// True when a load value's text holds no load: it is empty or a number of
// size below 0.0001. "O500", "nan" or "-" hold something that must be
// checked, never a zero that drops the load.
bool loadValueTextIsZero(const std::string& text);

// The load-duration factor of a load case shown after its name in the case
// lists (" (90%)"), by the case's index 0..19: earthquakes take 133 % under
// UBC 1997 (building code 0) and 160 % otherwise. In run mode 6 dead and roof
// live loads are listed at 100 %; pass runMode -1 where the edition does
// not change the factors. The snow cases show `snowFactor`, the factor the
// timber design takes for snow (1.15 unless the engineer set another).
std::string loadDurationSuffix(int caseIndex, int buildingCode, int runMode, double snowFactor = 1.15);

// The case name of a list entry: the text before its first " (".
std::string withoutDurationSuffix(const std::string& entry);

} // namespace kel
