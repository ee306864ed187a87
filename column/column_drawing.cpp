#include "column/cont_column.h"

// replaced by its share
void contColumn::drawObjects() {}
