// Printed report: the load combinations with their factors, and the node
// displacements, member results and support reactions of the combinations
// (first-order combined from the load cases, or the second-order results of
// each combination).

#include "core/rep_error.h"
#include "core/text_routines.h"
#include "model/structure.h"
#include "project/bfile.h"
#include "project/project.h"
#include "results/report_text.h"
#include "solver/list_walk.h"
#include "solver/numerics/matrix.h"
#include "solver/results_state.h"
#include "solver/stage_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Matrix = kel::OwnedMatrix;

constexpr int reportWidth = 132;

// The six values of a node record for a combination column: the record's
// own column in a second-order run, else the factored sum over the selected
// load cases. A combination names a few of the cases; the sum runs over
// those with a factor, in case order. A term with a factor of zero adds a
// zero to a sum that is never -0, which leaves it as it is, unless the value
// is not a number or infinite: a record holding such a value is summed over
// every selected case, as the sum always was.
class CombinationSums {
public:
    CombinationSums(const Structure& s, double** combination, int columns)
        : combination(combination), cases(std::max(s.results().loadCaseCount, 0)) {
        selected.resize(static_cast<std::size_t>(cases));
        for (int j = 0; j < cases; ++j) selected[static_cast<std::size_t>(j)] = kel::caseActive(s, j + 1);
        terms.resize(static_cast<std::size_t>(std::max(columns, 0)));
        for (int c = 0; c < columns; ++c)
            for (int j = 0; j < cases; ++j)
                if (selected[static_cast<std::size_t>(j)] && combination[c][j] != 0.0)
                    terms[static_cast<std::size_t>(c)].push_back(j);
    }

    // visit(n, v) for every combination number n of the list that has a
    // column, with its six values combined from the record.
    template <class Visit>
    void forEachListed(const char* list, const std::vector<int>& columnNumbers, double* const* record,
                       bool secondOrder, Visit visit) const {
        const Record taken = take(record, secondOrder);
        kel::forEachListValue(list, static_cast<int>(terms.size()), [&](int n) {
            const int c = kel::combinationColumn(columnNumbers, n);
            if (c < 0) return;
            double v[6];
            combine(taken, c, secondOrder, v);
            visit(n, v);
        });
    }

private:
    // A node record whose columns are combined; a second-order record holds
    // a column per combination instead.
    struct Record {
        double* const* rows;
        bool finite[6];
    };
    Record take(double* const* record, bool secondOrder) const {
        Record taken{record, {true, true, true, true, true, true}};
        if (secondOrder) return taken;
        for (int k = 0; k < 6; ++k)
            for (int j = 0; j < cases; ++j)
                if (selected[static_cast<std::size_t>(j)] && !std::isfinite(record[k][j])) taken.finite[k] = false;
        return taken;
    }

    void combine(const Record& record, int c, bool secondOrder, double v[6]) const {
        double* const* rows = record.rows;
        for (int k = 0; k < 6; ++k) {
            if (secondOrder) {
                v[k] = rows[k][c];
                continue;
            }
            double sum = 0.0;
            if (record.finite[k]) {
                for (int j : terms[static_cast<std::size_t>(c)]) sum += combination[c][j] * rows[k][j];
            } else {
                for (int j = 0; j < cases; ++j)
                    if (selected[static_cast<std::size_t>(j)]) sum += combination[c][j] * rows[k][j];
            }
            v[k] = sum;
        }
    }

    double** combination;
    int cases;
    std::vector<char> selected;          // per load case
    std::vector<std::vector<int>> terms; // per column: the selected cases with a factor
};

} // namespace

// Combination column c holds combination number c + 1 when an active
// combination has that number; else 0 (the column prints nowhere).
std::vector<int> Structure::combinationColumnNumbers() const {
    std::vector<int> numbers(static_cast<std::size_t>(std::max(results().combinationColumns, 0)), 0);
    for (int number : results().combinationNumbers)
        if (number >= 1 && number <= results().combinationColumns)
            numbers[static_cast<std::size_t>(number - 1)] = number;
    return numbers;
}

int Structure::fecombs() {
    const options& o = outputOptions;
    // Second-order results exist once the second-order iteration has run.
    const kel::ResultsOrder order(*this, SecondOrderCycle() > 0);
    if (kel::blank(o.combination_list)) return 22;
    BFile combs(project);
    // The analysis always writes the combination table (see ascicombs).
    if (!kel::stages::openRunFile(combs, "COMBS")) return -1;
    const int width = results().loadCaseCount + (results().dynamicColumns != 0 ? 1 : 0);
    Matrix combination(static_cast<unsigned>(results().combinationColumns), static_cast<unsigned>(width));
    if (combination.rows == nullptr) return 0;
    for (int i = 0; i < results().combinationColumns; ++i)
        if (combs.matread(&combination.rows[i], 1, width, static_cast<unsigned long>(i + 1)) == -1) return 0;
    combs.cclose();
    const std::vector<int> numbers = combinationColumnNumbers();

    _lchdr(&results().screenStrings[164], combination.rows, numbers.data(), results().loadCaseCount,
           results().combinationColumns);
    if (!kel::blank(o.displ_list)) {
        kel::stages::showStage(*this, results().screenStrings[341]);
        if (_cmbdis(combination.rows, numbers.data()) == -1) return 0;
    }
    const char report = o.prn_report.empty() ? 'N' : o.prn_report[0];
    if ((report == 'F' && !kel::blank(o.forces_list)) || report == 'R') {
        kel::stages::showStage(*this, results().screenStrings[343]);
        if (_fefor(combination.rows, numbers.data(), results().combinationColumns) == -1) return -1;
    }
    kel::stages::showStage(*this, results().screenStrings[345]);
    if (_cmbreact(combination.rows, numbers.data()) == -1) return -1;
    return 22;
}

void Structure::_lchdr(char** header, double** combination, const int* numbers, int caseColumns,
                       int columnCount) {
    fnpage(header, 1, 1, 1);
    fnpage(header, 2, 0, 0);
    fnprint(results().screenStrings[255]);

    std::string line;
    // Appends a piece while the line stays below the report width; a piece
    // that would reach it goes on a continuation line.
    auto flush = [&]() {
        if (line.empty()) return;
        fnpage(header, 1, 0, 0);
        fnprint((line + "\n").c_str());
        line.clear();
    };
    auto append = [&](const std::string& piece, bool limited) {
        if (limited && line.size() + piece.size() >= static_cast<std::size_t>(reportWidth)) {
            flush();
            line = "     ";
        }
        line += piece;
    };
    for (int i = 0; i < columnCount; ++i) {
        if (numbers[i] == 0) continue;
        std::string description;
        for (int r = 0; r < combinations.count(); ++r) {
            const st_combs& rec = combinations[static_cast<std::size_t>(r)];
            if (rec.activity == 1 && rec.number == i + 1 && !kel::blank(rec.factors)) {
                description = rec.description.substr(0, 255);
                break;
            }
        }
        bool firstTerm = true;
        for (int j = 0; j < caseColumns; ++j) {
            const double factor = combination[i][j];
            if (factor == 0.0 || !kel::caseActive(*this, j + 1)) continue;
            char piece[1024];
            if (firstTerm) {
                kel::screenFormat(piece, sizeof piece, results().screenStrings[256], numbers[i],
                                  description.c_str(), factor, j + 1);
                append(piece, false);
                firstTerm = false;
            } else {
                kel::screenFormat(piece, sizeof piece, results().screenStrings[257], factor, j + 1);
                append(piece, true);
            }
            if (cases.count() > 0) {
                std::string name;
                for (int r = 0; r < cases.count(); ++r)
                    if (cases[static_cast<std::size_t>(r)].number == j + 1) {
                        name = cases[static_cast<std::size_t>(r)].description;
                        break;
                    }
                append(" (" + name + ")", true);
            }
        }
        flush();
    }
    fnpage(header, 1, 0, 0);
    fnprint("\n");
}

int Structure::_cmbdis(double** combination, const int* numbers) {
    const options& o = outputOptions;
    if (kel::blank(o.displ_list)) return 1;
    const bool secondOrder = results().resultsPass == 1;
    BFile file(project);
    int width = 0;
    if (!kel::stages::openPassFile(*this, file, "PDDIS", "FEDIS", width)) return -1;
    const std::vector<int> columnNumbers(numbers, numbers + results().combinationColumns);

    const kel::NodeTable table{o.displ_list.c_str(),        false,
                               &results().screenStrings[177],         174,
                               kel::unitName(DISPLACEMENT), kel::unitName(ROTATION)};
    const CombinationSums sums(*this, combination, results().combinationColumns);
    const bool read =
        kel::printNodeTable(*this, table, &file, width, [&](double* const* record, const kel::NodeRow& row) {
            sums.forEachListed(o.combination_list.c_str(), columnNumbers, record, secondOrder, [&](int n, double* v) {
                for (int k = 0; k < 6; ++k) v[k] = kel::shown(v[k], k < 3 ? DISPLACEMENT : ROTATION);
                row(n, v);
            });
        });
    return read ? 1 : -1;
}

int Structure::_cmbreact(double** combination, const int* numbers) {
    const options& o = outputOptions;
    if (kel::blank(o.reacts_list)) return 1;
    const bool secondOrder = results().resultsPass == 1;
    BFile file(project);
    int width = 0;
    if (!kel::stages::openPassFile(*this, file, "PDR", "FER", width)) return -1;
    Matrix r(6, static_cast<unsigned>(width));
    if (r.rows == nullptr) return -1;
    const std::vector<int> columnNumbers(numbers, numbers + results().combinationColumns);
    const kel::NodeTable table{o.reacts_list.c_str(), true, &results().screenStrings[250], 254, kel::unitName(FORCE),
                               kel::unitName(MOMENT)};
    // Each combination column of the list with its six values from a record.
    const CombinationSums sums(*this, combination, results().combinationColumns);
    auto eachColumn = [&](double* const* record, const std::function<void(int, const double*)>& visit) {
        sums.forEachListed(o.combination_list.c_str(), columnNumbers, record, secondOrder, visit);
    };
    const bool read =
        kel::printNodeTable(*this, table, &file, width, [&](double* const* record, const kel::NodeRow& row) {
            eachColumn(record, [&](int n, const double* v) {
                double reaction[6];
                for (int k = 0; k < 6; ++k) reaction[k] = kel::shown(0.0 - v[k], k < 3 ? FORCE : MOMENT);
                row(n, reaction);
            });
        });
    if (!read) return -1;

    if (file.matread(r.rows, 6, width, static_cast<unsigned long>(maxNodeNumber + 1)) == -1) return -1;
    kel::printReactionTotals(*this, &results().screenStrings[402],
                             [&](const kel::NodeRow& row) { eachColumn(r.rows, row); });
    return 1;
}
