#pragma once
// Runs a program to its end with an argument vector (no shell), its standard
// output and error going to a file, and returns its exit status; -1 when it
// could not be started or did not end within the time limit.

#include <string>
#include <vector>

namespace testing_support {

int runProgram(const std::vector<std::string>& arguments, const std::string& outputFile,
               int timeoutSeconds = 60);

} // namespace testing_support
