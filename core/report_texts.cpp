#include "core/report_texts.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

// One part of a unit text, between '-' and '/' separators.
std::string partSymbol(const std::string& part) {
    static const std::pair<const char*, const char*> named[] = {
        {"KPa", "kPa"},
        {"KN", "kN"},
        {"MT", "t"},
        {"Ncm", "N/m\xC2\xB3"},
        {"kgcm", "kg/m\xC2\xB3"},
        {"kgsm", "kg/m\xC2\xB2"},
        {"mps", "m/s"},
        {"kph", "km/h"},
    };
    for (const auto& [code, symbol] : named)
        if (part == code) return symbol;
    // A force per length is written force code, "l", length code ("nlm" N/m,
    // "knlmm" kN/mm, "kglm" kg/m, "mtlm" t/m); the US forms "plf", "klf" are
    // what engineers read already.
    static const std::pair<const char*, const char*> forces[] = {
        {"kn", "kN"}, {"n", "N"}, {"kg", "kg"}, {"mt", "t"}};
    static const char* const lengths[] = {"mm", "cm", "m"};
    for (const auto& [code, symbol] : forces) {
        const std::string lead = std::string(code) + "l";
        if (part.compare(0, lead.size(), lead) != 0) continue;
        const std::string rest = part.substr(lead.size());
        for (const char* length : lengths)
            if (rest == length) return std::string(symbol) + "/" + length;
    }
    return part;
}

} // namespace

const char* kel::unitSymbol(const char* abbreviation) {
    static std::mutex guard;
    // Node-based: a text handed out stays where it is when others are added.
    static std::map<std::string, std::string> made;
    const std::string text = abbreviation != nullptr ? abbreviation : "";
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = made.find(text);
    if (found != made.end()) return found->second.c_str();
    std::string symbol, part;
    for (const char c : text) {
        if (c == '-' || c == '/') {
            symbol += partSymbol(part) + c;
            part.clear();
        } else {
            part += c;
        }
    }
    symbol += partSymbol(part);
    return made.emplace(text, symbol).first->second.c_str();
}

std::string kel::reportLength(const std::string& text) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    out.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool next = i + 1 < text.size() && digit(text[i + 1]);
        if (c == '-' && !out.empty() && digit(out.back()) && next) {
            // Whole inches and a fraction: the dash becomes a blank when a
            // slash follows the fraction's numerator.
            std::size_t j = i + 1;
            while (j < text.size() && digit(text[j])) ++j;
            if (j < text.size() && text[j] == '/') {
                out += ' ';
                continue;
            }
        }
        out += c;
        if (c == '\'' && next) {
            // Feet and a fraction of an inch alone: the whole inches are 0.
            std::size_t j = i + 1;
            while (j < text.size() && digit(text[j])) ++j;
            out += j < text.size() && text[j] == '/' ? "-0 " : "-";
        }
    }
    return out;
}
