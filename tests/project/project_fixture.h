#pragma once
// A program folder as working directory, an empty home folder, scripted
// dialogs and message boxes, and recorded sounds and help pages, so that a
// Project can start and end as it would for a user.

#include "platform/frame_window.h"
#include "project/project.h"

#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace project_test {

class RecordingFrame : public platform::FrameWindow {
public:
    void SetWindowText(const std::string& title) override { titles.push_back(title); }
    std::vector<std::string> titles;
};

class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A project constructed and initialised as the application does it.
    std::unique_ptr<Project> start();
    // The project constructed only.
    std::unique_ptr<Project> construct();

    std::string settingsPath() const { return home.file("struct.ini"); }
    // The folder the first-run helper answers with.
    std::string dataFolder() const { return home.path() + "/data"; }

    testing_support::TempFolder program;
    testing_support::TempFolder home;
    testing_support::ScriptedDialogs dialogs;
    testing_support::ScriptedMessageBox boxes;
    RecordingFrame frame;
    std::vector<std::pair<std::string, bool>> sounds; // file, wait
    std::vector<std::string> pages;

private:
    std::string savedCwd;
    std::string savedHome;
    std::string savedUser;
    bool hadHome = false;
    bool hadUser = false;
};

} // namespace project_test
