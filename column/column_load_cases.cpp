// The load-case table of a column: the beam's table for the column's spans.
// A column generates no code loads of its own (no roof, floor or wind area),
// so its user loads are assigned to these cases. Dead is on from the start:
// no dead area load switches it on as on a beam, and the combinations and
// the design's dead-load envelope are built on it.

#include "column/cont_column.h"

#include "model/load_case_table.h"

void contColumn::GetCodeLoads() {
    cases.setCount(0);
    kel::appendLoadCaseTable(*this, *codes, PGlobal(), spans, true);
}
