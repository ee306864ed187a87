#include "member/wizard_fields.h"

#include "core/input_checks.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "platform/dialog_input.h"

#include <cctype>

namespace wizard_fields {

namespace {

// The current US length unit is not the foot: lengths read in the inch form.
int inchForm() {
    return kel::footMarkAllowed() ? 0 : 1;
}

} // namespace

bool feetInch() {
    return Units::system == US && Units::architectural != 0;
}

std::string lengthText(const std::string& displayText) {
    if (feetInch()) return displayText;
    return kel::archToDecimal(displayText, inchForm());
}

void filterBox(platform::Dialog& dialog, int id, bool lengthBox) {
    if (lengthBox && feetInch()) return;
    kel::maskNumericEdit(dialog, id, "0.0", 10, 4);
}

bool checkLengthBox(platform::Dialog& dialog, int id) {
    if (!feetInch() || dialog.IsItemUnchanged(id)) return true;
    const int allowFeet = kel::footMarkAllowed();
    const std::string text = dialog.GetDlgItemText(id);
    if (kel::checkLengthString(1, allowFeet, text) == 1) return true;
    dialog.SetFocusItem(id);
    return false;
}

bool Sources::keep(const platform::Dialog& dialog, int id, const std::string& now) const {
    auto it = texts.find(id);
    return it != texts.end() && it->second == now && dialog.IsItemUnchanged(id);
}

bool Sources::keep(const platform::Dialog& dialog, int id, double now) const {
    auto it = values.find(id);
    return it != values.end() && it->second == now && dialog.IsItemUnchanged(id);
}

} // namespace wizard_fields
