#include "column/cont_column.h"

// replaced by its share
int contColumn::setup() {
    return -1;
}
