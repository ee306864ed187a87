#pragma once
// What every fuzzing target shares: a quiet program (no message box or dialog
// waits for an answer or prints), a home folder and a scratch folder of its
// own, a private copy of the program folder as working directory, and a started project with an
// open structure, made once for the whole run.

#include <cstddef>
#include <cstdint>
#include <string>

class Project;

namespace fuzz {

// The project, started on the first call.
Project& project();

// A folder of the run's own for files a target writes, ending in "/".
const std::string& scratchFolder();

// The program folder of this process, ending in "/": a copy of the shipped
// one, which a target may overwrite.
const std::string& programFolder();

// The input as text.
inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Writes bytes to a file of the scratch folder; its path.
std::string writeScratch(const std::string& name, const std::string& bytes);

} // namespace fuzz
