#pragma once
// Helpers of the printed analysis report: values in display units, unit
// abbreviations of the current system, and rows formatted from screen
// strings.

#include "core/units.h"
#include "model/structure.h"
#include "results/member_walk.h"
#include "solver/list_walk.h"
#include "solver/numerics/combination_lookup.h"
#include "solver/results_state.h"

#include <functional>
#include <string>

namespace kel {

inline double shown(double internal, UnitsType kind) {
    return Units(internal, kind, 1).conv();
}

inline std::string unitName(UnitsType kind) {
    Units u(0.0, kind, 1);
    return u.abbr(CURRENT_UNITS, Units::GetIOSystem(), kind);
}

// Prints screen string `entry` formatted with the arguments.
template <typename... Args> void printEntry(Structure& s, int entry, Args... args) {
    char line[1024];
    screenFormat(line, sizeof line, s.results().screenStrings[entry], args...);
    s.fnprint(line);
}

// A row of a node table: its label (load case or combination number) and
// its six values in display units.
using NodeRow = std::function<void(int label, const double values[6])>;
// Calls the row it is given for every column a node table prints.
using NodeRows = std::function<void(const NodeRow& row)>;

// Calls the row it is given for every column a node table prints from the
// node's record (6 rows of the table's width).
using NodeRecordRows = std::function<void(double* const* record, const NodeRow& row)>;

// One node table of the printed report (displacements or support reactions,
// of the load cases or of the combinations). Every node of `nodes` that
// exists, and holds a support when `supportsOnly`, has its record read (6
// rows of `width`; zeros without a file); before the first such node come the
// header block and the units line (entry `unitsEntry` with three
// translational and three rotational unit names). The node's first row is
// entry 175 with the node number and its mark, later rows entry 176; an empty
// line closes the node. The nodes' lines are made on every core (`rows` is
// called on any of them) and printed in the list's order. False when a record
// cannot be read or held (the table ends there).
struct NodeTable {
    const char* nodes;
    bool supportsOnly;
    char** header;
    int unitsEntry;
    std::string translation, rotation;
};
bool printNodeTable(Structure& s, const NodeTable& table, BFile* file, int width, const NodeRecordRows& rows);

// The totals of a reaction table: the applied loads as stored and the
// support reactions reversed (so that the two triples agree when the
// structure is in equilibrium), in force units, one row a column, then the
// note on settlements when the model has any and an empty line. Each row is
// given the six raw totals.
void printReactionTotals(Structure& s, char** totals, const NodeRows& rows);

// The column of combination number n, -1 when no active combination has it.
inline int combinationColumn(const std::vector<int>& numbers, int n) {
    for (std::size_t c = 0; c < numbers.size(); ++c)
        if (numbers[c] == n && n != 0) return static_cast<int>(c);
    return -1;
}

// Visits the load columns that a member table prints, in the order of the
// case or combination list: visit(column index, load number).
template <typename Visit>
void forEachPrintedColumn(Structure& s, int cases, int combinations, const int* numbers, Visit visit) {
    const int columns = combinations > 0 ? combinations : cases;
    const std::string& list = combinations > 0 ? s.outputOptions.combination_list : s.outputOptions.case_list;
    const int bound = kel::findMaxLC(columns, numbers);
    kel::forEachListValue(list.c_str(), bound, [&](int n) {
        if (n < 1 || n > bound) return;
        int column = -1;
        for (int c = 0; c < columns; ++c)
            if (numbers[c] == n) {
                column = c;
                break;
            }
        if (column < 0) return;
        if (combinations <= 0 && !kel::caseActive(s, column + 1)) return;
        visit(column, n);
    });
}

} // namespace kel
