#pragma once
// A dialog that edits a list of slots through a form beside the list (the
// user load combinations, the additional loads of a beam and of a column).
// Choosing a line of the list, by a click or a double click, makes its slot
// the current one and shows it in the form; Save stores the form into the
// current slot and Delete empties it.

#include "platform/dialog.h"

#include <string>

namespace platform {

class SlotListDialog : public Dialog {
public:
    // The slot the form shows, 0-based.
    int currentSlot() const { return current; }

    void OnCommand(int id) override;
    void OnNotify(int id, Notify code) override;
    virtual void OnSave() = 0;
    virtual void OnDelete() = 0;

protected:
    // The list box and the Save and Delete buttons.
    struct SlotControls {
        int list;
        int save;
        int remove;
    };
    SlotListDialog(int templateId, std::string caption, SlotControls controls);

    // How many lines of the list are slots.
    virtual int slotTotal() const = 0;
    // The form shows the current slot.
    virtual void showSlot() = 0;
    // The notifications of the form's own controls.
    virtual void OnFormNotify(int /*id*/, Notify /*code*/) {}

    int current = 0;

private:
    SlotControls controls_;
};

} // namespace platform
