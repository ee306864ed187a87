/*
 * Turns analysis types and display modes into section lines that the readers match whole, and
 * whose leading '~' also ends the section before.
 */
#include "results/results_tags.h"

#include "model/structure.h"

namespace kel {

const char* analysisTag(AnalysisType type) {
    switch (type) {
    case SECOND_ORDER_ANALYSIS:
        return "~P-DELTA SECOND-ORDER";
    case DYNAMIC_LINEAR_ANALYSIS:
        return "~DYNAMIC AND LINEAR FIRST-ORDER";
    // Any other type, first-order included, shares the linear tag.
    default:
        return "~LINEAR FIRST-ORDER";
    }
}

std::string spanForcesTag(AnalysisType type) {
    // The + 1 skips the tag's own '~', giving "~VMD LINEAR FIRST-ORDER" with a single '~' in
    // front.
    return std::string("~VMD ") + (analysisTag(type) + 1);
}

AnalysisType analysisOfPass(int resultsPass) {
    // Any pass but 1, even 0, counts as first-order; the dynamic type is never returned.
    return resultsPass == 1 ? SECOND_ORDER_ANALYSIS : FIRST_ORDER_ANALYSIS;
}

const char* forcesTag(LoadDisplayMode mode) {
    return mode == DISPLAY_ENVELOPES      ? "~ENVELOPES-FORCES"
           : mode == DISPLAY_COMBINATIONS ? "~COMBINATIONS-FORCES"
                                          : "~CASES-FORCES";
}

const char* reactionsTag(LoadDisplayMode mode) {
    return mode == DISPLAY_ENVELOPES      ? "~ENVELOPES-REACTIONS"
           : mode == DISPLAY_COMBINATIONS ? "~COMBINATIONS-REACTIONS"
                                          : "~CASES-REACTIONS";
}

} // namespace kel
