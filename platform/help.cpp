#include "platform/help.h"

#include "platform/message_box.h"
#include "platform/office.h"
#include "platform/os.h"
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

std::string existingHelpPage(const std::string& programFolder, const std::string& book,
                             const std::string& topic) {
    const std::string page = helpPage(programFolder, book, topic);
    if (fileExists(page)) return page;
    const std::string contents = helpPage(programFolder, book, "");
    if (!book.empty() && fileExists(contents)) return contents;
    return helpPage(programFolder, "ptoxhelp", "Help_Contents.htm");
}

void openHelpPage(const std::string& page) {
    if (opener()) {
        opener()(page);
        return;
    }
    // xdg-open without a display would find nothing to show the page with.
    if (!displayAvailable()) {
        reportHelpNotShown(page);
        return;
    }
    const int started = startWatchedProcess({"xdg-open", page}, [page](int status) {
        if (status != 0) reportHelpNotShown(page);
    });
    if (started != 0) reportHelpNotShown(page);
}

HelpOpener setHelpOpener(HelpOpener o) {
    HelpOpener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

std::string helpNotShownText(const std::string& page) {
    const std::string full = !page.empty() && page[0] == '/' ? page : joinPath(workingDirectory(), page);
    return "No browser could be started to show the help.\nThe help page is " + full;
}

void reportHelpNotShown(const std::string& page) {
    postMessageBox(helpNotShownText(page), applicationCaption(), MB_OK | MB_ICONINFORMATION);
}

} // namespace platform
