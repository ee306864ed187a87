#include "platform/help.h"

#include "platform/process.h"

namespace platform {
namespace {

HelpOpener& opener() {
    static HelpOpener o;
    return o;
}

} // namespace

std::string helpPage(const std::string& programFolder, const std::string& book, const std::string& topic) {
    return programFolder + "help/" + book + "/" + (topic.empty() ? std::string("index.html") : topic);
}

void openHelpPage(const std::string& page) {
    if (opener()) {
        opener()(page);
        return;
    }
    startProcess({"xdg-open", page}, false);
}

HelpOpener setHelpOpener(HelpOpener o) {
    HelpOpener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

} // namespace platform
