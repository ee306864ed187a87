#pragma once
// What the two editors of a design option share, the timber option dialog
// and the analysis-only dialog: the structure whose current option they edit,
// the caption suffix the design option list gives them, and the count of the
// grade, material and section edits they open, each a change of the
// structure.

#include "model/design_link.h"
#include "platform/dialog.h"

#include <string>

class DesignOption;
class Structure;

class OptionEditDialog : public platform::Dialog {
public:
    // Appended to the caption; the design option list sets " - " and the
    // option's description.
    std::string captionSuffix;
    // Edits of grades, materials and sections that a design of the structure
    // reads, each counted as a change of the structure when it was stored.
    int dataEdits = 0;

protected:
    OptionEditDialog(int templateId, std::string caption, Structure* structure);
    // An edit of data the design reads was stored.
    void countDataEdit();
    // The structure's current design option; null when there is none.
    DesignOption* currentOption() const;

    DesignLink structure;
};

// The editor of one kind of design option. It edits the structure's current
// option when that is of its kind, joined to the structure for the edit; the
// option's types (the timber grade tree, the user materials) are released
// when the dialog goes, and written back when one was edited.
template <class Option>
class OptionEditor : public OptionEditDialog {
public:
    ~OptionEditor() override {
        if (option) option->freeTypes();
    }

protected:
    using OptionEditDialog::OptionEditDialog;
    // False, with nothing to edit, when the current option is of another kind.
    bool takeCurrentOption() {
        option = dynamic_cast<Option*>(currentOption());
        if (option) option->SetStructure(structure);
        return option != nullptr;
    }

    Option* option = nullptr;
};
