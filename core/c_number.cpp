#include "core/c_number.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace kel {
namespace {

// For a number text that does not fit a double: true when it is too large,
// false when too small. Its decimal order is that of its first significant
// digit plus its exponent.
bool overflows(const char* begin, const char* end) {
    long order = 0;
    bool significant = false, afterPoint = false;
    const char* p = begin;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (!significant && *p == '0') {
            if (afterPoint) --order;
        } else if (!significant) {
            significant = true;
            if (afterPoint) --order;
        } else if (!afterPoint) {
            ++order;
        }
    }
    if (!significant) return false;
    long exponent = 0;
    if (p < end) {
        ++p;
        const bool minus = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) ++p;
        for (; p < end && exponent < 100000; ++p) exponent = exponent * 10 + (*p - '0');
        if (minus) exponent = -exponent;
    }
    return order + exponent > 0;
}

} // namespace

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
        value = overflows(p, result.ptr) ? HUGE_VAL : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

} // namespace kel
