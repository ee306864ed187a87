#pragma once
// Typing into an engine dialog's box as a user does at the keyboard: the
// whole text selected, then one key after the other at the caret, each key
// raising the box's change notification (and so its numeric filter) as the
// window raises it.

#include "platform/dialog.h"

#include <algorithm>
#include <string>

namespace testing_support {

inline void typeInto(platform::Dialog& dialog, int id, const std::string& text) {
    if (text.empty()) {
        dialog.UserEdited(id, "", 0);
        return;
    }
    bool first = true;
    for (const char key : text) {
        std::string now;
        int caret = 0;
        if (!first) {
            now = dialog.GetDlgItemText(id);
            const platform::EditSelection sel = dialog.GetEditSel(id);
            caret = sel.start < 0 ? sel.end : sel.start;
            if (caret < 0 || caret > static_cast<int>(now.size())) caret = static_cast<int>(now.size());
        }
        first = false;
        now.insert(static_cast<std::size_t>(caret), 1, key);
        dialog.UserEdited(id, now, caret + 1);
    }
}

// As typeInto, but through the box's own typing: a disabled box takes no
// key and the box's text limit cuts the first one.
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
