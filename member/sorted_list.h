#pragma once
// Entries of the sorted drop-down lists of the load dialogs.

#include "platform/dialog.h"

#include <string>

namespace kel {

// Adds an entry to a sorted list or combo box: before the first entry that
// sorts after it, letter case ignored. The index it took.
int addSortedString(platform::Dialog& dialog, int id, const std::string& text);

} // namespace kel
