#pragma once
// The first page of both wizards: a group of buttons, one per kind of member,
// whose ids are not in order of kind. The kind picked names the member until
// the user describes it, and the project remembers it for the next wizard.

#include "platform/property_sheet.h"

#include <span>

class Member;
class Project;

// Offers or withholds the sheet's Back and Next buttons for a page.
void enableWizardButtons(platform::PropertyPage& page, bool back, bool next);

class WizardKindPage : public platform::PropertyPage {
public:
    int kind; // index into the kind buttons; -1 when none is ticked

    void DoDataExchange(bool save) override;
    void OnCommand(int id) override;
    bool OnSetActive() override;
    // The kind ticked becomes the wizard's chosen kind and the member's; Next
    // leads to the page of that kind (with none ticked, the next in order).
    int OnWizardNext() override;

protected:
    // `buttons`, `descriptions` and `pages` (the page that follows each kind)
    // run in order of kind and outlive the page; `chosenKind` is the kind the
    // wizard's later pages follow.
    WizardKindPage(int templateId, const char* caption, Member& member, std::span<const int> buttons,
                   std::span<const char* const> descriptions, std::span<const int> pages, int& chosenKind,
                   int Project::*projectKind, int firstKind);

    // The kind into the member's wizard answers, then showKind.
    virtual void storeKind() = 0;
    // The project's remembered kind and, for a kind picked, the description.
    void showKind();

private:
    int& chosenKind_;
    Member& member_;
    std::span<const int> buttons_;
    std::span<const char* const> descriptions_;
    std::span<const int> pages_;
    int Project::*projectKind_;
};
