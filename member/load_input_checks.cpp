#include "member/load_input_checks.h"

#include "core/number_field.h"
#include "core/text_routines.h"

#include <cmath>
#include <cstdio>

namespace kel {

std::string singleValueTextError(const std::string& text) {
    if (text.find(',') != std::string::npos) return " Invalid input-> ,";
    const std::size_t point = text.find('.');
    if (point != std::string::npos && text.find('.', point + 1) != std::string::npos) return " Invalid input-> .";
    return "";
}

std::string loadValueTextError(const std::string& text) {
    if (text.find(',') != std::string::npos) return " Invalid input-> ,";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c < '0' || c > '9') && c != '.' && c != '\'' && c != '-') return " Invalid input-> " + characterAt(text, i);
    }
    return "";
}

bool loadTextIsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

std::string loadDescriptionProblem(const std::string& description) {
    return loadTextIsBlank(description) ? "Please Enter The Description Of The Load" : "";
}

std::string loadValueProblem(const std::string& field, const std::string& text) {
    if (loadTextIsBlank(text)) return "";
    if (const std::string error = loadValueTextError(text); !error.empty()) return field + ":" + error;
    double value = 0.0;
    if (readNumberField(text, value) != FieldStatus::Ok) return field + ": \"" + text + "\" is not a number";
    // The loads read a size beyond 1e200 as no value at all: it would be 0.
    if (std::fabs(value) > 1e200) return field + ": the value is too large to be a load";
    return "";
}

bool loadValueTextIsZero(const std::string& text) {
    if (loadTextIsBlank(text)) return true;
    double value = 0.0;
    return readNumberField(text, value) == FieldStatus::Ok && std::fabs(value) < 0.0001;
}

std::string loadDurationSuffix(int caseIndex, int buildingCode, int runMode, double snowFactor) {
    switch (caseIndex) {
    case 0:
    case 1: return " (125%)";
    case 2:
    case 3: return runMode == 6 ? " (100%)" : " (90%)";
    case 4: return " (100%)";
    case 5:
    case 6: {
        // In hundredths of a per cent at most: 1.15 reads 115, 1.125 reads 112.5.
        char text[64];
        std::snprintf(text, sizeof text, " (%g%%)", std::round(snowFactor * 10000.0) / 100.0);
        return text;
    }
    case 7: return runMode == 6 ? " (100%)" : " (125%)";
    // UBC 1997 (2316.2) holds earthquake and wind alike to 1.33, as the
    // design takes them; the other codes take the NDS 1.6.
    case 8:
    case 11:
    case 9:
    case 10:
    case 12:
    case 13: return buildingCode == 0 ? " (133%)" : " (160%)";
    default: return "";
    }
}

std::string withoutDurationSuffix(const std::string& entry) {
    const std::size_t at = entry.find(" (");
    return at == std::string::npos ? entry : entry.substr(0, at);
}

} // namespace kel
