#include "design/option_edit_dialog.h"

#include "model/change_count.h"

#include <utility>

OptionEditDialog::OptionEditDialog(int templateId, std::string caption, Structure* s)
    : platform::Dialog(templateId, std::move(caption)), structure(s) {
    // Without a user nothing is changed.
    SetDefaultAnswer(platform::IDCANCEL);
}

void OptionEditDialog::countDataEdit() {
    changeCountOf(structure)->SetChanges();
    ++dataEdits;
}

DesignOption* OptionEditDialog::currentOption() const {
    return structure ? structure->option(0) : nullptr;
}
