#pragma once
// printf-style formatting of numbers and texts, text for text what the C
// library prints in the "C" locale, at the speed of std::to_chars.
//
// The results file and the analysis listing of a large model hold millions
// of numbers; printf parses its format, takes the locale and converts through
// a multi-precision routine for every one of them. These routines take the
// shortest round-trip digits of a double (std::to_chars) and round those to
// the digits asked for, which gives the correctly rounded digits printf gives
// except when the shortest digits end exactly on a half: only then, and for
// precisions beyond what that rule covers, the exact conversion of
// std::to_chars with a precision is used.

#include <cstdarg>
#include <cstddef>
#include <string>

namespace kel {

// One conversion: flags, field width and precision as printf reads them.
struct NumberFormat {
    bool left = false;      // '-'
    bool plus = false;      // '+'
    bool space = false;     // ' '
    bool zero = false;      // '0'
    bool alternate = false; // '#'
    int width = 0;
    int precision = -1; // -1: none given
    char conversion = 'g';
};

// Appends v converted as printf("%<flags><width>.<precision><f|F|e|E|g|G>").
void appendReal(std::string& out, double v, const NumberFormat& format);
// Appends v converted as printf("%<flags><width>.<precision><d|i|u>").
void appendInteger(std::string& out, long long v, const NumberFormat& format);
// Appends text as printf("%<'-'><width>.<precision>s").
void appendText(std::string& out, const char* text, const NumberFormat& format);

// Appends printf("%g") of v (six significant digits, the shorter of the
// fixed and the exponent form, trailing zeros removed), its exponent written
// with at least `exponentDigits` digits (2 as printf, or 3).
void appendShortG(std::string& out, double v, int exponentDigits = 2);
// The same text written at p (at most shortGLongest characters); returns its
// end.
constexpr int shortGLongest = 16;
char* writeShortG(char* p, double v, int exponentDigits = 2);

// Appends a float in "%g"'s form with the digits that read back as the same
// float: "%g" itself where its six digits do (most values: 1.6e+06, 0.5,
// 1234.5), else the fewest of seven to nine ("%.7g" of 18906.25f is
// "18906.25", where "%g" wrote "18906.2").
void appendFloatG(std::string& out, float v);

// Appends what vsnprintf would write for the format and the arguments
// (without the truncation): conversions d, i, u, c, s, f, F, e, E, g, G and %%
// with flags, widths and precisions written in the format; any other
// conversion (%x, %a, %p, widths given by '*', ...) is passed to vsnprintf
// in the "C" locale for that conversion alone.
void appendFormatted(std::string& out, const char* format, va_list args);

// What snprintf writes into out (size bytes) for the format and the
// arguments, "." as the decimal point whatever the locale: the text cut to
// size - 1 characters and always ended (nothing when size is 0). A null
// format writes an empty text.
void formatTo(char* out, std::size_t size, const char* format, ...);

} // namespace kel
