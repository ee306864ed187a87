#pragma once
// What the beam's and the column's additional-loads dialogs do alike with
// their thirty load slots and their case and type lists.

#include "model/loads.h"
#include "platform/dialog.h"

#include <cmath>
#include <functional>
#include <string>

class Structure;

namespace kel {

// A load whose value for its type has a magnitude of 0.0001 or more (display
// units): smaller values are taken for an empty slot.
template <class LoadT> bool holdsLoad(const LoadT& load) {
    const auto nonZero = [](double value) { return std::fabs(value) >= 0.0001; };
    switch (load.GetType()) {
    case LOAD_CONC: return nonZero(load.GetConc());
    case LOAD_UNIF: return nonZero(load.GetUnif());
    case LOAD_LINR: return nonZero(load.GetLinrBeg()) || nonZero(load.GetLinrEnd());
    default: return false;
    }
}

// Lists every slot's line (empty for a free slot) and returns the slot a new
// load goes to: the one after the last load, the first when the last slot
// holds one.
int fillLoadSlotList(platform::Dialog& dialog, int listBox, int slots, const std::function<std::string(int)>& line,
                     const std::function<bool(int)>& holds);

// Offers the member's load cases, each with its load-duration factor, and its
// load types, in the two sorted lists. `runMode` is the project mode that
// chooses the factors (-1 for none).
void offerLoadCasesAndTypes(platform::Dialog& dialog, int caseBox, int typeBox, Structure& member, int runMode);

} // namespace kel
