#pragma once
// The text files of the beam and the column: their defaults and wizard
// settings files (key=value lines holding raw internal values with "."
// decimals whatever the user's locale) and the model block of the structure
// file, which both skip. A structure names its keys in a table of settings;
// reading hands each line to the first setting of its key, writing replaces
// the file whole.

#include "core/c_number.h"
#include "core/number_field.h"

#include <functional>
#include <iosfwd>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace kel {

// A stream for such a file: classic locale, numbers in the default form with
// as many digits as read them back exactly.
std::ostringstream plainStream();

// Reads every key=value line of the file (comment lines and lines without
// '=' skipped, blanks after '=' dropped). False when it cannot be opened.
bool readSettingsFile(const std::string& path, const std::function<void(const char*, const char*)>& handle);

// Writes the file whole or not at all; a failure is reported with its name.
void writeSettingsFile(const std::string& path, const std::string& text);

// One key of a settings line and what its value sets.
struct Setting {
    const char* key;
    std::function<void(const char*)> set;
};

// Sets what the first setting named `key` (letter case ignored) sets; false
// when none is named so.
bool applySetting(const char* key, const char* value, std::initializer_list<Setting> settings);

// Setters of a raw number ("." decimals), a yes/no and a text. A number
// goes through the strict entry reader: a refused text keeps the value held
// before and is counted for its line's message.
template <typename T> std::function<void(const char*)> numberInto(T& target) {
    return [&target](const char* value) {
        double x = 0.0;
        if (readEntryNumber(value, x)) target = x;
    };
}
std::function<void(const char*)> yesNoInto(int& target);
template <typename T> std::function<void(const char*)> textInto(T& target) {
    return [&target](const char* value) { target = value; };
}

// A key that a file both writes and reads: how its value is written and
// what a value read sets. A file's keys are listed once, in the order they
// are written, so that the writer and the reader cannot part.
struct TwoWaySetting {
    const char* key;
    std::function<void(std::ostream&)> put;
    std::function<void(const char*)> set;
};

// Writes one key=value line of each setting, in order.
void putSettings(std::ostream& out, const std::vector<TwoWaySetting>& settings);
// Sets what the first setting named `key` (letter case ignored) sets; false
// when none is named so.
bool readSetting(const char* key, const char* value, const std::vector<TwoWaySetting>& settings);

// A raw number (written as its internal value), a yes/no and a text, written
// as held and read as numberInto, yesNoInto and textInto read them.
template <typename T> TwoWaySetting numberSetting(const char* key, T& target) {
    return {key, [&target](std::ostream& out) { out << static_cast<double>(target); }, numberInto(target)};
}
TwoWaySetting yesNoSetting(const char* key, int& target);
template <typename T> TwoWaySetting textSetting(const char* key, T& target) {
    return {key, [&target](std::ostream& out) { out << target; }, textInto(target)};
}

// Skips the model block of a structure file up to its [EndTELKAN] line: a
// beam or column rebuilds its model from its own fields.
void skipModelBlock(std::istream& in, int& lineNumber);

} // namespace kel
