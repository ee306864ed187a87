#pragma once
// The check of a user load combination's factor text, such as 1.4D+1.7L:
// terms separated by '+' or '-' (a sign may open the text), each an optional
// factor of digits and points followed by a load-case code. Blanks outside
// codes are ignored; a code runs from the first letter of its term to the
// next sign or the end of the text, so a blank or digit after it belongs to
// it. Only the last term must hold a code; an empty text is valid.

#include <array>
#include <string>

namespace kel {

// The message that refuses the text, or "" when it is valid. codes are the
// load-case codes, compared without regard to case.
//   a character other than a digit, '.', blank, '+', '-' or a letter:
//       "ERROR - Invalid Character ->c"
//   a code that is none of the codes: "ERROR - Invalid String ->code"
//   a last term without a code: "ERROR - Invalid Character ->" and the
//       text's last character
template <std::size_t N> std::string factorTextError(const std::string& text, const std::array<std::string, N>& codes);
std::string factorTextError(const std::string& text, const std::string* codes, int codeCount);

template <std::size_t N>
std::string factorTextError(const std::string& text, const std::array<std::string, N>& codes) {
    return factorTextError(text, codes.data(), static_cast<int>(N));
}

} // namespace kel
