#pragma once
// Records the help asked for while it lives, and gives the help back as it
// was afterwards: the topics asked of the help service (a dialog's Help
// button) as "book/topic", and the pages opened in the browser directly (F1,
// the help menu) as the paths handed to it. Nothing is shown.

#include "platform/dialog_host.h"
#include "platform/help.h"

#include <string>
#include <vector>

namespace testing_support {

class HelpPages {
public:
    HelpPages();
    ~HelpPages();
    HelpPages(const HelpPages&) = delete;
    HelpPages& operator=(const HelpPages&) = delete;

    void clear() {
        pages.clear();
        opened.clear();
    }

    std::vector<std::string> pages;  // "book/topic", one for each request of the help service
    std::vector<std::string> opened; // the page paths opened in the browser

private:
    platform::HelpService previousService;
    platform::HelpOpener previousOpener;
};

} // namespace testing_support
