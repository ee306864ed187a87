#include "support/scripted_dialogs.h"

#include "platform/dialog.h"

namespace testing_support {

ScriptedDialogs::ScriptedDialogs() : previous_(platform::setDialogHost(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    platform::setDialogHost(previous_);
}

std::vector<int> ScriptedDialogs::shownIds() const {
    std::vector<int> ids;
    for (const ShownDialog& d : shown_) ids.push_back(d.templateId);
    return ids;
}

int ScriptedDialogs::RunModal(platform::Dialog& dialog) {
    dialog.OnInitDialog();
    if (fill) fill(dialog);
    ShownDialog record;
    record.templateId = dialog.GetTemplateId();
    record.caption = dialog.GetWindowText();
    record.texts = dialog.GetTexts();
    int button = dialog.DefaultAnswer();
    if (!presses_.empty()) {
        button = presses_.front();
        presses_.pop_front();
    }
    record.pressed = button;
    if (!dialog.IsEnded()) dialog.PressButton(button);
    // A button that does not end the dialog (a disabled one) leaves the user
    // with Cancel.
    if (!dialog.IsEnded()) dialog.PressButton(platform::IDCANCEL);
    if (!dialog.IsEnded()) dialog.EndDialog(platform::IDCANCEL);
    record.result = dialog.GetResult();
    shown_.push_back(record);
    return record.result;
}

void ScriptedDialogs::ShowModeless(platform::Dialog&) {
    ++modelessShown_;
}

void ScriptedDialogs::DestroyModeless(platform::Dialog&) {
    ++modelessDestroyed_;
}

} // namespace testing_support
