#pragma once
// Reading numbers out of user and file texts with a '.' decimal point whatever
// the user's locale.

#include <string>

namespace kel {

// The leading decimal number of a text, as the C library's atof reads it in
// the "C" locale: leading white space, an optional sign, digits with an
// optional '.', an optional exponent. Whatever follows is ignored; a text that
// does not begin with a number reads as 0. Infinities, NaN and hexadecimal
// forms are not numbers here (they read as 0); a value beyond the range of a
// double reads as plus or minus HUGE_VAL, as atof gives it.
double atofC(const char* text);
inline double atofC(const std::string& text) {
    return atofC(text.c_str());
}

} // namespace kel
