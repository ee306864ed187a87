#pragma once
// A started Project for analysis tests: scratch home and program folders (the
// program's screen-string files copied into the program folder), structure
// folder 7, dialogs and message boxes scripted, and a model-only structure
// for the tests to fill. The user's home, working directory, sounds and help
// are restored afterwards.

#include "model/model_only.h"
#include "project/project.h"

#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class AnalysisFixture : public ::testing::Test {
protected:
    // Starts the project and makes `structure`; a fatal failure when the
    // project cannot start.
    void startProject(const char* description);
    void TearDown() override;

    // Copies the shipped grade and section databases (data/dbase, data/matl)
    // into the program folder, where the timber option reads them.
    void copyTimberDatabases();
    // The structure folder, ending with "/".
    std::string folder() const;
    // What each node (index = node number) passes to its supports in load
    // case `caseNumber`, global x, y, z and the moments, from the reactions
    // file of the last analysis; zeros where nothing was read.
    std::vector<std::array<double, 6>> supportForces(Structure& s, int caseNumber);

    TempFolder program;
    TempFolder home;
    ScriptedDialogs dialogs;
    ScriptedMessageBox boxes;
    std::unique_ptr<Project> project;
    std::unique_ptr<ModelOnly> structure;

private:
    std::string savedCwd;
    std::string savedHome;
    bool hadHome = false;
};

} // namespace testing_support
