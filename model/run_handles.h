#pragma once
// How a structure makes and frees its analysis run and results state, whose
// classes are complete only in the solver: what the owner of the two needs
// without the solver's headers.

namespace kel {

struct AnalysisRun;
struct ResultsState;
class MemberSpanResults;

// The run and the results state are complete only in the solver and the
// results code; these build and free them for the structure that owns them.
struct AnalysisRunDeleter {
    void operator()(AnalysisRun* run) const noexcept;
};
struct ResultsStateDeleter {
    void operator()(ResultsState* results) const noexcept;
};
struct MemberSpanResultsDeleter {
    void operator()(MemberSpanResults* spans) const noexcept;
};
AnalysisRun* newAnalysisRun();
ResultsState* newResultsState();
MemberSpanResults* newMemberSpanResults();

} // namespace kel
