#pragma once
// A dialog as the engine sees it: a template id, a caption, the state of its
// controls by control id (texts, checks, list and combo contents, selection,
// enabled and shown, focus, edit limits and caret) and the handlers of the
// notifications its controls raise. The engine builds a dialog, fills it and
// runs it; the installed DialogHost shows it (the Qt program with real
// windows, tests with scripted users). Whatever a dialog computes lives here,
// so that it runs the same without a window.
//
// Two sides change a control. The dialog's own code uses the MFC-like
// operations (SetDlgItemText, CheckRadioButton, AddString, ...); the window
// that shows the dialog hears of each change through onItemChange. The user
// acts through the User... operations (the window calls them, tests call them
// as a scripted user): they change the state without telling the window back
// (it already shows it) and raise the notification a real control raises.
//
// Notifications are raised synchronously, as the controls of the original
// platform send theirs: a handler that sets an edit's text runs the edit's
// change handler again, nested, before it goes on. Only the data exchange
// (UpdateData) sets texts without notifications.

#include "platform/dialog_host.h"
#include "platform/message_box.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Control notification codes, as the handlers receive them.
enum class Notify {
    EditChange, // EN_CHANGE: an edit's or an editable combo's text changed
    KillFocus,  // EN_KILLFOCUS and its kin: the control lost the focus
    SetFocus,   // the control got the focus
    SelChange,  // LBN_SELCHANGE, CBN_SELCHANGE: the user chose another item
    DblClk,     // LBN_DBLCLK: an item was double-clicked
    Clicked,    // BN_CLICKED: a button, check box or radio button was clicked
};

// What changed in a control, for the window that shows the dialog.
enum class ItemAspect { Text, Check, List, Selection, Enable, Show, Limit, Caret, Focus };

// The selection of an edit: start and end as character indices; start -1
// removes the selection and leaves the caret where it is.
struct EditSelection {
    int start = 0;
    int end = 0;
};

class Dialog {
public:
    Dialog(int templateId, std::string caption);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    int GetTemplateId() const { return templateId_; }
    const std::string& GetWindowText() const { return caption_; }
    void SetWindowText(const std::string& caption);

    // ---- Texts ---------------------------------------------------------------------------
    // "" for a control that holds no text.
    std::string GetDlgItemText(int id) const;
    // Every call counts, also one that sets the text it already holds; the
    // window is told, and the control raises its change notification (nested
    // in the caller) unless a data exchange is running.
    void SetDlgItemText(int id, const std::string& text);
    int GetTextChangeCount() const { return textChanges_; }
    const std::map<int, std::string>& GetTexts() const { return texts_; }
    // Loads a value into a box: the text becomes the box's last good text and
    // its loaded text before it is set, so that the numeric filter never
    // alters it, and the box counts as untouched by the user again.
    void LoadDlgItemText(int id, const std::string& text);
    // The text last loaded into the box (LoadDlgItemText, the data exchange,
    // the number helpers); "" when none was.
    std::string GetLoadedText(int id) const;
    bool HasLoadedText(int id) const { return loaded_.count(id) != 0; }
    // True while the box still holds the text loaded into it and the user
    // has not edited it since it was loaded. A box retyped to the text it
    // was loaded with, or corrected back to it after a refusal, was edited:
    // it stores what it shows.
    bool IsItemUnchanged(int id) const;
    // True when the user edited the box (typed, cut, pasted, chose an item)
    // since a text was last loaded into it.
    bool IsItemEdited(int id) const { return edited_.count(id) != 0; }
    // The numeric filter's last good text of a box.
    std::string GetLastGoodText(int id) const;
    void SetLastGoodText(int id, const std::string& text) { lastGood_[id] = text; }

    // ---- Enable, show, focus -------------------------------------------------------------
    bool IsItemEnabled(int id) const;
    void EnableItem(int id, bool enable);
    bool IsItemVisible(int id) const;
    void ShowItem(int id, bool show);
    int GetFocusItem() const { return focus_; }
    // Gives the focus to the control; the window moves its focus there.
    void SetFocusItem(int id);
    void GotoDlgCtrl(int id) { SetFocusItem(id); }

    // ---- Edits ---------------------------------------------------------------------------
    // EM_LIMITTEXT: at most n characters can be typed; 0 for the platform's limit.
    void LimitText(int id, int n);
    int GetLimitText(int id) const;
    // EM_SETSEL with EM_SCROLLCARET.
    void SetEditSel(int id, int start, int end);
    EditSelection GetEditSel(int id) const;

    // ---- Check boxes and radio buttons ---------------------------------------------------
    // Also makes the control a check box (or radio button) for UserClicks.
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    // Checks id and clears every other button of first..last; the range
    // becomes a radio group, so that a user's click on one clears the others.
    void CheckRadioButton(int first, int last, int id);
    // The id of the checked button of first..last; 0 when none is.
    int GetCheckedRadioButton(int first, int last) const;
    // Declares first..last a radio group without checking anything.
    void AddRadioGroup(int first, int last);

    // ---- List boxes and combo boxes ------------------------------------------------------
    // LB_/CB_ messages. Indices are 0-based; -1 (LB_ERR, CB_ERR) for none.
    void ResetContent(int id);
    int AddString(int id, const std::string& text);
    // Inserts before index; -1 appends. The index of the new item, -1 when out of range.
    int InsertString(int id, int index, const std::string& text);
    // The count left, -1 when the index is out of range.
    int DeleteString(int id, int index);
    int GetCount(int id) const;
    int GetCurSel(int id) const;
    // Selects an item (a combo box also shows its text); -1 clears. Returns
    // the index, -1 when it is out of range (the selection is cleared then).
    int SetCurSel(int id, int index);
    // The text of an item; "" when out of range.
    std::string GetLBText(int id, int index) const;
    const std::vector<std::string>& GetStrings(int id) const;
    // The first item after start (-1: from the beginning) whose text begins
    // with the text, case ignored, searching on past the end from the top;
    // -1 when none does.
    int FindString(int id, int start, const std::string& text) const;
    // The same for the whole text of an item.
    int FindStringExact(int id, int start, const std::string& text) const;
    // Multi-selection list boxes: LB_SETSEL (index -1: all), LB_GETSEL and
    // LB_GETSELITEMS.
    void SetSel(int id, int index, bool select);
    bool GetSel(int id, int index) const;
    int GetSelCount(int id) const;
    std::vector<int> GetSelItems(int id) const;

    // ---- Data exchange -------------------------------------------------------------------
    // UpdateData: runs DoDataExchange with the direction; true (save) reads
    // the controls into the members, false puts the members into the
    // controls without notifications. Returns false when a save failed.
    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(bool /*save*/) {}
    bool IsExchanging() const { return exchanging_ > 0; }
    // Helpers for DoDataExchange. Texts put into a box by the exchange are its
    // loaded text and last good text; saving a box the user has not edited
    // since, and that still holds its loaded text, stores nothing, so that a
    // value shown and confirmed unchanged is never cut by its display form.
    // Every box the user edited stores exactly what it shows.
    void DDX_Text(bool save, int id, std::string& value);
    void DDX_Text(bool save, int id, int& value);
    void DDX_Text(bool save, int id, double& value);
    void DDX_Check(bool save, int id, int& value);
    // The radio group first..last: the index of the checked button, -1 for none.
    void DDX_Radio(bool save, int first, int last, int& index);
    // Combo and list boxes by index and by text (the text selects the first
    // item that begins with it).
    void DDX_CBIndex(bool save, int id, int& index);
    void DDX_LBIndex(bool save, int id, int& index) { DDX_CBIndex(save, id, index); }
    void DDX_CBString(bool save, int id, std::string& value);
    void DDX_LBString(bool save, int id, std::string& value);

    // ---- Running -------------------------------------------------------------------------
    // Runs the dialog modally through the installed host; the ID_ that ended it.
    int DoModal();
    // The button with this id was pressed: IDOK, IDCANCEL or another command.
    // The Help button of a dialog with a help topic opens its page. A
    // disabled or hidden button does nothing.
    void PressButton(int id);
    void EndDialog(int result);
    // Makes an ended dialog runnable again (DoModal does it).
    void ResetEnded() {
        ended_ = false;
        result_ = 0;
    }
    bool IsEnded() const { return ended_; }
    int GetResult() const { return result_; }

    // Modeless dialogs: shown until destroyed.
    void Create();
    void ShowWindow(bool show);
    void DestroyWindow();
    bool IsWindowVisible() const { return visible_; }
    bool IsWindowCreated() const { return created_; }

    // ---- What the user does (the window calls these; tests script them) ---------------------
    // Types a text into an edit (or an editable combo): the text replaces the
    // box's, cut to the box's limit, the caret goes to the end, and the
    // change notification runs. Nothing happens in a disabled box.
    void UserTypes(int id, const std::string& text);
    // The window's own edit: the text the box now shows and where its caret
    // stands, then the change notification.
    void UserEdited(int id, const std::string& text, int caret);
    // Clicks a push button, a radio button (checks it and clears the others of
    // its group) or a check box (toggles it); then BN_CLICKED.
    void UserClicks(int id);
    // Sets a check box or radio button as the window shows it, then BN_CLICKED.
    void UserChecks(int id, int check);
    // Chooses an item of a list or combo box, then the selection change.
    void UserSelects(int id, int index);
    // Sets the items chosen in a multi-selection list box, then the selection change.
    void UserSelectsItems(int id, const std::vector<int>& indices);
    void UserDoubleClicks(int id, int index);
    // Moves the focus: the control that had it raises its kill-focus
    // notification, then the new one its set-focus notification.
    void UserFocuses(int id);

    // ---- Handlers ------------------------------------------------------------------------
    virtual void OnInitDialog() {}
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // BN_CLICKED of every button but OK and Cancel (check boxes and radio buttons too).
    virtual void OnCommand(int /*id*/) {}
    // Every other notification of a control: EN_CHANGE, kill focus, selection, double click.
    virtual void OnNotify(int /*id*/, Notify /*code*/) {}
    // The Help button of the forms.
    static constexpr int IDHELP = 9;

    // The button a run without a user presses: the answer that loses nothing
    // (IDOK unless the dialog set another).
    int DefaultAnswer() const { return defaultAnswer_; }
    // The help book and topic of the dialog's Help button ("" for none). A
    // dialog whose topic follows its state overrides it.
    virtual std::pair<std::string, std::string> HelpTopic() const { return helpTopic_; }

    // Raises a notification of a control as the control does.
    void RaiseNotify(int id, Notify code);

    // Set by the window that shows the dialog.
    std::function<void(int id, const std::string& text)> onItemText;
    std::function<void(const std::string& caption)> onCaption;
    std::function<void(int id, ItemAspect aspect)> onItemChange;
    std::function<void(int result)> onEndDialog;

    // The ids of the controls the dialog has state for, for the window's first sync.
    std::vector<int> GetItemIds() const;
    // A window fills what its controls show before the init step runs (the
    // captions and items of its template), without notifications; the engine
    // keeps what it already holds.
    void SeedItemText(int id, const std::string& text);
    void SeedItemState(int id, bool enabled, bool visible);
    void SeedItemStrings(int id, const std::vector<std::string>& strings);
    void SeedItemCheck(int id, int check);

protected:
    // A dialog states both once, as data, when it is made.
    void SetDefaultAnswer(int answer) { defaultAnswer_ = answer; }
    void SetHelpTopic(std::string book, std::string topic) { helpTopic_ = {std::move(book), std::move(topic)}; }
    // A form whose OK, Cancel or Help button has an id of its own (0: none
    // beside IDOK, IDCANCEL and IDHELP): pressed, they act as those do.
    void SetFormButtons(int ok, int cancel, int help) {
        okButton_ = ok;
        cancelButton_ = cancel;
        helpButton_ = help;
    }

private:
    struct Item {
        bool enabled = true;
        bool visible = true;
        int check = 0;
        std::vector<std::string> strings;
        int curSel = -1;
        std::vector<bool> selected; // multi-selection, parallel to strings
        int limit = 0;
        EditSelection selection;
    };
    Item& item(int id) { return items_[id]; }
    const Item* findItem(int id) const;
    void changed(int id, ItemAspect aspect);
    void storeText(int id, const std::string& text);
    const std::vector<int>* radioGroupOf(int id) const;

    int templateId_;
    std::string caption_;
    int defaultAnswer_ = IDOK;
    std::pair<std::string, std::string> helpTopic_;
    int okButton_ = 0;
    int cancelButton_ = 0;
    int helpButton_ = IDHELP;
    std::map<int, std::string> texts_;
    std::map<int, std::string> loaded_;
    // Boxes the user edited since their last load.
    std::set<int> edited_;
    std::map<int, std::string> lastGood_;
    std::map<int, Item> items_;
    std::vector<std::vector<int>> radioGroups_;
    std::set<int> checkBoxes_;
    int focus_ = 0;
    int textChanges_ = 0;
    int exchanging_ = 0;
    bool ended_ = false;
    int result_ = 0;
    bool created_ = false;
    bool visible_ = false;
};

// Shows the help page of a dialog's HelpTopic (nothing when it has none).
void showDialogHelp(const Dialog& dialog);

} // namespace platform
