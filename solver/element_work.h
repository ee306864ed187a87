#pragma once
// The element a stage of the analysis has in hand: its record (completed by
// the stage and stored back into the model where the stage says so), its
// material and property, and the load records being turned into its
// fixed-end forces. A stage keeps one as a local and hands it to the routines
// it calls, so that no stage leaves an element behind in the structure for
// another one to find.

#include "model/records.h"

namespace kel {

struct ElementWork {
    ElementWork() = default;
    explicit ElementWork(const elinfo& record) : element(record) {}

    elinfo element;
    gp_mat material;
    gp_prop property;
    el_loads load; // an element or area load
    el_slfw selfWeight;
    el_therm thermal;
};

} // namespace kel
