#pragma once
// The program started as a user starts it, under the offscreen platform:
// an empty home folder, the built program folder, scripted dialogs and
// message boxes, recorded help pages, the splash windows shortened, and a
// drawn test structure registered for both kinds.

#include "app/keldrin_app.h"
#include "app/main_frame.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"
#include "support/temporary_home.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace app_test {

// The test structure every kind opens as (drawn_structure.h).
class DrawnStructure;

// The Section Choices window that the report opens for a member with more
// than one design, answered as it shows: what it offered is noted, then the
// user's action runs (by default OK, printing the best design only).
class ChoicesWindows {
public:
    ChoicesWindows();
    struct Seen {
        std::string caption;
        std::vector<std::string> available, print; // the rows of the two lists as shown
    };
    std::vector<Seen> seen;
    std::function<void(QWidget&)> act;

private:
    QTimer timer;
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program; false when start-up failed.
    bool start(bool realWindows = false);
    CMainFrame* frame() const { return app ? app->MainFrame() : nullptr; }
    Project* project() const;
    DrawnStructure* drawn() const;
    // New with the wizards off: a beam (kind 0) or a column (1) named so.
    void newStructure(const std::string& name, int kind = 0);
    // Runs the event loop until the view has painted again.
    void paint();

    // The help pages of the program folder the program starts from.
    std::string helpFolder() const { return program.path() + "/help/"; }

    testing_support::TemporaryHome home;
    // The built program folder as the program sees it, with a defaults and a
    // projects folder of the test's own: the program writes its wizard
    // answers and projects there, and other test programs copy the built
    // folder while these tests run.
    testing_support::TempFolder program;
    testing_support::ScriptedDialogs dialogs;
    testing_support::ScriptedMessageBox boxes;
    std::vector<std::string> helpPages;
    std::unique_ptr<CKeldrinApp> app;

private:
    std::string savedCwd, savedUser;
    bool hadUser = false;
};

} // namespace app_test
