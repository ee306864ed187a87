#pragma once
// The one reader of numbers for the program's files (settings, structure
// input, model block) and for the numbers users type: a field is a number
// only when the whole field is one finite decimal number.
//
// Accepted: blanks (spaces, tabs) around the number, an optional sign, digits
// with an optional '.', an optional exponent ("5e-05", "1.2E+07"). Not a
// number: an empty field, "2,5", "1,5", "12 6", "0x10", "nan", "inf", and a
// value beyond the range of a double ("1e400"). A value too small for a
// double ("1e-400") reads as 0. Integers take no point and no exponent, and
// must lie in the range the caller gives.
//
// Callers that read files report a refused field with fieldProblem(), naming
// the file, the section and the line, and keep the value they held before.

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

enum class FieldStatus {
    Ok,
    NotANumber, // the field is not one finite decimal number
    OutOfRange, // an integer outside the range allowed for it
    NotALength, // a length text that the length units of the moment do not read
    UnknownName, // a name (load case, building code, ...) that the entry does not take
    UnknownKey,  // a key that the section does not take: its line is not read
    NotAnEntry,  // a line of a key=value section without "="
};

// A real: the whole field must be one finite decimal number.
FieldStatus readNumberField(std::string_view field, double& value);

// An integer in [low, high]; value is left alone unless the status is Ok.
FieldStatus readIntegerField(std::string_view field, long long low, long long high, long long& value);
FieldStatus readIntegerField(std::string_view field, int& value, int low = INT_MIN, int high = INT_MAX);
FieldStatus readIntegerField(std::string_view field, unsigned& value, unsigned low = 0,
                             unsigned high = UINT_MAX);

// For an unsigned decimal text (digits, '.', exponent) whose value a double
// cannot hold: true when it is too large, false when too small (it reads as 0).
bool decimalTooLarge(std::string_view text);

// True when the field reads as a number by the rule above.
bool isNumberField(std::string_view field);

// The blank-separated fields of a line of several values.
std::vector<std::string_view> splitFields(std::string_view line);

// "Line 12 of [Codes] in /home/a/struct.inp: "2,5" is not a number for
// FloorLiveLoad" (or "... is out of range for ...", or "... is not a length in
// inches for ..." with the length unit of the moment): the message of a
// refused field; " for key" is left out when no key is given. An empty
// section is left out of the text. A name is told with the key of its entry
// (""Live" is not a name that LoadCase takes"); for an unknown key or a line
// without "=" the field is the key or the line.
// A reason, when given, follows after ": " (the range a key takes and why).
std::string fieldProblem(FieldStatus status, const std::string& file, const std::string& section, int line,
                         std::string_view field, std::string_view key = {}, std::string_view reason = {});

} // namespace kel

namespace kel {

// Readers of key=value entries (code settings, design options, the
// application block) take their numbers through these. A refused value keeps
// the value held before and is counted, so that the file reader that handed
// the entry over can report its line (compare refusedEntries() before and
// after the entry).
bool readEntryNumber(const char* text, double& value);
bool readEntryInteger(const char* text, int& value, int low = INT_MIN, int high = INT_MAX);
// A yes/no value: Yes, No (any case, or their first letter), 1 or 0. Any
// other text was read as No without a word; it is refused as the numbers are
// and the value held before stays.
bool readEntryYesNo(const char* text, int& value);
bool readEntryInteger(const char* text, unsigned& value, unsigned low = 0, unsigned high = UINT_MAX);
// Counts a refusal found by a reader of its own (a length text, a name) as
// the readers above count theirs; returns false.
bool refuseEntry(FieldStatus status);
// The same, with the reason the message gives after the value: a value the
// number reader takes but the key cannot hold ("it must be at least 0.0001").
bool refuseEntry(FieldStatus status, const std::string& reason);
// How many entry values have been refused so far in this thread.
long refusedEntries();
// A reader of key=value entries notes a key it does not take here. Only the
// readers of the structure file report (and refuse) such a line: the same
// readers take the program's own defaults files, whose stray keys are no
// value of the user's design.
void noteUnknownKey();
// How many keys have been noted so far in this thread.
long unknownKeys();
// The status of the last refused entry value (for the message).
FieldStatus lastRefusal();
// The reason given with the last refused entry value; "" when it gave none.
const std::string& lastRefusalReason();

} // namespace kel

namespace kel {

// Hands the entry's number to store when the value reads as one (a setter
// that converts from display units, say); a refused value is counted as by
// readEntryNumber and store is not called.
template <typename Store> bool readEntryNumberInto(const char* text, Store&& store) {
    double x = 0.0;
    if (!readEntryNumber(text, x)) return false;
    store(x);
    return true;
}

} // namespace kel

namespace kel {

namespace detail {
inline bool readField(std::string_view field, int& value) {
    return readIntegerField(field, value) == FieldStatus::Ok;
}
inline bool readField(std::string_view field, long& value) {
    long long x = 0;
    if (readIntegerField(field, LONG_MIN, LONG_MAX, x) != FieldStatus::Ok) return false;
    value = static_cast<long>(x);
    return true;
}
inline bool readField(std::string_view field, double& value) {
    return readNumberField(field, value) == FieldStatus::Ok;
}
} // namespace detail

// Reads the leading blank-separated fields of a line into the values in
// order, each by the rule above; returns how many were read, stopping at the
// first field that is not a number of its kind (as sscanf counts, but a field
// is taken only whole: "12abc", "nan" and an int beyond its range are not
// read).
template <typename... Values> int scanFields(std::string_view line, Values&... values) {
    const std::vector<std::string_view> fields = splitFields(line);
    int read = 0;
    bool going = true;
    auto one = [&](auto& value) {
        going = going && static_cast<std::size_t>(read) < fields.size() &&
                detail::readField(fields[static_cast<std::size_t>(read)], value);
        if (going) ++read;
    };
    (one(values), ...);
    return read;
}

} // namespace kel
