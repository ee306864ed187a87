#pragma once
// The nodal load file of an analysis pass. FEVEC holds the linear pass's
// nodal loads, one column per load case, which the results combine after the
// run however it ended; a second-order cycle's loads (one column, the
// factored combination) go to a file of their own, so that the cycles never
// overwrite what the results read.

#include "model/frame_analysis.h"
#include "solver/analysis_run.h"

namespace kel::stages {

inline const char* nodalLoadFile(FrameAnalysis& s) {
    return s.run().pdeltaCycle > 0 ? "PDVEC" : "FEVEC";
}

} // namespace kel::stages
