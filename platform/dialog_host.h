#pragma once
// What shows the engine's dialogs, apart from the dialog itself: a window
// set or a test that only installs a host or a help service needs no more
// than this.

#include <functional>
#include <string>

namespace platform {

class Dialog;

// Shows dialogs. RunModal calls OnInitDialog, then presses the buttons the
// user presses until one of them ends the dialog, and returns its result.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual int RunModal(Dialog& dialog) = 0;
    virtual void ShowModeless(Dialog& dialog) = 0;
    virtual void DestroyModeless(Dialog& dialog) = 0;
};

// Installs the host; returns the one it replaces. Null restores the built-in
// host, which writes each modal dialog to standard error and presses its
// DefaultAnswer.
DialogHost* setDialogHost(DialogHost* host);
DialogHost& dialogHost();

// The help service: opens a topic of a help book. The program installs the
// project's (Project::SetHelp with show flag 1); the built-in one opens the
// page under the working directory's help/ folder. Returns the one replaced.
using HelpService = std::function<void(const std::string& book, const std::string& topic)>;
HelpService setHelpService(HelpService service);
void callHelpService(const std::string& book, const std::string& topic);

} // namespace platform
