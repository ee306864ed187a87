#include "solver/analysis_run.h"

#include "model/structure.h"
#include "solver/results_state.h"

#include <algorithm>

namespace kel {

AnalysisRun::AnalysisRun() {
    for (int i = 0; i < 22; ++i) integrationWeights[i] = (i == 0 || i == 21) ? 1.0 : (i % 3 == 0 ? 2.0 : 3.0);
}

void AnalysisRun::resetCounts() {
    pdeltaOnly = 0;
    pdeltaCycle = 0;
    pdeltaCombination = 0;
    maxStiffnessTerm = 0.0;
    equationCount = 0;
    skylineLength = 0;
    maxHalfBand = 0;
    reuseFactors = 0;
    timeHistory = 0;
    responseSpectrum = 0;
    modeShapes = 0;
}

namespace {

template <class T, class A> void release(std::vector<T, A>& v) {
    std::vector<T, A>().swap(v);
}

} // namespace

void AnalysisRun::releaseArrays() {
    release(stiffness);
    release(loadVectors);
    release(diagonalAddresses);
}

void AnalysisRunDeleter::operator()(AnalysisRun* run) const noexcept {
    delete run;
}

AnalysisRun* newAnalysisRun() {
    return new AnalysisRun();
}

} // namespace kel

// The structure's own view of its run, for the code above the solver that
// must not see the run itself.

void Structure::initPointers() {
    // The screen strings are left alone: the solve loop releases their two
    // buffers after the work arrays.
    results().resetCounts();
    run().resetCounts();
}

void Structure::freeArrays() {
    run().releaseArrays();
    initPointers();
}

int Structure::AnySolutionErrors() const {
    return run().errorCount != 0 ? 1 : 0;
}

void Structure::SetSolutionErrorCount(int count) {
    run().errorCount = count;
}

std::span<std::string, 3> Structure::ScratchNames() {
    return run().scratchNames;
}

bool Structure::SolutionLogOpen() const {
    return run().errorLog.is_open();
}

int Structure::SecondOrderCycle() const {
    return run().pdeltaCycle;
}

int Structure::SecondOrderOnly() const {
    return run().pdeltaOnly;
}
