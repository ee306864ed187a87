#pragma once
// The text results file and the result tables of the listing of a solve
// written once, by its last pass. Each pass of the Solve command analyses,
// prints its result tables in the listing, writes struct.out and struct.idx,
// and designs; a pass that another follows has its listing and results file
// overwritten before anything reads them, and writing them was most of the
// time of a solve. While a DeferredResultsFile lives for a structure, the
// analysis leaves both to it: where the analysis would print the tables
// (first-order runs: a second-order iteration prints after them) or write the
// file, the model as the analysis left it is kept (the design changes the
// sections afterwards); the solve then prints and writes them from that model
// when the pass turns out to be the last, and forgets them when another pass
// follows. The errors the design logs in between go to the error log at once
// and to the listing after the tables, where they always stood. What ends on
// disk is what the last pass always wrote.

#include "core/innermost_holder.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class FrameAnalysis;
class Structure;

namespace kel {

// The last stage of an analysis (driver.cpp).
constexpr int lastAnalysisStage = 22;

// Held for the structure as its frame analysis, which the error logger of the
// analysis knows it by.
class DeferredResultsFile : public InnermostHolder<DeferredResultsFile, FrameAnalysis> {
public:
    explicit DeferredResultsFile(Structure& structure);
    ~DeferredResultsFile();

    // Called by the analysis where it prints the result tables of the
    // listing (stage 18 on): true when a DeferredResultsFile lives for the
    // structure and has taken them over with the results file; the analysis
    // then goes on after them.
    static bool deferTables(Structure& structure);
    // Called by the analysis where it writes the results file: true when a
    // DeferredResultsFile lives for the structure and has taken the file
    // over; the analysis then writes nothing.
    static bool defer(Structure& structure);
    // Called by the error logger with a line for the listing: true when the
    // line is kept to follow the tables not yet printed.
    static bool postpone(const FrameAnalysis& structure, const char* line);

    // The analysis of the current pass left its file to this object.
    bool pending() const { return kept != nullptr; }
    // Prints the tables and writes the file of the pass as the analysis
    // would have then, and the postponed error lines after them; 1, or -1
    // when the tables or the file could not be written.
    int write();
    // The pass is followed by another: its file is never written.
    void discard();

private:
    // What the file is written from and the design may change.
    struct Model;
    using InnermostHolder::of;
    static std::unique_ptr<Model> keep(Structure& structure);
    Structure& structure_; // the owner, as the structure that writes the file
    std::unique_ptr<Model> kept;
    bool tables = false;                // the result tables are left to write()
    std::vector<std::string> postponed; // error lines of the listing after them
};

} // namespace kel
