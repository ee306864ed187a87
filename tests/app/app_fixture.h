#pragma once
// The program started as a user starts it, under the offscreen platform:
// an empty home folder, the built program folder, scripted dialogs and
// message boxes, recorded help pages, the splash windows shortened, and a
// drawn test structure registered for both kinds.

#include "app/keldrin_app.h"
#include "app/main_frame.h"
#include "model/structure.h"
#include "support/counting_structure.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace app_test {

// A structure that draws a line, a filled triangle and a text in one panel.
class DrawnStructure : public Structure {
public:
    // Described as the catalogue entry being opened.
    explicit DrawnStructure(Project* p);

    void addCase(const std::string& name);
    void addCombination(const std::string& name);

    int setups = 0;
    int draws = 0;
    int wizards = 0;
    int rightClicks = 0;
    int multipleOptions = 0;

    void ReadWizardSettings() override {}
    void WriteWizardSettings() override {}
    int SetupFromWizards() override;
    int wizardAnswer = 1; // what the wizard's end tells New
    int AllowMultipleOptions() override { return multipleOptions; }
    int IsMemberRoof(int) override { return 0; }
    double MemberSpacing(int) override { return 0.0; }
    double MemberTribArea(int) override { return 0.0; }
    int CreateReports() override { return 1; }
    void processRightMouseButtonUp() override { ++rightClicks; }
    void drawObjects() override;
    void ReadStructure(const char* key, const char* value) override;
    void WriteStructure(std::ostream& out) override;
    void CopyToDefault() override {}
    void CopyFromDefault() override {}
    void CopyFromWizard() override {}
    int AllowCodeInput() override { return 1; }
    int AllowAreaLoads() override { return 1; }
    int setup() override {
        ++setups;
        return 1;
    }
    void sortNodes() override {}
};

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
