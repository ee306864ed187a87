#pragma once
// The structure the program tests register for both kinds: it draws a line,
// a filled triangle and a text in one panel and counts what the program asks
// of it. Apart from app_fixture.h, so that a test that does not look into the
// open structure is not rebuilt when the structure class changes.

#include "model/structure.h"

#include <ostream>
#include <string>

class Project;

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

} // namespace app_test
