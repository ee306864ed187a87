// A user combination's factor text: signed factor-and-code terms, the codes
// those of the load cases, only the last term bound to hold one.

#include "codes/factor_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

const std::array<std::string, 4> codes = {"D", "L", "Lr", "W"};

TEST(FactorText, GrammarAndMessages) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", ""},
        {"1.4D+1.7L", ""},
        {"1.4d+1.7l", ""},
        {"-0.9D+1.3W", ""},
        {"D+L", ""},
        {" 1.4 D+1.7L", ""},
        {"1.4+D", ""},        // only the last term must hold a code
        {"1..4D", ""},        // the factor itself is not read
        {"0.75D+0.75Lr", ""},
        {"1.4D + 1.7L", "ERROR - Invalid String ->D "},
        {"1.4D+1.7", "ERROR - Invalid Character ->7"},
        {"1.4D+", "ERROR - Invalid Character ->+"},
        {"D1.4", "ERROR - Invalid String ->D1.4"},
        {"1.4X", "ERROR - Invalid String ->X"},
        {"1.4D*2", "ERROR - Invalid Character ->*"},
        {"1.4D/1.7L", "ERROR - Invalid Character ->/"},
        {"1.4\xC3\xA9", "ERROR - Invalid Character ->\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kel::factorTextError(c.text, codes), c.message);
    }
}

TEST(FactorText, ACodeRunLongerThan59CharactersMatchesNoCode) {
    const std::array<std::string, 2> longCodes = {std::string(59, 'A'), std::string(60, 'B')};
    EXPECT_EQ(kel::factorTextError("1" + std::string(59, 'a'), longCodes), "");
    EXPECT_EQ(kel::factorTextError("1" + std::string(60, 'B'), longCodes),
              "ERROR - Invalid String ->" + std::string(60, 'B'));
}

} // namespace
