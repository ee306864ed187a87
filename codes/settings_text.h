#pragma once
// Small text helpers shared by the writers and readers of the settings
// sections (code settings and design options): keys compared without regard
// to case, and reals written and read with a "." decimal point whatever the
// user's locale. Yes/no values are written by kel::yesNo (core/text_routines.h).

#include "core/c_number.h"
#include "core/number_field.h"
#include "core/text_routines.h"
#include "project/structure_files.h"

#include <cctype>
#include <charconv>
#include <locale>
#include <ostream>
#include <string>
#include <string_view>

namespace kel {

// The settings file and the structure input file end their lines in CR LF.
inline constexpr const char* LineEnd = "\r\n";

// The leading number of a text, read with a "." decimal point.
inline double readReal(const char* text) {
    return text ? atofC(text) : 0.0;
}

// Six significant digits, the shorter of fixed and exponent notation: what a
// text stream writes by default ("%g"), but always with a "." decimal point.
inline std::string formatReal(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// Two reals entered in a dialog differ when they differ by 0.0001 or more.
// The allowance keeps a step of exactly 0.0001 (1.15 to 1.1501, whose
// difference in binary is a hair below it) counted as the change it is.
inline bool realsDiffer(double a, double b) {
    const double d = a > b ? a - b : b - a;
    return d >= 0.0001 - 1e-9;
}

// A value with a line break is refused (the stream is set to fail, nothing
// is written): read back, its second line would be taken for another entry.
inline void settingsLine(std::ostream& out, std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    putTextLine(out, line, LineEnd);
}

// One settings line of each setting, in order, the value as the setting
// writes it.
inline void putSettingLines(std::ostream& out, const std::vector<TwoWaySetting>& settings) {
    for (const TwoWaySetting& setting : settings) {
        std::ostringstream value;
        value.imbue(std::locale::classic());
        setting.put(value);
        settingsLine(out, setting.key, value.str());
    }
}

// A real written to six digits (formatReal) and a whole number, read by the
// strict entry readers.
inline TwoWaySetting realSetting(const char* key, double& held) {
    return {key, [&held](std::ostream& out) { out << formatReal(held); },
            [&held](const char* value) { readEntryNumber(value, held); }};
}
inline TwoWaySetting wholeNumberSetting(const char* key, unsigned& held) {
    return {key, [&held](std::ostream& out) { out << std::to_string(held); },
            [&held](const char* value) { readEntryInteger(value, held); }};
}

} // namespace kel
