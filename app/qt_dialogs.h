#pragma once
// The program's message box and the host that shows the engine's dialogs in
// windows. Dialogs of the engine that are plain texts and buttons (errors,
// questions, the solve window, the status window, descriptions and folders)
// are shown in a window built from their texts; a dialog whose template has a
// form under ui/ is shown in that form, bound to it control by control; a
// dialog with neither is refused with a message saying so, and ends as if
// cancelled, so that no command goes on with values nobody entered.

#include "platform/dialog.h"

#include <functional>
#include <map>
#include <memory>

class QDialog;
class QWidget;

// The message box with the MB_ buttons and icon; returns the ID_ pressed.
int qtMessageBox(const std::string& text, const std::string& caption, unsigned flags);

class QtDialogHost : public platform::DialogHost {
public:
    QtDialogHost();
    ~QtDialogHost() override;
    int RunModal(platform::Dialog& dialog) override;
    void ShowModeless(platform::Dialog& dialog) override;
    void DestroyModeless(platform::Dialog& dialog) override;

    // True when the program has a window for the dialog's template.
    static bool canShow(int templateId);
    // The text of the message shown for a dialog that has no window.
    static std::string notAvailableText(const platform::Dialog& dialog);

    // Called with a declared window once it is filled, before it runs (tests
    // drive the window from here).
    std::function<void(QDialog& window, platform::Dialog& dialog)> onDeclaredWindow;
    // The same for a modal window built from a dialog's texts.
    std::function<void(QDialog& window, platform::Dialog& dialog)> onBuiltWindow;

private:
    // A dialog whose template has a form: the form bound to the dialog.
    int runDeclared(platform::Dialog& dialog);
    std::map<platform::Dialog*, QDialog*> modeless;
};
