#include "core/c_number.h"

#include "core/number_field.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace kel {
double atofC(const char* text) {
    if (!text) return 0.0;
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Only a digit, or a point followed by a digit, begins a number: this
    // keeps "inf", "nan" and "0x" forms out.
    const bool digitFirst = std::isdigit(static_cast<unsigned char>(*p)) != 0;
    const bool pointFirst = *p == '.' && std::isdigit(static_cast<unsigned char>(p[1])) != 0;
    if (!digitFirst && !pointFirst) return 0.0;
    const char* end = p;
    while (std::isdigit(static_cast<unsigned char>(*end)) || *end == '.' || *end == 'e' || *end == 'E' ||
           ((*end == '+' || *end == '-') && (end[-1] == 'e' || end[-1] == 'E')))
        ++end;
    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value =
            decimalTooLarge(std::string_view(p, static_cast<std::size_t>(result.ptr - p))) ? HUGE_VAL : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

} // namespace kel
