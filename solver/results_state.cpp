#include "solver/results_state.h"

#include "model/run_handles.h"

namespace kel {

void ResultsState::resetCounts() {
    stageCaption = nullptr;
    loadCaseCount = 0;
    dynamicColumns = 0;
}

void ResultsStateDeleter::operator()(ResultsState* results) const noexcept {
    delete results;
}

ResultsState* newResultsState() {
    return new ResultsState();
}

} // namespace kel
