// The engine's dialog controls as a user drives them without a window: what
// each operation keeps, which notifications run, and what the window is told.

#include "platform/dialog.h"
#include "platform/property_sheet.h"
#include "platform/slot_list_dialog.h"
#include "support/help_pages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::Notify;

class Recorder : public platform::Dialog {
public:
    Recorder() : Dialog(600, "Controls") {}
    void OnNotify(int id, Notify code) override { heard.push_back({id, code}); }
    void OnCommand(int id) override { commands.push_back(id); }
    struct Heard {
        int id;
        Notify code;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    std::vector<int> commands;
};

TEST(DialogControls, RadioGroupsKeepOneButtonChecked) {
    Recorder d;
    d.CheckRadioButton(1013, 1015, 1014);
    EXPECT_EQ(d.GetCheckedRadioButton(1013, 1015), 1014);
    EXPECT_EQ(d.IsDlgButtonChecked(1013), 0);
    d.UserClicks(1015);
    EXPECT_EQ(d.GetCheckedRadioButton(1013, 1015), 1015);
    EXPECT_EQ(d.IsDlgButtonChecked(1014), 0);
    EXPECT_EQ(d.commands, std::vector<int>{1015});
    d.CheckRadioButton(1013, 1015, 0);
    EXPECT_EQ(d.GetCheckedRadioButton(1013, 1015), 0);
}

TEST(DialogControls, CheckBoxesToggleWhenClicked) {
    Recorder d;
    d.CheckDlgButton(1020, 0);
    d.UserClicks(1020);
    EXPECT_EQ(d.IsDlgButtonChecked(1020), 1);
    d.UserClicks(1020);
    EXPECT_EQ(d.IsDlgButtonChecked(1020), 0);
    d.EnableItem(1020, false);
    d.UserClicks(1020);
    EXPECT_EQ(d.IsDlgButtonChecked(1020), 0);
    EXPECT_EQ(d.commands, (std::vector<int>{1020, 1020}));
}

TEST(DialogControls, ListsKeepTheirItemsAndSelection) {
    Recorder d;
    constexpr int list = 1051;
    for (const char* s : {"Beam_1", "Beam1", "A-B", "AB"}) d.AddString(list, s);
    EXPECT_EQ(d.GetCount(list), 4);
    EXPECT_EQ(d.InsertString(list, 1, "Column"), 1);
    EXPECT_EQ(d.InsertString(list, 9, "x"), -1);
    EXPECT_EQ(d.GetLBText(list, 2), "Beam1");
    EXPECT_EQ(d.SetCurSel(list, 3), 3);
    EXPECT_EQ(d.GetDlgItemText(list), "A-B");
    EXPECT_EQ(d.DeleteString(list, 0), 4);
    EXPECT_EQ(d.GetCurSel(list), 2); // the chosen row follows its item
    EXPECT_EQ(d.DeleteString(list, 7), -1);
    EXPECT_EQ(d.FindString(list, -1, "beam"), 1);
    EXPECT_EQ(d.FindString(list, 1, "beam"), 1); // on past the end from the top
    EXPECT_EQ(d.FindStringExact(list, -1, "ab"), 3);
    EXPECT_EQ(d.FindString(list, -1, "Z"), -1);
    EXPECT_EQ(d.SetCurSel(list, 10), -1);
    EXPECT_EQ(d.GetCurSel(list), -1);
    d.UserSelects(list, 2);
    EXPECT_EQ(d.GetCurSel(list), 2);
    ASSERT_EQ(d.heard.size(), 1u);
    EXPECT_EQ(d.heard[0], (Recorder::Heard{list, Notify::SelChange}));
    d.UserDoubleClicks(list, 0);
    EXPECT_EQ(d.GetCurSel(list), 0);
    EXPECT_EQ(d.heard.back(), (Recorder::Heard{list, Notify::DblClk}));
    d.ResetContent(list);
    EXPECT_EQ(d.GetCount(list), 0);
    EXPECT_EQ(d.GetCurSel(list), -1);
}

TEST(DialogControls, MultiSelectionLists) {
    Recorder d;
    constexpr int list = 1052;
    for (const char* s : {"a", "b", "c", "d"}) d.AddString(list, s);
    d.SetSel(list, 1, true);
    d.SetSel(list, 3, true);
    EXPECT_EQ(d.GetSelItems(list), (std::vector<int>{1, 3}));
    d.SetSel(list, -1, false);
    EXPECT_EQ(d.GetSelCount(list), 0);
    d.UserSelectsItems(list, {0, 2});
    EXPECT_EQ(d.GetSelItems(list), (std::vector<int>{0, 2}));
    EXPECT_TRUE(d.GetSel(list, 2));
    EXPECT_FALSE(d.GetSel(list, 1));
}

TEST(DialogControls, TypingRaisesTheChangeAndSettingATextRaisesItNested) {
    struct Echo : Recorder {
        void OnNotify(int id, Notify code) override {
            Recorder::OnNotify(id, code);
            // A handler that sets another box's text runs that box's handler
            // before it returns, as on the original platform.
            if (id == 1 + 1000 && code == Notify::EditChange) SetDlgItemText(1002, GetDlgItemText(1001) + "!");
        }
    } d;
    d.UserTypes(1001, "abc");
    EXPECT_EQ(d.GetDlgItemText(1002), "abc!");
    ASSERT_EQ(d.heard.size(), 2u);
    EXPECT_EQ(d.heard[0], (Recorder::Heard{1001, Notify::EditChange}));
    EXPECT_EQ(d.heard[1], (Recorder::Heard{1002, Notify::EditChange}));
    EXPECT_EQ(d.GetEditSel(1001).end, 3);
}

TEST(DialogControls, EditLimitsCutWhatIsTypedNotWhatIsSet) {
    Recorder d;
    d.LimitText(1001, 4);
    d.UserTypes(1001, "123456");
    EXPECT_EQ(d.GetDlgItemText(1001), "1234");
    d.SetDlgItemText(1001, "123456");
    EXPECT_EQ(d.GetDlgItemText(1001), "123456");
    d.SetEditSel(1001, 1, 3);
    EXPECT_EQ(d.GetEditSel(1001).start, 1);
    EXPECT_EQ(d.GetEditSel(1001).end, 3);
    d.SetEditSel(1001, 0, -1);
    EXPECT_EQ(d.GetEditSel(1001).end, 6);
    d.EnableItem(1001, false);
    d.UserTypes(1001, "x");
    EXPECT_EQ(d.GetDlgItemText(1001), "123456");
}

TEST(DialogControls, FocusMovesRaiseKillFocus) {
    Recorder d;
    d.UserFocuses(1001);
    d.UserFocuses(1002);
    EXPECT_EQ(d.GetFocusItem(), 1002);
    ASSERT_EQ(d.heard.size(), 3u);
    EXPECT_EQ(d.heard[1], (Recorder::Heard{1001, Notify::KillFocus}));
    EXPECT_EQ(d.heard[2], (Recorder::Heard{1002, Notify::SetFocus}));
}

TEST(DialogControls, TheWindowIsToldOfEveryChangeAndOfTheEnd) {
    Recorder d;
    std::vector<std::pair<int, platform::ItemAspect>> told;
    int ended = 0;
    d.onItemChange = [&](int id, platform::ItemAspect a) { told.push_back({id, a}); };
    d.onEndDialog = [&](int result) { ended = result; };
    d.SetDlgItemText(1001, "a");
    d.EnableItem(1002, false);
    d.ShowItem(1003, false);
    d.AddString(1004, "x");
    d.SetFocusItem(1001);
    d.UserTypes(1001, "b"); // the window shows it already
    EXPECT_EQ(told.size(), 5u);
    EXPECT_FALSE(d.IsItemVisible(1003));
    d.PressButton(1002); // disabled: nothing
    EXPECT_TRUE(d.commands.empty());
    d.PressButton(platform::IDOK);
    EXPECT_EQ(ended, platform::IDOK);
}

// ---- Wizards ---------------------------------------------------------------------------------

struct Page : platform::PropertyPage {
    Page(int id, std::vector<std::string>& log) : PropertyPage(id, "Page " + std::to_string(id)), log(log) {}
    void OnInitDialog() override { log.push_back("init " + std::to_string(GetTemplateId())); }
    bool OnSetActive() override {
        log.push_back("enter " + std::to_string(GetTemplateId()));
        return true;
    }
    bool OnKillActive() override { return leave; }
    int OnWizardNext() override { return next; }
    int OnWizardBack() override { return back; }
    bool OnWizardFinish() override { return finish; }
    std::vector<std::string>& log;
    int next = 0, back = 0;
    bool finish = true, leave = true;
};

struct Sheet {
    std::vector<std::string> log;
    Page a{140, log}, b{142, log}, c{143, log}, d{145, log};
    platform::PropertySheet sheet{"Beam Wizard"};
    Sheet() {
        for (Page* p : {&a, &b, &c, &d}) sheet.AddPage(p);
        sheet.Start();
    }
};

// A form with buttons of its own for OK, Cancel and Help, and a topic.
class FormButtons : public Recorder {
public:
    FormButtons() {
        SetDefaultAnswer(platform::IDCANCEL);
        SetHelpTopic("ptoxhelp", "Changing_Settings.htm");
        SetFormButtons(1029, 1025, 1026);
    }
    void OnOK() override {
        ++oks;
        Recorder::OnOK();
    }
    int oks = 0;
};

TEST(DialogButtons, TheHelpButtonOpensTheTopicAndReachesNoHandler) {
    testing_support::HelpPages help;
    FormButtons d;
    d.UserClicks(1026);
    EXPECT_EQ(help.pages, std::vector<std::string>{"ptoxhelp/Changing_Settings.htm"});
    EXPECT_TRUE(d.commands.empty());
    EXPECT_FALSE(d.IsEnded());
    // The standard Help button of the forms is an ordinary command here.
    d.UserClicks(platform::Dialog::IDHELP);
    EXPECT_EQ(d.commands, std::vector<int>{platform::Dialog::IDHELP});
    EXPECT_EQ(help.pages.size(), 1u);
    // A disabled Help button does nothing.
    d.EnableItem(1026, false);
    d.UserClicks(1026);
    EXPECT_EQ(help.pages.size(), 1u);
}

TEST(DialogButtons, TheFormsOwnOkAndCancelActAsOkAndCancel) {
    FormButtons ok;
    ok.UserClicks(1029);
    EXPECT_EQ(ok.oks, 1);
    EXPECT_EQ(ok.GetResult(), platform::IDOK);
    FormButtons cancel;
    cancel.UserClicks(1025);
    EXPECT_EQ(cancel.oks, 0);
    EXPECT_TRUE(cancel.IsEnded());
    EXPECT_EQ(cancel.GetResult(), platform::IDCANCEL);
    EXPECT_TRUE(cancel.commands.empty());
}

TEST(DialogButtons, WithoutATopicTheHelpButtonIsTheDialogsOwnCommand) {
    testing_support::HelpPages help;
    Recorder d;
    EXPECT_EQ(d.HelpTopic(), (std::pair<std::string, std::string>{}));
    d.UserClicks(platform::Dialog::IDHELP);
    EXPECT_EQ(d.commands, std::vector<int>{platform::Dialog::IDHELP});
    EXPECT_TRUE(help.pages.empty());
}

TEST(DialogButtons, ARunWithoutAUserPressesTheDefaultAnswer) {
    // The built-in host: no window, the default answer is pressed.
    platform::DialogHost* previous = platform::setDialogHost(nullptr);
    Recorder plain;
    EXPECT_EQ(plain.DoModal(), platform::IDOK);
    FormButtons form;
    EXPECT_EQ(form.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(form.oks, 0);
    platform::setDialogHost(previous);
}

// Three slots listed above two lines that are no slot.
class ThreeSlots : public platform::SlotListDialog {
public:
    ThreeSlots() : SlotListDialog(700, "Slots", {1004, 1270, 1256}) {
        for (const char* line : {"#1", "#2", "#3", "", ""}) AddString(1004, line);
    }
    void OnSave() override { events.push_back("save " + std::to_string(current)); }
    void OnDelete() override { events.push_back("delete " + std::to_string(current)); }
    std::vector<std::string> events;

protected:
    int slotTotal() const override { return 3; }
    void showSlot() override { events.push_back("show " + std::to_string(current)); }
    void OnFormNotify(int id, Notify) override { events.push_back("form " + std::to_string(id)); }
};

TEST(SlotList, AChosenLineShowsItsSlotAndSaveAndDeleteWorkOnIt) {
    ThreeSlots d;
    d.UserSelects(1004, 1);
    d.UserClicks(1270);
    d.UserDoubleClicks(1004, 2);
    d.UserClicks(1256);
    EXPECT_EQ(d.events, (std::vector<std::string>{"show 1", "save 1", "show 2", "delete 2"}));
    EXPECT_EQ(d.currentSlot(), 2);
}

TEST(SlotList, LinesBelowTheSlotsAndOtherControlsChooseNothing) {
    ThreeSlots d;
    d.UserSelects(1004, 1);
    d.events.clear();
    // A line past the last slot leaves the current slot as it was.
    d.UserSelects(1004, 4);
    d.UserFocuses(1004);
    EXPECT_TRUE(d.events.empty());
    EXPECT_EQ(d.currentSlot(), 1);
    // The form's boxes are the dialog's own.
    d.UserTypes(1111, "1.4D");
    EXPECT_EQ(d.events, std::vector<std::string>{"form 1111"});
}

TEST(Wizard, NextAndBackFollowWhatThePagesAnswer) {
    struct Step {
        int button;
        int answer; // what the active page answers
        int activeAfter;
    };
    Sheet s;
    EXPECT_EQ(s.sheet.GetActiveIndex(), 0);
    for (const Step& step : {Step{platform::ID_WIZNEXT, 143, 2}, Step{platform::ID_WIZBACK, 0, 1},
                             Step{platform::ID_WIZNEXT, -1, 1}, Step{platform::ID_WIZNEXT, 1, 1},
                             Step{platform::ID_WIZNEXT, 0, 2}, Step{platform::ID_WIZNEXT, 145, 3},
                             Step{platform::ID_WIZBACK, 140, 0}}) {
        SCOPED_TRACE(step.activeAfter);
        Page* page = static_cast<Page*>(s.sheet.GetActivePage());
        (step.button == platform::ID_WIZNEXT ? page->next : page->back) = step.answer;
        s.sheet.PressButton(step.button);
        EXPECT_EQ(s.sheet.GetActiveIndex(), step.activeAfter);
    }
    // Each page is set up once, when first shown, and entered on every visit.
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "init 143"), 1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "enter 143"), 2);
    EXPECT_FALSE(s.sheet.IsEnded());
}

TEST(Wizard, FinishCancelAndAPagesOwnEnd) {
    {
        Sheet s;
        s.a.finish = false;
        s.sheet.PressButton(platform::ID_WIZFINISH);
        EXPECT_FALSE(s.sheet.IsEnded());
        s.a.finish = true;
        s.sheet.PressButton(platform::ID_WIZFINISH);
        EXPECT_EQ(s.sheet.GetResult(), platform::ID_WIZFINISH);
    }
    {
        Sheet s;
        s.sheet.PressButton(platform::IDCANCEL);
        EXPECT_EQ(s.sheet.GetResult(), platform::IDCANCEL);
    }
    {
        struct Ending : Page {
            using Page::Page;
            int OnWizardNext() override {
                EndDialog(0);
                return -1;
            }
        };
        std::vector<std::string> log;
        Page first(140, log);
        Ending last(145, log);
        platform::PropertySheet sheet("Beam Wizard");
        sheet.AddPage(&first);
        sheet.AddPage(&last);
        sheet.Start();
        sheet.PressButton(platform::ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        sheet.PressButton(platform::ID_WIZNEXT);
        EXPECT_TRUE(sheet.IsEnded());
        EXPECT_EQ(sheet.GetResult(), 0);
    }
    {
        Sheet s;
        s.a.leave = false; // the page refuses to be left
        s.sheet.PressButton(platform::ID_WIZNEXT);
        EXPECT_EQ(s.sheet.GetActiveIndex(), 0);
    }
}

TEST(Wizard, ButtonsFollowSetWizardButtonsAndDisabledOnesDoNothing) {
    Sheet s;
    s.sheet.SetWizardButtons(platform::PSWIZB_NEXT);
    EXPECT_FALSE(s.sheet.IsItemEnabled(platform::ID_WIZBACK));
    EXPECT_TRUE(s.sheet.IsItemEnabled(platform::ID_WIZNEXT));
    EXPECT_TRUE(s.sheet.IsItemEnabled(platform::ID_WIZFINISH));
    s.sheet.SetWizardButtons(platform::PSWIZB_BACK | platform::PSWIZB_DISABLEDFINISH);
    EXPECT_FALSE(s.sheet.IsItemEnabled(platform::ID_WIZFINISH));
    s.sheet.PressButton(platform::ID_WIZNEXT);
    EXPECT_EQ(s.sheet.GetActiveIndex(), 0);
}

TEST(Wizard, DoModalRunsThroughTheInstalledHost) {
    struct Host : platform::WizardHost {
        int RunWizard(platform::PropertySheet& sheet) override {
            sheet.Start();
            sheet.PressButton(platform::ID_WIZNEXT);
            sheet.PressButton(platform::ID_WIZFINISH);
            return sheet.GetResult();
        }
    } host;
    platform::WizardHost* previous = platform::setWizardHost(&host);
    Sheet s;
    EXPECT_EQ(s.sheet.DoModal(), platform::ID_WIZFINISH);
    EXPECT_EQ(s.log.front(), "init 140");
    platform::setWizardHost(previous);
    // Without a host the sheet is cancelled: nothing is applied without a user.
    EXPECT_EQ(s.sheet.DoModal(), platform::IDCANCEL);
}

} // namespace
