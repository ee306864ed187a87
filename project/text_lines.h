#pragma once
// Reading the program's small key=value text files (settings, edition and
// project information files): one entry a line, "#" lines are comments, the
// key is the text before the first "=" and the value the text after it with
// its leading blanks skipped. Lines may end in CR LF or LF.

#include "core/text_routines.h" // iequals, for the keys read here

#include <istream>
#include <string>

namespace kel {

// Reads the next line, whole whatever its length (a long user or company
// name comes back as it was written), cut at its first CR or LF. False at the
// end of the file.
bool readTextLine(std::istream& in, std::string& line);

// Splits an entry line; false for a comment line or a line without "=".
bool splitEntry(const std::string& line, std::string& key, std::string& value);

// A real in the stream's default format: up to six significant digits
// ("1", "0.5", "25.4"), with a "." decimal point.
std::string realText(double value);

// Turns every line end into CR LF (LF alone and CR LF both become CR LF).
std::string withCrLf(const std::string& text);

} // namespace kel
