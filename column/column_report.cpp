#include "column/cont_column.h"

#include <ostream>

// replaced by its share
int contColumn::CreateReports() {
    return -1;
}

// replaced by its share
void contColumn::outputTitle(std::ostream&) {}

// replaced by its share
void contColumn::outputGeomData(std::ostream&) {}

// replaced by its share
void contColumn::outputLoadData(std::ostream&) {}

// replaced by its share
void contColumn::outputForces(std::ostream&, OutputTypes) {}

// replaced by its share
int contColumn::outputDesign(std::ostream&, int, DCTypes, int) {
    return -1;
}
