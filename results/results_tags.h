#pragma once
// The tags of the text results file (struct.out) and its index (struct.idx)
// that open a section: a line naming the analysis whose values follow, then
// a line naming what they are. The writers and the reader of the files take
// them from here, so that a section is found under the tag it was written
// with.

#include <string>

enum AnalysisType : int;
enum LoadDisplayMode : int;

namespace kel {

// The analysis line, without its line end: "~LINEAR FIRST-ORDER",
// "~P-DELTA SECOND-ORDER" or "~DYNAMIC AND LINEAR FIRST-ORDER".
const char* analysisTag(AnalysisType type);
// The analysis line of the member forces along the spans: "~VMD " before
// the analysis.
std::string spanForcesTag(AnalysisType type);
// The analysis whose results a pass wrote: pass 1 is the second-order one.
AnalysisType analysisOfPass(int resultsPass);
// What a section holds: the member forces ("~CASES-FORCES") or the support
// reactions of the load cases, the combinations or the envelopes.
const char* forcesTag(LoadDisplayMode mode);
const char* reactionsTag(LoadDisplayMode mode);

} // namespace kel
