#pragma once
// A measured value that keeps its text beside it: lengths and section sizes,
// shown and typed in feet-inch-fraction notation (12'6-1/2", 11-7/8") in US
// units with that notation on, and as plain decimal numbers otherwise.
//
// The foot mark is the apostrophe, the inch mark the double quote. A US length
// shown in feet uses the feet form (feet, then whole inches, then a fraction
// of an inch); every other unit uses the inch form (whole units, then a
// fraction). Fractions are halves to 32nds, or 64ths when no coarser one lies
// within 1/64.

#include "core/units.h"

#include <string>

// While one lives on this thread, length texts carry the value whole: decimal
// in every notation (feet-inch fractions stop at a 64th of an inch), metres
// not rounded to the millimetre nor millimetres to the whole one, and up to
// ten figures where six would not read back as the value. The display rounds
// them for reading; a structure file, or a box handed back untouched, must
// not: 16 in shown as 0.406 m and read back is 15.984 in, and every save and
// every untouched OK would move it again.
class FullLengthTexts {
public:
    FullLengthTexts() { ++depth; }
    ~FullLengthTexts() { --depth; }
    FullLengthTexts(const FullLengthTexts&) = delete;
    FullLengthTexts& operator=(const FullLengthTexts&) = delete;
    static bool active() { return depth > 0; }

private:
    static inline thread_local int depth = 0;
};

class MeasuredDistance : public Units {
public:
    // Kind, power 1 and the value in internal units; the text starts empty.
    explicit MeasuredDistance(UnitsType unitsKind = LENGTH, double internalValue = 0.0)
        : Units(internalValue, unitsKind, 1) {}
    using Units::operator=;

    // Makes the text from the value in the current display unit; returns it.
    // Metres and millimetres are rounded as Units::conv rounds them, unless a
    // FullLengthTexts lives: then a decimal text is the shortest one (up to
    // ten figures) that reads back as the value, to keptFigures significant
    // figures when given (a list item keeps six), else to one part in 1e9.
    const char* createString(int keptFigures = 0);
    // Sets the value from a user text in the current display unit (decimal, or
    // feet-inch-fraction in US units whatever the notation switch); the text
    // then becomes the "%.6g" form of the internal value. Unreadable
    // characters are dropped and an unreadable number counts as 0; a
    // magnitude above 1e200 stores 0.
    void translateString(const char* userText);
    void translateString(const std::string& userText) { translateString(userText.c_str()); }
    void aconv(const char* userText) { translateString(userText); }

    // The last text made by createString or translateString.
    std::string text;
};
