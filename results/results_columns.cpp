/*
 * Copies analysis counters out of the results state and stores the error caption there.
 */
#include "results/results_columns.h"

#include "model/structure.h"
#include "solver/results_state.h"

namespace kel {

ResultColumns resultColumns(const Structure& s) {
    const ResultsState& r = s.results();
    // Filled by position: keep ResultColumns' field order, since all are int.
    return {r.loadCaseCount, r.combinationColumns, r.dynamicColumns, r.resultsPass};
}

void setStageCaption(Structure& s, const char* caption) {
    s.results().stageCaption = caption;
}

} // namespace kel
