#pragma once
// A property sheet in wizard mode, as the engine sees it: pages in order,
// each an engine dialog with the page hooks, and the sheet's buttons Back,
// Next, Finish and Cancel, which are controls of the sheet (a page enables
// them through the sheet). The installed WizardHost shows the sheet (the Qt
// program on one wizard window, tests with scripted presses); the routing,
// the checks and what each page stores run the same without a window.
//
// Protocol of a press:
//  - Next: the page's OnWizardNext gives 0 (the next page in order), -1 or a
//    value that is no page's template id (stay), or the template id of the
//    page to show; the page it leaves gets OnKillActive (false keeps it), the
//    page it shows OnSetActive.
//  - Back: the same with OnWizardBack and the previous page.
//  - Finish: only the current page's OnWizardFinish; true ends the sheet with
//    ID_WIZFINISH.
//  - Cancel: ends the sheet with IDCANCEL.
// A page (or the sheet) may end the sheet at any time with EndDialog and its
// value; DoModal returns it.

#include "platform/dialog.h"

#include <string>
#include <vector>

namespace platform {

constexpr int ID_WIZBACK = 12323;
constexpr int ID_WIZNEXT = 12324;
constexpr int ID_WIZFINISH = 12325;

// SetWizardButtons flags.
constexpr unsigned PSWIZB_BACK = 0x1;
constexpr unsigned PSWIZB_NEXT = 0x2;
constexpr unsigned PSWIZB_FINISH = 0x4;
constexpr unsigned PSWIZB_DISABLEDFINISH = 0x8;

class PropertySheet;

class PropertyPage : public Dialog {
public:
    PropertyPage(int templateId, std::string caption);

    // The page becomes active; false lets the sheet show it all the same
    // (the pages here never refuse).
    virtual bool OnSetActive() { return true; }
    // The page is left for another; false keeps it.
    virtual bool OnKillActive() { return true; }
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    virtual bool OnWizardFinish() { return true; }

    // The sheet that holds the page; null before AddPage.
    PropertySheet* GetParent() const { return sheet_; }
    // True once OnInitDialog ran (a page is initialised when first shown).
    bool IsInitialized() const { return initialized_; }

private:
    friend class PropertySheet;
    PropertySheet* sheet_ = nullptr;
    bool initialized_ = false;
};

class PropertySheet : public Dialog {
public:
    explicit PropertySheet(std::string caption, int templateId = 0);

    // The sheet does not own its pages (they are members of the sheet's
    // subclass or locals of the opener).
    void AddPage(PropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage* GetPage(int index) const;
    int GetPageIndex(const PropertyPage* page) const;
    PropertyPage* GetActivePage() const { return GetPage(active_); }
    int GetActiveIndex() const { return active_; }
    // Makes the page active: OnInitDialog the first time, then OnSetActive.
    bool SetActivePage(int index);

    // PSH_WIZARD: kept for the opener's sake; every sheet here is a wizard.
    void SetWizardMode() { wizardMode_ = true; }
    // Back and Next follow their flags; Finish is enabled unless
    // PSWIZB_DISABLEDFINISH is given without PSWIZB_FINISH.
    void SetWizardButtons(unsigned flags);

    // Runs the sheet through the installed WizardHost; the value that ended it.
    int DoModal();
    // Activates the first page (the host calls it before the user acts).
    void Start();

    // The sheet's buttons, as the user presses them (disabled ones do nothing).
    void OnCommand(int id) override;
    void OnCancel() override;

    // Told when another page becomes active (the window shows it).
    std::function<void(int index)> onActivePage;

private:
    // Ends the sheet when the page ended itself during a hook.
    bool pageEnded(PropertyPage* page);
    void move(int target);

    std::vector<PropertyPage*> pages_;
    int active_ = -1;
    bool wizardMode_ = false;
};

// Shows property sheets. RunWizard calls Start, then presses the buttons the
// user presses until the sheet ends, and returns its result.
class WizardHost {
public:
    virtual ~WizardHost() = default;
    virtual int RunWizard(PropertySheet& sheet) = 0;
};

// Installs the host; returns the one it replaces. Null restores the built-in
// host, which starts the sheet and cancels it.
WizardHost* setWizardHost(WizardHost* host);
WizardHost& wizardHost();

} // namespace platform
