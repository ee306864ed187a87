#pragma once
// The analysis model of a column laid out record by record, as the model
// build leaves it (base at the origin, nodes along the elevation angle, one
// element over them), with one dead-load case and its element loads, the combination "D" of it
// and the envelope "Design" of that, so that
// the drawings can be tested on a model whose every number the test chose.

#include "column/cont_column.h"

#include <vector>

namespace column_test {

struct ColumnLoad {
    int type = 0;      // 0 concentrated, 1 uniform
    int component = 0; // 0 out-of-plane shear, 1 in-plane shear, 2 axial, 3 major moment, 4 minor moment
    double at = 0.0;   // concentrated: position; uniform: start (in)
    double end = 0.0;  // uniform: end (in)
    double value = 0.0;
};

struct ColumnModelSpec {
    std::vector<double> lengths{144.0}; // members from the base up (in)
    bool fixedBase = false;
    bool cantileverTop = false; // the top node free to sway
    std::vector<ColumnLoad> loads;
};

// Fills the column's analysis arrays; the column's own elevation and roll
// angles place it.
void buildColumnModel(contColumn& column, const ColumnModelSpec& spec);

} // namespace column_test
