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
