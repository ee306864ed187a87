#pragma once
// The windows that the beam and the column open: their wizards (run on the
// program's wizard host), the additional-loads, geometry and graphics
// option dialogs, and the section choices that the report asks for a member
// with several designs, when the program has a window for them; a
// dialog without a window is skipped as if cancelled, so that a wizard
// still builds its member.

namespace ui {

// Installs both for the life of the program (the previous ones are replaced).
void installMemberWindows();
// Takes them out again (the program is ending).
void removeMemberWindows();

} // namespace ui
