#include "support/run_program.h"

#include "platform/os.h"
#include "platform/process.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

int runProgram(const std::vector<std::string>& arguments, const std::string& outputFile, int timeoutSeconds) {
    if (arguments.empty()) return -1;
    const std::string program =
        arguments[0].find('/') == std::string::npos ? platform::findProgram(arguments[0]) : arguments[0];
    if (program.empty()) return -1;
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(output, 1);
        dup2(output, 2);
        execve(program.c_str(), argv.data(), environ);
        _exit(127);
    }
    close(output);
    if (child < 0) return -1;
    const double deadline = platform::monotonicSeconds() + timeoutSeconds;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (platform::monotonicSeconds() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        platform::sleepMilliseconds(20);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testing_support
