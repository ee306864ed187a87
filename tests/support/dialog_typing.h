#pragma once
// Typing into an engine dialog's box as a user does at the keyboard: the
// whole text selected, then one key after the other at the caret, each key
// raising the box's change notification (and so its numeric filter) as the
// window raises it.

#include "platform/dialog.h"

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

// The same keys under the name the wizard tests use.
inline void typeKeys(platform::Dialog& dialog, int id, const std::string& text) { typeInto(dialog, id, text); }

} // namespace testing_support
