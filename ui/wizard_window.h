#pragma once
// The wizard host of the program: one window that shows a property sheet's
// pages, each the declared form of its template bound to its engine page,
// under a bold title (the page's caption) and above the buttons Back, Next,
// Finish and Cancel, in that order (controls 12323, 12324, 12325 and 2 of the
// sheet). A page without a form ends the sheet as cancelled, with the
// program's "not available" message.

#include "platform/property_sheet.h"

namespace ui {

class QtWizardHost : public platform::WizardHost {
public:
    int RunWizard(platform::PropertySheet& sheet) override;
};

} // namespace ui
