#pragma once
// Number texts of the column's structure block.

#include <string>

namespace column_text {

// An angle: four decimals, or six significant digits when that text would be
// longer than ten characters ("90.0000", "1.5708", "123456789").
std::string angleText(double x);

// A load value with up to six significant digits and never an exponent
// ("1500", "666.667", "0.000125"), so that any reader of the file takes it.
std::string decimalText(double x);

} // namespace column_text
