#include "support/scripted_message_box.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedMessageBox::ScriptedMessageBox() {
    previous_ = platform::setMessageBoxHandler([this](const std::string& text, const std::string& caption,
                                                      unsigned flags) {
        shown_.push_back({text, caption, flags});
        if (answers_.empty()) return platform::messageBoxDefault(flags);
        const int id = answers_.front();
        answers_.pop_front();
        return id;
    });
}

ScriptedMessageBox::~ScriptedMessageBox() { platform::setMessageBoxHandler(std::move(previous_)); }

std::vector<std::string> ScriptedMessageBox::texts() const {
    std::vector<std::string> out;
    for (const ShownBox& b : shown_) out.push_back(b.text);
    return out;
}

const std::string& ScriptedMessageBox::lastText() const {
    static const std::string none;
    return shown_.empty() ? none : shown_.back().text;
}

} // namespace testing_support
