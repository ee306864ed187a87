#pragma once
// Number texts of the column's structure block.

#include <string>

namespace column_text {

// An angle: four decimals ("90.0000", "0.0000"); ten significant digits
// when four decimals do not hold it ("1.570796327"); six significant digits
// when the four-decimal text would be longer than ten characters.
std::string angleText(double x);

// A load value with up to six significant digits and never an exponent
// ("1500", "666.667", "0.000125"), so that any reader of the file takes it.
std::string decimalText(double x);

} // namespace column_text
