// Length and list texts as a user types them: single lengths, length and
// property lists, number and index lists, and the checks the dialogs run
// before taking them, in both unit systems with and without feet-inch notation.

#include "fuzz_support.h"

#include "core/input_checks.h"
#include "core/length.h"
#include "core/length_list.h"
#include "core/list_parser.h"
#include "core/property_list.h"
#include "core/text_routines.h"
#include "core/units.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::project();
    std::string text = fuzz::text(data, size);
    text = text.substr(0, text.find('\0'));
    for (UnitsSystem system : {US, SI}) {
        for (int notation : {1, 0}) {
            Units::SetIOSystem(system);
            Units::SetArchitecturalNotation(notation);
            Length length;
            length.translateString(text);
            length.createString();
            LengthList lengths;
            lengths.aconv(text);
            int count = 0;
            lengths.aconv(count);
            PropertyList properties;
            properties.aconv(text);
            properties.aconv();
            for (int feetInch : {0, 1}) {
                kel::checkLengthString(feetInch, 1, text);
                kel::checkLengthListString(feetInch, 1, text);
                kel::checkPropertyListString(feetInch, text);
                kel::archToDecimal(text, feetInch);
                kel::readFeetInch(text.c_str(), feetInch != 0);
            }
        }
    }
    kel::checkIntListString(text);
    kel::checkIncrIntListString(text);
    // The list parsers walk a list item by item, as the model block and the dialogs do.
    double first = 0, last = 0, step = 0, number = 0;
    for (const char* at = text.c_str(); at != nullptr && *at != '\0';) {
        const char* next = kel::pars_list(at, &first, &last, &step, &number);
        if (next == nullptr || next <= at) break;
        at = next;
    }
    int a = 0, b = 0, c = 0, n = 0;
    for (const char* at = text.c_str(); at != nullptr && *at != '\0';) {
        const char* next = kel::pars_list(at, &a, &b, &c, &n, 1000);
        if (next == nullptr || next <= at) break;
        at = next;
    }
    Units::SetIOSystem(US);
    Units::SetArchitecturalNotation(1);
    return 0;
}
