#pragma once
// The timber picker of the beam's and the column's wizards.

#include "design/timber_lists.h"
#include "platform/property_sheet.h"

#include <string>
#include <vector>

class TimberOption;

// The timber picker of both wizards' last pages: three sorted drop-down
// lists (type, class, grade) over the design option's grade tree.
class WizardTimberPicker {
public:
    WizardTimberPicker(platform::Dialog& page, int typeBox, int classBox, int gradeBox)
        : page(page), typeBox(typeBox), classBox(classBox), gradeBox(gradeBox) {}

    // Reads the grade tree of the structure's current design option and
    // builds the lists for the names.
    void load(TimberOption* option, const timber_lists::Names& stored);
    // Fills the three boxes and selects the chosen names.
    void fill();
    // A selection changed in the type or the class box.
    void selectionChanged(int id);
    // The names the lists show, as the page stores them: an entry the lists
    // chose, never an empty type while the tree has types.
    timber_lists::Names chosen() const;
    const timber_lists::Lists& lists() const { return lists_; }

private:
    void fillBox(int id, const std::vector<std::string>& names, const std::string& name);
    platform::Dialog& page;
    int typeBox, classBox, gradeBox;
    TimberOption* option = nullptr;
    timber_lists::Names original; // as stored before the page
    timber_lists::Names names;
    timber_lists::Lists lists_;
};

class Member;

// The last page of both wizards: the member's timber type, class and grade,
// stored in the member whenever the page is left forward.
class WizardTimberPage : public platform::PropertyPage {
public:
    void OnInitDialog() override;
    void OnNotify(int id, platform::Notify code) override;
    bool OnWizardFinish() override;
    void store();
    const WizardTimberPicker& picker() const { return picker_; }

protected:
    WizardTimberPage(int templateId, const char* caption, Member& member, int typeBox, int classBox, int gradeBox)
        : PropertyPage(templateId, caption), member_(member), picker_(*this, typeBox, classBox, gradeBox) {}

    // Every visit shows each name once, with the last choices selected.
    void showChoices() { picker_.fill(); }

private:
    Member& member_;
    WizardTimberPicker picker_;
};
