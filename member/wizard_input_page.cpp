#include "member/wizard_input_page.h"

int WizardInputPage::OnWizardNext() {
    if (!check()) return -1;
    store();
    return nextPage();
}

bool WizardInputPage::OnWizardFinish() {
    if (!check()) return false;
    store();
    return true;
}
