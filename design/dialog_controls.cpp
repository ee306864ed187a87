#include "design/dialog_controls.h"

#include "materials/section_dialogs.h"

#include <algorithm>
#include <cstdlib>

namespace design_dialogs {

void setComboList(platform::Dialog& dialog, int id, const std::vector<std::string>& /*names*/,
                  const std::string& text) {
    dialog.SetDlgItemText(id, text);
}

std::string comboText(const platform::Dialog& dialog, int id) {
    return dialog.GetDlgItemText(id);
}

void setChecked(platform::Dialog& dialog, int id, bool on) {
    dialog.SetDlgItemText(id, on ? "1" : "0");
}

int isChecked(const platform::Dialog& dialog, int id) {
    return dialog.GetDlgItemText(id) == "1" ? 1 : 0;
}

void setRadio(platform::Dialog& dialog, int first, int last, int id) {
    dialog.SetDlgItemText(std::min(first, last), std::to_string(id));
}

int radioIndex(const platform::Dialog& dialog, int first, int last) {
    const int low = std::min(first, last), high = std::max(first, last);
    const int id = std::atoi(dialog.GetDlgItemText(low).c_str());
    return id >= low && id <= high ? id : low;
}

void limitText(platform::Dialog&, int, int) {}

void timberFilter(platform::Dialog&, int, int, int) {}

int checkRange4(platform::Dialog& dialog, int id, double low, double high) {
    return checkFieldRange(dialog, id, low, high, false, 4) ? 0 : 1;
}

} // namespace design_dialogs
