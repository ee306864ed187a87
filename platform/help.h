#pragma once
// Help: HTML pages under the program folder's help/ folder, one folder per
// help book, opened in the user's browser through xdg-open.

#include <functional>
#include <string>

namespace platform {

// The page of a topic of a help book, or its contents page (index.html)
// when the topic is empty.
std::string helpPage(const std::string& programFolder, const std::string& book, const std::string& topic);

// Opens the page in the browser without waiting. A missing page is reported
// by the browser, not here.
void openHelpPage(const std::string& page);

// Replaces what openHelpPage does (tests record the pages); returns the
// opener it replaces. An empty opener restores xdg-open.
using HelpOpener = std::function<void(const std::string& page)>;
HelpOpener setHelpOpener(HelpOpener opener);

} // namespace platform
