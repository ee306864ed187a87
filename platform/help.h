#pragma once
// Help: HTML pages under the program folder's help/ folder, one folder per
// help book, opened in the user's browser through xdg-open. Where no browser
// can be started (no display, no xdg-open, or xdg-open finds no program for
// the page) the user is told where the page is, so that it can be read with
// whatever is at hand.

#include <functional>
#include <string>

namespace platform {

// The page of a topic of a help book, or its contents page (index.html)
// when the topic is empty.
std::string helpPage(const std::string& programFolder, const std::string& book, const std::string& topic);

// The page to open for a topic: the topic's page when it exists, else its
// book's contents page, else the program's help contents
// (help/ptoxhelp/Help_Contents.htm); never a page that is not there unless
// the help folder itself is missing.
std::string existingHelpPage(const std::string& programFolder, const std::string& book,
                             const std::string& topic);

// Opens the page in the browser without waiting; a failure to do so is
// reported through reportHelpNotShown, possibly later, once xdg-open has
// said it found no program.
void openHelpPage(const std::string& page);

// Replaces what openHelpPage does (tests record the pages); returns the
// opener it replaces. An empty opener restores xdg-open.
using HelpOpener = std::function<void(const std::string& page)>;
HelpOpener setHelpOpener(HelpOpener opener);

// The message that tells the user where a page that could not be shown is
// (a page given relative to the working folder is named in full).
std::string helpNotShownText(const std::string& page);

// Tells the user that the page could not be shown: a message box with
// helpNotShownText, posted (postMessageBox), since the answer of xdg-open
// comes on a thread of its own.
void reportHelpNotShown(const std::string& page);

} // namespace platform
