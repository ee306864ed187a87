#include "platform/slot_list_dialog.h"

#include <utility>

namespace platform {

SlotListDialog::SlotListDialog(int templateId, std::string caption, SlotControls controls)
    : Dialog(templateId, std::move(caption)), controls_(controls) {}

void SlotListDialog::OnCommand(int id) {
    if (id == controls_.save)
        OnSave();
    else if (id == controls_.remove)
        OnDelete();
}

void SlotListDialog::OnNotify(int id, Notify code) {
    if (id != controls_.list) return OnFormNotify(id, code);
    if (code != Notify::SelChange && code != Notify::DblClk) return;
    const int line = GetCurSel(controls_.list);
    // A line below the slots (or none) chooses nothing.
    if (line < 0 || line >= slotTotal()) return;
    current = line;
    showSlot();
}

} // namespace platform
