#include "project/structure_files.h"

#include "core/rep_error.h"
#include "core/text_routines.h"
#include "platform/atomic_file.h"
#include "project/text_lines.h"

#include <fstream>
#include <limits>
#include <locale>

namespace kel {

std::ostringstream plainStream() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Every digit a number needs to be read back as itself: the values are
    // internal units, and six digits of them are not the user's number (10 psf
    // is 0.069444... psi, which six digits bring back as 9.99999 psf).
    out.precision(std::numeric_limits<double>::max_digits10);
    return out;
}

bool readSettingsFile(const std::string& path, const std::function<void(const char*, const char*)>& handle) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line, key, value;
    while (readTextLine(in, line))
        if (splitEntry(line, key, value)) handle(key.c_str(), value.c_str());
    return true;
}

void writeSettingsFile(const std::string& path, const std::string& text) {
    std::string cause;
    if (!platform::writeFileAtomically(path, text, &cause)) kel::create_error(path, cause);
}

namespace {

template <class Settings> bool setFirstNamed(const char* key, const char* value, const Settings& settings) {
    for (const auto& setting : settings)
        if (iequals(key, setting.key)) {
            setting.set(value);
            return true;
        }
    return false;
}

} // namespace

bool applySetting(const char* key, const char* value, std::initializer_list<Setting> settings) {
    return setFirstNamed(key, value, settings);
}

std::function<void(const char*)> yesNoInto(int& target) {
    return [&target](const char* value) { readEntryYesNo(value, target); };
}

void putSettings(std::ostream& out, const std::vector<TwoWaySetting>& settings) {
    for (const TwoWaySetting& setting : settings) {
        out << setting.key << "=";
        setting.put(out);
        out << "\n";
    }
}

bool readSetting(const char* key, const char* value, const std::vector<TwoWaySetting>& settings) {
    return setFirstNamed(key, value, settings);
}

TwoWaySetting yesNoSetting(const char* key, int& target) {
    return {key, [&target](std::ostream& out) { out << isYes(target); }, yesNoInto(target)};
}

void skipModelBlock(std::istream& in, int& lineNumber) {
    std::string line;
    while (readTextLine(in, line, lineNumber))
        if (!line.empty() && line[0] == '[' && iequals(line.c_str(), "[EndTELKAN]")) return;
}

} // namespace kel
