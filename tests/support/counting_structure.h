#pragma once
// A structure with nothing in it but its change counter, for tests of the
// setters that count their edits there (code settings, design options, load
// combinations). It lives in a project of its own that is never started, with
// the home folder pointed at a temporary folder so that nothing of the user's
// is touched. Whether it takes building-code input is up to the test.

#include "model/model_only.h"
#include "model/structure.h"
#include "project/project.h"
#include "support/temporary_home.h"

namespace testing_support {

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
