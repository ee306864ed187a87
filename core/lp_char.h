#pragma once
// One owned text: the element of the program's name arrays (combination names
// of the building code, the restricted product list of an edition).

#include <string>

class LPChar {
public:
    LPChar() = default;
    LPChar(const char* text) : text_(text ? text : "") {}
    LPChar(std::string text) : text_(std::move(text)) {}

    LPChar& operator=(const char* text) {
        text_ = text ? text : "";
        return *this;
    }
    LPChar& operator=(const std::string& text) {
        text_ = text;
        return *this;
    }

    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    bool empty() const { return text_.empty(); }
    bool operator==(const LPChar& other) const = default;

private:
    std::string text_;
};
