#pragma once
// The dialogs of a benchmark that starts the program, answered without a
// user: the first-time question with a folder of the run's own home, so that
// the projects are made there and never in the program folder (which other
// runs and the tests read at the same time); New Structure with a beam of
// that name. Any other dialog is answered with its default.

#include "platform/dialog.h"
#include "platform/main_dialogs.h"
#include "platform/project_dialogs.h"

#include <string>
#include <utility>

class BenchAnswers : public platform::DialogHost {
public:
    BenchAnswers(std::string projects, std::string structureName)
        : previous_(platform::setDialogHost(this)), projects_(std::move(projects)),
          structureName_(std::move(structureName)) {}
    BenchAnswers(const BenchAnswers&) = delete;
    BenchAnswers& operator=(const BenchAnswers&) = delete;
    ~BenchAnswers() override { platform::setDialogHost(previous_); }
    int RunModal(platform::Dialog& dialog) override {
        dialog.OnInitDialog();
        int button = dialog.DefaultAnswer();
        if (auto* firstTime = dynamic_cast<platform::CDStrWiz*>(&dialog)) {
            firstTime->UserTypes(platform::CDStrWiz::IDC_PATH, projects_);
            button = platform::IDOK;
        } else if (dynamic_cast<platform::CDFrameType*>(&dialog)) {
            dialog.UserTypes(platform::CDFrameType::IDC_NAME, structureName_);
            dialog.UserClicks(platform::CDFrameType::IDC_BEAM);
            button = platform::IDOK;
        }
        if (!dialog.IsEnded()) dialog.PressButton(button);
        if (!dialog.IsEnded()) dialog.EndDialog(platform::IDCANCEL);
        return dialog.GetResult();
    }
    void ShowModeless(platform::Dialog&) override {}
    void DestroyModeless(platform::Dialog&) override {}

private:
    platform::DialogHost* previous_;
    std::string projects_;
    std::string structureName_;
};
