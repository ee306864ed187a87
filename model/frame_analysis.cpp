#include "model/frame_analysis.h"

#include "project/project.h"

FrameAnalysis::FrameAnalysis(Project* owner)
    : project(owner), run_(kel::newAnalysisRun()), results_(kel::newResultsState()) {}

FrameAnalysis::~FrameAnalysis() = default;

GlobalData* FrameAnalysis::PGlobal() const {
    return project ? project->PGlobal() : nullptr;
}
