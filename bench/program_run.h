#pragma once
// Running a program of the build from a benchmark as the user runs it: on a
// limited number of cores, and with what it cost the machine (the CPU time of
// every thread it ran and its own peak memory) read off the finished program.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench_program {

// The cores of the calling thread, which a program it starts inherits, set
// to the first `cores` it may use while the object lives (all for 0).
class CoreLimit {
public:
    explicit CoreLimit(int cores) {
        CPU_ZERO(&before);
        if (cores <= 0 || sched_getaffinity(0, sizeof before, &before) != 0) return;
        cpu_set_t limited;
        CPU_ZERO(&limited);
        for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < cores; ++cpu)
            if (CPU_ISSET(cpu, &before)) {
                CPU_SET(cpu, &limited);
                ++kept;
            }
        active = CPU_COUNT(&limited) == cores && sched_setaffinity(0, sizeof limited, &limited) == 0;
    }
    ~CoreLimit() {
        if (active) sched_setaffinity(0, sizeof before, &before);
    }
    CoreLimit(const CoreLimit&) = delete;
    CoreLimit& operator=(const CoreLimit&) = delete;
    bool limits() const { return active; }

private:
    cpu_set_t before;
    bool active = false;
};

// The peak resident memory of process `pid` (VmHWM, in KiB), or -1.
inline long peakKilobytesOf(pid_t pid) {
    FILE* in = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (in == nullptr) return -1;
    long peak = -1;
    char line[256];
    while (std::fgets(line, sizeof line, in) != nullptr)
        if (std::sscanf(line, "VmHWM: %ld", &peak) == 1) break;
    std::fclose(in);
    return peak;
}

// Waits for the started program `child` to end; true when it ended with
// status 0. `usage` takes what it cost, `peakKilobytes` its own peak memory.
// The peak that the end of a program reports (ru_maxrss) is never below the
// memory of the process that started it, as the started process begins as
// a copy of it: the peak is read instead from the program itself when it is
// about to exit, stopped there by tracing it, and from ru_maxrss only where
// it cannot be traced.
// A program built with the sanitizers, as this one then is, is not traced:
// its leak check refuses to run in a traced program and fails it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool traceable = false;
#else
constexpr bool traceable = true;
#endif

inline bool waitForProgram(pid_t child, struct rusage& usage, long& peakKilobytes) {
    const bool traced =
        traceable && ptrace(PTRACE_SEIZE, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT)) == 0;
    long own = -1;
    int status = 0;
    for (;;) {
        if (wait4(child, &status, 0, &usage) != child) return false;
        if (!WIFSTOPPED(status)) break;
        int forward = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
            own = peakKilobytesOf(child);
        else if (status >> 16 == 0)
            forward = WSTOPSIG(status); // a signal on its way to the program
        ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(forward)));
    }
    peakKilobytes = traced && own > 0 ? own : usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `arguments` (the program first) with its output thrown away; true
// when it ended with status 0. `cpuSeconds` takes the user and system time of
// all its threads, `peakKilobytes` its own peak memory, and `pageFaults`, when
// given, the pages it touched for the first time (each a trip into the
// system, which costs more on a virtual machine than on bare hardware).
inline bool runProgram(const std::vector<std::string>& arguments, double& cpuSeconds, long& peakKilobytes,
                       long* pageFaults = nullptr) {
    std::vector<std::vector<char>> texts;
    std::vector<char*> argv;
    for (const std::string& a : arguments) texts.emplace_back(a.begin(), a.end()).push_back(0);
    for (std::vector<char>& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    struct rusage usage {};
    const bool ok = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                    waitForProgram(child, usage, peakKilobytes);
    posix_spawn_file_actions_destroy(&actions);
    cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (pageFaults != nullptr) *pageFaults = usage.ru_minflt + usage.ru_majflt;
    return ok;
}

} // namespace bench_program
