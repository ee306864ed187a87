#pragma once
// The helpers every input dialog uses on its edit boxes: the numeric edit
// filter that keeps a typed number well formed while it is typed, the range
// check run on OK, and the short forms in which numbers are put into boxes.
// They work on an engine dialog and a control id, so that a dialog runs the
// same with a window and without one.
//
// The filter runs from a box's change handler (Notify::EditChange). Showing a
// text in the box raises that handler again, nested, before the run goes on;
// a dialog that fills its boxes in its init step without wanting the filter
// to run keeps a flag of its own, as the dialogs do.

#include "platform/dialog.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace kel {

enum class FilterForm {
    Standard,
    Column, // a point typed in front of the number is taken off again
    Timber, // a trailing point is taken off; a second point restores the last good text
};

// The numeric edit filter on box id: digits and at most one point, at most
// integerDigits characters before the point when the text has none, at most
// fractionLength characters from the first point to the end (the point
// included: 5 allows four decimals). An empty box shows defaultText. A minus
// sign is refused with the message negativeRefused, and the box shows its
// last good text again.
inline constexpr const char* negativeRefused = "Please enter a value of 0 or more: this box takes no negative number.";
void maskNumericEdit(platform::Dialog& dialog, int id, const std::string& defaultText, int integerDigits,
                     int fractionLength, FilterForm form = FilterForm::Standard);

// The bounds of a range message, written with the form's precision.
enum class RangeText { TwoDecimals, ThreeDecimals, FourDecimals };

// 1 when box id holds no number inside [min, max]: "Please enter value
// between <min> to <max>" is shown, the box gets the focus. 0 when inside.
// The box is checked whether or not the user touched it, so that a value out
// of range read from a file is caught at OK; a box holding no number (empty,
// a sign alone) is refused too. Bounds are inclusive with the slack of a unit
// conversion, so that a bound converted to the display unit and typed as
// shown passes. A bound is written with the form's decimals, or with more
// where those would show a number outside the range (0.0001, not 0.000), and
// from ten digits on in its short exponent form (1e+14).
int checkEditRange(platform::Dialog& dialog, int id, double min, double max,
                   RangeText precision = RangeText::TwoDecimals);
// The same with the fixed message "Please enter value between 0 to 100".
int checkEditRangeFixed(platform::Dialog& dialog, int id, double min, double max);
// Two ranges by the rotation unit: min1..max1 when rotations are shown in
// radians, min2..max2 in degrees; all four bounds printed with "%.2f".
int checkEditRange(int id, double min1, double min2, double max1, double max2, platform::Dialog& dialog,
                   bool rotationInRadians);

// True when value lies in [min, max] up to the slack of a unit conversion.
bool withinRange(double value, double min, double max);

// Takes trailing '0' characters off a number text, at most maxZeros, and
// never the digit right after the point (4.0000 gives 4.0, 4.5000 gives 4.5);
// a text without a point keeps its zeros.
std::string trimTrailingZeros(const std::string& text, int maxZeros = 3);
// Loads the trimmed text into box id, then UpdateData(true).
void setTrimmedItemText(platform::Dialog& dialog, const std::string& text, int id, int maxZeros = 3);

// A run of exchanges of one kind (DDX_Text of texts, DDX_Check), in the order
// given: a table in place of one call a control.
void exchangeTexts(platform::Dialog& dialog, bool save,
                   std::initializer_list<std::pair<int, std::string*>> boxes);
void exchangeChecks(platform::Dialog& dialog, bool save, std::initializer_list<std::pair<int, int*>> boxes);

// A value as the boxes load it: "%.4f" (1.5 gives "1.5000").
std::string fourDecimals(double value);
// fourDecimals without up to three trailing zeros: 4 shows "4.0", 1.25 "1.25".
std::string trimmedFourDecimals(double value);
// A number a box's text starts with (atof: 0 when it holds none).
double boxNumber(const std::string& text);

// A number as the boxes show it: "%.2f", or "%.1f" when that ends in '0'
// (2.5, 3.0, 2.45).
std::string numberText(double value);
// Loads numberText(value) into box id (no data exchange).
void setDlgItemNumber(platform::Dialog& dialog, int id, double value);

// EM_SETSEL with start and end, then EM_SCROLLCARET.
void setEditCaret(platform::Dialog& dialog, int id, int start, int end);

// Change handler of load and length boxes that are not filtered: when the
// text ends in a point just typed, at most n characters may follow it.
void limitDecimalsAfterPoint(platform::Dialog& dialog, int id, const std::string& defaultText, int n);

} // namespace kel
