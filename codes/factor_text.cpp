#include "codes/factor_text.h"

#include "core/text_routines.h"

#include <cctype>

namespace kel {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The longest code run that can match: longer runs are compared with no code.
constexpr std::size_t longestCodeRun = 59;

} // namespace

std::string factorTextError(const std::string& text, const std::string* codes, int codeCount) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isAsciiDigit(c) && !isAsciiLetter(c) && c != '.' && c != ' ' && c != '+' && c != '-')
            return "ERROR - Invalid Character ->" + characterAt(text, i);
    }
    if (text.empty()) return "";

    bool lastTermHasCode = false;
    std::size_t i = 0;
    while (i <= text.size()) {
        // One term: up to the next sign or the end.
        std::size_t end = text.find_first_of("+-", i);
        if (end == std::string::npos) end = text.size();
        std::size_t letter = i;
        while (letter < end && !isAsciiLetter(text[letter])) ++letter;
        lastTermHasCode = letter < end;
        if (lastTermHasCode) {
            const std::string code = text.substr(letter, end - letter);
            bool known = false;
            if (code.size() <= longestCodeRun) {
                for (int k = 0; k < codeCount && !known; ++k) known = sameIgnoringCase(code, codes[k]);
            }
            if (!known) return "ERROR - Invalid String ->" + code;
        }
        if (end == text.size()) break;
        i = end + 1;
    }
    if (!lastTermHasCode) return std::string("ERROR - Invalid Character ->") + text.back();
    return "";
}

} // namespace kel
