#include "support/help_pages.h"

#include <utility>

namespace testing_support {

HelpPages::HelpPages()
    : previousService(platform::setHelpService(
          [this](const std::string& book, const std::string& topic) { pages.push_back(book + "/" + topic); })),
      previousOpener(platform::setHelpOpener([this](const std::string& page) { opened.push_back(page); })) {}

HelpPages::~HelpPages() {
    platform::setHelpOpener(std::move(previousOpener));
    platform::setHelpService(std::move(previousService));
}

} // namespace testing_support
