#include "member/wizard_kind_page.h"

#include "member/member_structure.h"
#include "project/project.h"

#include <algorithm>
#include <cstddef>

void enableWizardButtons(platform::PropertyPage& page, bool back, bool next) {
    if (platform::PropertySheet* sheet = page.GetParent()) {
        sheet->EnableItem(platform::ID_WIZBACK, back);
        sheet->EnableItem(platform::ID_WIZNEXT, next);
    }
}

WizardKindPage::WizardKindPage(int templateId, const char* caption, Member& member, std::span<const int> buttons,
                               std::span<const char* const> descriptions, std::span<const int> pages,
                               int& chosenKind, int Project::*projectKind, int firstKind)
    : PropertyPage(templateId, caption), kind(firstKind), chosenKind_(chosenKind), member_(member),
      buttons_(buttons), descriptions_(descriptions), pages_(pages), projectKind_(projectKind) {}

void WizardKindPage::DoDataExchange(bool save) {
    if (save) {
        kind = -1;
        for (std::size_t k = 0; k < buttons_.size(); ++k)
            if (IsDlgButtonChecked(buttons_[k])) kind = static_cast<int>(k);
    } else {
        for (std::size_t k = 0; k < buttons_.size(); ++k)
            CheckDlgButton(buttons_[k], static_cast<int>(k) == kind ? 1 : 0);
    }
}

void WizardKindPage::OnCommand(int id) {
    // A click on one kind clears the others.
    if (std::find(buttons_.begin(), buttons_.end(), id) == buttons_.end()) return;
    for (int button : buttons_) CheckDlgButton(button, button == id ? 1 : 0);
}

bool WizardKindPage::OnSetActive() {
    // The first page offers no Back; Next always leads on.
    enableWizardButtons(*this, false, true);
    UpdateData(false);
    showKind();
    return true;
}

void WizardKindPage::showKind() {
    if (Project* p = member_.PProject()) p->*projectKind_ = kind;
    if (kind >= 0 && static_cast<std::size_t>(kind) < descriptions_.size())
        member_.SetDescription(descriptions_[static_cast<std::size_t>(kind)]);
}

int WizardKindPage::OnWizardNext() {
    UpdateData(true);
    chosenKind_ = kind;
    storeKind();
    if (kind < 0 || static_cast<std::size_t>(kind) >= pages_.size()) return 0;
    return pages_[static_cast<std::size_t>(kind)];
}
