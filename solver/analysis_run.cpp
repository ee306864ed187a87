#include "solver/analysis_run.h"

#include "model/frame_analysis.h"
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

void FrameAnalysis::initPointers() {
    // The screen strings are left alone: the solve loop releases their two
    // buffers after the work arrays.
    results().resetCounts();
    run().resetCounts();
}

void FrameAnalysis::freeArrays() {
    run().releaseArrays();
    initPointers();
}

int FrameAnalysis::AnySolutionErrors() const {
    return run().errorCount != 0 ? 1 : 0;
}

void FrameAnalysis::SetSolutionErrorCount(int count) {
    run().errorCount = count;
}

std::span<std::string, 3> FrameAnalysis::ScratchNames() {
    return run().scratchNames;
}

bool FrameAnalysis::SolutionLogOpen() const {
    return run().errorLog.is_open();
}

int FrameAnalysis::SecondOrderCycle() const {
    return run().pdeltaCycle;
}

int FrameAnalysis::SecondOrderOnly() const {
    return run().pdeltaOnly;
}
