#pragma once
// What the design loop reads of the last analysis: its load columns and the
// order of results the span reader takes, and the caption under which the
// next solution errors are logged. The loop works through these, so that it
// is compiled against neither the solver's nor the results' state.

class Structure;

namespace kel {

struct ResultColumns {
    int loadCases = 0;    // load cases of the run
    int combinations = 0; // combination columns (highest combination number)
    int dynamic = 0;      // columns a dynamic analysis adds (0 none, 1 spectral, 2 time history)
    int pass = 0;         // order of results the span reader takes: 0 first, 1 second
};

ResultColumns resultColumns(const Structure& s);

// The step of the solve named in the solution errors logged next.
void setStageCaption(Structure& s, const char* caption);

} // namespace kel
