#include "platform/office.h"

#include "platform/process.h"

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <string_view>
#include <unistd.h>

namespace platform {
namespace {

bool namedInEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool displayAvailable() {
    return namedInEnvironment("DISPLAY") || namedInEnvironment("WAYLAND_DISPLAY");
}

std::string officeProgramFolder() {
    const std::string program = programPath(kOfficeProgram);
    if (program.empty()) return "";
    char resolved[PATH_MAX];
    const std::string real = realpath(program.c_str(), resolved) != nullptr ? std::string(resolved) : program;
    const std::size_t slash = real.rfind('/');
    return slash == std::string::npos ? std::string("./") : real.substr(0, slash + 1);
}

bool officeHasWindows() {
    const std::string folder = officeProgramFolder();
    if (folder.empty()) return false;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    constexpr std::string_view prefix = "libvclplug_";
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) == prefix && name.find(".so") != std::string_view::npos) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

bool officeCanShowDocuments() {
    return displayAvailable() && officeHasWindows();
}

} // namespace platform
