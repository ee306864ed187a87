#pragma once
// A wizard page of boxes the user fills (the beam's span and area-load pages,
// the column's wall, simple and two-story pages). Next and Finish check the
// boxes and, when none is refused, store them in the member's wizard answers;
// a refused box keeps the page, its message shown and the box holding the
// focus.

#include "member/wizard_fields.h"
#include "platform/property_sheet.h"

class WizardInputPage : public platform::PropertyPage {
public:
    using platform::PropertyPage::PropertyPage;

    int OnWizardNext() override;
    bool OnWizardFinish() override;

    // False when a box was refused.
    virtual bool check() = 0;
    virtual void store() = 0;

protected:
    // What Next does once the boxes are stored: the page it goes to.
    virtual int nextPage() = 0;

    wizard_fields::Sources sources;
};
