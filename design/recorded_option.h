#pragma once
// What the kinds of design option that keep a member design record do alike:
// the record's list of sections to print, its chosen solution and its count
// of solutions.

#include "design/member_design_record.h"
#include "model/design_option.h"

class RecordedOption : public DesignOption {
public:
    using DesignOption::DesignOption;

    void ClearSectionList() override { designRecord().ClearSectionList(); }
    void SetSectionList(const char* sectionName) override { designRecord().SetSectionList(sectionName); }
    int GetBestSection() override { return designRecord().pick; }
    int GetNumberOfSols() override { return designRecord().num_sols; }

protected:
    // The record of the member being designed or read, which every option of
    // the kind shares.
    virtual mdes& designRecord() = 0;
};
