#include "core/length_list.h"

#include "core/c_number.h"

#include <cctype>

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A field's text ends at its first newline.
std::string firstLine(const char* text) {
    std::string line = text ? text : "";
    return line.substr(0, line.find('\n'));
}

// Splits an item into its repetition prefix (the digits, blanks and '@' up to
// the value; other characters are dropped) and the value text. The value
// begins, after the first '@', at a digit, a blank or a decimal point. An item
// without '@' is all value.
void splitItem(const std::string& item, std::string& prefix, std::string& valueText) {
    prefix.clear();
    valueText.clear();
    if (item.find('@') == std::string::npos) {
        valueText = item;
        return;
    }
    bool afterAt = false;
    for (std::size_t i = 0; i < item.size(); ++i) {
        const char c = item[i];
        if (afterAt && (isDigit(c) || c == ' ' || c == '.')) {
            valueText = item.substr(i);
            return;
        }
        if (isDigit(c) || c == ' ' || c == '@') prefix += c;
        if (c == '@') afterAt = true;
    }
}

template <typename Visit> void forEachItem(const std::string& list, Visit visit) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        visit(list.substr(start, comma - start), start == 0);
        if (comma == std::string::npos) return;
        start = comma + 1;
    }
}

} // namespace

void MeasuredList::aconv(const char* userText) {
    const std::string line = firstLine(userText);
    internal.clear();
    if (line.empty()) return;
    forEachItem(line, [&](const std::string& item, bool firstItem) {
        if (!firstItem) internal += ',';
        translateSubString(item.c_str());
    });
}

const char* MeasuredList::aconv() {
    int count = 0;
    return aconv(count);
}

const char* MeasuredList::aconv(int& count) {
    const std::string line = firstLine(internal.c_str());
    display.clear();
    if (line.empty()) return display.c_str();
    forEachItem(line, [&](const std::string& item, bool firstItem) {
        if (!firstItem) {
            display += ',';
            ++count;
        }
        createSubString(item.c_str());
    });
    return display.c_str();
}

void MeasuredList::translateSubString(const char* item) {
    std::string prefix, valueText;
    splitItem(item ? item : "", prefix, valueText);
    // An item that ends before its value takes the value 0.
    translateString(valueText);
    internal += prefix;
    internal += text;
}

void MeasuredList::createSubString(const char* item) {
    std::string prefix, valueText;
    splitItem(item ? item : "", prefix, valueText);
    value = kel::atofC(valueText);
    display += prefix;
    // Items are held to six figures (translateString): a full text need
    // only read back to those.
    display += createString(6);
}

LengthList& LengthList::operator=(const LengthList& other) {
    if (this != &other) {
        kind = other.kind;
        power = other.power;
        abbreviation = other.abbreviation;
        value = other.value;
        internal = other.internal;
    }
    return *this;
}
