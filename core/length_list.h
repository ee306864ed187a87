#pragma once
// Lists of lengths and section sizes kept in two texts: the internal text
// (every value in internal units, as "%.6g") and the display text (values in
// the current display unit, feet-inch-fraction where lengths are shown so).
// Items are separated by ','; an item is a value, or a repetition prefix and
// a value: "3@12'6\"" is three equal spans of 12'6". The prefix is kept as
// typed (its digits, blanks and '@'): the user list 10',3@12'6" of lengths
// shown in feet has the internal text "120,3@150".

#include "core/measured_distance.h"

#include <string>

// The value and text of the MeasuredDistance part are working storage for one
// item at a time; after a conversion they hold the last item.
class MeasuredList : public MeasuredDistance {
public:
    explicit MeasuredList(UnitsType unitsKind, const char* internalText = nullptr)
        : MeasuredDistance(unitsKind, 0.0), internal(internalText ? internalText : "") {}

    // A user list text (display units) becomes the internal text; an empty
    // text empties it. Unreadable values count as 0, as for one length.
    void aconv(const char* userText);
    void aconv(const std::string& userText) { aconv(userText.c_str()); }
    // The display text of the internal list, in the current display units.
    const char* aconv();
    // The same, adding to count the number of items after the first.
    const char* aconv(int& count);

    // Appends the internal form of one user item to the internal text.
    void translateSubString(const char* item);
    // Appends the display form of one internal item to the display text.
    void createSubString(const char* item);

    // The internal text. Assigning a text sets it without parsing.
    const std::string& GetStringInternal() const { return internal; }
    operator const char*() const { return internal.c_str(); }
    MeasuredList& operator=(const char* internalText) {
        internal = internalText ? internalText : "";
        return *this;
    }
    MeasuredList& operator=(const std::string& internalText) {
        internal = internalText;
        return *this;
    }

    std::string internal; // the list in internal units
    std::string display;  // the list as shown to the user
};

class LengthList : public MeasuredList {
public:
    explicit LengthList(const char* internalText = nullptr) : MeasuredList(LENGTH, internalText) {}
    LengthList(const LengthList&) = default;
    // Copies kind, power, abbreviation, value and the internal text; the
    // display text and the working text stay as they were.
    LengthList& operator=(const LengthList& other);
    using MeasuredList::operator=;
};
