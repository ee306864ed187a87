#pragma once
// The text results file of a solve written once, by its last pass. Each pass
// of the Solve command analyses, writes struct.out and struct.idx, and
// designs; a pass that another follows has its files overwritten before
// anything reads them, and writing them was most of the time of a solve.
// While a DeferredResultsFile lives for a structure, the analysis leaves the
// file to it: where the analysis would write it, the model as the analysis
// left it is kept (the design changes the sections afterwards); the solve
// then writes it from that model when the pass turns out to be the last, and
// forgets it when another pass follows. What ends on disk is what the last
// pass always wrote.

#include "model/structure.h"

#include <ctime>
#include <memory>

namespace kel {

class DeferredResultsFile {
public:
    explicit DeferredResultsFile(Structure& structure);
    ~DeferredResultsFile();
    DeferredResultsFile(const DeferredResultsFile&) = delete;
    DeferredResultsFile& operator=(const DeferredResultsFile&) = delete;

    // Called by the analysis where it writes the results file: true when a
    // DeferredResultsFile lives for the structure and has taken the file
    // over; the analysis then writes nothing.
    static bool defer(Structure& structure);

    // The analysis of the current pass left its file to this object.
    bool pending() const { return kept != nullptr; }
    // Writes the file of the pass as the analysis would have written it
    // then; asci_out's result (1, or -1 when it was not written).
    int write();
    // The pass is followed by another: its file is never written.
    void discard();

private:
    // What the file is written from and the design may change.
    struct Model;
    Structure& owner;
    DeferredResultsFile* outer;
    std::unique_ptr<Model> kept;
};

} // namespace kel
