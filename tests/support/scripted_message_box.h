#pragma once
// Installs scripted answers for the program's message boxes for the lifetime
// of the object and records every box shown, so that tests can check texts.

#include "platform/message_box.h"

#include <deque>
#include <string>
#include <vector>

namespace testing_support {

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned flags = 0;
};

class ScriptedMessageBox {
public:
    ScriptedMessageBox();
    ~ScriptedMessageBox();
    ScriptedMessageBox(const ScriptedMessageBox&) = delete;
    ScriptedMessageBox& operator=(const ScriptedMessageBox&) = delete;

    // Answers given in order; once they run out every box gets its default button.
    void answer(int id) { answers_.push_back(id); }

    const std::vector<ShownBox>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    const std::string& lastText() const;
    void clear() { shown_.clear(); }

private:
    std::deque<int> answers_;
    std::vector<ShownBox> shown_;
    platform::MessageBoxHandler previous_;
};

} // namespace testing_support
