#include "core/number_field.h"

#include "core/units.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kel {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view field) {
    while (!field.empty() && isBlank(field.front())) field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back())) field.remove_suffix(1);
    return field;
}

// Checks the shape digits[.digits][(e|E)[sign]digits] (at least one digit in
// the mantissa) and returns the position of the exponent letter, or npos.
bool decimalShape(std::string_view text, std::size_t& exponentAt) {
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    exponentAt = std::string_view::npos;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    exponentAt = i++;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++exponentDigits;
    return exponentDigits > 0 && i == text.size();
}

} // namespace

bool decimalTooLarge(std::string_view text) {
    // Its decimal order is that of its first significant digit plus its exponent.
    const std::size_t exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    long order = 0;
    bool significant = false, afterPoint = false;
    for (char c : mantissa) {
        if (c == '.') {
            afterPoint = true;
        } else if (!significant && c == '0') {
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
    if (exponentAt != std::string_view::npos) {
        std::size_t i = exponentAt + 1;
        const bool minus = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        for (; i < text.size() && exponent < 100000; ++i) exponent = exponent * 10 + (text[i] - '0');
        if (minus) exponent = -exponent;
    }
    return order + exponent > 0;
}

FieldStatus readNumberField(std::string_view field, double& value) {
    std::string_view text = trimmed(field);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t exponentAt = std::string_view::npos;
    if (!decimalShape(text, exponentAt)) return FieldStatus::NotANumber;
    double x = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), x, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (decimalTooLarge(text)) return FieldStatus::NotANumber;
        x = 0.0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(x)) {
        return FieldStatus::NotANumber;
    }
    value = negative ? -x : x;
    return FieldStatus::Ok;
}

FieldStatus readIntegerField(std::string_view field, long long low, long long high, long long& value) {
    std::string_view text = trimmed(field);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return FieldStatus::NotANumber;
    for (char c : text)
        if (!isDigit(c)) return FieldStatus::NotANumber;
    // Digits beyond what a long long holds are out of any range asked for.
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc()) return FieldStatus::OutOfRange;
    constexpr unsigned long long largest =
        static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    long long x = 0;
    if (negative) {
        if (magnitude > largest + 1) return FieldStatus::OutOfRange;
        x = magnitude == largest + 1 ? std::numeric_limits<long long>::min()
                                     : -static_cast<long long>(magnitude);
    } else {
        if (magnitude > largest) return FieldStatus::OutOfRange;
        x = static_cast<long long>(magnitude);
    }
    if (x < low || x > high) return FieldStatus::OutOfRange;
    value = x;
    return FieldStatus::Ok;
}

namespace {

// The long long reading narrowed to T: the range keeps the value within T.
template <typename T> FieldStatus readNarrowField(std::string_view field, T& value, T low, T high) {
    long long x = 0;
    const FieldStatus status =
        readIntegerField(field, static_cast<long long>(low), static_cast<long long>(high), x);
    if (status == FieldStatus::Ok) value = static_cast<T>(x);
    return status;
}

} // namespace

FieldStatus readIntegerField(std::string_view field, int& value, int low, int high) {
    return readNarrowField(field, value, low, high);
}

FieldStatus readIntegerField(std::string_view field, unsigned& value, unsigned low, unsigned high) {
    return readNarrowField(field, value, low, high);
}

bool isNumberField(std::string_view field) {
    double x = 0.0;
    return readNumberField(field, x) == FieldStatus::Ok;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

std::string fieldProblem(FieldStatus status, const std::string& file, const std::string& section, int line,
                         std::string_view field, std::string_view key, std::string_view reason) {
    std::string text = "Line " + std::to_string(line);
    if (!section.empty()) text += " of " + section;
    if (!file.empty()) text += " in " + file;
    text += ": \"" + std::string(field) + "\"";
    // The line alone leaves the user to count lines in an editor: the key
    // says which value to mend.
    const std::string forKey = key.empty() ? std::string() : " for " + std::string(key);
    switch (status) {
    case FieldStatus::UnknownName:
        text += key.empty() ? " is not a name this entry takes" : " is not a name that " + std::string(key) + " takes";
        break;
    case FieldStatus::UnknownKey:
        text += " is not a key of this section; the line is not read";
        break;
    case FieldStatus::NotAnEntry:
        text += " is not an entry of the form key=value; the line is not read";
        break;
    case FieldStatus::OutOfRange:
        text += " is out of range" + forKey;
        break;
    case FieldStatus::NotALength: {
        const UnitsValue unit = Units::GetUnit(Units::GetIOSystem(), LENGTH);
        text += " is not a length in ";
        text += unit == LENGTH_FT   ? "feet"
                : unit == LENGTH_IN ? "inches"
                : unit == LENGTH_M  ? "metres"
                : unit == LENGTH_CM ? "centimetres"
                                    : "millimetres";
        text += forKey;
        // Feet and inch marks are what a reader most often gets wrong: they
        // are read only where lengths are shown in feet.
        if (unit != LENGTH_FT && field.find_first_of("'\"") != std::string_view::npos)
            text += ": feet and inch marks are read only where lengths are in feet";
        break;
    }
    default:
        text += " is not a number" + forKey;
        break;
    }
    if (!reason.empty()) text += ": " + std::string(reason);
    return text;
}

} // namespace kel

namespace kel {
namespace {

thread_local long refusedCount = 0;
thread_local long unknownKeyCount = 0;
thread_local FieldStatus lastStatus = FieldStatus::Ok;
thread_local std::string lastReason;

bool counted(FieldStatus status, const std::string& reason = {}) {
    if (status == FieldStatus::Ok) return true;
    ++refusedCount;
    lastStatus = status;
    lastReason = reason;
    return false;
}

} // namespace

// A real beyond 1e200 in size is refused as out of range: every quantity
// reads such a value as 0 (a floor live load of 1e201 psf would vanish).
bool readEntryNumber(const char* text, double& value) {
    double x = 0.0;
    FieldStatus status = readNumberField(text ? text : "", x);
    if (status == FieldStatus::Ok && std::fabs(x) > 1e200) status = FieldStatus::OutOfRange;
    if (status == FieldStatus::Ok) value = x;
    return counted(status);
}

bool refuseEntry(FieldStatus status) {
    return counted(status == FieldStatus::Ok ? FieldStatus::NotANumber : status);
}

bool refuseEntry(FieldStatus status, const std::string& reason) {
    return counted(status == FieldStatus::Ok ? FieldStatus::NotANumber : status, reason);
}

bool readEntryYesNo(const char* text, int& value) {
    const char first = text != nullptr ? text[0] : '\0';
    if (first == '1' || first == 'Y' || first == 'y') {
        value = 1;
        return true;
    }
    if (first == '0' || first == 'N' || first == 'n') {
        value = 0;
        return true;
    }
    return refuseEntry(FieldStatus::UnknownName, "it takes Yes or No");
}

bool readEntryInteger(const char* text, int& value, int low, int high) {
    return counted(readIntegerField(text ? text : "", value, low, high));
}

bool readEntryInteger(const char* text, unsigned& value, unsigned low, unsigned high) {
    return counted(readIntegerField(text ? text : "", value, low, high));
}

long refusedEntries() {
    return refusedCount;
}

void noteUnknownKey() {
    ++unknownKeyCount;
}

long unknownKeys() {
    return unknownKeyCount;
}

FieldStatus lastRefusal() {
    return lastStatus;
}

const std::string& lastRefusalReason() {
    return lastReason;
}

} // namespace kel
