#pragma once
// What the results writers, readers and the printed report work from: the
// counts and tables an analysis leaves behind (filled by the solver's stages
// as they set them, so there is one copy and nothing to hand over), the
// loaded screen strings, and the results' own state. A structure owns one.

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace kel {

struct ResultsState {
    static constexpr int screenStringCount = 1131;
    // The highest load-case number a run holds: its tables keep a column for
    // every number up to the highest used.
    static constexpr int highestCaseNumber = 999;

    // Counters of one analysis back to "nothing run"; the screen strings stay.
    void resetCounts();

    // Screen strings: entries 0..799 and 800..1130 point into two loaded
    // buffers whose starts are entries 0 and 800, owned here.
    char* screenStrings[screenStringCount] = {};
    std::unique_ptr<char[]> screenBuffers[2];
    // Caption of the step of the solve that is running (shown and logged).
    const char* stageCaption = nullptr;
    std::time_t solveStartTime = 0;

    // Load columns of the run, and the columns a dynamic analysis adds
    // behind them (0 none).
    int loadCaseCount = 0;
    int dynamicColumns = 0;
    // Per node position p at [p - 1]: 'Y' for a support node, else 'N'; bit 7
    // set when the node has its own axes.
    std::vector<unsigned char> nodeFlags;
    int settlementsPresent = 0; // a restrained freedom carries a settlement
    int combinationColumns = 0; // highest combination number, or the load columns
    // Per combination record position: its number, 0 when it is not used.
    std::vector<int> combinationNumbers;

    // The order of results that the span reader (Get3dis, Get3mom, seg3bks,
    // add3mom, corrfor) and its callers read: 0 first order, 1 second order.
    // The results file writer sets it for each of its passes and the printed
    // report for its tables (kel::ResultsOrder), so that reader and caller
    // never disagree.
    int resultsPass = 0;
    // Point lines loaded by ReadVMD: vmd[record][span][line] (13 values),
    // pts[record][span] their counts; empty when nothing is loaded.
    std::vector<std::vector<std::vector<std::array<double, 13>>>> vmd;
    std::vector<std::vector<std::int32_t>> pts;
};

} // namespace kel
