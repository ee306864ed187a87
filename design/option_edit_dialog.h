#pragma once
// What the two editors of a design option share, the timber option dialog
// and the analysis-only dialog: the structure whose current option they edit,
// the caption suffix the design option list gives them, and the count of the
// grade, material and section edits they open, each a change of the
// structure.

#include "platform/dialog.h"

#include <string>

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

    Structure* structure;
};
