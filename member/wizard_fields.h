#pragma once
// What the beam and column wizard pages share about their boxes: how a
// length is shown (decimal in the current display unit, or feet-inch text
// when US lengths are shown that way, which the numeric filter must leave
// alone), the filter their boxes run, and the memory of what each box was
// loaded from, so that a value shown and confirmed unchanged is not stored
// again cut to the box's decimals.

#include "platform/dialog.h"

#include <map>
#include <string>

namespace wizard_fields {

// True when US lengths are shown and typed in feet-inch notation.
bool feetInch();
// The text a length box shows for a length's display text (as the length's
// createString makes it): the feet-inch text itself with that notation on,
// else the decimal number in the current display unit ("10.5", "10.0").
std::string lengthText(const std::string& displayText);

// The change handler of a wizard box: the numeric filter ("0.0", 10 integer
// digits, 3 decimals), except on a length box holding feet-inch text, whose
// marks the filter cannot hold.
void filterBox(platform::Dialog& dialog, int id, bool lengthBox);

// On Next and Finish: a feet-inch length box that was edited must read as a
// length; otherwise the reader's message is shown, the box gets the focus and
// false is returned. Decimal boxes are kept well formed by the filter.
bool checkLengthBox(platform::Dialog& dialog, int id);

// What each box of a page was loaded from. A box is stored again only when it
// was edited, or when the value it was loaded from has since been changed by
// another page (the span pages share their spans): then the page stores what
// it shows, as a page always did.
class Sources {
public:
    void remember(int id, const std::string& source) { texts[id] = source; }
    void remember(int id, double source) { values[id] = source; }
    bool keep(const platform::Dialog& dialog, int id, const std::string& now) const;
    bool keep(const platform::Dialog& dialog, int id, double now) const;

private:
    std::map<int, std::string> texts;
    std::map<int, double> values;
};

} // namespace wizard_fields
