#pragma once
// Reading the grade and section database files: lines of numbers separated by
// blanks, read with a "." decimal point whatever the locale. Their lines come
// through kel::readTextLine (project/text_lines.h).

#include <string>
#include <string_view>

namespace kel {

// What a line of numbers held: how many numbers came before anything else,
// and whether anything else (a word, a stray character) followed them.
struct NumberScan {
    int count = 0;
    bool strayText = false;
};

// Reads up to capacity numbers from text into values; values beyond the
// count are left as they were. Numbers past the capacity are not counted and
// are not stray text.
NumberScan scanNumbers(std::string_view text, double* values, int capacity);

// The "%g" form of a number with a "." decimal point (six significant
// digits unless told otherwise).
std::string gText(double value, int precision = 6);

// A value as a data file keeps it: the "%g" form when its six digits read
// back as the value, else as many digits as reading it back takes. A value
// typed in another unit (8000 kPa is 1160.2903757 psi) would otherwise come
// back from the file as another value (1160.29 psi, 7999.998 kPa).
std::string keptText(double value);

// The line end of the program's data files.
inline constexpr const char* DataLineEnd = "\r\n";

} // namespace kel
