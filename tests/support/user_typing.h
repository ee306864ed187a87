#pragma once
// Types a text into a dialog's box one character at a time, as a user does
// after selecting the whole box: each character goes in at the caret and the
// box's change handler (a numeric filter, say) runs on every keystroke.

#include "platform/dialog.h"

#include <string>

namespace testing_support {

inline void typeKeys(platform::Dialog& dialog, int id, const std::string& text) {
    if (text.empty()) {
        dialog.UserTypes(id, "");
        return;
    }
    dialog.UserTypes(id, text.substr(0, 1));
    for (std::size_t i = 1; i < text.size(); ++i) {
        std::string now = dialog.GetDlgItemText(id);
        int caret = dialog.GetEditSel(id).end;
        if (caret < 0 || caret > static_cast<int>(now.size())) caret = static_cast<int>(now.size());
        now.insert(static_cast<std::size_t>(caret), 1, text[i]);
        dialog.UserEdited(id, now, caret + 1);
    }
}

} // namespace testing_support
