#pragma once
// Typing into an engine dialog's box key by key, as a user who selected the
// box's text does: the first key replaces the text, each further key goes in
// at the caret, and the box's change handler (its filter) runs after each.

#include "platform/dialog.h"

#include <algorithm>
#include <string>

namespace testing_support {

inline void typeKeys(platform::Dialog& dialog, int id, const std::string& text) {
    if (text.empty()) {
        dialog.UserTypes(id, "");
        return;
    }
    dialog.UserTypes(id, text.substr(0, 1));
    for (std::size_t i = 1; i < text.size(); ++i) {
        std::string shown = dialog.GetDlgItemText(id);
        const int caret = std::clamp(dialog.GetEditSel(id).end, 0, static_cast<int>(shown.size()));
        shown.insert(static_cast<std::size_t>(caret), 1, text[i]);
        dialog.UserEdited(id, shown, caret + 1);
    }
}

} // namespace testing_support
