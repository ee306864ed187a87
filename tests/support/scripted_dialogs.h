#pragma once
// Installs scripted button presses for the program's dialogs for the lifetime
// of the object and records every dialog shown, so that tests can check
// captions, texts and results without windows.

#include "platform/dialog_host.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct ShownDialog {
    int templateId = 0;
    std::string caption;
    std::map<int, std::string> texts; // as the user saw them when pressing
    int pressed = 0;                  // the button pressed
    int result = 0;                   // what DoModal returned
};

class ScriptedDialogs : public platform::DialogHost {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Buttons pressed in order, one per modal dialog; once they run out each
    // dialog gets its DefaultAnswer.
    void press(int buttonId) { presses_.push_back(buttonId); }
    // Runs on each modal dialog before its button is pressed, as a user who
    // fills in fields would.
    std::function<void(platform::Dialog&)> fill;

    const std::vector<ShownDialog>& shown() const { return shown_; }
    // Template ids of the modal dialogs shown, in order.
    std::vector<int> shownIds() const;
    int modelessShown() const { return modelessShown_; }
    int modelessDestroyed() const { return modelessDestroyed_; }
    void clear() { shown_.clear(); }

    int RunModal(platform::Dialog& dialog) override;
    void ShowModeless(platform::Dialog& dialog) override;
    void DestroyModeless(platform::Dialog& dialog) override;

private:
    std::deque<int> presses_;
    std::vector<ShownDialog> shown_;
    int modelessShown_ = 0;
    int modelessDestroyed_ = 0;
    platform::DialogHost* previous_;
};

} // namespace testing_support
