#include "platform/property_sheet.h"

#include "platform/installed.h"

#include <cstdio>

namespace platform {
namespace {

class HeadlessWizards : public WizardHost {
public:
    int RunWizard(PropertySheet& sheet) override {
        sheet.Start();
        std::fprintf(stderr, "[%s]\n", sheet.GetWindowText().c_str());
        if (!sheet.IsEnded()) sheet.PressButton(sheet.DefaultAnswer());
        if (!sheet.IsEnded()) sheet.EndDialog(IDCANCEL);
        return sheet.GetResult();
    }
};

HeadlessWizards headless;
Installed<WizardHost> installed;

} // namespace

PropertyPage::PropertyPage(int templateId, std::string caption) : Dialog(templateId, std::move(caption)) {}

PropertySheet::PropertySheet(std::string caption, int templateId) : Dialog(templateId, std::move(caption)) {
    // Without a user a wizard applies nothing.
    SetDefaultAnswer(IDCANCEL);
}

void PropertySheet::AddPage(PropertyPage* page) {
    if (!page) return;
    page->sheet_ = this;
    pages_.push_back(page);
}

PropertyPage* PropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

int PropertySheet::GetPageIndex(const PropertyPage* page) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (pages_[i] == page) return i;
    return -1;
}

bool PropertySheet::pageEnded(PropertyPage* page) {
    if (IsEnded()) return true;
    if (page && page->IsEnded()) {
        EndDialog(page->GetResult());
        return true;
    }
    return false;
}

bool PropertySheet::SetActivePage(int index) {
    PropertyPage* page = GetPage(index);
    if (!page) return false;
    active_ = index;
    if (onActivePage) onActivePage(index);
    if (!page->initialized_) {
        page->initialized_ = true;
        page->OnInitDialog();
        if (pageEnded(page)) return true;
    }
    page->OnSetActive();
    pageEnded(page);
    return true;
}

void PropertySheet::SetWizardButtons(unsigned flags) {
    EnableItem(ID_WIZBACK, (flags & PSWIZB_BACK) != 0);
    EnableItem(ID_WIZNEXT, (flags & PSWIZB_NEXT) != 0);
    EnableItem(ID_WIZFINISH, (flags & PSWIZB_FINISH) != 0 || (flags & PSWIZB_DISABLEDFINISH) == 0);
}

int PropertySheet::DoModal() {
    // Every run starts each page afresh: its init step runs when it is first shown.
    for (PropertyPage* page : pages_) {
        page->initialized_ = false;
        page->ResetEnded();
    }
    ResetEnded();
    active_ = -1;
    return wizardHost().RunWizard(*this);
}

void PropertySheet::Start() {
    if (active_ < 0 && !pages_.empty()) SetActivePage(0);
}

void PropertySheet::move(int target) {
    PropertyPage* page = GetActivePage();
    if (target < 0 || target >= GetPageCount() || target == active_) return;
    if (!page->OnKillActive()) {
        pageEnded(page);
        return;
    }
    if (pageEnded(page)) return;
    SetActivePage(target);
}

void PropertySheet::OnCommand(int id) {
    PropertyPage* page = GetActivePage();
    if (!page) return;
    if (id == ID_WIZNEXT || id == ID_WIZBACK) {
        const bool next = id == ID_WIZNEXT;
        const int answer = next ? page->OnWizardNext() : page->OnWizardBack();
        if (pageEnded(page)) return;
        if (answer == 0) {
            move(active_ + (next ? 1 : -1));
        } else if (answer != -1) {
            for (int i = 0; i < GetPageCount(); ++i)
                if (pages_[i]->GetTemplateId() == answer) {
                    move(i);
                    break;
                }
        }
    } else if (id == ID_WIZFINISH) {
        const bool finish = page->OnWizardFinish();
        if (pageEnded(page)) return;
        if (finish) EndDialog(ID_WIZFINISH);
    }
}

void PropertySheet::OnCancel() {
    EndDialog(IDCANCEL);
}

WizardHost* setWizardHost(WizardHost* host) {
    return installed.set(host);
}

WizardHost& wizardHost() {
    return installed.orElse(headless);
}

} // namespace platform
