#include "materials/data_lines.h"

#include <charconv>
#include <cmath>

namespace kel {

NumberScan scanNumbers(std::string_view text, double* values, int capacity) {
    NumberScan scan;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (true) {
        while (i < text.size() && blank(text[i])) ++i;
        if (i == text.size()) return scan;
        if (scan.count >= capacity) return scan;
        std::size_t start = i;
        if (text[start] == '+') ++start;
        double value = 0.0;
        const char* first = text.data() + start;
        const char* last = text.data() + text.size();
        const auto result = std::from_chars(first, last, value, std::chars_format::general);
        // A number must end at a blank or at the end of the line ("12abc" is
        // not the number 12); infinities and NaN are not design values.
        if (result.ec != std::errc() || !std::isfinite(value) ||
            (result.ptr != last && !blank(*result.ptr))) {
            scan.strayText = true;
            return scan;
        }
        values[scan.count++] = value;
        i = static_cast<std::size_t>(result.ptr - text.data());
    }
}

std::string gText(double value, int precision) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

std::string keptText(double value) {
    // Within one part in 1e14: a value carried through a unit factor
    // (a density held per cubic inch, written per cubic foot) reads back as
    // itself without the last bit of the product.
    const auto readsBack = [value](const std::string& text) {
        double back = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), back, std::chars_format::general);
        return std::fabs(back - value) <= 1e-14 * std::fabs(value);
    };
    std::string text = gText(value);
    for (int precision = 7; precision <= 17 && std::isfinite(value) && !readsBack(text); ++precision)
        text = gText(value, precision);
    return text;
}

} // namespace kel
