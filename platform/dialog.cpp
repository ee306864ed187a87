#include "platform/dialog.h"

#include "platform/help.h"
#include "platform/installed.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

class HeadlessHost : public DialogHost {
public:
    int RunModal(Dialog& dialog) override {
        dialog.OnInitDialog();
        // The caption alone tells nothing: the texts say what happened.
        std::string texts;
        for (const auto& [id, text] : dialog.GetTexts())
            if (!text.empty()) texts += " " + text;
        std::fprintf(stderr, "[%s]%s\n", dialog.GetWindowText().c_str(), texts.c_str());
        if (!dialog.IsEnded()) dialog.PressButton(dialog.DefaultAnswer());
        if (!dialog.IsEnded()) dialog.EndDialog(IDCANCEL);
        return dialog.GetResult();
    }
    void ShowModeless(Dialog&) override {}
    void DestroyModeless(Dialog&) override {}
};

HeadlessHost headless;
Installed<DialogHost> installed;

HelpService& helpService() {
    static HelpService service;
    return service;
}

std::string lowered(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const std::vector<std::string> noStrings;

// A double as the exchange writes it: the shortest text that reads back as
// the same double, so that a value shown and read again is never cut.
std::string exchangeText(double value) {
    char buffer[64];
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

} // namespace

Dialog::Dialog(int templateId, std::string caption) : templateId_(templateId), caption_(std::move(caption)) {}

Dialog::~Dialog() = default;

void Dialog::SetWindowText(const std::string& caption) {
    caption_ = caption;
    if (onCaption) onCaption(caption_);
}

// ---- Texts -------------------------------------------------------------------------------------

std::string Dialog::GetDlgItemText(int id) const {
    auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
}

void Dialog::storeText(int id, const std::string& text) {
    texts_[id] = text;
    ++textChanges_;
    Item& it = item(id);
    const int length = static_cast<int>(text.size());
    it.selection.start = std::min(it.selection.start, length);
    it.selection.end = std::min(it.selection.end, length);
}

void Dialog::SetDlgItemText(int id, const std::string& text) {
    storeText(id, text);
    if (onItemText) onItemText(id, text);
    changed(id, ItemAspect::Text);
    if (!IsExchanging()) RaiseNotify(id, Notify::EditChange);
}

void Dialog::LoadDlgItemText(int id, const std::string& text) {
    loaded_[id] = text;
    lastGood_[id] = text;
    edited_.erase(id);
    SetDlgItemText(id, text);
}

std::string Dialog::GetLoadedText(int id) const {
    auto it = loaded_.find(id);
    return it == loaded_.end() ? std::string() : it->second;
}

bool Dialog::IsItemUnchanged(int id) const {
    // The text alone cannot tell: a box retyped to its loaded text passes
    // through other texts on the way, and the members took those.
    if (IsItemEdited(id)) return false;
    auto it = loaded_.find(id);
    return it != loaded_.end() && it->second == GetDlgItemText(id);
}

std::string Dialog::GetLastGoodText(int id) const {
    auto it = lastGood_.find(id);
    return it == lastGood_.end() ? std::string() : it->second;
}

// ---- Items -------------------------------------------------------------------------------------

const Dialog::Item* Dialog::findItem(int id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

void Dialog::changed(int id, ItemAspect aspect) {
    if (onItemChange) onItemChange(id, aspect);
}

bool Dialog::IsItemEnabled(int id) const {
    const Item* it = findItem(id);
    return it == nullptr || it->enabled;
}

void Dialog::EnableItem(int id, bool enable) {
    item(id).enabled = enable;
    changed(id, ItemAspect::Enable);
}

bool Dialog::IsItemVisible(int id) const {
    const Item* it = findItem(id);
    return it == nullptr || it->visible;
}

void Dialog::ShowItem(int id, bool show) {
    item(id).visible = show;
    changed(id, ItemAspect::Show);
}

void Dialog::SetFocusItem(int id) {
    focus_ = id;
    changed(id, ItemAspect::Focus);
}

void Dialog::LimitText(int id, int n) {
    item(id).limit = std::max(0, n);
    changed(id, ItemAspect::Limit);
}

int Dialog::GetLimitText(int id) const {
    const Item* it = findItem(id);
    return it ? it->limit : 0;
}

void Dialog::SetEditSel(int id, int start, int end) {
    const int length = static_cast<int>(GetDlgItemText(id).size());
    EditSelection& s = item(id).selection;
    if (start < 0) {
        // Only the selection goes; the caret stays at its end.
        s.start = s.end;
    } else {
        // -1 as the end, or an end past the text, reaches the end of the text.
        s.start = std::min(start, length);
        s.end = (end < 0 || end > length) ? length : end;
    }
    changed(id, ItemAspect::Caret);
}

EditSelection Dialog::GetEditSel(int id) const {
    const Item* it = findItem(id);
    return it ? it->selection : EditSelection{};
}

// ---- Buttons -----------------------------------------------------------------------------------

void Dialog::CheckDlgButton(int id, int check) {
    checkBoxes_.insert(id);
    item(id).check = check;
    changed(id, ItemAspect::Check);
}

int Dialog::IsDlgButtonChecked(int id) const {
    const Item* it = findItem(id);
    return it ? it->check : 0;
}

void Dialog::AddRadioGroup(int first, int last) {
    if (first > last) std::swap(first, last);
    std::vector<int> group;
    for (int id = first; id <= last; ++id) group.push_back(id);
    for (const auto& g : radioGroups_)
        if (g == group) return;
    // A button belongs to one group: a new range replaces groups it overlaps.
    std::erase_if(radioGroups_, [&](const std::vector<int>& g) { return g.front() <= last && g.back() >= first; });
    radioGroups_.push_back(std::move(group));
}

const std::vector<int>* Dialog::radioGroupOf(int id) const {
    for (const auto& g : radioGroups_)
        if (id >= g.front() && id <= g.back()) return &g;
    return nullptr;
}

void Dialog::CheckRadioButton(int first, int last, int id) {
    AddRadioGroup(first, last);
    if (first > last) std::swap(first, last);
    for (int button = first; button <= last; ++button) CheckDlgButton(button, button == id ? 1 : 0);
}

int Dialog::GetCheckedRadioButton(int first, int last) const {
    if (first > last) std::swap(first, last);
    for (int button = first; button <= last; ++button)
        if (IsDlgButtonChecked(button)) return button;
    return 0;
}

// ---- Lists -------------------------------------------------------------------------------------

void Dialog::ResetContent(int id) {
    Item& it = item(id);
    it.strings.clear();
    it.selected.clear();
    it.curSel = -1;
    changed(id, ItemAspect::List);
}

int Dialog::AddString(int id, const std::string& text) {
    return InsertString(id, -1, text);
}

int Dialog::InsertString(int id, int index, const std::string& text) {
    Item& it = item(id);
    const int count = static_cast<int>(it.strings.size());
    if (index < -1 || index > count) return -1;
    if (index == -1) index = count;
    it.strings.insert(it.strings.begin() + index, text);
    it.selected.insert(it.selected.begin() + index, false);
    if (it.curSel >= index) ++it.curSel;
    changed(id, ItemAspect::List);
    return index;
}

int Dialog::DeleteString(int id, int index) {
    Item& it = item(id);
    const int count = static_cast<int>(it.strings.size());
    if (index < 0 || index >= count) return -1;
    it.strings.erase(it.strings.begin() + index);
    it.selected.erase(it.selected.begin() + index);
    if (it.curSel == index)
        it.curSel = -1;
    else if (it.curSel > index)
        --it.curSel;
    changed(id, ItemAspect::List);
    return count - 1;
}

int Dialog::GetCount(int id) const {
    const Item* it = findItem(id);
    return it ? static_cast<int>(it->strings.size()) : 0;
}

int Dialog::GetCurSel(int id) const {
    const Item* it = findItem(id);
    return it ? it->curSel : -1;
}

int Dialog::SetCurSel(int id, int index) {
    Item& it = item(id);
    const int count = static_cast<int>(it.strings.size());
    const bool valid = index >= 0 && index < count;
    it.curSel = valid ? index : -1;
    // A combo box shows the chosen item in its edit; no change notification
    // is raised for it, as the platform raises none for CB_SETCURSEL.
    if (valid) {
        texts_[id] = it.strings[index];
        if (onItemText) onItemText(id, texts_[id]);
    }
    changed(id, ItemAspect::Selection);
    return valid ? index : -1;
}

std::string Dialog::GetLBText(int id, int index) const {
    const Item* it = findItem(id);
    if (!it || index < 0 || index >= static_cast<int>(it->strings.size())) return {};
    return it->strings[index];
}

const std::vector<std::string>& Dialog::GetStrings(int id) const {
    const Item* it = findItem(id);
    return it ? it->strings : noStrings;
}

int Dialog::FindString(int id, int start, const std::string& text) const {
    const std::vector<std::string>& strings = GetStrings(id);
    const int count = static_cast<int>(strings.size());
    const std::string wanted = lowered(text);
    for (int step = 1; step <= count; ++step) {
        const int index = ((start < 0 ? -1 : start) + step) % count;
        if (lowered(strings[index]).compare(0, wanted.size(), wanted) == 0) return index;
    }
    return -1;
}

int Dialog::FindStringExact(int id, int start, const std::string& text) const {
    const std::vector<std::string>& strings = GetStrings(id);
    const int count = static_cast<int>(strings.size());
    const std::string wanted = lowered(text);
    for (int step = 1; step <= count; ++step) {
        const int index = ((start < 0 ? -1 : start) + step) % count;
        if (lowered(strings[index]) == wanted) return index;
    }
    return -1;
}

void Dialog::SetSel(int id, int index, bool select) {
    Item& it = item(id);
    if (index == -1) {
        std::fill(it.selected.begin(), it.selected.end(), select);
    } else if (index >= 0 && index < static_cast<int>(it.selected.size())) {
        it.selected[index] = select;
        if (select) it.curSel = index;
    } else {
        return;
    }
    changed(id, ItemAspect::Selection);
}

bool Dialog::GetSel(int id, int index) const {
    const Item* it = findItem(id);
    return it && index >= 0 && index < static_cast<int>(it->selected.size()) && it->selected[index];
}

int Dialog::GetSelCount(int id) const {
    return static_cast<int>(GetSelItems(id).size());
}

std::vector<int> Dialog::GetSelItems(int id) const {
    std::vector<int> out;
    const Item* it = findItem(id);
    if (!it) return out;
    for (int i = 0; i < static_cast<int>(it->selected.size()); ++i)
        if (it->selected[i]) out.push_back(i);
    return out;
}

// ---- Data exchange -----------------------------------------------------------------------------

bool Dialog::UpdateData(bool saveAndValidate) {
    ++exchanging_;
    DoDataExchange(saveAndValidate);
    --exchanging_;
    return true;
}

void Dialog::DDX_Text(bool save, int id, std::string& value) {
    if (save) {
        // A box the user left alone that still holds the text loaded into it
        // stores nothing: the member keeps what was loaded (or what the code
        // set since).
        if (IsItemUnchanged(id)) return;
        value = GetDlgItemText(id);
    } else {
        ++exchanging_;
        LoadDlgItemText(id, value);
        --exchanging_;
    }
}

void Dialog::DDX_Text(bool save, int id, int& value) {
    if (save) {
        if (IsItemUnchanged(id)) return;
        value = std::atoi(GetDlgItemText(id).c_str());
    } else {
        std::string text = std::to_string(value);
        DDX_Text(false, id, text);
    }
}

void Dialog::DDX_Text(bool save, int id, double& value) {
    if (save) {
        // A box that still holds the text loaded into it gives back the value
        // it was loaded from, not a re-read of its rounded text.
        if (IsItemUnchanged(id)) return;
        value = std::atof(GetDlgItemText(id).c_str());
    } else {
        std::string text = exchangeText(value);
        DDX_Text(false, id, text);
    }
}

void Dialog::DDX_Check(bool save, int id, int& value) {
    if (save) {
        value = IsDlgButtonChecked(id);
    } else {
        ++exchanging_;
        CheckDlgButton(id, value);
        --exchanging_;
    }
}

void Dialog::DDX_Radio(bool save, int first, int last, int& index) {
    AddRadioGroup(first, last);
    if (first > last) std::swap(first, last);
    if (save) {
        const int checked = GetCheckedRadioButton(first, last);
        index = checked == 0 ? -1 : checked - first;
    } else {
        ++exchanging_;
        for (int button = first; button <= last; ++button) CheckDlgButton(button, button - first == index ? 1 : 0);
        --exchanging_;
    }
}

void Dialog::DDX_CBIndex(bool save, int id, int& index) {
    if (save) {
        index = GetCurSel(id);
    } else {
        ++exchanging_;
        SetCurSel(id, index);
        --exchanging_;
    }
}

void Dialog::DDX_CBString(bool save, int id, std::string& value) {
    if (save) {
        value = GetDlgItemText(id);
    } else {
        ++exchanging_;
        const int index = FindString(id, -1, value);
        if (index >= 0)
            SetCurSel(id, index);
        else
            LoadDlgItemText(id, value);
        --exchanging_;
    }
}

void Dialog::DDX_LBString(bool save, int id, std::string& value) {
    if (save) {
        value = GetLBText(id, GetCurSel(id));
    } else {
        ++exchanging_;
        SetCurSel(id, FindString(id, -1, value));
        --exchanging_;
    }
}

// ---- Running -----------------------------------------------------------------------------------

int Dialog::DoModal() {
    ResetEnded();
    return dialogHost().RunModal(*this);
}

void Dialog::PressButton(int id) {
    if (ended_ || !IsItemEnabled(id) || !IsItemVisible(id)) return;
    if (id == IDOK || (okButton_ != 0 && id == okButton_))
        OnOK();
    else if (id == IDCANCEL || (cancelButton_ != 0 && id == cancelButton_))
        OnCancel();
    else if (id == helpButton_ && !HelpTopic().first.empty())
        showDialogHelp(*this);
    else
        OnCommand(id);
}

void Dialog::EndDialog(int result) {
    ended_ = true;
    result_ = result;
    if (onEndDialog) onEndDialog(result);
}

void Dialog::Create() {
    created_ = true;
    OnInitDialog();
}

void Dialog::ShowWindow(bool show) {
    if (!created_) return;
    visible_ = show;
    if (show) dialogHost().ShowModeless(*this);
}

void Dialog::DestroyWindow() {
    if (!created_) return;
    dialogHost().DestroyModeless(*this);
    created_ = false;
    visible_ = false;
}

// ---- The user ----------------------------------------------------------------------------------

void Dialog::RaiseNotify(int id, Notify code) {
    if (ended_) return;
    if (code == Notify::Clicked)
        PressButton(id);
    else
        OnNotify(id, code);
}

void Dialog::UserTypes(int id, const std::string& text) {
    if (!IsItemEnabled(id)) return;
    const int limit = GetLimitText(id);
    const std::string typed = limit > 0 && static_cast<int>(text.size()) > limit ? text.substr(0, limit) : text;
    UserEdited(id, typed, static_cast<int>(typed.size()));
}

void Dialog::UserEdited(int id, const std::string& text, int caret) {
    edited_.insert(id);
    storeText(id, text);
    EditSelection& s = item(id).selection;
    s.start = s.end = std::clamp(caret, 0, static_cast<int>(text.size()));
    RaiseNotify(id, Notify::EditChange);
}

void Dialog::UserClicks(int id) {
    if (!IsItemEnabled(id) || !IsItemVisible(id)) return;
    if (const std::vector<int>* group = radioGroupOf(id)) {
        for (int button : *group) CheckDlgButton(button, button == id ? 1 : 0);
    } else if (checkBoxes_.count(id)) {
        CheckDlgButton(id, IsDlgButtonChecked(id) ? 0 : 1);
    }
    RaiseNotify(id, Notify::Clicked);
}

void Dialog::UserChecks(int id, int check) {
    if (!IsItemEnabled(id)) return;
    if (check != 0)
        if (const std::vector<int>* group = radioGroupOf(id))
            for (int button : *group)
                if (button != id) CheckDlgButton(button, 0);
    checkBoxes_.insert(id);
    item(id).check = check;
    RaiseNotify(id, Notify::Clicked);
}

void Dialog::UserSelects(int id, int index) {
    if (!IsItemEnabled(id)) return;
    Item& it = item(id);
    const int count = static_cast<int>(it.strings.size());
    it.curSel = index >= 0 && index < count ? index : -1;
    std::fill(it.selected.begin(), it.selected.end(), false);
    if (it.curSel >= 0) {
        it.selected[it.curSel] = true;
        texts_[id] = it.strings[it.curSel];
        edited_.insert(id);
    }
    RaiseNotify(id, Notify::SelChange);
}

void Dialog::UserSelectsItems(int id, const std::vector<int>& indices) {
    if (!IsItemEnabled(id)) return;
    Item& it = item(id);
    std::fill(it.selected.begin(), it.selected.end(), false);
    for (int index : indices)
        if (index >= 0 && index < static_cast<int>(it.selected.size())) {
            it.selected[index] = true;
            it.curSel = index;
        }
    RaiseNotify(id, Notify::SelChange);
}

void Dialog::UserDoubleClicks(int id, int index) {
    if (!IsItemEnabled(id)) return;
    Item& it = item(id);
    if (index >= 0 && index < static_cast<int>(it.strings.size())) {
        it.curSel = index;
        std::fill(it.selected.begin(), it.selected.end(), false);
        it.selected[index] = true;
    }
    RaiseNotify(id, Notify::DblClk);
}

void Dialog::UserFocuses(int id) {
    const int previous = focus_;
    if (previous == id) return;
    focus_ = id;
    if (previous != 0) RaiseNotify(previous, Notify::KillFocus);
    if (id != 0 && focus_ == id) RaiseNotify(id, Notify::SetFocus);
}

// ---- The window's first sync -------------------------------------------------------------------

std::vector<int> Dialog::GetItemIds() const {
    std::vector<int> ids;
    for (const auto& [id, text] : texts_) ids.push_back(id);
    for (const auto& [id, state] : items_) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void Dialog::SeedItemText(int id, const std::string& text) {
    if (!texts_.count(id)) texts_[id] = text;
}

void Dialog::SeedItemState(int id, bool enabled, bool visible) {
    if (items_.count(id)) return;
    Item& it = item(id);
    it.enabled = enabled;
    it.visible = visible;
}

void Dialog::SeedItemStrings(int id, const std::vector<std::string>& strings) {
    Item& it = item(id);
    if (!it.strings.empty()) return;
    it.strings = strings;
    it.selected.assign(strings.size(), false);
}

void Dialog::SeedItemCheck(int id, int check) {
    const bool known = checkBoxes_.count(id) != 0;
    checkBoxes_.insert(id);
    if (!known) item(id).check = check;
}

// ---- Hosts and help ----------------------------------------------------------------------------

DialogHost* setDialogHost(DialogHost* host) {
    return installed.set(host);
}

DialogHost& dialogHost() {
    return installed.orElse(headless);
}

HelpService setHelpService(HelpService service) {
    HelpService previous = std::move(helpService());
    helpService() = std::move(service);
    return previous;
}

void callHelpService(const std::string& book, const std::string& topic) {
    if (helpService())
        helpService()(book, topic);
    else
        openHelpPage(helpPage("", book, topic));
}

void showDialogHelp(const Dialog& dialog) {
    const auto [book, topic] = dialog.HelpTopic();
    if (!book.empty()) callHelpService(book, topic);
}

} // namespace platform
