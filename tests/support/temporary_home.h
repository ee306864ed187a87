#pragma once
// The home folder pointed at a temporary folder for as long as the object
// lives, so that nothing of the user's is read or touched. Kept apart from the
// test structures: a test that only starts the program does not compile
// against the structure class, and a change to it does not rebuild that test.

#include "support/temp_folder.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// The home folder as a temporary folder for as long as the object lives.
class TemporaryHome {
public:
    TemporaryHome() {
        if (const char* home = std::getenv("HOME")) saved = home;
        setenv("HOME", folder.path().c_str(), 1);
    }
    ~TemporaryHome() {
        if (saved)
            setenv("HOME", saved->c_str(), 1);
        else
            unsetenv("HOME");
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

private:
    TempFolder folder;
    std::optional<std::string> saved;
};

} // namespace testing_support
