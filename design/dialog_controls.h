#pragma once
// Small shared steps of the design dialogs over their controls: combo lists
// that select their text, check boxes, radio groups, the numeric filter and
// range check with four decimals.

#include "platform/dialog.h"

#include <string>
#include <vector>

namespace design_dialogs {

// Fills the combo with the names and selects the first entry that begins
// with the text (without regard to case), as the box's own search does.
void setComboList(platform::Dialog& dialog, int id, const std::vector<std::string>& names,
                  const std::string& text);
std::string comboText(const platform::Dialog& dialog, int id);
void setChecked(platform::Dialog& dialog, int id, bool on);
int isChecked(const platform::Dialog& dialog, int id);
// first and last in either order; id the button to check.
void setRadio(platform::Dialog& dialog, int first, int last, int id);
// The checked button's id; first (the lower) when none is.
int radioIndex(const platform::Dialog& dialog, int first, int last);
void limitText(platform::Dialog& dialog, int id, int characters);
// The timber form of the numeric edit filter.
void timberFilter(platform::Dialog& dialog, int id, int integerDigits, int fraction);
// 1 (after the message and with the focus on the box) when the box's number
// lies outside [low, high]; bounds shown with four decimals.
int checkRange4(platform::Dialog& dialog, int id, double low, double high);

} // namespace design_dialogs
