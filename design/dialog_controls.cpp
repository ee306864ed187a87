#include "design/dialog_controls.h"

#include "core/text_routines.h"
#include "platform/dialog_input.h"

#include <algorithm>
#include <cctype>

namespace design_dialogs {

void setComboList(platform::Dialog& dialog, int id, const std::vector<std::string>& names,
                  const std::string& text) {
    // A sorted box: each name goes before the first that sorts after it.
    std::vector<std::string> sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return kel::lowered(a) < kel::lowered(b);
    });
    dialog.ResetContent(id);
    for (const std::string& name : sorted) dialog.AddString(id, name);
    dialog.SetCurSel(id, sorted.empty() ? -1 : dialog.FindString(id, -1, text));
}

std::string comboText(const platform::Dialog& dialog, int id) {
    const int at = dialog.GetCurSel(id);
    return at < 0 ? std::string() : dialog.GetLBText(id, at);
}

void setChecked(platform::Dialog& dialog, int id, bool on) {
    dialog.CheckDlgButton(id, on ? 1 : 0);
}

int isChecked(const platform::Dialog& dialog, int id) {
    return dialog.IsDlgButtonChecked(id) ? 1 : 0;
}

void setRadio(platform::Dialog& dialog, int first, int last, int id) {
    dialog.CheckRadioButton(std::min(first, last), std::max(first, last), id);
}

int radioIndex(const platform::Dialog& dialog, int first, int last) {
    const int low = std::min(first, last);
    const int id = dialog.GetCheckedRadioButton(low, std::max(first, last));
    return id ? id : low;
}

void limitText(platform::Dialog& dialog, int id, int characters) {
    dialog.LimitText(id, characters);
}

void timberFilter(platform::Dialog& dialog, int id, int integerDigits, int fraction) {
    kel::maskNumericEdit(dialog, id, "0.0", integerDigits, fraction, kel::FilterForm::Timber);
}

int checkRange4(platform::Dialog& dialog, int id, double low, double high) {
    return kel::checkEditRange(dialog, id, low, high, kel::RangeText::FourDecimals);
}

} // namespace design_dialogs
