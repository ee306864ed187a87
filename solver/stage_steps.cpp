#include "solver/stage_steps.h"

#include "core/rep_error.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "project/project.h"
#include "solver/results_state.h"

namespace kel::stages {

void showStage(FrameAnalysis& s, const char* caption) {
    s.results().stageCaption = caption;
    Project* project = s.PProject();
    if (project == nullptr) return;
    project->SetMessage(caption != nullptr ? caption : "");
    project->UpdateSolve();
}

bool openRunFile(BFile& file, const std::string& name) {
    long count = 0;
    if (file.copen(name, &count) == 1) return true;
    kel::rep_error(ERR_OPEN_FILE, name);
    return false;
}

bool openPassFile(FrameAnalysis& s, BFile& file, const char* secondOrder, const char* firstOrder, int& columns) {
    const bool afterPDelta = s.results().resultsPass == 1;
    if (!openRunFile(file, afterPDelta ? secondOrder : firstOrder)) return false;
    columns = afterPDelta ? s.results().combinationColumns : s.results().loadCaseCount;
    return true;
}

} // namespace kel::stages
