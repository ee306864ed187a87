#pragma once
// What the desktop offers to show a document: a display to show windows on,
// and the word processor (LibreOffice's soffice on the PATH) with or without
// windows of its own. The headless build of LibreOffice converts documents
// but never shows one: started to show a report it would run unseen.

#include <string>

namespace platform {

// The word processor's program, looked up on the PATH.
inline constexpr const char* kOfficeProgram = "soffice";

// True when windows can be shown: an X11 or Wayland display is named in the
// environment.
bool displayAvailable();

// The folder that holds the word processor's program once links are
// followed (LibreOffice's program/ folder), ending in "/"; "" when soffice is
// not on the PATH.
std::string officeProgramFolder();

// True when the installed word processor has a window system plug-in
// (LibreOffice's libvclplug_*.so beside its program): the headless package
// ships none.
bool officeHasWindows();

// True when the word processor can show a document to the user now: it is
// installed, has windows and a display is there to show them on.
bool officeCanShowDocuments();

} // namespace platform
