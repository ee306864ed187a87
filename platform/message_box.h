#pragma once
// The program's one modal message box. The caller names the buttons and icon
// with the MB_ flags and gets back the ID_ of the button pressed, so that the
// engine can ask questions without knowing about windows. The Qt program
// installs a real box; tests install scripted answers.

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Buttons (low nibble).
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_RETRYCANCEL = 0x0005;
constexpr unsigned MB_TYPEMASK = 0x000F;
// Icons.
constexpr unsigned MB_ICONHAND = 0x0010;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr unsigned MB_ICONMASK = 0x00F0;
// Default button.
constexpr unsigned MB_DEFBUTTON1 = 0x0000;
constexpr unsigned MB_DEFBUTTON2 = 0x0100;
constexpr unsigned MB_DEFBUTTON3 = 0x0200;
constexpr unsigned MB_DEFMASK = 0x0F00;
// Modality, accepted and ignored: every box here is modal to the program.
constexpr unsigned MB_APPLMODAL = 0x0000;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;

// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using MessageBoxHandler =
    std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;

// Installs the function that shows boxes; returns the one it replaces. An
// empty handler restores the default, which writes the box to standard error
// and answers with its default button.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// Shows a box and returns the ID_ of the button pressed.
int messageBox(const std::string& text, const std::string& caption, unsigned flags);

// The buttons a box with these flags shows, in order, as ID_ values.
std::vector<int> messageBoxButtons(unsigned flags);

// The ID_ of the button a box with these flags answers with when the user
// just presses Enter.
int messageBoxDefault(unsigned flags);

// A box for news that comes on a thread of its own (a program started
// earlier has ended without doing its job): the window thread shows it when
// it next runs its events, through the poster the program installs. Without
// a poster the box is shown at once, on the calling thread. A poster only
// hands the box on; it never shows it itself.
using MessagePoster = std::function<void(std::function<void()> show)>;
MessagePoster setMessagePoster(MessagePoster poster);
void postMessageBox(const std::string& text, const std::string& caption, unsigned flags);

// The caption of boxes that name none: the program's name.
const std::string& applicationCaption();
void setApplicationCaption(const std::string& caption);

} // namespace platform

// The framework's box with the program's caption; MB_OK when no flags are given.
int AfxMessageBox(const std::string& text, unsigned flags = platform::MB_OK);
