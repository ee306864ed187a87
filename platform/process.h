#pragma once
// Starting other programs. A program is always started with an argument
// vector and found on the PATH; nothing goes through a shell, so no text
// typed by the user or read from a file can change what runs.

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Starts argv[0] with the arguments that follow. With wait, returns the
// program's exit status once it has ended (128 + signal when a signal ended
// it); without, returns 0 as soon as it runs and reaps it in the background.
// -1 when it cannot be started.
int startProcess(const std::vector<std::string>& argv, bool wait);

// What starts programs: by default the real start above. Tests install their
// own to record what would be started; it answers as startProcess does. An
// empty launcher restores the real one. Returns the launcher it replaces.
using ProcessLauncher = std::function<int(const std::vector<std::string>& argv, bool wait)>;
ProcessLauncher setProcessLauncher(ProcessLauncher launcher);

// True when a program of that name is an executable file on the PATH (or the
// given path when the name holds a "/").
bool programOnPath(const std::string& name);

} // namespace platform
