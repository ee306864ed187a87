#pragma once
// A structure with nothing in it but its change counter, for tests of the
// setters that count their edits there (code settings, design options, load
// combinations). It lives in a project of its own that is never started, with
// the home folder pointed at a temporary folder so that nothing of the user's
// is touched. Whether it takes building-code input is up to the test.

#include "model/model_only.h"
#include "model/structure.h"
#include "project/project.h"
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

// Built before the structure, destroyed after it.
struct QuietProject {
    TemporaryHome home;
    Project quietProject;
};

class CountingStructure : private QuietProject, public ModelOnly {
public:
    CountingStructure() : QuietProject(), ModelOnly(&quietProject) {}

    int changes() const { return changeCount; }
    int allowCodeInput = 1;

    int CreateReports() override { return 1; }
    int AllowCodeInput() override { return allowCodeInput; }
};

} // namespace testing_support
