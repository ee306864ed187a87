#pragma once
// A started Project (program folder as working directory, an empty home
// folder, scripted dialogs and boxes, no sounds) and a small structure of the
// tests' own, so that the structure base and the structure file can be driven
// as the program drives them.

#include "model/loads.h"
#include "model/reports.h"
#include "model/model_only.h"
#include "model/structure.h"
#include "project/project.h"

#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace model_test {

// A user load with one magnitude, written the way the concrete structures
// write theirs: case and type by code, then the values.
class TestLoad : public Loads {
public:
    explicit TestLoad(Structure* s) : Loads(s, LOAD_CONC) {}
    void Read(const char* key, const char* value) override;
    void Write(std::ostream& out) override;
    double magnitude = 0.0; // lb
};

// A structure with a title, a span, user loads and the report switches:
// enough of the concrete structures' own data to go through the [Structure]
// section.
class TestStructure : public ModelOnly {
public:
    explicit TestStructure(Project* project) : ModelOnly(project), reports(this) {}

    double MemberSpacing(int) override { return 16.0; }
    void ReadStructure(const char* key, const char* value) override;
    void WriteStructure(std::ostream& out) override;
    int AllowCodeInput() override { return 1; }
    int setup() override {
        ++setupCalls;
        return 1;
    }

    // Setters count their edits, as the input dialogs' do.
    void setTitle(const std::string& text) {
        CheckState(title, text);
        title = text;
    }
    void setSpan(double inches) {
        CheckState(span, inches);
        span = inches;
    }

    Reports reports;
    std::vector<TestLoad> loads;
    std::string title;
    double span = 0.0;
    int setupCalls = 0;
    std::vector<std::pair<std::string, std::string>> otherKeys;
};

class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string programFolder() const { return program.path(); }

    testing_support::TempFolder program;
    testing_support::TempFolder home;
    testing_support::ScriptedDialogs dialogs;
    testing_support::ScriptedMessageBox boxes;
    std::unique_ptr<Project> project;
    // Built after the project (it takes the project's name tables and
    // default building-code settings) and destroyed before it.
    std::unique_ptr<TestStructure> structure;

private:
    std::string savedCwd;
    std::string savedHome;
    bool hadHome = false;
};

} // namespace model_test
