#include "solver/screen_strings.h"

#include "core/number_field.h"
#include "core/number_format.h"
#include "project/text_lines.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <vector>

namespace kel {
namespace {

struct Signature {
    int entry;
    const char* arguments;
};

// The arguments each caller passes, by entry. Header-block lines, captions,
// freedom names and complete lines are plain texts ("-").
constexpr const char* plain = "-";
constexpr const char* units6 = "ssssss";
constexpr const char* units12 = "ssssssssssss";
constexpr const char* row6 = "dsdffffff"; // node, mark, case, six values

const Signature signatures[] = {
    // Joint table.
    {5, "ddfffffffs"}, // node, position, x, y, z, temperature, alpha, beta, gamma, code letters
    {6, plain},        // title texts passed to entry 46
    {12, plain},
    {13, "sd"}, // freedom, master node
    {14, "sf"}, // freedom, spring stiffness
    {15, "d"},  // node count
    {16, "d"},  // equation count
    {20, plain},
    {21, plain},
    {22, plain},
    {23, plain},
    {24, plain},
    {25, plain},
    // Beam elements.
    {30, "sssssssssssss"}, // thirteen unit abbreviations
    {31, "s"},             // continuation label of offsets and springs
    {34, "dddffffdd"},     // element, nodes, plan and slope angles, roll, length, material, property
    {36, "d"},
    {46, "ss"}, // report title, element list
    {47, "sssssss"},
    {48, ""},
    {49, "d"},
    // Bar elements: truss, strut, hook, gap, slot.
    {54, units12},
    {55, "dddffffdd"},
    {56, "d"},
    {61, units12},
    {62, "dddffffdd"},
    {63, "d"},
    {68, units12},
    {69, "dddffffddf"},
    {70, "d"},
    {75, units12},
    {76, "dddffffddf"},
    {77, "d"},
    {82, units12},
    {83, "dddffffddf"},
    {84, "d"},
    // Materials and properties.
    {89, "sssss"},
    {90, "dsffffff"},
    {112, units6},
    {113, "dsf"},
    {114, "dsffffffff"},
    {115, "dsffff"},
    {117, "ffff"},
    // Nodal loads and settlements.
    {121, "sssssssss"},
    {122, "dfffffffff"},
    {123, "sss"},
    {129, units6},
    {130, "dffffff"},
    // Element loads.
    {139, "sssssss"},
    {140, "sss"},
    {141, "dsssfffffff"}, // number, type, system, position kind, position, six components
    {142, "fffffff"},     // position, six components
    {143, "fffffff"},
    {158, "dfff"},
    {163, "s"},
    {167, "ds"},
    {168, "ssss"},
    {169, "s"},
    // Displacements, reactions and member results.
    {174, units6},
    {175, row6},
    {176, "dffffff"},
    {185, units6},
    {194, "sss"},
    {211, "ddsdffffff"},
    {212, "dsdffffff"},
    {213, "sdffffff"},
    {214, "ddsdfff"},
    {215, "dsdfff"},
    {216, "sdfff"},
    {254, units6},
    {255, plain},
    {256, "dsfd"},
    {257, "fd"},
    {262, units12},
    {318, "dddffff"},
    {319, "ff"},
    {320, ""},
    {321, "ff"},
    {322, "ddffff"},
    {323, "dffff"},
    // Stage captions.
    {324, plain},
    {325, plain},
    {326, plain},
    {327, plain},
    {328, plain},
    {329, plain},
    {330, plain},
    {331, plain},
    {332, plain},
    {333, plain},
    {334, plain},
    {337, plain},
    {340, plain},
    {341, plain},
    {342, plain},
    {343, plain},
    {344, plain},
    {345, plain},
    {346, plain},
    // Solution errors and progress.
    {348, "ds"}, // node, freedom
    {362, ""},
    {365, ""},
    {366, "d"},
    {367, "d"},
    {369, "d"},
    {370, "d"},
    {371, "d"},
    {372, "d"},
    {376, "dd"}, // sweeps, percentage of reduction
    {381, "df"},
    {396, "d"},
    {397, units6},
    {406, "dffffff"},
    {407, "d"},
    // Fuse and cable elements and properties.
    {412, units12},
    {413, "dddffffdd"},
    {414, "d"},
    {419, units12},
    {420, "dddfffddff"},
    {421, "d"},
    {425, "sss"},
    {426, "dsfffff"},
    {430, "ss"},
    {431, "dsff"},
    {461, "s"},
    {462, "dsssffffff"},
    {463, "ssss"},
    {464, "dffff"},
    {465, plain},
    {483, "dddff"},
    {486, "f"},
    {487, "ddff"},
    {488, "dff"},
    // Second-order summary.
    {494, "dsdfffdsff"},
    {503, "ssss"},
    {504, "dddffff"},
    {505, "ddffff"},
    {506, "dffff"},
    {519, "ssd"},
    {520, "sf"},
    {585, "dssffffff"},
    {593, "ssd"},
    {594, "sf"},
    {596, "sffffff"},
    {597, "dsdsffffff"},
    {598, "dsffffff"},
    {599, "sffffff"},
    {600, "d"},
    {643, "sffffff"},
    {648, "d"},
    {649, "d"},
    {663, "dddffffffffffff"},
    {664, "dffffffffffff"},
    {674, units12},
    {675, "s"},
    {679, "ds"},
    {680, "ddsdd"}, // element, node, freedom, combination, cycle
    {685, "sssssssss"},
    {686, "dddfffffffff"},
    {687, "dfffffffff"},
    {688, "fffffffff"},
    {749, plain},
    // Page header.
    {856, plain},
    {857, "s"}, // page number as text
    {858, "s"}, // date and time with its line end
    {861, "s"}, // structure description
    {862, plain},
};

// One conversion of a format: the argument kind it takes, 0 for "%%", or
// '?' with the reason when it is refused.
char conversionKind(const char*& p, std::string& why) {
    // p is just past the '%'.
    if (*p == '%') {
        ++p;
        return 0;
    }
    while (*p != 0 && std::strchr("-+ #0'", *p) != nullptr) ++p;
    if (*p == '*') {
        why = "a width given by an argument";
        return '?';
    }
    const char* digits = p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    if (*p == '$' && p != digits) {
        why = "a numbered argument";
        return '?';
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            why = "a precision given by an argument";
            return '?';
        }
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    }
    std::string length;
    while (*p != 0 && std::strchr("hlLqjzt", *p) != nullptr) length += *p++;
    const char c = *p;
    if (c == 0) {
        why = "an unfinished conversion";
        return '?';
    }
    ++p;
    if (std::strchr("diouxXc", c) != nullptr) {
        if (!length.empty() && length != "h" && length != "hh") {
            why = std::string("an integer conversion of another size (") + length + c + ")";
            return '?';
        }
        return 'd';
    }
    if (std::strchr("fFeEgGaA", c) != nullptr) {
        if (!length.empty() && length != "l") {
            why = std::string("a floating conversion of another size (") + length + c + ")";
            return '?';
        }
        return 'f';
    }
    if (c == 's') {
        if (!length.empty()) {
            why = "a wide text conversion";
            return '?';
        }
        return 's';
    }
    why = std::string("the conversion %") + c;
    return '?';
}

} // namespace

const char* screenSignature(int entry) {
    const auto* end = std::end(signatures);
    const auto* it = std::lower_bound(std::begin(signatures), end, entry,
                                      [](const Signature& s, int e) { return s.entry < e; });
    return it != end && it->entry == entry ? it->arguments : nullptr;
}

void screenFormat(char* buffer, std::size_t size, const char* format, ...) {
    if (size == 0) return;
    // Reused so that a row of a long table costs no allocation.
    thread_local std::string text;
    text.clear();
    va_list args;
    va_start(args, format);
    appendFormatted(text, format, args);
    va_end(args);
    // Cut as snprintf cuts: what fits, always ended.
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
}

std::string screenFormatProblem(const char* text, const char* signature) {
    if (text == nullptr) return "no text";
    const bool plainText = signature == nullptr || std::strcmp(signature, "-") == 0;
    if (plainText) {
        if (std::strchr(text, '%') != nullptr) return "a '%' in a text that is printed as it stands";
        return "";
    }
    std::string kinds;
    for (const char* p = text; *p != 0;) {
        if (*p++ != '%') continue;
        std::string why;
        const char kind = conversionKind(p, why);
        if (kind == '?') return "it holds " + why;
        if (kind != 0) kinds += kind;
    }
    if (kinds == signature) return "";
    auto spell = [](const std::string& letters) {
        std::string out;
        for (char c : letters) {
            if (!out.empty()) out += ", ";
            out += c == 'd' ? "integer" : c == 'f' ? "real" : "text";
        }
        return out.empty() ? std::string("none") : out;
    };
    return "it takes (" + spell(kinds) + ") where its callers pass (" + spell(signature) + ")";
}

int checkScreenStrings(char* const* table, int first, int count, std::string& problem) {
    for (int i = 0; i < count; ++i) {
        const std::string why = screenFormatProblem(table[i], screenSignature(first + i));
        if (!why.empty()) {
            problem = why;
            return first + i;
        }
    }
    problem.clear();
    return -1;
}

bool buildScreenFile(const std::string& source, int first, int count, std::string& bytes,
                     std::string& problem) {
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    std::istringstream in(source);
    std::string line;
    int lineNumber = 0;
    int previous = first - 1;
    auto fail = [&](const std::string& why) {
        problem = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (kel::readTextLine(in, line, lineNumber)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) return fail("no entry number and tab");
        long long number = 0;
        if (kel::readIntegerField(std::string_view(line).substr(0, tab), LLONG_MIN, LLONG_MAX, number) !=
            kel::FieldStatus::Ok)
            return fail("the entry number is not a number");
        if (number < first || number >= first + count) return fail("entry number out of range");
        if (number <= previous) return fail("entry numbers must rise");
        previous = static_cast<int>(number);
        std::string text;
        for (std::size_t i = tab + 1; i < line.size(); ++i) {
            char c = line[i];
            if (c != '\\') {
                text += c;
                continue;
            }
            if (++i == line.size()) return fail("a '\\' at the end of the line");
            switch (line[i]) {
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'f':
                text += '\f';
                break;
            case '\\':
                text += '\\';
                break;
            case '"':
                text += '"';
                break;
            case 'x': {
                if (i + 2 >= line.size()) return fail("a short \\x escape");
                const std::string hex = line.substr(i + 1, 2);
                if (hex.size() != 2 || !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
                    !std::isxdigit(static_cast<unsigned char>(hex[1])))
                    return fail("a \\x escape without two hex digits");
                const char value = static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
                if (value == 0) return fail("a NUL byte inside an entry");
                text += value;
                i += 2;
                break;
            }
            default:
                return fail(std::string("the unknown escape \\") + line[i]);
            }
        }
        texts[static_cast<std::size_t>(number - first)] = text;
    }
    bytes.clear();
    for (const std::string& text : texts) {
        bytes += text;
        bytes += '\0';
    }
    problem.clear();
    return true;
}

} // namespace kel
