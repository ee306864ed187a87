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

// Starts the program without waiting and calls onExit with its exit status
// once it has ended (on a thread of its own: the caller hands the answer to
// its own thread). 0 when it runs, -1 when it cannot be started (onExit is
// not called then). With a launcher installed, the launcher's answer is the
// exit status, given to onExit at once (-1: it cannot be started).
int startWatchedProcess(const std::vector<std::string>& argv, std::function<void(int status)> onExit);

// The first executable file of that name in the folders of the PATH (an empty
// entry is the current folder), or the name itself when it holds a "/" and is
// executable; "" when there is none.
std::string programPath(const std::string& name);
// True when programPath finds the program.
bool programOnPath(const std::string& name);

// Starts a program that shows a document to the user (the word processor
// with a report) without waiting, in a process group of its own, and keeps
// track of it: such a program may start helpers of its own (LibreOffice's
// launcher starts soffice.bin), and none of them may outlive Keldrin, which
// ends them all through endTrackedProcesses when it closes. 0 when it runs,
// -1 when it cannot be started. With onExit, that is called with the
// program's exit status once it has ended (on a thread of its own). An
// installed launcher answers instead, and nothing is tracked then; with
// onExit, the launcher's answer is the exit status, as for
// startWatchedProcess.
int startTrackedProcess(const std::vector<std::string>& argv, std::function<void(int status)> onExit = {});

// How many tracked programs still run (a group counts while any process of
// it runs).
int trackedProcessCount();

// Ends every tracked program with all it started: asks them to end
// (SIGTERM), waits up to graceMilliseconds for them, then kills what is left.
void endTrackedProcesses(int graceMilliseconds);

} // namespace platform
